#pragma once

#include <cstdint>
#include <string>

#include "model/schema.h"
#include "reports/engine/layouts.h"
#include "reports/engine/report_inputs.h"
#include "reports/engine/report_output.h"

// One run of a list: its counters, its page headers and its pagination.
namespace reelbase::reports {

// The texts a run prints on every page, made once when the printing starts.
struct PageTexts {
  std::string title;        // the title line
  std::string date;         // ten characters
  std::string typeHeading;  // the type list's heading line
  std::string margin;       // the 5-blank margin on the printer, nothing in files
};

// Sends the page headers and the movies of one list and keeps its counters. The counters are
// 64-bit: a collection may hold more movies than a 16-bit counter can count (32,767).
class ReportRun {
 public:
  // `previousType` is the type of the movie before, for the empty line in front of each new
  // type; the type list keeps it from one pass to the next.
  ReportRun(ReportOutput& out, const ReportFormat& format, PageTexts texts,
            std::string& previousType);

  // The printer set-up codes of the format, each followed by a line end.
  void sendSetup(const PrinterCodes& codes);
  // Page 1's header.
  void firstPage();
  // One movie: the empty line before a new type, the movie's lines, and a page break when the
  // page is full.
  void movie(const catalogue::MovieRow& movie);
  // One line sent by the caller that is not a movie's (a loan of the loan list): counted as a
  // movie is, with a page break when the page is full.
  void rowSent();
  // Two empty lines and "You have N movies in your library".
  void closingLine(std::int64_t movieRows);

  std::int64_t movies() const { return movies_; }
  std::int64_t lines() const { return lines_; }
  std::int64_t page() const { return page_; }

 private:
  void header(std::span<const HeaderLine> lines);
  void piece(Piece piece);
  void pageBreak();

  ReportOutput& out_;
  const ReportFormat& format_;
  PageTexts texts_;
  std::string& previousType_;
  std::int64_t page_ = 0;
  std::int64_t lines_ = 0;
  std::int64_t movies_ = 0;
};

// Two empty lines and "You have N movies in your library".
void sendClosingLine(ReportOutput& out, std::int64_t movieRows);

}  // namespace reelbase::reports
