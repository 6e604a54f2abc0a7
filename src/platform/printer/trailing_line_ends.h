#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace reelbase::platform {

// Passes bytes on but holds back the line ends at the end of what has come so far, so that
// the line ends after the final form feed can be left out: CUPS's text layout makes a blank
// sheet of them.
class TrailingLineEnds {
 public:
  using Out = std::function<void(std::string_view)>;

  void pass(std::string_view bytes, const Out& out);
  // Sends what was held back, unless it follows a form feed.
  void end(const Out& out);

 private:
  std::string held_;
  char lastSent_ = 0;
};

}  // namespace reelbase::platform
