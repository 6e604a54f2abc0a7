#include <optional>
#include <vector>

#include "platform/base/text.h"
#include "reports/engine/report_inputs.h"
#include "reports/list_printer.h"
#include "reports/list_routes.h"
#include "reports/messages.h"
#include "reports/reports.h"
#include "reports/windows.h"

// The type list: the movies of one chosen type, a pass of its own for each type the user picks.
namespace reelbase::reports {

namespace {

// The type names of `Types` in name order, as stored (only this list holds anything in memory).
std::vector<std::string> typeNames(Context& ctx) {
  store::Table& types = catalogue::openTypes(ctx.database);
  catalogue::useIndex(types, catalogue::TypeIndex);
  std::vector<std::string> names;
  for (types.moveFirst(); !types.atEnd(); types.moveNext()) {
    names.push_back(catalogue::TypeRow::fromRow(types.retrieve()).movieType);
  }
  return names;
}

// The type the user picks from the list box, or nothing when the user cancels (or there is no
// type to pick).
std::optional<std::string> chooseType(Context& ctx) {
  std::vector<std::string> names = typeNames(ctx);
  if (names.empty()) {
    notice(ctx, messages::NoTypes);
    ctx.closeAll();
    return std::nullopt;
  }
  auto chosen = ctx.kit.listBox(names);
  ctx.closeAll();
  if (!chosen || *chosen >= names.size()) return std::nullopt;
  return names[*chosen];
}

// Escape counts as Yes here: only No ends the type list.
bool askYesNo(Context& ctx, std::string_view text) {
  return ctx.kit.askYesNo(kit::PrintMode::Centre, text, kit::NarrowBox).value_or(true);
}

}  // namespace

void typeList(Context& ctx) {
  ctx.closeAll();
  ReportRequest request{ListName::Type, Destination::Printer, {}};
  std::optional<PreparedReport> prepared = prepareOrNotice(ctx, request, true);
  if (!prepared) return;

  // One printer job for the whole command: the reset codes end it when the user stops.
  std::optional<ListPrinter> printer;
  std::optional<ReportJob> job;
  for (;;) {
    auto type = chooseType(ctx);
    if (!type) return;
    if (!typeHasMovies(ctx, *type)) {
      if (!askYesNo(ctx, messages::TypeMissing)) return;
      continue;
    }
    openPrintingWindow(ctx);
    if (!printer) {
      printer.emplace(ctx, prepared->texts.codes);
      job.emplace(*printer, Destination::Printer, prepared->texts);
    }
    Progress progress(ctx.kit, Progress::Place::PrintingWindow);
    // The pass lets its table go before the question waits for a key, so nothing stays locked.
    RunEnd end = runTypePass(ctx, *job, *type, progress);
    printer->check();  // a failing printer shows now, not after the question
    closePrintingWindow(ctx);
    if (end == RunEnd::Stopped || !askYesNo(ctx, messages::TypeDone)) {
      if (end == RunEnd::Done) {
        job->endTypes();
        printer->finish(ctx);
      }
      return;
    }
  }
}

}  // namespace reelbase::reports
