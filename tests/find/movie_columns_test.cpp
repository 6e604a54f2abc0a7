/*
 * Ties MovieColumns to the catalogue schema. Its table is the Movies table, every column name it
 * uses exists in the movie definition, and its Look keys are ShowIndex's columns in the same
 * order.
 */
#include "find/movie_columns.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/schema.h"
#include "platform/base/text.h"

namespace reelbase::find {
namespace {

// Column names are compared with ASCII case ignored, so a spelling that differs only in case still
// counts as the same column.
bool sameName(std::string_view a, std::string_view b) {
  return platform::upperAscii(a) == platform::upperAscii(b);
}

TEST(MovieColumns, NameTheCataloguesTableColumnsAndLooksIndex) {
  MovieColumns columns;
  EXPECT_EQ(columns.table, catalogue::MoviesTable);
  const auto& definition = catalogue::movieDefinition();
  for (const auto& name : {columns.title, columns.type, columns.year, columns.mpaaRating,
                           columns.actor1, columns.actor2}) {
    EXPECT_TRUE(std::any_of(definition.begin(), definition.end(), [&](const auto& column) {
      return sameName(column.name, name);
    })) << name;
  }
  EXPECT_EQ(columns.lookIndex, catalogue::ShowIndex);
  const auto& indexes = catalogue::indexDefinitions();
  auto show = std::find_if(indexes.begin(), indexes.end(),
                           [](const auto& index) { return index.name == catalogue::ShowIndex; });
  ASSERT_NE(show, indexes.end());
  // The counts must match first, so the loop below cannot run past either list.
  ASSERT_EQ(show->columns.size(), columns.lookKeys.size());
  for (std::size_t i = 0; i < columns.lookKeys.size(); ++i) {
    EXPECT_TRUE(sameName(show->columns[i], columns.lookKeys[i]));
  }
}

}  // namespace
}  // namespace reelbase::find
