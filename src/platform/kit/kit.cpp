#include "platform/kit/kit.h"

namespace reelbase::kit {

// The kit's tables and the screen it draws on.
struct Kit::State {
  explicit State(platform::Terminal& terminal) : terminal(terminal) {}
  platform::Terminal& terminal;
  platform::Screen screen;
};

Kit::Kit(platform::Terminal& terminal) : state_(std::make_unique<State>(terminal)) {}
Kit::~Kit() = default;

platform::Screen& Kit::screen() { return state_->screen; }
const platform::Screen& Kit::screen() const { return state_->screen; }
platform::Terminal& Kit::terminal() { return state_->terminal; }

void Kit::present() { state_->terminal.present(state_->screen, platform::Cursor{}); }

platform::Event Kit::waitEvent(platform::Cursor cursor) {
  state_->terminal.present(state_->screen, cursor);
  return state_->terminal.waitEvent();
}

void Kit::beep() { state_->terminal.beep(); }

}  // namespace reelbase::kit
