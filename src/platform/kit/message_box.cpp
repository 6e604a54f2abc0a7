/*
 * Shows a modal message box: the text's lines printed in a single-framed window, a rule above the
 * last row, and one to three push buttons spread over that row, then waits for a choice by mouse
 * or keyboard and puts the covered screen back. messageBox, askYesNo and chooseButton all run
 * through runMessageBox. It returns the chosen button's handle (1 to n, in the order the texts
 * were given), or 0 when the box does not fit or Escape finds no Cancel button. The focused handle
 * decides both which button is drawn with the default look and where the cursor stands.
 */
#include "platform/kit/message_box.h"

#include <numeric>

#include "platform/base/text.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/printing.h"
#include "platform/kit/push_button.h"
#include "platform/kit/window_drawing.h"

namespace reelbase::kit {

namespace detail {

namespace {

int floorDiv(int a, int b) {
  // Rounds toward minus infinity for a positive b: floorDiv(-3, 2) is -((3 + 1) / 2) = -2, where
  // plain division would give -1.
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::vector<std::u32string> buttonTexts(std::string_view b1, std::string_view b2,
                                        std::string_view b3) {
  // With no first text the box gets a lone OK button; an empty second text drops the third as
  // well, so the buttons never have a gap.
  if (b1.empty()) return {U"OK"};
  std::vector<std::u32string> texts{platform::decodeUtf8(b1)};
  if (b2.empty()) return texts;
  texts.push_back(platform::decodeUtf8(b2));
  if (!b3.empty()) texts.push_back(platform::decodeUtf8(b3));
  return texts;
}

std::vector<int> lengthsOf(const std::vector<std::u32string>& texts) {
  std::vector<int> lengths;
  for (const auto& text : texts) lengths.push_back(static_cast<int>(text.size()));
  return lengths;
}

// A box too small for its buttons and the line, or off the screen, is not shown.
bool boxFits(const Rect& inner, const std::vector<int>& lengths) {
  // Each button takes its text plus seven cells, with three more for the row: a lone "OK" needs 3
  // + 2 + 7 = 12 columns.
  int needed = 3;
  for (int length : lengths) needed += length + 7;
  return fitsScreen(inner) && inner.width() >= needed && inner.height() >= 3;
}

std::vector<std::u32string> splitLines(std::string_view text) {
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = text.find('|', start);
    // When no bar is left, npos - start still reaches past the end, so substr takes the rest of
    // the text: "A||B" gives three lines, the middle one empty.
    lines.push_back(platform::decodeUtf8(text.substr(start, bar - start)));
    if (bar == std::string_view::npos) return lines;
    start = bar + 1;
  }
}

int cancelButton(const std::vector<std::u32string>& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The match ignores ASCII case, and the first Cancel in button order wins.
    if (platform::upperAscii(platform::encodeUtf8(texts[i])) == "CANCEL") {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

Window messageWindow(const Rect& inner) {
  Window window;
  window.spec.inner = inner;
  window.spec.style = FrameStyle::Single;
  return window;  // black on white, highlight 15, no title: the usual window
}

void showCurrent(platform::Screen& screen, Window& window, int current) {
  for (auto& [handle, button] : window.buttons) {
    button.look = handle == current ? ButtonLook::Default : ButtonLook::Normal;
    drawButton(screen, window, button);
  }
}

}  // namespace

std::vector<int> messageButtonColumns(int width, const std::vector<int>& lengths) {
  int count = static_cast<int>(lengths.size());
  // For width 40 and "Yes", "No": (40 - 5 - 8) / 3 = 9, so the buttons start at 9 + 0 + 1 = 10 and
  // 18 + 7 + 1 = 26. Too narrow a row gives a negative gap.
  int gap =
      floorDiv(width - std::accumulate(lengths.begin(), lengths.end(), 0) - 4 * count, count + 1);
  std::vector<int> columns;
  int before = 0;
  for (int k = 1; k <= count; ++k) {
    columns.push_back(k * gap + before + 1);
    before += lengths[static_cast<std::size_t>(k - 1)] + 4;
  }
  return columns;
}

}  // namespace detail

void Kit::messageBox(PrintMode mode, std::string_view text, Rect inner) {
  runMessageBox(mode, text, inner, {}, {}, {});
}

std::optional<bool> Kit::askYesNo(PrintMode mode, std::string_view text, Rect inner) {
  int answer = runMessageBox(mode, text, inner, "Yes", "No", {});
  if (answer == 0) return std::nullopt;
  // Escape finds no Cancel button here, so it answers nothing, as a box that does not fit does.
  return answer == 1;
}

std::optional<std::size_t> Kit::chooseButton(PrintMode mode, std::string_view text, Rect inner,
                                             std::string_view button1, std::string_view button2,
                                             std::string_view button3) {
  int answer = runMessageBox(mode, text, inner, button1, button2, button3);
  if (answer == 0) return std::nullopt;
  // The handle is 1-based; the caller gets a 0-based index into the given buttons.
  return static_cast<std::size_t>(answer - 1);
}

int Kit::runMessageBox(PrintMode mode, std::string_view text, Rect inner,
                       std::string_view button1, std::string_view button2,
                       std::string_view button3) {
  auto texts = detail::buttonTexts(button1, button2, button3);
  auto lengths = detail::lengthsOf(texts);
  // A box that does not fit is never drawn, and the caller sees 0.
  if (!detail::boxFits(inner, lengths)) return 0;

  auto& screen = state_->screen;
  detail::Window box = detail::messageWindow(inner);
  detail::showWindow(screen, box);
  // Text that reaches the last two rows is covered by the rule and the buttons drawn after it.
  for (const auto& line : detail::splitLines(text)) detail::printText(screen, box, line, mode);
  int lastRow = inner.height();
  detail::drawHorizontalLine(screen, box, lastRow - 1);
  auto columns = detail::messageButtonColumns(inner.width(), lengths);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    box.buttons[static_cast<int>(i) + 1] = detail::Button{texts[i], lastRow, columns[i]};
  }

  int count = static_cast<int>(texts.size());
  int current = 1;
  // -1 keeps the loop waiting; any answer of 0 or more ends it, Escape's 0 included.
  int answer = -1;
  detail::ButtonPress press;
  detail::showCurrent(screen, box, current);
  while (answer < 0) {
    auto event = waitEvent(detail::buttonCursor(box, current));
    if (event.isMouse()) {
      if (auto clicked = press.follow(event, screen, box)) answer = *clicked;
    } else if (event.is(platform::Key::Tab) || event.is(platform::Key::BackTab)) {
      // A press held while the focus moves is dropped, so its release is no longer a click.
      press.cancel(screen, box);
      int step = event.is(platform::Key::Tab) ? 1 : count - 1;
      // Tab steps forward and BackTab steps count - 1, one back round the ring: with three buttons
      // BackTab from 1 gives (0 + 2) % 3 + 1 = 3.
      current = (current - 1 + step) % count + 1;
      detail::showCurrent(screen, box, current);
    } else if (event.is(platform::Key::Enter) || event.isChar(U' ')) {
      answer = current;
    } else if (event.is(platform::Key::Escape)) {
      answer = detail::cancelButton(texts);
    }
  }
  // The terminal shows the restored screen at once: the caller may go on without a wait.
  detail::hideWindow(screen, box);
  // The restored screen is shown before returning.
  present();
  return answer;
}

}  // namespace reelbase::kit
