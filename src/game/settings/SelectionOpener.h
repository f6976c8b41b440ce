// SelectionOpener: opens the list dialogs of the settings over their own black backdrop and closes
// them again. It owns the backdrop (`fader`, under the list dialogs and the audio dialog) and the
// one list dialog open at a time: a dialog is built anew for each opening, centred on the design
// size over the backdrop, and disposed of when its flow is done with it. The backdrop fades in
// from where it is: from nothing when it was away, or on from its present darkness when a
// follow-up dialog takes over from one that just closed, so it never blinks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.h"
#include "runtime/text/Text.h"

class Fader;
class GeneralSelection;
class Vexilune;

class SelectionOpener {
 public:
  static constexpr double kBackdropAlpha = 0.9;
  static constexpr double kBackdropSeconds = 0.5;

  // What a list dialog shows (the arguments of `GeneralSelection` the settings choose).
  struct Dialog {
    // A single choice with the backdrop at its usual darkness.
    Dialog(std::string s, std::vector<Text> l, int m, Text t, Text b)
        : status(std::move(s)), labels(std::move(l)), marked(m), title(std::move(t)), bottom(std::move(b)) {}
    std::string status;  // the screen state while it shows
    std::vector<Text> labels;
    int marked = -1;  // single choice: the row marked at first
    Text title;
    Text bottom;  // the bottom button's text
    bool multi = false;
    std::shared_ptr<std::vector<bool>> flags;  // multiple choice: the checked rows, changed in place
    double backdrop = kBackdropAlpha;          // how dark the backdrop goes under it
  };

  explicit SelectionOpener(Vexilune& sp);
  ~SelectionOpener();
  SelectionOpener(const SelectionOpener&) = delete;
  SelectionOpener& operator=(const SelectionOpener&) = delete;

  // Opens a dialog over the backdrop; `onDone` and `onNone` run on its "done" and "none". False
  // (and nothing opens) while another is open.
  bool open(Dialog d, std::function<void()> onDone, std::function<void()> onNone);
  // Stops listening to the open dialog, disposes of it and drops it.
  void close();
  // The row the open dialog has marked, when it lies in [0, count); else −1.
  int chosenRow(int count) const;
  // Puts the backdrop on top of the controller and fades it to `alpha`.
  void showBackdrop(double alpha);
  // Fades the backdrop out from its present alpha and takes it off the controller.
  void fadeBackdropOut();

  const std::shared_ptr<GeneralSelection>& selection() const { return selection_; }
  const std::shared_ptr<Fader>& fader() const { return fader_; }

 private:
  Vexilune& sp_;
  std::shared_ptr<Fader> fader_;
  std::shared_ptr<GeneralSelection> selection_;
  ListenerId done_ = 0, none_ = 0;
};
