#pragma once

#include <string_view>

namespace reelbase::platform {

// A destination of bytes: the printer port or a text file (a list, an export).
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

}  // namespace reelbase::platform
