#include "tests/support/TestScrollRow.h"

TestScrollRow::TestScrollRow(double width, double height, int dataRows, std::shared_ptr<Log> log)
    : width_(width), height_(height), dataRows_(dataRows), log_(std::move(log)) {
  text::TextFormat f;
  f.size = height * 0.5;
  f.color = 0x202020;
  label_->setTextFormat(f);
  label_->setPosition(12, height * 0.2);
  label_->setWidth(width * 0.6);
  label_->setHeight(height * 0.7);
  label_->setMouseEnabled(false);
  addChild(bar_);
  addChild(label_);
  paint();
}

std::vector<std::shared_ptr<DisplayObject>> TestScrollRow::pool(int count, double width, double height, int dataRows,
                                                                const std::shared_ptr<Log>& log) {
  std::vector<std::shared_ptr<DisplayObject>> rows;
  for (int i = 0; i < count; ++i) rows.push_back(make<TestScrollRow>(width, height, dataRows, log));
  return rows;
}

void TestScrollRow::paint() {
  bar_->clear();
  unsigned colour = pressed_ ? 0xF2C14E : (number_ % 2 ? 0xF4F1E8 : 0xE4DFD0);
  bar_->beginFill(colour);
  bar_->drawRect(0, 0, width_, height_);
  bar_->endFill();
  bar_->beginFill(0xA09A88);
  bar_->drawRect(0, height_ - 1, width_, 1);
  bar_->endFill();
  setAlpha(number_ > dataRows_ && number_ != kNoRow ? 0 : 1);
  label_->setText(number_ == kNoRow ? Text() : text::fromUtf8("Row " + std::to_string(number_)));
}

void TestScrollRow::setNewNumber(int no, bool invalid) {
  if (no == number_ && !invalid) return;
  number_ = no;
  ++redraws_;
  paint();
}

void TestScrollRow::pressed() {
  pressed_ = true;
  log_->push_back("pressed " + std::to_string(number_));
  paint();
}

void TestScrollRow::unpressed() {
  if (pressed_) log_->push_back("unpressed " + std::to_string(number_));
  pressed_ = false;
  paint();
}

void TestScrollRow::clicked() { log_->push_back("clicked " + std::to_string(number_)); }
