#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Fail.h"
#include "engine/core/Log.h"

namespace hf {
namespace {
struct Range {
  uint32_t first, last;
};
constexpr Range kRanges[] = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x100, 0x17F},   {0x391, 0x3C9},
    {0x400, 0x45F},   {0x2010, 0x2027}, {0x2030, 0x203A}, {0x20AC, 0x20AC},
    {0x2122, 0x2122}, {0x2190, 0x2195}, {0x2605, 0x2606}, {0x2713, 0x2717},
};
constexpr int kAtlasWidth = 1024;
}  // namespace

namespace {

// A baked atlas file: this header, the glyphs, then width * height alpha
// bytes. Written and read by the same build, so the layout is the native one.
struct BakedHeader {
  char magic[8] = {'H', 'F', 'A', 'T', 'L', 'A', 'S', '1'};
  uint64_t fontSize = 0;  // the font file it was baked from: its size
  int64_t fontTime = 0;   // and its modification time
  float bakeHeight = 0;
  float ascent = 0, descent = 0, lineGap = 0;
  int32_t width = 0, height = 0;
  uint32_t glyphCount = 0;
};

// Size and modification time of a font file, or false.
bool Stamp(const std::string& path, uint64_t& size, int64_t& time) {
  std::error_code e1, e2;
  size = std::filesystem::file_size(path, e1);
  time = std::filesystem::last_write_time(path, e2).time_since_epoch().count();
  return !e1 && !e2;
}

// A block of white texels in an empty corner of the atlas, far enough from
// every glyph that filtering and mipmaps of any text size that can be read
// never reach it, so untextured UI quads can be drawn with the atlas (in the
// same draw as the text around them). An atlas without such a corner gets
// none and those quads keep their own draw.
constexpr int kWhiteBlock = 8;    // texels on a side
constexpr int kWhiteMargin = 32;  // empty texels on a side around and under the block

std::shared_ptr<Texture> AtlasTexture(int width, int height, std::vector<uint8_t> pixels) {
  // The block itself may be there already: a baked atlas is written with it.
  bool empty = width >= kWhiteMargin && height >= kWhiteMargin;
  for (int y = height - kWhiteMargin; empty && y < height; ++y) {
    for (int x = width - kWhiteMargin; x < width; ++x) {
      bool block = y >= height - kWhiteBlock && x >= width - kWhiteBlock;
      if (!block && pixels[size_t(y) * size_t(width) + size_t(x)] != 0) {
        empty = false;
        break;
      }
    }
  }
  if (empty) {
    for (int y = height - kWhiteBlock; y < height; ++y) {
      for (int x = width - kWhiteBlock; x < width; ++x) {
        pixels[size_t(y) * size_t(width) + size_t(x)] = 255;
      }
    }
  }
  auto texture = Texture::FromAlpha(width, height, std::move(pixels));
  texture->SetMipmaps(true);
  if (empty) {
    // The block's centre: a texel corner, so linear filtering reads four white texels.
    texture->SetWhiteUv({float(width - kWhiteBlock / 2) / float(width),
                         float(height - kWhiteBlock / 2) / float(height)});
  }
  return texture;
}

}  // namespace

std::string Font::BakedFile(const std::string& path, float bakeHeight) {
  return std::string(HF_GENERATED_ASSETS_DIR) + "/fonts/" +
         std::filesystem::path(path).stem().string() + "-" + std::to_string(int(bakeHeight)) +
         ".atlas";
}

std::shared_ptr<Font> Font::Load(const std::string& path, float bakeHeight) {
  if (auto baked = ReadBaked(path, bakeHeight)) return baked;
  return Bake(path, bakeHeight);
}

std::shared_ptr<Font> Font::ReadBaked(const std::string& path, float bakeHeight) {
  uint64_t size = 0;
  int64_t time = 0;
  if (!Stamp(path, size, time)) return nullptr;
  std::ifstream in(BakedFile(path, bakeHeight), std::ios::binary);
  BakedHeader h, want;
  if (!in || !in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
  // A missing, foreign or stale bake is simply not used: Load bakes instead.
  if (std::memcmp(h.magic, want.magic, sizeof h.magic) != 0 || h.fontSize != size ||
      h.fontTime != time || h.bakeHeight != bakeHeight || h.width <= 0 || h.height <= 0 ||
      h.width > 4096 || h.height > 4096 || h.glyphCount == 0 || h.glyphCount > 65536)
    return nullptr;
  auto font = std::make_shared<Font>();
  font->bakeHeight_ = bakeHeight;
  font->ascent_ = h.ascent;
  font->descent_ = h.descent;
  font->lineGap_ = h.lineGap;
  font->glyphs_.resize(h.glyphCount);
  std::vector<uint8_t> pixels(size_t(h.width) * size_t(h.height));
  if (!in.read(reinterpret_cast<char*>(font->glyphs_.data()),
               std::streamsize(h.glyphCount * sizeof(Glyph))) ||
      !in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size())))
    return nullptr;
  font->fallback_ = &font->Find('?');
  font->texture_ = AtlasTexture(h.width, h.height, std::move(pixels));
  return font;
}

bool Font::WriteBaked(const std::string& path, float bakeHeight, const std::string& file) {
  BakedHeader h;
  HF_FAIL_IF_V(!Stamp(path, h.fontSize, h.fontTime), false,
               "cannot bake font {}: the file is missing", path);
  std::shared_ptr<Font> font = Bake(path, bakeHeight);
  if (!font) return false;
  h.bakeHeight = bakeHeight;
  h.ascent = font->ascent_;
  h.descent = font->descent_;
  h.lineGap = font->lineGap_;
  h.width = font->texture_->width();
  h.height = font->texture_->height();
  h.glyphCount = uint32_t(font->glyphs_.size());
  const std::vector<uint8_t>& pixels = font->texture_->alpha();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&h), sizeof h);
  out.write(reinterpret_cast<const char*>(font->glyphs_.data()),
            std::streamsize(font->glyphs_.size() * sizeof(Glyph)));
  out.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
  HF_FAIL_IF_V(!out.flush(), false, "cannot write the baked font {}", file);
  return true;
}

std::shared_ptr<Font> Font::Bake(const std::string& path, float bakeHeight) {
  std::vector<unsigned char> data;
  if (std::ifstream in{path, std::ios::binary | std::ios::ate}) {
    const std::streamoff size = in.tellg();
    if (size > 0) {
      data.resize(size_t(size));
      in.seekg(0);
      if (!in.read(reinterpret_cast<char*>(data.data()), size)) data.clear();
    }
  }
  stbtt_fontinfo info;
  HF_FAIL_IF_V(data.empty() ||
                   !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)),
               nullptr, "cannot load font {}: missing or not a TrueType file", path);
  auto font = std::make_shared<Font>();
  font->bakeHeight_ = bakeHeight;
  float scale = stbtt_ScaleForPixelHeight(&info, bakeHeight);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  font->ascent_ = asc * scale;
  font->descent_ = desc * scale;
  font->lineGap_ = gap * scale;

  std::vector<stbtt_pack_range> ranges;
  std::vector<std::vector<stbtt_packedchar>> packed;
  for (const Range& r : kRanges) packed.emplace_back(r.last - r.first + 1);
  for (size_t i = 0; i < std::size(kRanges); ++i) {
    stbtt_pack_range pr{};
    pr.font_size = bakeHeight;
    pr.first_unicode_codepoint_in_range = int(kRanges[i].first);
    pr.num_chars = int(packed[i].size());
    pr.chardata_for_range = packed[i].data();
    ranges.push_back(pr);
  }
  // Grow the atlas until everything fits. Each try packs and renders every
  // glyph, and the ranges above need 1024x512 from the default bake height
  // up, so the search starts there for those.
  std::vector<uint8_t> pixels;
  int height = bakeHeight >= 48.0f ? 512 : 256;
  for (;; height *= 2) {
    pixels.assign(size_t(kAtlasWidth) * height, 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, pixels.data(), kAtlasWidth, height, 0, 2, nullptr)) break;
    int ok = stbtt_PackFontRanges(&pc, data.data(), 0, ranges.data(), int(ranges.size()));
    stbtt_PackEnd(&pc);
    if (ok || height >= 4096) break;
  }
  for (size_t i = 0; i < std::size(kRanges); ++i) {
    for (size_t k = 0; k < packed[i].size(); ++k) {
      uint32_t cp = kRanges[i].first + uint32_t(k);
      if (cp != ' ' && cp != 0xA0 && stbtt_FindGlyphIndex(&info, int(cp)) == 0) continue;
      const stbtt_packedchar& pc = packed[i][k];
      Glyph g;
      g.codepoint = cp;
      g.left = pc.xoff;
      g.right = pc.xoff2;
      g.top = -pc.yoff;
      g.bottom = -pc.yoff2;
      g.u0 = pc.x0 / float(kAtlasWidth);
      g.u1 = pc.x1 / float(kAtlasWidth);
      g.v0 = pc.y0 / float(height);
      g.v1 = pc.y1 / float(height);
      g.advance = pc.xadvance;
      font->glyphs_.push_back(g);
    }
  }
  std::sort(font->glyphs_.begin(), font->glyphs_.end(),
            [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
  font->fallback_ = &font->Find('?');
  font->texture_ = AtlasTexture(kAtlasWidth, height, std::move(pixels));
  return font;
}

Font* Font::Default(bool bold) {
  static std::once_flag once;
  static std::shared_ptr<Font>* fonts = nullptr;  // leaked: outlives static destructors
  std::call_once(once, [] {
    fonts = new std::shared_ptr<Font>[2];
    fonts[0] = Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    fonts[1] = Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  });
  return fonts[bold ? 1 : 0].get();
}

const Font::Glyph& Font::Find(uint32_t codepoint) const {
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                             [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
  if (it != glyphs_.end() && it->codepoint == codepoint) return *it;
  static const Glyph empty{};
  return fallback_ ? *fallback_ : empty;
}

bool Font::Has(uint32_t codepoint) const {
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                             [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
  return it != glyphs_.end() && it->codepoint == codepoint;
}

}  // namespace hf
