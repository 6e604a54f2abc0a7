#include "export/movie_export.h"

#include <array>
#include <string>
#include <string_view>

#include "catalogue/movie_field_names.h"
#include "catalogue/schema.h"
#include "export/csv_writer.h"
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

// The row's values in the order of the header's names; counts the values it changed.
void appendMovie(std::string& out, const catalogue::MovieRow& movie, std::int64_t& changed) {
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
  std::array<std::string, catalogue::MovieFieldNames.size()> shown;
  std::array<std::string_view, catalogue::MovieFieldNames.size()> written = values;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (plainAscii(values[i])) continue;
    shown[i] = platform::withoutControls(values[i]);
    if (shown[i] == values[i]) continue;
    written[i] = shown[i];
    ++changed;
  }
  appendCsvRow(out, written);
}

}  // namespace

ExportResult exportMovies(Workspace& workspace, reports::ByteSink& sink,
                          reports::ProgressSink& progress) {
  std::string buffer;
  buffer.reserve(BlockSize + 4096);
  appendCsvRow(buffer, catalogue::MovieFieldNames);

  ExportResult result;
  store::Table& movies = catalogue::openMovies(workspace.database);
  catalogue::useIndex(movies, catalogue::ShowIndex);
  catalogue::MovieRow movie;
  for (movies.moveFirst(); !movies.atEnd(); movies.moveNext()) {
    movie = catalogue::MovieRow::fromRow(movies.retrieve());
    appendMovie(buffer, movie, result.changedValues);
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

std::string changedValuesLine(const ExportResult& result) {
  if (result.changedValues == 0) return {};
  return std::to_string(result.changedValues) +
         (result.changedValues == 1 ? " value held control characters, written as ?"
                                    : " values held control characters, written as ?");
}

}  // namespace reelbase::exporting
