#pragma once

#include <span>
#include <string>
#include <string_view>

// Comma-separated values as spreadsheets read them: a field holding a comma, a double quote, a
// carriage return or a line feed is put in double quotes with its quotes doubled; every other
// field is written as it is; rows end with CR LF.
namespace reelbase::exporting {

void appendCsvField(std::string& out, std::string_view value);
void appendCsvRow(std::string& out, std::span<const std::string_view> fields);

}  // namespace reelbase::exporting
