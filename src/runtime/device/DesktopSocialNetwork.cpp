/*
 * Opens a social page by turning a name into a web address and handing it to the system's URL
 * opener. The names given at construction only decide whether the feature is supported; the page
 * shown comes from each call's argument.
 */
#include "runtime/device/DesktopSocialNetwork.h"

#include "runtime/device/Services.h"
#include "runtime/device/SystemServices.h"

namespace device {
namespace {

std::string escapePathPart(const std::string& s) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so a byte above 0x7F still gives table indexes from 0 to 15; '/' (0x2F) becomes
  // "%2F".
  for (unsigned char c : s) {
    bool plain =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

// An empty address means there was no name, and gives false without reaching the system service.
bool open(const std::string& url) { return !url.empty() && Services::system().openURL(url); }

}  // namespace

DesktopSocialNetwork::DesktopSocialNetwork(std::string facebookPageId, std::string twitterHandle)
    : facebookPageId_(std::move(facebookPageId)), twitterHandle_(std::move(twitterHandle)) {}

bool DesktopSocialNetwork::isSupported() { return !facebookPageId_.empty() || !twitterHandle_.empty(); }

bool DesktopSocialNetwork::presentFacebookPage(const std::string& pageId) {
  return isSupported() && open(facebookUrl(pageId));
}

bool DesktopSocialNetwork::presentTwitterProfile(const std::string& handle) {
  return isSupported() && open(twitterUrl(handle));
}

std::string DesktopSocialNetwork::facebookUrl(const std::string& pageId) {
  return pageId.empty() ? std::string() : "https://www.facebook.com/" + escapePathPart(pageId);
}

std::string DesktopSocialNetwork::twitterUrl(const std::string& handle) {
  // Drops one leading '@' before escaping; "@" alone leaves nothing and yields an empty address.
  std::string name = !handle.empty() && handle[0] == '@' ? handle.substr(1) : handle;
  return name.empty() ? std::string() : "https://twitter.com/" + escapePathPart(name);
}

}  // namespace device
