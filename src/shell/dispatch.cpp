#include "shell/dispatch.h"

#include <array>

#include "catalogue/commands.h"
#include "catalogue/loans_window.h"
#include "import/dialogs/import_command.h"
#include "reports/reports.h"
#include "settings/settings.h"
#include "platform/base/runtime_error.h"
#include "shell/error_handler.h"
#include "shell/exit_command.h"
#include "shell/frame.h"
#include "stats/screen/statistics.h"

namespace reelbase::shell {

namespace {

// What happens to a run-time error of the command: the error handler shows it and the menu
// comes back (the commands that print or copy files), or it ends the run with the report.
enum class Errors { End, Handled };

struct Route {
  int menu;
  int item;
  Command command;
  bool redrawAfter;
  Errors errors;
};

template <int Page>
void help(Context& ctx) {
  settings::showHelp(ctx, Page);
}

const std::array<Route, 31> Routes = {{
    {1, 1, catalogue::addMovies, false, Errors::End},
    {1, 2, catalogue::editMovie, false, Errors::End},
    {1, 3, catalogue::deleteMovie, false, Errors::End},
    {1, 4, catalogue::lookAtMovies, false, Errors::End},
    {1, 5, catalogue::findMovies, false, Errors::End},
    {1, 6, catalogue::loansWindow, false, Errors::End},
    {1, 8, exitProgram, false, Errors::End},
    {2, 1, settings::backup, false, Errors::Handled},
    {2, 2, catalogue::restoreFromDrive, true, Errors::Handled},  // a restored colour shows at once
    {2, 3, settings::chooseScreenColour, false, Errors::End},
    {2, 4, settings::askLibraryName, true, Errors::End},
    {2, 5, settings::printerOptions, false, Errors::Handled},
    {2, 6, reports::exportMovies, false, Errors::Handled},
    {2, 7, importer::dialogs::importMovies, false, Errors::End},
    {3, 1, reports::summaryList, true, Errors::Handled},
    {3, 2, reports::completeList, true, Errors::Handled},
    {3, 3, reports::typeList, true, Errors::Handled},
    {3, 4, reports::alphabeticalLists, true, Errors::Handled},
    {3, 5, stats::screen::showStatistics, false, Errors::End},
    {3, 6, reports::loanList, true, Errors::Handled},
    {4, 1, help<1>, false, Errors::End},
    {4, 2, help<2>, false, Errors::End},
    {4, 3, help<3>, false, Errors::End},
    {4, 4, help<4>, false, Errors::End},
    {4, 5, help<5>, false, Errors::End},
    {4, 6, help<6>, false, Errors::End},
    {4, 7, help<7>, false, Errors::End},
    {4, 8, help<8>, false, Errors::End},
    {4, 9, help<9>, false, Errors::End},
    {4, 10, help<10>, false, Errors::End},
    {4, 11, help<11>, false, Errors::End},
}};

// Runs a command whose errors the handler shows; false when it failed and was abandoned. A
// busy catalogue goes on to the main loop, which tells it for every command; an error inside
// the handler itself ends the run.
bool runHandled(Context& ctx, Command command) {
  try {
    command(ctx);
    return true;
  } catch (const platform::RuntimeError& error) {
    if (error.code() == platform::error::CatalogueBusy) throw;
    // The failed command is abandoned, so its tables are let go before the handler waits.
    ctx.closeAll();
    handleError(ctx, error);
    return false;
  }
}

}  // namespace

void dispatch(Context& ctx) {
  int menu = ctx.menu.takeMenu();
  int item = ctx.menu.takenItem();
  for (const auto& route : Routes) {
    if (route.menu != menu || route.item != item) continue;
    if (route.errors == Errors::End) {
      route.command(ctx);
    } else if (!runHandled(ctx, route.command)) {
      return;
    }
    if (route.redrawAfter) redrawScreen(ctx);
    return;
  }
}

bool errorsHandled(Command command) {
  for (const auto& route : Routes) {
    if (route.command == command) return route.errors == Errors::Handled;
  }
  return false;
}

}  // namespace reelbase::shell
