/*
 * Builds the sentences that report an import from its counts. There is a line before writing
 * (movies to add) and one after (movies added), both ending in the same skipped and refused
 * counts. There is also a line for each refused row, and detail lines for long values, limited
 * types and ignored columns. detailLines starts from valueLines, so the value lines always come
 * before the ignored columns.
 */
#include "import/summary_text.h"

#include "platform/base/shown_text.h"

namespace reelbase::importer {

namespace {

// The singular wording is used only for exactly one, so 0 and 2 both take the plural, as in "0
// rows refused".
std::string counted(std::int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string otherCounts(const ImportCounts& counts) {
  return std::to_string(counts.duplicates) + " already in the catalogue (skipped), " +
         counted(counts.refused, "row refused", "rows refused");
}

std::string addedCount(const ImportCounts& counts) {
  return counted(counts.movies, "movie added", "movies added");
}

std::string countsLine(const ImportCounts& counts) {
  return counted(counts.movies, "movie to add", "movies to add") + ", " + otherCounts(counts);
}

std::string addedLine(const ImportCounts& counts) {
  return addedCount(counts) + ", " + otherCounts(counts);
}

std::string refusalLine(const Refusal& refusal) {
  return "line " + std::to_string(refusal.line) + ": " + refusal.reason;
}

std::vector<std::string> valueLines(const ImportCounts& counts, bool cut) {
  std::vector<std::string> lines;
  if (counts.longValues > 0) {
    // `cut` only picks the wording: the same count says either that values were cut or that they
    // are longer than their fields.
    lines.push_back(cut ? counted(counts.longValues, "long value cut to its field",
                                  "long values cut to their fields")
                        : counted(counts.longValues, "value longer than its field",
                                  "values longer than their fields"));
  }
  if (counts.typesLimited > 0) {
    lines.push_back(counted(counts.typesLimited, "movie gets", "movies get") +
                    " the first type: there is no room for more types");
  }
  return lines;
}

std::vector<std::string> detailLines(const ImportCounts& counts, bool cut) {
  std::vector<std::string> lines = valueLines(counts, cut);
  if (!counts.ignoredColumns.empty()) {
    lines.push_back("Columns ignored: " + platform::shownList(counts.ignoredColumns));
  }
  return lines;
}

}  // namespace reelbase::importer
