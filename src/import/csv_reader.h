#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/source_text.h"

// Records of comma-, semicolon- or tab-separated text (RFC 4180): quoted fields may hold the
// separator, doubled quotes and line ends; records end with LF, CRLF or a lone CR.
namespace reelbase::importer {

// A record longer than this is skipped without being held.
inline constexpr std::size_t MaxRecordBytes = 1 << 20;
// The fields of a record that are kept; those past them are only counted.
inline constexpr std::size_t KeptFields = 1001;

struct CsvRecord {
  // The first min(count, KeptFields) are this record's; the rest is storage.
  std::vector<std::string> fields;
  std::size_t count = 0;
  std::int64_t line = 0;       // the line the record starts on (the first line is 1)
  bool unclosedQuote = false;  // the file ended inside a quoted field
  bool tooLong = false;        // longer than MaxRecordBytes: read past, no field kept

  std::size_t kept() const { return count < KeptFields ? count : KeptFields; }
  std::string_view field(std::size_t i) const {
    return i < kept() ? std::string_view(fields[i]) : std::string_view();
  }
  // An empty line, or one of separators only (spreadsheets write such rows below their data).
  bool blank() const {
    for (std::size_t i = 0; i < kept(); ++i) {
      if (!fields[i].empty()) return false;
    }
    return !unclosedQuote && !tooLong;
  }
};

// The separator of a file from its first line: the one of comma, semicolon and tab found most
// often outside quotes (comma when none is).
char detectSeparator(std::string_view firstLine);

class CsvReader {
 public:
  // `start`: text already taken from the source (to find the separator), read first.
  CsvReader(SourceText& source, char separator, std::string start = {})
      : source_(source), separator_(separator), chunk_(std::move(start)) {}

  // Reads the next record into `record` (its storage is reused); false at the end of the file.
  bool next(CsvRecord& record);

 private:
  bool more();  // makes sure a character is available
  std::string& startField(CsvRecord& record);
  bool copyPlain(std::string& field, bool quoted);  // true when it copied any
  void skipRest(CsvRecord& record, bool quoted,
                bool fieldStart);  // past the end of a record too long to keep

  SourceText& source_;
  char separator_;
  std::string chunk_;
  std::size_t at_ = 0;
  bool ended_ = false;
  std::int64_t line_ = 1;
  std::size_t recordBytes_ = 0;
  std::string ignored_;  // where fields past KeptFields go
};

}  // namespace reelbase::importer
