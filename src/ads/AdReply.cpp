/*
 * Turns the ad network's XML into an AdReply and holds the URL rules the banner code relies on.
 * parse walks a libxml2 tree with find, reads values through text and attribute, and lets webUrl
 * decide which URLs stay. The helpers take a null node and give an empty result, so parse can
 * chain look-ups and check once at the end.
 */
#include "ads/AdReply.h"

#include <libxml/parser.h>

#include <cstring>

#include "runtime/assets/XmlOwners.h"

namespace {

// No XML_PARSE_NOENT (entity substitution), no DTD loading or validation, no network.
constexpr int kReadOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
// Deeper documents than an ad reply ever is are not searched.
constexpr int kMaxDepth = 16;

bool named(const xmlNode* n, const char* name) {
  return n->type == XML_ELEMENT_NODE && n->name && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// The first element called `name` at or under `n`, depth first, in document order.
const xmlNode* find(const xmlNode* n, const char* name, int depth = 0) {
  if (!n || depth > kMaxDepth) return nullptr;
  if (named(n, name)) return n;
  // Each call from parse starts at depth 0 on the node it is given, so the limit counts from
  // there: level 16 is still looked at, level 17 is not.
  for (const xmlNode* c = n->children; c; c = c->next)
    if (const xmlNode* hit = find(c, name, depth + 1)) return hit;
  return nullptr;
}

// The text and CDATA among `children`, trimmed; entity references are never expanded.
std::string textOf(const xmlNode* children) {
  std::string out;
  for (const xmlNode* c = children; c; c = c->next)
    if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
      out += reinterpret_cast<const char*>(c->content);
  const auto first = out.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // For " ok\n", first is 1 and the last kept index is 2, so the length is 2 - 1 + 1 = 2.
  return out.substr(first, out.find_last_not_of(" \t\r\n") - first + 1);
}
std::string text(const xmlNode* n) { return n ? textOf(n->children) : std::string(); }

std::string attribute(const xmlNode* n, const char* name) {
  if (!n) return {};
  for (const xmlAttr* a = n->properties; a; a = a->next)
    if (a->name && std::strcmp(reinterpret_cast<const char*>(a->name), name) == 0) return textOf(a->children);
  return {};
}

}  // namespace

std::optional<AdReply> AdReply::parse(std::string_view xml) {
  // The 1 MiB cap also keeps the size within int for the cast below.
  if (xml.empty() || xml.size() > 1024 * 1024) return std::nullopt;
  XmlDocPtr doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, kReadOptions));
  if (!doc || doc->intSubset || doc->extSubset) return std::nullopt;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root || text(find(root, "status")) != "success") return std::nullopt;
  const xmlNode* ad = find(find(root, "ads"), "ad");
  if (!ad) return std::nullopt;
  AdReply reply;
  reply.link = text(find(ad, "link"));
  if (!webUrl(reply.link)) return std::nullopt;
  const xmlNode* action = find(ad, "action");
  reply.target = attribute(action, "target");
  // An unusable target only costs the tap, while an unusable picture link above ends the parse.
  if (!webUrl(reply.target)) reply.target.clear();
  reply.type = attribute(ad, "type");
  const xmlNode* beacons = find(ad, "beacons");
  // Beacons inside the advert win over those elsewhere in the reply; with neither, the list stays
  // empty.
  if (!beacons) beacons = find(root, "beacons");
  if (beacons)
    for (const xmlNode* b = beacons->children; b; b = b->next) {
      if (!named(b, "beacon")) continue;
      std::string url = text(b);
      if (webUrl(url)) reply.beacons.push_back(std::move(url));
    }
  return reply;
}

bool AdReply::webUrl(std::string_view url) {
  std::size_t schemeEnd = 0;
  auto starts = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
      if (c != scheme[i]) return false;
    }
    schemeEnd = scheme.size();
    return true;
  };
  if (!starts("https://") && !starts("http://")) return false;
  // The cast matters where char is signed: without it, bytes from 0x80 up would be negative and
  // count as blanks.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\') return false;
  // A host: something before the first "/", "?" or "#" after the scheme, and no user part.
  const std::string_view rest = url.substr(schemeEnd);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  return !authority.empty() && authority.find('@') == std::string_view::npos && authority[0] != ':';
}

std::string AdReply::withQuery(std::string_view url, std::string_view query) {
  if (query.empty()) return std::string(url);
  // The fragment is cut off first, so a "?" inside it does not count: "p?a=1#top" with "b=2"
  // becomes "p?a=1&b=2#top".
  const std::size_t hash = url.find('#');
  const std::string_view base = url.substr(0, hash);
  std::string out(base);
  if (base.find('?') == std::string_view::npos) out += '?';
  else if (!base.ends_with('?') && !base.ends_with('&')) out += '&';
  out += query;
  if (hash != std::string_view::npos) out += url.substr(hash);
  return out;
}
