// ThemedRun: the fixture of scenario tests run over (stage size, theme) pairs. Each run gets a
// fresh folder named after the run, the size and the theme, the stored options of that theme, and
// a fixed seed; `prepare` lets a test store more before the game starts.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "tests/support/HeadlessRun.h"

class ThemedRun : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {
 protected:
  // What a test stores in the run's folder beyond the options (nothing by default).
  virtual void prepare(HeadlessRun&, const std::string& /*theme*/) {}

  std::optional<HeadlessRun> run(const std::string& name, const std::string& script) {
    const auto& [size, theme] = GetParam();
    std::optional<HeadlessRun> r(std::in_place, name + "-" + size + "-" + theme);
    r->storeOptions(theme);
    prepare(*r, theme);
    if (r->run(script, size, {"--seed", "5"}) != 0) ADD_FAILURE() << r->output;
    return r;
  }
};
