/*
 * Turns libxml2 nodes and attribute strings into plain values: strings, numbers, colours and
 * matrices. The functions share no changing state; style() is built on attr(), and the parsers
 * take whatever string the caller got from either. Strings that libxml2 allocates go through one
 * owning wrapper and reach callers as ordinary copies.
 */
#include "runtime/assets/SvgAttributes.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <sstream>
#include <vector>

#include "runtime/assets/XmlOwners.h"

namespace svgattr {

namespace {
// A null from libxml2 becomes an empty string, so callers of attr() can't tell a missing attribute
// from an empty one.
std::string take(XmlCharPtr s) { return s ? std::string(reinterpret_cast<const char*>(s.get())) : std::string(); }

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\n"), b = s.find_last_not_of(" \t\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
}  // namespace

std::string attr(xmlNode* n, const char* name) {
  return take(XmlCharPtr(xmlGetProp(n, reinterpret_cast<const xmlChar*>(name))));
}

bool isElement(xmlNode* n, const char* name) {
  return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// Declarations are read left to right and each match replaces the value so far: the attribute
// fill="red" with the style "fill:blue; fill:green" gives green.
std::string style(xmlNode* n, const std::string& key) {
  std::string v = attr(n, key.c_str());
  std::string st = attr(n, "style");
  size_t pos = 0;
  while (pos < st.size()) {
    size_t semi = st.find(';', pos);
    std::string part = st.substr(pos, semi == std::string::npos ? std::string::npos : semi - pos);
    size_t colon = part.find(':');
    if (colon != std::string::npos && trim(part.substr(0, colon)) == key) v = trim(part.substr(colon + 1));
    if (semi == std::string::npos) break;
    pos = semi + 1;
  }
  return v;
}

// Takes the leading number and ignores what follows it, so "12px" gives 12, while "px" and the
// overflowing "1e999" give `def`.
double number(const std::string& s, double def) {
  if (s.empty()) return def;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  return end == s.c_str() || !std::isfinite(v) ? def : v;
}

unsigned parseColor(const std::string& c, unsigned def) {
  if (c.size() == 7 && c[0] == '#') return static_cast<unsigned>(std::strtoul(c.c_str() + 1, nullptr, 16));
  if (c.size() == 4 && c[0] == '#') {
    unsigned v = static_cast<unsigned>(std::strtoul(c.c_str() + 1, nullptr, 16));
    unsigned r = (v >> 8) & 0xF, g = (v >> 4) & 0xF, b = v & 0xF;
    // Times 17 doubles a hex digit: "#f80" splits into 15, 8 and 0 and becomes 0xFF8800.
    return (r * 17) << 16 | (g * 17) << 8 | (b * 17);
  }
  if (c == "white") return 0xFFFFFF;
  if (c == "black") return 0x000000;
  return def;
}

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
    // Joined left to right, so the last function in the list acts on a point first:
    // "translate(10,0) scale(2)" takes x = 1 to 12.
    m = m * t;
  }
  return m;
}

std::string textContent(xmlNode* n) { return take(XmlCharPtr(xmlNodeGetContent(n))); }

}  // namespace svgattr
