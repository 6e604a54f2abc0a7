#include "reports/engine/layouts.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/base/text.h"
#include "reports/engine/number_format.h"

namespace reelbase::reports {

namespace {

using P = Piece;

void makePrintable(std::string& text);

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
  std::size_t end = text.size();
  // Eight blanks at a time, then one at a time.
  constexpr std::uint64_t Blanks = 0x2020202020202020ULL;
  std::uint64_t word = 0;
  while (end >= sizeof word) {
    std::memcpy(&word, text.data() + end - sizeof word, sizeof word);
    if (word != Blanks) break;
    end -= sizeof word;
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string_view(text.data(), end);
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
  std::string shown = platform::trimBoth(type);
  makePrintable(shown);
  return std::string(35, ' ') + shown + " MOVIES";
}

namespace {

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, bytes C2 80 to C2 9F in UTF-8): a
// title holding an escape sequence must not reach the printer or a file as one.
std::size_t controlLength(std::string_view text, std::size_t at) {
  auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x20 || byte == 0x7F) return 1;
  if (byte == 0xC2 && at + 1 < text.size()) {
    auto next = static_cast<unsigned char>(text[at + 1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
  }
  return 0;
}

// Every row's texts are looked at for controls, eight bytes at a time: a byte below 32 shows
// as a high bit in (w - 0x20...20) & ~w, and one of 0x7F or more (DEL, and the lead bytes of the
// C1 controls among the other non-ASCII bytes) as a high bit in (w + 0x01...01) | w.
constexpr std::uint64_t everyByte(unsigned char byte) {
  return 0x0101010101010101ULL * byte;
}

constexpr bool outsidePrintableAscii(std::uint64_t word) {
  return (((word - everyByte(0x20)) & ~word) | (word + everyByte(1)) | word) & everyByte(0x80);
}

// Whether a text may hold a control: whether it holds anything but printable ASCII. Only the
// rare text that may is looked at character by character. A text shorter than a word is filled
// up with blanks; the last word of a longer one overlaps the word before it.
bool mayHoldControls(std::string_view text) {
  std::uint64_t word = everyByte(' ');
  if (text.size() < sizeof word) {
    if (!text.empty()) std::memcpy(&word, text.data(), text.size());
    return outsidePrintableAscii(word);
  }
  bool found = false;
  for (std::size_t at = 0; at + sizeof word < text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    found |= outsidePrintableAscii(word);
  }
  std::memcpy(&word, text.data() + text.size() - sizeof word, sizeof word);
  return found | outsidePrintableAscii(word);
}

bool hasControls(std::string_view text) {
  if (!mayHoldControls(text)) return false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (controlLength(text, at)) return true;
  }
  return false;
}

void makePrintable(std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = controlLength(text, at);
    out += length ? '?' : text[at];
    at += length ? length : 1;
  }
  text = std::move(out);
}

template <class Row>
auto textsOf(Row& movie) {
  return std::array{&movie.category,  &movie.title,     &movie.mpaaRating,
                    &movie.year,      &movie.actor1,    &movie.actor2,
                    &movie.comments1, &movie.comments2, &movie.comments3};
}

void sendLayout(ReportOutput& out, MovieLayout layout, Piece blockEnd, std::string_view margin,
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

}  // namespace

// Control characters in the catalogue's texts are written as "?", as the screen shows them;
// the rows that hold none (nearly all) are sent without a copy.
void sendMovie(ReportOutput& out, MovieLayout layout, Piece blockEnd, std::string_view margin,
               const catalogue::MovieRow& movie) {
  for (const std::string* text : textsOf(movie)) {
    if (!hasControls(*text)) continue;
    catalogue::MovieRow copy = movie;
    for (std::string* field : textsOf(copy)) makePrintable(*field);
    sendLayout(out, layout, blockEnd, margin, copy);
    return;
  }
  sendLayout(out, layout, blockEnd, margin, movie);
}

}  // namespace reelbase::reports
