#include "reports/list_routes.h"
#include "reports/messages.h"
#include "reports/reports.h"

// The summary, complete and alphabetical lists: a choice box, then the printer or the file.
namespace reelbase::reports {

namespace {

enum Answer { Escape = 0, First = 1, Second = 2, Third = 3 };

int choose(Context& ctx, std::string_view text, std::string_view first, std::string_view second) {
  return ctx.kit.messageBox(kit::PrintMode::Centre, text, messages::WideBox, first, second, "Done");
}

}  // namespace

void summaryList(Context& ctx) {
  ctx.errorTrapArmed = true;
  switch (choose(ctx, messages::ListChoice, "Print", "File")) {
    case First:
      printList(ctx, {ListName::Summary, true, PrinterList::Ending::KeepWindow});
      break;
    case Second:
      writeList(ctx, ListName::Summary, Progress::Place::ScreenRow10);
      break;
    default:
      break;
  }
}

void completeList(Context& ctx) {
  ctx.errorTrapArmed = true;
  switch (choose(ctx, messages::CompleteChoice, "Print", "File")) {
    case First:
      printList(ctx, {ListName::Complete, true, PrinterList::Ending::KeepWindow});
      break;
    case Second:
      writeList(ctx, ListName::Complete, Progress::Place::FileDialog);
      break;
    default:
      break;
  }
}

void alphabeticalLists(Context& ctx) {
  ctx.errorTrapArmed = true;
  switch (choose(ctx, messages::ListChoice, "Summary", "Complete")) {
    case First:
      printList(ctx, {ListName::AlphabeticalSummary, false, PrinterList::Ending::CloseWindow});
      break;
    case Second:
      printList(ctx, {ListName::AlphabeticalComplete, true, PrinterList::Ending::DrawBackground});
      break;
    case Third:
      if (ctx.redrawScreen) ctx.redrawScreen();
      break;
    case Escape:
      // A window left open by an abandoned command goes with it.
      ctx.kit.closeWindow(1);
      break;
  }
}

}  // namespace reelbase::reports
