// ArtLibrary: the app's art symbols, one SVG file each (assets/art/NAME.svg), looked up by name,
// and the game classes that parts of the artwork are instances of. A symbol's file is read
// (SvgDocument) and described (SymbolBuilder, which says how a file becomes a clip) when the
// symbol is first wanted; the description and its pictures are then shared by every clip made of
// it and kept for as long as any of them is alive, so that artwork nothing shows any more (the
// splash, say) gives its memory back; a symbol wanted again after that is read again. Symbols
// drawn into bitmaps are the exception: they are kept, as their users draw them again whenever
// they are rebuilt.
//
// A symbol can also be read ahead on a thread of its own (readAhead), with the pictures of its
// first frame measured and parsed, while the caller does something else (the window opens);
// adopt() then hands it to the library.
//
// Every clip is made one way: the class registered for it (by `data-class`, else for the symbol
// it shows) or a plain clip, filled with its artwork, named, then told by artReady() that its
// named children are there.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Clip.h"

struct ArtItem;
struct ArtNode;
struct ArtSymbol;

class ArtLibrary {
 public:
  using Factory = std::function<std::shared_ptr<Clip>()>;

  static ArtLibrary& instance();

  void setDir(std::filesystem::path dir);
  // The folder of the art files (the build's own unless set).
  const std::filesystem::path& dir();
  bool has(const std::string& symbol);

  // A new clip of the symbol (of the class registered for it, if any); an empty clip when the
  // symbol is missing or broken.
  std::shared_ptr<Clip> make(const std::string& symbol);
  // Fills an existing clip (a game class built on a symbol) with the symbol's children and frames.
  // Returns false when the symbol is missing or broken.
  bool populate(Clip& clip, const std::string& symbol);
  // The symbol's own box: the view box of its file (empty when the symbol is missing).
  Rect symbolBox(const std::string& symbol);
  // The whole symbol drawn into a bitmap at `scale` (library bitmaps). The symbol is kept from
  // then on.
  std::shared_ptr<BitmapData> bitmap(const std::string& symbol, double scale = 1.0);

  // Game classes: by class name for `data-class`, or under a symbol's name for every clip of that
  // symbol. The factory makes an empty instance; the library fills it in and then calls artReady().
  void registerClass(const std::string& name, Factory factory);
  // An empty instance of a registered class (a plain clip for an unknown name).
  std::shared_ptr<Clip> makeClass(const std::string& name);

  // Reads `symbol` on another thread, with the pictures its first frame shows ready to draw. The
  // library itself is not touched until adopt(); the result is null when the symbol does not read.
  std::future<std::shared_ptr<const ArtSymbol>> readAhead(const std::string& symbol);
  // Takes a symbol read ahead (the caller keeps it alive until a clip of it is made).
  void adopt(const std::string& symbol, const std::shared_ptr<const ArtSymbol>& sym);

  // Forgets every symbol read so far (tests; clips already made keep their artwork).
  void clear();

 private:
  std::shared_ptr<const ArtSymbol> load(const std::string& symbol);
  static std::shared_ptr<const ArtSymbol> read(const std::filesystem::path& dir, const std::string& symbol);
  // The one way a clip is made: class `cls` (plain when none is registered), filled with
  // `symbol` or else with `content`, named `name`, then artReady().
  std::shared_ptr<Clip> build(const std::string& cls, const std::string& symbol, const ArtNode* content,
                              const std::shared_ptr<const ArtSymbol>& owner, const std::string& name);
  void fill(Clip& clip, const ArtNode& node, const std::shared_ptr<const ArtSymbol>& owner);
  std::shared_ptr<DisplayObject> makeItem(const ArtItem& item, const std::shared_ptr<const ArtSymbol>& owner);

  std::filesystem::path dir_;
  std::map<std::string, std::weak_ptr<const ArtSymbol>> symbols_;
  std::set<std::string> missing_;                                  // names with no readable file: not tried again
  std::map<std::string, std::shared_ptr<const ArtSymbol>> drawn_;  // symbols drawn into bitmaps: kept
  std::map<std::string, Factory> classes_;
  std::vector<std::string> filling_;  // the symbols being filled in, outermost first
};
