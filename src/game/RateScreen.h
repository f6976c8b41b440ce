// RateScreen: the prompt that asks the user to rate the app in the store, and the stored answer.
//
// The statics hold the answer ("isRating": an array whose first element is true once the user
// tapped Rate), loaded once at start-up by `initCheck`. A stored value of another shape counts as
// not rated; it is set aside with its file (its bytes are kept) and written over by the next Rate.
//
// The controller makes a prompt for each showing and disposes of it when it has left. The window,
// the title and the body are drawn once, at construction, into one bitmap at 1.5 times their size
// or the scale the prompt will be shown at, whichever is larger; only the two buttons stay live
// above it. Rate opens the edition's store page (a build setting; when it is empty nothing opens),
// stores the answer and closes; Cancel only closes. A close fades the prompt out over 0.4 s and
// takes it off; from the first close on the buttons do nothing, so the store page opens at most
// once. The prompt sends "rateDone" when it has left the display.
#pragma once

#include <memory>
#include <string>

#include "game/ArtBitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/time/Tween.h"

class SubmitButton;
class Vexilune;
struct RateScreenTexts;

class RateScreen : public Clip {
 public:
  static constexpr double kScale = 1.3;
  static constexpr double kBaseScale = 1.5;
  static constexpr double kFadeInSeconds = 0.5;
  static constexpr double kFadeOutSeconds = 0.4;

  // The store pages of the two editions, from the build's settings.
  struct StoreLinks {
    std::string free;
    std::string full;
  };
  static StoreLinks& storeLinks();

  // Loads the stored answer (once per run; again after `resetForTests`).
  static void initCheck();
  // True once Rate was tapped, in this run or an earlier one.
  static bool isRated();
  // Forgets the answer loaded and puts the build's store links back.
  static void resetForTests();
  // The texts of an interface language ("en" for one it does not know).
  static const RateScreenTexts& texts(const std::string& language);

  explicit RateScreen(Vexilune& controller);
  ~RateScreen() override;

  SubmitButton& rateButton() const { return *rate_; }
  SubmitButton& cancelButton() const { return *cancel_; }
  // The window, title and body as drawn.
  const std::shared_ptr<Bitmap>& base() const { return base_.bitmap(); }
  // A close has begun: the buttons do nothing any more.
  bool closing() const { return closing_; }
  void dispose() override;

 private:
  void adoptButton(std::shared_ptr<SubmitButton>& slot, const char* name);
  void entered();
  void rate();
  void close();

  Vexilune& sp_;
  ArtBitmap base_{10};  // the window and its texts
  std::shared_ptr<SubmitButton> rate_, cancel_;
  std::shared_ptr<Tween> fade_;
  bool closing_ = false;
};

struct RateScreenTexts {
  const char* code;
  const char16_t* title;
  const char16_t* body;
  const char16_t* cancel;
  const char16_t* rate;
};
