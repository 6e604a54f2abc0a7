/*
 * ReportRun counts movies and lines and inserts a page break with a fresh header when the format's
 * page limit is reached. `firstPage` must come before any movie, since it sets page 1 and sends
 * the first header. Movies go through `sendMovie` with the format's layout; loan rows are written
 * by the caller and only counted through `rowSent`. Header lines are not added to the line count.
 */
#include "reports/engine/report_run.h"

#include "reports/engine/number_format.h"

namespace reelbase::reports {

ReportRun::ReportRun(ReportOutput& out, const ReportFormat& format, PageTexts texts,
                     std::string& previousType)
    : out_(out), format_(format), texts_(std::move(texts)), previousType_(previousType) {}

void ReportRun::sendSetup(const PrinterCodes& codes) {
  // The codes go out in the format's order, each on its own line.
  for (SetupCode code : format_.setup) {
    switch (code) {
      case SetupCode::Font:
        out_.line(codes.font);
        break;
      case SetupCode::LetterQuality:
        out_.line(codes.letterQuality);
        break;
      case SetupCode::Pitch:
        out_.line(codes.pitch);
        break;
    }
  }
}

void ReportRun::firstPage() {
  page_ = 1;
  header(format_.firstHeader);
}

void ReportRun::movie(const catalogue::MovieRow& movie) {
  ++movies_;
  // Only formats with type breaks print the empty line; it counts as a line, and the new type is
  // stored through the job's shared reference.
  if (format_.typeBreaks && movie.category != previousType_) {
    out_.endLine();
    ++lines_;
    previousType_ = movie.category;
  }
  sendMovie(out_, format_.layout, format_.blockEnd, texts_.margin, movie);
  lines_ += format_.linesPerMovie;
  // Once the count reaches the page limit, the page breaks right after this movie's lines.
  if (lines_ >= format_.pageLimit) pageBreak();
}

void ReportRun::rowSent() {
  ++movies_;
  lines_ += format_.linesPerMovie;
  if (lines_ >= format_.pageLimit) pageBreak();
}

void ReportRun::closingLine(std::int64_t movieRows) {
  sendClosingLine(out_, movieRows);
}

void sendClosingLine(ReportOutput& out, std::int64_t movieRows) {
  out.endLine();
  out.endLine();
  out.item("You have ");
  out.item(plainNumber(movieRows));
  out.item("movies in your library");
  out.endLine();
}

void ReportRun::pageBreak() {
  out_.pageEject();
  ++page_;
  header(format_.laterHeader);
  // The count restarts at zero after the later header, so header lines never count toward the
  // limit.
  lines_ = 0;
}

void ReportRun::header(std::span<const HeaderLine> lines) {
  for (const HeaderLine& line : lines) {
    if (line.margin) out_.item(texts_.margin);
    piece(line.piece);
    out_.endLine();
  }
}

void ReportRun::piece(Piece piece) {
  switch (piece) {
    case Piece::Empty:
      break;
    case Piece::Blank:
      out_.item(" ");
      break;
    case Piece::PageLine:
      out_.item("Page: ");
      out_.item(plainNumber(page_));
      // The page line is "Page: ", the number with its blanks, fifty blanks and then the
      // ten-character date.
      out_.item(std::string(50, ' '));
      out_.item(texts_.date);
      break;
    case Piece::TitleLine:
      out_.item(texts_.title);
      break;
    case Piece::TypeHeading:
      out_.item(texts_.typeHeading);
      break;
    case Piece::ColumnHeading:
      out_.item(format_.columnHeading);
      break;
  }
}

}  // namespace reelbase::reports
