/*
 * Lends and returns one movie from windows that show it, and prints the line telling who has it.
 * lendOrReturn refuses in a read-only catalogue, then either asks giveBack about the existing loan
 * or runs the lend form. askLoan reopens that form until loans::checkLoan accepts its texts, and
 * shows any completed name or rewritten date before it is accepted again. lendOrReturnAt holds the
 * catalogue only for the length of one lendOrReturn call.
 */
#include "catalogue/look_loans.h"

#include <array>
#include <string>
#include <vector>

#include "model/catalogue_tables.h"
#include "catalogue/messages.h"
#include "catalogue/read_only.h"
#include "model/schema.h"
#include "loans/loan_text.h"
#include "loans/loans.h"
#include "platform/base/text.h"
#include "platform/kit/dialog_runners.h"
#include "settings/settings.h"

namespace reelbase::catalogue {

namespace {

constexpr int LendWindow = 2;
constexpr kit::Rect LendInner{8, 8, 16, 72};

enum LendField { BorrowerField = 1, LentOnField, DueField, NoteField };

// With borrower Ann and no due date, this gives "Lent to Ann on " followed by the lent-on date.
std::string loanLine(const store::Loan& loan) {
  std::string line = "Lent to " + loans::shownText(loan.borrower) + " on " + loan.lentOn;
  if (!loan.due.empty()) line += ", due " + loan.due;
  return line;
}

void tell(Context& ctx, const std::string& text) {
  ctx.kit.messageBox(kit::PrintMode::Centre, text, kit::WideBox);
}

// The name used before that the typed start offers (the latest first), when it is a start of
// one and not a whole name already.
std::optional<std::string> offeredName(const std::string& typed,
                                       const std::vector<std::string>& names) {
  // The match ignores ASCII case, so "an" offers "Ann". Names are scanned in order: the first one
  // equal to the start stops the scan with nothing, and the first one that starts with it is
  // offered.
  auto start = platform::upperAscii(platform::trimBoth(typed));
  if (start.empty()) return std::nullopt;
  for (const auto& name : names) {
    auto upper = platform::upperAscii(name);
    if (upper == start) return std::nullopt;
    if (upper.starts_with(start)) return name;
  }
  return std::nullopt;
}

void openLendForm(Context& ctx, const std::array<std::string, 4>& texts,
                  const std::vector<std::string>& names, int screenColour) {
  auto& kit = ctx.kit;
  kit::WindowSpec spec;
  spec.inner = LendInner;
  spec.title = "Lend";
  kit.openWindow(LendWindow, spec);
  kit::Colours colours{14, screenColour};
  kit.locate(1, 2);
  kit.print("Borrower:");
  kit.openField(BorrowerField, texts[0], 1, 13, colours, 30,
                static_cast<int>(loans::BorrowerCells));
  std::string used;
  // Earlier borrowers are listed with ", " between them, and "nobody" is shown when there are
  // none.
  for (const auto& name : names) used += (used.empty() ? "" : ", ") + loans::shownText(name);
  kit.locate(2, 2);
  kit.print("Lent before: " + (used.empty() ? std::string("nobody") : used));
  kit.locate(4, 2);
  kit.print("Lent on:");
  kit.openField(LentOnField, texts[1], 4, 13, colours, 10, 10);
  kit.locate(4, 28);
  kit.print("Due:");
  kit.openField(DueField, texts[2], 4, 33, colours, 10, 10);
  kit.locate(6, 2);
  kit.print("Note:");
  kit.openField(NoteField, texts[3], 6, 13, colours, 50, static_cast<int>(loans::NoteCells));
  kit.openButton(1, "OK", 8, 29, kit::ButtonLook::Default);
}

// Runs the lend form until it holds a loan that passes its checks; nothing on Escape. A typed
// start of a name used before is completed, and a date typed in another shape is rewritten
// in ISO, each shown in the form before it is accepted again.
std::optional<loans::CheckedLoan> askLoan(Context& ctx, int screenColour) {
  auto names = loans::borrowersUsed(ctx.database);
  auto today = ctx.clock.today();
  // The defaults are an empty borrower, a lent-on date of today, a due date of today plus
  // DefaultLoanDays, and an empty note.
  std::array<std::string, 4> texts = {
      "", loans::isoText(loans::dayOf(today)),
      loans::isoText(loans::addDays(loans::dayOf(today), loans::DefaultLoanDays)), ""};
  for (;;) {
    openLendForm(ctx, texts, names, screenColour);
    bool accepted = kit::runForm(ctx.kit, NoteField);
    // Field handles 1 to 4 map onto texts[0] to texts[3].
    for (int field = BorrowerField; field <= NoteField; ++field) {
      texts[field - 1] = ctx.kit.fieldText(field);
    }
    ctx.kit.closeWindow(LendWindow);
    if (!accepted) return std::nullopt;
    // A completed name reopens the form without being checked, so the user sees the whole name
    // before accepting again.
    if (auto name = offeredName(texts[0], names)) {
      texts[0] = *name;
      continue;
    }
    auto checked = loans::checkLoan({texts[0], texts[1], texts[2], texts[3]}, today);
    if (!checked.value) {
      tell(ctx, checked.problem);
      continue;
    }
    if (checked.value->readings.empty()) return checked.value;
    texts[1] = checked.value->lentOn;
    texts[2] = checked.value->due;
    std::string told;
    for (const auto& reading : checked.value->readings) told += (told.empty() ? "" : "|") + reading;
    tell(ctx, told);
  }
}

void lend(Context& ctx, store::Table& movies, std::int64_t rowid, int screenColour) {
  // A movie that is gone leaves the table at its end, and then nothing is asked.
  movies.seekRowid(rowid);
  if (movies.atEnd()) return;
  auto seen = MovieRow::fromRow(movies.retrieve());
  auto loan = askLoan(ctx, screenColour);
  if (!loan) return;
  auto result = loans::lend(ctx.database, movies, rowid, seen, *loan);
  if (result.outcome == loans::Outcome::AlreadyOut) {
    // replace turns "Lent to Ann..." into "lent to Ann...", which gives "This movie is lent to Ann
    // on ...".
    tell(ctx, "This movie is " + loanLine(result.loan).replace(0, 4, "lent") + ".");
  } else if (result.outcome != loans::Outcome::Done) {
    // Every other outcome that is not Done is reported as a change made elsewhere.
    ctx.kit.messageBox(kit::PrintMode::Centre, messages::ChangedElsewhere, kit::WideBox);
  }
}

}  // namespace

bool giveBack(Context& ctx, const store::Loan& loan, const std::string& title) {
  // value_or(false) treats Escape like No.
  bool returned = ctx.kit
                      .askYesNo(kit::PrintMode::Centre,
                                "Has " + loans::shownText(loan.borrower) + " returned|" + title + "?",
                                kit::WideBox)
                      .value_or(false);
  if (!returned) return false;
  auto today = loans::isoText(loans::dayOf(ctx.clock.today()));
  if (loans::returnLoan(ctx.database, loan, today) != loans::Outcome::Done) {
    tell(ctx, "Another program has returned this movie meanwhile.");
  }
  // The result is true after Yes even when another program had already ended the loan.
  return true;
}

void printLoanLine(Context& ctx, std::int64_t rowid) {
  auto loan = loans::loanOf(ctx.database, rowid);
  if (!loan) return;
  ctx.kit.locate(LoanLineRow, 2);
  if (loans::isOverdue(*loan, ctx.clock.today())) {
    ctx.kit.printHighlighted(loanLine(*loan));
  } else {
    ctx.kit.print(loanLine(*loan));
  }
}

void lendOrReturn(Context& ctx, store::Table& movies, std::int64_t rowid, int screenColour) {
  if (reportReadOnly(ctx)) return;
  // An existing loan means the movie is returned, and no loan means it is lent.
  if (auto loan = loans::loanOf(ctx.database, rowid)) {
    movies.seekRowid(rowid);
    if (movies.atEnd()) return;
    giveBack(ctx, *loan, platform::trimRight(MovieRow::fromRow(movies.retrieve()).title));
  } else {
    lend(ctx, movies, rowid, screenColour);
  }
}

void lendOrReturnAt(Context& ctx, std::int64_t rowid) {
  int screenColour = settings::readScreenColour(ctx);
  // closeAll runs both before and after, and the held catalogue is released at the closing brace
  // before the second call.
  ctx.closeAll();
  {
    HeldCatalogue held(ctx.database);
    lendOrReturn(ctx, held.movies, rowid, screenColour);
  }
  ctx.closeAll();
}

}  // namespace reelbase::catalogue
