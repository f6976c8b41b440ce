/*
 * Walks the document's tree once and sorts each element into a frame, a named child or a stretch
 * of raw markup. The constructor must first collect the namespaces and index the shared
 * definitions, since fragment() puts both into each picture it makes. From build(),
 * parseContainer() and parseChild() call each other down through the named groups, while line
 * drawings leave this path for parseSteps() and collectStrokes(). Markup is copied as text into
 * self-contained documents, so the resulting nodes hold no pointers into the XML tree.
 */
#include "runtime/assets/SymbolBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "runtime/assets/SvgAttributes.h"
#include "runtime/assets/SvgPath.h"

using namespace svgattr;

namespace {

// Ids an SVG editor makes up on its own are not names of children.
bool meaningfulId(const std::string& id) {
  // Static, so the expression is compiled once, at the first call. "path123", "g-45" and "layer_2"
  // match and count as unnamed; "path" without digits and "path12b" do not match and so name a
  // child.
  static const std::regex generated(
      "^(path|g|rect|circle|ellipse|line|polyline|polygon|text|tspan|use|image|layer|defs|stop|svg|namedview|"
      "metadata|linearGradient|radialGradient|filter|clipPath|mask|pattern|feGaussianBlur|flowRoot|title|desc)[-_]?[0-"
      "9]+$");
  return !id.empty() && !std::regex_match(id, generated);
}

// The number of a frame id: "frame12" gives 12, while "frame", "frameA" and "frame1b" give nothing
// and are left to be treated as ordinary names.
std::optional<int> frameNumber(const std::string& id) {
  if (id.rfind("frame", 0) != 0 || id.size() == 5) return std::nullopt;
  int n = 0;
  for (size_t i = 5; i < id.size(); ++i) {
    if (!isdigit(static_cast<unsigned char>(id[i]))) return std::nullopt;
    n = n * 10 + (id[i] - '0');
    // Tested after each digit, so n never passes 1000009 and a long row of digits cannot overflow
    // the int.
    if (n > 100000) return std::nullopt;
  }
  return n;
}

// Elements that draw nothing themselves.
bool skipped(xmlNode* c) {
  for (const char* name : {"defs", "metadata", "namedview", "title", "desc", "style"})
    if (isElement(c, name)) return true;
  return false;
}

// Splits a matrix into position, scale and rotation in degrees. The x axis (a, b) gives sx by its
// length and rot by its angle; sy is the determinant over sx, so a mirrored matrix gets a negative
// sy. With a=0, b=2, c=-3, d=0: sx is 2, rot is 90 and sy is 6 / 2 = 3.
ArtPlace toPlace(const Matrix& m) {
  ArtPlace p;
  p.x = m.tx;
  p.y = m.ty;
  p.sx = std::sqrt(m.a * m.a + m.b * m.b);
  p.rot = std::atan2(m.b, m.a) * 180 / M_PI;
  p.sy = p.sx > 0 ? (m.a * m.d - m.b * m.c) / p.sx : 0;
  return p;
}

// The result is written between double quotes, which is why a double quote is replaced but a
// single quote may stay.
std::string escaped(const std::string& v) {
  std::string esc;
  for (char ch : v) {
    if (ch == '"') esc += "&quot;";
    else if (ch == '&') esc += "&amp;";
    else if (ch == '<') esc += "&lt;";
    else esc += ch;
  }
  return esc;
}

// The unprefixed attributes of an element written out again, without those `keep` turns down.
template <typename Keep>
std::string attributes(xmlNode* e, Keep keep) {
  std::string out;
  for (xmlAttr* a = e->properties; a; a = a->next) {
    std::string name = reinterpret_cast<const char*>(a->name);
    // libxml2 keeps the prefix apart from a->name, so a prefixed attribute would come out here
    // under its bare name and change its meaning.
    if ((a->ns && a->ns->prefix) || !keep(name)) continue;
    out += " " + name + "=\"" + escaped(attr(e, name.c_str())) + "\"";
  }
  return out;
}

// The presentation attributes of a named group, which its pictures keep.
std::string groupAttrs(xmlNode* g) {
  return attributes(g, [](const std::string& name) {
    // parseChild() reads name, place and alpha into the item itself. Left on the wrapper of the
    // group's pictures too, transform and opacity would take effect twice.
    return !(name == "id" || name == "transform" || name == "opacity" || name.rfind("data-", 0) == 0);
  });
}

// Adds the ids that markup refers to: url(#id) in any value, and href="#id" (xlink:href too).
void addReferences(const std::string& markup, std::vector<std::string>& ids) {
  // Takes the characters from `at` up to the first one in `ends`; an empty id, or one that is
  // never closed, is dropped.
  auto readId = [&](size_t at, const char* ends) {
    size_t end = markup.find_first_of(ends, at);
    if (end != std::string::npos && end > at) ids.push_back(markup.substr(at, end - at));
  };
  for (size_t at = markup.find("url("); at != std::string::npos; at = markup.find("url(", at + 4)) {
    size_t p = at + 4;
    while (p < markup.size() && (markup[p] == ' ' || markup[p] == '\'' || markup[p] == '"')) ++p;
    // In serialized markup a quoted url("#a") reads url(&quot;#a&quot;), so the entity is stepped
    // over here, and the `&` among the end characters stops the id before the closing one.
    if (markup.compare(p, 6, "&quot;") == 0) p += 6;
    if (p < markup.size() && markup[p] == '#') readId(p + 1, ")'\"& \t\n");
  }
  for (size_t at = markup.find("href=\"#"); at != std::string::npos; at = markup.find("href=\"#", at + 7))
    readId(at + 7, "\"");
}

// Reads format and box of a text field. Without four readable numbers in `data-box` the box is
// estimated from font size and length, and placed by the alignment around the SVG anchor point.
ArtText parseText(xmlNode* t) {
  ArtText d;
  d.content = text::fromUtf8(textContent(t));
  std::string family = style(t, "font-family");
  if (!family.empty() && (family.front() == '\'' || family.front() == '"'))
    family = family.substr(1, family.size() - 2);
  if (!family.empty()) d.format.font = family;
  d.format.size = number(style(t, "font-size"), 12);
  d.format.color = parseColor(style(t, "fill"), 0x000000);
  d.format.letterSpacing = number(style(t, "letter-spacing"), 0);
  d.format.bold = style(t, "font-weight") == "bold";
  std::string anchor = style(t, "text-anchor");
  d.format.align = anchor == "middle" ? text::Align::Center : anchor == "end" ? text::Align::Right : text::Align::Left;
  d.multiline = attr(t, "data-multiline") == "true";
  std::istringstream in(attr(t, "data-box"));
  double bx, by, bw, bh;
  if (in >> bx >> by >> bw >> bh) {
    d.box = {bx, by, bw, bh};
  } else {
    double x = number(attr(t, "x"), 0), y = number(attr(t, "y"), 0);
    // At size 20 with 10 characters the width is 20 * 0.62 * 10 + 8 = 132, so a text centred on x
    // = 100 starts at 34. Short or empty content counts as 4 characters, and the width is at least
    // 40, so the field keeps some room.
    double w = std::max(40.0, d.format.size * 0.62 * std::max<size_t>(4, d.content.size()) + 8);
    double left = d.format.align == text::Align::Center  ? x - w / 2
                  : d.format.align == text::Align::Right ? x - w + 2
                                                         : x - 2;
    // SVG's y is the baseline, so the box starts above it: at size 20 its top is y - 21 and its
    // height 30.
    d.box = {left, y - d.format.size * 0.95 - 2, w, d.format.size * 1.3 + 4};
  }
  return d;
}

ArtItem layerItem(std::shared_ptr<const SvgFragment> f) {
  ArtItem item;
  item.kind = ArtItem::Kind::Layer;
  item.layer = std::move(f);
  return item;
}

}  // namespace

SymbolBuilder::SymbolBuilder(const SvgDocument& doc) : doc_(doc) {
  xmlNode* root = doc.root();
  if (!root) return;
  // Namespaces go into every fragment.
  for (xmlNs* ns = root->nsDef; ns; ns = ns->next) {
    // A namespace without a prefix is the default one. Each entry begins with a blank, because
    // header_ is appended straight after "<svg".
    header_ += ns->prefix ? std::string(" xmlns:") + reinterpret_cast<const char*>(ns->prefix) : std::string(" xmlns");
    header_ += "=\"" + std::string(reinterpret_cast<const char*>(ns->href)) + "\"";
  }
  // A default the file declares itself is kept; adding a second would repeat the attribute and
  // make the fragment malformed XML.
  if (header_.find("xmlns=") == std::string::npos) header_ += " xmlns=\"http://www.w3.org/2000/svg\"";
  if (header_.find("xmlns:xlink=") == std::string::npos) header_ += " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
  // The shared definitions, each with the ids it holds and refers to.
  for (xmlNode* c = root->children; c; c = c->next) {
    if (!isElement(c, "defs")) continue;
    wrappers_.push_back(attributes(c, [](const std::string& name) { return name != "id"; }));
    for (xmlNode* d = c->children; d; d = d->next) {
      if (d->type != XML_ELEMENT_NODE) continue;
      Definition def{wrappers_.size() - 1, doc.markup(d), {}, attr(d, "id").empty()};
      addReferences(def.markup, def.refs);
      // Visits the definition's whole subtree with a stack of its own. Ids of inner elements lead
      // to the outermost definition as well, since definitions are only copied whole.
      std::vector<xmlNode*> open{d};
      while (!open.empty()) {
        xmlNode* n = open.back();
        open.pop_back();
        // definitions_.size() is the index this definition gets from the push_back after the loop,
        // so that push must not move ahead of it.
        if (std::string id = attr(n, "id"); !id.empty()) definedAt_.emplace(id, definitions_.size());
        for (xmlNode* k = n->children; k; k = k->next)
          if (k->type == XML_ELEMENT_NODE) open.push_back(k);
      }
      definitions_.push_back(std::move(def));
    }
  }
}

std::shared_ptr<ArtSymbol> SymbolBuilder::build() {
  xmlNode* root = doc_.root();
  if (!root) return nullptr;
  auto sym = std::make_shared<ArtSymbol>();
  sym->root = parseContainer(root, "");
  sym->box = doc_.box();
  return sym;
}

// Children A, B (unnamed), C (named), D (unnamed) give a layer of A and B, the child C, then a
// layer of D. `run` gathers the unnamed markup, and flush() has to come before any other item is
// added, or the order would change.
std::shared_ptr<const ArtNode> SymbolBuilder::parseContainer(xmlNode* e, const std::string& wrapAttrs) {
  auto node = std::make_shared<ArtNode>();
  std::string run;
  auto flush = [&] {
    if (run.empty()) return;
    if (auto f = fragment(run, wrapAttrs)) node->items.push_back(layerItem(std::move(f)));
    run.clear();
  };
  std::vector<std::pair<int, std::pair<std::string, std::shared_ptr<const ArtNode>>>> frames;
  for (xmlNode* c = e->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE || skipped(c)) continue;
    // `data-name` names a child whose name reads like an editor's own id ("text1").
    std::string named = attr(c, "data-name");
    std::string id = named.empty() ? attr(c, "id") : named;
    // Tested before ordinary names, as "frame1" would pass meaningfulId() too. An element that is
    // no group but has such an id becomes a named child instead.
    if (auto fn = frameNumber(id); fn && isElement(c, "g")) {
      flush();
      // One Frames item, at the place of the first frame group, stands for all of them in the
      // stacking order; their contents go to node->frames.
      if (frames.empty()) {
        ArtItem item;
        item.kind = ArtItem::Kind::Frames;
        node->items.push_back(item);
      }
      frames.push_back({*fn, {attr(c, "data-label"), parseContainer(c, groupAttrs(c))}});
      continue;
    }
    if (named.empty() && !meaningfulId(id)) {
      // The element goes in whole with its own transform, so ids deeper inside it make no
      // children.
      run += doc_.markup(c);
      continue;
    }
    flush();
    node->items.push_back(parseChild(c, id));
  }
  flush();
  // By number, not by text or place in the file: frame10 comes after frame2. Gaps close up, so
  // frame1, frame3 and frame10 take places 0, 1 and 2.
  std::sort(frames.begin(), frames.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& f : frames) node->frames.push_back(std::move(f.second));
  return node;
}

ArtItem SymbolBuilder::parseChild(xmlNode* c, const std::string& id) {
  ArtItem item;
  item.kind = ArtItem::Kind::Child;
  item.name = id;
  item.place = toPlace(parseTransform(attr(c, "transform")));
  item.alpha = number(style(c, "opacity"), 1);
  item.visible = style(c, "display") != "none" && style(c, "visibility") != "hidden";
  if (isElement(c, "text")) {
    item.kind = ArtItem::Kind::TextItem;
    item.text = parseText(c);
  } else if (isElement(c, "g") && attr(c, "data-strokes") == "true") {
    item.kind = ArtItem::Kind::Strokes;
    item.steps = parseSteps(c);
  } else if (isElement(c, "g")) {
    item.symbol = attr(c, "data-symbol");
    item.cls = attr(c, "data-class");
    // A group that names another symbol gets no node, and its own content is not read.
    if (item.symbol.empty()) item.node = parseContainer(c, groupAttrs(c));
  } else {
    // A named shape: its picture without its own transform, which places the child.
    XmlNodePtr copy(xmlCopyNode(c, 1));
    // The attributes come off a deep copy, so the document stays as it was. If the copy or its
    // fragment fails, the child still exists with an empty node.
    auto leaf = std::make_shared<ArtNode>();
    if (copy) {
      xmlUnsetProp(copy.get(), reinterpret_cast<const xmlChar*>("transform"));
      xmlUnsetProp(copy.get(), reinterpret_cast<const xmlChar*>("id"));
      if (auto f = fragment(doc_.markup(copy.get()), "")) leaf->items.push_back(layerItem(std::move(f)));
    }
    item.node = leaf;
  }
  return item;
}

std::string SymbolBuilder::definitionsFor(const std::string& wrapAttrs, const std::string& body) const {
  // The definitions the markup refers to, and those they refer to in turn, in the file's order.
  std::set<size_t> wanted;
  for (size_t i = 0; i < definitions_.size(); ++i)
    if (definitions_[i].always) wanted.insert(i);
  std::vector<std::string> open;
  addReferences(wrapAttrs, open);
  addReferences(body, open);
  // `open` holds ids still to be looked up. One that no definition holds finds an empty range and
  // is simply dropped.
  while (!open.empty()) {
    auto [from, to] = definedAt_.equal_range(open.back());
    open.pop_back();
    for (auto at = from; at != to; ++at) {
      // A definition already taken is not followed again, so definitions that refer to each other
      // in a circle still end the loop.
      if (!wanted.insert(at->second).second) continue;
      const auto& refs = definitions_[at->second].refs;
      open.insert(open.end(), refs.begin(), refs.end());
    }
  }
  std::string out;
  // An index no definition can have, standing for "no <defs> open".
  const size_t none = wrappers_.size();
  size_t openWrapper = none;
  for (size_t i : wanted) {
    const Definition& d = definitions_[i];
    // The set runs in ascending order and wrapper indices rise with it, so neighbours from one
    // <defs> share a tag and each wrapper opens at most once.
    if (d.wrapper != openWrapper) {
      if (openWrapper != none) out += "</defs>";
      out += "<defs" + wrappers_[d.wrapper] + ">";
      openWrapper = d.wrapper;
    }
    out += d.markup;
  }
  if (openWrapper != none) out += "</defs>";
  return out;
}

std::shared_ptr<const SvgFragment> SymbolBuilder::fragment(const std::string& body,
                                                           const std::string& wrapAttrs) const {
  // The group around the body carries the attributes its pictures would otherwise have inherited
  // in the file, such as a fill. wrapAttrs must be empty or begin with a blank, as attributes()
  // writes it.
  std::string doc = "<svg" + header_ + " width=\"1\" height=\"1\" viewBox=\"0 0 1 1\"><defs>" +
                    definitionsFor(wrapAttrs, body) + "</defs><g" + wrapAttrs + ">" + body + "</g></svg>";
  return SvgFragment::fromString(doc);
}

// A line drawing: its groups with `data-step`, in order, each a list of strokes.
std::vector<StrokeArt::Step> SymbolBuilder::parseSteps(xmlNode* g) const {
  std::vector<StrokeArt::Step> steps;
  for (xmlNode* c = g->children; c; c = c->next) {
    // Only whether `data-step` is empty counts; steps follow the order of the file, not its value.
    if (!isElement(c, "g") || attr(c, "data-step").empty()) continue;
    StrokeArt::Step step;
    // collectStrokes() applies the transforms of the elements below the group it is given, so the
    // group's own has to come in as the starting matrix.
    collectStrokes(c, parseTransform(attr(c, "transform")), step);
    steps.push_back(std::move(step));
  }
  return steps;
}

// Goes down through nested groups, multiplying transforms on the way, and adds one stroke for each
// shape it can flatten, in drawing order.
void SymbolBuilder::collectStrokes(xmlNode* parent, const Matrix& m, StrokeArt::Step& step) const {
  for (xmlNode* c = parent->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    Matrix here = m * parseTransform(attr(c, "transform"));
    if (isElement(c, "g")) {
      collectStrokes(c, here, step);
      continue;
    }
    auto num = [&](const char* name) { return number(attr(c, name), 0); };
    std::vector<svgpath::Polyline> lines;
    if (isElement(c, "path")) lines = svgpath::flattenPath(attr(c, "d"), here);
    else if (isElement(c, "circle")) lines = svgpath::flattenEllipse(num("cx"), num("cy"), num("r"), num("r"), here);
    else if (isElement(c, "ellipse")) lines = svgpath::flattenEllipse(num("cx"), num("cy"), num("rx"), num("ry"), here);
    else if (isElement(c, "line")) lines = {{here.apply({num("x1"), num("y1")}), here.apply({num("x2"), num("y2")})}};
    // Elements of other kinds, a rect for instance, have left `lines` empty and add no stroke.
    if (lines.empty()) continue;
    StrokeArt::Stroke s;
    s.lines = std::move(lines);
    s.color = parseColor(style(c, "stroke"), 0xFFFFFF);
    // The points are already transformed, so the width must follow. The factor is the root of the
    // area scale: 2 by 8 gives 4, and a width of 3 becomes 12. The absolute value covers mirrored
    // matrices.
    double scale = std::sqrt(std::fabs(here.a * here.d - here.b * here.c));
    s.width = number(style(c, "stroke-width"), 4) * (scale > 0 ? scale : 1);
    s.alpha = number(style(c, "stroke-opacity"), 1) * number(style(c, "opacity"), 1);
    step.strokes.push_back(std::move(s));
  }
}
