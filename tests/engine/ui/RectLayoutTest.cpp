// Rectangles from anchors, pivots, sizes, parents and screen scaling.
#include "tests/engine/ui/UiFixture.h"

namespace hf::ui::test {
namespace {

// Allows 0.01 of error because scales such as 2/3 have no exact float value. A failure is reported
// at a line in here, not at the caller's, so `what` has to identify the case.
void ExpectRect(Rect r, Rect want, const std::string& what) {
  EXPECT_NEAR(r.x, want.x, 0.01f) << what;
  EXPECT_NEAR(r.y, want.y, 0.01f) << what;
  EXPECT_NEAR(r.width, want.width, 0.01f) << what;
  EXPECT_NEAR(r.height, want.height, 0.01f) << what;
}

// Match 0 takes the width ratio alone and match 1 the height ratio alone. In between the ratios
// are multiplied as powers: 960 x 1080 at 0.5 gives sqrt(0.5 * 1) = 0.7071, where a plain average
// would give 0.75.
TEST(CanvasScale, BlendsWidthAndHeightRatiosGeometrically) {
  struct Case {
    Vec2 screen;
    float match;
    float want;
  } cases[] = {
      {{1920, 1080}, 0.5f, 1.0f},
      {{1280, 720}, 0.5f, 2.0f / 3.0f},
      {{3840, 2160}, 0.0f, 2.0f},
      // A portrait-ish window: width ratio 0.5, height ratio 1.
      {{960, 1080}, 0.0f, 0.5f},
      {{960, 1080}, 1.0f, 1.0f},
      {{960, 1080}, 0.5f, 0.70710678f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1920, 1080}, c.match), c.want, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

class RectLayoutTest : public UiTest {};

// The same rectangles are checked at two window sizes with the reference's aspect, then the
// top-right one again in a wider window.
TEST_F(RectLayoutTest, AnchorsPivotsAndParentsAtTwoWindowSizes) {
  Canvas* canvas = MakeCanvas("Canvas");
  Transform& root = canvas->gameObject().transform();

  // A panel stretched over the canvas less 100 units each side, and inside it:
  GameObject* panel = GameObject::Create("Panel");
  panel->transform().SetParent(&root, false);
  RectTransform::Of(*panel).SetStretch({100, 100}, {100, 100});  // 1720 x 880 at (100, 100)

  // The wanted rectangles include the panel's own offset. For the top-right case the panel's
  // corner is at (1820, 980), the position moves the pivot to (1810, 960), and taking off the size
  // of 300 x 50 leaves (1510, 910). On a stretched axis sizeDelta is added to the anchors' span:
  // 1720 - 20 = 1700.
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect wantCanvas;  // canvas units, at the reference resolution
  } cases[] = {
      {"centred box",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {860, 490, 200, 100}},
      {"top-right corner, pivot at its own top-right",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {300, 50},
       {1510, 910, 300, 50}},
      {"bottom strip stretched across, 80 high",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 0},
       {0, 80},
       {100, 100, 1720, 80}},
      {"stretched with insets of 10 (sizeDelta -20)",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -20},
       {110, 110, 1700, 860}},
      {"lower-left pivot moved by anchoredPosition",
       {0, 0},
       {0, 0},
       {0, 0},
       {40, 30},
       {10, 10},
       {140, 130, 10, 10}},
  };
  // Runs parallel to `cases`: index i in one is index i in the other.
  std::vector<RectTransform*> rects;
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create(c.name);
    // The anchors are therefore fractions of the panel's 1720 x 880, not of the whole canvas.
    go->transform().SetParent(&panel->transform(), false);
    auto& rt = RectTransform::Of(*go);
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.sizeDelta;
    rects.push_back(&rt);
  }

  // Same aspect as the reference: canvas units do not change, pixels scale.
  for (Vec2 screen : {Vec2{1920, 1080}, Vec2{1280, 720}}) {
    ui.SetScreenSize(screen);
    // One factor serves both axes because both sizes are 16:9; 1280 / 1920 and 720 / 1080 are each
    // 2/3.
    float k = screen.x / 1920;
    for (size_t i = 0; i < rects.size(); ++i) {
      Rect w = cases[i].wantCanvas;
      ExpectRect(rects[i]->canvasRect(), w, cases[i].name);
      ExpectRect(rects[i]->screenRect(), {w.x * k, w.y * k, w.width * k, w.height * k},
                 std::string(cases[i].name) + " in pixels at " + std::to_string(int(screen.x)));
    }
  }

  // A wider window: the canvas gets wider in canvas units, and anchored
  // elements follow the edges they are anchored to.
  ui.SetScreenSize(Vec2{2560, 1080});
  // Read from the canvas rather than written as a number, so the checks below hold whatever match
  // the canvas uses.
  float f = canvas->scaleFactor();
  Vec2 canvasSize = RectTransform::Of(canvas->gameObject()).size();
  EXPECT_NEAR(canvasSize.x, 2560 / f, 0.01f);
  EXPECT_NEAR(canvasSize.y, 1080 / f, 0.01f);
  // Index 1 is the top-right case, so reordering `cases` breaks this. Its far corner stays the
  // panel's inset of 100 plus its own offset of 10 and 20 away from the canvas's corner.
  Rect corner = rects[1]->canvasRect();
  EXPECT_NEAR(corner.x + corner.width, canvasSize.x - 100 - 10, 0.01f);
  EXPECT_NEAR(corner.y + corner.height, canvasSize.y - 100 - 20, 0.01f);
}

TEST_F(RectLayoutTest, TransformScaleAndOffsetApplyAboutThePivotAndToChildren) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* popup = MakeBox("Popup", canvas->gameObject().transform(), {960, 540}, {400, 200});
  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&popup->transform(), false);
  RectTransform::Of(*child).SetFixed({0, 0}, {0, 0}, {100, 50});  // popup's lower-left corner

  // Halving about the centre pivot keeps (960, 540) in place: 400 x 200 at (760, 440) becomes 200
  // x 100 at (860, 490). The child shrinks too and stays on the popup's corner.
  popup->transform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(RectTransform::Of(*popup).canvasRect(), {860, 490, 200, 100}, "scaled popup");
  ExpectRect(RectTransform::Of(*child).canvasRect(), {860, 490, 50, 25}, "child of scaled popup");

  popup->transform().SetLocalScale({1, 1, 1});
  // The offset is added to the place the anchors give: (760, 440) becomes (770, 420).
  popup->transform().SetLocalPosition({10, -20, 0});
  ExpectRect(RectTransform::Of(*popup).canvasRect(), {770, 420, 400, 200}, "moved popup");
  // The child's own frame: a screen point maps back into its rectangle.
  Vec2 local = RectTransform::Of(*child).ScreenToLocal({770 + 25, 420 + 10});
  // The child's lower-left corner moved with the popup to (770, 420), and the local point counts
  // from there.
  EXPECT_NEAR(local.x, 25, 0.01f);
  EXPECT_NEAR(local.y, 10, 0.01f);
}

}  // namespace
}  // namespace hf::ui::test
