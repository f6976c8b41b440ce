#include "runtime/assets/ArtLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <libxml/parser.h>

#include "BuildConfig.h"
#include "runtime/assets/ArtSymbol.h"
#include "runtime/assets/SvgDocument.h"
#include "runtime/assets/SymbolBuilder.h"
#include "runtime/display/StrokeArt.h"
#include "runtime/display/TextField.h"
#include "runtime/display/VectorArt.h"

namespace {

// Symbol names are plain identifiers; anything else is not a file of the library.
bool plainName(const std::string& symbol) {
  return !symbol.empty() && symbol.size() < 128 && std::all_of(symbol.begin(), symbol.end(), [](char c) {
    return isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

std::shared_ptr<TextField> makeText(const ArtItem& item) {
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
}

// Measures and parses the pictures a first frame of `node` shows: its own layers, its children's
// (symbols they place are left to their own reading) and its first frame's.
void prepareFirstFrame(const ArtNode& node) {
  for (const auto& item : node.items) {
    if (item.kind == ArtItem::Kind::Layer && item.layer) item.layer->prepare();
    else if (item.kind == ArtItem::Kind::Child && item.node && item.visible) prepareFirstFrame(*item.node);
  }
  if (!node.frames.empty() && node.frames.front().second) prepareFirstFrame(*node.frames.front().second);
}

// Lets go of the parsed documents of every picture of `node` (their markup stays).
void shedPictures(const ArtNode& node) {
  for (const auto& item : node.items) {
    if (item.layer) item.layer->shed();
    if (item.node) shedPictures(*item.node);
  }
  for (const auto& frame : node.frames)
    if (frame.second) shedPictures(*frame.second);
}

}  // namespace

ArtLibrary& ArtLibrary::instance() {
  static ArtLibrary lib;
  return lib;
}

void ArtLibrary::setDir(std::filesystem::path dir) {
  dir_ = std::move(dir);
  clear();
}

const std::filesystem::path& ArtLibrary::dir() {
  if (dir_.empty()) dir_ = std::filesystem::path(buildconfig::assetDir) / "art";
  return dir_;
}

void ArtLibrary::clear() {
  symbols_.clear();
  missing_.clear();
  drawn_.clear();
}

void ArtLibrary::registerClass(const std::string& name, Factory factory) { classes_[name] = std::move(factory); }

std::shared_ptr<Clip> ArtLibrary::makeClass(const std::string& name) {
  auto it = classes_.find(name);
  std::shared_ptr<Clip> c = it == classes_.end() ? nullptr : it->second();
  return c ? c : ::make<Clip>();
}

std::shared_ptr<const ArtSymbol> ArtLibrary::load(const std::string& symbol) {
  if (auto it = symbols_.find(symbol); it != symbols_.end())
    if (auto alive = it->second.lock()) return alive;
  if (missing_.count(symbol)) return nullptr;
  std::shared_ptr<const ArtSymbol> sym = read(dir(), symbol);
  if (!sym) {
    missing_.insert(symbol);
    return nullptr;
  }
  symbols_[symbol] = sym;
  return sym;
}

std::shared_ptr<const ArtSymbol> ArtLibrary::read(const std::filesystem::path& dir, const std::string& symbol) {
  if (!plainName(symbol)) return nullptr;
  // The document lives only while the symbol is built: the symbol keeps what it draws.
  SvgDocument doc = SvgDocument::fromFile(dir / (symbol + ".svg"));
  return SymbolBuilder(doc).build();
}

std::future<std::shared_ptr<const ArtSymbol>> ArtLibrary::readAhead(const std::string& symbol) {
  // libxml2 sets itself up on the calling thread first, as it asks of programs with threads.
  xmlInitParser();
  return std::async(std::launch::async, [folder = dir(), symbol]() -> std::shared_ptr<const ArtSymbol> {
    auto sym = read(folder, symbol);
    if (sym && sym->root) prepareFirstFrame(*sym->root);
    return sym;
  });
}

void ArtLibrary::adopt(const std::string& symbol, const std::shared_ptr<const ArtSymbol>& sym) {
  if (!sym) return;
  missing_.erase(symbol);
  symbols_[symbol] = sym;
}

// This loads and parses the symbol, so the first call for a name costs as much as a load.
bool ArtLibrary::has(const std::string& symbol) { return load(symbol) != nullptr; }

std::shared_ptr<Clip> ArtLibrary::make(const std::string& symbol) {
  return build(symbol, symbol, nullptr, nullptr, "");
}

bool ArtLibrary::populate(Clip& clip, const std::string& symbol) {
  // A symbol that places itself, directly or through others, would never end: the inner place
  // stays empty.
  if (std::find(filling_.begin(), filling_.end(), symbol) != filling_.end()) return false;
  auto sym = load(symbol);
  if (!sym) return false;
  filling_.push_back(symbol);
  fill(clip, *sym->root, sym);
  filling_.pop_back();
  return true;
}

std::shared_ptr<Clip> ArtLibrary::build(const std::string& cls, const std::string& symbol, const ArtNode* content,
                                        const std::shared_ptr<const ArtSymbol>& owner, const std::string& name) {
  auto clip = makeClass(cls);
  if (!symbol.empty()) populate(*clip, symbol);
  else if (content) fill(*clip, *content, owner);
  if (!name.empty()) clip->setName(name);
  clip->artReady();
  return clip;
}

void ArtLibrary::fill(Clip& clip, const ArtNode& node, const std::shared_ptr<const ArtSymbol>& owner) {
  int framesAt = -1;
  for (const auto& item : node.items) {
    if (item.kind == ArtItem::Kind::Frames) {
      framesAt = clip.numChildren();
      continue;
    }
    clip.addChild(makeItem(item, owner));
  }
  if (node.frames.empty()) return;
  std::vector<Clip::FrameLayers> frames;
  for (const auto& [label, content] : node.frames) {
    auto layer = ::make<Clip>();
    fill(*layer, *content, owner);
    layer->setMouseEnabled(true);
    frames.push_back({{layer}, label});
  }
  clip.setFrames(std::move(frames), framesAt < 0 ? 0 : framesAt);
}

std::shared_ptr<DisplayObject> ArtLibrary::makeItem(const ArtItem& item,
                                                    const std::shared_ptr<const ArtSymbol>& owner) {
  std::shared_ptr<DisplayObject> obj;
  switch (item.kind) {
    case ArtItem::Kind::TextItem:
      return makeText(item);
    case ArtItem::Kind::Layer:
      // The picture keeps its whole symbol alive: a symbol lasts as long as anything shows it.
      obj = ::make<VectorArt>(owner ? std::shared_ptr<const SvgFragment>(owner, item.layer.get()) : item.layer);
      break;
    case ArtItem::Kind::Strokes:
      obj = ::make<StrokeArt>(item.steps);
      break;
    default:
      obj = build(item.cls.empty() ? item.symbol : item.cls, item.symbol, item.node.get(), owner, item.name);
      break;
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

Rect ArtLibrary::symbolBox(const std::string& symbol) {
  auto sym = load(symbol);
  return sym ? sym->box : Rect{};
}

std::shared_ptr<BitmapData> ArtLibrary::bitmap(const std::string& symbol, double scale) {
  auto sym = load(symbol);
  if (!sym) return std::make_shared<BitmapData>(1, 1);
  // Whoever asks for a bitmap asks again each time it is rebuilt: the symbol stays, so that it is
  // not read again each time (and its pictures keep their rasters).
  drawn_.emplace(symbol, sym);
  auto clip = make(symbol);
  Rect box = sym->box.empty() ? clip->localBounds() : sym->box;
  int w = std::max(1, static_cast<int>(std::ceil(box.width * scale)));
  int h = std::max(1, static_cast<int>(std::ceil(box.height * scale)));
  auto bd = std::make_shared<BitmapData>(w, h, true, 0);
  bd->draw(*clip, Matrix::scaling(scale, scale) * Matrix::translation(-box.x, -box.y));
  // The bitmap holds what was drawn: until the next one, the symbol keeps only its markup.
  if (sym->root) shedPictures(*sym->root);
  return bd;
}
