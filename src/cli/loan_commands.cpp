/*
 * Runs lend, return and loans from the command line. Each parses its arguments with
 * parseLoanArguments against its own lists of valued options and flags. lend and return narrow the
 * movies with the given title (and --year, --type) to exactly one through chooseMovie. They change
 * the loan through the loans functions and refuse when the outcome shows another program changed
 * the movie meanwhile. loans lists the open loans or the whole history, as a fixed-width table or
 * as CSV, and only overdue ones when asked.
 */
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/schema.h"
#include "cli/subcommands.h"
#include "export/csv_writer.h"
#include "loans/loan_text.h"
#include "loans/loans.h"
#include "loans/movie_lookup.h"
#include "platform/base/text.h"
#include "platform/files/unique_fd.h"
#include "platform/store/held_table.h"

namespace reelbase::cli {

namespace {

// A subcommand's arguments: one title (or none) and options, each with a value or a flag.
struct LoanArguments {
  // Arguments not starting with "-", kept in order.
  std::vector<std::string> words;
  // Each valued option's value, keyed by its name without "=VALUE".
  std::map<std::string, std::string> values;
  // Flags seen; a repeated flag counts once.
  std::set<std::string> flags;
};

// An argument is an option when it starts with "-" and has a second character, so a lone "-" is a
// word. "--year=1979" and "--year 1979" give the same value, and the separate value is taken even
// when it starts with "-". A flag written with "=" is an unknown option unless its name is also
// valued.
LoanArguments parseLoanArguments(std::string_view command,
                                 const std::vector<std::string>& arguments,
                                 const std::set<std::string>& valued,
                                 const std::set<std::string>& flags) {
  LoanArguments parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const auto& argument = arguments[i];
    if (argument.size() < 2 || argument[0] != '-') {
      parsed.words.push_back(argument);
      continue;
    }
    auto equals = argument.find('=');
    auto name = argument.substr(0, equals);
    if (flags.contains(name) && equals == std::string::npos) {
      parsed.flags.insert(name);
    } else if (valued.contains(name)) {
      // A valued option given twice is refused, whichever spellings were used.
      if (parsed.values.contains(name))
        throw UsageError(std::string(command) + ": " + name + " given twice");
      if (equals != std::string::npos) {
        parsed.values[name] = argument.substr(equals + 1);
      } else if (++i < arguments.size()) {
        parsed.values[name] = arguments[i];
      } else {
        throw UsageError(std::string(command) + ": " + name + " needs a value");
      }
    } else {
      throw UsageError(std::string(command) + ": unknown option " + argument);
    }
  }
  return parsed;
}

std::optional<std::string> valueOf(const LoanArguments& parsed, const std::string& name) {
  auto found = parsed.values.find(name);
  if (found == parsed.values.end()) return std::nullopt;
  return found->second;
}

// Words are not joined, so "lend The Thing --to Ann" gives two words and is refused, with a hint
// to use quotes.
std::string oneTitle(std::string_view command, const LoanArguments& parsed) {
  if (parsed.words.size() != 1) {
    throw UsageError(std::string(command) +
                     " takes one title (put a title of several words in quotes)");
  }
  return parsed.words[0];
}

// Text from the catalogue goes to a terminal: a control character shows as "?".
std::string printable(std::string_view text) {
  return loans::shownText(text);
}

void writeOut(Invocation& invocation, std::string_view text) {
  (void)platform::writeAll(invocation.streams.output, text);
}

// The one movie the title names; several are refused with their descriptions.
loans::MovieMatch chooseMovie(std::vector<loans::MovieMatch> matches, const std::string& title) {
  if (matches.empty()) throw JobFailed("no movie titled \"" + printable(title) + "\"");
  if (matches.size() == 1) return std::move(matches[0]);
  std::string choices;
  for (const auto& match : matches) {
    choices += (choices.empty() ? "" : "; ") + printable(loans::describeMovie(match.row));
  }
  throw JobFailed("\"" + printable(title) + "\" names " + std::to_string(matches.size()) +
                  " movies; name one with --year or --type: " + choices);
}

loans::MovieNarrowing narrowingOf(const LoanArguments& parsed) {
  return {valueOf(parsed, "--year"), valueOf(parsed, "--type")};
}

// The whole text must be a plain decimal number. from_chars rejects a leading "+" or space,
// trailing text such as "7d" fails the end check, and "-3" parses but fails the range 0 to 3650.
int dayCount(const std::string& text) {
  int days = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
  if (error != std::errc() || end != text.data() + text.size() || days < 0 || days > 3650) {
    throw UsageError("lend: --days takes a number of days from 0 to 3650");
  }
  return days;
}

// Joins the readings into one parenthesised note; for example, {"a", "b"} gives " (a; b)", and no
// readings give an empty string.
std::string readingsNote(const std::vector<std::string>& readings) {
  std::string note;
  for (const auto& reading : readings) note += (note.empty() ? " (" : "; ") + reading;
  return note.empty() ? note : note + ")";
}

// Adds ", due DATE" only when the loan has a due date.
std::string loanSentence(const std::string& title, const store::Loan& loan) {
  std::string text =
      printable(title) + " lent to " + printable(loan.borrower) + " on " + loan.lentOn;
  if (!loan.due.empty()) text += ", due " + loan.due;
  return text;
}

// The date due as typed: --due, or --days (default: the loan period) after the date lent.
std::string typedDue(const LoanArguments& parsed, const std::string& lentOn, platform::Date today) {
  auto due = valueOf(parsed, "--due");
  auto days = valueOf(parsed, "--days");
  if (due && days) throw UsageError("lend: give --due or --days, not both");
  if (due) return *due;
  int period = days ? dayCount(*days) : loans::DefaultLoanDays;
  auto start = loans::dayOf(today);
  if (!lentOn.empty()) {
    auto reading = loans::readDate(lentOn);
    if (auto* lent = std::get_if<loans::DateReading>(&reading)) start = lent->day;
  }
  return loans::isoText(loans::addDays(start, period));
}

}  // namespace

// lend TITLE --to NAME [--due DATE|--days N] [--on DATE] [--note TEXT] [--year Y] [--type T]
ExitStatus lendCommand(Invocation& invocation) {
  // lend takes no flags, only valued options.
  auto parsed =
      parseLoanArguments("lend", invocation.arguments,
                         {"--to", "--due", "--days", "--on", "--note", "--year", "--type"}, {});
  auto title = oneTitle("lend", parsed);
  auto borrower = valueOf(parsed, "--to");
  if (!borrower) throw UsageError("lend needs the borrower: --to NAME");
  auto& workspace = invocation.workspace;
  auto today = workspace.clock.today();
  // The due date is left empty here and filled by typedDue, which needs lentOn.
  loans::LoanRequest request{*borrower, valueOf(parsed, "--on").value_or(""), "",
                             valueOf(parsed, "--note").value_or("")};
  request.due = typedDue(parsed, request.lentOn, today);
  // Everything the user typed is checked before requireCatalogue, so a wrong date or option is
  // reported even where no catalogue exists.
  auto checked = loans::checkLoan(request, today);
  if (!checked.value) throw JobFailed("lend: " + checked.problem);

  requireCatalogue(workspace);
  store::HeldTable movies(workspace.database, catalogue::MoviesHandle, catalogue::MoviesTable,
                          catalogue::movieDefinition());
  auto movie = chooseMovie(loans::moviesTitled(movies, title, narrowingOf(parsed)), title);
  auto result = loans::lend(workspace.database, movies, movie.rowid, movie.row, *checked.value);
  // Trailing spaces are trimmed from the title for the messages.
  auto shownTitle = platform::trimRight(movie.row.title);
  // AlreadyOut reports the existing loan. Every outcome other than Done and AlreadyOut is reported
  // as a change made by another program.
  switch (result.outcome) {
    case loans::Outcome::Done:
      writeOut(invocation, loanSentence(shownTitle, result.loan) +
                               readingsNote(checked.value->readings) + "\n");
      return Done;
    case loans::Outcome::AlreadyOut:
      throw JobFailed("lend: " + loanSentence(shownTitle, result.loan) + " and is not back yet");
    default:
      throw JobFailed("lend: another program changed or deleted " + printable(shownTitle) +
                      " meanwhile; nothing was lent");
  }
}

// return TITLE [--on DATE] [--year Y] [--type T]
ExitStatus returnCommand(Invocation& invocation) {
  // return takes no flags.
  auto parsed =
      parseLoanArguments("return", invocation.arguments, {"--on", "--year", "--type"}, {});
  auto title = oneTitle("return", parsed);
  auto& workspace = invocation.workspace;
  requireCatalogue(workspace);
  store::HeldTable movies(workspace.database, catalogue::MoviesHandle, catalogue::MoviesTable,
                          catalogue::movieDefinition());
  auto matches = loans::moviesTitled(movies, title, narrowingOf(parsed));
  // Of several movies with the title, the one that is out is meant.
  std::vector<loans::MovieMatch> out;
  for (auto& match : matches) {
    if (loans::loanOf(workspace.database, match.rowid)) out.push_back(match);
  }
  // When some movies have the title but none is lent, the message names the first match. With no
  // match at all, chooseMovie reports that no movie has the title.
  if (out.empty() && !matches.empty()) {
    throw JobFailed("return: " + printable(platform::trimRight(matches[0].row.title)) +
                    " is not lent");
  }
  // Several lent movies with the title are still refused, with their descriptions.
  auto movie = chooseMovie(out, title);
  // The loan is read again for the chosen movie, which was found open during the filtering above.
  auto loan = loans::loanOf(workspace.database, movie.rowid);
  std::vector<std::string> readings;
  // A missing --on is passed as an empty string. checkReturnDate fills readings with notes that
  // end the output line.
  auto on = loans::checkReturnDate(valueOf(parsed, "--on").value_or(""), *loan,
                                   workspace.clock.today(), readings);
  if (!on.value) throw JobFailed("return: " + on.problem);
  auto shownTitle = printable(platform::trimRight(movie.row.title));
  // Any outcome but Done is reported as a return made by another program.
  if (loans::returnLoan(workspace.database, *loan, *on.value) != loans::Outcome::Done) {
    throw JobFailed("return: another program returned " + shownTitle + " meanwhile");
  }
  writeOut(invocation, shownTitle + " returned by " + printable(loan->borrower) + " on " +
                           *on.value + readingsNote(readings) + "\n");
  return Done;
}

namespace {

// Nine columns, one row per line after the heading. Title, type and year lose trailing spaces, and
// Overdue is "yes" or empty.
std::string loanCsv(const std::vector<loans::LoanLine>& lines) {
  std::string out;
  const std::string_view heading[] = {"Title", "Type",     "Year", "Borrower", "Lent On",
                                      "Due",   "Returned", "Note", "Overdue"};
  exporting::appendCsvRow(out, heading);
  for (const auto& line : lines) {
    auto title = platform::trimRight(line.title);
    auto type = platform::trimRight(line.type);
    auto year = platform::trimRight(line.year);
    const std::string_view fields[] = {title,
                                       type,
                                       year,
                                       line.loan.borrower,
                                       line.loan.lentOn,
                                       line.loan.due,
                                       line.loan.returned,
                                       line.loan.note,
                                       line.overdue ? "yes" : ""};
    exporting::appendCsvRow(out, fields);
  }
  return out;
}

// Each column is set to a fixed width with fixedWidth: 40, 30, 10 and 10, plus 10 for Returned in
// history. The heading row goes through the same lambda so the columns line up, and each row's
// trailing spaces are trimmed.
std::string loanTable(const std::vector<loans::LoanLine>& lines, bool history) {
  auto row = [&](std::string_view title, std::string_view borrower, std::string_view lent,
                 std::string_view due, std::string_view returned, std::string_view mark) {
    std::string text = platform::fixedWidth(printable(title), 40) + " " +
                       platform::fixedWidth(printable(borrower), 30) + " " +
                       platform::fixedWidth(lent, 10) + " " + platform::fixedWidth(due, 10);
    if (history) text += " " + platform::fixedWidth(returned, 10);
    return platform::trimRight(text + " " + std::string(mark)) + "\n";
  };
  std::string out = row("Title", "Borrower", "Lent On", "Due", "Returned", "");
  for (const auto& line : lines) {
    out += row(platform::trimRight(line.title), line.loan.borrower, line.loan.lentOn, line.loan.due,
               line.loan.returned, line.overdue ? "overdue" : "");
  }
  return out;
}

}  // namespace

// loans [--overdue] [--history] [--csv]
ExitStatus loansCommand(Invocation& invocation) {
  // loans takes only flags, so a valued form such as "--csv=yes" is an unknown option and any word
  // is refused.
  auto parsed =
      parseLoanArguments("loans", invocation.arguments, {}, {"--overdue", "--history", "--csv"});
  if (!parsed.words.empty()) throw UsageError("loans takes no title");
  auto& workspace = invocation.workspace;
  requireCatalogue(workspace);
  auto today = workspace.clock.today();
  bool history = parsed.flags.contains("--history");
  // --history chooses the full history and adds a Returned column to the table.
  auto lines = history ? loans::loanHistory(workspace.database, today)
                       : loans::openLoans(workspace.database, today);
  // --overdue filters after the lines are read, so "--history --overdue" also keeps past loans
  // marked overdue.
  if (parsed.flags.contains("--overdue")) {
    std::erase_if(lines, [](const loans::LoanLine& line) { return !line.overdue; });
  }
  // --csv replaces the table with CSV of the same lines.
  writeOut(invocation, parsed.flags.contains("--csv") ? loanCsv(lines) : loanTable(lines, history));
  return Done;
}

}  // namespace reelbase::cli
