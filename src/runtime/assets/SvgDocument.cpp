/*
 * Reads SVG markup into a libxml2 tree and answers questions about it. fromFile() loads the bytes
 * and passes them to fromString(); both end in the constructor, which drops a tree without an svg
 * root and then merges circles, so root(), box() and markup() work on the merged tree. Node
 * pointers handed out belong to the document and die with it.
 */
#include "runtime/assets/SvgDocument.h"

#include <libxml/parser.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "runtime/assets/SvgAttributes.h"

using namespace svgattr;

namespace {

// Never XML_PARSE_NOENT (entity substitution) nor XML_PARSE_DTDLOAD / DTDATTR / DTDVALID, which
// would read the files or addresses a DTD names.
constexpr int kReadOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// A look built from attributes is either empty or ends in ';', so it can't equal this mark.
const char kNeverMerged[] = "\x01";

// The attributes of a circle apart from its centre and radius; circles with the same look can be
// one path. Circles with anything of their own (an id, a transform, an effect) stay on their own.
std::string lookOf(xmlNode* c) {
  std::string look;
  for (xmlAttr* a = c->properties; a; a = a->next) {
    std::string name = reinterpret_cast<const char*>(a->name);
    if (name == "cx" || name == "cy" || name == "r") continue;
    if (name == "id" || name == "transform" || name == "opacity" || name == "mask" || name == "filter" ||
        name == "clip-path")
      return kNeverMerged;
    look += name + "=" + attr(c, name.c_str()) + ";";
  }
  return look;
}

void mergeCircles(xmlNode* parent) {
  xmlNode* c = parent->children;
  while (c) {
    if (c->type == XML_ELEMENT_NODE) mergeCircles(c);
    if (!isElement(c, "circle") || lookOf(c) == kNeverMerged) {
      c = c->next;
      continue;
    }
    std::string look = lookOf(c);
    std::string d;
    std::vector<xmlNode*> run;
    xmlNode* n = c;
    // Text and comments between circles don't end a run, but any other element does, so nothing
    // painted between two circles changes its place in the stacking order.
    while (n) {
      if (n->type == XML_TEXT_NODE || n->type == XML_COMMENT_NODE) {
        n = n->next;
        continue;
      }
      if (!isElement(n, "circle") || lookOf(n) != look) break;
      double cx = number(attr(n, "cx"), 0), cy = number(attr(n, "cy"), 0), r = number(attr(n, "r"), 0);
      if (r > 0) {
        char buf[160];
        // Two half circles, from the leftmost point across and back: centre 10,5 with radius 2
        // starts at 8.00,5.00 and steps by 4.00, then -4.00.
        std::snprintf(buf, sizeof buf, "M%.2f,%.2fa%.2f,%.2f 0 1,0 %.2f,0a%.2f,%.2f 0 1,0 %.2f,0Z", cx - r, cy, r, r,
                      2 * r, r, r, -2 * r);
        d += buf;
      }
      run.push_back(n);
      n = n->next;
    }
    if (run.size() < 2) {
      c = n;
      continue;
    }
    XmlNodePtr path(xmlNewNode(c->ns, reinterpret_cast<const xmlChar*>("path")));
    if (!path) return;
    for (xmlAttr* a = c->properties; a; a = a->next) {
      std::string name = reinterpret_cast<const char*>(a->name);
      if (name == "cx" || name == "cy" || name == "r") continue;
      xmlSetProp(path.get(), a->name, reinterpret_cast<const xmlChar*>(attr(c, name.c_str()).c_str()));
    }
    xmlSetProp(path.get(), reinterpret_cast<const xmlChar*>("d"), reinterpret_cast<const xmlChar*>(d.c_str()));
    // The path goes in while c is still alive, since c marks the place and supplies the namespace
    // and attributes copied above. If adding it fails, `path` still owns the node and frees it.
    if (!xmlAddPrevSibling(c, path.get())) return;
    path.release();  // the tree owns it now
    for (xmlNode* r : run) {
      xmlUnlinkNode(r);
      XmlNodePtr gone(r);
    }
    c = n;
  }
}

}  // namespace

SvgDocument::SvgDocument(XmlDocPtr doc) : doc_(std::move(doc)) {
  if (!root()) {
    // Dropping the tree makes empty() true, so a document that isn't empty has a root.
    doc_.reset();
    return;
  }
  mergeCircles(root());
}

SvgDocument SvgDocument::fromFile(const std::filesystem::path& file) {
  // Read here rather than by libxml2, which would report a folder or a missing file on stderr.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return SvgDocument(nullptr);
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return in ? fromString(bytes.str()) : SvgDocument(nullptr);
}

SvgDocument SvgDocument::fromString(const std::string& markup) {
  if (markup.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return SvgDocument(nullptr);
  return SvgDocument(
      XmlDocPtr(xmlReadMemory(markup.data(), static_cast<int>(markup.size()), nullptr, nullptr, kReadOptions)));
}

xmlNode* SvgDocument::root() const {
  xmlNode* r = doc_ ? xmlDocGetRootElement(doc_.get()) : nullptr;
  return r && isElement(r, "svg") ? r : nullptr;
}

Rect SvgDocument::box() const {
  xmlNode* r = root();
  if (!r) return {};
  double w = number(attr(r, "width"), 0), h = number(attr(r, "height"), 0);
  std::istringstream vb(attr(r, "viewBox"));
  double vx = 0, vy = 0, vw = w, vh = h;
  // A view box with too few numbers, such as "5 5", has already set vx and vy, so the fallback is
  // built afresh from w and h.
  if (!(vb >> vx >> vy >> vw >> vh)) return {0, 0, w, h};
  return {vx, vy, vw, vh};
}

std::string SvgDocument::markup(xmlNode* n) const {
  XmlBufferPtr buf(xmlBufferCreate());
  if (!buf) return {};
  // Written without added indentation. Namespace prefixes declared on an ancestor aren't repeated,
  // so markup put into a new document needs them declared there.
  xmlNodeDump(buf.get(), doc_.get(), n, 0, 0);
  return std::string(reinterpret_cast<const char*>(xmlBufferContent(buf.get())), xmlBufferLength(buf.get()));
}
