#include "shell/dispatch.h"

#include <array>

#include "catalogue/commands.h"
#include "catalogue/loans_window.h"
#include "import/dialogs/import_command.h"
#include "reports/reports.h"
#include "settings/settings.h"
#include "shell/exit_command.h"
#include "shell/frame.h"

namespace reelbase::shell {

namespace {

using Command = void (*)(Context&);

struct Route {
  int menu;
  int item;
  Command command;
  bool redrawAfter;
};

template <int Page>
void help(Context& ctx) {
  settings::showHelp(ctx, Page);
}

const std::array<Route, 29> Routes = {{
    {1, 1, catalogue::addMovies, false},
    {1, 2, catalogue::editMovie, false},
    {1, 3, catalogue::deleteMovie, false},
    {1, 4, catalogue::lookAtMovies, false},
    {1, 5, catalogue::findMovies, false},
    {1, 6, catalogue::loansWindow, false},
    {1, 8, exitProgram, false},
    {2, 1, settings::backup, false},
    {2, 2, catalogue::restoreFromDrive, true},  // a restored colour shows at once
    {2, 3, settings::chooseScreenColour, false},
    {2, 4, settings::askLibraryName, true},
    {2, 5, settings::printerOptions, false},
    {2, 6, reports::exportMovies, false},
    {2, 7, importer::dialogs::importMovies, false},
    {3, 1, reports::summaryList, true},
    {3, 2, reports::completeList, true},
    {3, 3, reports::typeList, true},
    {3, 4, reports::alphabeticalLists, true},
    {3, 5, reports::loanList, true},
    {4, 1, help<1>, false},
    {4, 2, help<2>, false},
    {4, 3, help<3>, false},
    {4, 4, help<4>, false},
    {4, 5, help<5>, false},
    {4, 6, help<6>, false},
    {4, 7, help<7>, false},
    {4, 8, help<8>, false},
    {4, 9, help<9>, false},
    {4, 10, help<10>, false},
}};

}  // namespace

void dispatch(Context& ctx) {
  int menu = ctx.menu.takeMenu();
  int item = ctx.menu.takenItem();
  for (const auto& route : Routes) {
    if (route.menu != menu || route.item != item) continue;
    route.command(ctx);
    if (route.redrawAfter) redrawScreen(ctx);
    return;
  }
}

}  // namespace reelbase::shell
