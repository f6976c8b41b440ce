// DisplayObject: a node of the retained display tree. It has a place (x, y, scale, rotation),
// alpha, visibility, a name its parent finds it by, pointer flags, an optional colour transform,
// filters, a mask and a clip rectangle. Changing anything visible marks the frame for redrawing; nothing is drawn
// when nothing changed. Leaves (shapes, bitmaps, vector art, text) draw their own content; the
// compositor caches that content as an image at the scale it is shown at.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Filters.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/RasterStore.h"
#include "runtime/events/EventDispatcher.h"

class Container;
class Stage;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;

  // Place and look.
  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y) {
    setX(x);
    setY(y);
  }
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v) {
    setScaleX(v);
    setScaleY(v);
  }
  void setRotation(double degrees);
  void setAlpha(double v);
  void setVisible(bool v);

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  // Size in the parent's coordinates (bounds × scale). Setting it changes the scale.
  virtual double width() const;
  virtual double height() const;
  virtual void setWidth(double w);
  virtual void setHeight(double h);

  // Pointer flags: a disabled object is never a pointer target (its children may be).
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }

  const std::optional<ColorTransform>& colorTransform() const { return colorTransform_; }
  void setColorTransform(std::optional<ColorTransform> ct);
  const FilterList& filters() const { return filters_; }
  void setFilters(FilterList f);
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  void setMask(std::shared_ptr<DisplayObject> m);
  // A rectangle in this object's own coordinates outside which nothing of it or its subtree is
  // drawn or hit. Unlike a mask it needs no off-screen picture: the compositor clips to it, so a
  // scrolling view redraws only its own area.
  const std::optional<Rect>& clipRect() const { return clipRect_; }
  void setClipRect(std::optional<Rect> r);

  // Tree.
  Container* parent() const { return parent_; }
  Stage* stage() const;
  bool onStage() const { return stage() != nullptr; }
  std::shared_ptr<DisplayObject> self() { return shared_from_this(); }

  // The local matrix, the matrix to the stage (device pixels), coordinate conversions.
  Matrix localMatrix() const;
  Matrix concatenatedMatrix() const;
  Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
  Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

  // Bounds of this object and its subtree in its own coordinates; in another object's coordinates.
  virtual Rect localBounds() const { return contentBounds(); }
  Rect getBounds(const DisplayObject* space) const;

  // Leaves: bounds of what drawContent() draws (local coordinates) and the drawing itself.
  virtual Rect contentBounds() const { return {}; }
  // What the raster of the content must hold: the content bounds, plus what effects drawn with
  // the content (vector filters) spread beyond them.
  virtual Rect rasterBounds() const { return contentBounds(); }
  // A box of its own coordinates that it covers with fully opaque pixels; none when it is not
  // known to be opaque anywhere. The compositor paints nothing beneath a leaf that covers all it
  // has to draw again.
  virtual std::optional<Rect> opaqueBox() const { return std::nullopt; }
  virtual void drawContent(cairo_t* /*cr*/) const {}
  // Changes whenever what drawContent() draws changes (the raster cache key).
  virtual std::uint64_t contentKey() const { return contentVersion_; }
  // Leaves that change a little at a time: the local box outside which what drawContent() draws
  // now is the same as what it drew at content key `key` (empty when nothing changed); nothing
  // when that is not known. The compositor then draws only that box of the raster again (such
  // content keeps its bounds).
  virtual std::optional<Rect> contentChangeSince(std::uint64_t /*key*/) const { return std::nullopt; }
  // Leaves that show the same unchanging picture as others (instances of one piece of artwork)
  // name that picture here; their rasters are then made once per scale and shared.
  virtual std::shared_ptr<const void> sharedPicture() const { return nullptr; }
  // Whether a local point hits this object's own content (alpha is ignored).
  virtual bool hitContent(Point local) const { return contentBounds().contains(local.x, local.y); }
  // Shapes, bitmaps and vector art are not pointer targets of their own: their container is.
  virtual bool interactive() const { return false; }

  // Bubbles display events up through the parents.
  void dispatchEvent(Event& e) override;

  // Per-frame listener: "enterFrame" every tick while this object lives, on stage or not.
  ListenerId onEnterFrame(Listener fn);

  // Stops what this object started; subclasses free their bitmaps here.
  virtual void dispose() {}

  // Changes: any visible change marks the frame dirty; content changes also drop the raster.
  void invalidate();
  void invalidateContent();
  std::uint64_t contentVersion() const { return contentVersion_; }
  std::uint64_t treeVersion() const { return treeVersion_; }
  // Set on an object that serves as another's mask: masks are not drawn themselves.
  bool isMask() const { return isMask_; }

  // Raster cache of a leaf, kept by the compositor: what the raster was made for, and the raster
  // itself, held by the RasterStore (it may let it go; the compositor then makes it again).
  struct RasterCache {
    std::weak_ptr<RasterStore::Raster> raster;
    double sx = 0, sy = 0;
    std::uint64_t version = 0;
    std::optional<ColorTransform> ct;
    Rect area;                    // the part of a leaf's raster that was made (raster pixels)
    double fracX = 0, fracY = 0;  // sub-pixel part of the place a group picture was made for
    RasterCache() = default;
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;
    ~RasterCache();
    void clear();
  };
  RasterCache& rasterCache() const { return raster_; }
  // Cache of a filtered or masked subtree (device pixels).
  RasterCache& groupCache() const { return group_; }

 protected:
  friend class Container;
  virtual void setStage(Stage* s);  // delivers added/removed-to-stage to the subtree
  void setParentInternal(Container* p) { parent_ = p; }

 private:
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  std::string name_;
  Container* parent_ = nullptr;
  Stage* stage_ = nullptr;
  std::optional<ColorTransform> colorTransform_;
  FilterList filters_;
  std::shared_ptr<DisplayObject> mask_;
  std::optional<Rect> clipRect_;
  std::uint64_t contentVersion_ = 1;
  std::uint64_t treeVersion_ = 1;
  bool isMask_ = false;
  mutable RasterCache raster_;
  mutable RasterCache group_;
  friend class Stage;
};

template <typename T, typename... Args>
std::shared_ptr<T> make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}
