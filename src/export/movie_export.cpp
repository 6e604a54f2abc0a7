#include "export/movie_export.h"

#include <array>
#include <string>
#include <span>
#include <string_view>

#include "export/csv_writer.h"
#include "loans/loans.h"
#include "model/movie_fields.h"
#include "model/schema.h"
#include "platform/base/shown_text.h"

namespace reelbase::exporting {

namespace {

constexpr std::size_t BlockSize = 64 * 1024;

std::string_view trimmed(const std::string& text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string_view() : std::string_view(text).substr(0, end + 1);
}

bool plainAscii(std::string_view text) {
  for (unsigned char byte : text) {
    if (byte < 0x20 || byte >= 0x7F) return false;
  }
  return true;
}

// The header: the movie values' headings in their order, and the loan's columns when any movie
// is out.
void appendHeader(std::string& out, bool loans) {
  std::vector<std::string_view> names;
  for (const auto& spec : catalogue::MovieFields) names.push_back(spec.heading);
  if (loans)
    names.insert(names.end(), loans::LoanColumnNames.begin(), loans::LoanColumnNames.end());
  appendCsvRow(out, names);
}

// A text as written: without trailing blanks, control characters as "?" (counted in `changed`).
std::string_view writtenText(std::string_view text, std::string& owned, std::int64_t& changed) {
  if (plainAscii(text)) return text;
  owned = platform::withoutControls(text);
  if (owned == text) return text;
  ++changed;
  return owned;
}

// The row's values in the order of the headings: texts as written, numbers as their digits;
// with `loans`, the movie's open loan after them (empty when it is not out).
void appendMovie(std::string& out, const catalogue::MovieRow& movie, const store::Loan* loan,
                 bool loans, std::int64_t& changed) {
  constexpr std::size_t Columns = catalogue::MovieFieldCount + loans::LoanColumnNames.size();
  std::array<std::string, Columns> owned;
  std::array<std::string_view, Columns> values;
  for (std::size_t field = 0; field < catalogue::MovieFieldCount; ++field) {
    const auto& spec = catalogue::MovieFields[field];
    if (!spec.text) {
      owned[field] = std::to_string(movie.*spec.number);
      values[field] = owned[field];
    } else {
      values[field] = writtenText(trimmed(movie.*spec.text), owned[field], changed);
    }
  }
  std::size_t count = catalogue::MovieFieldCount;
  if (loans) {
    values[count] = loan ? writtenText(loan->borrower, owned[count], changed) : std::string_view();
    values[count + 1] = loan ? std::string_view(loan->lentOn) : std::string_view();
    values[count + 2] = loan ? std::string_view(loan->due) : std::string_view();
    count = Columns;
  }
  appendCsvRow(out, std::span<const std::string_view>(values.data(), count));
}

}  // namespace

ExportResult exportMovies(Workspace& workspace, platform::ByteSink& sink,
                          platform::ProgressSink& progress) {
  std::string buffer;
  buffer.reserve(BlockSize + 4096);
  // Who has which movie goes along, so that an import of the file keeps it; a catalogue with no
  // movie out writes the columns it always had.
  auto loansOut = loans::openLoansByMovie(workspace.database);
  bool withLoans = !loansOut.empty();
  appendHeader(buffer, withLoans);

  ExportResult result;
  store::Table& movies = catalogue::openMovies(workspace.database);
  catalogue::useIndex(movies, catalogue::ShowIndex);
  catalogue::MovieRow movie;
  for (movies.moveFirst(); !movies.atEnd(); movies.moveNext()) {
    movie = catalogue::MovieRow::fromRow(movies.retrieve());
    auto loan = withLoans ? loansOut.find(movies.rowid()) : loansOut.end();
    appendMovie(buffer, movie, loan == loansOut.end() ? nullptr : &loan->second, withLoans,
                result.changedValues);
    ++result.movies;
    if (buffer.size() >= BlockSize) {
      sink.write(buffer);
      buffer.clear();
    }
    if (progress.movieSent(result.movies) == platform::ProgressSink::Answer::Stop) {
      result.stopped = true;
      break;
    }
  }
  workspace.closeAll();
  if (result.stopped) return result;
  sink.write(buffer);
  progress.finished(result.movies);
  return result;
}

std::string changedValuesLine(const ExportResult& result) {
  if (result.changedValues == 0) return {};
  return std::to_string(result.changedValues) +
         (result.changedValues == 1 ? " value held control characters, written as ?"
                                    : " values held control characters, written as ?");
}

}  // namespace reelbase::exporting
