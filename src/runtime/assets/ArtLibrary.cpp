#include "runtime/assets/ArtLibrary.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <regex>
#include <sstream>

#include "BuildConfig.h"
#include "runtime/assets/SvgFragment.h"
#include "runtime/assets/SvgPath.h"
#include "runtime/display/StrokeArt.h"
#include "runtime/display/TextField.h"
#include "runtime/display/VectorArt.h"
#include "runtime/text/Text.h"

namespace {

struct Place {
  double x = 0, y = 0, sx = 1, sy = 1, rot = 0;
};

struct TextDef {
  text::TextFormat format;
  Rect box;
  Text content;
  bool multiline = false;
};

struct ArtNode;

struct ArtItem {
  enum class Kind { Layer, Child, TextItem, Frames, Strokes } kind = Kind::Layer;
  std::shared_ptr<SvgFragment> layer{};
  std::string name{};
  Place place{};
  double alpha = 1;
  bool visible = true;
  std::shared_ptr<ArtNode> node{};
  std::string symbol{};
  std::string cls{};
  TextDef text{};
  std::vector<StrokeArt::Step> steps{};
};

struct ArtNode {
  std::vector<ArtItem> items;
  std::vector<std::pair<std::string, std::shared_ptr<ArtNode>>> frames;
};

std::string attr(xmlNode* n, const char* name) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
  if (!v) return {};
  std::string s(reinterpret_cast<char*>(v));
  xmlFree(v);
  return s;
}

bool isElement(xmlNode* n, const char* name) {
  return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// Ids an SVG editor makes up on its own are not names of children.
bool meaningfulId(const std::string& id) {
  static const std::regex generated(
      "^(path|g|rect|circle|ellipse|line|polyline|polygon|text|tspan|use|image|layer|defs|stop|svg|namedview|"
      "metadata|linearGradient|radialGradient|filter|clipPath|mask|pattern|feGaussianBlur|flowRoot|title|desc)[-_]?[0-"
      "9]+$");
  return !id.empty() && !std::regex_match(id, generated);
}

std::optional<int> frameNumber(const std::string& id) {
  if (id.rfind("frame", 0) != 0 || id.size() == 5) return std::nullopt;
  int n = 0;
  for (size_t i = 5; i < id.size(); ++i) {
    if (!isdigit(static_cast<unsigned char>(id[i]))) return std::nullopt;
    n = n * 10 + (id[i] - '0');
    if (n > 100000) return std::nullopt;
  }
  return n;
}

// transform="translate(..) scale(..) rotate(..) matrix(..)" → a matrix.
Matrix parseTransform(const std::string& s) {
  Matrix m;
  static const std::regex fn(R"(([a-zA-Z]+)\s*\(([^)]*)\))");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), fn); it != std::sregex_iterator(); ++it) {
    std::string name = (*it)[1];
    std::string args = (*it)[2];
    for (char& c : args)
      if (c == ',') c = ' ';
    std::istringstream in(args);
    std::vector<double> v;
    double d;
    while (in >> d) v.push_back(d);
    Matrix t;
    if (name == "translate" && !v.empty()) t = Matrix::translation(v[0], v.size() > 1 ? v[1] : 0);
    else if (name == "scale" && !v.empty()) t = Matrix::scaling(v[0], v.size() > 1 ? v[1] : v[0]);
    else if (name == "rotate" && !v.empty()) {
      double r = v[0] * M_PI / 180;
      t = {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
      if (v.size() >= 3) t = Matrix::translation(v[1], v[2]) * t * Matrix::translation(-v[1], -v[2]);
    } else if (name == "matrix" && v.size() == 6) t = {v[0], v[1], v[2], v[3], v[4], v[5]};
    m = m * t;
  }
  return m;
}

Place toPlace(const Matrix& m) {
  Place p;
  p.x = m.tx;
  p.y = m.ty;
  p.sx = std::sqrt(m.a * m.a + m.b * m.b);
  p.rot = std::atan2(m.b, m.a) * 180 / M_PI;
  p.sy = p.sx > 0 ? (m.a * m.d - m.b * m.c) / p.sx : 0;
  return p;
}

// A presentation value from the attribute or the style attribute.
std::string style(xmlNode* n, const std::string& key) {
  std::string v = attr(n, key.c_str());
  std::string st = attr(n, "style");
  size_t pos = 0;
  while (pos < st.size()) {
    size_t semi = st.find(';', pos);
    std::string part = st.substr(pos, semi == std::string::npos ? std::string::npos : semi - pos);
    size_t colon = part.find(':');
    if (colon != std::string::npos) {
      auto trim = [](std::string s) {
        size_t a = s.find_first_not_of(" \t\n"), b = s.find_last_not_of(" \t\n");
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
      };
      if (trim(part.substr(0, colon)) == key) v = trim(part.substr(colon + 1));
    }
    if (semi == std::string::npos) break;
    pos = semi + 1;
  }
  return v;
}

unsigned parseColor(const std::string& c, unsigned def) {
  if (c.size() == 7 && c[0] == '#') return static_cast<unsigned>(std::strtoul(c.c_str() + 1, nullptr, 16));
  if (c.size() == 4 && c[0] == '#') {
    unsigned v = static_cast<unsigned>(std::strtoul(c.c_str() + 1, nullptr, 16));
    unsigned r = (v >> 8) & 0xF, g = (v >> 4) & 0xF, b = v & 0xF;
    return (r * 17) << 16 | (g * 17) << 8 | (b * 17);
  }
  if (c == "white") return 0xFFFFFF;
  if (c == "black") return 0x000000;
  return def;
}

double number(const std::string& s, double def) {
  if (s.empty()) return def;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  return end == s.c_str() || !std::isfinite(v) ? def : v;
}

std::string textContent(xmlNode* n) {
  xmlChar* c = xmlNodeGetContent(n);
  if (!c) return {};
  std::string s(reinterpret_cast<char*>(c));
  xmlFree(c);
  return s;
}

// Runs of plain sibling circles with the same look (chalk dust, speckles) become one path: drawing
// each tiny circle on its own costs librsvg far more than the circle is worth.
void mergeCircles(xmlNode* parent) {
  auto lookOf = [](xmlNode* c) {
    std::string look;
    for (xmlAttr* a = c->properties; a; a = a->next) {
      std::string name = reinterpret_cast<const char*>(a->name);
      if (name == "cx" || name == "cy" || name == "r") continue;
      if (name == "id" || name == "transform" || name == "opacity" || name == "mask" || name == "filter" ||
          name == "clip-path")
        return std::string("\x01");  // never merged
      look += name + "=" + attr(c, name.c_str()) + ";";
    }
    return look;
  };
  xmlNode* c = parent->children;
  while (c) {
    if (c->type == XML_ELEMENT_NODE) mergeCircles(c);
    if (!isElement(c, "circle") || lookOf(c) == "\x01") {
      c = c->next;
      continue;
    }
    std::string look = lookOf(c);
    std::string d;
    std::vector<xmlNode*> run;
    xmlNode* n = c;
    while (n) {
      if (n->type == XML_TEXT_NODE || n->type == XML_COMMENT_NODE) {
        n = n->next;
        continue;
      }
      if (!isElement(n, "circle") || lookOf(n) != look) break;
      double cx = number(attr(n, "cx"), 0), cy = number(attr(n, "cy"), 0), r = number(attr(n, "r"), 0);
      if (r > 0) {
        char buf[160];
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
    xmlNode* path = xmlNewNode(c->ns, reinterpret_cast<const xmlChar*>("path"));
    for (xmlAttr* a = c->properties; a; a = a->next) {
      std::string name = reinterpret_cast<const char*>(a->name);
      if (name == "cx" || name == "cy" || name == "r") continue;
      xmlSetProp(path, a->name, reinterpret_cast<const xmlChar*>(attr(c, name.c_str()).c_str()));
    }
    xmlSetProp(path, reinterpret_cast<const xmlChar*>("d"), reinterpret_cast<const xmlChar*>(d.c_str()));
    xmlAddPrevSibling(c, path);
    for (xmlNode* r : run) {
      xmlUnlinkNode(r);
      xmlFreeNode(r);
    }
    c = n;
  }
}

class Parser {
 public:
  Parser(xmlDoc* doc, xmlNode* root) : doc_(doc) {
    // Namespaces and shared definitions go into every fragment.
    for (xmlNs* ns = root->nsDef; ns; ns = ns->next) {
      header_ +=
          ns->prefix ? std::string(" xmlns:") + reinterpret_cast<const char*>(ns->prefix) : std::string(" xmlns");
      header_ += "=\"" + std::string(reinterpret_cast<const char*>(ns->href)) + "\"";
    }
    if (header_.find("xmlns=") == std::string::npos) header_ += " xmlns=\"http://www.w3.org/2000/svg\"";
    if (header_.find("xmlns:xlink=") == std::string::npos) header_ += " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    for (xmlNode* c = root->children; c; c = c->next)
      if (isElement(c, "defs")) defs_ += dump(c);
  }

  std::shared_ptr<ArtNode> parseContainer(xmlNode* e, const std::string& wrapAttrs) {
    auto node = std::make_shared<ArtNode>();
    std::string run;
    auto flush = [&] {
      if (run.empty()) return;
      if (auto f = fragment(run, wrapAttrs)) {
        ArtItem item{ArtItem::Kind::Layer};
        item.layer = f;
        node->items.push_back(item);
      }
      run.clear();
    };
    std::vector<std::pair<int, std::pair<std::string, std::shared_ptr<ArtNode>>>> frames;
    for (xmlNode* c = e->children; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE) continue;
      const char* nm = reinterpret_cast<const char*>(c->name);
      if (!std::strcmp(nm, "defs") || !std::strcmp(nm, "metadata") || !std::strcmp(nm, "namedview") ||
          !std::strcmp(nm, "title") || !std::strcmp(nm, "desc") || !std::strcmp(nm, "style"))
        continue;
      std::string id = attr(c, "id");
      if (auto fn = frameNumber(id); fn && isElement(c, "g")) {
        flush();
        if (frames.empty()) {
          ArtItem item{ArtItem::Kind::Frames};
          node->items.push_back(item);
        }
        frames.push_back({*fn, {attr(c, "data-label"), parseContainer(c, groupAttrs(c))}});
        continue;
      }
      if (!meaningfulId(id)) {
        run += dump(c);
        continue;
      }
      flush();
      ArtItem item{ArtItem::Kind::Child};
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
        if (item.symbol.empty()) item.node = parseContainer(c, groupAttrs(c));
      } else {
        // A named shape: its picture without its own transform, which places the child.
        xmlNode* copy = xmlCopyNode(c, 1);
        xmlUnsetProp(copy, reinterpret_cast<const xmlChar*>("transform"));
        xmlUnsetProp(copy, reinterpret_cast<const xmlChar*>("id"));
        auto leaf = std::make_shared<ArtNode>();
        if (auto f = fragment(dump(copy), "")) {
          ArtItem layer{ArtItem::Kind::Layer};
          layer.layer = f;
          leaf->items.push_back(layer);
        }
        xmlFreeNode(copy);
        item.node = leaf;
      }
      node->items.push_back(item);
    }
    flush();
    std::sort(frames.begin(), frames.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& f : frames) node->frames.push_back(f.second);
    return node;
  }

 private:
  std::string dump(xmlNode* n) {
    xmlBuffer* buf = xmlBufferCreate();
    xmlNodeDump(buf, doc_, n, 0, 0);
    std::string s(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return s;
  }

  // The presentation attributes of a named group, which its pictures keep.
  std::string groupAttrs(xmlNode* g) {
    std::string out;
    for (xmlAttr* a = g->properties; a; a = a->next) {
      std::string name = reinterpret_cast<const char*>(a->name);
      if (name == "id" || name == "transform" || name == "opacity" || name.rfind("data-", 0) == 0 ||
          (a->ns && a->ns->prefix))
        continue;
      std::string v = attr(g, name.c_str());
      std::string esc;
      for (char ch : v)
        esc += ch == '"' ? std::string("&quot;") : ch == '&' ? std::string("&amp;") : std::string(1, ch);
      out += " " + name + "=\"" + esc + "\"";
    }
    return out;
  }

  std::shared_ptr<SvgFragment> fragment(const std::string& body, const std::string& wrapAttrs) {
    std::string doc = "<svg" + header_ + " width=\"1\" height=\"1\" viewBox=\"0 0 1 1\"><defs>" + defs_ + "</defs><g" +
                      wrapAttrs + ">" + body + "</g></svg>";
    return SvgFragment::fromString(doc);
  }

  // A line drawing: its groups with `data-step`, in order, each a list of strokes.
  std::vector<StrokeArt::Step> parseSteps(xmlNode* g) {
    std::vector<StrokeArt::Step> steps;
    for (xmlNode* c = g->children; c; c = c->next) {
      if (!isElement(c, "g") || attr(c, "data-step").empty()) continue;
      StrokeArt::Step step;
      collectStrokes(c, parseTransform(attr(c, "transform")), step);
      steps.push_back(std::move(step));
    }
    return steps;
  }

  void collectStrokes(xmlNode* parent, const Matrix& m, StrokeArt::Step& step) {
    for (xmlNode* c = parent->children; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE) continue;
      Matrix here = m * parseTransform(attr(c, "transform"));
      if (isElement(c, "g")) {
        collectStrokes(c, here, step);
        continue;
      }
      std::vector<svgpath::Polyline> lines;
      if (isElement(c, "path")) lines = svgpath::flattenPath(attr(c, "d"), here);
      else if (isElement(c, "circle"))
        lines = svgpath::flattenEllipse(number(attr(c, "cx"), 0), number(attr(c, "cy"), 0), number(attr(c, "r"), 0),
                                        number(attr(c, "r"), 0), here);
      else if (isElement(c, "ellipse"))
        lines = svgpath::flattenEllipse(number(attr(c, "cx"), 0), number(attr(c, "cy"), 0), number(attr(c, "rx"), 0),
                                        number(attr(c, "ry"), 0), here);
      else if (isElement(c, "line"))
        lines = {{here.apply({number(attr(c, "x1"), 0), number(attr(c, "y1"), 0)}),
                  here.apply({number(attr(c, "x2"), 0), number(attr(c, "y2"), 0)})}};
      if (lines.empty()) continue;
      StrokeArt::Stroke s;
      s.lines = std::move(lines);
      s.color = parseColor(style(c, "stroke"), 0xFFFFFF);
      double scale = std::sqrt(std::fabs(here.a * here.d - here.b * here.c));
      s.width = number(style(c, "stroke-width"), 4) * (scale > 0 ? scale : 1);
      s.alpha = number(style(c, "stroke-opacity"), 1) * number(style(c, "opacity"), 1);
      step.strokes.push_back(std::move(s));
    }
  }

  TextDef parseText(xmlNode* t) {
    TextDef d;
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
    d.format.align = anchor == "middle" ? text::Align::Center
                     : anchor == "end"  ? text::Align::Right
                                        : text::Align::Left;
    d.multiline = attr(t, "data-multiline") == "true";
    std::string box = attr(t, "data-box");
    std::istringstream in(box);
    double bx, by, bw, bh;
    if (in >> bx >> by >> bw >> bh) {
      d.box = {bx, by, bw, bh};
    } else {
      double x = number(attr(t, "x"), 0), y = number(attr(t, "y"), 0);
      double w = std::max(40.0, d.format.size * 0.62 * std::max<size_t>(4, d.content.size()) + 8);
      double left = d.format.align == text::Align::Center  ? x - w / 2
                    : d.format.align == text::Align::Right ? x - w + 2
                                                           : x - 2;
      d.box = {left, y - d.format.size * 0.95 - 2, w, d.format.size * 1.3 + 4};
    }
    return d;
  }

  xmlDoc* doc_;
  std::string header_;
  std::string defs_;
};

}  // namespace

struct ArtSymbol {
  std::shared_ptr<ArtNode> root;
  Rect box;  // the document's own box (width × height from the view box origin)
};

namespace {

void instantiate(Clip& clip, const ArtNode& node, ArtLibrary& lib);

std::shared_ptr<DisplayObject> makeItem(const ArtItem& item, ArtLibrary& lib) {
  std::shared_ptr<DisplayObject> obj;
  if (item.kind == ArtItem::Kind::Layer) {
    obj = make<VectorArt>(item.layer);
  } else if (item.kind == ArtItem::Kind::Strokes) {
    obj = make<StrokeArt>(item.steps);
  } else if (item.kind == ArtItem::Kind::TextItem) {
    auto tf = make<TextField>();
    tf->setTextFormat(item.text.format);
    tf->setWidth(item.text.box.width);
    tf->setHeight(item.text.box.height);
    tf->setMultiline(item.text.multiline);
    tf->setWordWrap(item.text.multiline);
    tf->setText(item.text.content);
    // The box is given in the element's coordinates: its top-left is the field's place.
    Matrix m = Matrix::translation(item.place.x, item.place.y) * Matrix::translation(item.text.box.x, item.text.box.y);
    tf->setPosition(m.tx, m.ty);
    tf->setName(item.name);
    tf->setAlpha(item.alpha);
    tf->setVisible(item.visible);
    return tf;
  } else {
    std::shared_ptr<Clip> c;
    if (!item.cls.empty()) {
      // A game class on this part of the artwork: made empty, filled, then told its art is there.
      c = lib.makeClass(item.cls);
      if (!item.symbol.empty()) lib.populate(*c, item.symbol);
      else if (item.node) instantiate(*c, *item.node, lib);
      c->setName(item.name);
      c->artReady();
    } else {
      c = item.symbol.empty() ? make<Clip>() : lib.make(item.symbol);
      if (item.node) instantiate(*c, *item.node, lib);
    }
    obj = c;
  }
  obj->setName(item.name);
  obj->setPosition(item.place.x, item.place.y);
  obj->setScaleX(item.place.sx);
  obj->setScaleY(item.place.sy);
  obj->setRotation(item.place.rot);
  obj->setAlpha(item.alpha);
  obj->setVisible(item.visible);
  return obj;
}

void instantiate(Clip& clip, const ArtNode& node, ArtLibrary& lib) {
  int framesAt = -1;
  for (const auto& item : node.items) {
    if (item.kind == ArtItem::Kind::Frames) {
      framesAt = clip.numChildren();
      continue;
    }
    clip.addChild(makeItem(item, lib));
  }
  if (!node.frames.empty()) {
    std::vector<Clip::FrameLayers> frames;
    for (const auto& [label, fnode] : node.frames) {
      auto layer = make<Clip>();
      instantiate(*layer, *fnode, lib);
      layer->setMouseEnabled(true);
      frames.push_back({{layer}, label});
    }
    clip.setFrames(std::move(frames), framesAt < 0 ? 0 : framesAt);
  }
}

}  // namespace

ArtLibrary& ArtLibrary::instance() {
  static ArtLibrary lib;
  return lib;
}

void ArtLibrary::setDir(std::filesystem::path dir) {
  dir_ = std::move(dir);
  symbols_.clear();
}

void ArtLibrary::clear() { symbols_.clear(); }

std::shared_ptr<Clip> ArtLibrary::makeClass(const std::string& cls) {
  auto it = classes_.find(cls);
  if (it == classes_.end()) return ::make<Clip>();
  auto c = it->second();
  return c ? c : ::make<Clip>();
}

void ArtLibrary::registerClass(const std::string& symbol, std::function<std::shared_ptr<Clip>()> factory) {
  classes_[symbol] = std::move(factory);
}

const ArtSymbol* ArtLibrary::load(const std::string& symbol) {
  auto it = symbols_.find(symbol);
  if (it != symbols_.end()) return it->second.get();
  if (dir_.empty()) dir_ = std::filesystem::path(buildconfig::assetDir) / "art";
  std::shared_ptr<ArtSymbol> sym;
  // Symbol names are plain identifiers; anything else is not a file of the library.
  bool plain = !symbol.empty() && symbol.size() < 128 && std::all_of(symbol.begin(), symbol.end(), [](char c) {
    return isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
  std::filesystem::path file = dir_ / (symbol + ".svg");
  if (plain) {
    xmlDoc* doc = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc) {
      xmlNode* root = xmlDocGetRootElement(doc);
      if (root && isElement(root, "svg")) {
        mergeCircles(root);
        Parser p(doc, root);
        sym = std::make_shared<ArtSymbol>();
        sym->root = p.parseContainer(root, "");
        double w = number(attr(root, "width"), 0), h = number(attr(root, "height"), 0);
        std::istringstream vb(attr(root, "viewBox"));
        double vx = 0, vy = 0, vw = w, vh = h;
        if (!(vb >> vx >> vy >> vw >> vh)) {
          vx = vy = 0;
          vw = w;
          vh = h;
        }
        sym->box = {vx, vy, vw, vh};
      }
      xmlFreeDoc(doc);
    }
  }
  symbols_[symbol] = sym;
  return sym.get();
}

bool ArtLibrary::has(const std::string& symbol) { return load(symbol) != nullptr; }

std::shared_ptr<Clip> ArtLibrary::make(const std::string& symbol) {
  auto cls = classes_.find(symbol);
  if (cls != classes_.end()) return cls->second();
  auto clip = ::make<Clip>();
  populate(*clip, symbol);
  return clip;
}

bool ArtLibrary::populate(Clip& clip, const std::string& symbol) {
  const ArtSymbol* sym = load(symbol);
  if (!sym) return false;
  instantiate(clip, *sym->root, *this);
  return true;
}

Rect ArtLibrary::symbolBox(const std::string& symbol) {
  const ArtSymbol* sym = load(symbol);
  return sym ? sym->box : Rect{};
}

std::shared_ptr<BitmapData> ArtLibrary::bitmap(const std::string& symbol, double scale) {
  const ArtSymbol* sym = load(symbol);
  if (!sym) return std::make_shared<BitmapData>(1, 1);
  auto clip = make(symbol);
  Rect box = sym->box.empty() ? clip->localBounds() : sym->box;
  int w = std::max(1, static_cast<int>(std::ceil(box.width * scale)));
  int h = std::max(1, static_cast<int>(std::ceil(box.height * scale)));
  auto bd = std::make_shared<BitmapData>(w, h, true, 0);
  bd->draw(*clip, Matrix::scaling(scale, scale) * Matrix::translation(-box.x, -box.y));
  return bd;
}
