#include "runtime/text/FontRoles.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "BuildConfig.h"
#include "runtime/display/CairoHandles.h"

namespace text {
namespace {

struct TableRow {
  const char* role;
  const char* fileName;
  const char* family;  // the family the file is expected to hold, used while it is missing
  bool bold;
  bool fallback = false;  // draws only the characters the role's own face lacks
};

// The font-role table: the face the artwork names → the free face that stands in for it.
constexpr TableRow kTable[] = {
    {"DK Crayon Crumble", "CaveatBrush_400Regular.ttf", "Caveat Brush", false},
    // A hand of the same kind with the Vietnamese horn letters (Ơ Ư ơ ư) that Caveat Brush lacks.
    {"DK Crayon Crumble", "PatrickHand_400Regular.ttf", "Patrick Hand", false, true},
    {"Eraser", "RubikDirt_400Regular.ttf", "Rubik Dirt", false},
    {"Bearpaw", "CherryBomb-Regular.otf", "Cherry Bomb", false},
    {"Arial Unicode MS", "NotoSans-Regular.ttf", "Noto Sans", false},
    {"Arial", "LiberationSans-Regular.ttf", "Liberation Sans", false},
    {"Arial", "LiberationSans-Bold.ttf", "Liberation Sans", true},
};
constexpr const char* kDefaultRole = "Arial";

// Faces without a bold file of their own are emboldened when bold is asked for; without a
// configuration file fontconfig would not do it, so the one rule it needs is given here.
constexpr const char* kSyntheticBold = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <test target="font" name="weight" compare="less_eq"><const>medium</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>
)";

// The rule that puts a role's fallback face right after its own face among the faces fontconfig
// offers for the role's family, so Pango takes a character the role's face lacks from it first.
std::string fallbackRules() {
  std::string rules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
)";
  for (const TableRow& row : kTable) {
    if (!row.fallback) continue;
    for (const TableRow& own : kTable)
      if (!own.fallback && !own.bold && std::string_view(own.role) == row.role)
        rules += std::string("  <alias binding=\"strong\"><family>") + own.family + "</family><accept><family>" +
                 row.family + "</family></accept></alias>\n";
  }
  return rules + "</fontconfig>\n";
}

bool sameRole(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::vector<std::string> splitDirs(std::string_view dirs) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string_view::npos) end = dirs.size();
    if (end > start) out.emplace_back(dirs.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Walks the folders in order and returns where each wanted file name is first found.
std::map<std::string, std::string> findFiles(const std::vector<std::string>& dirs, std::vector<std::string> wanted) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> found;
  for (const std::string& dir : dirs) {
    if (wanted.empty()) break;
    std::error_code ec;
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    for (fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
      std::string name = it->path().filename().string();
      auto pos = std::find(wanted.begin(), wanted.end(), name);
      if (pos == wanted.end()) continue;
      std::error_code fileEc;
      if (!it->is_regular_file(fileEc)) continue;
      found.emplace(name, it->path().string());
      wanted.erase(pos);
      if (wanted.empty()) break;
    }
  }
  return found;
}

}  // namespace

FontRoles& FontRoles::shared() {
  // Built once. Pango's objects are reference-counted, so a layout that outlives this table at
  // the end of the process still holds its context, font map and configuration.
  static FontRoles roles([] {
    const char* env = std::getenv("VEXILUNE_FONT_DIRS");
    return std::string_view(env && *env ? env : buildconfig::fontDirs);
  }());
  return roles;
}

FontRoles::FontRoles(std::string_view fontDirs) {
  std::vector<std::string> wanted;
  for (const TableRow& row : kTable) wanted.emplace_back(row.fileName);
  std::map<std::string, std::string> found = findFiles(splitDirs(fontDirs), wanted);

  config_.reset(FcConfigCreate());
  FcConfigParseAndLoadFromMemory(config_.get(), reinterpret_cast<const FcChar8*>(kSyntheticBold), FcTrue);
  const std::string fallbacks = fallbackRules();
  FcConfigParseAndLoadFromMemory(config_.get(), reinterpret_cast<const FcChar8*>(fallbacks.c_str()), FcTrue);
  FcConfigBuildFonts(config_.get());  // an empty system set: only the files below are ever used

  for (const TableRow& row : kTable) {
    Face face{row.role, row.fileName, row.bold, {}, row.family, row.fallback};
    auto hit = found.find(row.fileName);
    if (hit == found.end()) {
      std::fprintf(stderr, "fonts: %s not found in %.*s; text in \"%s\" falls to another face\n", row.fileName,
                   static_cast<int>(fontDirs.size()), fontDirs.data(), row.role);
    } else if (!FcConfigAppFontAddFile(config_.get(), reinterpret_cast<const FcChar8*>(hit->second.c_str()))) {
      std::fprintf(stderr, "fonts: %s cannot be read; text in \"%s\" falls to another face\n", hit->second.c_str(),
                   row.role);
    } else {
      face.path = hit->second;
    }
    faces_.push_back(std::move(face));
  }

  // The family names and coverage as the files themselves tell them.
  charSets_.assign(faces_.size(), nullptr);
  if (FcFontSet* set = FcConfigGetFonts(config_.get(), FcSetApplication)) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
      for (size_t f = 0; f < faces_.size(); ++f) {
        if (faces_[f].path != reinterpret_cast<const char*>(file)) continue;
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
          faces_[f].family = reinterpret_cast<const char*>(family);
        FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charSets_[f]);
      }
    }
  }

  fontMap_.reset(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_.get()), config_.get());

  context_.reset(pango_font_map_create_context(fontMap_.get()));
  cairo::FontOptionsPtr options(cairo_font_options_create());
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_.get(), options.get());
  pango_context_set_round_glyph_positions(context_.get(), FALSE);
  pango_context_set_base_dir(context_.get(), PANGO_DIRECTION_LTR);
  // A fixed language, so shaping and line breaking do not follow the process locale.
  pango_context_set_language(context_.get(), pango_language_from_string("en"));
}

FontRoles::~FontRoles() = default;

const FontRoles::Face* FontRoles::findFace(std::string_view role, bool bold) const {
  const Face* regular = nullptr;
  for (const Face& f : faces_) {
    if (f.fallback || !sameRole(f.role, role)) continue;
    if (f.bold == bold) return &f;
    if (!f.bold) regular = &f;
  }
  if (regular) return regular;
  return role == kDefaultRole ? nullptr : findFace(kDefaultRole, bold);
}

const std::string& FontRoles::family(std::string_view role) const { return findFace(role, false)->family; }

const FontRoles::Face* FontRoles::face(std::string_view role, bool bold) const {
  const Face* f = findFace(role, bold);
  return f->path.empty() ? nullptr : f;
}

bool FontRoles::covers(std::string_view role, char32_t cp, bool bold) const {
  const Face* own = findFace(role, bold);
  for (size_t i = 0; i < faces_.size(); ++i) {
    const Face& f = faces_[i];
    bool serves = &f == own || (f.fallback && sameRole(f.role, own->role));
    if (serves && charSets_[i] && FcCharSetHasChar(charSets_[i], cp)) return true;
  }
  return false;
}

std::vector<std::string> FontRoles::roles() const {
  std::vector<std::string> out;
  for (const Face& f : faces_)
    if (std::find(out.begin(), out.end(), f.role) == out.end()) out.push_back(f.role);
  return out;
}

}  // namespace text
