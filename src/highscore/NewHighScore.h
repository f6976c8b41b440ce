// NewHighScore: the high-score screen. It holds one score table per difficulty (Easy, Normal,
// Hard), each with a Local tab (the list kept on the device) and an Online tab (the list from the
// score server); the previous and next buttons page through the tables and wrap round, and the
// back button leaves. Every showing opens the Local tab of the current difficulty with the own
// entry highlighted, pauses the game clock and asks the server for the three online lists again;
// the Online tab stays dimmed until the shown table's list arrives. Built by the controller the
// first time it is asked for and kept; results come in through `add`.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/text/Text.h"
#include "runtime/time/Tween.h"

class BackButton;
class NewButton;
class RegHighScore;
class Vexilune;

class NewHighScore : public Clip {
 public:
  static constexpr int difficulties = 3;
  static constexpr double kFadeSeconds = 0.1;

  // The screen's texts in one interface language.
  struct Texts {
    Text title;
    std::array<Text, 3> heads;         // player, points, rounds
    std::array<Text, 3> difficulties;  // Easy, Normal, Hard
  };
  // The texts of the interface language in force ("en" for any other code).
  static const Texts& texts();

  // The shown table: 0 Easy, 1 Normal, 2 Hard.
  static int indi;

  explicit NewHighScore(Vexilune& sp);
  ~NewHighScore() override;

  // True while the Online tab is shown.
  bool online = false;
  std::shared_ptr<NewButton> locButt, globButt, prev, next;
  std::shared_ptr<BackButton> backButt;

  // The screen's own artwork (its backdrop and buttons), beneath the tables.
  DisplayObject* artwork() const { return artwork_.get(); }

  RegHighScore& table(int i) const { return *regScores_[static_cast<std::size_t>(std::clamp(i, 0, 2))]; }

  // Files a finished game in the table of the current difficulty.
  void add(const Text& name, double score, double path, double time);
  // The online list of table `ind` arrived.
  void onlineLoaded(int ind);

  // The difficulty option as a table index, held to 0..2.
  static int currentDifficulty();

 private:
  void entered();
  void left();
  void showLocalTab();
  void showOnlineTab();
  void page(int step);
  void leave();
  void putOnTop(RegHighScore& t);

  Vexilune& sp_;
  std::array<std::shared_ptr<RegHighScore>, 3> regScores_;
  std::shared_ptr<Tween> fade_;
  std::shared_ptr<DisplayObject> artwork_;
};
