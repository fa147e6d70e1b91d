/*
 * Keeps a chosen index into a list of options and builds the pop-up that picks it out of ordinary
 * UI objects, made anew by Show and destroyed by Hide. A click goes through Submit, which toggles
 * the list; an item's listener closes it and calls SetValue, and Apply then clamps, refreshes the
 * caption and notifies. Whether the list is open is read from the list_ handle alone, so no
 * separate flag has to be kept in step.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace hf::ui {

HF_COMPONENT(Dropdown);

void OptionData::Describe(TypeBuilder<OptionData>& t) {
  t.Field("text", &OptionData::text).Field("sprite", &OptionData::sprite);
}

void Dropdown::Describe(TypeBuilder<Dropdown>& t) {
  t.Base<Selectable>()
      .Field("options", &Dropdown::options)
      .Field("value", &Dropdown::value)
      .Field("captionText", &Dropdown::captionText)
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Field("itemHeight", &Dropdown::itemHeight)
      .Field("fontSize", &Dropdown::fontSize)
      .Field("maxVisibleItems", &Dropdown::maxVisibleItems)
      .Field("listColor", &Dropdown::listColor)
      .Field("itemColor", &Dropdown::itemColor)
      .Field("selectedColor", &Dropdown::selectedColor)
      .Field("itemTextColor", &Dropdown::itemTextColor)
      .Method("SetValue", &Dropdown::SetValue)
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide);
}

namespace {
GameObject* MakeChild(const char* name, Transform& parent) {
  GameObject* go = GameObject::Create(name, parent.gameObject().scene());
  go->transform().SetParent(&parent, false);
  return go;
}
}  // namespace

void Dropdown::Awake() {
  Selectable::Awake();
  // Scene data may hold an index out of range: with three options, 7 becomes 2 and -1 becomes 0.
  // Assigned directly, so no listener runs.
  value = options.empty() ? 0 : std::clamp(value, 0, int(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  // Set without going through Apply, so listeners are not told of the reset.
  value = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t, {}});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText.Get();
  if (!caption) return;
  // value is public and may be out of range here; the caption is then emptied rather than options
  // read past its end.
  caption->text = value >= 0 && value < int(options.size()) ? options[size_t(value)].text : "";
}

void Dropdown::SetValue(int v) {
  Apply(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
  Apply(v, false);
}

void Dropdown::Apply(int v, bool notify) {
  v = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
  // Compared after clamping: with three options and 2 chosen, SetValue(9) changes nothing and
  // notifies nobody.
  if (v == value) return;
  value = v;
  RefreshShownValue();
  if (!notify) return;
  // Any of the calls below may destroy this dropdown, so the handle is tested before each further
  // use of a member.
  Handle<Dropdown> self(this);
  onValueChanged.Invoke(Json(value));
  if (self) changed_.Invoke(value);
  if (self) valueStream_.OnNext(value);
}

bool Dropdown::Submit() {
  if (!IsInteractable()) return false;
  if (IsExpanded())
    Hide();
  else
    Show();
  return true;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  Submit();
}

void Dropdown::Show() {
  if (IsExpanded() || !isActiveAndEnabled()) return;
  Canvas* canvas = RectTransform::Of(gameObject()).canvas();
  if (!canvas) return;
  Canvas* root = canvas->rootCanvas();
  Transform& rootT = root->gameObject().transform();
  Rect own = RectTransform::Of(gameObject()).canvasRect();  // root canvas units

  GameObject* list = MakeChild("Dropdown List", rootT);
  RectTransform::Of(*list).SetStretch();
  auto* layer = list->AddComponent<Canvas>();
  layer->overrideSorting = true;
  layer->sortingOrder = 30000;  // over every screen
  list_ = list;

  GameObject* blocker = MakeChild("Blocker", list->transform());
  RectTransform::Of(*blocker).SetStretch();
  blocker->AddComponent<Image>()->color = Color::Clear();
  // The full-screen catcher behind the list: a click outside closes it.
  auto* close = blocker->AddComponent<Button>();
  close->navigable = false;
  Handle<Dropdown> owner(this);
  close->AddClickListener([owner] {
    if (Dropdown* d = owner.Get()) d->Hide();
  });

  // Rows are made from the options as they stand now; options added while the list is open appear
  // at the next Show.
  int count = int(options.size());
  // The inner max copes with a maxVisibleItems of zero or less, the outer one keeps a panel one
  // row high when there are no options. Ten options with a limit of 6 and rows of 56 give a height
  // of 336.
  int shown = std::max(1, std::min(count, std::max(1, maxVisibleItems)));
  float height = itemHeight * float(shown);
  GameObject* panel = MakeChild("Panel", list->transform());
  auto& prt = RectTransform::Of(*panel);
  // own.y is the dropdown's lower edge. With a height of 336, an own.y of 300 leaves -36, so the
  // panel opens upwards from the top edge instead.
  bool below = own.y - height >= 0;
  // Anchored to the bottom-left corner of the stretched list, so positions in root canvas units
  // can be used as they are.
  prt.anchorMin = prt.anchorMax = {0, 0};
  prt.pivot = {0, below ? 1.0f : 0.0f};
  prt.anchoredPosition = {own.x, below ? own.y : own.y + own.height};
  prt.sizeDelta = {own.width, height};
  panel->AddComponent<Image>()->color = listColor;
  auto* scroll = panel->AddComponent<ScrollRect>();
  scroll->horizontal = false;

  GameObject* content = MakeChild("Content", panel->transform());
  auto& crt = RectTransform::Of(*content);
  crt.anchorMin = {0, 1};
  crt.anchorMax = {1, 1};
  crt.pivot = {0.5f, 1};
  crt.anchoredPosition = {};
  crt.sizeDelta = {0, itemHeight * float(count)};
  scroll->content = &crt;

  for (int i = 0; i < count; ++i) {
    GameObject* item = MakeChild("Item", content->transform());
    auto& irt = RectTransform::Of(*item);
    irt.anchorMin = {0, 1};
    irt.anchorMax = {1, 1};
    irt.pivot = {0.5f, 1};
    // Rows hang from the content's top edge: with a height of 56, the third one sits at -112.
    irt.anchoredPosition = {0, -itemHeight * float(i)};
    irt.sizeDelta = {0, itemHeight};
    auto* bg = item->AddComponent<Image>();
    bg->color = i == value ? selectedColor : itemColor;
    auto* button = item->AddComponent<Button>();
    button->mainAction = i == value;
    Handle<Dropdown> self(this);
    button->AddClickListener([self, i] {
      if (Dropdown* d = self.Get()) {
        // Closed before the value changes, so listeners find the list gone and may open it again
        // or destroy the dropdown.
        d->Hide();
        d->SetValue(i);
      }
    });
    GameObject* label = MakeChild("Label", item->transform());
    RectTransform::Of(*label).SetStretch({16, 0}, {16, 0});
    auto* text = label->AddComponent<Text>();
    text->text = options[size_t(i)].text;
    text->fontSize = fontSize;
    text->color = itemTextColor;
    text->overflow = TextOverflow::Truncate;
  }
  // Open scrolled so that the chosen item is in view.
  if (count > shown)
    scroll->SetVerticalNormalizedPosition(1.0f - float(value) / float(count - shown));
}

void Dropdown::Hide() {
  if (GameObject* list = list_.Get()) {
    list->SetActive(false);  // out of events at once; freed at the end of the frame
    Destroy(list);
  }
  list_ = nullptr;
}

void Dropdown::Update() {
  // The blocker covers every other Escape button while the list is open.
  if (IsExpanded() && Input::GetKeyDown(Key::Escape)) Hide();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list is a child of the root canvas, not of this object, so it would stay on screen if it
  // were not closed here.
  Hide();
}

void Dropdown::OnDestroy() {
  Hide();
  valueStream_.OnCompleted();
}

}  // namespace hf::ui
