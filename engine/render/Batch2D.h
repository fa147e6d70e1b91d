// Immediate-mode 2D drawing for overlays and the UI toolkit, in pixels with
// the origin at the bottom-left and y up. Every call appends triangles to one
// vertex array; consecutive calls with the same texture and clip rectangle
// share a draw command. Textures are borrowed: keep them alive until the frame
// has been drawn. Clip rectangles nest (each push intersects with the current
// one). Begin() empties the batch but keeps its memory, so a steady frame
// allocates nothing.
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

/// Borders of a nine-slice sprite in texture pixels (left, right, bottom, top).
struct NineSlice {
  float left = 0, right = 0, bottom = 0, top = 0;
};

class Batch2D {
 public:
  struct Command {
    const Texture* texture;  ///< never null (white when untextured)
    Rect clip;               ///< pixels; only used when `clipped`
    bool clipped;
    uint32_t firstIndex;
    uint32_t indexCount;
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
  // Starts or continues the command for (texture, current clip); returns the base vertex.
  uint32_t Reserve(const Texture* texture);
  // Brings the current command's index count up to date after indices were added.
  void Commit();
  void Quad(Rect r, Rect uv, Color c);

  Vec2 screen_;
  std::vector<Vertex2D> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Command> commands_;
  std::vector<Rect> clips_;
  TextLayout text_;
};

}  // namespace hf
