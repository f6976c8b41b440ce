// SearchTable: tells the score screen under which difficulty a result is filed — the difficulty
// option in force at the moment it is asked.
#pragma once

#include <string>

class SearchTable {
 public:
  const std::string& diff() const;
};
