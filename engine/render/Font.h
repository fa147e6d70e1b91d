// A font atlas baked from a TrueType file with stb_truetype: one Alpha8
// texture holding Latin (ASCII, Latin-1, Latin Extended-A), Greek, Cyrillic
// and common punctuation and symbols at a fixed bake height, drawn scaled to
// any size. Sizes are pixel heights from the lowest descender to the highest
// ascender. Characters the atlas lacks draw as '?'. Baking happens on the CPU,
// so measuring and laying out text works headless. The build bakes the system
// fonts once into the generated assets (tools/bake_fonts); Load takes such a
// baked atlas when it was made from the same font file, and bakes otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace hf {

class Font {
 public:
  /// One character's quad at the bake height, relative to the pen on the
  /// baseline (y up), and its place in the atlas.
  struct Glyph {
    uint32_t codepoint = 0;
    float left = 0, bottom = 0, right = 0, top = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< v0 at the top edge
    float advance = 0;
  };

  /// Loads and bakes a TTF (or reads its baked atlas); null (logged) when the
  /// file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& path, float bakeHeight = 48.0f);
  /// Bakes a TTF and writes the atlas where Load looks for it; false (logged) on failure.
  static bool WriteBaked(const std::string& path, float bakeHeight, const std::string& file);
  /// Where Load looks for the baked atlas of a font file at a bake height.
  static std::string BakedFile(const std::string& path, float bakeHeight);
  /// DejaVu Sans (regular or bold), loaded on first use; null if the system font is missing.
  static Font* Default(bool bold = false);

  float bakeHeight() const { return bakeHeight_; }
  /// Ascent above and descent below (negative) the baseline, and the gap between lines, at the bake
  /// height.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }
  /// Glyph for a codepoint, '?' when the atlas lacks it.
  const Glyph& Find(uint32_t codepoint) const;
  bool Has(uint32_t codepoint) const;
  const std::shared_ptr<Texture>& texture() const { return texture_; }

 private:
  static std::shared_ptr<Font> Bake(const std::string& path, float bakeHeight);
  static std::shared_ptr<Font> ReadBaked(const std::string& path, float bakeHeight);

  float bakeHeight_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::vector<Glyph> glyphs_;  // sorted by codepoint
  const Glyph* fallback_ = nullptr;
  std::shared_ptr<Texture> texture_;
};

}  // namespace hf
