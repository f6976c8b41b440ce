// IRadioButton: what the owner of a group of radio buttons asks of each: whether it is on, and
// the text field of its label.
#pragma once

class TextField;

class IRadioButton {
 public:
  virtual ~IRadioButton() = default;
  virtual bool activated() const = 0;
  virtual void setActivated(bool on) = 0;
  virtual TextField& textfield() = 0;
};
