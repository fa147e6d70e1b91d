// UI from scene data (bound calls to named operations) and what gets drawn.
#include <string>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Batch2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace hf::ui::test {
namespace {

// A receiver of bound calls, known to scene data by name.
class ShopScreen : public Component {
 public:
  std::vector<std::string> calls;
  void Open() { calls.push_back("Open"); }
  void Buy(std::string item) { calls.push_back("Buy " + item); }
  void SetVolume(float v) { calls.push_back("Volume " + std::to_string(int(v * 100))); }
  static void Describe(TypeBuilder<ShopScreen>& t) {
    t.Method("Open", &ShopScreen::Open)
        .Method("Buy", &ShopScreen::Buy)
        .Method("SetVolume", &ShopScreen::SetVolume);
  }
};
HF_COMPONENT(ShopScreen);

// A receiver of a drag area's notices, as the game's launcher would be.
class Launcher : public Component {
 public:
  std::vector<std::string> calls;
  void OnDragStart() { calls.push_back("start"); }
  void OnDrag() { calls.push_back("drag"); }
  void OnDragEnd() { calls.push_back("end"); }
  static void Describe(TypeBuilder<Launcher>& t) {
    t.Method("OnDragStart", &Launcher::OnDragStart)
        .Method("OnDrag", &Launcher::OnDrag)
        .Method("OnDragEnd", &Launcher::OnDragEnd);
  }
};
HF_COMPONENT(Launcher);

class SceneUiTest : public UiTest {
 protected:
  void Load(const char* json) {
    Scene* s = engine.scenes().CreateScene("UiTest");
    ASSERT_TRUE(SceneFile::LoadJson(Json::parse(json), *s, "UiTest"));
    runner.Step();
  }
};

TEST_F(SceneUiTest, ButtonAndSliderCallNamedOperationsFromSceneData) {
  Json scene = Json::parse(R"({"objects": [
    {"name": "Shop", "components": [{"type": "ShopScreen"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 2}],
     "children": [
       {"name": "Buy", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "anchoredPosition": [300, 300], "sizeDelta": [200, 100]},
         {"type": "Image", "color": "#1e88e5"},
         {"type": "Button", "onClick": [
           {"target": "#Shop", "component": "ShopScreen", "method": "Open"},
           {"target": "#Shop", "component": "ShopScreen", "method": "Buy", "arg": "hat"},
           {"target": "#Shop", "component": "ShopScreen", "method": "Missing"}]}]},
       {"name": "Volume", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "anchoredPosition": [1000, 300], "sizeDelta": [400, 40]},
         {"type": "Image"},
         {"type": "Slider", "value": 0.5, "onValueChanged": [
           {"target": "#Shop", "component": "ShopScreen", "method": "SetVolume"}]}]}
     ]}]})");
  Scene* s = engine.scenes().CreateScene("UiTest");
  ASSERT_TRUE(SceneFile::LoadJson(scene, *s, "UiTest"));
  runner.Step();
  auto* shop = engine.FindObjectOfType<ShopScreen>();
  ASSERT_NE(shop, nullptr);

  Tap({300, 300});
  // The call to a missing operation is reported and skipped; the others ran.
  EXPECT_EQ(shop->calls, (std::vector<std::string>{"Open", "Buy hat"}));

  shop->calls.clear();
  Tap({900, 300});  // a quarter along the slider: the value is passed on
  EXPECT_EQ(shop->calls, std::vector<std::string>{"Volume 25"});
}

TEST_F(SceneUiTest, DragAreaBoundInDataIgnoresGesturesThatStartOnAButton) {
  Load(R"({"objects": [
    {"name": "Launcher", "components": [{"type": "Launcher"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}],
     "children": [
       {"name": "Drag Area", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Image", "color": [0, 0, 0, 0]},
         {"type": "EventTrigger",
          "onBeginDrag": [{"target": "#Launcher", "component": "Launcher", "method": "OnDragStart"}],
          "onDrag": [{"target": "#Launcher", "component": "Launcher", "method": "OnDrag"}],
          "onEndDrag": [{"target": "#Launcher", "component": "Launcher", "method": "OnDragEnd"}]}]},
       {"name": "Pause", "components": [
         {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
          "sizeDelta": [120, 120]},
         {"type": "Image"}, {"type": "Button"}]}]}]})");
  auto* launcher = engine.FindObjectOfType<Launcher>();
  ASSERT_NE(launcher, nullptr);

  DragGesture({1000, 500}, {700, 300}, 3);
  EXPECT_EQ(launcher->calls, (std::vector<std::string>{"start", "drag", "drag", "drag", "end"}));

  launcher->calls.clear();
  DragGesture({1860, 1020}, {1000, 500}, 3);  // starts on the pause button
  EXPECT_TRUE(launcher->calls.empty());
  EXPECT_TRUE(events.pressStartedOverUI());
}

class DrawTest : public UiTest {
 protected:
  Batch2D batch;
  // A 300 x 120 label of 40 px text that shrinks to 24 px and wraps.
  Text* ShrinkingLabel() {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* go = MakeBox("Label", canvas->gameObject().transform(), {500, 500}, {300, 120});
    auto* text = go->AddComponent<Text>();
    text->fontSize = 40;
    text->minFontSize = 24;
    text->overflow = TextOverflow::Shrink;
    text->wrap = true;
    return text;
  }
  // Colours of the quads in the order they were drawn (four vertices each).
  std::vector<Color> Drawn() {
    batch.Begin({1920, 1080});
    ui.DrawInto(batch);
    std::vector<Color> out;
    for (size_t i = 0; i < batch.vertices().size(); i += 4)
      out.push_back(batch.vertices()[i].color);
    return out;
  }
  Image* MakeImage(Transform& parent, Color c, Vec2 center = {500, 500}) {
    GameObject* go = MakeBox("Image", parent, center, {100, 100});
    auto* img = go->AddComponent<Image>();
    img->color = c;
    return img;
  }
};

TEST_F(DrawTest, CanvasesDrawBySortingOrderAndGroupsFadeTheirTrees) {
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  Canvas* top = MakeCanvas("Top", 3);
  Canvas* bottom = MakeCanvas("Bottom", -1);
  MakeImage(top->gameObject().transform(), red);
  Image* parent = MakeImage(bottom->gameObject().transform(), green);
  MakeImage(parent->gameObject().transform(), blue);

  EXPECT_EQ(Drawn(), (std::vector<Color>{green, blue, red}));

  auto* group = parent->gameObject().AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  top->SetEnabled(false);
  EXPECT_EQ(Drawn(), (std::vector<Color>{{0, 1, 0, 0.5f}, {0, 0, 1, 0.5f}}));

  // A pressed button's graphic is drawn with the pressed tint.
  top->SetEnabled(true);
  auto* b = MakeButton("Button", top->gameObject().transform(), {1500, 500}, {100, 100});
  b->colors.pressed = {0.5f, 0.5f, 0.5f, 1};
  Frame({1500, 500}, true);
  EXPECT_EQ(Drawn().back(), (Color{0.5f, 0.5f, 0.5f, 1}));
  Frame({1500, 500}, false);
  EXPECT_EQ(Drawn().back(), b->colors.highlighted) << "the pointer stays over it";
}

// While nobody sees the UI its tints may wait; the first frame drawn again
// shows each widget tinted for the groups above it as they are by then.
TEST_F(DrawTest, TheFirstFrameDrawnAfterUnseenOnesShowsTheTintOfTheGroupsAbove) {
  auto& render = engine.GetOrCreateSystem<RenderSystem>();
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeBox("Panel", canvas->gameObject().transform(), {500, 500}, {400, 400});
  auto* group = panel->AddComponent<CanvasGroup>();
  Button* b = MakeButton("Button", panel->transform(), {200, 200}, {100, 100});
  b->colors.disabled = {0.25f, 0.25f, 0.25f, 1};
  const Vec2 away{1500, 1000};
  Frame(away, false);
  EXPECT_EQ(Drawn().back(), b->colors.normal);

  render.SetDrawing(false);
  group->interactable = false;
  Frame(away, false);
  Frame(away, false);
  render.SetDrawing(true);
  Frame(away, false);
  EXPECT_EQ(Drawn().back(), b->colors.disabled);
}

TEST_F(DrawTest, MasksClipTheirChildren) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* view = MakeBox("View", canvas->gameObject().transform(), {500, 500}, {200, 200});
  view->AddComponent<RectMask>();
  MakeImage(view->transform(), Color::White(), {300, 100});
  batch.Begin({1920, 1080});
  ui.DrawInto(batch);
  ASSERT_EQ(batch.commands().size(), 1u);
  EXPECT_TRUE(batch.commands()[0].clipped);
  EXPECT_EQ(batch.commands()[0].clip, (Rect{400, 400, 200, 200}));
}

TEST_F(DrawTest, SlicedAndFilledImagesAtAScaledCanvas) {
  ui.SetScreenSize(Vec2{960, 540});  // half the reference: one canvas unit is half a pixel
  Image::RegisterSprite("test-frame",
                        std::make_shared<Texture>(hf::Image::Solid(64, 32, Color::White())));
  Canvas* canvas = MakeCanvas("Canvas");
  Image* frame = MakeImage(canvas->gameObject().transform(), Color::White(), {500, 500});
  frame->rectTransform().sizeDelta = {400, 200};  // pixels 150..350 x 200..300
  frame->sprite = "test-frame";
  frame->type = ImageType::Sliced;
  frame->border = {16, 16, 8, 8};
  batch.Begin({960, 540});
  ui.DrawInto(batch);
  ASSERT_EQ(batch.vertices().size(), 9u * 4u);
  const auto& v = batch.vertices();
  // Lower-left corner piece: 16 x 8 units = 8 x 4 pixels, the texture's 16 x 8 corner.
  EXPECT_EQ(v[0].position, (Vec2{150, 200}));
  EXPECT_EQ(v[2].position, (Vec2{158, 204}));
  EXPECT_EQ(v[2].uv, (Vec2{0.25f, 0.25f}));
  // Upper-right corner piece ends at the rectangle's corner.
  EXPECT_EQ(v[8 * 4].position, (Vec2{342, 296}));
  EXPECT_EQ(v[8 * 4 + 2].position, (Vec2{350, 300}));

  // Filled: a horizontal fill from the right shows the right part of the texture.
  frame->type = ImageType::Filled;
  frame->fillAmount = 0.25f;
  frame->fillOrigin = 1;
  batch.Begin({960, 540});
  ui.DrawInto(batch);
  ASSERT_EQ(batch.vertices().size(), 4u);
  EXPECT_EQ(batch.vertices()[0].position, (Vec2{300, 200}));
  EXPECT_EQ(batch.vertices()[0].uv, (Vec2{0.75f, 0}));
  // Radial: a fan from the centre whose last edge points down at half fill.
  frame->fillMethod = FillMethod::Radial;
  frame->fillAmount = 0.5f;
  batch.Begin({960, 540});
  ui.DrawInto(batch);
  Vec2 last = batch.vertices().back().position;
  EXPECT_NEAR(last.x, 250, 0.01f);
  EXPECT_NEAR(last.y, 200, 0.01f);
}

// Shrink fits a text on one line down to its minimum size first; only a text
// that still does not fit wraps, at the largest size whose lines fit; a text
// too long for the box even wrapped at the minimum size does not fit, and
// Fits() says so.
TEST_F(DrawTest, ShrinkFirstThenWrap) {
  Text* text = ShrinkingLabel();
  struct Case {
    const char* text;
    bool wrapped, fits;
  } cases[] = {
      {"Short", false, true},
      {"A little longer line", false, true},  // shrinks, still above the minimum
      {"A line far too long to stay on one line at any allowed size", true, true},
      {"Far too many words for this small box to hold in any way, wrapped or not, at the "
       "smallest size the text may take, however it is broken into lines: it runs on and on "
       "past the bottom of the box",
       true, false},
  };
  for (const Case& c : cases) {
    text->text = c.text;
    EXPECT_EQ(text->ShownWrapped(), c.wrapped) << c.text;
    EXPECT_EQ(text->Fits(), c.fits) << c.text;
    EXPECT_GE(text->ShownFontSize(), text->minFontSize) << c.text;
    EXPECT_LE(text->ShownFontSize(), text->fontSize) << c.text;
  }
  text->wrap = false;
  text->text = cases[2].text;
  EXPECT_FALSE(text->ShownWrapped()) << "without wrap it stays on one line";
  EXPECT_FALSE(text->Fits());
}

// The player's text size scales what every text asks for, and the floor
// stays put: a text with room grows by the factor, a text in a tight box is
// drawn as large as the box allows, never smaller than at the authored size,
// and whatever fitted at the authored size fits at the larger ones.
TEST_F(DrawTest, TextSizeScaleGrowsTextsThatHaveRoomAndKeepsTheOthersInside) {
  Text* text = ShrinkingLabel();
  struct Case {
    const char* text;
    bool grows;  ///< drawn at the full scaled size at 150 %
  } cases[] = {
      {"Short", true},
      {"A little longer line", false},
      {"A line far too long to stay on one line at any allowed size", false},
  };
  for (const Case& c : cases) {
    text->text = c.text;
    Text::SetSizeScale(1);
    const float authored = text->ShownFontSize();
    const float preferred = text->PreferredSize().x;
    ASSERT_TRUE(text->Fits()) << c.text;
    for (float scale : {1.25f, 1.5f}) {
      Text::SetSizeScale(scale);
      EXPECT_TRUE(text->Fits()) << c.text << " at " << scale;
      EXPECT_GE(text->ShownFontSize(), authored * 0.92f) << c.text << " at " << scale;
      EXPECT_NEAR(text->PreferredSize().x, preferred * scale, preferred * 0.05f) << c.text;
    }
    EXPECT_EQ(text->ShownFontSize() == 60, c.grows) << c.text << ": " << text->ShownFontSize();
  }
  Text::SetSizeScale(1);
}

TEST_F(DrawTest, TextOverflowModes) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* go = MakeBox("Label", canvas->gameObject().transform(), {500, 500}, {200, 50});
  auto* text = go->AddComponent<Text>();
  text->text = "A rather long line of text";
  text->fontSize = 40;
  ASSERT_GT(text->PreferredSize().x, 200) << "the test needs text wider than its box";

  text->overflow = TextOverflow::Shrink;
  float shown = text->ShownFontSize();
  EXPECT_LT(shown, 40);
  EXPECT_GE(shown, text->minFontSize);
  EXPECT_NEAR(text->PreferredSize().x * shown / 40, 200, 1) << "shrunk just enough to fit";

  text->overflow = TextOverflow::Truncate;
  batch.Begin({1920, 1080});
  ui.DrawInto(batch);
  ASSERT_FALSE(batch.commands().empty());
  EXPECT_TRUE(batch.commands()[0].clipped);
  EXPECT_EQ(batch.commands()[0].clip, (Rect{400, 475, 200, 50}));

  text->overflow = TextOverflow::Overflow;
  batch.Begin({1920, 1080});
  ui.DrawInto(batch);
  ASSERT_FALSE(batch.commands().empty());
  EXPECT_FALSE(batch.commands()[0].clipped);
  float right = 0;
  for (const Vertex2D& v : batch.vertices()) right = std::max(right, v.position.x);
  EXPECT_GT(right, 600) << "overflowing text runs past the box";
}

}  // namespace
}  // namespace hf::ui::test
