// ArtPieces: finding the named pieces of a widget's artwork. A piece the artwork lacks gets an
// empty stand-in of the right kind, so a widget always has all its pieces.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

namespace artpieces {

inline std::shared_ptr<DisplayObject> piece(Clip& owner, const std::string& name) {
  if (auto p = owner.getChildByName(name)) return p;
  auto stand = make<Sprite>();
  stand->setName(name);
  owner.addChild(stand);
  return stand;
}

inline std::shared_ptr<TextField> textPiece(Clip& owner, const std::string& name) {
  if (auto t = std::dynamic_pointer_cast<TextField>(owner.getChildByName(name))) return t;
  auto stand = make<TextField>();
  stand->setName(name);
  owner.addChild(stand);
  return stand;
}

}  // namespace artpieces
