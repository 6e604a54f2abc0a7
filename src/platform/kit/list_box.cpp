/*
 * Runs a modal list box in window 1: a frame, OK and Cancel buttons, the visible entries and a
 * scroll bar. ListView keeps the selected index and the first shown row in step, so the selection
 * always lies within the shown rows. Each pass of the loop redraws the entries and the scroll bar,
 * then waits for one event with the cursor placed for the current focus. Mouse events go to button
 * tracking first and then to the list or scroll bar; keys change the focus or move the selection.
 * OK, Enter or Space returns the selected entry's 0-based index; Cancel or Escape returns nothing,
 * and so does an empty list.
 */
#include <algorithm>
#include <stdexcept>

#include "platform/base/text.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/push_button.h"
#include "platform/kit/scroll_bar.h"

namespace reelbase::kit {

namespace {

using platform::Key;

// Button numbers passed to openButton, compared with the result of press.follow, and used by
// cursorFor to place the cursor on a button.
constexpr int OkButton = 1, CancelButton = 2;
constexpr Colours Selected{platform::colour::White, platform::colour::Black};

// The scroll bar's arrows stand on the first and last entry rows, its track between them.
int scrollUpRow(const ListBoxLayout& l) {
  return l.firstEntryRow;
}
int scrollDownRow(const ListBoxLayout& l) {
  // For example, firstEntryRow 3 with 8 visible entries puts the down arrow on row 10.
  return l.firstEntryRow + l.visibleEntries - 1;
}

enum class Focus { Ok, Cancel, List };

// Tab cycles OK, Cancel, List and back to OK; BackTab runs the same cycle the other way.
Focus nextFocus(Focus focus, bool forward) {
  switch (focus) {
    case Focus::Ok:
      return forward ? Focus::Cancel : Focus::List;
    case Focus::Cancel:
      return forward ? Focus::List : Focus::Ok;
    case Focus::List:
      break;
  }
  return forward ? Focus::Ok : Focus::Cancel;
}

// The entries, the selected one and the first one shown. An empty list selects nothing.
class ListView {
 public:
  ListView(const std::vector<std::string>& entries, const ListBoxLayout& layout)
      : entries_(entries), layout_(layout) {}

  const ListBoxLayout& layout() const { return layout_; }

  int count() const { return static_cast<int>(entries_.size()); }
  int top() const { return top_; }
  int selected() const { return selected_; }
  // The entry's number counted from 1, or 0 when there is none.
  int chosen() const { return count() == 0 ? 0 : selected_ + 1; }

  void moveBy(int step) { select(selected_ + step); }
  // The top moves by a page first, clamped to lastTop, and then the selection moves by the same
  // amount. With 25 entries, 8 shown, top 0 and selection 2, Page Down gives top 8 and selection
  // 10, which is already in view. From top 17 and selection 20 it gives top 17 and selection 24.
  void pageBy(int direction) {
    top_ = std::clamp(top_ + direction * layout_.visibleEntries, 0, lastTop());
    select(selected_ + direction * layout_.visibleEntries);
  }
  // Does nothing on an empty list. Otherwise it clamps the index and scrolls only as far as
  // needed: with 8 shown and top 0, selecting 9 sets top to 2.
  void select(int index) {
    if (count() == 0) return;
    selected_ = std::clamp(index, 0, count() - 1);
    if (selected_ < top_) top_ = selected_;
    if (selected_ >= top_ + layout_.visibleEntries) {
      top_ = selected_ - layout_.visibleEntries + 1;
    }
  }
  // An index past the last entry gives empty text, so rows below the list are written over on
  // every redraw.
  std::u32string shown(int index) const {
    std::u32string text =
        index < count() ? platform::decodeUtf8(entries_[static_cast<std::size_t>(index)]) : U"";
    return platform::fixedWidth(text, static_cast<std::size_t>(layout_.entryWidth));
  }
 private:
  // The highest top row that still fills the view, or 0 when the entries fit.
  int lastTop() const { return std::max(count() - layout_.visibleEntries, 0); }

  // Only references are held, so the entries and the layout must outlive the view; in listBox they
  // are the caller's arguments.
  const std::vector<std::string>& entries_;
  const ListBoxLayout& layout_;
  int selected_ = 0;
  int top_ = 0;
};

// All visible rows are written on each pass. On an empty list, selected 0 is not below count 0, so
// no row is highlighted.
void drawEntries(platform::Screen& screen, const detail::Window& window, const ListView& list) {
  const auto& l = list.layout();
  for (int line = 0; line < l.visibleEntries; ++line) {
    int index = list.top() + line;
    bool selected = index == list.selected() && index < list.count();
    Colours colours = selected ? Selected : window.spec.text;
    screen.write(window.absoluteRow(l.firstEntryRow + line), window.absoluteColumn(l.entryColumn),
                 list.shown(index), colours.fg, colours.bg);
  }
}

// The scroll bar stands on the box's right side, in the window's frame colours.
ScrollBar scrollBarOf(const detail::Window& window, const ListBoxLayout& l) {
  return ScrollBar{window.absoluteRow(scrollUpRow(l)), window.absoluteRow(scrollDownRow(l)),
                   window.absoluteColumn(l.scrollColumn)};
}

void drawScrollBar(platform::Screen& screen, const detail::Window& window, const ListView& list) {
  scrollBarOf(window, list.layout())
      .draw(screen, list.selected(), list.count(), window.spec.frame);
}

platform::Cursor cursorFor(Focus focus, const detail::Window& window, const ListView& list) {
  if (focus == Focus::Ok) return detail::buttonCursor(window, OkButton);
  if (focus == Focus::Cancel) return detail::buttonCursor(window, CancelButton);
  // With the focus on the list, the cursor goes to the selected row; an empty list puts it on the
  // first entry row.
  int line = list.count() == 0 ? 0 : list.selected() - list.top();
  const auto& l = list.layout();
  return platform::Cursor{window.absoluteRow(l.firstEntryRow + line),
                          window.absoluteColumn(l.entryColumn), platform::CursorShape::Underline};
}

// A mouse press in the list or on its scroll bar; returns true when it hit either.
bool pressList(const platform::Event& event, const detail::Window& window, ListView& list) {
  const auto& l = list.layout();
  // Turns screen coordinates into the layout's window-relative 1-based ones: with inner top 5,
  // screen row 7 becomes row 3.
  int row = event.row - window.inner().top + 1;
  int column = event.column - window.inner().left + 1;
  if (row < l.firstEntryRow || row >= l.firstEntryRow + l.visibleEntries) return false;
  // A press between the frame and the scroll bar counts as a hit even below the last entry; there
  // it changes no selection but still moves the focus.
  if (column > l.frame.left && column < l.scrollColumn) {
    int index = list.top() + row - l.firstEntryRow;
    if (index < list.count()) list.select(index);
    return true;
  }
  // Passes the same selected index and count that drawScrollBar uses, so the hit test matches the
  // thumb as drawn. A press on the thumb is taken but moves nothing.
  switch (scrollBarOf(window, l).hitAt(event.row, event.column, list.selected(), list.count())) {
    case ScrollBar::Hit::StepUp:
      list.moveBy(-1);
      return true;
    case ScrollBar::Hit::StepDown:
      list.moveBy(1);
      return true;
    case ScrollBar::Hit::PageUp:
      list.pageBy(-1);
      return true;
    case ScrollBar::Hit::PageDown:
      list.pageBy(1);
      return true;
    case ScrollBar::Hit::Thumb:
      return true;
    case ScrollBar::Hit::None:
      break;
  }
  return false;
}

// Up, Down, Left, Right, Page Up, Page Down, Home and End while the list has the focus.
void moveInList(Key key, ListView& list) {
  switch (key) {
    case Key::Up:
    case Key::Left:
      list.moveBy(-1);
      break;
    case Key::Down:
    case Key::Right:
      list.moveBy(1);
      break;
    case Key::PageUp:
      list.pageBy(-1);
      break;
    case Key::PageDown:
      list.pageBy(1);
      break;
    case Key::Home:
      list.select(0);
      break;
    case Key::End:
      // On an empty list this asks for -1, which select ignores.
      list.select(list.count() - 1);
      break;
    default:
      break;
  }
}

}  // namespace

std::optional<std::size_t> Kit::listBox(const std::vector<std::string>& entries,
                                        const ListBoxLayout& layout) {
  WindowSpec spec;
  spec.inner = layout.window;
  // Window handle 1 is the one that windows[0] holds below.
  if (!openWindow(1, spec)) throw std::logic_error("a list box that does not fit the screen");
  const Rect& frame = layout.frame;
  box(frame.top, frame.left, frame.bottom, frame.right);
  openButton(OkButton, "OK", layout.buttonRow, layout.okColumn, ButtonLook::Default);
  openButton(CancelButton, "Cancel", layout.buttonRow, layout.cancelColumn);

  auto& window = *state_->windows[0];
  auto& screen = state_->screen;
  ListView list(entries, layout);
  Focus focus = Focus::Ok;
  detail::ButtonPress press;
  // Closes the window and shows the restored screen before returning. The 1-based answer from
  // chosen becomes a 0-based index, and 0 becomes no value.
  auto finish = [&](int answer) -> std::optional<std::size_t> {
    closeWindow(1);
    present();  // the caller may go on without a wait
    if (answer == 0) return std::nullopt;
    return static_cast<std::size_t>(answer - 1);
  };

  for (;;) {
    drawEntries(screen, window, list);
    drawScrollBar(screen, window, list);
    auto event = waitEvent(cursorFor(focus, window, list));
    if (event.isMouse()) {
      // Button tracking sees each mouse event first; it yields a button number only once a click
      // completes.
      if (auto clicked = press.follow(event, screen, window)) {
        return finish(*clicked == OkButton ? list.chosen() : 0);
      }
      // Only presses reach the list, and any press that hits the list or scroll bar gives the list
      // the focus.
      if (event.is(Key::MousePress) && pressList(event, window, list)) focus = Focus::List;
    } else if (event.is(Key::Tab) || event.is(Key::BackTab)) {
      focus = nextFocus(focus, event.is(Key::Tab));
    } else if (event.is(Key::Escape)) {
      return finish(0);
    } else if (event.is(Key::Enter) || event.isChar(U' ')) {
      // Enter or Space answers by focus: Cancel returns nothing, while OK or the list returns the
      // selected entry.
      return finish(focus == Focus::Cancel ? 0 : list.chosen());
    } else if (focus == Focus::List) {
      moveInList(event.key, list);
    }
  }
}

}  // namespace reelbase::kit
