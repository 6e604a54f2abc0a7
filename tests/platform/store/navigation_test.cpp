#include <gtest/gtest.h>

#include <functional>

#include "film_store.h"
#include "platform/base/runtime_error.h"
#include "raw_sqlite.h"

namespace reelbase::testing {
namespace {

using platform::RuntimeError;
using store::Value;
namespace err = platform::error;

// Rowids follow the ids. Duplicate titles (1, 4, 5), duplicate categories, a duplicate
// category and title pair (1, 5), an empty category, and values given padded or not.
class StoreNavigation : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& films = store.films();
    films.insert(film("DRAMA", "CASABLANCA", 1));
    films.insert(film("COMEDY    ", "AIRPLANE", 2));
    films.insert(film("DRAMA", "ALIEN", 3));
    films.insert(film("COMEDY", "CASABLANCA                              ", 4));
    films.insert(film("DRAMA", "CASABLANCA", 5));
    films.insert(film("", "BRAZIL", 6));
    films.insert(film("COMEDY", "AIRPLANE", 7));
  }

  int currentId() { return idOf(store.films().retrieve()); }

  FilmStore store;
};

struct OrderCase {
  const char* index;  // empty: rowid order
  std::vector<int> ids;
};

TEST_F(StoreNavigation, VisitsEveryOrderBothWaysWithEqualKeysInRowidOrder) {
  const OrderCase cases[] = {
      {"", {1, 2, 3, 4, 5, 6, 7}},
      {"TitleIndex", {2, 7, 3, 6, 1, 4, 5}},
      {"CategoryIndex", {6, 2, 4, 7, 1, 3, 5}},
      {"ShowIndex", {6, 2, 7, 4, 3, 1, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    auto& films = store.films();
    if (*c.index) {
      films.setIndex(c.index);
    } else {
      films.moveFirst();
    }
    // Forward: the end test turns true only after moving past the last row.
    std::vector<int> forward;
    while (!films.atEnd()) {
      EXPECT_FALSE(films.atBeginning());
      forward.push_back(currentId());
      films.moveNext();
    }
    EXPECT_EQ(forward, c.ids);
    EXPECT_FALSE(films.atBeginning());
    films.moveNext();  // stays past the end
    EXPECT_TRUE(films.atEnd());

    // From past the end, previous gives the last row; backward to before the first.
    films.movePrevious();
    std::vector<int> backward;
    while (!films.atBeginning()) {
      EXPECT_FALSE(films.atEnd());
      backward.push_back(currentId());
      films.movePrevious();
    }
    EXPECT_EQ(backward, std::vector<int>(c.ids.rbegin(), c.ids.rend()));
    EXPECT_FALSE(films.atEnd());
    films.moveNext();
    EXPECT_EQ(currentId(), c.ids.front());

    films.moveLast();
    EXPECT_EQ(currentId(), c.ids.back());
    films.moveFirst();
    EXPECT_EQ(currentId(), c.ids.front());
  }
}

TEST_F(StoreNavigation, OpensOnTheFirstRowAndAnIndexStartsOnItsFirstRow) {
  store.database.closeAll();
  auto& films = store.database.open(1, "Films", filmDefinition());
  EXPECT_EQ(films.currentIndex(), "");
  EXPECT_EQ(currentId(), 1);
  films.moveNext();
  films.setIndex("ShowIndex");
  EXPECT_EQ(currentId(), 6);
  EXPECT_EQ(films.currentIndex(), "ShowIndex");
}

struct SeekCase {
  const char* index;
  std::vector<Value> key;
  bool equal;
  int id;      // 0: no row, the end test is true
  int nextId;  // the row after it (0: past the end)
};

TEST_F(StoreNavigation, SeeksOnTheCurrentIndex) {
  const std::string paddedTitle = "CASABLANCA" + std::string(30, ' ');
  const SeekCase cases[] = {
      {"TitleIndex", {"CASABLANCA"}, true, 1, 4},
      {"TitleIndex", {paddedTitle}, true, 1, 4},
      {"TitleIndex", {"CASABLANC"}, true, 0, 0},
      {"TitleIndex", {"casablanca"}, true, 0, 0},
      {"TitleIndex", {"B"}, false, 6, 1},
      {"TitleIndex", {"CASABLANCA "}, false, 1, 4},
      {"TitleIndex", {"D"}, false, 0, 0},
      {"CategoryIndex", {""}, true, 6, 2},
      {"CategoryIndex", {"          "}, true, 6, 2},
      // The first key column alone of a two-column index.
      {"ShowIndex", {"DRAMA"}, true, 3, 1},
      {"ShowIndex", {"DRAMA     "}, true, 3, 1},
      {"ShowIndex", {"DRAMA", "CASABLANCA"}, true, 1, 5},
      {"ShowIndex", {"DRAMA     ", paddedTitle}, true, 1, 5},
      {"ShowIndex", {"DRAMA", "BRAZIL"}, true, 0, 0},
      // Partial keys landing on a later key.
      {"ShowIndex", {"COMEDY", "B"}, false, 4, 3},
      {"ShowIndex", {"COMEDY", "D"}, false, 3, 1},
      {"ShowIndex", {"CRIME"}, false, 3, 1},
      {"ShowIndex", {"DRAMA", "Z"}, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.index) + (c.equal ? " equal " : " at least ") +
                 std::get<std::string>(c.key[0]) + "|" +
                 (c.key.size() > 1 ? std::get<std::string>(c.key[1]) : ""));
    auto& films = store.films();
    films.setIndex(c.index);
    films.moveLast();
    if (c.equal) {
      films.seekEqual(c.key);
    } else {
      films.seekGreaterOrEqual(c.key);
    }
    ASSERT_EQ(films.atEnd(), c.id == 0);
    if (c.id == 0) continue;
    EXPECT_EQ(currentId(), c.id);
    films.moveNext();
    EXPECT_EQ(films.atEnd() ? 0 : currentId(), c.nextId);
  }
}

TEST_F(StoreNavigation, UpdatedRowStaysCurrentAndMovesGoOnFromItsNewPlace) {
  auto& films = store.films();
  films.setIndex("TitleIndex");  // 2 7 3 6 1 4 5

  films.seekEqual({"ALIEN"});
  films.update(film("DRAMA", "ZULU", 3));
  EXPECT_EQ(std::get<std::string>(films.retrieve()[1]), "ZULU" + std::string(36, ' '));
  films.moveNext();
  EXPECT_TRUE(films.atEnd());
  films.movePrevious();
  films.movePrevious();
  EXPECT_EQ(currentId(), 5);

  films.seekEqual({"CASABLANCA"});  // 1
  films.update(film("DRAMA", "AARDVARK", 1));
  films.moveNext();
  EXPECT_EQ(currentId(), 2);
  films.movePrevious();
  EXPECT_EQ(currentId(), 1);
  films.movePrevious();
  EXPECT_TRUE(films.atBeginning());

  // Among equal keys the updated row takes its rowid's place.
  films.seekEqual({"ZULU"});  // 3
  films.update(film("DRAMA", "AIRPLANE", 3));
  films.moveNext();
  EXPECT_EQ(currentId(), 7);
  films.movePrevious();
  films.movePrevious();
  EXPECT_EQ(currentId(), 2);

  // A changed first key column of a two-column index.
  films.setIndex("ShowIndex");  // 6 2 7 4 1 3 5 now
  films.seekEqual({"", "BRAZIL"});
  films.update(film("WESTERN", "BRAZIL", 6));
  films.movePrevious();
  EXPECT_EQ(currentId(), 5);
  films.moveNext();
  films.moveNext();
  EXPECT_TRUE(films.atEnd());
}

TEST_F(StoreNavigation, DeletingMakesTheFollowingRowCurrent) {
  auto& films = store.films();
  films.setIndex("TitleIndex");  // 2 7 3 6 1 4 5
  films.seekEqual({"ALIEN"});
  films.remove();
  EXPECT_EQ(currentId(), 6);
  EXPECT_EQ(films.rowCount(), 6);
  films.moveFirst();
  EXPECT_EQ(store.idsForward(), (std::vector<int>{2, 7, 6, 1, 4, 5}));

  films.moveLast();
  films.remove();
  EXPECT_TRUE(films.atEnd());
  films.movePrevious();
  EXPECT_EQ(currentId(), 4);

  films.moveFirst();
  while (films.rowCount() > 0) films.remove();
  EXPECT_TRUE(films.atEnd());
  films.setIndex("ShowIndex");
  EXPECT_TRUE(films.atEnd());
  EXPECT_TRUE(films.atBeginning());
  EXPECT_TRUE(queryRows(store.file(), "SELECT * FROM Films").empty());
}

TEST_F(StoreNavigation, WithoutACurrentRowRowOperationsFail) {
  auto& films = store.films();
  films.moveLast();
  films.moveNext();
  for (auto operation : std::vector<std::function<void()>>{[&] { films.retrieve(); },
                                                           [&] { films.update(film("X", "Y", 9)); },
                                                           [&] { films.remove(); }}) {
    try {
      operation();
      ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), err::IllegalFunctionCall);
    }
  }
  EXPECT_EQ(films.rowCount(), 7);
}

}  // namespace
}  // namespace reelbase::testing
