// UIParts: the UI components of one object (rect, canvas, group, mask,
// layout pieces, graphics in component order), found once and kept by the
// object's RectTransform until its list of components changes (compared by
// object ids, so a destroyed component never lingers). The UI walks touch
// every element every frame; looking components up by type each time was
// most of their cost. Objects without a RectTransform get a fresh look-up.
#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace hf {
class GameObject;
}

namespace hf::ui {

class RectTransform;
class Canvas;
class CanvasGroup;
class RectMask;
class LayoutGroup;
class ContentSizeFitter;
class LayoutElement;
class Text;
class Graphic;

class UIParts {
 public:
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  RectMask* mask = nullptr;
  LayoutGroup* layout = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutElement* element = nullptr;
  Text* text = nullptr;
  std::vector<Graphic*> graphics;

  /// The parts of `object`; valid until its components change.
  static const UIParts& Of(const GameObject& object);
  /// The object's RectTransform or null, without a search by casting.
  static RectTransform* FindRect(const GameObject& object);

 private:
  bool Matches(const GameObject& object) const;
  void Fill(const GameObject& object);
  std::vector<ObjectId> ids_;
};

}  // namespace hf::ui
