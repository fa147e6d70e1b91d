// Curves and gradients against values worked out by hand, and their JSON form.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/Log.h"

namespace hf {
namespace {

// Used as an out tangent, this value makes the curve hold a key's value until the next key. In
// JSON it is written as null.
constexpr float kStep = AnimationCurve::kStep;

// Keyframes are {time, value, in tangent, out tangent}. Between two keys the curve is a cubic
// Hermite in s, which runs from 0 to 1 across the segment; tangents are slopes per second, hence
// the factor of the segment length. The line from (2, 10) to (6, 2) falls by 2 per second and
// gives 8 at 3. Outside the keys the end values hold, and a curve without keys gives 0.
TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsOutside) {
  struct Case {
    const char* what;
    AnimationCurve curve;
    float t;
    float expected;
  };
  const Case cases[] = {
      {"linear, inside", AnimationCurve::Linear(0, 0, 1, 2), 0.25f, 0.5f},
      {"linear, before the first key", AnimationCurve::Linear(0, 0, 1, 2), -1, 0},
      {"linear, after the last key", AnimationCurve::Linear(0, 0, 1, 2), 5, 2},
      {"linear over a long span", AnimationCurve::Linear(2, 10, 6, 2), 3, 8},
      // Flat tangents: 3s^2 - 2s^3 at s = 0.25.
      {"ease in-out, quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"ease in-out, middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      // Segment of 2 s: the out tangent 4 counts 0.125 * 2 * 4 = 1 at s = 0.5.
      {"tangents scale with the segment length", AnimationCurve({{1, 1, 0, 4}, {3, 5, 0, 0}}), 2,
       0.5f * 1 + 1 + 0.5f * 5},
      // The right key's in tangent: (s^3 - s^2) * -2 = 0.25 at s = 0.5.
      {"right key's in tangent", AnimationCurve({{0, 0, 0, 0}, {1, 0, -2, 0}}), 0.5f, 0.25f},
      {"stepped just before the next key", AnimationCurve({{0, 1, 0, kStep}, {1, 3, 0, 0}}), 0.99f,
       1},
      {"stepped at the next key", AnimationCurve({{0, 1, 0, kStep}, {1, 3, 0, 0}}), 1, 3},
      {"second of three segments", AnimationCurve({{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}}),
       1.5f, 5},
      {"keys given out of order", AnimationCurve({{2, 0, 0, 0}, {0, 0, 0, 0}, {1, 10, 0, 0}}), 1,
       10},
      {"constant", AnimationCurve::Constant(0, 1, 7), 0.3f, 7},
      {"one key", AnimationCurve({{0.5f, 7, 0, 0}}), 100, 7},
      {"no keys", AnimationCurve(), 0.5f, 0},
      // NaN passes neither end check; it must not look for a segment past the last key.
      {"NaN time", AnimationCurve({{0, 1, 0, 0}, {1, 3, 0, 0}, {2, 5, 0, 0}}),
       std::numeric_limits<float>::quiet_NaN(), 1},
      {"infinite time", AnimationCurve::Linear(0, 0, 1, 2), std::numeric_limits<float>::infinity(),
       2},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.what;
}

// AddKey returns the index at which the key landed: 0 goes in front of the key at 1, then 0.5 goes
// between them at index 1. At 0.75 the curve is halfway from 5 to 10, so 7.5 shows that the right
// pair of keys is used. The end time is that of the last key by time, which was added first.
TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
  AnimationCurve curve;
  curve.AddKey(1, 10);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(0.5f, 5), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 7.5f);
  EXPECT_FLOAT_EQ(curve.endTime(), 1);
}

TEST(AnimationCurve, ReadsAndWritesJson) {
  ReadContext ctx("test.json");
  AnimationCurve curve;
  // Three key forms are mixed here: a pair, an array with both tangents, and an object. A null out
  // tangent is read as kStep, and the object's missing outTangent becomes 0.
  Json j = Json::parse(R"({"keys": [[0, 0], [1, 2, 0.5, null],
                                     {"time": 2, "value": 1, "inTangent": -1}]})");
  ASSERT_TRUE(FieldCodec<AnimationCurve>::Read(j, curve, ctx));
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.keys()[1], (Keyframe{1, 2, 0.5f, kStep}));
  EXPECT_EQ(curve.keys()[2], (Keyframe{2, 1, -1, 0}));

  // Writing and reading back must give an equal curve, including the stepped key, whose tangent
  // has to survive the trip through JSON.
  WriteContext wctx(nullptr);
  AnimationCurve copy;
  ASSERT_TRUE(
      FieldCodec<AnimationCurve>::Read(FieldCodec<AnimationCurve>::Write(curve, wctx), copy, ctx));
  EXPECT_EQ(copy, curve);

  AnimationCurve bare;
  ASSERT_TRUE(FieldCodec<AnimationCurve>::Read(Json::parse("[[0, 1], [1, 3]]"), bare, ctx));
  EXPECT_FLOAT_EQ(bare.Evaluate(1), 3);
  // Checked before the malformed input below, so it covers the valid forms alone.
  EXPECT_EQ(ctx.errorCount(), 0);

  EXPECT_FALSE(FieldCodec<AnimationCurve>::Read(Json("linear"), bare, ctx));
  LogCapture log;
  Log::SetStderrEnabled(false);
  // The second key has a time but no value. The error must name the source, here "test.json".
  FieldCodec<AnimationCurve>::Read(Json::parse("[[0, 1], [1]]"), bare, ctx);
  Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "test.json"), 1);
  EXPECT_FLOAT_EQ(bare.Evaluate(1), 3) << "a bad curve leaves the field as it was";
}

// Compares each channel with a small tolerance, as blending leaves rounding errors; `what` tells
// which case failed.
void ExpectColor(Color actual, Color expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

TEST(Gradient, BlendsColourAndAlphaKeysEachOnTheirOwn) {
  Color red{1, 0, 0}, blue{0, 0, 1}, green{0, 1, 0}, white{1, 1, 1}, black{0, 0, 0};
  Gradient redToBlue({{red, 0}, {blue, 1}}, {{1, 0}, {0, 1}});
  Gradient offset({{white, 0.2f}, {black, 0.6f}}, {{0, 0}, {1, 1}});
  Gradient fixed({{green, 0.7f}, {red, 0.3f}}, {}, GradientMode::Fixed);
  struct Case {
    const char* what;
    // A reference, so the gradients above have to outlive the table.
    const Gradient& g;
    float t;
    Color expected;
  };
  const Case cases[] = {
      {"quarter of the way", redToBlue, 0.25f, {0.75f, 0, 0.25f, 0.75f}},
      {"before the first key", redToBlue, -1, {1, 0, 0, 1}},
      {"after the last key", redToBlue, 2, {0, 0, 1, 0}},
      {"colour keys inside, alpha across", offset, 0.4f, {0.5f, 0.5f, 0.5f, 0.4f}},
      {"colour held before its first key", offset, 0.1f, {1, 1, 1, 0.1f}},
      {"colour held after its last key", offset, 0.9f, {0, 0, 0, 0.9f}},
      {"fixed: the next key", fixed, 0.5f, green},
      {"fixed: at a key", fixed, 0.3f, red},
      {"fixed: before the first", fixed, 0.1f, red},
      {"fixed: after the last", fixed, 0.9f, green},
  };
  for (const Case& c : cases) ExpectColor(c.g.Evaluate(c.t), c.expected, c.what);
  ExpectColor(Gradient().Evaluate(0.5f), white, "no keys");
  ExpectColor(Gradient::TwoColor({1, 1, 1, 1}, {1, 1, 1, 0}).Evaluate(0.5f), {1, 1, 1, 0.5f},
              "two colours carry their alpha");
}

// The colour keys come in reverse order and in two notations, a hex string and an array. Halfway
// between red and blue each channel is 0.5, and alpha is 0.5 from the alpha keys alone; the 0.2 in
// the array plays no part.
TEST(Gradient, ReadsAndWritesJsonAndConvertsToBytes) {
  ReadContext ctx("test.json");
  Gradient g;
  Json j = Json::parse(R"({"mode": "blend",
      "colorKeys": [{"time": 1, "color": "#0000ff"}, {"time": 0, "color": [1, 0, 0, 0.2]}],
      "alphaKeys": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 0}]})");
  ASSERT_TRUE(FieldCodec<Gradient>::Read(j, g, ctx));
  ExpectColor(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.5f}, "read; a colour key's alpha is ignored");
  WriteContext wctx(nullptr);
  Gradient copy;
  ASSERT_TRUE(FieldCodec<Gradient>::Read(FieldCodec<Gradient>::Write(g, wctx), copy, ctx));
  EXPECT_EQ(copy, g);
  EXPECT_EQ(ctx.errorCount(), 0);

  // Channels are clamped to 0..1 before scaling, and the result is rounded: 0.5 * 255 = 127.5
  // becomes 128, 1.2 becomes 255 and -1 becomes 0.
  EXPECT_EQ(Color32::From({0.5f, 1.2f, -1, 1}), (Color32{128, 255, 0, 255}));
}

}  // namespace
}  // namespace hf
