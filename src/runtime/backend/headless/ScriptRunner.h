// ScriptRunner: drives the app with no window on the virtual clock. A script is a text file with
// one command a line:
//   wait MS                 let MS milliseconds of virtual time pass
//   tap X Y [MS]            press at stage pixel (X, Y), hold MS (default 50), release
//   down X Y | move X Y | up X Y
//   drag X1 Y1 X2 Y2 [MS]   press, move over MS (default 300) frame by frame, release
//   tapon PATH              tap (held 100 ms) at the middle of the visible object PATH names
//   dragon DX DY MS PATH    drag from the middle of that object by (DX, DY) over MS
//                           (PATH: the rest of the line, as `Inspector::find` reads it; a path
//                           that names nothing ends the run with status 1)
//   key NAME                back, menu, left, right, up, down, enter, backspace, or a letter/digit
//   type TEXT               text typed into the focused field (the rest of the line)
//   resize W H              the window changes size
//   deactivate | activate   the app loses or regains focus
//   shot NAME.png           a screenshot into the shots folder
//   dump NAME.json          the inspector's read-out into the shots folder
//   quit                    the window closes: deactivate, then the run ends
// A line starting with '#' is a comment. Coordinates are numbers within ±1e6, sizes whole numbers
// from 0 to CommandLine::kMaxSide, and a time (MS) at most `kMaxMs` (24 hours of virtual time);
// nothing else may follow a command's words. A line that does not fit ends the run with status 2
// and is echoed with its control characters escaped; a shot or dump that cannot be written ends
// it with status 1.
#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>

#include "runtime/display/Geometry.h"

class Application;

class ScriptRunner {
 public:
  static constexpr double kMaxMs = 24.0 * 60 * 60 * 1000;

  enum class Outcome { Done, Malformed, Failed };

  ScriptRunner(Application& app, std::filesystem::path shotsDir);
  // Runs the whole script; returns 0, 2 on a malformed line or 1 when a command failed (both told
  // on standard error).
  int run(std::istream& script);
  // One command.
  Outcome command(const std::string& line);
  bool quitRequested() const { return quit_; }
  // The line as it is echoed: backslash, quote and control characters escaped.
  static std::string escaped(const std::string& line);

 private:
  void advance(double ms);
  void tap(double x, double y, double hold);
  void drag(double x1, double y1, double x2, double y2, double ms);
  // The middle of the visible object `path` names, in stage pixels; told on standard error when
  // there is none.
  std::optional<Point> middleOf(const std::string& path) const;
  Outcome shot(const std::string& name);
  Outcome dump(const std::string& name);
  Application& app_;
  std::filesystem::path shots_;
  bool quit_ = false;
};
