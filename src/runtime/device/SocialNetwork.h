// SocialNetwork: shows the maker's pages on the social networks: a Facebook page by its id and
// a Twitter profile by its handle.
#pragma once

#include <string>

namespace device {

class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;
  // Whether this platform can show those pages at all.
  virtual bool isSupported() = 0;
  // True when the page was handed to something that shows it.
  virtual bool presentFacebookPage(const std::string& pageId) = 0;
  virtual bool presentTwitterProfile(const std::string& handle) = 0;
};

}  // namespace device
