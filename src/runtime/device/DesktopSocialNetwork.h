// DesktopSocialNetwork: the desktop shows the maker's social pages in the web browser, through
// the system's open-URL service. It is supported only when the build names a page id or a
// handle; without them the share buttons have nothing to show.
#pragma once

#include <string>

#include "runtime/device/SocialNetwork.h"

namespace device {

class DesktopSocialNetwork : public SocialNetwork {
 public:
  // The build's page id and handle (either may be empty).
  DesktopSocialNetwork(std::string facebookPageId, std::string twitterHandle);

  bool isSupported() override;
  bool presentFacebookPage(const std::string& pageId) override;
  bool presentTwitterProfile(const std::string& handle) override;

  // "https://www.facebook.com/ID" and "https://twitter.com/HANDLE" (a leading "@" dropped, every
  // byte outside [A-Za-z0-9._-] percent-escaped); empty for an empty id or handle.
  static std::string facebookUrl(const std::string& pageId);
  static std::string twitterUrl(const std::string& handle);

 private:
  std::string facebookPageId_;
  std::string twitterHandle_;
};

}  // namespace device
