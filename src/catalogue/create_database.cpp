#include "catalogue/catalogue_tables.h"
#include "catalogue/commands.h"
#include "catalogue/messages.h"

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
  kit.messageBox(kit::PrintMode::Centre, messages::NewDatabase, messages::WideBox);
  kit.openWindow(1, progressWindow());
  showProgress(kit, 1, "Creating REELBASE file");
  showProgress(kit, 2, "Creating tables...");
  // The whole schema is one transaction: a kill on the way leaves an empty file, which the next
  // start takes as missing and creates anew.
  ctx.database.writeTogether([&] {
    openCatalogue(ctx.database);
    showProgress(kit, 2, "Creating table indexes...");
    createIndexes(ctx.database);
  });
  ctx.closeAll();
}

}  // namespace reelbase::catalogue
