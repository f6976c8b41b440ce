// TestScoreTable: a score table as the score-server client sees it, with plain fields, for tests
// and benchmarks of the client.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "highscore/ScoreTableLink.h"

class TestScoreTable : public ScoreTableLink {
 public:
  TestScoreTable(std::string id, int indi) : id_(std::move(id)), indi_(indi) {}
  const std::string& objname() const override { return id_; }
  int indi() const override { return indi_; }
  std::optional<List>& onlineList() override { return online; }
  std::optional<Row>& lastHighscore() override { return own; }
  void onlineLoaded(int indi) override { loaded.push_back(indi); }

  std::optional<List> online;
  std::optional<Row> own;
  std::vector<int> loaded;  // the indices told to the screen, one per list

 private:
  std::string id_;
  int indi_;
};
