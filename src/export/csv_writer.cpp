/*
 * Writes fields and rows; each field is quoted only when it must be, and each row's fields are
 * joined by commas and ended with CR LF.
 */
#include "export/csv_writer.h"

namespace reelbase::exporting {

namespace {
constexpr std::string_view NeedsQuotes = ",\"\r\n";
}

void appendCsvField(std::string& out, std::string_view value) {
  if (value.find_first_of(NeedsQuotes) == std::string_view::npos) {
    out.append(value);
    return;
  }
  out.push_back('"');
  for (char c : value) {
    // Each quote is doubled, so a"b is written as "a""b".
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

void appendCsvRow(std::string& out, std::span<const std::string_view> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out.push_back(',');
    appendCsvField(out, fields[i]);
  }
  out.append("\r\n");
}

}  // namespace reelbase::exporting
