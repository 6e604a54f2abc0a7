#pragma once

#include <optional>
#include <string_view>

#include "platform/context.h"
#include "reports/engine/list_engine.h"
#include "reports/engine/whole_report.h"
#include "reports/progress.h"

// The steps the lists' dialogs share: the printer route and the file route of a whole list.
namespace reelbase::reports {

// What a printed list does around its pages.
struct PrinterList {
  ListName list;
  bool windowFirst;  // the printing window opens before the inputs are read
  enum class Ending { KeepWindow, CloseWindow, DrawBackground } ending;
};

// Prints a whole list on the printer: the inputs, the no-printer and no-movies notices, then
// the engine's job with the printing window as its progress sink.
void printList(Context& ctx, const PrinterList& list);

// Writes a whole list into a file named in the print-to-file dialog. The dialog's window stays
// open with the progress text.
void writeList(Context& ctx, ListName list, Progress::Place progress);

// The engine's preparation of a list, or nothing when it refuses: the refusal is shown as the
// reports' notice (and a printing window already open is closed when no printer is chosen).
std::optional<PreparedReport> prepareOrNotice(Context& ctx, const ReportRequest& request,
                                              bool typesLater = false);

// The reports' single-button notices.
void notice(Context& ctx, std::string_view text);

}  // namespace reelbase::reports
