/*
 * Calls keepType for Add and Edit, shows the type-limit notice when Types was full, and returns
 * the type to store.
 */
#include "catalogue/type_in_step.h"

#include "catalogue/messages.h"
#include "model/type_upkeep.h"

namespace reelbase::catalogue {

std::string keepTypeInStep(kit::Kit& kit, store::Table& types, const std::string& type) {
  KeptType kept = keepType(types, type);
  if (kept.limited) {
    kit.messageBox(kit::PrintMode::Centre, messages::TypeLimit, kit::NarrowBox);
  }
  return kept.type;
}

}  // namespace reelbase::catalogue
