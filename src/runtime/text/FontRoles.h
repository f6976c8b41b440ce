// FontRoles is the one table that turns the font names the artwork and the code use ("DK Crayon
// Crumble", "Eraser", ...) into the free faces that stand in for them, and the font machinery
// built on those faces. It loads exactly the table's font files into a fontconfig configuration
// of its own (never the system's), so text looks the same whatever else the machine has
// installed, and gives Pango a font map and a layout context on that configuration. The context
// lays text out with hinting off, so positions do not depend on the scale text is drawn at.
//
// The files are looked for, recursively, in the ':'-separated folders of the build's font
// folders, or of the environment variable VEXILUNE_FONT_DIRS when it is set. A file that is not
// found is reported once on stderr; text in its role then falls to another loaded face.
// A role name that is not in the table gets the "Arial" stand-in. A role may have a fallback face
// of the same kind, which fontconfig offers right after the role's own face: it draws only the
// characters that face lacks.
#pragma once

#include <fontconfig/fontconfig.h>
#include <pango/pango.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/PangoHandles.h"

namespace text {

class FontRoles {
 public:
  // One face file of the table and what was found of it.
  struct Face {
    std::string role;       // the name the artwork uses, e.g. "Eraser"
    std::string fileName;   // the stand-in's file name, e.g. "RubikDirt_400Regular.ttf"
    bool bold = false;      // the role's bold face (only "Arial" has one of its own)
    std::string path;       // where it was found; empty when missing
    std::string family;     // the family name inside the file (the table's name when missing)
    bool fallback = false;  // draws only the characters the role's own face lacks
  };

  // The app's table, built on first use from the build's font folders or VEXILUNE_FONT_DIRS.
  static FontRoles& shared();

  // A table whose files are searched in `fontDirs` (':'-separated).
  explicit FontRoles(std::string_view fontDirs);
  ~FontRoles();
  FontRoles(const FontRoles&) = delete;
  FontRoles& operator=(const FontRoles&) = delete;

  // The family to ask Pango for to get the stand-in of `role` (unknown roles: "Arial"'s).
  const std::string& family(std::string_view role) const;
  // The face file that serves `role` in the given weight (never a fallback face); nullptr when that
  // file is missing.
  // Roles without a bold face of their own answer their regular face for bold; it is then
  // emboldened when drawn.
  const Face* face(std::string_view role, bool bold = false) const;
  // Whether the face of `role`, or the role's fallback face, has a glyph for `cp` (false when both
  // are missing).
  bool covers(std::string_view role, char32_t cp, bool bold = false) const;

  // Every face of the table, in table order.
  const std::vector<Face>& faces() const { return faces_; }
  // The role names of the table, in table order.
  std::vector<std::string> roles() const;

  // The layout context on the table's own font map: hint metrics and hinting off, grey
  // anti-aliasing, unrounded glyph positions. Owned by this object; never changed after set-up.
  PangoContext* context() const { return context_.get(); }

 private:
  const Face* findFace(std::string_view role, bool bold) const;

  std::vector<Face> faces_;
  std::vector<FcCharSet*> charSets_;  // per face, owned by config_; nullptr when missing
  FcConfigPtr config_;
  GObjectPtr<PangoFontMap> fontMap_;
  GObjectPtr<PangoContext> context_;  // declared last: it goes first
};

}  // namespace text
