#include "catalogue/commands.h"
#include "catalogue/messages.h"
#include "model/capitals_update.h"
#include "model/catalogue_tables.h"
#include "platform/store/file_version.h"
#include "platform/store/loan_book.h"

namespace reelbase::catalogue {

namespace {

kit::WindowSpec progressWindow() {
  kit::WindowSpec spec;
  spec.inner = kit::Rect{9, 18, 10, 60};
  return spec;
}

void showProgress(kit::Kit& kit, int row, const char* text) {
  kit.locate(row, 5);
  kit.print(text);
  kit.present();
}

}  // namespace

// The progress window stays open when this returns: the next window 1 or the next full redraw
// takes it away.
void createDatabase(Context& ctx) {
  auto& kit = ctx.kit;
  ctx.drawBackground();
  kit.messageBox(kit::PrintMode::Centre, messages::NewDatabase, kit::WideBox);
  kit.openWindow(1, progressWindow());
  showProgress(kit, 1, "Creating REELBASE file");
  showProgress(kit, 2, "Creating tables...");
  // The whole schema is one transaction: a kill on the way leaves an empty file, which the next
  // start takes as missing and creates anew.
  ctx.database.writeTogether([&] {
    openCatalogue(ctx.database);
    showProgress(kit, 2, "Creating table indexes...");
    createIndexes(ctx.database);
    store::LoanBook(ctx.database).complete();
  });
  ctx.closeAll();
  // A new catalogue has nothing to bring up to date.
  store::setFileVersion(ctx.database.file(), CapitalsForEveryLetter);
}

}  // namespace reelbase::catalogue
