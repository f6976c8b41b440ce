// RecordingBackend: a backend with no window on a virtual clock, for tests of the loop. Input the
// test queues is delivered at the next pump; every present is kept with the rectangles it would
// have put on the screen; every wait is kept with its due time, and moves the clock there.
#pragma once

#include <functional>
#include <vector>

#include "runtime/backend/Backend.h"

class RecordingBackend : public Backend {
 public:
  RecordingBackend(int width, int height) : w_(width), h_(height) {}

  int width() const override { return w_; }
  int height() const override { return h_; }
  bool pump(InputSink& sink) override;
  void present(cairo_surface_t* frame, const DamageRegion& damage) override;
  double now() const override { return now_; }
  void waitUntil(double ms) override;
  void setTextInput(bool on, const PixelRect& area) override { textInput_.push_back({on, area}); }

  // Input for the next pump.
  void queue(std::function<void(InputSink&)> input) { input_.push_back(std::move(input)); }
  void setNow(double ms) { now_ = ms; }
  void close() { open_ = false; }

  // What each present would have shown, in order.
  const std::vector<std::vector<PixelRect>>& presents() const { return presents_; }
  // The due times the loop slept until.
  const std::vector<double>& waits() const { return waits_; }
  // Each start and stop of text input, with the field's place.
  struct TextInputChange {
    bool on;
    PixelRect area;
  };
  const std::vector<TextInputChange>& textInputChanges() const { return textInput_; }

 private:
  int w_, h_;
  double now_ = 0;
  bool open_ = true;
  std::vector<std::function<void(InputSink&)>> input_;
  std::vector<std::vector<PixelRect>> presents_;
  std::vector<double> waits_;
  std::vector<TextInputChange> textInput_;
};
