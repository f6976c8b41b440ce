/*
 * Checks that configured() accepts one complete configuration and refuses it once a single field
 * is spoiled.
 */
#include <gtest/gtest.h>

#include "highscore/ScoreServerConfig.h"

namespace {
ScoreServerConfig good() { return {"https://scores.test/api/", "abcDEF12", "abcDEF13", "abcDEF14", "word", "XY"}; }
}  // namespace

TEST(ScoreServerConfigTest, OnlyAFullWellFormedConfigurationIsAServer) {
  EXPECT_TRUE(good().configured());
  // Each function spoils one field of a fresh copy, so the index printed on failure names the
  // broken rule: https, the closing slash, keys of exactly eight letters or digits, a lower-case
  // word, a longer marker.
  std::vector<void (*)(ScoreServerConfig&)> spoil = {
      [](ScoreServerConfig& c) { c.baseUrl = ""; },
      [](ScoreServerConfig& c) { c.baseUrl = "http://scores.test/"; },
      [](ScoreServerConfig& c) { c.baseUrl = "https://scores.test/api"; },
      [](ScoreServerConfig& c) { c.key_check = "abcDEF1"; },
      [](ScoreServerConfig& c) { c.key_getScores = "abcDEF1!"; },
      [](ScoreServerConfig& c) { c.key_write = "abcDEF123"; },
      [](ScoreServerConfig& c) { c.checkWord = "Word"; },
      [](ScoreServerConfig& c) { c.codeMarker = "X"; },
  };
  for (std::size_t i = 0; i < spoil.size(); ++i) {
    ScoreServerConfig c = good();
    spoil[i](c);
    EXPECT_FALSE(c.configured()) << i;
  }
}
