/*
 * Splits separated text into records while pulling chunks from a SourceText: more() refills the
 * chunk, copyPlain copies runs of ordinary bytes, and next() handles quotes, separators and line
 * ends one byte at a time. recordBytes_ measures each record; past MaxRecordBytes, skipRest reads
 * on to the record's real end without keeping fields. line_ counts every line end, those inside
 * quoted fields included, so each record knows the line it starts on.
 */
#include "import/csv_reader.h"

#include <array>

namespace reelbase::importer {

char detectSeparator(std::string_view firstLine) {
  constexpr std::array<char, 3> Candidates = {',', ';', '\t'};
  std::array<std::size_t, 3> counts{};
  bool quoted = false;
  for (char ch : firstLine) {
    if (ch == '"') quoted = !quoted;
    if (quoted) continue;
    if (ch == '\n' || ch == '\r') break;
    for (std::size_t i = 0; i < Candidates.size(); ++i) counts[i] += ch == Candidates[i];
  }
  std::size_t best = 0;
  for (std::size_t i = 1; i < Candidates.size(); ++i) {
    // Only a strictly higher count wins, so ties go to the earlier candidate: comma, then
    // semicolon.
    if (counts[i] > counts[best]) best = i;
  }
  return Candidates[best];
}

bool CsvReader::more() {
  // A loop, since a chunk the source returns may be empty; once ended_ is set the source is not
  // asked again.
  while (at_ >= chunk_.size()) {
    if (ended_) return false;
    at_ = 0;
    if (!source_.next(chunk_)) {
      chunk_.clear();
      ended_ = true;
      return false;
    }
  }
  return true;
}

bool CsvReader::copyPlain(std::string& field, bool quoted) {
  // Ordinary characters are copied in one piece up to the next one that means something.
  std::size_t end = at_;
  const std::size_t size = chunk_.size();
  const char* data = chunk_.data();
  if (quoted) {
    while (end < size && data[end] != '"' && data[end] != '\n' && data[end] != '\r') ++end;
  } else {
    while (end < size && data[end] != separator_ && data[end] != '"' && data[end] != '\n' &&
           data[end] != '\r') {
      ++end;
    }
  }
  if (end == at_) return false;
  field.append(data + at_, end - at_);
  recordBytes_ += end - at_;
  at_ = end;
  return true;
}

std::string& CsvReader::startField(CsvRecord& record) {
  // Every field, the first included, adds one byte for its separator.
  ++recordBytes_;  // the separator
  if (record.count >= KeptFields) {
    ++record.count;
    ignored_.clear();
    return ignored_;
  }
  if (record.fields.size() <= record.count) record.fields.emplace_back();
  std::string& field = record.fields[record.count++];
  field.clear();
  return field;
}

void CsvReader::skipRest(CsvRecord& record, bool quoted, bool fieldStart) {
  record.tooLong = true;
  for (auto& field : record.fields) field.clear();
  record.count = 0;
  while (more()) {
    char ch = chunk_[at_++];
    bool lineEnd = ch == '\n' || ch == '\r';
    if (lineEnd) {
      if (ch == '\r' && more() && chunk_[at_] == '\n') ++at_;
      ++line_;
      if (!quoted) return;
    } else if (quoted && ch == '"') {
      if (more() && chunk_[at_] == '"') {
        ++at_;
      } else {
        quoted = false;
      }
    } else if (!quoted) {
      // A quote opens quoting only at a field's start, the same rule next() applies.
      quoted = ch == '"' && fieldStart;
      fieldStart = ch == separator_;
    }
  }
  record.unclosedQuote = quoted;
}

bool CsvReader::next(CsvRecord& record) {
  record.count = 0;
  record.unclosedQuote = false;
  record.tooLong = false;
  record.line = line_;
  recordBytes_ = 0;
  if (!more()) return false;
  std::string* field = &startField(record);
  bool quoted = false;
  bool fieldStart = true;
  while (more()) {
    if (copyPlain(*field, quoted)) fieldStart = false;
    if (recordBytes_ > MaxRecordBytes) {
      skipRest(record, quoted, fieldStart);
      return true;
    }
    if (!more()) break;
    char ch = chunk_[at_++];
    if (quoted) {
      if (ch == '"') {
        if (more() && chunk_[at_] == '"') {
          field->push_back('"');
          ++recordBytes_;
          ++at_;
        } else {
          quoted = false;
        }
        continue;
      }
      // A CR counts as a line only when no LF follows, so CRLF is one line.
      if (ch == '\n' || (ch == '\r' && !(more() && chunk_[at_] == '\n'))) ++line_;
      field->push_back(ch);
      ++recordBytes_;
      continue;
    }
    // A quote inside an unquoted field is kept as an ordinary byte. Example: a,"b""c" gives the
    // fields a and b"c.
    if (ch == '"' && fieldStart) {
      quoted = true;
      fieldStart = false;
    } else if (ch == separator_) {
      field = &startField(record);
      fieldStart = true;
    } else if (ch == '\n' || ch == '\r') {
      if (ch == '\r' && more() && chunk_[at_] == '\n') ++at_;
      ++line_;
      return true;
    } else {
      field->push_back(ch);
      ++recordBytes_;
      fieldStart = false;
    }
  }
  // Reached only when the input ends without a final line end.
  record.unclosedQuote = quoted;
  return true;
}

}  // namespace reelbase::importer
