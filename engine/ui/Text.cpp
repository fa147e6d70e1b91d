/*
 * Turns a text's fields and one process-wide size factor into a font size and a wrap choice, then
 * measures or draws with them. Fitted makes that choice, and the Shown queries, Fits and Draw all
 * go through it, so what they report matches what is drawn. Nothing is cached: each query fits
 * again. Measuring shares one static layout, so a result must be read before the next measurement.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/RectTransform.h"

namespace hf::ui {

HF_COMPONENT(Text);

void Text::Describe(TypeBuilder<Text>& t) {
  t.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("bold", &Text::bold)
      .Field("align", &Text::align)
      .Field("valign", &Text::valign)
      .Field("richText", &Text::richText)
      .Field("wrap", &Text::wrap)
      .Field("overflow", &Text::overflow)
      .Field("minFontSize", &Text::minFontSize)
      .Field("lineSpacing", &Text::lineSpacing);
}

namespace {
float g_sizeScale = 1;

TextLayout& Scratch() {
  static TextLayout layout;  // main thread only; keeps its buffers between calls
  return layout;
}
}  // namespace

void Text::SetSizeScale(float scale) {
  // Zero, negative and NaN factors all fail this test and fall back to 1.
  g_sizeScale = scale > 0 ? scale : 1;
}

float Text::SizeScale() {
  return g_sizeScale;
}

float Text::ScaledFontSize() const {
  return fontSize * g_sizeScale;
}

TextStyle Text::Style(float sizePixels) const {
  TextStyle s;
  s.bold = bold;
  s.size = sizePixels;
  s.color = color;
  s.align = align;
  s.valign = valign;
  s.richText = richText;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  return s;
}

Vec2 Text::PreferredSize() const {
  return Scratch().Measure(text, Style(ScaledFontSize()));
}

Text::Fit Text::Fitted() const {
  const float wanted = ScaledFontSize();
  if (overflow != TextOverflow::Shrink) return {wanted, wrap};
  Vec2 box = rectTransform().size();
  TextLayout& layout = Scratch();
  // On one line, text size scales linearly with the font size, so one
  // measurement gives the fitting size.
  TextStyle line = Style(wanted);
  line.wrap = false;
  Vec2 need = layout.Measure(text, line);
  float k = 1;
  if (need.x > box.x && need.x > 0) k = std::min(k, box.x / need.x);
  if (need.y > box.y && need.y > 0) k = std::min(k, box.y / need.y);
  float oneLine = wanted * k;
  if (oneLine >= minFontSize || !wrap) return {std::max(minFontSize, oneLine), false};
  // Wrapped text re-flows, so the size steps down until the lines fit.
  float size = wanted;
  while (size > minFontSize) {
    layout.Layout(text, Style(size), {0, 0, box.x, box.y});
    if (layout.size().y <= box.y && layout.size().x <= box.x) break;
    // Steps run 32, 29.44, 27.08 and so on; the floor ends the loop and is returned without being
    // tested, so the text may still overflow there.
    size = std::max(minFontSize, size * 0.92f);
  }
  return {size, true};
}

float Text::ShownFontSize() const {
  return Fitted().size;
}

bool Text::ShownWrapped() const {
  return Fitted().wrapped;
}

Vec2 Text::ShownSize() const {
  Fit fit = Fitted();
  TextStyle style = Style(fit.size);
  style.wrap = fit.wrapped;
  TextLayout& layout = Scratch();
  Vec2 box = rectTransform().size();
  if (!fit.wrapped) return layout.Measure(text, style);
  layout.Layout(text, style, {0, 0, box.x, box.y});
  return layout.size();
}

bool Text::Fits() const {
  if (text.empty()) return true;
  Vec2 need = ShownSize(), box = rectTransform().size();
  return need.x <= box.x + 0.5f && need.y <= box.y + 0.5f;
}

void Text::Draw(Batch2D& batch, const GraphicDraw& d) {
  if (text.empty()) return;
  Color c = DrawColor(d);
  if (c.a <= 0) return;
  Fit fit = Fitted();
  // Fitting works in canvas units; pixelScale converts the result to pixels only here.
  TextStyle style = Style(fit.size * d.pixelScale);
  style.wrap = fit.wrapped;
  style.color = c;
  bool clip = overflow == TextOverflow::Truncate;
  if (clip) batch.PushClip(d.rect);
  batch.DrawText(d.rect, text, style);
  if (clip) batch.PopClip();
}

}  // namespace hf::ui
