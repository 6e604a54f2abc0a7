/*
 * Keeps the find list's selection and first shown line consistent: every move goes through select,
 * which clamps to the matches and scrolls just enough to show it.
 */
#include "catalogue/find_list.h"

#include <algorithm>

namespace reelbase::catalogue {

void FindList::setCount(std::int64_t count) {
  count_ = std::max<std::int64_t>(count, 0);
  select(selected_);
  // A shrunken count can leave top past the last full page, which select alone does not undo.
  top_ = std::min(top_, lastTop());
}

void FindList::restart() {
  selected_ = 0;
  top_ = 0;
}

void FindList::select(std::int64_t index) {
  if (count_ == 0) {
    selected_ = top_ = 0;
    return;
  }
  selected_ = std::clamp<std::int64_t>(index, 0, count_ - 1);
  if (selected_ < top_) top_ = selected_;
  // Example: 10 rows, top 0, selecting 12 gives top 12-10+1 = 3, so match 12 is the last line.
  if (selected_ >= top_ + rows_) top_ = selected_ - rows_ + 1;
}

void FindList::moveBy(std::int64_t step) {
  select(selected_ + step);
}

bool FindList::step(platform::Key key) {
  using platform::Key;
  switch (key) {
    case Key::Up:
      moveBy(-1);
      return true;
    case Key::Down:
      moveBy(1);
      return true;
    case Key::PageUp:
      pageBy(-1);
      return true;
    case Key::PageDown:
      pageBy(1);
      return true;
    case Key::Home:
      selectFirst();
      return true;
    case Key::End:
      selectLast();
      return true;
    default:
      return false;
  }
}

void FindList::pageBy(int direction) {
  top_ = std::clamp<std::int64_t>(top_ + std::int64_t{direction} * rows_, 0, lastTop());
  select(selected_ + std::int64_t{direction} * rows_);
}

void FindList::click(int line) {
  // Clicks below the last match are ignored.
  if (line < 0 || line >= rows_ || top_ + line >= count_) return;
  select(top_ + line);
}

std::int64_t FindList::lastTop() const {
  return std::max<std::int64_t>(count_ - rows_, 0);
}

}  // namespace reelbase::catalogue
