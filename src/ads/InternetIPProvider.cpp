#include "ads/InternetIPProvider.h"

#include <algorithm>
#include <regex>

#include "BuildConfig.h"

namespace {

struct Page {
  const char* path;
  const char* first;
  const char* second;
};
// The patterns fit the replies of the two services behind these paths. std::regex's ECMAScript
// grammar matches a dot to anything but a line break, and repetition is greedy.
const Page kPages[] = {
    {"ip/my-ip-address.aspx/", "ExtIP.*>[0-9.]+<", ">.*<"},
    {"tools/ip-address-lookup.asp", "IP\".*value.*[0-9.]+\"", "\"[0-9.]+\""},
};

// Lines longer than this are skipped: no echo page has them, and libstdc++'s matcher recurses
// once per character a ".*" takes, so a huge line could run it out of stack.
constexpr std::size_t kLongestLine = 4096;

// The first match of `pattern` in `text`, or nothing.
bool firstMatch(const std::string& text, const std::regex& pattern, std::string& out) {
  std::smatch m;
  if (!std::regex_search(text, m, pattern)) return false;
  out = m.str(0);
  return true;
}

// The first match of `pattern` in `reply`, line by line: the patterns' dots never match a line
// break, so no match spans two lines and the first line that matches holds the first match.
bool firstMatchByLine(std::string_view reply, const std::regex& pattern, std::string& out) {
  while (!reply.empty()) {
    const std::size_t end = std::min(reply.find_first_of("\r\n"), reply.size());
    if (end <= kLongestLine && firstMatch(std::string(reply.substr(0, end)), pattern, out)) return true;
    reply.remove_prefix(std::min(end + 1, reply.size()));
  }
  return false;
}

}  // namespace

InternetIPProvider::Config InternetIPProvider::Config::fromBuild() {
  return {buildconfig::ipEchoUrl1, buildconfig::ipEchoUrl2};
}

InternetIPProvider::InternetIPProvider(net::HttpService& http) : InternetIPProvider(http, Config::fromBuild()) {}

InternetIPProvider::InternetIPProvider(net::HttpService& http, Config config) : http_(http) {
  const std::string* bases[] = {&config.page1Base, &config.page2Base};
  for (std::size_t i = 0; i < 2; ++i) pages_.push_back(bases[i]->empty() ? std::string() : *bases[i] + kPages[i].path);
  getInternetIP();
}

void InternetIPProvider::getInternetIP() { tryPage(0); }

void InternetIPProvider::tryPage(std::size_t index) {
  request_.reset();
  while (index < pages_.size() && pages_[index].empty()) ++index;
  if (index >= pages_.size()) {
    finish("");
    return;
  }
  index_ = index;
  request_ = http_.get(pages_[index], [this](const net::HttpResult& r) {
    std::string address = r.ok() ? pickAddress(index_, r.body) : std::string();
    if (!address.empty()) {
      finish(std::move(address));
      return;
    }
    tryPage(index_ + 1);
  });
}

void InternetIPProvider::finish(std::string address) {
  ip_ = std::move(address);
  dispatch("newIP");
}

std::string InternetIPProvider::pickAddress(std::size_t index, std::string_view reply) {
  if (index >= std::size(kPages)) return {};
  static const std::regex run("[0-9.]+");
  const std::regex first(kPages[index].first), second(kPages[index].second);
  std::string text;
  if (!firstMatchByLine(reply, first, text)) return {};
  std::string narrower;
  if (firstMatch(text, second, narrower)) text = narrower;
  if (firstMatch(text, run, narrower)) text = narrower;
  return validIPv4(text) ? text : std::string();
}

bool InternetIPProvider::validIPv4(std::string_view text) {
  int parts = 0;
  std::size_t i = 0;
  while (true) {
    std::size_t digits = 0;
    int value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
      value = value * 10 + (text[i] - '0');
      ++i;
      ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255) return false;
    if (++parts == 4) return i == text.size();
    if (i >= text.size() || text[i] != '.') return false;
    ++i;
  }
}
