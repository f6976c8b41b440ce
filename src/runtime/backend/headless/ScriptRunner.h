// ScriptRunner: drives the app with no window on the virtual clock. A script is a text file with
// one command a line ('#' starts a comment):
//   wait MS                 let MS milliseconds of virtual time pass
//   tap X Y [MS]            press at stage pixel (X, Y), hold MS (default 50), release
//   down X Y | move X Y | up X Y
//   drag X1 Y1 X2 Y2 [MS]   press, move over MS (default 300) frame by frame, release
//   key NAME                back, menu, left, right, up, down, enter, backspace, or a letter/digit
//   type TEXT               text typed into the focused field (the rest of the line)
//   resize W H              the window changes size
//   deactivate | activate   the app loses or regains focus
//   shot NAME.png           a screenshot into the shots folder
//   dump NAME.json          the inspector's read-out into the shots folder
//   quit                    the window closes: deactivate, then the run ends
#pragma once

#include <filesystem>
#include <istream>
#include <string>

class Application;

class ScriptRunner {
 public:
  ScriptRunner(Application& app, std::filesystem::path shotsDir);
  // Runs the whole script; returns 0, or 2 on a malformed line (reported on stderr).
  int run(std::istream& script);
  // One command; false when malformed.
  bool command(const std::string& line);
  bool quitRequested() const { return quit_; }

 private:
  void advance(double ms);
  Application& app_;
  std::filesystem::path shots_;
  bool quit_ = false;
};
