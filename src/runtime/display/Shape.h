// Shape: a leaf that draws simple vector figures — filled rectangles, rounded rectangles, circles
// and lines — recorded as a list of commands, as the classic drawing API does.
#pragma once

#include <vector>

#include "runtime/display/DisplayObject.h"

class Shape : public DisplayObject {
 public:
  void clear();
  void beginFill(unsigned rgb, double alpha = 1.0);
  void endFill();
  void lineStyle(double thickness, unsigned rgb = 0, double alpha = 1.0);
  void drawRect(double x, double y, double w, double h);
  void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
  void drawCircle(double x, double y, double r);
  void moveTo(double x, double y);
  void lineTo(double x, double y);

  Rect contentBounds() const override;
  void drawContent(cairo_t* cr) const override;

 private:
  enum class Kind { Rect, RoundRect, Circle, Path };
  struct Figure {
    Kind kind;
    double x, y, w, h, r;
    std::vector<Point> points;
    bool fill;
    unsigned fillColor;
    double fillAlpha;
    double lineWidth;
    unsigned lineColor;
    double lineAlpha;
  };
  Figure current(Kind k) const;
  std::vector<Figure> figures_;
  bool filling_ = false;
  unsigned fillColor_ = 0;
  double fillAlpha_ = 1;
  double lineWidth_ = -1;
  unsigned lineColor_ = 0;
  double lineAlpha_ = 1;
};
