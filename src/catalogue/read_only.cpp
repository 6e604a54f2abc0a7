/*
 * Shows the read-only notice and returns true when the database cannot be changed; otherwise
 * returns false.
 */
#include "catalogue/read_only.h"

#include "catalogue/messages.h"

namespace reelbase::catalogue {

bool reportReadOnly(Context& ctx) {
  if (ctx.database.canChange()) return false;
  ctx.kit.messageBox(kit::PrintMode::Centre, messages::ReadOnly, kit::WideBox);
  return true;
}

}  // namespace reelbase::catalogue
