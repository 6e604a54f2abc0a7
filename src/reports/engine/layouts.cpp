#include "reports/engine/layouts.h"

#include "platform/base/text.h"
#include "reports/engine/number_format.h"

namespace reelbase::reports {

namespace {

using P = Piece;

constexpr std::string_view SummaryHeading =
    "Movie Type           Movie Title                    Rating   Year  Length";
constexpr std::string_view AlphabeticalHeading =
    "Movie Title                             Movie Type  Rating   Year  Length";

constexpr HeaderLine SummaryHeader[] = {
    {P::Empty}, {P::PageLine, true},      {P::Empty}, {P::TitleLine, true},
    {P::Empty}, {P::ColumnHeading, true}, {P::Empty},
};
constexpr HeaderLine TypeHeader[] = {
    {P::Empty}, {P::PageLine, true},      {P::Empty}, {P::TitleLine, true}, {P::TypeHeading},
    {P::Empty}, {P::ColumnHeading, true}, {P::Empty},
};
constexpr HeaderLine CompletePrinterFirst[] = {
    {P::Empty}, {P::PageLine}, {P::Empty}, {P::TitleLine}, {P::Empty},
};
constexpr HeaderLine CompletePrinterLater[] = {
    {P::Empty}, {P::PageLine}, {P::Empty}, {P::TitleLine}, {P::Empty}, {P::Empty},
};
constexpr HeaderLine CompleteFileFirst[] = {
    {P::Empty},
    {P::PageLine},
    {P::TitleLine},
    {P::Empty},
};
constexpr HeaderLine CompleteFileLater[] = {
    {P::Blank}, {P::PageLine}, {P::Empty}, {P::TitleLine}, {P::Empty}, {P::Empty},
};

constexpr SetupCode SummarySetup[] = {SetupCode::Font, SetupCode::LetterQuality, SetupCode::Pitch};
constexpr SetupCode CompleteSetup[] = {SetupCode::Font, SetupCode::LetterQuality};

void sendSummary(ReportOutput& out, std::string_view margin, const catalogue::MovieRow& movie) {
  out.item(margin);
  out.item(movie.category);
  out.item("   ");
  out.item(movie.title);
  out.item(movie.mpaaRating);
  out.item("  ");
  out.item(movie.year);
  out.item("     ");
  out.item(threePlaces(movie.time));
  out.endLine();
}

void sendTitleFirst(ReportOutput& out, std::string_view margin, const catalogue::MovieRow& movie) {
  out.item(margin);
  out.item(movie.title);
  out.item("   ");
  out.item(movie.category);
  out.item(movie.mpaaRating);
  out.item("  ");
  out.item(movie.year);
  out.item("     ");
  out.item(threePlaces(movie.time));
  out.endLine();
}

// A text column without its trailing blanks, as a view of the stored value.
std::string_view trimmed(const std::string& text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string_view() : std::string_view(text).substr(0, end + 1);
}

void sendComplete(ReportOutput& out, Piece blockEnd, const catalogue::MovieRow& movie) {
  out.item(trimmed(movie.category));
  out.item(" ");
  out.item(trimmed(movie.title));
  out.item("  ");
  out.item(trimmed(movie.mpaaRating));
  out.item(" ");
  out.item(threePlaces(movie.time));
  out.item(" Minutes");
  out.item("  Filmed in: ");
  out.item(movie.year);
  out.endLine();
  out.item("Starring: ");
  out.item(trimmed(movie.actor1));
  out.item(" and ");
  out.item(trimmed(movie.actor2));
  out.item(".  This movie rates ");
  out.item(onePlace(movie.personalRating));
  out.item(" Star(s)");
  out.endLine();
  out.line(movie.comments1);
  out.line(movie.comments2);
  out.line(movie.comments3);
  out.line(blockEnd == Piece::Blank ? " " : "");
}

}  // namespace

namespace formats {
const ReportFormat SummaryPrinter{
    MovieLayout::Summary, SummaryHeader, SummaryHeader, SummaryHeading, Piece::Empty, 1, 50, true,
    SummarySetup};
const ReportFormat SummaryFile{MovieLayout::Summary,
                               SummaryHeader,
                               SummaryHeader,
                               SummaryHeading,
                               Piece::Empty,
                               1,
                               50,
                               true,
                               {}};
const ReportFormat CompletePrinter{MovieLayout::Complete,
                                   CompletePrinterFirst,
                                   CompletePrinterLater,
                                   {},
                                   Piece::Empty,
                                   5,
                                   45,
                                   false,
                                   CompleteSetup};
const ReportFormat CompleteFile{MovieLayout::Complete,
                                CompleteFileFirst,
                                CompleteFileLater,
                                {},
                                Piece::Blank,
                                5,
                                45,
                                false,
                                {}};
const ReportFormat TypePrinter{MovieLayout::Summary, TypeHeader, TypeHeader, SummaryHeading,
                               Piece::Empty,         1,          49,         true,
                               SummarySetup};
const ReportFormat AlphabeticalSummary{MovieLayout::TitleFirst,
                                       SummaryHeader,
                                       SummaryHeader,
                                       AlphabeticalHeading,
                                       Piece::Empty,
                                       1,
                                       50,
                                       false,
                                       SummarySetup};
const ReportFormat AlphabeticalComplete = CompletePrinter;
}  // namespace formats

std::string titleLine(std::string_view libraryName) {
  std::string line(20, ' ');
  line += "THE ";
  line += libraryName;
  line += " MOVIE THEATER PLAYLIST";
  return line;
}

std::string typeHeadingLine(std::string_view type) {
  return std::string(35, ' ') + platform::trimBoth(type) + " MOVIES";
}

void sendMovie(ReportOutput& out, MovieLayout layout, Piece blockEnd, std::string_view margin,
               const catalogue::MovieRow& movie) {
  switch (layout) {
    case MovieLayout::Summary:
      sendSummary(out, margin, movie);
      break;
    case MovieLayout::TitleFirst:
      sendTitleFirst(out, margin, movie);
      break;
    case MovieLayout::Complete:
      sendComplete(out, blockEnd, movie);
      break;
  }
}

}  // namespace reelbase::reports
