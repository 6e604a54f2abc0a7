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
    if (counts[i] > counts[best]) best = i;
  }
  return Candidates[best];
}

bool CsvReader::more() {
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

std::string& CsvReader::startField(CsvRecord& record) {
  if (record.fields.size() <= record.count) record.fields.emplace_back();
  std::string& field = record.fields[record.count++];
  field.clear();
  return field;
}

bool CsvReader::next(CsvRecord& record) {
  record.count = 0;
  record.unclosedQuote = false;
  record.line = line_;
  if (!more()) return false;
  std::string* field = &startField(record);
  bool quoted = false;
  bool fieldStart = true;
  while (more()) {
    char ch = chunk_[at_++];
    if (quoted) {
      if (ch == '"') {
        if (more() && chunk_[at_] == '"') {
          field->push_back('"');
          ++at_;
        } else {
          quoted = false;
        }
        continue;
      }
      if (ch == '\n' || (ch == '\r' && !(more() && chunk_[at_] == '\n'))) ++line_;
      field->push_back(ch);
      continue;
    }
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
      fieldStart = false;
    }
  }
  record.unclosedQuote = quoted;
  return true;
}

}  // namespace reelbase::importer
