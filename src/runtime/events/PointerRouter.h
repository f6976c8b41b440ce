// PointerRouter: turns raw pointer input (down, move, up at stage pixels) into display events on
// their targets: "pointerDown", "pointerUp" and "click" (down and up on the same object), and
// "pointerOver"/"pointerOut" as the held pointer enters and leaves objects. Input follows touch
// rules: over and out happen only while the pointer is held (a touch arrives with an over and
// leaves with an out), so a mouse hovering over the window presses nothing. Every event bubbles to
// the stage, so a listener on the stage hears every release. The mouse wheel goes to the object
// under the pointer, held or not.
//
// A press also moves the keyboard focus, before "pointerDown" is sent: a press on an input text
// field gives it the focus; a press anywhere else while an input field has it gives the focus back
// to the object that had it before the field (the dialog that holds the field), if that is still
// on the stage, else to nobody.
#pragma once

#include <memory>

#include "runtime/display/Geometry.h"

class Stage;
class DisplayObject;
class PointerEvent;

class PointerRouter {
 public:
  explicit PointerRouter(Stage& stage) : stage_(stage) {}
  void down(double x, double y);
  void move(double x, double y);
  void up(double x, double y);
  // The wheel turned by `delta` units (positive: up) with the pointer at (x, y), held or not.
  void wheel(double x, double y, int delta);
  bool held() const { return held_; }

 private:
  void send(const std::shared_ptr<DisplayObject>& target, const char* type, double x, double y);
  void deliver(const std::shared_ptr<DisplayObject>& target, PointerEvent& e);
  void updateOver(const std::shared_ptr<DisplayObject>& now, double x, double y);
  void focusOnPress(const std::shared_ptr<DisplayObject>& target);
  Stage& stage_;
  bool held_ = false;
  std::weak_ptr<DisplayObject> downTarget_;
  std::weak_ptr<DisplayObject> over_;
  std::weak_ptr<DisplayObject> focusBeforeField_;
};
