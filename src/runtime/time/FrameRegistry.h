// FrameRegistry: the display objects that asked for a per-frame event, and the clips that play.
// The frame loop sends "enterFrame" to the first and advances the second, once per tick. Both are
// held weakly: an object that dies simply drops out.
#pragma once

#include <memory>
#include <vector>

class DisplayObject;
class Clip;

class FrameRegistry {
 public:
  static FrameRegistry& instance();
  void add(std::weak_ptr<DisplayObject> o);
  void addPlaying(std::weak_ptr<Clip> c);
  // One tick: enterFrame to every live listener, then every playing clip on stage moves a frame.
  void tick();
  // Whether a tick would do anything: a live object listens for "enterFrame", or a clip plays
  // on stage (one off stage does not move).
  bool busy() const;
  void clear();

 private:
  std::vector<std::weak_ptr<DisplayObject>> listeners_;
  std::vector<std::weak_ptr<Clip>> playing_;
};
