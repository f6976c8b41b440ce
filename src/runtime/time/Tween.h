// Tween: moves one numeric property from a start to an end value over a time, with an easing.
// The property takes the start value at once; every tick it steps ("motionChange") and at the end
// it takes the end value ("motionFinish"). A new tween on the same property of the same object
// stops the one running there, so the last request wins. The tween holds its target weakly: when
// the target dies the tween ends quietly.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/events/EventDispatcher.h"
#include "runtime/time/Ease.h"

class DisplayObject;

class Tween : public EventDispatcher, public std::enable_shared_from_this<Tween> {
 public:
  using Setter = std::function<void(double)>;
  enum class Prop { X, Y, ScaleX, ScaleY, Alpha, Rotation };

  // Any numeric property: `life` tells whether the target still exists, (key, prop) names the
  // property for the "one tween per property" rule.
  static std::shared_ptr<Tween> start(std::weak_ptr<void> life, const void* key, std::string prop, Setter set,
                                      double from, double to, double seconds, Ease e = Ease::Linear);
  // A display property.
  static std::shared_ptr<Tween> start(const std::shared_ptr<DisplayObject>& o, Prop p, double from, double to,
                                      double seconds, Ease e = Ease::Linear);

  // Fades an object's alpha linearly from where it is to `alpha`; with `hideAtEnd` the object
  // becomes invisible when the fade ends.
  static std::shared_ptr<Tween> fade(const std::shared_ptr<DisplayObject>& o, double alpha, double seconds,
                                     bool hideAtEnd = false);

  void stop();
  bool running() const { return running_; }
  double value() const { return value_; }
  double finish() const { return to_; }

  // Called by the scheduler once per tick. Returns false when the tween is over.
  bool step(double nowMs);

  const void* key() const { return key_; }
  const std::string& prop() const { return prop_; }

 private:
  Tween() = default;
  std::weak_ptr<void> life_;
  const void* key_ = nullptr;
  std::string prop_;
  Setter set_;
  double from_ = 0, to_ = 0, durationMs_ = 0, startMs_ = 0, value_ = 0;
  Ease ease_ = Ease::Linear;
  bool running_ = false;
};
