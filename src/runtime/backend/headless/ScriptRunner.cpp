#include "runtime/backend/headless/ScriptRunner.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "runtime/Application.h"
#include "runtime/Inspector.h"
#include "runtime/time/Scheduler.h"

ScriptRunner::ScriptRunner(Application& app, std::filesystem::path shotsDir) : app_(app), shots_(std::move(shotsDir)) {}

void ScriptRunner::advance(double ms) { Scheduler::instance().advance(ms); }

namespace {
// Shot and dump names stay inside the shots folder.
bool plainFileName(const std::string& n) {
  return !n.empty() && n.find('/') == std::string::npos && n != "." && n != ".." && n[0] != '.';
}
}  // namespace

bool ScriptRunner::command(const std::string& raw) {
  std::string line = raw.substr(0, raw.find('#') == 0 ? 0 : std::string::npos);
  std::istringstream in(line);
  std::string cmd;
  if (!(in >> cmd)) return true;
  if (cmd == "wait") {
    double ms;
    if (!(in >> ms) || ms < 0) return false;
    advance(ms);
  } else if (cmd == "tap") {
    double x, y, hold = 50;
    if (!(in >> x >> y)) return false;
    in >> hold;
    app_.pointerDown(x, y);
    advance(hold);
    app_.pointerUp(x, y);
    advance(Scheduler::kFrameMs);
  } else if (cmd == "down" || cmd == "move" || cmd == "up") {
    double x, y;
    if (!(in >> x >> y)) return false;
    if (cmd == "down") app_.pointerDown(x, y);
    else if (cmd == "move") app_.pointerMove(x, y);
    else app_.pointerUp(x, y);
  } else if (cmd == "drag") {
    double x1, y1, x2, y2, ms = 300;
    if (!(in >> x1 >> y1 >> x2 >> y2)) return false;
    in >> ms;
    app_.pointerDown(x1, y1);
    int steps = std::max(1, static_cast<int>(ms / Scheduler::kFrameMs));
    for (int i = 1; i <= steps; ++i) {
      advance(ms / steps);
      app_.pointerMove(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
    }
    app_.pointerUp(x2, y2);
    advance(Scheduler::kFrameMs);
  } else if (cmd == "key") {
    std::string k;
    if (!(in >> k)) return false;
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
    else return false;
    app_.key(code, true);
    app_.key(code, false);
    advance(Scheduler::kFrameMs);
  } else if (cmd == "type") {
    std::string rest;
    std::getline(in, rest);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    app_.textInput(text::fromUtf8(rest));
    advance(Scheduler::kFrameMs);
  } else if (cmd == "resize") {
    int w, h;
    if (!(in >> w >> h)) return false;
    app_.resize(w, h);
  } else if (cmd == "deactivate" || cmd == "activate") {
    app_.setActive(cmd == "activate");
  } else if (cmd == "shot" || cmd == "dump") {
    std::string name;
    if (!(in >> name) || !plainFileName(name)) return false;
    std::filesystem::create_directories(shots_);
    if (cmd == "shot") {
      if (!app_.writePng((shots_ / name).string())) std::cerr << "shot: cannot write " << name << "\n";
    } else {
      std::ofstream(shots_ / name) << Inspector::dump(app_.stage());
    }
  } else if (cmd == "quit") {
    app_.setActive(false);
    quit_ = true;
  } else {
    return false;
  }
  return true;
}

int ScriptRunner::run(std::istream& script) {
  std::string line;
  int no = 0;
  while (!quit_ && std::getline(script, line)) {
    ++no;
    if (!command(line)) {
      std::cerr << "script line " << no << ": cannot understand \"" << line << "\"\n";
      return 2;
    }
  }
  return 0;
}
