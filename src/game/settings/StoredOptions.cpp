#include "game/settings/StoredOptions.h"

#include <algorithm>
#include <iterator>

#include "game/Settings.h"
#include "game/Vocabulary.h"
#include "game/words/WordListTable.h"
#include "runtime/storage/StorageObject.h"

namespace {

using storage::StorageObject;
using storage::Value;

// The interface languages whose older per-language objects a reset clears.
const char* const kInterfaceLanguages[] = {"de", "en", "es", "it", "fr"};
// This version's marker holds one flag per update the game has been through.
constexpr std::size_t kMarkerLength = 11;

std::shared_ptr<StorageObject> store(const std::string& name) { return StorageObject::getLocal(name); }

// The stored value of an option (null when there is none). A value that is there but that `usable`
// does not take is set aside with its file (kept under another name, with a line on standard
// error) rather than written over in silence; the copy returned still lets the caller keep the
// parts it can use, and the defaults apply to the rest.
template <typename Usable>
Value readOption(const std::string& name, Usable usable) {
  Value v = store(name)->data().get("state");
  if (!v.isNull() && !usable(v)) store(name)->setAside("does not hold a usable " + name + " option");
  return v;
}

// An array starting with a text: the stored form of a language code.
std::string storedCode(const Value& v) { return v.isArray() && v.at(0).isText() ? text::toUtf8(v.at(0).asText()) : ""; }

bool write(const std::string& name, Value v) {
  auto so = store(name);
  so->data()["state"] = std::move(v);
  return so->flush();
}

bool isTheme(const std::string& t) { return t == "0" || t == "1"; }
bool isDifficulty(const std::string& d) { return d == "0" || d == "1" || d == "2"; }

// [theme, difficulty, two players, clock, "true"].
bool usableGeneral(const Value& g) {
  return g.isArray() && g.size() >= 4 && isTheme(text::toUtf8(g.at(0).asText())) &&
         isDifficulty(text::toUtf8(g.at(1).asText())) && g.at(2).isBool() && g.at(3).isBool();
}

// One flag per update the game has been through: a list of booleans.
bool usableMarker(const Value& m) {
  if (!m.isArray()) return false;
  for (const Value& e : m.asArray())
    if (!e.isBool()) return false;
  return true;
}

}  // namespace

void StoredOptions::checkMarker() {
  const Value marker = readOption("updatesV7", usableMarker);
  bool reset = !usableMarker(marker) || marker.size() < kMarkerLength;
  Value list = usableMarker(marker) ? marker : Value(Value::Array{Value(true)});
  while (list.size() < kMarkerLength) list.push(Value(true));
  write("updatesV7", list);
  if (reset) {
    store("settings-general")->clear();
    for (const char* c : kInterfaceLanguages) store(std::string("settings-") + c)->clear();
    Settings::chosenLanguage = Settings::deviceLanguage();
  } else {
    std::string code = storedCode(
        readOption("puzzleLanguage", [](const Value& v) { return Settings::isInterfaceLanguage(storedCode(v)); }));
    Settings::chosenLanguage = Settings::isInterfaceLanguage(code) ? code : Settings::deviceLanguage();
  }
  writeInterfaceLanguage();
}

void StoredOptions::readGeneral() {
  Settings::theme = "0";
  Settings::difficulty = "1";
  Settings::uppercase = false;
  Settings::timer = true;
  const Value g = readOption("settings-general", usableGeneral);
  // Each element is taken only when it has the stored kind and range.
  std::string t = text::toUtf8(g.at(0).asText());
  if (isTheme(t)) Settings::theme = t;
  std::string d = text::toUtf8(g.at(1).asText());
  if (isDifficulty(d)) Settings::difficulty = d;
  if (g.at(2).isBool()) Settings::uppercase = g.at(2).asBool();
  if (g.at(3).isBool()) Settings::timer = g.at(3).asBool();
}

std::string StoredOptions::readListLanguage() {
  std::string code = storedCode(
      readOption("chosenVoc-Base8", [](const Value& v) { return WordListTable::find(storedCode(v)) != nullptr; }));
  return WordListTable::find(code) ? code : "";
}

void StoredOptions::readListChoice(const std::string& code, const Vocabulary& list) {
  const auto& tops = list.topCategories();
  auto defaults = [&] {
    Value active{Value::Array{}};
    for (const auto& top : tops) {
      Value names{Value::Array{}};
      if (const auto* subs = list.getSubcategories(top))
        for (const auto& s : *subs) names.push(Value(s));
      active.push(Value(Value::Array{names}));
    }
    return active;
  };
  auto known = [&](const Value& top) { return std::find(tops.begin(), tops.end(), top.asText()) != tops.end(); };
  // [one entry per top category, the chosen top category].
  const Value stored = readOption("settings-special8-" + code, [&](const Value& v) {
    return v.isArray() && v.at(0).isArray() && v.at(0).size() == tops.size() && v.at(1).isText() && known(v.at(1));
  });
  const Text first = tops.empty() ? Text() : tops[0];
  if (!stored.isArray()) {
    Settings::vocabulary = first;
    Settings::vocabularyActive = defaults();
  } else {
    Settings::vocabularyActive = stored.at(0);
    Settings::vocabulary = stored.at(1).asText();
    if (!Settings::vocabularyActive.isArray() || Settings::vocabularyActive.size() != tops.size())
      Settings::vocabularyActive = defaults();
    if (!known(Value(Settings::vocabulary))) Settings::vocabulary = first;
  }
  Settings::assocVoc.clear();
  for (size_t i = 0; i < tops.size(); ++i) Settings::assocVoc[tops[i]] = static_cast<int>(i);
}

bool StoredOptions::writeGeneral() {
  return write("settings-general",
               Value(Value::Array{Value(Settings::theme), Value(Settings::difficulty), Value(Settings::uppercase),
                                  Value(Settings::timer), Value("true")}));
}

bool StoredOptions::writeInterfaceLanguage() {
  return write("puzzleLanguage", Value(Value::Array{Value(Settings::chosenLanguage)}));
}

bool StoredOptions::writeListLanguage(const std::string& code) {
  return write("chosenVoc-Base8", Value(Value::Array{Value(code)}));
}

bool StoredOptions::writeListChoice(const std::string& code) {
  return write("settings-special8-" + code,
               Value(Value::Array{Settings::vocabularyActive, Value(Settings::vocabulary)}));
}
