#include "engine/ui/Text.h"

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
TextLayout& Scratch() {
  static TextLayout layout;  // main thread only; keeps its buffers between calls
  return layout;
}
}  // namespace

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
  return Scratch().Measure(text, Style(fontSize));
}

float Text::ShownFontSize() const {
  if (overflow != TextOverflow::Shrink) return fontSize;
  Vec2 box = rectTransform().size();
  float size = fontSize;
  TextLayout& layout = Scratch();
  // Text size scales linearly with the font size, so one measurement gives the
  // fitting size; wrapped text re-flows, so it steps down instead.
  if (!wrap) {
    Vec2 need = layout.Measure(text, Style(fontSize));
    float k = 1;
    if (need.x > box.x && need.x > 0) k = std::min(k, box.x / need.x);
    if (need.y > box.y && need.y > 0) k = std::min(k, box.y / need.y);
    return std::max(minFontSize, fontSize * k);
  }
  while (size > minFontSize) {
    layout.Layout(text, Style(size), {0, 0, box.x, box.y});
    if (layout.size().y <= box.y) break;
    size = std::max(minFontSize, size * 0.9f);
  }
  return size;
}

void Text::Draw(Batch2D& batch, const GraphicDraw& d) {
  if (text.empty()) return;
  Color c = DrawColor(d);
  if (c.a <= 0) return;
  TextStyle style = Style(ShownFontSize() * d.pixelScale);
  style.color = c;
  bool clip = overflow == TextOverflow::Truncate;
  if (clip) batch.PushClip(d.rect);
  batch.DrawText(d.rect, text, style);
  if (clip) batch.PopClip();
}

}  // namespace hf::ui
