/*
 * Moves a property from start to end by elapsed time, not by counting ticks, so a late tick lands
 * where the tween should be by then. start() registers the tween with the scheduler, which then
 * calls step() at each tick until running_ is false. Stopping just clears that flag: the value
 * stays where it was.
 */
#include "runtime/time/Tween.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/time/Scheduler.h"

std::shared_ptr<Tween> Tween::start(std::weak_ptr<void> life, const void* key, std::string prop, Setter set,
                                    double from, double to, double seconds, Ease e) {
  std::shared_ptr<Tween> tw(new Tween());
  tw->life_ = std::move(life);
  tw->key_ = key;
  tw->prop_ = std::move(prop);
  tw->set_ = std::move(set);
  tw->from_ = from;
  tw->to_ = to;
  tw->durationMs_ = seconds * 1000.0;
  tw->startMs_ = Scheduler::instance().now();
  tw->ease_ = e;
  tw->running_ = true;
  tw->value_ = from;
  Scheduler::instance().addTween(tw);  // stops the tween running on the same property
  if (!tw->life_.expired()) tw->set_(from);
  return tw;
}

std::shared_ptr<Tween> Tween::start(const std::shared_ptr<DisplayObject>& o, Prop p, double from, double to,
                                    double seconds, Ease e) {
  // The setters capture a weak pointer, so a tween in the scheduler's list does not keep its
  // object alive.
  std::weak_ptr<DisplayObject> w = o;
  Setter set;
  const char* name = "";
  switch (p) {
    case Prop::X:
      name = "x";
      set = [w](double v) {
        if (auto s = w.lock()) s->setX(v);
      };
      break;
    case Prop::Y:
      name = "y";
      set = [w](double v) {
        if (auto s = w.lock()) s->setY(v);
      };
      break;
    case Prop::ScaleX:
      name = "scaleX";
      set = [w](double v) {
        if (auto s = w.lock()) s->setScaleX(v);
      };
      break;
    case Prop::ScaleY:
      name = "scaleY";
      set = [w](double v) {
        if (auto s = w.lock()) s->setScaleY(v);
      };
      break;
    case Prop::Alpha:
      name = "alpha";
      set = [w](double v) {
        if (auto s = w.lock()) s->setAlpha(v);
      };
      break;
    case Prop::Rotation:
      name = "rotation";
      set = [w](double v) {
        if (auto s = w.lock()) s->setRotation(v);
      };
      break;
  }
  // The object's address and the property's name form the identity by which addTween() finds the
  // tween to replace.
  return start(std::weak_ptr<void>(o), o.get(), name, std::move(set), from, to, seconds, e);
}

std::shared_ptr<Tween> Tween::fade(const std::shared_ptr<DisplayObject>& o, double alpha, double seconds,
                                   bool hideAtEnd) {
  auto tw = start(o, Prop::Alpha, o->alpha(), alpha, seconds, Ease::Linear);
  if (hideAtEnd) {
    std::weak_ptr<DisplayObject> w = o;
    // A fade stopped before its last step sends no motionFinish, so a newer alpha tween also
    // cancels the hiding.
    tw->once("motionFinish", [w](Event&) {
      if (auto s = w.lock()) s->setVisible(false);
    });
  }
  return tw;
}

void Tween::stop() { running_ = false; }

bool Tween::step(double nowMs) {
  if (!running_) return false;
  if (life_.expired()) {
    running_ = false;
    return false;
  }
  // A duration of zero or less counts as finished at the first step, which also avoids dividing by
  // zero.
  double t = durationMs_ <= 0 ? 1.0 : (nowMs - startMs_) / durationMs_;
  bool done = t >= 1.0;
  // The end value is taken exactly, without rounding error. Halfway from 10 to 20, RegularIn gives
  // 10 + 10 * 0.25 = 12.5.
  value_ = done ? to_ : from_ + (to_ - from_) * ease(ease_, t);
  set_(value_);
  // Listeners may drop the last outside reference; this one lasts until step() returns.
  auto keep = shared_from_this();
  dispatch("motionChange");
  if (done) {
    // Cleared before the event, so a listener already sees the tween as over and can start another
    // on the same property.
    running_ = false;
    dispatch("motionFinish");
  }
  return running_;
}
