/*
 * Looks a type up through the unique TypeIndex and adds it when it is missing, unless Types
 * already holds MaxTypes rows.
 */
#include "catalogue/type_upkeep.h"

#include "catalogue/messages.h"
#include "catalogue/schema.h"

namespace reelbase::catalogue {

KeptType keepType(store::Table& types, const std::string& type) {
  useIndex(types, TypeIndex);
  types.seekEqual({type});
  std::int64_t count = types.rowCount();
  // An empty table is filled without looking at the seek's position.
  if (count == 0) {
    types.insert(TypeRow{type}.toRow());
  } else if (count >= MaxTypes) {
    // A full table returns the first type in TypeIndex order, with limited set so the caller shows
    // the notice.
    types.moveFirst();
    return {TypeRow::fromRow(types.retrieve()).movieType, true};
  } else if (types.atEnd()) {
    types.insert(TypeRow{type}.toRow());
  }
  return {type, false};
}

std::string keepTypeInStep(kit::Kit& kit, store::Table& types, const std::string& type) {
  KeptType kept = keepType(types, type);
  if (kept.limited) {
    kit.messageBox(kit::PrintMode::Centre, messages::TypeLimit, kit::NarrowBox);
  }
  return kept.type;
}

}  // namespace reelbase::catalogue
