/*
 * Steps through numbered frames by swapping each frame's layers in and out of the child list.
 * Every jump, step and tick goes through showFrame, which ignores a move to the frame already
 * shown. The frame count can exceed the stored layer sets, so each lookup checks the index and
 * treats a frame without a set as having no layers or label.
 */
#include "runtime/display/Clip.h"

#include <algorithm>

#include "runtime/time/FrameRegistry.h"

const std::string& Clip::currentLabel() const {
  static const std::string none;
  if (frame_ - 1 < static_cast<int>(frames_.size())) return frames_[frame_ - 1].label;
  return none;
}

void Clip::setFrames(std::vector<FrameLayers> frames, int insertAt) {
  frames_ = std::move(frames);
  insertAt_ = insertAt;
  totalFrames_ = std::max<int>(1, static_cast<int>(frames_.size()));
  frame_ = 1;
  // Only frame 1's layers are in the clip.
  if (!frames_.empty()) {
    int at = insertAt_;
    for (auto& l : frames_[0].layers) addChildAt(l, at++);
  }
}

// Direct children win over those inside the current frame's layers, which are searched one level
// deep.
std::shared_ptr<DisplayObject> Clip::frameChild(const std::string& name) const {
  if (auto c = getChildByName(name)) return c;
  if (frame_ - 1 >= static_cast<int>(frames_.size())) return nullptr;
  for (const auto& layer : frames_[static_cast<std::size_t>(frame_ - 1)].layers)
    if (auto holder = std::dynamic_pointer_cast<Container>(layer))
      if (auto c = holder->getChildByName(name)) return c;
  return nullptr;
}

void Clip::setTotalFrames(int n) { totalFrames_ = std::max(1, n); }

void Clip::showFrame(int f) {
  f = std::clamp(f, 1, totalFrames_);
  if (f == frame_) return;
  if (frame_ - 1 < static_cast<int>(frames_.size()))
    for (auto& l : frames_[frame_ - 1].layers) removeChild(l);
  frame_ = f;
  if (frame_ - 1 < static_cast<int>(frames_.size())) {
    // The child list may have shrunk since setFrames, so the insert position is limited to its
    // end.
    int at = std::min(insertAt_, numChildren());
    for (auto& l : frames_[frame_ - 1].layers) addChildAt(l, at++);
  }
  invalidate();
  frameChanged();
  auto it = scripts_.find(frame_);
  if (it != scripts_.end()) {
    // Runs from a copy, as the script may replace its own entry through addFrameScript. It comes
    // last, so it sees the new layers and may itself change frame.
    auto fn = it->second;
    fn();
  }
}

void Clip::gotoAndStop(int f) {
  // Cleared before the move, so that a script on the target frame can call play() and have it
  // last.
  playing_ = false;
  showFrame(f);
}

void Clip::gotoAndPlay(int f) {
  showFrame(f);
  play();
}

void Clip::play() {
  if (totalFrames_ <= 1) return;
  playing_ = true;
  // shared_from_this needs the clip to be owned by a shared_ptr already, so play() cannot be
  // called in a constructor.
  FrameRegistry::instance().addPlaying(std::static_pointer_cast<Clip>(shared_from_this()));
}

void Clip::stop() { playing_ = false; }

void Clip::nextFrame() { gotoAndStop(frame_ + 1); }
void Clip::prevFrame() { gotoAndStop(frame_ - 1); }

void Clip::addFrameScript(int f, std::function<void()> fn) { scripts_[f] = std::move(fn); }

void Clip::advance() {
  if (!playing_) return;
  // Wraps at the end: with three frames the ticks show 2, 3, 1.
  showFrame(frame_ >= totalFrames_ ? 1 : frame_ + 1);
}
