// Clip: an instance of an art symbol, or of a symbol the code builds. It is a container whose named
// children come from the artwork, with numbered frames (1-based) that it shows one at a time:
// gotoAndStop, play, stop, and one frame further per tick while playing (only while on stage).
// A frame's own picture is a child layer that the clip swaps when the frame changes; subclasses
// that compute their frames override frameChanged().
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "runtime/display/Container.h"

class Clip : public Container {
 public:
  Clip() = default;

  int currentFrame() const { return frame_; }
  int totalFrames() const { return totalFrames_; }
  bool isPlaying() const { return playing_; }
  const std::string& currentLabel() const;

  void gotoAndStop(int frame);
  void gotoAndPlay(int frame);
  void play();
  void stop();
  void nextFrame();
  void prevFrame();

  // Runs each time the clip arrives on `frame` (like a script on that frame of the artwork).
  void addFrameScript(int frame, std::function<void()> fn);

  // The artwork's frames: for each frame, the layers shown only on it (null: nothing of its own).
  struct FrameLayers {
    std::vector<std::shared_ptr<DisplayObject>> layers;  // placed in the clip in artwork order
    std::string label;
  };
  void setFrames(std::vector<FrameLayers> frames, int insertAt);
  void setTotalFrames(int n);

  // Called by the frame loop once per tick.
  void advance();

  // A named child of the clip, or of the picture its current frame shows (the artwork puts a
  // frame's named children in that frame's own layer).
  std::shared_ptr<DisplayObject> frameChild(const std::string& name) const;
  template <typename T>
  std::shared_ptr<T> frameChild(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(frameChild(name));
  }

  // Called once the artwork has filled this clip (game classes bind their named children here).
  virtual void artReady() {}

 protected:
  virtual void frameChanged() {}

 private:
  void showFrame(int frame);
  int frame_ = 1;
  int totalFrames_ = 1;
  bool playing_ = false;
  std::vector<FrameLayers> frames_;
  int insertAt_ = 0;
  std::map<int, std::function<void()>> scripts_;
};
