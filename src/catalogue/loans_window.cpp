/*
 * Runs the loans window, which has a Find field, the loans narrowed by the typed text, and keys
 * that return a loan, change its due date or note, or switch between open loans and the whole
 * history. LoansWindow::run opens the window and loads the loans, then draws and handles one event
 * at a time until Escape. reload fills all_ from the database and builds searched_ index by index
 * beside it, and narrow points shown_ into all_. Every change goes through the loans module and is
 * followed by a reload that selects the same loan id again.
 */
#include "catalogue/loans_window.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/find_list.h"
#include "catalogue/look_loans.h"
#include "catalogue/messages.h"
#include "catalogue/read_only.h"
#include "find/fold.h"
#include "loans/loan_text.h"
#include "loans/loans.h"
#include "platform/base/text.h"
#include "platform/kit/dialog_runners.h"
#include "platform/kit/field_typing.h"
#include "settings/settings.h"

namespace reelbase::catalogue {

namespace {

using platform::Event;
using platform::Key;

constexpr kit::Rect Inner{3, 3, 22, 78};
constexpr int FieldRow = 2, FieldColumn = 9, FieldWidth = 41, FieldLength = 40;
constexpr int BoxLeft = 8, BoxRight = 50;
// The count text is right-aligned to end at column 75, so "No movie is out" (15 cells) starts at
// column 61.
constexpr int CountRight = 75;
// The list fills rows 5 to 18, the rule under it is row 19, and the key help is row 20.
constexpr int HeadingRow = 4, FirstLineRow = 5, ListLines = 14;
constexpr kit::Colours Selected{platform::colour::White, platform::colour::Black};
// Stands before a loan that is overdue.
constexpr char32_t OverdueMark = U'!';

constexpr int ChangeWindow = 2;
constexpr kit::Rect ChangeInner{9, 8, 15, 72};
// NoteField is the last field, and askChange passes it to runForm as such.
enum ChangeField { DueField = 1, NoteField };

enum class Column { Title, Borrower, LentOn, Due, Returned };

// A list line's columns: what, heading, first column (relative to the window), width.
struct ListColumn {
  Column value;
  const char* heading;
  int column;
  int width;
};
// Columns are one-based within the window, and Title starts at 2 because column 1 holds the
// overdue mark or a blank.
constexpr std::array<ListColumn, 4> OpenColumns = {{
    {Column::Title, "Title", 2, 30},
    {Column::Borrower, "Borrower", 33, 20},
    {Column::LentOn, "Lent On", 54, 10},
    {Column::Due, "Due", 65, 10},
}};
// Title and Borrower are narrower here, which makes room for Returned in columns 66 to 75.
constexpr std::array<ListColumn, 5> HistoryColumns = {{
    {Column::Title, "Title", 2, 24},
    {Column::Borrower, "Borrower", 27, 16},
    {Column::LentOn, "Lent On", 44, 10},
    {Column::Due, "Due", 55, 10},
    {Column::Returned, "Returned", 66, 10},
}};

std::string valueOf(const loans::LoanLine& line, Column column) {
  switch (column) {
    case Column::Title:
      return loans::shownText(platform::trimRight(line.title));
    case Column::Borrower:
      return loans::shownText(line.loan.borrower);
    case Column::LentOn:
      return line.loan.lentOn;
    case Column::Due:
      return line.loan.due;
    case Column::Returned:
      return line.loan.returned;
  }
  // This is reached only for a value outside the enum, and it keeps every path returning.
  return {};
}

// Each value is padded out to its column and then cut to its width. For example, the mark takes 1
// cell and Title at column 2 needs 0 pad, which gives 31 cells, so Borrower at column 33 gets 1
// blank; min stops the pad from going below zero when the text is already past the column.
template <std::size_t N>
std::u32string lineOf(const loans::LoanLine& line, const std::array<ListColumn, N>& columns,
                      int width) {
  std::u32string text(1, line.overdue ? OverdueMark : U' ');
  for (const auto& column : columns) {
    auto at = static_cast<std::size_t>(column.column - 1);
    text.append(at - std::min(at, platform::cellWidth(text)), U' ');
    text += platform::fixedWidth(platform::decodeUtf8(valueOf(line, column.value)),
                                 static_cast<std::size_t>(column.width));
  }
  return platform::fixedWidth(text, static_cast<std::size_t>(width));
}

// What typing is matched against: the borrower and the title, folded as the find folds them
// (case and accents ignored), with a line end between them so no match spans both.
std::string searchedText(const loans::LoanLine& line) {
  return find::folded(line.loan.borrower) + "\n" + find::folded(line.title);
}

// For example, 0 gives "No movie is out" (or "No loan matches" in the history), 1 gives "1 loan
// open", and 3 in the history gives "3 loans".
std::string countText(std::size_t count, bool history) {
  if (count == 0) return history ? "No loan matches" : "No movie is out";
  std::string text = std::to_string(count) + (count == 1 ? " loan" : " loans");
  return history ? text : text + " open";
}

void tell(Context& ctx, const std::string& text) {
  ctx.kit.messageBox(kit::PrintMode::Centre, text, kit::WideBox);
}

// The loans window: a line to type in, the loans it narrows below it, and the keys that act
// on the selected one. F4 switches between the open loans and the history of all loans.
class LoansWindow {
 public:
  explicit LoansWindow(Context& ctx) : ctx_(ctx), kit_(ctx.kit), list_(ListLines) {}

  void run() {
    open();
    reload();
    for (;;) {
      draw();
      if (!handle(kit_.waitEvent(typing_->cursor()))) break;
    }
    close();
  }

 private:
  void open() {
    kit::WindowSpec spec;
    spec.inner = Inner;
    spec.style = kit::FrameStyle::Double;
    kit_.openWindow(1, spec);
    std::string title = history_ ? "< Loans: History >" : "< Loans >";
    kit_.locate(0, (Inner.width() - static_cast<int>(title.size())) / 2 + 1);
    kit_.print(title);
    kit_.locate(FieldRow, 2);
    kit_.print("Find:");
    kit_.box(FieldRow - 1, BoxLeft, FieldRow + 1, BoxRight);
    // Field 1 is opened with term_, so after F4 the new view opens still showing the text that was
    // typed.
    kit_.openField(1, term_, FieldRow, FieldColumn, kit::Colours{0, 0}, FieldWidth, FieldLength);
    if (history_) {
      printHeadings(HistoryColumns);
    } else {
      printHeadings(OpenColumns);
    }
    int lineRow = FirstLineRow + ListLines;
    kit_.horizontalLine(lineRow);
    kit_.locate(lineRow + 1, 1);
    kit_.print(history_ ? "Enter: Return   F2: Due/Note   F4: Open loans   Esc: Leave"
                        : "Enter: Return   F2: Due/Note   F4: History   Esc: Leave",
               kit::PrintMode::Centre);
    // The typing helper is created after field 1 exists because it edits that field, and run reads
    // its cursor before the first wait.
    typing_ = std::make_unique<kit::FieldTyping>(kit_, 1);
  }

  template <std::size_t N>
  void printHeadings(const std::array<ListColumn, N>& columns) {
    for (const auto& column : columns) {
      kit_.locate(HeadingRow, column.column);
      kit_.print(column.heading);
    }
  }

  void close() {
    // The helper is dropped before the window closes, since it works on that window's field.
    typing_.reset();
    kit_.closeWindow(1);
  }

  // Reads the loans again and narrows them by the typed text; `follow` is the loan to select
  // again when it is still listed.
  void reload(std::optional<std::int64_t> follow = std::nullopt) {
    auto today = ctx_.clock.today();
    all_ = history_ ? loans::loanHistory(ctx_.database, today)
                    : loans::openLoans(ctx_.database, today);
    ctx_.closeAll();
    searched_.clear();
    // searched_[i] belongs to all_[i], and narrow depends on that pairing.
    for (const auto& line : all_) searched_.push_back(searchedText(line));
    narrow(follow);
  }

  void narrow(std::optional<std::int64_t> follow = std::nullopt) {
    shown_.clear();
    // An empty term is found at position 0 of every text, so every loan is listed.
    std::string term = find::folded(platform::trimBoth(term_));
    for (std::size_t i = 0; i < all_.size(); ++i) {
      // These pointers stay valid only until the next reload reassigns all_.
      if (searched_[i].find(term) != std::string::npos) shown_.push_back(&all_[i]);
    }
    list_.setCount(static_cast<std::int64_t>(shown_.size()));
    // When the followed loan is no longer listed, the selection stays wherever setCount left it.
    if (!follow) return;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
      if (shown_[i]->loan.id == *follow) list_.select(static_cast<std::int64_t>(i));
    }
  }

  void draw() {
    kit::Rect area = kit_.currentInner();
    auto& screen = kit_.screen();
    for (int line = 0; line < ListLines; ++line) {
      auto index = static_cast<std::size_t>(list_.top() + line);
      bool listed = index < shown_.size();
      std::u32string text(static_cast<std::size_t>(area.width()), U' ');
      if (listed) {
        text = history_ ? lineOf(*shown_[index], HistoryColumns, area.width())
                        : lineOf(*shown_[index], OpenColumns, area.width());
      }
      // Only a listed line can look selected, and it is matched by its place in the whole list
      // (top plus line).
      bool selected = listed && list_.selected() == list_.top() + line;
      kit::Colours colours = selected ? Selected : kit::Colours{0, 7};
      screen.write(area.top + FirstLineRow - 1 + line, area.left, text, colours.fg, colours.bg);
    }
    auto count = platform::decodeUtf8(countText(shown_.size(), history_));
    int countLeft = BoxRight + 2;
    // The 24 cells from column 52 to 75 are blanked first, so a shorter count leaves none of a
    // longer one behind.
    screen.write(area.top + FieldRow - 1, area.left + countLeft - 1,
                 std::u32string(static_cast<std::size_t>(CountRight - countLeft + 1), U' '), 0, 7);
    screen.write(area.top + FieldRow - 1, area.left + CountRight - static_cast<int>(count.size()),
                 count, 0, 7);
  }

  // One key; false when the window is left.
  bool handle(const Event& event) {
    // The list gets each key first, and a key it takes never reaches the typing.
    if (list_.step(event.key)) return true;
    switch (event.key) {
      case Key::Escape:
        return false;
      case Key::MousePress:
        list_.click(event.row - kit_.currentInner().top + 1 - FirstLineRow);
        break;
      case Key::Enter:
        returnSelected();
        break;
      case Key::F2:
        changeSelected();
        break;
      case Key::F4:
        switchView();
        break;
      default:
        type(event);
        break;
    }
    return true;
  }

  void type(const Event& event) {
    typing_->apply(event);
    // Keys that leave the text as it was, such as cursor moves, keep the scroll and selection.
    if (typing_->text() == term_) return;
    term_ = typing_->text();
    list_.restart();
    narrow();
  }

  void switchView() {
    // The window is closed before history_ flips because open reads history_ for the title,
    // headings and key help.
    close();
    history_ = !history_;
    list_.restart();
    open();
    reload();
  }

  // The selected loan while it is open; a returned one (in the history) is refused with a beep.
  const loans::LoanLine* selectedOpenLoan() {
    auto index = list_.selected();
    if (!index) return nullptr;
    const auto* line = shown_[static_cast<std::size_t>(*index)];
    // A loan with a return date exists only in the history and cannot be returned or changed
    // again.
    if (!line->loan.returned.empty()) {
      kit_.beep();
      return nullptr;
    }
    return line;
  }

  void returnSelected() {
    const auto* line = selectedOpenLoan();
    if (!line || reportReadOnly(ctx_)) return;
    // loan is a copy, so it does not depend on all_, which the reload replaces.
    auto loan = line->loan;
    giveBack(ctx_, loan, loans::shownText(platform::trimRight(line->title)));
    reload(loan.id);
  }

  void changeSelected() {
    const auto* line = selectedOpenLoan();
    if (!line || reportReadOnly(ctx_)) return;
    auto loan = line->loan;
    if (auto change = askChange(loan, loans::shownText(platform::trimRight(line->title)))) {
      if (loans::changeLoan(ctx_.database, loan, *change) != loans::Outcome::Done) {
        tell(ctx_, "Another program has returned this movie meanwhile.");
      }
    }
    // The list is read again even after Escape or a refused change, so it shows what the database
    // now holds.
    reload(loan.id);
  }

  void openChangeForm(const std::string& title, const std::array<std::string, 2>& texts,
                      int screenColour) {
    kit::WindowSpec spec;
    spec.inner = ChangeInner;
    spec.title = "Change Loan";
    kit_.openWindow(ChangeWindow, spec);
    kit_.locate(1, 2);
    kit_.print("Movie:  " + title);
    kit::Colours colours{14, screenColour};
    kit_.locate(3, 2);
    kit_.print("Due:");
    // The due field takes 10 characters, which is the length of an ISO date.
    kit_.openField(DueField, texts[0], 3, 10, colours, 11, 10);
    kit_.locate(4, 2);
    kit_.print("Note:");
    kit_.openField(NoteField, texts[1], 4, 10, colours, 53, static_cast<int>(loans::NoteCells));
    kit_.openButton(1, "OK", 6, 29, kit::ButtonLook::Default);
  }

  // Runs the form until its due date and note pass their checks; nothing on Escape. A date
  // typed in another shape is rewritten in ISO and shown before it is accepted again.
  std::optional<loans::LoanChange> askChange(const store::Loan& loan, const std::string& title) {
    // The colour is read before closeAll.
    int screenColour = settings::readScreenColour(ctx_);
    ctx_.closeAll();
    std::array<std::string, 2> texts = {loan.due, loan.note};
    for (;;) {
      openChangeForm(title, texts, screenColour);
      bool accepted = kit::runForm(kit_, NoteField);
      // The texts are read before the window closes, so the form reopens with what was typed,
      // whether it was refused or rewritten.
      texts = {kit_.fieldText(DueField), kit_.fieldText(NoteField)};
      kit_.closeWindow(ChangeWindow);
      if (!accepted) return std::nullopt;
      std::vector<std::string> readings;
      auto checked = loans::checkChange({texts[0], texts[1]}, loan, readings);
      if (!checked.value) {
        tell(ctx_, checked.problem);
        continue;
      }
      // No readings means the texts were accepted as they were typed.
      if (readings.empty()) return checked.value;
      // Only the due date is shown rewritten, and the note is kept as typed.
      texts[0] = checked.value->due;
      std::string told;
      for (const auto& reading : readings) told += (told.empty() ? "" : "|") + reading;
      tell(ctx_, told);
    }
  }

  Context& ctx_;
  kit::Kit& kit_;
  FindList list_;
  bool history_ = false;
  std::string term_;
  std::unique_ptr<kit::FieldTyping> typing_;
  std::vector<loans::LoanLine> all_;
  std::vector<std::string> searched_;  // of each loan in all_
  std::vector<const loans::LoanLine*> shown_;
};

}  // namespace

void loansWindow(Context& ctx) {
  // closeAll runs before the window runs.
  ctx.closeAll();
  LoansWindow(ctx).run();
}

}  // namespace reelbase::catalogue
