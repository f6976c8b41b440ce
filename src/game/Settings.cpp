#include "game/Settings.h"

#include <algorithm>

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

void write(const std::string& name, Value v) {
  auto so = store(name);
  so->data()["state"] = std::move(v);
  so->flush();
}

void clearObject(const std::string& name) {
  auto so = store(name);
  so->clear();
  so->flush();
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
  const Value& chosen = stateOf("chosenVoc-Base8");
  std::string code = chosen.isArray() && chosen.at(0).isText() ? text::toUtf8(chosen.at(0).asText()) : "";
  bool known = WordListTable::find(code) != nullptr;
  if (!known) {
    code = WordListTable::find(chosenLanguage) ? chosenLanguage : "en";
    write("chosenVoc-Base8", Value(Value::Array{Value(code)}));
  }
  if (!loadWordList(code)) loadWordList("en");
  presentTheme = themeObject(theme);
  write("settings-general",
        Value(Value::Array{Value(theme), Value(difficulty), Value(uppercase), Value(timer), Value("true")}));
}

Settings::~Settings() {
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
  const Value& marker = stateOf("updatesV7");
  bool reset = false;
  Value list = marker.isArray() ? marker : Value(Value::Array{Value(true)});
  if (!marker.isArray() || marker.size() < 11) reset = true;
  while (list.size() < 11) list.push(Value(true));
  write("updatesV7", list);
  if (reset) {
    clearObject("settings-general");
    for (const char* c : kInterfaceLanguages) clearObject(std::string("settings-") + c);
    chosenLanguage = deviceLanguage();
  } else {
    const Value& stored = stateOf("puzzleLanguage");
    std::string code = stored.isArray() && stored.at(0).isText() ? text::toUtf8(stored.at(0).asText()) : "";
    chosenLanguage = isInterfaceLanguage(code) ? code : deviceLanguage();
  }
  write("puzzleLanguage", Value(Value::Array{Value(chosenLanguage)}));
}

void Settings::readGeneral() {
  theme = "0";
  difficulty = "1";
  uppercase = false;
  timer = true;
  const Value& g = stateOf("settings-general");
  if (!g.isArray()) return;
  // Each element is taken only when it has the stored kind and range.
  std::string t = text::toUtf8(g.at(0).asText());
  if (t == "0" || t == "1") theme = t;
  std::string d = text::toUtf8(g.at(1).asText());
  if (d == "0" || d == "1" || d == "2") difficulty = d;
  if (g.at(2).isBool()) uppercase = g.at(2).asBool();
  if (g.at(3).isBool()) timer = g.at(3).asBool();
}

bool Settings::loadWordList(const std::string& code) {
  if (!WordListTable::find(code)) return false;
  const Value stored = stateOf("settings-special8-" + code);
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
  if (!stored.isArray()) {
    vocabulary = tops.empty() ? Text() : tops[0];
    vocabularyActive = defaults();
  } else {
    vocabularyActive = stored.at(0);
    vocabulary = stored.at(1).asText();
    if (!vocabularyActive.isArray() || vocabularyActive.size() != tops.size()) vocabularyActive = defaults();
    if (std::find(tops.begin(), tops.end(), vocabulary) == tops.end()) vocabulary = tops.empty() ? Text() : tops[0];
  }
  for (size_t i = 0; i < tops.size(); ++i) assocVoc[tops[i]] = static_cast<int>(i);
  return true;
}

void Settings::writeOptions() {
  write("settings-general",
        Value(Value::Array{Value(theme), Value(difficulty), Value(uppercase), Value(timer), Value("true")}));
  write("settings-special8-" + chosenList_, Value(Value::Array{vocabularyActive, Value(vocabulary)}));
  write("puzzleLanguage", Value(Value::Array{Value(chosenLanguage)}));
}
