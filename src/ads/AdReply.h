// AdReply: what the banner view takes from the ad network's XML reply: the picture's URL, the
// click target, the advert's type and its beacons. The reply is read with libxml2 without the
// network, without entity substitution and without DTD loads; a document that declares a DTD at
// all is refused (an ad reply has no use for one, and it is how entity tricks come in). Element
// names match in any namespace. Only http and https URLs are kept; a reply whose picture URL is not
// one is no advert.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AdReply {
  std::string link;    // the picture
  std::string target;  // where a tap goes; empty: the advert has no usable target
  std::string type;
  std::vector<std::string> beacons;

  // The advert of a successful reply, or nothing for a reply that does not read, whose status is
  // not "success", or that holds no usable picture URL.
  static std::optional<AdReply> parse(std::string_view xml);
  // Whether `url` is an absolute http or https URL with a host and no blanks or control bytes.
  static bool webUrl(std::string_view url);
  // `url` with `query` added: after "?" or, when the URL already has a query, after "&"; before a
  // fragment. An empty query leaves the URL as it is.
  static std::string withQuery(std::string_view url, std::string_view query);
};
