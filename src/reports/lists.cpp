#include "reports/list_routes.h"
#include "reports/messages.h"
#include "reports/reports.h"

// The summary, complete and alphabetical lists: a choice box, then the printer or the file.
namespace reelbase::reports {

namespace {

// The box's three buttons in their order, and Escape.
enum class Choice { First, Second, Done, Escape };

Choice choose(Context& ctx, std::string_view text, std::string_view first,
              std::string_view second) {
  auto answer = ctx.kit.chooseButton(kit::PrintMode::Centre, text, kit::WideBox, first, second,
                                     "Done");
  return answer ? static_cast<Choice>(*answer) : Choice::Escape;
}

}  // namespace

void summaryList(Context& ctx) {
  switch (choose(ctx, messages::ListChoice, "Print", "File")) {
    case Choice::First:
      printList(ctx, {ListName::Summary, true, PrinterList::Ending::KeepWindow});
      break;
    case Choice::Second:
      writeList(ctx, ListName::Summary, Progress::Place::ScreenRow10);
      break;
    default:
      break;
  }
}

void completeList(Context& ctx) {
  switch (choose(ctx, messages::CompleteChoice, "Print", "File")) {
    case Choice::First:
      printList(ctx, {ListName::Complete, true, PrinterList::Ending::KeepWindow});
      break;
    case Choice::Second:
      writeList(ctx, ListName::Complete, Progress::Place::FileDialog);
      break;
    default:
      break;
  }
}

void alphabeticalLists(Context& ctx) {
  switch (choose(ctx, messages::ListChoice, "Summary", "Complete")) {
    case Choice::First:
      printList(ctx, {ListName::AlphabeticalSummary, false, PrinterList::Ending::CloseWindow});
      break;
    case Choice::Second:
      printList(ctx, {ListName::AlphabeticalComplete, true, PrinterList::Ending::DrawBackground});
      break;
    case Choice::Done:
      if (ctx.redrawScreen) ctx.redrawScreen();
      break;
    case Choice::Escape:
      // A window left open by an abandoned command goes with it.
      ctx.kit.closeWindow(1);
      break;
  }
}

}  // namespace reelbase::reports
