#include "game/Settings.h"

#include <algorithm>

#include "audio/AudioDialog.h"
#include "audio/MP3Player.h"
#include "game/Vexilune.h"
#include "game/VexiluneMain.h"
#include "game/Vocabulary.h"
#include "game/themes/Chalkboard.h"
#include "game/themes/Paper.h"
#include "game/words/WordListTable.h"
#include "nativeExtensions/myAD/MyAD.h"
#include "runtime/storage/StorageObject.h"

std::string Settings::chosenLanguage = "en";
std::string Settings::difficulty = "1";
std::string Settings::theme = "0";
ThemeInstance* Settings::presentTheme = nullptr;
bool Settings::uppercase = false;
bool Settings::timer = true;
Text Settings::vocabulary;
storage::Value Settings::vocabularyActive;
std::map<Text, int> Settings::assocVoc;

namespace {

using storage::StorageObject;
using storage::Value;

const char* const kInterfaceLanguages[] = {"de", "en", "es", "it", "fr"};

std::shared_ptr<StorageObject> store(const std::string& name) { return StorageObject::getLocal(name); }

const Value& stateOf(const std::string& name) { return store(name)->data().get("state"); }

// The stored value of an option (null when there is none). A value that is there but that `usable`
// does not take is set aside with its file (kept under another name, with a line on standard
// error) rather than written over in silence; the copy returned still lets the caller keep the
// parts it can use, and the defaults apply to the rest.
template <typename Usable>
Value readOption(const std::string& name, Usable usable) {
  Value v = stateOf(name);
  if (!v.isNull() && !usable(v)) store(name)->setAside("does not hold a usable " + name + " option");
  return v;
}

// An array starting with a text: the stored form of a language code.
std::string storedCode(const Value& v) { return v.isArray() && v.at(0).isText() ? text::toUtf8(v.at(0).asText()) : ""; }

// Stores one option. A failed write is told by the storage; the option keeps its value for this
// run either way, so the result only says whether it will be there at the next start.
bool write(const std::string& name, Value v) {
  auto so = store(name);
  so->data()["state"] = std::move(v);
  return so->flush();
}

// Deletes an option's file (a failed delete is told by the storage).
void clearObject(const std::string& name) { store(name)->clear(); }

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

bool Settings::isInterfaceLanguage(const std::string& code) {
  return std::find(std::begin(kInterfaceLanguages), std::end(kInterfaceLanguages), code) !=
         std::end(kInterfaceLanguages);
}

std::string Settings::deviceLanguage() {
  Text answer = MyAD::languageCode();
  if (answer == u"none" || answer.size() < 2) return "en";
  std::string two = text::toUtf8(text::toLower(answer.substr(0, 2)));
  return isInterfaceLanguage(two) ? two : "en";
}

Settings::Settings(Vexilune* sp) : sp_(sp) {
  checkMarker();
  readGeneral();
  // The word-list language: stored, else the interface language (written at once).
  std::string code = storedCode(
      readOption("chosenVoc-Base8", [](const Value& v) { return WordListTable::find(storedCode(v)) != nullptr; }));
  if (!WordListTable::find(code)) {
    code = WordListTable::find(chosenLanguage) ? chosenLanguage : "en";
    write("chosenVoc-Base8", Value(Value::Array{Value(code)}));
  }
  if (!loadWordList(code)) loadWordList("en");
  presentTheme = themeObject(theme);
  write("settings-general",
        Value(Value::Array{Value(theme), Value(difficulty), Value(uppercase), Value(timer), Value("true")}));
  // The music starts at the stored music volume (silent at the default 0) and never stops.
  mp3Player_ = std::make_unique<MP3Player>();
  mp3Player_->setIngame();
  // The audio dialog's music slider reaches the playing song at once.
  AudioDialog::setMusicVolumeHook([player = mp3Player_.get()](double v) { player->setVol(v); });
}

Settings::~Settings() {
  AudioDialog::setMusicVolumeHook({});
  if (presentTheme == chalkboard_.get() || presentTheme == paper_.get()) presentTheme = nullptr;
}

ThemeInstance* Settings::themeObject(const std::string& value) {
  if (value == "1") {
    if (!paper_) paper_ = std::make_unique<Paper>();
    return paper_.get();
  }
  if (!chalkboard_) chalkboard_ = std::make_unique<Chalkboard>();
  return chalkboard_.get();
}

void Settings::checkMarker() {
  // A marker that is missing, damaged or shorter than this version's resets the general options
  // once (a damaged one is set aside first).
  const Value marker = readOption("updatesV7", usableMarker);
  bool reset = !usableMarker(marker) || marker.size() < 11;
  Value list = usableMarker(marker) ? marker : Value(Value::Array{Value(true)});
  while (list.size() < 11) list.push(Value(true));
  write("updatesV7", list);
  if (reset) {
    clearObject("settings-general");
    for (const char* c : kInterfaceLanguages) clearObject(std::string("settings-") + c);
    chosenLanguage = deviceLanguage();
  } else {
    std::string code =
        storedCode(readOption("puzzleLanguage", [](const Value& v) { return isInterfaceLanguage(storedCode(v)); }));
    chosenLanguage = isInterfaceLanguage(code) ? code : deviceLanguage();
  }
  write("puzzleLanguage", Value(Value::Array{Value(chosenLanguage)}));
}

void Settings::readGeneral() {
  theme = "0";
  difficulty = "1";
  uppercase = false;
  timer = true;
  const Value g = readOption("settings-general", usableGeneral);
  // Each element is taken only when it has the stored kind and range.
  std::string t = text::toUtf8(g.at(0).asText());
  if (isTheme(t)) theme = t;
  std::string d = text::toUtf8(g.at(1).asText());
  if (isDifficulty(d)) difficulty = d;
  if (g.at(2).isBool()) uppercase = g.at(2).asBool();
  if (g.at(3).isBool()) timer = g.at(3).asBool();
}

bool Settings::loadWordList(const std::string& code) {
  if (!WordListTable::find(code)) return false;
  auto it = vocabularies_.find(code);
  if (it == vocabularies_.end()) {
    std::shared_ptr<Vocabulary> v = WordListTable::makeVocabulary(code);
    if (!v) return false;
    it = vocabularies_.emplace(code, std::move(v)).first;
  }
  chosenList_ = code;
  VexiluneMain::voc = it->second;
  const auto& tops = it->second->topCategories();
  auto defaults = [&] {
    Value active{Value::Array{}};
    for (const auto& top : tops) {
      Value names{Value::Array{}};
      if (const auto* subs = it->second->getSubcategories(top))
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
  if (!stored.isArray()) {
    vocabulary = tops.empty() ? Text() : tops[0];
    vocabularyActive = defaults();
  } else {
    vocabularyActive = stored.at(0);
    vocabulary = stored.at(1).asText();
    if (!vocabularyActive.isArray() || vocabularyActive.size() != tops.size()) vocabularyActive = defaults();
    if (!known(Value(vocabulary))) vocabulary = tops.empty() ? Text() : tops[0];
  }
  for (size_t i = 0; i < tops.size(); ++i) assocVoc[tops[i]] = static_cast<int>(i);
  return true;
}

bool Settings::writeOptions() {
  bool general =
      write("settings-general",
            Value(Value::Array{Value(theme), Value(difficulty), Value(uppercase), Value(timer), Value("true")}));
  bool list = write("settings-special8-" + chosenList_, Value(Value::Array{vocabularyActive, Value(vocabulary)}));
  bool language = write("puzzleLanguage", Value(Value::Array{Value(chosenLanguage)}));
  return general && list && language;
}
