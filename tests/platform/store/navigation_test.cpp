#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "film_store.h"
#include "platform/base/runtime_error.h"
#include "support/sqlite_dump.h"

namespace reelbase::testing {
namespace {

using platform::RuntimeError;
using store::Value;
namespace err = platform::error;

// Rowids follow the ids. Duplicate titles (1, 4, 5), duplicate categories, a duplicate
// category and title pair (1, 5), an empty category, and values given padded or not.
void insertSevenFilms(store::Table& films) {
  films.insert(film("DRAMA", "CASABLANCA", 1));
  films.insert(film("COMEDY    ", "AIRPLANE", 2));
  films.insert(film("DRAMA", "ALIEN", 3));
  films.insert(film("COMEDY", "CASABLANCA                              ", 4));
  films.insert(film("DRAMA", "CASABLANCA", 5));
  films.insert(film("", "BRAZIL", 6));
  films.insert(film("COMEDY", "AIRPLANE", 7));
}

class StoreNavigation : public ::testing::Test {
 protected:
  void SetUp() override { insertSevenFilms(store.films()); }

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

// A row named by its rowid becomes current in the index's order: moves go on from its place,
// also among rows of the same key; a rowid that names no row sets the end test.
TEST_F(StoreNavigation, SeekingARowidLandsOnThatRowInTheCurrentOrder) {
  struct RowidCase {
    const char* index;
    std::int64_t rowid;
    int nextId;  // 0: none
    int previousId;
  };
  const RowidCase cases[] = {
      {"ShowIndex", 4, 3, 7},                               // ShowIndex: 6 2 7 4 3 1 5
      {"ShowIndex", 1, 5, 3},                               // the first of two equal keys
      {"TitleIndex", 4, 5, 1},                              // TitleIndex: 2 7 3 6 1 4 5
      {"TitleIndex", 2, 7, 0}, {"CategoryIndex", 5, 0, 3},  // CategoryIndex: 6 2 4 7 1 3 5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.index) + " " + std::to_string(c.rowid));
    auto& films = store.films();
    films.setIndex(c.index);
    films.seekRowid(c.rowid);
    ASSERT_FALSE(films.atEnd());
    EXPECT_EQ(currentId(), c.rowid);
    EXPECT_EQ(films.rowid(), c.rowid);
    films.moveNext();
    EXPECT_EQ(films.atEnd() ? 0 : currentId(), c.nextId);
    films.seekRowid(c.rowid);
    films.movePrevious();
    EXPECT_EQ(films.atBeginning() ? 0 : currentId(), c.previousId);
  }
  auto& films = store.films();
  films.seekRowid(99);
  EXPECT_TRUE(films.atEnd());
  EXPECT_THROW(films.rowid(), RuntimeError);
  films.seekRowid(3);
  films.remove();
  films.seekRowid(3);
  EXPECT_TRUE(films.atEnd());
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
  EXPECT_TRUE(sqlRows(store.file(), "SELECT * FROM Films").empty());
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

// True when another program could take the file's write lock at once.
bool anotherProgramCanWrite(const std::filesystem::path& file) {
  try {
    sqlExecute(file, "BEGIN EXCLUSIVE; COMMIT");
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

struct InterruptCase {
  const char* what;
  const char* index;
  int steps;  // moves next from the first row, so that the table reads on
  std::function<void(FilmStore&)> interrupt;
  int after;             // the current id after the interruption
  const char* moves;     // then: 'n' next, 'p' previous
  std::vector<int> ids;  // the current id after each move (0: past either end)
};

// Steps that follow each other read on with running statements; whatever comes in between,
// every move must land where the keyset query lands.
TEST_F(StoreNavigation, ReadingOnLandsWhereAKeysetStepWouldAfterAnyInterruption) {
  auto insert = [](const char* category, const char* name, int id) {
    return [=](FilmStore& s) { s.films().insert(film(category, name, id)); };
  };
  auto update = [](const char* category, const char* name, int id) {
    return [=](FilmStore& s) { s.films().update(film(category, name, id)); };
  };
  const InterruptCase cases[] = {
      // TitleIndex: 2 7 3 6 1 4 5
      {"nothing: previous after a forward read",
       "TitleIndex",
       5,
       [](FilmStore&) {},
       4,
       "ppppppn",
       {1, 6, 3, 7, 2, 0, 2}},
      {"update moving the row ahead",
       "TitleIndex",
       2,
       update("DRAMA", "CASABLANCA", 3),
       3,
       "nnnp",
       {4, 5, 0, 5}},
      {"update moving the row back",
       "TitleIndex",
       4,
       update("DRAMA", "AARDVARK", 1),
       1,
       "nnnnnnn",
       {2, 7, 3, 6, 4, 5, 0}},
      {"insert ahead",
       "TitleIndex",
       2,
       insert("WAR", "BATMAN", 8),
       3,
       "nnnnnn",
       {8, 6, 1, 4, 5, 0}},
      {"insert of the same key, later rowid",
       "TitleIndex",
       4,
       insert("WAR", "CASABLANCA", 8),
       1,
       "nnnn",
       {4, 5, 8, 0}},
      {"insert behind", "TitleIndex", 3, insert("WAR", "ALIEN", 8), 6, "ppp", {8, 3, 7}},
      {"delete", "TitleIndex", 2, [](FilmStore& s) { s.films().remove(); }, 6, "nnp", {1, 4, 1}},
      {"seek",
       "TitleIndex",
       3,
       [](FilmStore& s) { s.films().seekEqual({"AIRPLANE"}); },
       2,
       "nnn",
       {7, 3, 6}},
      {"another program's insert after a count",
       "TitleIndex",
       2,
       [](FilmStore& s) {
         s.films().rowCount();
         sqlExecute(s.file(), "INSERT INTO Films VALUES ('WAR', 'BATMAN', 8, '')");
       },
       3,
       "nn",
       {8, 6}},
      // CategoryIndex: 6 2 4 7 1 3 5; the read is among the rows of one key.
      {"update moving the row to a later key",
       "CategoryIndex",
       2,
       update("DRAMA", "CASABLANCA", 4),
       4,
       "nnp",
       {5, 0, 5}},
      {"another table's move",
       "CategoryIndex",
       2,
       [](FilmStore& s) { s.kinds().moveFirst(); },
       4,
       "nnnp",
       {7, 1, 3, 1}},
      // ShowIndex: 6 2 7 4 3 1 5
      {"update within the same first key",
       "ShowIndex",
       3,
       update("COMEDY", "AARDVARK", 4),
       4,
       "pnn",
       {6, 4, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FilmStore fresh;
    insertSevenFilms(fresh.films());
    auto& films = fresh.films();
    films.setIndex(c.index);
    for (int i = 0; i < c.steps; ++i) films.moveNext();
    c.interrupt(fresh);
    ASSERT_EQ(idOf(films.retrieve()), c.after);
    std::vector<int> ids;
    for (const char* move = c.moves; *move; ++move) {
      if (*move == 'n') {
        films.moveNext();
      } else {
        films.movePrevious();
      }
      ids.push_back(films.atEnd() || films.atBeginning() ? 0 : idOf(films.retrieve()));
    }
    EXPECT_EQ(ids, c.ids);
  }
}

TEST_F(StoreNavigation, TwoTablesReadingInTurnEachKeepTheirPlace) {
  auto& byTitle = store.films();
  auto& byCategory = store.database.open(3, "Films", filmDefinition());
  byTitle.setIndex("TitleIndex");        // 2 7 3 6 1 4 5
  byCategory.setIndex("CategoryIndex");  // 6 2 4 7 1 3 5
  std::vector<int> titles, categories;
  for (int i = 0; i < 3; ++i) {
    byTitle.moveNext();
    byTitle.moveNext();
    titles.push_back(idOf(byTitle.retrieve()));
    byCategory.moveNext();
    categories.push_back(idOf(byCategory.retrieve()));
  }
  EXPECT_EQ(titles, (std::vector<int>{3, 1, 5}));
  EXPECT_EQ(categories, (std::vector<int>{2, 4, 7}));
}

struct ReadEndCase {
  const char* what;
  std::function<void(FilmStore&)> action;
};

// A read that goes on holds the file (nobody else can write meanwhile); anything else done with
// the file ends it at once, so the program never waits for a key with the file held.
TEST_F(StoreNavigation, ReadingOnHoldsTheFileOnlyUntilAnythingElseHappens) {
  const ReadEndCase cases[] = {
      {"the rows run out",
       [](FilmStore& s) {
         while (!s.films().atEnd()) s.films().moveNext();
       }},
      {"a row count", [](FilmStore& s) { s.films().rowCount(); }},
      {"a seek", [](FilmStore& s) { s.films().seekGreaterOrEqual({"B"}); }},
      {"a move to the first row", [](FilmStore& s) { s.films().moveFirst(); }},
      {"a move the other way", [](FilmStore& s) { s.films().movePrevious(); }},
      {"another index", [](FilmStore& s) { s.films().setIndex("ShowIndex"); }},
      {"an insert", [](FilmStore& s) { s.films().insert(film("WAR", "Z", 8)); }},
      {"an update", [](FilmStore& s) { s.films().update(film("WAR", "Z", 8)); }},
      {"a delete", [](FilmStore& s) { s.films().remove(); }},
      {"another table's move", [](FilmStore& s) { s.kinds().moveLast(); }},
      {"a checkpoint", [](FilmStore& s) { s.database.checkpoint(); }},
      {"closing", [](FilmStore& s) { s.database.closeAll(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& films = store.database.open(1, "Films", filmDefinition());
    store.database.open(2, "Kinds", kindDefinition());
    films.setIndex("TitleIndex");
    films.moveNext();  // a single step (as Look takes them) leaves the file free
    EXPECT_TRUE(anotherProgramCanWrite(store.file()));
    films.moveNext();
    films.retrieve();
    EXPECT_FALSE(anotherProgramCanWrite(store.file()));
    c.action(store);
    EXPECT_TRUE(anotherProgramCanWrite(store.file()));
  }
}

}  // namespace
}  // namespace reelbase::testing
