#include "runtime/assets/PictureFolder.h"

#include <cstdio>
#include <sstream>

#include "runtime/assets/SvgDocument.h"

namespace {
// Names are plain file stems: nothing that could lead out of the folder.
bool plainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}
}  // namespace

PictureFolder::PictureFolder(const std::string& dirs) {
  std::stringstream in(dirs);
  std::string dir;
  while (std::getline(in, dir, ':'))
    if (!dir.empty()) dirs_.emplace_back(dir);
}

std::filesystem::path PictureFolder::find(const std::string& name) const {
  if (!plainName(name)) return {};
  std::error_code ec;
  for (const auto& dir : dirs_) {
    auto file = dir / (name + ".svg");
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return {};
}

bool PictureFolder::has(const std::string& name) const { return !find(name).empty(); }

std::shared_ptr<const SvgFragment> PictureFolder::picture(const std::string& name, double width, double height) {
  char size[64];
  std::snprintf(size, sizeof size, "@%gx%g", width, height);
  const std::string key = name + size;
  if (auto kept = cache_[key].lock()) return kept;
  std::filesystem::path file = find(name);
  if (file.empty()) return nullptr;
  SvgDocument doc = SvgDocument::fromFile(file);
  Rect box = doc.box();
  if (doc.empty() || box.width <= 0 || box.height <= 0) return nullptr;
  std::string body;
  for (xmlNode* c = doc.root()->children; c; c = c->next) body += doc.markup(c);
  // The picture's own view box maps onto the caller's box; the inner viewport clips what the
  // drawing reaches past its edges. The clear frame makes the bounds hold the whole box (they may
  // reach further: librsvg measures the drawing unclipped).
  char frame[400];
  std::snprintf(frame, sizeof frame,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"1\" "
                "height=\"1\" viewBox=\"0 0 1 1\"><rect width=\"%g\" height=\"%g\" fill=\"#000\" fill-opacity=\"0\"/>"
                "<svg x=\"0\" y=\"0\" width=\"%g\" height=\"%g\" viewBox=\"%g %g %g %g\" preserveAspectRatio=\"none\">",
                width, height, width, height, box.x, box.y, box.width, box.height);
  auto art = SvgFragment::fromString(std::string(frame) + body + "</svg></svg>");
  cache_[key] = art;
  return art;
}
