/*
 * Checks that each font role ends up as the intended font file when Pango draws with it.
 * `FontRoles` holds the table of faces and a Pango context; `facesUsed` lays out a string in that
 * context and reports the file behind every run, so the table's answers are compared with what the
 * layout picks. Further tests cover fallback letters, made-up bold, letter coverage per language
 * and a table whose fonts cannot be found.
 */
#include "runtime/text/FontRoles.h"

#include <gtest/gtest.h>
#include <pango/pangofc-font.h>

#include <cstdio>
#include <map>
#include <set>

#include "runtime/text/Text.h"

namespace {

using text::FontRoles;

// Describes the font of one run; `file` stays empty when the run has no font.
struct UsedFace {
  std::string file;
  bool emboldened = false;
};

// The faces Pango really draws `utf8` with when asked for `family`, one per run.
std::vector<UsedFace> facesUsed(PangoContext* context, const std::string& family, bool bold, const std::string& utf8) {
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, family.c_str());
  // An absolute size is in device units, so the result does not depend on the context's
  // resolution.
  pango_font_description_set_absolute_size(desc, 40 * PANGO_SCALE);
  pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, desc);
  // The layout keeps its own copy of the description, so this one can go at once.
  pango_font_description_free(desc);
  pango_layout_set_text(layout, utf8.c_str(), -1);
  std::vector<UsedFace> used;
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    // Pango gives a null run at the end of each line. In a do-while loop `continue` jumps to the
    // condition, so the iterator still moves on.
    if (!run) continue;
    UsedFace face;
    if (run->item->analysis.font) {
      FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(run->item->analysis.font));
      FcChar8* file = nullptr;
      FcBool embolden = FcFalse;
      // The string belongs to the pattern and is copied into `face.file` while the font is alive.
      // If the pattern has no embolden entry, `embolden` keeps its false.
      if (FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch) face.file = reinterpret_cast<char*>(file);
      FcPatternGetBool(pattern, FC_EMBOLDEN, 0, &embolden);
      face.emboldened = embolden;
    }
    used.push_back(face);
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  g_object_unref(layout);
  return used;
}

TEST(FontRoles, EveryRoleDrawsWithItsOwnFace) {
  const FontRoles& roles = FontRoles::shared();
  const std::map<std::string, std::string> families = {{"DK Crayon Crumble", "Caveat Brush"},
                                                       {"Eraser", "Rubik Dirt"},
                                                       {"Bearpaw", "Cherry Bomb"},
                                                       {"Arial Unicode MS", "Noto Sans"},
                                                       {"Arial", "Liberation Sans"}};
  EXPECT_EQ(roles.roles().size(), families.size());
  std::set<std::string> files;
  const FontRoles::Face* fallback = nullptr;
  // Covers regular, bold and fallback faces alike; the fallback is remembered and skipped, since
  // `roles.face` and `families` speak of a role's own face.
  for (const FontRoles::Face& face : roles.faces()) {
    SCOPED_TRACE(face.role + (face.bold ? " bold" : ""));
    ASSERT_FALSE(face.path.empty()) << face.fileName << " was not found";
    files.insert(face.path);
    if (face.fallback) {
      fallback = &face;
      continue;
    }
    EXPECT_EQ(face.family, families.at(face.role));
    // `face` must return the address of the entry in `faces()`, not a copy or an equal entry.
    EXPECT_EQ(roles.face(face.role, face.bold), &face);
    for (const UsedFace& used : facesUsed(roles.context(), roles.family(face.role), face.bold, "Vexilune 0123")) {
      EXPECT_EQ(used.file, face.path);
      EXPECT_FALSE(used.emboldened);
    }
  }
  // The set drops repeats, so equal sizes mean that no two faces share a file.
  EXPECT_EQ(files.size(), roles.faces().size());

  // The slots' hand lacks the Vietnamese horn letters: its fallback face draws them, and only them.
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->role, "DK Crayon Crumble");
  EXPECT_EQ(fallback->family, "Patrick Hand");
  const FontRoles::Face* own = roles.face("DK Crayon Crumble");
  std::vector<std::string> drawnBy;
  for (const UsedFace& used : facesUsed(roles.context(), roles.family(own->role), false, "AƠBư"))
    drawnBy.push_back(used.file);
  // The four letters alternate between the faces, so each forms its own run: A and B from the
  // role's face, Ơ and ư from the fallback.
  EXPECT_EQ(drawnBy, (std::vector<std::string>{own->path, fallback->path, own->path, fallback->path}));
  // Coverage is asked of the role, and letters supplied by the fallback count.
  EXPECT_TRUE(roles.covers(own->role, U'Ơ'));

  // Nothing else installed on the machine is in reach.
  PangoFontFamily** list = nullptr;
  int count = 0;
  pango_font_map_list_families(pango_context_get_font_map(roles.context()), &list, &count);
  std::set<std::string> listed;
  for (int i = 0; i < count; ++i) listed.insert(pango_font_family_get_name(list[i]));
  // Frees only the array; the families belong to the font map.
  g_free(list);
  for (const char* generic : {"Sans", "Serif", "Monospace", "System-ui"}) listed.erase(generic);  // Pango's aliases
  std::set<std::string> expected;
  for (const auto& [role, family] : families) expected.insert(family);
  expected.insert(fallback->family);
  // Equality works both ways: an extra system font fails, and so does a bundled family that is not
  // listed.
  EXPECT_EQ(listed, expected);
}

TEST(FontRoles, UnknownRolesGetArialAndBoldIsMadeWhereNoBoldFaceExists) {
  const FontRoles& roles = FontRoles::shared();
  // An unknown name, even an empty one, is not an error but takes the family of "Arial".
  EXPECT_EQ(roles.family("Comic Something"), roles.family("Arial"));
  EXPECT_EQ(roles.family(""), roles.family("Arial"));
  EXPECT_EQ(roles.family("eraser"), roles.family("Eraser"));  // names match in any case
  ASSERT_NE(roles.face("Arial", true), nullptr);
  EXPECT_NE(roles.face("Arial", true), roles.face("Arial", false));

  // "Eraser" has one face: bold asks fontconfig to embolden it rather than to take another face.
  const FontRoles::Face* eraser = roles.face("Eraser", true);
  ASSERT_NE(eraser, nullptr);
  // Asked for bold, `face` returns the regular entry, so callers must read `bold` on the result
  // rather than assume it.
  EXPECT_FALSE(eraser->bold);
  for (const UsedFace& used : facesUsed(roles.context(), roles.family("Eraser"), true, "Bold")) {
    EXPECT_EQ(used.file, eraser->path);
    EXPECT_TRUE(used.emboldened);
  }
}

// Which letters of the word-list languages each stand-in face lacks. The faces are chosen to
// draw every one of them; the few they lack are listed here so that a new font version or a
// changed table shows up, and the report is printed for whoever picks the faces.
TEST(FontRoles, FacesCoverTheLettersOfEveryWordListLanguage) {
  // The letters are walked one UTF-16 unit at a time, so an addition needing a surrogate pair
  // would not work here.
  const std::pair<const char*, Text> alphabets[] = {
      {"cs", u"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž"},
      {"pl", u"ĄĆĘŁŃÓŚŹŻąćęłńóśźż"},
      {"tr", u"ÇĞİÖŞÜçğıöşü"},
      {"cy", u"ÂÊÎÔÛŴŶẀẂẄỲÝŸÄËÏÖÜÁÉÍÓÚÀÈÌÒÙâêîôûŵŷẁẃẅỳýÿäëïöüáéíóúàèìòù"},
      {"ca", u"ÀÇÈÉÍÏÒÓÚÜĿàçèéíïòóúüŀ·"},
      {"de", u"ÄÖÜẞäöüß"},
      {"fr", u"ÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸàâæçèéêëîïôœùûüÿ«»"},
      {"es", u"ÁÉÍÑÓÚÜáéíñóúü¡¿"},
      {"pt", u"ÀÁÂÃÇÉÊÍÓÔÕÚàáâãçéêíóôõú"},
      {"fi", u"ÄÅÖŠŽäåöšž"},
      {"it", u"ÀÈÉÌÍÎÒÓÙÚàèéìíîòóùú"},
      {"nl", u"ÁÉÍÓÚÄËÏÖÜĲáéíóúäëïöüĳ"},
      {"la", u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789'-.,!?"},
  };
  // Keyed by file name. Letters stand in the order in which the alphabets list them, because the
  // texts are compared as a whole.
  const std::map<std::string, Text> knownGaps = {
      {"CaveatBrush_400Regular.ttf", u"ẞ"},
      {"PatrickHand_400Regular.ttf", u"ẞ"},
      {"RubikDirt_400Regular.ttf", u"ẞ"},
      {"CherryBomb-Regular.otf", u"Ĳĳ"},
  };
  const FontRoles& roles = FontRoles::shared();
  for (const FontRoles::Face& face : roles.faces()) {
    ASSERT_FALSE(face.path.empty()) << face.fileName;
    Text missing;
    std::string report;
    for (const auto& [language, letters] : alphabets) {
      Text lacking;
      // Letters already found missing are skipped, so one shared by several languages is reported
      // under the first. The question goes by role and weight, so a face and its fallback of the
      // same weight get the same answer.
      for (char16_t c : letters)
        if (!roles.covers(face.role, c, face.bold) && missing.find(c) == Text::npos) lacking.push_back(c);
      if (!lacking.empty()) report += std::string(" ") + language + ": " + text::toUtf8(lacking);
      missing += lacking;
    }
    std::printf("[coverage] %-26s %s\n", face.fileName.c_str(), report.empty() ? "all letters" : report.c_str());
    auto gap = knownGaps.find(face.fileName);
    // Must match exactly: a face that gains a letter listed as a gap fails just like one that
    // loses a letter.
    EXPECT_EQ(text::toUtf8(missing), gap == knownGaps.end() ? "" : text::toUtf8(gap->second)) << face.fileName;
  }
}

TEST(FontRoles, MissingFontFoldersGiveAWorkingTableWithoutFaces) {
  FontRoles roles("/nonexistent/fonts::");
  // The entries remain, but with empty paths, and `face` treats those as absent by returning null.
  for (const FontRoles::Face& face : roles.faces()) EXPECT_TRUE(face.path.empty());
  EXPECT_EQ(roles.face("Eraser"), nullptr);
  EXPECT_FALSE(roles.covers("Eraser", 'A'));
  // The family name comes from the table, so it does not depend on the font file being there.
  EXPECT_EQ(roles.family("Eraser"), "Rubik Dirt");
  // Pango still lays text out (with empty glyphs) on a font map without fonts.
  EXPECT_EQ(facesUsed(roles.context(), roles.family("Eraser"), false, "abc").size(), 1u);
}

}  // namespace
