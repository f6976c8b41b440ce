// An event named by a string, as dispatched by an EventDispatcher. Pointer, key and typed-text
// events carry their extra data in the subclasses below; the game's own events are plain
// ("interaction", "newTheme", "newLanguage", "motionFinish", "timer").
#pragma once

#include <string>

class DisplayObject;

class Event {
 public:
  explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  // The display object the event was dispatched on, and the one whose listeners run now (they
  // differ while a display event bubbles). A dispatcher that is no display object leaves both null.
  DisplayObject* target = nullptr;
  DisplayObject* currentTarget = nullptr;

  void stopPropagation() { stopped_ = true; }
  bool propagationStopped() const { return stopped_; }
  void preventDefault() { defaultPrevented_ = true; }
  bool defaultPrevented() const { return defaultPrevented_; }

 private:
  std::string type_;
  bool bubbles_;
  bool stopped_ = false;
  bool defaultPrevented_ = false;
};

// Pointer events: "pointerDown", "pointerUp", "click", "pointerOver", "pointerOut", "pointerMove"
// (see PointerRouter). They bubble.
class PointerEvent : public Event {
 public:
  PointerEvent(std::string type, double stageX, double stageY)
      : Event(std::move(type), true), stageX(stageX), stageY(stageY) {}
  double stageX, stageY;          // in stage (device) pixels
  double localX = 0, localY = 0;  // in the target's coordinates (also while the event bubbles)
};

// "mouseWheel": the wheel turned over the object under the pointer; `delta` is positive when
// scrolling up (away from the user). It bubbles.
class WheelEvent : public PointerEvent {
 public:
  WheelEvent(double stageX, double stageY, int delta) : PointerEvent("mouseWheel", stageX, stageY), delta(delta) {}
  int delta;
};

// Key events: "keyDown", "keyUp", sent to the focused object (else the stage); they bubble. The key
// codes are those of `keys` below, onto which the desktop maps its keys; the application sends no
// character code (0), as typed characters come as TextInputEvent.
class KeyEvent : public Event {
 public:
  KeyEvent(std::string type, int keyCode, char32_t charCode = 0)
      : Event(std::move(type), true), keyCode(keyCode), charCode(charCode) {}
  int keyCode;
  char32_t charCode;
};

// "textInput": text typed while an object on stage has the focus, sent to it; an input text field
// takes it unless a listener prevents that. It bubbles.
class TextInputEvent : public Event {
 public:
  TextInputEvent(std::u16string text) : Event("textInput", true), text(std::move(text)) {}
  std::u16string text;
};

namespace events {
inline constexpr const char* kPointerDown = "pointerDown";
inline constexpr const char* kPointerUp = "pointerUp";
inline constexpr const char* kClick = "click";
inline constexpr const char* kPointerOver = "pointerOver";
inline constexpr const char* kPointerOut = "pointerOut";
inline constexpr const char* kPointerMove = "pointerMove";
inline constexpr const char* kMouseWheel = "mouseWheel";
inline constexpr const char* kKeyDown = "keyDown";
inline constexpr const char* kKeyUp = "keyUp";
inline constexpr const char* kAddedToStage = "addedToStage";
inline constexpr const char* kRemovedFromStage = "removedFromStage";
inline constexpr const char* kEnterFrame = "enterFrame";
inline constexpr const char* kResize = "resize";
inline constexpr const char* kFocusIn = "focusIn";    // the object now has the keyboard focus
inline constexpr const char* kFocusOut = "focusOut";  // the object lost it
inline constexpr const char* kActivate = "activate";
inline constexpr const char* kDeactivate = "deactivate";
}  // namespace events

namespace keys {
inline constexpr int kBack = 0x01000016;  // the device BACK key (Escape on the desktop)
inline constexpr int kMenu = 0x01000012;  // the device MENU key (menu key or F10)
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kEnter = 13;
inline constexpr int kBackspace = 8;
inline constexpr int kEscape = 27;
}  // namespace keys
