/*
 * Reports an empty Movies table with the given notice and a full redraw, so callers can return
 * early.
 */
#include "catalogue/empty_collection.h"

#include "catalogue/messages.h"

namespace reelbase::catalogue {

bool reportEmptyCollection(Context& ctx, const CatalogueTables& tables, std::string_view notice) {
  if (tables.movies.rowCount() != 0) return false;
  ctx.kit.messageBox(kit::PrintMode::Centre, notice, kit::WideBox);
  ctx.redrawScreen();
  return true;
}

}  // namespace reelbase::catalogue
