/*
 * Keeps the kit's window table: MaxWindows slots indexed by handle minus 1, with openOrder listing
 * the open handles oldest first. The current window is the last one in openOrder, or a frameless
 * whole-screen window when none is open. Every print, box, line, button and field call works on
 * the current window. Opening and closing save and restore the screen under a window through
 * showWindow and hideWindow.
 */
#include "platform/kit/kit.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/printing.h"
#include "platform/kit/window_drawing.h"

namespace reelbase::kit {

namespace {

// The fallback window spans the whole screen, has no frame and uses white on black for both text
// and frame.
detail::Window wholeScreen() {
  detail::Window window;
  window.spec.inner = Rect{1, 1, platform::Screen::Rows, platform::Screen::Columns};
  window.spec.text = Colours{platform::colour::White, platform::colour::Black};
  window.spec.frame = window.spec.text;
  window.spec.style = FrameStyle::None;
  return window;
}

bool validHandle(int handle) {
  return handle >= 1 && handle <= detail::MaxWindows;
}

}  // namespace

Kit::State::State(platform::Terminal& terminal) : terminal(terminal), screenWindow(wholeScreen()) {}

// Reopening a handle moves it to the end of openOrder, so the most recently opened window is
// current, and closing it makes the one opened before it current again.
detail::Window& Kit::State::current() {
  return openOrder.empty() ? screenWindow : *windows[openOrder.back() - 1];
}

const detail::Window& Kit::State::current() const {
  return openOrder.empty() ? screenWindow : *windows[openOrder.back() - 1];
}

Kit::Kit(platform::Terminal& terminal) : state_(std::make_unique<State>(terminal)) {}
Kit::~Kit() = default;

platform::Screen& Kit::screen() {
  return state_->screen;
}
const platform::Screen& Kit::screen() const {
  return state_->screen;
}
void Kit::setRows(int rows) {
  state_->screen.resize(rows);
}

platform::Terminal& Kit::terminal() {
  return state_->terminal;
}

void Kit::present() {
  present(platform::Cursor{});
}

void Kit::present(platform::Cursor cursor) {
  state_->terminal.present(state_->screen, cursor);
}

// The screen is presented before blocking, so every change made since the last wait is visible
// while the user decides.
platform::Event Kit::waitEvent(platform::Cursor cursor) {
  state_->terminal.present(state_->screen, cursor);
  return state_->terminal.waitEvent();
}

void Kit::beep() {
  state_->terminal.beep();
}

bool Kit::openWindow(int handle, const WindowSpec& spec) {
  // This check comes before closing, so a rejected spec leaves any window under this handle open
  // and unchanged.
  if (!validHandle(handle) || !detail::fitsScreen(spec.inner, state_->screen.rows())) {
    return false;
  }
  // The old window under this handle is hidden first, restoring the screen beneath it before the
  // new window saves that screen.
  closeWindow(handle);
  detail::Window window;
  window.spec = spec;
  detail::showWindow(state_->screen, window);
  state_->windows[handle - 1] = std::move(window);
  state_->openOrder.push_back(handle);
  return true;
}

void Kit::closeWindow(int handle) {
  if (!isOpen(handle)) return;
  detail::hideWindow(state_->screen, *state_->windows[handle - 1]);
  state_->windows[handle - 1].reset();
  auto& order = state_->openOrder;
  order.erase(std::remove(order.begin(), order.end(), handle), order.end());
}

bool Kit::isOpen(int handle) const {
  return validHandle(handle) && state_->windows[handle - 1].has_value();
}

void Kit::resetTables() {
  for (auto& window : state_->windows) window.reset();
  state_->openOrder.clear();
  state_->screenWindow = wholeScreen();
  state_->clickedButton = 0;
  state_->clickedField = 0;
}

Rect Kit::currentInner() const {
  return state_->current().inner();
}

void Kit::locate(int row, int column) {
  auto& window = state_->current();
  window.cursorRow = row;
  window.cursorColumn = column;
  window.advanced = false;
}

void Kit::print(std::string_view text, PrintMode mode) {
  detail::printText(state_->screen, state_->current(), platform::decodeUtf8(text), mode);
}

void Kit::printHighlighted(std::string_view text) {
  detail::printHighlighted(state_->screen, state_->current(), platform::decodeUtf8(text));
}

void Kit::box(int top, int left, int bottom, int right) {
  detail::drawBox(state_->screen, state_->current(), top, left, bottom, right);
}

void Kit::horizontalLine(int row) {
  detail::drawHorizontalLine(state_->screen, state_->current(), row);
}

}  // namespace reelbase::kit
