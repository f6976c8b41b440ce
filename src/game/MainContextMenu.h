// MainContextMenu: the menu that slides up from the foot of the screen when the menu button of the
// menu row is tapped. It offers six entries: a new game, the choice of word list and category, the
// choice of one or two players, the high scores, the settings and a pause. Each entry first has the
// controller close the menu, then starts its action. The captions are artwork, one label clip per
// interface language, of which only the chosen language's shows.
//
// While it is on the stage it takes the keyboard focus, and the MENU key (or key code 95), the BACK
// key and the LEFT arrow close it on key-down; their key-down and key-up go no further. A key whose
// key-down closed the menu keeps its key-up from every other handler even when it is held past the
// slide-out: the menu then stays, out of sight with the focus, until that key-up.
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>

#include "game/results/ResultButton.h"
#include "runtime/display/Clip.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/time/Tween.h"

class Vexilune;

class MainContextMenu : public Clip {
 public:
  // The entries, in the order of the artwork's buttons.
  enum class Entry { WordList, NewGame, Players, HighScore, Settings, Pause };
  static constexpr int kEntries = 6;
  // The second key code that works as the MENU key.
  static constexpr int kMenuKeyAlt = 95;
  // The menu is drawn this wide; it is scaled to the design width.
  static constexpr double kArtWidth = 852;

  explicit MainContextMenu(Vexilune& sp);
  ~MainContextMenu() override;

  // Slides the menu out and takes it off the display; nothing when it is not on the stage. A call
  // during the slide-out starts the slide and the fade again from where they are.
  void close();
  bool closing() const { return closing_; }
  ResultButton& button(Entry e) const { return *buttons_[static_cast<size_t>(e)]; }
  // The label clip shown, by its language code; empty when none shows.
  std::string shownLabels() const;
  // Where the menu comes to rest: its top edge once it has slid up.
  double restingY() const;

 private:
  void applyLanguage();
  void shown();
  void left();
  void chosen(Entry e);
  void key(Event& e);
  void takeOff();
  void listenToStageKeys();

  Vexilune& sp_;
  std::array<std::shared_ptr<ResultButton>, kEntries> buttons_;
  std::array<std::shared_ptr<DisplayObject>, 5> labels_;
  double artHeight_ = 0;
  std::shared_ptr<Tween> slide_, fade_;
  Subscription stageDown_, stageUp_;
  // The keys whose key-down the menu took and whose key-up has not come yet.
  std::set<int> held_;
  bool closing_ = false;
  // Slid out, but kept on the stage until the keys in `held_` are up.
  bool slidOut_ = false;
};
