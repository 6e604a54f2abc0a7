/*
 * Shows search candidates in a window over the form and lets the user move a bar and take one.
 * chooseCandidate builds a CandidateList over the caller's vector and opens its window. Each round
 * it redraws and reads one key, until Enter or Escape, then closes the window. The list keeps the
 * chosen index and the first visible index, and move keeps the chosen entry within the Visible
 * rows that start at the first.
 */
#include "lookup_screen/candidate_list.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/screen/screen.h"

namespace reelbase::lookup_screen {

namespace {

// The window number used both to open and to close the list.
constexpr int ListWindow = 8;
// The window's inner rectangle spans rows Top to Top + Visible - 1 (7 to 16) and columns Left to
// Right.
constexpr int Top = 7;
constexpr int Left = 5;
constexpr int Right = 76;
constexpr int Visible = 10;
// Column widths in cells. With the year and its spaces, an entry is 36 + 1 + 4 + 2 + 28 = 71
// cells.
constexpr std::size_t TitleCells = 36;
constexpr std::size_t DetailCells = 28;

// Cuts the text to the cell count and fills the rest with blanks, so columns line up whatever the
// widths of the characters.
std::string padded(std::string_view text, std::size_t cells) {
  std::string cut = platform::cutToCells(std::string(text), cells);
  return cut + std::string(cells - platform::cellWidth(cut), ' ');
}

std::string entryText(const lookup::Candidate& candidate) {
  // A year of 0 or less shows as four blanks, so the detail column stays in place.
  std::string year = candidate.year > 0 ? std::to_string(candidate.year) : "    ";
  return padded(candidate.title, TitleCells) + " " + year + "  " +
         padded(candidate.detail, DetailCells);
}

class CandidateList {
 public:
  CandidateList(kit::Kit& kit, const std::vector<lookup::Candidate>& candidates)
      : kit_(kit), candidates_(candidates) {}

  void open(std::string_view sourceName) {
    kit::WindowSpec spec;
    spec.inner = kit::Rect{Top, Left, Top + Visible - 1, Right};
    spec.title = std::string(sourceName);
    kit_.openWindow(ListWindow, spec);
    kit_.locate(Visible + 1, 2);
    kit_.print("< Enter Takes the Movie, Esc None >", kit::PrintMode::Continue);
  }

  void draw() {
    const kit::Rect inner = kit_.currentInner();
    // Every visible row is written, and rows past the last candidate are written as blanks, so a
    // short page overwrites what a longer one left.
    for (int row = 0; row < Visible; ++row) {
      std::size_t entry = first_ + static_cast<std::size_t>(row);
      std::string text = entry < candidates_.size() ? entryText(candidates_[entry]) : "";
      // The chosen row swaps the two colours of the other rows.
      bool chosen = entry == chosen_;
      kit_.screen().write(inner.top + row, inner.left, padded(" " + text, inner.width()),
                          chosen ? platform::colour::BrightWhite : platform::colour::Black,
                          chosen ? platform::colour::Black : platform::colour::White);
    }
    kit_.present();
  }

  // Moves the bar by `step` entries, keeping it in sight.
  void move(long step) {
    // Candidates are never empty here, because chooseCandidate returns first, so last is at least
    // 0 and the clamp is valid. Example: with 12 entries and entry 3 chosen, PageDown gives 13,
    // clamped to 11, and first becomes 11 - 10 + 1 = 2.
    long last = static_cast<long>(candidates_.size()) - 1;
    chosen_ = static_cast<std::size_t>(std::clamp(static_cast<long>(chosen_) + step, 0L, last));
    if (chosen_ < first_) first_ = chosen_;
    if (chosen_ >= first_ + Visible) first_ = chosen_ - Visible + 1;
  }

  std::size_t chosen() const { return chosen_; }

 private:
  kit::Kit& kit_;
  // A reference: the caller's vector must outlive the list.
  const std::vector<lookup::Candidate>& candidates_;
  std::size_t chosen_ = 0;
  std::size_t first_ = 0;
};

}  // namespace

std::optional<std::size_t> chooseCandidate(kit::Kit& kit,
                                           const std::vector<lookup::Candidate>& candidates,
                                           std::string_view sourceName) {
  // With nothing to show, no window opens and nothing is taken.
  if (candidates.empty()) return std::nullopt;
  CandidateList list(kit, candidates);
  list.open(sourceName);
  std::optional<std::size_t> taken;
  for (bool choosing = true; choosing;) {
    list.draw();
    auto event = kit.waitEvent();
    using platform::Key;
    if (event.is(Key::Enter)) {
      taken = list.chosen();
      choosing = false;
    } else if (event.is(Key::Escape)) {
      choosing = false;
    } else if (event.is(Key::Down)) {
      list.move(1);
    } else if (event.is(Key::Up)) {
      list.move(-1);
    } else if (event.is(Key::PageDown)) {
      list.move(Visible);
    } else if (event.is(Key::PageUp)) {
      list.move(-Visible);
    } else if (event.is(Key::Home)) {
      // Home and End move by the whole count, which the clamp in move turns into the first or the
      // last entry.
      list.move(-static_cast<long>(candidates.size()));
    } else if (event.is(Key::End)) {
      list.move(static_cast<long>(candidates.size()));
    }
  }
  // The window closes whether an entry was taken or Escape was pressed.
  kit.closeWindow(ListWindow);
  kit.present();
  return taken;
}

}  // namespace reelbase::lookup_screen
