#include "game/settings/SettingsText.h"

#include "common/ui/radiobutton/EasyButton.h"
#include "game/settings/GeneralSelection.h"
#include "runtime/assets/ArtLibrary.h"

namespace {
// Room below the look in both bitmaps for the separator line drawn under it.
constexpr double kSeparatorRoom = 8;
}  // namespace

SettingsText::SettingsText() : ResultButton("SettingsText", kSeparatorRoom, true, false, true) {
  Rect look = ArtLibrary::instance().symbolBox("SettingsText");
  width_ = look.width;
  height_ = look.height;
  // The artwork marks where the check mark goes; the mark itself is the shared check-mark clip.
  auto mark = make<EasyButton>();
  if (auto placed = topper->getChildByName("choice")) {
    mark->setPosition(placed->x(), placed->y());
    topper->removeChild(placed);
  }
  mark->setName("choice");
  topper->addChild(mark);
  choic = mark;
  auto line = ArtLibrary::instance().make("Trenner");
  line->setPosition(0, height_);
  topper->addChild(line);
  redrawPressed();
  redrawBottom();
}

std::shared_ptr<GeneralSelection> SettingsText::owner() const {
  return std::dynamic_pointer_cast<GeneralSelection>(mother.lock());
}

void SettingsText::setNewNumber(int no, bool invalid) {
  if (no - 1 == myNo && !invalid) return;
  myNo = no == kNoRow ? -1 : no - 1;
  redrawMe();
}

void SettingsText::redrawMe() {
  auto dialog = owner();
  if (!dialog) return;
  const auto& records = dialog->pages.front();
  if (myNo < 0 || myNo >= static_cast<int>(records.size())) {
    // A pooled row past the list's end shows nothing.
    setAlpha(0);
    setName("");
    return;
  }
  const auto& record = records[static_cast<std::size_t>(myNo)];
  setAlpha(1);
  // Named after what it shows, so a read-out of the screen tells the rows apart.
  setName("row:" + text::toUtf8(record.label));
  if (choic) choic->setIsOn(record.marked);
  setMytext(record.label);
}

void SettingsText::pressed() { over(); }
void SettingsText::unpressed() { out(); }

void SettingsText::clicked() {
  clicked2();
  if (auto dialog = owner()) dialog->setConfig(myNo, true, this);
}
