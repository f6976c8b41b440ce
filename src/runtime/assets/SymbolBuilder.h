// SymbolBuilder: turns a read art file (SvgDocument) into the description of its symbol
// (ArtSymbol), which ArtLibrary makes clips of. How a file becomes a clip:
// - the SVG origin (0, 0) is the symbol's registration point;
// - an element with an `id` becomes a named child, placed by its own `transform`; a named group's
//   own named descendants become its children in turn (ids that an editor makes up, such as
//   "path123" or "g45", are not names); `data-name` gives a child its name whatever its id reads
//   like ("text1");
// - runs of unnamed elements between named ones become picture layers, so the stacking order of
//   the file is kept;
// - groups `frame1`, `frame2`, ... are the clip's numbered frames (`data-label` names a frame);
// - `<text id=...>` becomes a text field: font-family is the font role, font-size, fill,
//   text-anchor (start, middle, end), letter-spacing, and `data-box="x y w h"` the field's box;
// - `data-symbol="Other"` on a named group places an instance of another symbol there;
// - `data-class="Name"` on a named group makes that part an instance of the game class registered
//   under Name, filled with the group's content (or with the symbol `data-symbol` names);
// - a named group with `data-strokes="true"` is a line drawing: its `data-step` groups, in order;
// - everything under <defs> is shared by every part of the file: each picture layer becomes a
//   small SVG document of its own with the file's namespaces and just the definitions it refers
//   to (and those they refer to in turn).
// The document must outlive the builder; the symbol built keeps nothing of it.
#pragma once

#include <libxml/tree.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/ArtSymbol.h"
#include "runtime/assets/SvgDocument.h"

class SymbolBuilder {
 public:
  explicit SymbolBuilder(const SvgDocument& doc);
  // The symbol of the document; null for an empty document.
  std::shared_ptr<ArtSymbol> build();

 private:
  // One element of the file's <defs>: its markup and the ids it refers to.
  struct Definition {
    size_t wrapper = 0;  // which <defs> element holds it
    std::string markup;
    std::vector<std::string> refs;
    bool always = false;  // without an id (a style sheet, say): goes into every fragment
  };

  std::shared_ptr<const ArtNode> parseContainer(xmlNode* e, const std::string& wrapAttrs);
  ArtItem parseChild(xmlNode* c, const std::string& id);
  std::shared_ptr<const SvgFragment> fragment(const std::string& body, const std::string& wrapAttrs) const;
  // The shared definitions a picture refers to (through its wrapper's attributes or its body).
  std::string definitionsFor(const std::string& wrapAttrs, const std::string& body) const;
  std::vector<StrokeArt::Step> parseSteps(xmlNode* g) const;
  void collectStrokes(xmlNode* parent, const Matrix& m, StrokeArt::Step& step) const;

  const SvgDocument& doc_;
  std::string header_;                            // the namespaces of the file
  std::vector<std::string> wrappers_;             // the attributes of each <defs> element
  std::vector<Definition> definitions_;           // in the file's order
  std::multimap<std::string, size_t> definedAt_;  // every id inside a definition → the definition
};
