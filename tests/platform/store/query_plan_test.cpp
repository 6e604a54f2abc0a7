#include <gtest/gtest.h>

#include <algorithm>

#include "film_store.h"
#include "platform/store/navigation_sql.h"
#include "support/sqlite_dump.h"

namespace reelbase::testing {
namespace {

using store::Direction;
using store::OrderSpec;

std::vector<std::string> plan(const std::filesystem::path& file, const std::string& sql) {
  return sqlRows(file, "EXPLAIN QUERY PLAN " + sql);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// Each access to the table in the query's plan begins with one of `accesses`, and nothing is
// sorted.
void expectAccess(const std::filesystem::path& file, const std::string& sql,
                  const std::vector<std::string>& accesses) {
  SCOPED_TRACE(sql);
  int found = 0;
  for (const auto& line : plan(file, sql)) {
    auto detail = line.substr(line.rfind('|') + 1);
    EXPECT_EQ(detail.find("TEMP B-TREE"), std::string::npos) << detail;
    if (detail.find(" Films") == std::string::npos) continue;
    ++found;
    bool known = std::any_of(accesses.begin(), accesses.end(), [&](const std::string& access) {
      return detail.substr(0, access.size()) == access;
    });
    EXPECT_TRUE(known) << detail;
  }
  EXPECT_GT(found, 0);
}

// Every query of navigation must seek the index (or the rowid): no scan of the table and no
// sorting, so a step costs the same however many rows there are or share a key.
TEST(StoreQueryPlan, EveryNavigationQuerySeeksItsIndex) {
  FilmStore store;
  const std::vector<std::string> columns = {"CATEGORY", "MOVIETITLE", "ID", "ACTOR"};
  const OrderSpec orders[] = {
      {"Films", "", {}, columns},
      {"Films", "TitleIndex", {"MOVIETITLE"}, columns},
      {"Films", "CategoryIndex", {"CATEGORY"}, columns},
      {"Films", "ShowIndex", {"CATEGORY", "MOVIETITLE"}, columns},
  };
  for (const auto& order : orders) {
    std::string path = order.index.empty() ? "" : " USING INDEX " + order.index;
    // The first and last rows: the index walked from one end, stopped by LIMIT 1.
    expectAccess(store.file(), store::endRowSql(order, Direction::Forward), {"SCAN Films" + path});
    expectAccess(store.file(), store::endRowSql(order, Direction::Backward), {"SCAN Films" + path});
    // Seeks: a seek in the index. Steps: seeks in the index alone, then the row by its rowid.
    std::string seek = "SEARCH Films" + (order.index.empty() ? " USING INTEGER PRIMARY KEY" : path);
    const std::vector<std::string> stepAccesses = {
        "SEARCH Films USING INTEGER PRIMARY KEY",
        "SEARCH Films USING COVERING INDEX " + order.index};
    expectAccess(store.file(), store::stepSql(order, Direction::Forward), stepAccesses);
    expectAccess(store.file(), store::stepSql(order, Direction::Backward), stepAccesses);
    for (std::size_t count = 1; count <= order.keys.size(); ++count) {
      expectAccess(store.file(), store::equalSql(order, count), {seek});
      expectAccess(store.file(), store::atLeastSql(order, count), {seek});
    }
    // A step begins by seeking the rows of the same key past the current rowid.
    auto step = joined(plan(store.file(), store::stepSql(order, Direction::Forward)));
    EXPECT_NE(step.find("rowid>?)"), std::string::npos) << step;
    auto back = joined(plan(store.file(), store::stepSql(order, Direction::Backward)));
    EXPECT_NE(back.find("rowid<?)"), std::string::npos) << back;
    if (!order.index.empty()) {
      EXPECT_NE(step.find("USING COVERING INDEX " + order.index + " ("), std::string::npos);
    }
    // Reading on: every part seeks the index once and then walks it in order.
    ASSERT_EQ(store::scanParts(order), order.keys.size() + 1);
    for (auto direction : {Direction::Forward, Direction::Backward}) {
      for (std::size_t part = 0; part < store::scanParts(order); ++part) {
        expectAccess(store.file(), store::scanSql(order, direction, part), {seek});
      }
      auto sameKey = joined(plan(store.file(), store::scanSql(order, direction, 0)));
      auto rowid = direction == Direction::Forward ? "rowid>?" : "rowid<?";
      EXPECT_NE(sameKey.find(rowid), std::string::npos) << sameKey;
    }
  }
}

}  // namespace
}  // namespace reelbase::testing
