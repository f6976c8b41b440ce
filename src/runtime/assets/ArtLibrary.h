// ArtLibrary: the app's art symbols, one SVG file each (assets/art/NAME.svg), looked up by name.
//
// How a file becomes a clip:
// - the SVG origin (0, 0) is the symbol's registration point;
// - an element with an `id` becomes a named child, placed by its own `transform`; a named group's
//   own named descendants become its children in turn (ids that an editor makes up, such as
//   "path123" or "g45", are not names);
// - runs of unnamed elements between named ones become picture layers, so the stacking order of
//   the file is kept;
// - groups `frame1`, `frame2`, ... are the clip's numbered frames (`data-label` names a frame);
// - `<text id=...>` becomes a text field: font-family is the font role, font-size, fill,
//   text-anchor (start, middle, end), letter-spacing, and `data-box="x y w h"` the field's box;
// - `data-symbol="Other"` on a named group places an instance of another symbol there (a class
//   registered for that symbol when there is one);
// - `data-class="Name"` on a named group makes that part an instance of the game class registered
//   under Name, filled with the group's content (or with the symbol `data-symbol` names), after
//   which the class's artReady() binds its named children;
// - everything under <defs> is shared by every part of the file.
// Each file is parsed once; its pictures are shared by all instances.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Clip.h"

struct ArtSymbol;

class ArtLibrary {
 public:
  static ArtLibrary& instance();

  void setDir(std::filesystem::path dir);
  const std::filesystem::path& dir() const { return dir_; }
  bool has(const std::string& symbol);

  // A new clip of the symbol; an empty clip when the symbol is missing or broken.
  std::shared_ptr<Clip> make(const std::string& symbol);
  // Fills an existing clip (a game class built on a symbol) with the symbol's children and frames.
  // Returns false when the symbol is missing or broken.
  bool populate(Clip& clip, const std::string& symbol);
  // The symbol's own box: the view box of its file (empty when the symbol is missing).
  Rect symbolBox(const std::string& symbol);
  // The whole symbol drawn into a bitmap at `scale` (library bitmaps).
  std::shared_ptr<BitmapData> bitmap(const std::string& symbol, double scale = 1.0);

  // Game classes: for a symbol that another symbol places (`data-symbol`), or by class name for
  // `data-class`. The factory makes an instance whose artwork is filled in afterwards.
  void registerClass(const std::string& symbol, std::function<std::shared_ptr<Clip>()> factory);
  // An instance of a registered class (an empty clip for an unknown name).
  std::shared_ptr<Clip> makeClass(const std::string& cls);

  // Drops every parsed symbol (tests).
  void clear();

 private:
  const ArtSymbol* load(const std::string& symbol);
  std::filesystem::path dir_;
  std::map<std::string, std::shared_ptr<ArtSymbol>> symbols_;
  std::map<std::string, std::function<std::shared_ptr<Clip>()>> classes_;
};
