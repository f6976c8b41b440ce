/*
 * Runs the game through a shell command and turns what it leaves behind into values a test can
 * search. run() and runArgs() both end in launch(), which waits for the game and fills output and
 * exitCode. Dumps are read from dir as JSON trees; find() and ofClass() walk them, and tapAt()
 * makes a script line from a node, ready for a later run.
 */
#include "tests/support/HeadlessRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "runtime/storage/Json.h"
#include "runtime/text/Text.h"

HeadlessRun::HeadlessRun(const std::string& name) {
  const char* base = std::getenv("TEST_SHOTS_DIR");
  dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / ("vexilune-" + name);
  // Wiped here and not in run(), so several runs of one object share their data folder, and
  // storeOptions() can fill it before the first. A second object of the same name deletes the
  // files of the first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
}

namespace {
// The word in single quotes for the shell.
std::string quoted(const std::string& word) {
  std::string out = "'";
  // A single quote cannot stand inside single quotes, so the word is closed, an escaped quote
  // added and the word opened again: it's becomes 'it'\''s'.
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
}  // namespace

int HeadlessRun::run(const std::string& script, const std::string& size, const std::vector<std::string>& extraArgs,
                     const std::vector<std::string>& env) {
  // The temporary stream closes at the end of this statement, so the script is written out before
  // the game starts.
  std::ofstream(dir / "script.txt") << script;
  std::vector<std::string> args = {"--headless",
                                   "--size",
                                   size,
                                   "--script",
                                   (dir / "script.txt").string(),
                                   "--shots",
                                   dir.string(),
                                   "--data-dir",
                                   (dir / "data").string()};
  std::string extra;
  // Added without quotes, so the shell splits these: the one entry "--a 1" reaches the game as two
  // arguments.
  for (const auto& a : extraArgs) extra += " " + a;
  return launch(args, env, extra);
}

int HeadlessRun::runArgs(const std::vector<std::string>& args, const std::vector<std::string>& env, int limitSeconds) {
  return launch(args, env, "", limitSeconds);
}

int HeadlessRun::launch(const std::vector<std::string>& args, const std::vector<std::string>& env,
                        const std::string& rawTail, int limitSeconds) {
  std::string cmd = "env";
  // env takes its settings ahead of the command it runs, so they come first. timeout then wraps
  // the game alone, and by its own convention exits with 124 when the limit runs out.
  for (const auto& e : env) cmd += " " + quoted(e);
  if (limitSeconds > 0) cmd += " timeout " + std::to_string(limitSeconds);
  cmd += " " + quoted(VEXILUNE_BINARY);
  for (const auto& a : args) cmd += " " + quoted(a);
  cmd += rawTail + " 2>&1";
  output.clear();
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return exitCode = -1;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) output.append(buf.data(), n);
  int status = pclose(p);
  // Without a normal exit there is no exit status to read; -1 then stands for it, as for a failed
  // popen().
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return exitCode;
}

std::optional<storage::Value> HeadlessRun::dump(const std::string& name) const {
  std::ifstream in(dir / name);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return storage::Json::parse(ss.str());
}

std::string HeadlessRun::probe(const storage::Value& d, const std::string& key) {
  return text::toUtf8(d.get("probes").get(key).asText());
}

const storage::Value* HeadlessRun::find(const storage::Value& node, const std::string& name) {
  if (text::toUtf8(node.get("name").asText()) == name) return &node;
  for (const auto& c : node.get("children").asArray())
    if (const auto* f = find(c, name)) return f;
  return nullptr;
}

void HeadlessRun::storeOptions(const std::string& theme, bool twoPlayers) const {
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "data" / "updatesV7.json")
      << R"({"state":[true,true,true,true,true,true,true,true,true,true,true]})";
  // The theme goes into the JSON text as it is, so it must need no escaping. Theme "1" with two
  // players gives {"state":["1","1",true,true,"true"]}.
  std::ofstream(dir / "data" / "settings-general.json")
      << R"({"state":[")" << theme << R"(","1",)" << (twoPlayers ? "true" : "false") << R"(,true,"true"]})";
}

const storage::Value* HeadlessRun::ofClass(const storage::Value& node, const std::string& cls) {
  if (text::toUtf8(node.get("class").asText()) == cls) return &node;
  const storage::Value& kids = node.get("children");
  if (kids.isArray())
    for (const auto& c : kids.asArray())
      if (const storage::Value* f = ofClass(c, cls)) return f;
  return nullptr;
}

std::string HeadlessRun::tapAt(const storage::Value& node) {
  // Bounds are read as x, y, width, height, and the centre is cut to whole numbers: [10, 20, 41,
  // 30] gives "tap 30 35".
  const storage::Value& b = node.get("bounds");
  return "tap " + std::to_string(static_cast<int>(b.at(0).asNumber() + b.at(2).asNumber() / 2)) + " " +
         std::to_string(static_cast<int>(b.at(1).asNumber() + b.at(3).asNumber() / 2)) + "\n";
}

std::string HeadlessRun::tapOn(const storage::Value& dump, const std::string& name) {
  const storage::Value* n = find(dump.get("tree"), name);
  return n ? tapAt(*n) : "";
}
