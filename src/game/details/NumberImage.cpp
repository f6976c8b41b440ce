/*
 * Swaps a read-out's old picture for a new one, releasing the old pixels first; when no text image
 * can be made, `image` stays null.
 */
#include "game/details/NumberImage.h"

#include "game/TextImage.h"

void NumberImage::draw(Container& owner, std::shared_ptr<Bitmap>& image, long value, unsigned color) {
  if (image) {
    owner.removeChild(image);
    image->bitmapData()->dispose();
    image.reset();
  }
  auto data = TextImage::make(text::fromUtf8(std::to_string(value)), {"Eraser", 70, color, 250, 140});
  if (!data) return;
  image = make<Bitmap>(data, true);
  image->setPosition(5 - data->width() / 2.0, 50);
  owner.addChildAt(image, 0);
}
