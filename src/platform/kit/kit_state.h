#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/kit/window_parts.h"

namespace reelbase::kit {

namespace detail {
inline constexpr int MaxWindows = 10;  // window handles are 1 to 10
}

// The kit's tables and the screen it draws on.
struct Kit::State {
  explicit State(platform::Terminal& terminal);

  platform::Terminal& terminal;
  platform::Screen screen;
  std::array<std::optional<detail::Window>, detail::MaxWindows> windows;
  std::vector<int> openOrder;  // handles in the order they were opened; the last is current
  // Stands for the whole screen while no window is open.
  detail::Window screenWindow;
  int clickedButton = 0;
  int clickedField = 0;

  detail::Window& current();
  const detail::Window& current() const;
};

}  // namespace reelbase::kit
