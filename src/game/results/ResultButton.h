// ResultButton: the two-state button of every dialog, overlay and menu. It shows its pressed look
// (the artwork's `pressed_mc`) while the pointer is down on it, plays a tap sound on the press, and
// sends "interaction" on a click unless it is deactivated (alpha 0.37).
//
// Bitmap mode: both looks, with the text field and check mark drawn over them, are rendered once
// at 1.4 times size into bitmaps shown scaled back down, so they stay sharp while the stage draws
// at low quality; they are rendered again only when a text changes. Plain mode: the artwork stays
// as drawn and the pressed look is shown through its alpha.
#pragma once

#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/time/Tween.h"

class EasyButton;

class ResultButton : public Clip {
 public:
  // `symbol`: the artwork. `addme`: extra pixels on both bitmaps' width and height, so a text may
  // reach past its look. `noListeners`: the owner drives the button through over/out/clicked2.
  explicit ResultButton(const std::string& symbol, double addme = 0, bool createBitmaps = true, bool upQuality = false,
                        bool noListeners = false);
  // A button made of artwork that another symbol already placed: it takes the clip's place, name
  // and children.
  struct Adopt {};
  ResultButton(Adopt, Clip& placed, double addme = 0, bool createBitmaps = true);
  // Replaces the named child of `parent` by a button of class T made of it (T takes Adopt, the clip
  // and `args`); null when there is no such child.
  template <typename T = ResultButton, typename... Args>
  static std::shared_ptr<T> adoptChild(Container& parent, const std::string& name, Args... args) {
    auto placed = parent.child<Clip>(name);
    if (!placed) return nullptr;
    int at = parent.getChildIndex(placed.get());
    auto button = make<T>(Adopt{}, *placed, args...);
    parent.removeChild(placed);
    parent.addChildAt(button, at);
    return button;
  }
  ~ResultButton() override;

  bool altSound = false;
  std::shared_ptr<EasyButton> choic;
  std::weak_ptr<DisplayObject> mother;
  std::shared_ptr<Sprite> topper = make<Sprite>();

  void setMytext(const Text& t);
  // The label the button shows (empty when its artwork has no text field).
  Text mytext() const { return text_ ? text_->text() : Text(); }
  void setButtontext(const Text& t);
  void setBottomtext(const Text& t);
  void setButtonaddytext(const Text& t);
  void setBottomaddytext(const Text& t);
  virtual void redrawPressed();
  virtual void redrawBottom();
  virtual void deactivate();
  virtual void activate();
  virtual void over();
  virtual void out();
  virtual void clicked2();
  void dispose() override;
  virtual void hide();

  bool deactivated() const { return deactivated_; }
  bool pressedShown() const;
  bool bitmapMode() const { return bitmapMode_; }
  const std::shared_ptr<BitmapData>& pressedBitmapData() const { return pressedData_; }
  const std::shared_ptr<BitmapData>& normalBitmapData() const { return normalData_; }

 private:
  void setUp();
  void render(const std::shared_ptr<BitmapData>& data, const std::shared_ptr<Sprite>& holder);
  void setLookText(const std::shared_ptr<Sprite>& holder, const char* field, const Text& t);
  void fadeTo(double alpha, bool hideAtEnd);

  static constexpr double kScale = 1.4;
  bool bitmapMode_;
  bool noListeners_;
  double addme_;
  bool deactivated_ = false;
  bool over_ = false;
  std::shared_ptr<TextField> text_;
  std::shared_ptr<Sprite> pressedHolder_, normalHolder_;
  std::shared_ptr<BitmapData> pressedData_, normalData_;
  std::shared_ptr<Bitmap> pressedBitmap_, normalBitmap_;
  std::shared_ptr<DisplayObject> pressedMc_;
  std::shared_ptr<Tween> tween_;
  std::vector<ListenerId> listeners_;
  Subscription stageUp_;
};
