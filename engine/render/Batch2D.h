// Immediate-mode 2D drawing for overlays and the UI toolkit, in pixels with
// the origin at the bottom-left and y up. Every call appends triangles to one
// vertex array; consecutive calls share a draw command when drawing them in
// one gives the same pixels:
//  - the same texture, or an untextured call next to a texture with a white
//    texel (the font atlas, Texture::whiteUv): the untextured call is drawn
//    with that texture, its texture coordinates on the white texel, which
//    samples exactly as the white texture does;
//  - and the same clip rectangle, where a clip that cuts nothing of a call
//    (its vertices lie within the pixels the clip lets through) counts as no
//    clip, so that text clipped to its own box shares the draw around it.
// Textures are borrowed: keep them alive until the frame has been drawn. Clip
// rectangles nest (each push intersects with the current one). Begin()
// empties the batch but keeps its memory, so a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace hf {

struct Vertex2D {
  Vec2 position;
  Vec2 uv;
  Color color;
};

/// Whole pixels, as glScissor takes them.
struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const PixelBox&) const = default;
};
/// The pixels a clip rectangle lets through: its corner rounded down, its size up.
PixelBox ScissorBox(Rect clip);

/// Borders of a nine-slice sprite in texture pixels (left, right, bottom, top).
struct NineSlice {
  float left = 0, right = 0, bottom = 0, top = 0;
};

class Batch2D {
 public:
  struct Command {
    const Texture* texture;  ///< never null (white when untextured)
    Rect clip;               ///< pixels; only used when `clipped`
    bool clipped;            ///< some call in it is cut by `clip`
    uint32_t firstIndex;
    uint32_t indexCount;
    uint32_t firstVertex;  ///< its vertices run from here to the next command's
    Rect bounds;           ///< of its vertices
  };

  void Begin(Vec2 screenSize);
  Vec2 screenSize() const { return screen_; }

  void DrawRect(Rect r, Color color);
  /// A rectangle with rounded corners of `radius` pixels (clamped to half the shorter side).
  void DrawRoundedRect(Rect r, Color color, float radius, int cornerSegments = 6);
  /// A textured rectangle; `uv` picks the part of the texture (0..1, v up).
  void DrawSprite(Rect r, const Texture* texture, Color tint = Color::White(),
                  Rect uv = {0, 0, 1, 1});
  /// A sprite whose borders keep their pixel size while the middle stretches.
  void DrawNineSlice(Rect r, const Texture* texture, NineSlice borders,
                     Color tint = Color::White());
  /// Text laid out in `box` (see TextLayout for alignment and mark-up).
  void DrawText(Rect box, std::string_view text, const TextStyle& style);
  /// Raw triangles (three indices each, relative to `vertices`).
  void DrawTriangles(const Vertex2D* vertices, size_t vertexCount, const uint32_t* indices,
                     size_t indexCount, const Texture* texture);

  void PushClip(Rect r);
  void PopClip();

  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Command>& commands() const { return commands_; }
  /// The layout of the last DrawText call (for callers that need its size).
  const TextLayout& lastText() const { return text_; }

 private:
  // Starts a call with `texture` (null: untextured); returns its base vertex.
  uint32_t Reserve(const Texture* texture);
  // Ends the call started by Reserve once its vertices and indices are in:
  // it joins the last command when that gives the same pixels, else starts one.
  void Commit();
  // Whether the call [drawVertex_, end) can join `last`; adjusts both when it can.
  bool Join(Command& last, const Texture* texture, Rect bounds, bool cut, Rect clip);
  // Appends a quad to the current call (no Commit).
  void Quad(Rect r, Rect uv, Color c);

  Vec2 screen_;
  std::vector<Vertex2D> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Command> commands_;
  std::vector<Rect> clips_;
  TextLayout text_;
  // The call between Reserve and Commit.
  const Texture* drawTexture_ = nullptr;
  uint32_t drawVertex_ = 0, drawIndex_ = 0;
};

}  // namespace hf
