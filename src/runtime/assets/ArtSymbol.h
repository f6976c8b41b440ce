// ArtSymbol: what one art file describes, built once from the file and shared by every clip made
// of it. A node lists its items in stacking order (picture layers, named children, text fields,
// line drawings, and where the numbered frames sit) and holds the frames, each a node in turn.
// Instances are made from it by ArtLibrary; the pictures are shared, never copied.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/assets/SvgFragment.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/StrokeArt.h"
#include "runtime/text/Text.h"
#include "runtime/text/TextFormat.h"

struct ArtPlace {
  double x = 0, y = 0, sx = 1, sy = 1, rot = 0;
};

struct ArtText {
  text::TextFormat format{};
  Rect box{};  // in the element's own coordinates
  Text content{};
  bool multiline = false;
};

struct ArtNode;

struct ArtItem {
  enum class Kind { Layer, Child, TextItem, Frames, Strokes } kind = Kind::Layer;
  std::shared_ptr<const SvgFragment> layer{};  // Layer
  std::string name{};
  ArtPlace place{};
  double alpha = 1;
  bool visible = true;
  std::shared_ptr<const ArtNode> node{};  // Child: its own content (none when it places a symbol)
  std::string symbol{};                   // Child: the symbol it places (`data-symbol`)
  std::string cls{};                      // Child: the game class it is (`data-class`)
  ArtText text{};                         // TextItem
  std::vector<StrokeArt::Step> steps{};   // Strokes
};

struct ArtNode {
  std::vector<ArtItem> items{};
  std::vector<std::pair<std::string, std::shared_ptr<const ArtNode>>> frames{};  // label, content
};

struct ArtSymbol {
  std::shared_ptr<const ArtNode> root{};
  Rect box{};  // the file's own box (its view box)
};
