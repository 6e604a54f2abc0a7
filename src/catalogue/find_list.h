#pragma once

#include <cstdint>
#include <optional>

#include "platform/terminal/event.h"

// The selection in the find window's list of matches and the first match shown: a pure state,
// so the keys' arithmetic is tested without a screen.
namespace reelbase::catalogue {

class FindList {
 public:
  explicit FindList(int visibleRows) : rows_(visibleRows) {}

  std::int64_t count() const { return count_; }
  std::int64_t top() const { return top_; }
  int rows() const { return rows_; }
  // The selected match (0-based), nothing while there is none.
  std::optional<std::int64_t> selected() const {
    return count_ == 0 ? std::nullopt : std::optional<std::int64_t>(selected_);
  }

  // The number of matches changed (a new search, or more found): the selection stays where it
  // is as far as the matches reach.
  void setCount(std::int64_t count);
  // Back to the first match (a new term was typed).
  void restart();

  void select(std::int64_t index);  // held within the matches; the list scrolls to show it
  void moveBy(std::int64_t step);
  // Page Down (+1) and Page Up (-1): the selection and the first line shown move by a screenful.
  void pageBy(int direction);
  void selectFirst() { select(0); }
  void selectLast() { select(count_ - 1); }
  // Up, Down, Page Up, Page Down, Home and End move the selection (true); other keys do nothing
  // here (false).
  bool step(platform::Key key);
  // The line `line` (0-based, on the screen) was clicked: its match becomes selected.
  void click(int line);

 private:
  std::int64_t lastTop() const;

  int rows_;
  std::int64_t count_ = 0;
  std::int64_t selected_ = 0;
  std::int64_t top_ = 0;
};

}  // namespace reelbase::catalogue
