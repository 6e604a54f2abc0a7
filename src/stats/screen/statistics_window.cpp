/*
 * Shows the statistics in a window whose pages come from Pages, while a Counting runs on its own
 * thread. Before each draw the input loop takes whatever figures are in. With nothing in yet, the
 * page shows Counting.... With the first page in, the pages that are not countedLast fill. With
 * all figures in, every page fills. Until the count is over, keys are polled without blocking;
 * after that, the loop blocks on them.
 */
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/text.h"
#include "settings/settings.h"
#include "stats/chart.h"
#include "stats/counting.h"
#include "stats/screen/pages.h"
#include "stats/screen/statistics.h"

namespace reelbase::stats::screen {

namespace {

using platform::Event;
using platform::Key;

// The window fills the screen below the menu bar; a taller terminal gives its charts more rows.
constexpr kit::Rect BaseInner{3, 3, 22, 78};
// write counts rows and columns from 1 at the inner area's top left; the chart area runs from
// FirstChartRow for chartRows() rows.
constexpr int PageLineRow = 1, TitleRow = 3, FirstChartRow = 4, BaseChartRows = 15;
constexpr int LabelColumn = 2, LabelWidth = 20;
// The label ends in column 21 (2 + 20 − 1), which leaves columns 22 to 31 for the count; column 32
// stays blank before the bar.
constexpr int CountRight = 31;  // counts end in this column
constexpr int BarColumn = 33, BarCells = 43;
constexpr int FactColumn = 2, FactValueColumn = 18;
constexpr int RatingColumn = 40;  // the personal ratings on the first page
constexpr kit::Colours Text{0, 7};
constexpr kit::Colours Selected{platform::colour::White, platform::colour::Black};
// How long the input loop waits for the count before it looks for input again.
constexpr std::chrono::milliseconds Slice{20};

std::u32string u32(std::string_view text) {
  return platform::decodeUtf8(text);
}

class StatisticsWindow {
 public:
  // Members start in declaration order, so counting_ starts last and the count is under way before
  // open() draws anything; a negative rowsBelow() counts as no extra rows.
  explicit StatisticsWindow(Context& ctx)
      : kit_(ctx.kit),
        extraRows_(std::max(ctx.kit.terminal().rowsBelow(), 0)),
        glyphs_(ctx.kit.terminal().showsUtf8() ? BarGlyphs::Eighths : BarGlyphs::Hashes),
        barColour_(barColourOn(settings::readScreenColour(ctx))),
        counting_(ctx.database.file()) {}

  // A count that failed (a busy or damaged file) closes the window before its error goes on
  // to the error handler.
  void run() {
    open();
    try {
      loop();
    } catch (...) {
      close();
      throw;
    }
    // Leaving by Escape stops a count still running before the window closes.
    counting_.stop();
    close();
  }

 private:
  void loop() {
    for (;;) {
      takeFigures(std::chrono::milliseconds(0));
      draw();
      auto event = nextEvent();
      if (event && !handle(*event)) return;
    }
  }

  // The figures as far as they are in: the first page's before the rest.
  void takeFigures(std::chrono::milliseconds timeout) {
    // After the complete figures are taken, wait and figures are not called again; a failure
    // rethrown by figures() leaves through run's handler.
    if (complete_) return;
    if (counting_.wait(timeout)) {
      figures_ = counting_.figures();
      complete_ = true;
    } else if (auto firstPage = counting_.firstPage()) {
      figures_ = std::move(firstPage);
    }
  }

  // Bars stand in the screen colour on the window's white; white bars would not show there.
  static int barColourOn(int screenColour) {
    // On the window's background 7, a screen colour of 7 becomes the text colour 0.
    return screenColour == Text.bg ? Text.fg : screenColour;
  }

  kit::Rect inner() const {
    kit::Rect rect = BaseInner;
    rect.bottom += extraRows_;
    return rect;
  }
  int chartRows() const { return BaseChartRows + extraRows_; }

  void open() {
    // The screen grows by the extra rows while the window is open; close() sets it back.
    if (extraRows_ > 0) kit_.setRows(platform::Screen::Rows + extraRows_);
    kit::WindowSpec spec;
    spec.inner = inner();
    spec.style = kit::FrameStyle::Double;
    kit_.openWindow(1, spec);
    kit_.locate(0, 32);
    kit_.print("< Statistics >");
    kit_.horizontalLine(PageLineRow + 1);
    // With no extra rows the chart area is rows 4 to 18, so this line is row 19 and the key help
    // is row 20.
    int lineRow = FirstChartRow + chartRows();
    kit_.horizontalLine(lineRow);
    kit_.locate(lineRow + 1, 1);
    kit_.print("Left, Right or S T D M A: Page   Up, Down: Scroll   Esc: Leave",
               kit::PrintMode::Centre);
  }

  void close() {
    kit_.closeWindow(1);
    if (extraRows_ > 0) kit_.setRows(platform::Screen::Rows);
  }

  // The next key; nothing while the count goes on and no key came.
  std::optional<Event> nextEvent() {
    // Once the count is complete it blocks on keys. Before that, the frame is presented here and a
    // key is polled without waiting. Without a key, up to one Slice goes to waiting for the count,
    // so loop redraws about every 20 ms, or sooner when a page arrives.
    if (complete_) return kit_.waitEvent();
    kit_.present();
    if (auto event = kit_.terminal().pollEvent(0)) return event;
    takeFigures(Slice);
    return std::nullopt;
  }

  bool handle(const Event& event) {
    switch (event.key) {
      case Key::Escape:
        return false;
      case Key::Left:
        // Adding the page count keeps the unsigned index from wrapping: from page 0, (0 + 5 − 1) %
        // 5 = 4, the actors page.
        choose((page_ + Pages.size() - 1) % Pages.size());
        break;
      case Key::Right:
        choose((page_ + 1) % Pages.size());
        break;
      case Key::Up:
        scrollBy(-1);
        break;
      case Key::Down:
        scrollBy(1);
        break;
      case Key::PageUp:
        scrollBy(-chartRows());
        break;
      case Key::PageDown:
        scrollBy(chartRows());
        break;
      case Key::Home:
        top_ = 0;
        break;
      case Key::End:
        scrollBy(rowCount());
        break;
      case Key::WheelUp:
        scrollBy(-3);
        break;
      case Key::WheelDown:
        scrollBy(3);
        break;
      case Key::Character:
        if (auto page = pageOfLetter(event.ch)) choose(*page);
        break;
      default:
        break;
    }
    return true;
  }

  void choose(std::size_t page) {
    if (page != page_) top_ = 0;
    page_ = page;
  }

  // Whether the current page's figures are in.
  bool pageCounted() const { return complete_ || (figures_ && !Pages[page_].countedLast); }

  const Counts* counts() const {
    if (!pageCounted()) return nullptr;
    // The summary page scrolls its list of personal ratings, so that list stands as its rows.
    return Pages[page_].counts ? &((*figures_).*Pages[page_].counts) : &figures_->byPersonalRating;
  }
  std::int64_t rowCount() const {
    auto* rows = counts();
    return rows ? static_cast<std::int64_t>(rows->size()) : 0;
  }
  void scrollBy(std::int64_t step) {
    // Example: 20 rows in 15 chart rows allow tops 0 to 5, so from 4 a wheel step of 3 stops at 5;
    // a list that fits keeps top_ at 0.
    auto last = std::max<std::int64_t>(rowCount() - chartRows(), 0);
    top_ = std::clamp<std::int64_t>(top_ + step, 0, last);
  }

  // Writes text at a position relative to the window, cut at its right edge.
  void write(int row, int column, std::u32string_view text, kit::Colours colours = Text) {
    kit::Rect area = kit_.currentInner();
    auto room = static_cast<std::size_t>(area.width() - column + 1);
    kit_.screen().write(area.top + row - 1, area.left + column - 1,
                        platform::cutToCells(text, room), colours.fg, colours.bg);
  }
  void write(int row, int column, std::string_view text, kit::Colours colours = Text) {
    write(row, column, u32(text), colours);
  }

  void clearContent() {
    auto width = static_cast<std::size_t>(kit_.currentInner().width());
    std::u32string blank(width, U' ');
    write(PageLineRow, 1, blank);
    for (int row = TitleRow; row < FirstChartRow + chartRows(); ++row) write(row, 1, blank);
  }

  void draw() {
    clearContent();
    drawPageLine();
    if (!pageCounted()) {
      write(TitleRow, LabelColumn, "Counting...");
    } else if (Pages[page_].counts) {
      drawChart();
    } else {
      drawSummary();
    }
  }

  // The pages' names, the current one selected; the rows shown of a chart on the right.
  void drawPageLine() {
    int column = 2;
    for (std::size_t i = 0; i < Pages.size(); ++i) {
      // Each name is padded by a blank on both sides, and one column parts the names: " Summary "
      // takes columns 2 to 10, and Types starts at 12.
      std::string name = " " + std::string(Pages[i].name) + " ";
      write(PageLineRow, column, name, i == page_ ? Selected : Text);
      column += static_cast<int>(name.size()) + 1;
    }
    auto rows = rowCount();
    // The range, such as "1-15 of 20", shows only when the list does not fit; it is ASCII, so its
    // size in bytes is its width in cells.
    if (rows <= chartRows()) return;
    std::string where = withThousands(top_ + 1) + "-" +
                        withThousands(std::min(top_ + chartRows(), rows)) + " of " +
                        withThousands(rows);
    write(PageLineRow, kit_.currentInner().width() - 1 - static_cast<int>(where.size()), where);
  }

  void drawChart() {
    const auto& rows = *counts();
    write(TitleRow, LabelColumn, std::string(Pages[page_].title));
    if (rows.empty()) {
      // Every other chart counts each movie under some label, so with movies present only the
      // actors chart can be empty.
      write(FirstChartRow, LabelColumn, figures_->movies == 0 ? "No movies" : "No actors named");
      return;
    }
    std::int64_t longest = 0;
    // The longest is taken over all rows, not just the rows shown, so the bars keep their scale
    // while scrolling.
    for (const auto& row : rows) longest = std::max(longest, row.movies);
    for (int line = 0; line < chartRows(); ++line) {
      auto index = static_cast<std::size_t>(top_ + line);
      if (index >= rows.size()) break;
      drawChartRow(FirstChartRow + line, rows[index], longest);
    }
  }

  void drawChartRow(int row, const Count& count, std::int64_t longest) {
    write(row, LabelColumn,
          platform::fixedWidth(u32(shown(count.label)), static_cast<std::size_t>(LabelWidth)));
    // A field of 31 − 2 − 20 = 9 cells, placed so that its last character falls in CountRight; a
    // longer number starts further left.
    auto number = rightAligned(withThousands(count.movies), CountRight - LabelColumn - LabelWidth);
    write(row, CountRight + 1 - static_cast<int>(number.size()), number);
    write(row, BarColumn, bar(count.movies, longest, BarCells, glyphs_),
          kit::Colours{barColour_, Text.bg});
  }

  void drawSummary() {
    const Figures& figures = *figures_;
    auto average = figures.averageMinutes();
    auto year = [](std::optional<int> value) {
      return value ? std::to_string(*value) : std::string(Unknown);
    };
    const std::pair<const char*, std::string> facts[] = {
        {"Movies", withThousands(figures.movies)},
        {"Types", withThousands(figures.types)},
        {"Total length", hoursAndMinutes(figures.totalMinutes)},
        {"Average length", average ? hoursAndMinutes(*average) : std::string(Unknown)},
        {"Length unknown", withThousands(figures.movies - figures.timedMovies) + " movies"},
        {"Oldest year", year(figures.oldestYear)},
        {"Newest year", year(figures.newestYear)},
    };
    int row = TitleRow;
    for (const auto& [label, value] : facts) {
      write(row, FactColumn, label);
      write(row, FactValueColumn, value);
      ++row;
    }
    drawRatings(figures);
  }

  // The share of each personal rating, with its bar, right of the facts.
  void drawRatings(const Figures& figures) {
    write(TitleRow, RatingColumn, "Personal rating  Movies   Share");
    const auto& rows = figures.byPersonalRating;
    // The heading is written even with no ratings; the list scrolls with the same top_ as the
    // charts.
    if (rows.empty()) write(FirstChartRow, RatingColumn, "No movies");
    std::int64_t longest = 0;
    for (const auto& count : rows) longest = std::max(longest, count.movies);
    for (int line = 0; line < chartRows(); ++line) {
      auto index = static_cast<std::size_t>(top_ + line);
      if (index >= rows.size()) break;
      const auto& count = rows[index];
      int row = FirstChartRow + line;
      write(row, RatingColumn + 2, shown(count.label));
      write(row, RatingColumn + 17, rightAligned(withThousands(count.movies), 6));
      // Shares are of all movies, empty ratings included, so rounding aside the rows add up to 100
      // %: 3 of 8 gives "37.5 %".
      write(row, RatingColumn + 24, rightAligned(share(count.movies, figures.movies), 7));
      write(row, RatingColumn + 32, bar(count.movies, longest, 4, glyphs_),
            kit::Colours{barColour_, Text.bg});
    }
  }

  kit::Kit& kit_;
  int extraRows_;
  BarGlyphs glyphs_;
  int barColour_;
  Counting counting_;
  std::optional<Figures> figures_;  // the first page's, then all
  bool complete_ = false;
  std::size_t page_ = 0;
  std::int64_t top_ = 0;
};

}  // namespace

void showStatistics(Context& ctx) {
  ctx.closeAll();
  // The temporary lives to the end of this statement; its destructor stops the count and joins its
  // thread.
  StatisticsWindow(ctx).run();
}

}  // namespace reelbase::stats::screen
