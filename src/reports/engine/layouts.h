#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/schema.h"
#include "reports/engine/report_output.h"

// The line layouts of the lists: the header pieces, the movie layouts and the page formats.
namespace reelbase::reports {

// The pieces a page header is built of.
enum class Piece {
  Empty,          // nothing but the line end
  Blank,          // a line of one blank
  PageLine,       // "Page: ", the page number, 50 blanks, the date
  TitleLine,      // 20 blanks, "THE ", the library name, " MOVIE THEATER PLAYLIST"
  TypeHeading,    // 35 blanks, the type, " MOVIES" (type list)
  ColumnHeading,  // the report's column heading
};

struct HeaderLine {
  Piece piece;
  bool margin = false;  // the 5-blank margin in front, on the printer
};

enum class MovieLayout {
  Summary,     // type first, one line
  TitleFirst,  // title first, one line (alphabetical summary)
  Complete,    // the six-line block
};

enum class SetupCode { Font, LetterQuality, Pitch };

// Everything that tells one list from another on one route.
struct ReportFormat {
  MovieLayout layout;
  std::span<const HeaderLine> firstHeader;
  std::span<const HeaderLine> laterHeader;
  std::string_view columnHeading;
  Piece blockEnd;                    // the complete block's last line
  int linesPerMovie;                 // what a movie adds to the line counter
  int pageLimit;                     // the line counter that ends a page
  bool typeBreaks;                   // an empty line (counted) in front of each new type
  std::span<const SetupCode> setup;  // printer codes sent before the first page
};

namespace formats {
extern const ReportFormat SummaryPrinter;
extern const ReportFormat SummaryFile;
extern const ReportFormat CompletePrinter;
extern const ReportFormat CompleteFile;
extern const ReportFormat TypePrinter;
extern const ReportFormat AlphabeticalSummary;
extern const ReportFormat AlphabeticalComplete;
}  // namespace formats

inline constexpr std::string_view PrinterMargin = "     ";

std::string titleLine(std::string_view libraryName);
std::string typeHeadingLine(std::string_view type);

// The movie in one of the layouts; `margin` goes in front of the one-line layouts.
void sendMovie(ReportOutput& out, MovieLayout layout, Piece blockEnd, std::string_view margin,
               const catalogue::MovieRow& movie);

}  // namespace reelbase::reports
