// SvgDocument: one art file read with libxml2, as a tree freed with the object. The reader takes
// the markup as it stands: it substitutes no entities, loads no DTD, reaches nothing over the
// network and prints no messages, so a file can never pull in another file or a remote resource.
// A file that does not read, or whose root is not <svg>, gives an empty document. As it is read,
// runs of look-alike sibling circles (chalk dust, speckles) are merged into one path each, since
// librsvg draws one path far faster than hundreds of tiny circles. The document is meant to live
// only while its symbol is built.
#pragma once

#include <libxml/tree.h>

#include <filesystem>
#include <string>

#include "runtime/assets/XmlOwners.h"
#include "runtime/display/Geometry.h"

class SvgDocument {
 public:
  static SvgDocument fromFile(const std::filesystem::path& file);
  static SvgDocument fromString(const std::string& markup);

  bool empty() const { return !doc_; }
  // The <svg> element; null for an empty document.
  xmlNode* root() const;
  // The document's own box: its view box, else 0, 0, width × height (empty when it has neither).
  Rect box() const;
  // `n` written out as markup.
  std::string markup(xmlNode* n) const;

 private:
  explicit SvgDocument(XmlDocPtr doc);
  XmlDocPtr doc_;
};
