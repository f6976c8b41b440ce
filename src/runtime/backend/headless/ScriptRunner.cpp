/*
 * Drives the application from a text script, one command a line. run() hands each line to
 * command(), which checks all its words before it touches the application, so a malformed line has
 * no partial effect. Virtual time moves only through advance(), called by waits, gestures, keys
 * and typing; other commands take no time. The outcome of a command decides whether run() goes on
 * or ends with 1 (failed) or 2 (not understood).
 */
#include "runtime/backend/headless/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "runtime/Application.h"
#include "runtime/CommandLine.h"
#include "runtime/Inspector.h"
#include "runtime/time/Scheduler.h"

ScriptRunner::ScriptRunner(Application& app, std::filesystem::path shotsDir) : app_(app), shots_(std::move(shotsDir)) {}

void ScriptRunner::advance(double ms) { Scheduler::instance().advance(ms); }

namespace {

// Shot and dump names stay inside the shots folder.
bool plainFileName(const std::string& n) {
  return !n.empty() && n.find('/') == std::string::npos && n != "." && n != ".." && n[0] != '.';
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The words after the command as numbers, each finite and written whole ("12", "-3.5", "1e3");
// nullopt when one is not.
std::optional<std::vector<double>> numbers(const std::vector<std::string>& w) {
  std::vector<double> out;
  // Starts at 1 to leave out the command word, so a command with no further words gives an empty
  // list, not nullopt.
  for (size_t i = 1; i < w.size(); ++i) {
    double d;
    auto [end, ec] = std::from_chars(w[i].data(), w[i].data() + w[i].size(), d);
    // from_chars stops at the first character that does not fit, so "12px" is caught by the end
    // check; "inf" and "nan" do parse and need the finite check.
    if (ec != std::errc() || end != w[i].data() + w[i].size() || !std::isfinite(d)) return std::nullopt;
    out.push_back(d);
  }
  return out;
}

// Stage positions a script may name: far beyond any screen, and small enough that no sum overflows.
constexpr double kMaxCoordinate = 1e6;

// `n` numbers given, or `n - 1` when the last may be left out.
bool count(const std::vector<double>& v, size_t n, bool lastOptional) {
  // With n = 3 and an optional last number, "tap 10 20" and "tap 10 20 80" both pass.
  return v.size() == n || (lastOptional && v.size() + 1 == n);
}

// Reads the first n values without a length check, so callers must test the count first.
bool positions(const std::vector<double>& v, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (std::abs(v[i]) > kMaxCoordinate) return false;
  return true;
}

}  // namespace

// Makes script text readable in messages: a byte 0x1B prints as \x1b. Bytes from 0x80 up pass
// unchanged, which keeps UTF-8 names legible; the unsigned loop variable keeps them from comparing
// as negative.
std::string ScriptRunner::escaped(const std::string& line) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : line) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

ScriptRunner::Outcome ScriptRunner::command(const std::string& line) {
  const std::vector<std::string> w = words(line);
  // Blank lines and comments count as done, so run() passes over them.
  if (w.empty() || w[0][0] == '#') return Outcome::Done;
  const std::string& cmd = w[0];
  // Times are bounded (kMaxMs of virtual time a command), so no line runs for hours or overflows
  // a count of steps.
  auto time = [](double ms) { return ms >= 0 && ms <= kMaxMs; };
  std::vector<double> v;
  // Only commands whose words are all numbers are parsed here; the others read their words
  // themselves.
  if (cmd == "wait" || cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up" || cmd == "drag" ||
      cmd == "resize") {
    std::optional<std::vector<double>> given = numbers(w);
    if (!given) return Outcome::Malformed;
    v = std::move(*given);
  }
  if (cmd == "wait") {
    if (!count(v, 1, false) || !time(v[0])) return Outcome::Malformed;
    advance(v[0]);
  } else if (cmd == "tap") {
    // The order of the tests matters: the count guards the reads of v[0] to v[2] that follow.
    if (!count(v, 3, true) || !positions(v, 2) || (v.size() == 3 && !time(v[2]))) return Outcome::Malformed;
    tap(v[0], v[1], v.size() == 3 ? v[2] : 50);
  } else if (cmd == "down" || cmd == "move" || cmd == "up") {
    if (!count(v, 2, false) || !positions(v, 2)) return Outcome::Malformed;
    if (cmd == "down") app_.pointerDown(v[0], v[1]);
    else if (cmd == "move") app_.pointerMove(v[0], v[1]);
    else app_.pointerUp(v[0], v[1]);
  } else if (cmd == "drag") {
    if (!count(v, 5, true) || !positions(v, 4) || (v.size() == 5 && !time(v[4]))) return Outcome::Malformed;
    drag(v[0], v[1], v[2], v[3], v.size() == 5 ? v[4] : 300);
  } else if (cmd == "tapon" || cmd == "dragon") {
    // The path is the rest of the line after the numbers: names may hold blanks.
    const size_t numbersGiven = cmd == "dragon" ? 3 : 0;
    // The command, its numbers and at least one word of path.
    if (w.size() < numbersGiven + 2) return Outcome::Malformed;
    std::istringstream in(line);
    std::vector<std::string> head(numbersGiven + 1);
    // In "dragon 0 -50 300 big list" the head takes the first four words and the path is "big
    // list". The head keeps the command in front because numbers() skips the first word; for
    // "tapon" it yields an empty list.
    for (auto& word : head) in >> word;
    std::string path;
    std::getline(in >> std::ws, path);
    std::optional<std::vector<double>> given = numbers(head);
    if (!given || (cmd == "dragon" && (!positions(*given, 2) || !time((*given)[2])))) return Outcome::Malformed;
    auto at = middleOf(path);
    // The line is well formed but its target is not there, hence Failed and not Malformed;
    // middleOf() has already printed the name.
    if (!at) return Outcome::Failed;
    if (cmd == "tapon") tap(at->x, at->y, 100);
    else drag(at->x, at->y, at->x + (*given)[0], at->y + (*given)[1], (*given)[2]);
  } else if (cmd == "key") {
    if (w.size() != 2) return Outcome::Malformed;
    const std::string& k = w[1];
    int code = 0;
    if (k == "back") code = keys::kBack;
    else if (k == "menu") code = keys::kMenu;
    else if (k == "left") code = keys::kLeft;
    else if (k == "right") code = keys::kRight;
    else if (k == "up") code = keys::kUp;
    else if (k == "down") code = keys::kDown;
    else if (k == "enter") code = keys::kEnter;
    else if (k == "backspace") code = keys::kBackspace;
    else if (k.size() == 1 && isalnum(static_cast<unsigned char>(k[0])))
      code = toupper(static_cast<unsigned char>(k[0]));
    else return Outcome::Malformed;
    // Press and release come at the same virtual time; the frame after them lets the application
    // react before the next command.
    app_.key(code, true);
    app_.key(code, false);
    advance(Scheduler::kFrameMs);
  } else if (cmd == "type") {
    // The rest of the line after "type" and one space, as it stands.
    std::string rest = line.substr(line.find("type") + 4);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    app_.textInput(text::fromUtf8(rest));
    advance(Scheduler::kFrameMs);
  } else if (cmd == "resize") {
    // Whole numbers within the bounds only, so the casts to int below lose nothing.
    auto side = [](double d) { return d >= 0 && d <= CommandLine::kMaxSide && d == std::floor(d); };
    if (!count(v, 2, false) || !side(v[0]) || !side(v[1])) return Outcome::Malformed;
    app_.resize(static_cast<int>(v[0]), static_cast<int>(v[1]));
  } else if (cmd == "deactivate" || cmd == "activate") {
    if (w.size() != 1) return Outcome::Malformed;
    app_.setActive(cmd == "activate");
  } else if (cmd == "shot" || cmd == "dump") {
    if (w.size() != 2 || !plainFileName(w[1])) return Outcome::Malformed;
    return cmd == "shot" ? shot(w[1]) : dump(w[1]);
  } else if (cmd == "quit") {
    if (w.size() != 1) return Outcome::Malformed;
    // The application is deactivated before the script ends; the outcome is still Done, so run()
    // returns 0.
    app_.setActive(false);
    quit_ = true;
  } else {
    return Outcome::Malformed;
  }
  return Outcome::Done;
}

void ScriptRunner::tap(double x, double y, double hold) {
  app_.pointerDown(x, y);
  advance(hold);
  app_.pointerUp(x, y);
  advance(Scheduler::kFrameMs);
}

void ScriptRunner::drag(double x1, double y1, double x2, double y2, double ms) {
  app_.pointerDown(x1, y1);
  // At most kMaxMs / kFrameMs steps: well inside an int.
  const int steps = std::max(1, static_cast<int>(ms / Scheduler::kFrameMs));
  for (int i = 1; i <= steps; ++i) {
    // Time passes before each move, so the press is held for a step first. From 0 to 100 in four
    // steps the moves go to 25, 50, 75 and 100, the last one meeting the release.
    advance(ms / steps);
    app_.pointerMove(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
  }
  app_.pointerUp(x2, y2);
  advance(Scheduler::kFrameMs);
}

// Looked up when the command runs, so it finds the object where the preceding commands have left
// it.
std::optional<Point> ScriptRunner::middleOf(const std::string& path) const {
  const DisplayObject* o = Inspector::find(app_.stage(), path);
  if (!o) {
    std::cerr << "script: nothing visible is named \"" << escaped(path) << "\"\n";
    return std::nullopt;
  }
  Rect b = o->getBounds(nullptr);
  return Point{b.x + b.width / 2, b.y + b.height / 2};
}

ScriptRunner::Outcome ScriptRunner::shot(const std::string& name) {
  std::error_code ec;
  // The error code is not looked at: if the folder cannot be made, the write below fails and
  // reports it.
  std::filesystem::create_directories(shots_, ec);
  if (!app_.writePng((shots_ / name).string())) {
    std::cerr << "shot: cannot write " << (shots_ / name).string() << "\n";
    return Outcome::Failed;
  }
  return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::dump(const std::string& name) {
  std::error_code ec;
  std::filesystem::create_directories(shots_, ec);
  std::ofstream out(shots_ / name);
  out << Inspector::dump(app_.stage());
  // Closed before the test, because buffered text may reach the disk only now; a failure left to
  // the destructor would go unnoticed.
  out.close();
  if (!out) {
    std::cerr << "dump: cannot write " << (shots_ / name).string() << "\n";
    return Outcome::Failed;
  }
  return Outcome::Done;
}

int ScriptRunner::run(std::istream& script) {
  std::string line;
  int no = 0;
  // quit_ is tested before reading, so lines after "quit" are not even read.
  while (!quit_ && std::getline(script, line)) {
    ++no;
    switch (command(line)) {
      case Outcome::Done:
        break;
      case Outcome::Malformed:
        std::cerr << "script line " << no << ": cannot understand \"" << escaped(line) << "\"\n";
        return 2;
      case Outcome::Failed:
        std::cerr << "script line " << no << ": the run stops here\n";
        return 1;
    }
  }
  // getline ends the loop in the same way at the end of the script and on a read error; only bad()
  // tells a broken read from a finished script.
  if (script.bad()) {
    std::cerr << "script: cannot be read after line " << no << "\n";
    return 1;
  }
  return 0;
}
