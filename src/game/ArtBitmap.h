// ArtBitmap: static artwork of a dialog shown as one bitmap drawn of it. The artwork is kept off
// the display list; the bitmap is drawn at the scales it is asked for, across and down (drawn at
// the scale it is shown at, it lies pixel for pixel on the stage), and shown scaled back so that
// it covers the artwork's place, with a margin round it. It is drawn again only at other scales or
// when asked to, and its pixels are freed with it.
#pragma once

#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"

class Stage;

class ArtBitmap {
 public:
  // `margin`: how far the bitmap reaches past the artwork on every side, in the artwork's units.
  explicit ArtBitmap(double margin);
  ~ArtBitmap();
  ArtBitmap(const ArtBitmap&) = delete;
  ArtBitmap& operator=(const ArtBitmap&) = delete;

  // The artwork drawn into the bitmap: its owner puts the children here.
  Sprite& art() const { return *art_; }
  // The bitmap to place where the artwork was (no picture before the first drawing).
  const std::shared_ptr<Bitmap>& bitmap() const { return bitmap_; }
  // Draws the artwork at `atX` × `atY`, at the best quality (`stage`, when there is one, is set
  // back to low after); nothing when it was drawn at these scales and `again` is false.
  void draw(double atX, double atY, Stage* stage, bool again = false);
  // Frees the pixels; the bitmap shows nothing until the next drawing.
  void dispose();

 private:
  double margin_;
  std::shared_ptr<Sprite> art_ = make<Sprite>();
  std::shared_ptr<BitmapData> data_;
  std::shared_ptr<Bitmap> bitmap_ = make<Bitmap>(nullptr, true);
  double drawnX_ = 0, drawnY_ = 0;
};
