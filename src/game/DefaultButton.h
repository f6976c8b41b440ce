// DefaultButton: the base of the game's large text buttons. While the pointer is held on it, its
// pressed layer takes the alpha of its background picture (so the picture shows doubled, denser);
// it plays its own click sound on the press and sends "interaction" on a click unless it is
// deactivated.
#pragma once

#include "audio/SoundObject.h"
#include "runtime/display/Container.h"
#include "runtime/time/Tween.h"

class DefaultButton : public Sprite {
 public:
  explicit DefaultButton(bool no = true);
  ~DefaultButton() override;

  void deactivate();
  void activate();
  void hide();

  bool deactivated() const { return deactivated_; }
  bool held() const { return held_; }
  const std::shared_ptr<DisplayObject>& background() const { return b; }
  const std::shared_ptr<DisplayObject>& pressedLayer() const { return press; }

 protected:
  void specialConstruct(std::shared_ptr<DisplayObject> overr);
  void unwire();
  std::shared_ptr<DisplayObject> b;
  std::shared_ptr<DisplayObject> press;

 private:
  void pointerDown();
  void release();
  void fadeTo(double alpha, bool hideAtEnd);
  bool deactivated_ = false;
  bool held_ = false;
  SoundObject click_{"sound/click.mp3"};
  std::shared_ptr<Tween> tween_;
  std::vector<ListenerId> listeners_;
  Subscription stageUp_;
};
