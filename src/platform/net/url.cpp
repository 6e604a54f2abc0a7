/*
 * Checks and prepares addresses for the network layer: isAllowedUrl accepts https with a non-empty
 * host and http only when hostOf finds a loopback host, and urlEncode percent-encodes query
 * values.
 */
#include "platform/net/url.h"

#include <cctype>

namespace reelbase::net {

namespace {

// Only the text is lowered, so `start` must already be lower case.
bool startsWithNoCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != start[i]) return false;
  }
  return true;
}

// The host of scheme://[user@]host[:port]/..., brackets of an IPv6 address removed.
std::string hostOf(std::string_view url) {
  auto scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  if (!rest.empty() && rest[0] == '[') {
    auto close = rest.find(']');
    return close == std::string_view::npos ? std::string() : std::string(rest.substr(1, close - 1));
  }
  return std::string(rest.substr(0, rest.find(':')));
}

bool isLoopbackIpv4(std::string_view host) {
  if (host.substr(0, 4) != "127.") return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.')
      ++dots;
    else if (!std::isdigit(static_cast<unsigned char>(c)))
      return false;
  }
  return dots == 3;
}

}  // namespace

std::string urlEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // Each other byte becomes %XY in upper-case hex: a space gives %20, and the two UTF-8 bytes of
    // "é" give %C3%A9.
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool isLoopbackUrl(std::string_view url) {
  std::string host = hostOf(url);
  // Lowered so that "LOCALHOST" matches as well.
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host == "localhost" || host == "::1" || isLoopbackIpv4(host);
}

bool isAllowedUrl(std::string_view url) {
  if (startsWithNoCase(url, "https://")) return !hostOf(url).empty();
  return startsWithNoCase(url, "http://") && isLoopbackUrl(url);
}

}  // namespace reelbase::net
