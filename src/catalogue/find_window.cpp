#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "catalogue/commands.h"
#include "catalogue/find_list.h"
#include "catalogue/look_loans.h"
#include "find/finder.h"
#include "model/movie_fields.h"
#include "platform/base/text.h"
#include "platform/kit/field_typing.h"
#include "platform/kit/scroll_bar.h"
#include "platform/store/loan_book.h"

namespace reelbase::catalogue {

namespace {

using platform::Event;
using platform::Key;

// The window fills the screen below the menu bar; a taller terminal gives its list more lines.
constexpr kit::Rect BaseInner{3, 3, 22, 78};
constexpr int FieldRow = 2, FieldColumn = 9, FieldWidth = 41, FieldLength = 40;
constexpr int BoxLeft = 8, BoxRight = 50;
constexpr int CountRight = 75;  // the count ends in this column
constexpr int HeadingRow = 4, FirstLineRow = 5, BaseLines = 14;
constexpr kit::Colours Selected{platform::colour::White, platform::colour::Black};
constexpr kit::Colours Frame = kit::WindowSpec{}.frame;
constexpr int WheelStep = 3;
// Stands before the title of a movie that is out.
constexpr char32_t OutMark = U'*';
// How long a search works before it looks for input again.
constexpr std::chrono::milliseconds Slice{8};

// A result line's columns: the value, its first column (relative to the window) and width. The
// title is cut to 32 cells so that the other columns fit; they take their fields' whole widths.
struct ListColumn {
  MovieField field;
  std::string find::FoundMovie::*value;
  int column;
  int width;
};

constexpr int widthOf(MovieField field) {
  return static_cast<int>(specOf(field).width);
}

constexpr std::array<ListColumn, 5> Columns = {{
    {TitleField, &find::FoundMovie::title, 2, 32},
    {TypeField, &find::FoundMovie::type, 35, widthOf(TypeField)},
    {YearField, &find::FoundMovie::year, 46, widthOf(YearField)},
    {MpaaField, &find::FoundMovie::mpaaRating, 51, widthOf(MpaaField)},
    {StarringField, &find::FoundMovie::actor1, 57, widthOf(StarringField)},
}};

std::string withThousands(std::int64_t number) {
  std::string digits = std::to_string(number);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

// "No movie matches", "1 movie", "1,204 movies"; while the search runs, what it found so far.
std::string countText(std::int64_t count, bool complete) {
  if (count == 0) return complete ? "No movie matches" : "Searching...";
  std::string text = withThousands(count) + (count == 1 ? " movie" : " movies");
  return complete ? text : text + "...";
}

// One result line: the values at their columns, each cut to its width in screen cells (a wide
// character takes two), so the columns stay aligned whatever the script.
std::u32string lineText(const find::FoundMovie& movie, int width) {
  std::u32string line;
  std::size_t cells = 0;
  for (const auto& column : Columns) {
    auto at = static_cast<std::size_t>(column.column - 1);
    line.append(at - cells, U' ');
    line += platform::fixedWidth(platform::decodeUtf8(movie.*column.value),
                                 static_cast<std::size_t>(column.width));
    cells = at + static_cast<std::size_t>(column.width);
  }
  return platform::fixedWidth(line, static_cast<std::size_t>(width));
}

// The run's finder, made on the first find; a bulk change of the catalogue drops its copy.
find::Finder& finderOf(Context& ctx) {
  return ctx.keptForRun<find::Finder>([&] {
    auto finder = std::make_shared<find::Finder>(ctx.database);
    ctx.catalogueChanged = [finder = std::weak_ptr<find::Finder>(finder),
                            before = std::move(ctx.catalogueChanged)] {
      if (before) before();
      if (auto kept = finder.lock()) kept->invalidate();
    };
    return finder;
  });
}

// The find window: a line to type in, the matching movies below it, and the keys that act on
// the selected one.
class FindWindow {
 public:
  FindWindow(Context& ctx, find::Finder& finder)
      : ctx_(ctx),
        kit_(ctx.kit),
        finder_(finder),
        extraRows_(std::max(ctx.kit.terminal().rowsBelow(), 0)),
        list_(BaseLines + extraRows_) {}

  void run() {
    open();
    search();
    for (;;) {
      draw();
      auto event = nextEvent();
      if (event && !handle(*event)) break;
    }
    close();
  }

 private:
  kit::Rect inner() const {
    kit::Rect rect = BaseInner;
    rect.bottom += extraRows_;
    return rect;
  }

  // Opens the window; on a taller terminal the screen is lengthened for its longer list.
  void open() {
    noteMoviesOut();
    if (extraRows_ > 0) kit_.setRows(platform::Screen::Rows + extraRows_);
    kit::WindowSpec spec;
    spec.inner = inner();
    spec.style = kit::FrameStyle::Double;
    kit_.openWindow(1, spec);
    kit_.locate(0, 32);
    kit_.print("< Find Movie >");
    kit_.locate(FieldRow, 2);
    kit_.print("Find:");
    kit_.box(FieldRow - 1, BoxLeft, FieldRow + 1, BoxRight);
    kit_.openField(1, term_, FieldRow, FieldColumn, kit::Colours{0, 0}, FieldWidth, FieldLength);
    for (const auto& column : Columns) {
      kit_.locate(HeadingRow, column.column);
      kit_.print(specOf(column.field).shortName);
    }
    int lineRow = FirstLineRow + list_.rows();
    kit_.horizontalLine(lineRow);
    kit_.locate(lineRow + 1, 1);
    kit_.print("Enter: Look at   F2: Edit   F3: Delete   Esc: Leave", kit::PrintMode::Centre);
    typing_ = std::make_unique<kit::FieldTyping>(kit_, 1);
  }

  void close() {
    typing_.reset();
    kit_.closeWindow(1);
    if (extraRows_ > 0) kit_.setRows(platform::Screen::Rows);
  }

  // Starts the search for the typed text; `follow` is the movie to select again once found.
  void search(std::optional<std::int64_t> follow = std::nullopt) {
    follow_ = follow;
    finder_.search(term_);
  }

  std::optional<Event> nextEvent() {
    if (finder_.complete()) return kit_.waitEvent(typing_->cursor());
    kit_.present(typing_->cursor());
    if (auto event = kit_.terminal().pollEvent(0)) return event;
    finder_.step(Slice);
    return std::nullopt;
  }

  void draw() {
    list_.setCount(finder_.count());
    if (follow_ && finder_.complete()) {
      if (auto index = finder_.indexOf(*follow_)) list_.select(*index);
      follow_.reset();
    }
    auto found = finder_.lines(list_.top(), list_.rows());
    kit::Rect area = kit_.currentInner();
    auto& screen = kit_.screen();
    for (int line = 0; line < list_.rows(); ++line) {
      auto index = static_cast<std::size_t>(line);
      std::u32string text = index < found.size() ? lineText(found[index], area.width())
                                                 : std::u32string(area.width(), U' ');
      if (index < found.size() && out_.contains(found[index].rowid)) text[0] = OutMark;
      bool selected = list_.selected() == list_.top() + line && index < found.size();
      kit::Colours colours = selected ? Selected : kit::Colours{0, 7};
      screen.write(area.top + FirstLineRow - 1 + line, area.left, text, colours.fg, colours.bg);
    }
    scrollBar().draw(screen, list_.selected().value_or(0), list_.count(), Frame);
    auto count = platform::decodeUtf8(countText(finder_.count(), finder_.complete()));
    int countLeft = BoxRight + 2;
    screen.write(area.top + FieldRow - 1, area.left + countLeft - 1,
                 std::u32string(static_cast<std::size_t>(CountRight - countLeft + 1), U' '), 0, 7);
    screen.write(area.top + FieldRow - 1, area.left + CountRight - static_cast<int>(count.size()),
                 count, 0, 7);
  }

  // The list's scroll bar stands on the window's right side, beside its lines.
  kit::ScrollBar scrollBar() const {
    kit::Rect area = inner();
    int firstRow = area.top + FirstLineRow - 1;
    return kit::ScrollBar{firstRow, firstRow + list_.rows() - 1, area.right + 1};
  }

  void press(const Event& event) {
    switch (scrollBar().hitAt(event.row, event.column, list_.selected().value_or(0),
                              list_.count())) {
      case kit::ScrollBar::Hit::StepUp:
        list_.moveBy(-1);
        break;
      case kit::ScrollBar::Hit::StepDown:
        list_.moveBy(1);
        break;
      case kit::ScrollBar::Hit::PageUp:
        list_.pageBy(-1);
        break;
      case kit::ScrollBar::Hit::PageDown:
        list_.pageBy(1);
        break;
      case kit::ScrollBar::Hit::Thumb:
        break;
      case kit::ScrollBar::Hit::None:
        list_.click(event.row - inner().top + 1 - FirstLineRow);
        break;
    }
  }

  // One key or mouse action; false when the window is left.
  bool handle(const Event& event) {
    if (list_.step(event.key)) return true;
    switch (event.key) {
      case Key::Escape:
        return false;
      case Key::WheelUp:
        list_.moveBy(-WheelStep);
        break;
      case Key::WheelDown:
        list_.moveBy(WheelStep);
        break;
      case Key::MousePress:
        press(event);
        break;
      case Key::Enter:
        lookAtSelected();
        break;
      case Key::F2:
        editSelected();
        break;
      case Key::F3:
        deleteSelected();
        break;
      case Key::F7:
        lendOrReturnSelected();
        break;
      default:
        type(event);
        break;
    }
    return true;
  }

  void type(const Event& event) {
    typing_->apply(event);
    if (typing_->text() == term_) return;
    term_ = typing_->text();
    list_.restart();
    search();
  }

  std::optional<std::int64_t> selectedRowid() {
    auto index = list_.selected();
    if (!index) return std::nullopt;
    auto found = finder_.lines(*index, 1);
    if (found.empty()) return std::nullopt;
    return found.front().rowid;
  }

  // Look at movies from the selected one, numbered by its place in Look's order; back here
  // with the list found again.
  void lookAtSelected() {
    auto rowid = selectedRowid();
    if (!rowid) return;
    auto place = finder_.lookPlace(*rowid);
    if (place) {
      close();
      lookAtMovie(ctx_, *rowid, *place);
      open();
    }
    search(rowid);
  }

  void editSelected() {
    auto rowid = selectedRowid();
    if (!rowid) return;
    close();
    if (editMovieAt(ctx_, *rowid)) finder_.noteChanged(*rowid);
    open();
    search(rowid);
  }

  void lendOrReturnSelected() {
    auto rowid = selectedRowid();
    if (!rowid) return;
    lendOrReturnAt(ctx_, *rowid);
    noteMoviesOut();
    search(rowid);
  }

  // Which movies are out, for the mark in their lines.
  void noteMoviesOut() {
    auto movies = store::LoanBook(ctx_.database).moviesOut();
    ctx_.closeAll();
    out_ = std::unordered_set<std::int64_t>(movies.begin(), movies.end());
  }

  void deleteSelected() {
    auto rowid = selectedRowid();
    if (!rowid) return;
    if (deleteMovieAt(ctx_, *rowid)) finder_.noteChanged(*rowid);
    search(rowid);
  }

  Context& ctx_;
  kit::Kit& kit_;
  find::Finder& finder_;
  int extraRows_;
  FindList list_;
  std::string term_;
  std::unique_ptr<kit::FieldTyping> typing_;
  std::optional<std::int64_t> follow_;
  std::unordered_set<std::int64_t> out_;  // the movies that are out
};

}  // namespace

void findMovies(Context& ctx) {
  ctx.closeAll();
  FindWindow(ctx, finderOf(ctx)).run();
}

}  // namespace reelbase::catalogue
