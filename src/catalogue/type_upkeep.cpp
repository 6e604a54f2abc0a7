#include "catalogue/type_upkeep.h"

#include "catalogue/messages.h"
#include "catalogue/schema.h"

namespace reelbase::catalogue {

std::string keepTypeInStep(kit::Kit& kit, store::Table& types, const std::string& type) {
  useIndex(types, TypeIndex);
  types.seekEqual({type});
  std::int64_t count = types.rowCount();
  if (count == 0) {
    types.insert(TypeRow{type}.toRow());
  } else if (count >= MaxTypes) {
    kit.messageBox(kit::PrintMode::Centre, messages::TypeLimit, messages::NarrowBox);
    types.moveFirst();
    return TypeRow::fromRow(types.retrieve()).movieType;
  } else if (types.atEnd()) {
    types.insert(TypeRow{type}.toRow());
  }
  return type;
}

}  // namespace reelbase::catalogue
