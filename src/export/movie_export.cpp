#include "export/movie_export.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/movie_field_names.h"
#include "catalogue/schema.h"
#include "export/csv_writer.h"
#include "loans/loans.h"

namespace reelbase::exporting {

namespace {

constexpr std::size_t BlockSize = 64 * 1024;

std::string_view trimmed(const std::string& text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string_view() : std::string_view(text).substr(0, end + 1);
}

// The row's values in the order of the header's names; with `loans`, the movie's open loan
// after them (empty when it is not out).
void appendMovie(std::string& out, const catalogue::MovieRow& movie, const store::Loan* loan,
                 bool loans) {
  std::string length = std::to_string(movie.time);
  std::string rating = std::to_string(movie.personalRating);
  const std::array<std::string_view, catalogue::MovieFieldNames.size()> values = {
      trimmed(movie.title),
      trimmed(movie.category),
      trimmed(movie.mpaaRating),
      trimmed(movie.year),
      length,
      rating,
      trimmed(movie.actor1),
      trimmed(movie.actor2),
      trimmed(movie.comments1),
      trimmed(movie.comments2),
      trimmed(movie.comments3),
  };
  if (!loans) {
    appendCsvRow(out, values);
    return;
  }
  std::vector<std::string_view> fields(values.begin(), values.end());
  for (std::string_view value : {loan ? std::string_view(loan->borrower) : std::string_view(),
                                 loan ? std::string_view(loan->lentOn) : std::string_view(),
                                 loan ? std::string_view(loan->due) : std::string_view()}) {
    fields.push_back(value);
  }
  appendCsvRow(out, fields);
}

// The header: the movie values' names, and the loan's columns when any movie is out.
void appendHeader(std::string& out, bool loans) {
  std::vector<std::string_view> names(catalogue::MovieFieldNames.begin(),
                                      catalogue::MovieFieldNames.end());
  if (loans)
    names.insert(names.end(), loans::LoanColumnNames.begin(), loans::LoanColumnNames.end());
  appendCsvRow(out, names);
}

}  // namespace

ExportResult exportMovies(Workspace& workspace, reports::ByteSink& sink,
                          reports::ProgressSink& progress) {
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
    appendMovie(buffer, movie, loan == loansOut.end() ? nullptr : &loan->second, withLoans);
    ++result.movies;
    if (buffer.size() >= BlockSize) {
      sink.write(buffer);
      buffer.clear();
    }
    if (progress.movieSent(result.movies) == reports::ProgressSink::Answer::Stop) {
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

}  // namespace reelbase::exporting
