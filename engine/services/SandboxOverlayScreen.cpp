/*
 * Builds a small dialogue out of UI objects and keeps it in step with the sandbox overlays by
 * polling. Awake creates the backdrop, panel, two texts and two buttons once; after that Refresh,
 * run each Update and after a click, copies the current view into them. The screen decides nothing
 * itself: a click sends the button's label text to SandboxOverlays::Press, and the next Refresh
 * shows what came of it.
 */
#include "engine/services/SandboxOverlayScreen.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/SandboxOverlays.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hf {

HF_COMPONENT(SandboxOverlayScreen);

namespace {

GameObject* Child(const char* name, GameObject& parent) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent.transform(), false);
  return go;
}

ui::Text* Label(const char* name, GameObject& parent, float size, bool bold) {
  GameObject* go = Child(name, parent);
  auto* text = go->AddComponent<ui::Text>();
  text->fontSize = size;
  text->bold = bold;
  text->align = HAlign::Center;
  text->valign = VAlign::Middle;
  text->wrap = true;
  text->overflow = ui::TextOverflow::Shrink;
  // Text must not take pointer presses, or a button's own label would stand in the way of the
  // button.
  text->raycastTarget = false;
  text->color = Color::Hex(0x1b2430);
  return text;
}

}  // namespace

SandboxOverlayScreen& SandboxOverlayScreen::Ensure() {
  if (auto* screen = Engine::Get().FindObjectOfType<SandboxOverlayScreen>(true)) return *screen;
  GameObject* go = GameObject::Create("SandboxOverlayScreen");
  go->DontDestroyOnLoad();
  return *go->AddComponent<SandboxOverlayScreen>();
}

void SandboxOverlayScreen::Awake() {
  GameObject& self = gameObject();
  auto* canvas = self.AddComponent<ui::Canvas>();
  canvas->sortingOrder = kSortingOrder;

  // The backdrop covers the screen and catches presses meant for the game below.
  GameObject* root = Child("Backdrop", self);
  ui::RectTransform::Of(*root).SetStretch();
  root->AddComponent<ui::Image>()->color = Color(0, 0, 0, 0.6f);
  // Only this child is switched on and off. The object carrying the component stays active, so
  // Update keeps running and can notice the next overlay.
  root_ = root;

  GameObject* panel = Child("Panel", *root);
  ui::RectTransform::Of(*panel).SetFixed({0.5f, 0.5f}, {0, 0}, {1100, 640});
  panel->AddComponent<ui::Image>()->color = Color::Hex(0xf4f1ea);

  ui::Text* title = Label("Title", *panel, 64, true);
  ui::RectTransform::Of(title->gameObject()).SetFixed({0.5f, 1}, {0, -70}, {1000, 100});
  title_ = title;
  ui::Text* body = Label("Body", *panel, 40, false);
  ui::RectTransform::Of(body->gameObject()).SetFixed({0.5f, 0.5f}, {0, 30}, {1000, 300});
  body_ = body;

  for (int i = 0; i < 2; ++i) {
    GameObject* b = Child(i == 0 ? "Button0" : "Button1", *panel);
    // Centres at -230 and 230 with a width of 400 span -430 to -30 and 30 to 430, leaving a gap of
    // 60 in the middle of the panel.
    ui::RectTransform::Of(*b).SetFixed({0.5f, 0}, {i == 0 ? -230.0f : 230.0f, 90}, {400, 110});
    b->AddComponent<ui::Image>()->color = Color::Hex(i == 0 ? 0x2f7d4f : 0x8a8f98);
    auto* button = b->AddComponent<ui::Button>();
    ui::Text* label = Label("Label", *b, 44, true);
    label->color = Color::White();
    ui::RectTransform::Of(label->gameObject()).SetStretch();
    // The label is read at the time of the click, because the same button serves different
    // overlays, for example "Buy" and later "Close". Refreshing at once shows the new state
    // without waiting for the next Update.
    button->AddClickListener([this, i] {
      std::string text = buttonLabel(i);
      if (!text.empty()) SandboxOverlays::Press(PlatformServices::Get(), text);
      Refresh();
    });
    buttons_[i] = button;
    labels_[i] = label;
  }
  // Comes last, since Refresh uses the texts, buttons and labels through their handles without
  // checking them.
  Refresh();
}

void SandboxOverlayScreen::Update() {
  Refresh();
}

void SandboxOverlayScreen::Refresh() {
  if (!root_) return;
  bool open = SandboxOverlays::AnyOpen(PlatformServices::Get());
  if (root_->activeSelf() != open) root_->SetActive(open);
  // Leaves before touching the texts and buttons, so they keep the contents of the last overlay
  // while hidden.
  if (!open) return;
  OverlayView view = SandboxOverlays::Current(PlatformServices::Get());
  std::string body;
  // The separator goes in only once there is text: "gems" and "$1" give two rows, while two empty
  // lines give an empty body.
  for (const auto& line : view.lines) body += (body.empty() ? "" : "\n") + line;
  if (title_->text != view.title) title_->SetText(view.title);
  if (body_->text != body) body_->SetText(body);
  for (int i = 0; i < 2; ++i) {
    // With one button in the view the second is hidden; its label keeps the old text, which is why
    // buttonLabel checks visibility first.
    bool shown = i < static_cast<int>(view.buttons.size());
    if (buttons_[i]->gameObject().activeSelf() != shown) buttons_[i]->gameObject().SetActive(shown);
    if (shown && labels_[i]->text != view.buttons[i]) labels_[i]->SetText(view.buttons[i]);
  }
}

bool SandboxOverlayScreen::visible() const {
  return root_ && root_->activeInHierarchy();
}

const std::string& SandboxOverlayScreen::title() const {
  return title_->text;
}

const std::string& SandboxOverlayScreen::body() const {
  return body_->text;
}

std::string SandboxOverlayScreen::buttonLabel(int i) const {
  // Asks for activeInHierarchy because closing an overlay hides only the backdrop; the button's
  // own active flag can still be true then.
  if (i < 0 || i > 1 || !buttons_[i] || !buttons_[i]->gameObject().activeInHierarchy()) return {};
  return labels_[i]->text;
}

}  // namespace hf
