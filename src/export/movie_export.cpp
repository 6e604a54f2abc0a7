#include "export/movie_export.h"

#include <array>
#include <string>
#include <string_view>

#include "export/csv_writer.h"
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

// The headings of the fields, in their order: the header row.
std::array<std::string_view, catalogue::MovieFieldCount> headings() {
  std::array<std::string_view, catalogue::MovieFieldCount> names;
  for (std::size_t field = 0; field < names.size(); ++field) {
    names[field] = catalogue::MovieFields[field].heading;
  }
  return names;
}

// The row's values in the order of the headings: texts without trailing blanks and with control
// characters as "?", numbers as their digits. Counts the values it changed.
void appendMovie(std::string& out, const catalogue::MovieRow& movie, std::int64_t& changed) {
  std::array<std::string, catalogue::MovieFieldCount> owned;
  std::array<std::string_view, catalogue::MovieFieldCount> values;
  for (std::size_t field = 0; field < values.size(); ++field) {
    const auto& spec = catalogue::MovieFields[field];
    if (!spec.text) {
      owned[field] = std::to_string(movie.*spec.number);
      values[field] = owned[field];
      continue;
    }
    values[field] = trimmed(movie.*spec.text);
    if (plainAscii(values[field])) continue;
    owned[field] = platform::withoutControls(values[field]);
    if (owned[field] == values[field]) continue;
    values[field] = owned[field];
    ++changed;
  }
  appendCsvRow(out, values);
}

}  // namespace

ExportResult exportMovies(Workspace& workspace, platform::ByteSink& sink,
                          platform::ProgressSink& progress) {
  std::string buffer;
  buffer.reserve(BlockSize + 4096);
  appendCsvRow(buffer, headings());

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
