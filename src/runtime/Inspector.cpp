/*
 * Walks the display tree for two purposes: dump writes it as JSON through node, and find resolves
 * a path through findStep. Probes live in one map keyed by name; put stamps each entry with a
 * fresh id, by which a Probes set later recognises its own. Readers run at dump time, not when
 * they are set.
 */
#include "runtime/Inspector.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/text/Text.h"

namespace {

std::string quote(const std::string& s) {
  std::string out = "\"";
  // Unsigned, because a signed char would make UTF-8 bytes from 0x80 up negative and send them
  // into the control-character branch.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else out += static_cast<char>(c);
  }
  return out + "\"";
}

std::string num(double v) {
  char buf[32];
  // Four significant digits: 0.123456 becomes 0.1235 and 123456 becomes 1.235e+05.
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

std::string className(const DisplayObject& o) {
  int status = 0;
  // The demangled name is allocated with malloc, hence free as the deleter; if demangling fails,
  // the raw type name serves.
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status), std::free);
  return status == 0 && d ? d.get() : typeid(o).name();
}

void node(std::string& out, const DisplayObject& o) {
  Rect g = o.getBounds(nullptr);
  out += "{\"name\":" + quote(o.name()) + ",\"class\":" + quote(className(o)) + ",\"x\":" + num(o.x()) +
         ",\"y\":" + num(o.y()) + ",\"scaleX\":" + num(o.scaleX()) + ",\"scaleY\":" + num(o.scaleY()) +
         ",\"alpha\":" + num(o.alpha()) + ",\"visible\":" + (o.visible() ? "true" : "false") + ",\"bounds\":[" +
         num(g.x) + "," + num(g.y) + "," + num(g.width) + "," + num(g.height) + "]";
  if (const auto* c = dynamic_cast<const Clip*>(&o))
    out += ",\"frame\":" + std::to_string(c->currentFrame()) + ",\"frames\":" + std::to_string(c->totalFrames());
  if (const auto* t = dynamic_cast<const TextField*>(&o)) out += ",\"text\":" + quote(text::toUtf8(t->text()));
  if (const auto* c = dynamic_cast<const Container*>(&o); c && c->numChildren() > 0) {
    out += ",\"children\":[";
    bool first = true;
    for (const auto& ch : c->children()) {
      if (!first) out += ",";
      first = false;
      node(out, *ch);
    }
    out += "]";
  }
  out += "}";
}

// The `k`-th visible object (depth first, below `o`) whose name or class is `step`; counts down `k`.
const DisplayObject* findStep(const DisplayObject& o, const std::string& step, int& k) {
  const auto* c = dynamic_cast<const Container*>(&o);
  if (!c) return nullptr;
  for (const auto& ch : c->children()) {
    // Passing over a hidden child passes over everything below it, though node still writes it.
    if (!ch->visible()) continue;
    // k is shared by the whole recursion and drops only on a match. With k = 2 the first match
    // makes it 1 and the search goes on, inside that match first; the second makes it 0 and is
    // returned.
    if ((ch->name() == step || className(*ch) == step) && --k == 0) return ch.get();
    if (const DisplayObject* f = findStep(*ch, step, k)) return f;
  }
  return nullptr;
}

}  // namespace

const DisplayObject* Inspector::find(const DisplayObject& root, std::string_view path) {
  const DisplayObject* at = &root;
  while (at && !path.empty()) {
    const size_t slash = path.find('/');
    std::string step(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    int k = 1;
    if (size_t hash = step.rfind('#'); hash != std::string::npos && hash + 1 < step.size()) {
      const std::string digits = step.substr(hash + 1);
      // Fewer than six digits keeps stoi from overflowing. Anything else after "#" leaves the step
      // whole, as part of the name.
      if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() < 6) {
        k = std::stoi(digits);
        step.resize(hash);
      }
    }
    // Refuses "a//b" and "a#0"; "a/" still finds "a", since the loop ends on the empty rest.
    if (step.empty() || k < 1) return nullptr;
    at = findStep(*at, step, k);
  }
  return at;
}

std::map<std::string, Inspector::Probe>& Inspector::probes() {
  static std::map<std::string, Probe> p;
  return p;
}

std::uint64_t Inspector::put(const std::string& name, std::function<std::string()> read) {
  static std::uint64_t next = 0;
  probes()[name] = {++next, std::move(read)};
  return next;
}

void Inspector::setProbe(const std::string& name, std::function<std::string()> read) { put(name, std::move(read)); }
void Inspector::removeProbe(const std::string& name) { probes().erase(name); }
bool Inspector::hasProbe(const std::string& name) { return probes().count(name) > 0; }

void Inspector::Probes::set(const std::string& name, std::function<std::string()> read) {
  set_.emplace_back(name, put(name, std::move(read)));
}

void Inspector::Probes::clear() {
  auto& all = probes();
  // Setting one name twice leaves two entries here; only the id that put gave last still matches,
  // so the replaced one erases nothing.
  for (const auto& [name, id] : set_)
    if (auto it = all.find(name); it != all.end() && it->second.id == id) all.erase(it);
  set_.clear();
}

std::string Inspector::dump(const DisplayObject& root) {
  std::string out = "{\"probes\":{";
  bool first = true;
  // The map lists probes in name order. A reader must not remove its own probe, as the loop still
  // stands on that entry.
  for (auto& [k, probe] : probes()) {
    if (!first) out += ",";
    first = false;
    out += quote(k) + ":" + quote(probe.read());
  }
  out += "},\"tree\":";
  node(out, root);
  return out + "}\n";
}
