#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "import/csv_reader.h"
#include "import/headings.h"
#include "model/movie_fields.h"

// One record of a file made into a movie's eleven texts, normalised as the form does, or the
// reason it is refused.
namespace reelbase::importer {

struct RowOutcome {
  catalogue::MovieTexts texts;  // normalised, valid when `refusal` is empty
  std::string refusal;          // why the row is refused ("" when it is not)
  int longValues = 0;           // values longer than their fields (cut when cutting)
};

class MovieReader {
 public:
  MovieReader(const std::vector<std::string>& headings, const Mapping& mapping, bool cut);

  void read(const CsvRecord& record, RowOutcome& outcome) const;

 private:
  struct Source {
    std::size_t column;
    MovieField field;
    bool list;
  };
  // Puts the value into its text (or texts); the reason the row is refused, or "".
  std::string place(const Source& source, std::string_view value,
                    catalogue::MovieTexts& texts) const;
  void flowComments(catalogue::MovieTexts& texts) const;
  void checkLengths(RowOutcome& outcome) const;

  std::size_t columns_;
  std::vector<Source> sources_;
  bool ownCoStarring_;
  bool flow_;  // Comments 1 flows on into 2 and 3 (the file has no columns for them)
  bool cut_;
};

// Splits a list at commas, slashes and bars; items without their surrounding blanks, empty
// items left out.
std::vector<std::string> listItems(std::string_view value);

// Lines of at most `width` characters broken at blanks (a longer word is broken inside).
std::vector<std::string> wrapWords(std::string_view text, std::size_t width);

}  // namespace reelbase::importer
