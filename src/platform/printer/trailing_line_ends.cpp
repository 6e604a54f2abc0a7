/*
 * Holds back trailing line ends between calls. pass sends the held ones once more text arrives,
 * and end drops them when the last byte sent was a form feed.
 */
#include "platform/printer/trailing_line_ends.h"

namespace reelbase::platform {

void TrailingLineEnds::pass(std::string_view bytes, const Out& out) {
  std::size_t last = bytes.find_last_not_of("\r\n");
  if (last == std::string_view::npos) {
    held_.append(bytes);
    return;
  }
  if (!held_.empty()) out(held_);
  held_.assign(bytes.substr(last + 1));
  out(bytes.substr(0, last + 1));
  lastSent_ = bytes[last];
}

void TrailingLineEnds::end(const Out& out) {
  if (!held_.empty() && lastSent_ != '\f') out(held_);
  held_.clear();
}

}  // namespace reelbase::platform
