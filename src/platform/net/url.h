#pragma once

#include <string>
#include <string_view>

namespace reelbase::net {

// Percent-encoding of a query value: everything but the unreserved characters.
std::string urlEncode(std::string_view text);

// Whether the URL's host is this machine (localhost, 127.0.0.0/8, ::1).
bool isLoopbackUrl(std::string_view url);

// https:// anywhere; http:// only to this machine; nothing else.
bool isAllowedUrl(std::string_view url);

}  // namespace reelbase::net
