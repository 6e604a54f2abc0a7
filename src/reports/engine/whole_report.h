#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/workspace.h"
#include "reports/engine/list_engine.h"

// A whole list of the workspace's catalogue on one output, as the command line asks for it.
namespace reelbase::reports {

struct ReportRequest {
  ListName list = ListName::Summary;
  Destination destination = Destination::File;
  // The type list's types in the order of their passes, as typed: matched with the stored types
  // in capitals, blanks at both ends aside.
  std::vector<std::string> types;
};

// Why a list cannot be given as asked: the menu shows its own notice for each, the command line
// the refusal's text.
enum class Refusal { NoPrinter, NoMovies, NoTypeNamed, UnknownType, NoMovieOfType, NoLoans };

class ReportRefused : public std::runtime_error {
 public:
  ReportRefused(Refusal reason, const std::string& text)
      : std::runtime_error(text), reason_(reason) {}
  Refusal reason() const { return reason_; }

 private:
  Refusal reason_;
};

// What a run needs before anything is sent: the texts and codes, and the type list's types as
// stored.
struct PreparedReport {
  JobTexts texts;
  std::vector<std::string> types;
};

// Reads the inputs and checks the request. Refused: the printer with no printer chosen (no
// REELBASE.PRN) or with no movies; the type list without a type, or with a type that is not in
// Types or has no movie at or after it. Files and tables fail with run-time errors. With
// `typesLater` the type list's types are not checked here: the menu picks them pass by pass.
PreparedReport prepareReport(Workspace& workspace, const ReportRequest& request,
                             bool typesLater = false);

// Whether a type (as stored) has a movie at or after it in Look's order, where its pass starts.
bool typeHasMovies(Workspace& workspace, const std::string& type);

// One pass of the type list in the job, from the type's first movie on (nothing when the type
// has no movie at or after it any more). The tables are closed when it returns.
RunEnd runTypePass(Workspace& workspace, ReportJob& job, const std::string& type,
                   platform::ProgressSink& progress);

// Sends the whole list (for the type list a pass for each type) to the sink, the same bytes as
// the menu's route for the destination. The tables are closed when it returns.
RunEnd runReport(Workspace& workspace, const ReportRequest& request, const PreparedReport& prepared,
                 platform::ByteSink& sink, platform::ProgressSink& progress);

}  // namespace reelbase::reports
