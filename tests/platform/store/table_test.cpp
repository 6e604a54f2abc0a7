/*
 * Tests the store's tables over a Films and Kinds fixture: each test drives a table through the
 * store API, then checks the file with plain SQL or the error code raised. The cases cover unique
 * indexes and their error, case-blind names of indexes and columns, misuse errors, text cut to a
 * width in cells and read back padded, row counts that follow other programs, the stored schema,
 * seeking by rowid, a Database with nothing open, the lifetime of a HeldTable, and a missing
 * directory.
 */
#include <gtest/gtest.h>

#include <functional>

#include "film_store.h"
#include "platform/base/runtime_error.h"
#include "platform/store/held_table.h"
#include "support/sqlite_dump.h"

namespace reelbase::testing {
namespace {

using platform::RuntimeError;
namespace err = platform::error;

// Runs the action and returns the code of the RuntimeError it throws, or 0 if it throws nothing;
// any other exception passes through.
template <typename Action>
int errorCode(Action action) {
  try {
    action();
  } catch (const RuntimeError& error) {
    return error.code();
  }
  return 0;
}

TEST(StoreTable, UniqueIndexRejectsADuplicateWith86AndKeepsTheTable) {
  FilmStore store;
  auto& kinds = store.kinds();
  kinds.insert({std::string("DRAMA")});
  kinds.insert({std::string("COMEDY")});
  EXPECT_EQ(errorCode([&] { kinds.insert({std::string("DRAMA")}); }), err::DuplicateUniqueValue);
  // Trailing blanks are dropped before storing, so 'DRAMA     ' is the same value as DRAMA.
  EXPECT_EQ(errorCode([&] { kinds.insert({std::string("DRAMA     ")}); }),
            err::DuplicateUniqueValue);
  EXPECT_EQ(kinds.rowCount(), 2);

  kinds.setIndex("KindIndex");  // COMEDY first
  // Under KindIndex the current row is COMEDY, so this update would make a second DRAMA; the row
  // keeps COMEDY, read back padded to width 10 while the file holds it unpadded.
  EXPECT_EQ(errorCode([&] { kinds.update({std::string("DRAMA")}); }), err::DuplicateUniqueValue);
  EXPECT_EQ(std::get<std::string>(kinds.retrieve()[0]), "COMEDY    ");
  EXPECT_EQ(sqlRows(store.file(), "SELECT KIND FROM Kinds ORDER BY KIND"),
            (std::vector<std::string>{"COMEDY", "DRAMA"}));
  // The failed writes left no transaction open: the next write goes through.
  kinds.insert({std::string("WESTERN")});
  EXPECT_EQ(kinds.rowCount(), 3);
}

TEST(StoreTable, CreatingAUniqueIndexOverDuplicatesGives86) {
  FilmStore store;
  store.films().insert(film("DRAMA", "ALIEN", 1));
  store.films().insert(film("DRAMA", "ALIEN", 2));
  EXPECT_EQ(errorCode([&] { store.database.createIndex("Once", "Films", true, {"MovieTitle"}); }),
            err::DuplicateUniqueValue);
}

TEST(StoreTable, NamesOfIndexesAndColumnsMatchWithoutRegardToCase) {
  FilmStore store;
  store.films().insert(film("DRAMA", "ALIEN", 1, "Weaver"));
  store.films().insert(film("COMEDY", "AIRPLANE", 2, "Hays"));
  store.database.createIndex("ActorIndex", "FILMS", false, {"actor", "Category"});
  auto& films = store.films();
  films.setIndex("actorindex");
  EXPECT_EQ(films.currentIndex(), "ActorIndex");
  // Hays sorts before Weaver, so after the switch to ActorIndex the current row is the one with id
  // 2.
  EXPECT_EQ(idOf(films.retrieve()), 2);
  films.setIndex("TITLEINDEX");
  EXPECT_EQ(films.currentIndex(), "TitleIndex");

  // The same definition again is accepted; another one under the same name is not.
  store.database.createIndex("titleindex", "Films", false, {"MOVIETITLE"});
  const std::vector<std::function<void()>> misuses = {
      [&] { store.database.createIndex("TitleIndex", "Films", false, {"Category"}); },
      [&] { store.database.createIndex("Other", "Films", false, {"Rating"}); },
      [&] { store.database.createIndex("Other", "Nothing", false, {"Category"}); },
      [&] {
        store.database.createIndex("Other", "Films", false, {"ID", "Actor", "Category"});
      },
      [&] { films.setIndex("KindIndex"); },  // an index of another table
      [&] { films.setIndex("NoIndex"); },
      [&] {
        films.seekEqual({std::string("A"), std::string("B")});
      },  // TitleIndex has one key
      [&] { films.insert({std::string("DRAMA")}); },
      [&] {  // a value of the wrong kind
        films.insert({std::int16_t{1}, std::string("A"), std::int16_t{2}, std::string("B")});
      },
  };
  // Each misuse must raise IllegalFunctionCall, and none may add a row: the count stays at the two
  // inserted above.
  for (std::size_t i = 0; i < misuses.size(); ++i) {
    EXPECT_EQ(errorCode(misuses[i]), err::IllegalFunctionCall) << "misuse " << i;
  }
  EXPECT_EQ(films.rowCount(), 2);
}

// One text value for the CATEGORY column, which is 10 wide.
struct WidthCase {
  std::string given;
  std::string stored;  // as the file keeps it
  std::string read;    // as retrieve gives it (width 10)
};

TEST(StoreTable, TextIsCutToItsWidthInCellsAndReadBackPadded) {
  const WidthCase cases[] = {
      {"DRAMA", "DRAMA", "DRAMA     "},
      {"DRAMA     ", "DRAMA", "DRAMA     "},
      {"  DRAMA", "  DRAMA", "  DRAMA   "},
      {"DOCUMENTARY FILM", "DOCUMENTAR", "DOCUMENTAR"},
      {"SCIENCE   FICTION", "SCIENCE", "SCIENCE   "},
      {"ÉÉÉÉÉÉÉÉÉÉÉÉ", "ÉÉÉÉÉÉÉÉÉÉ", "ÉÉÉÉÉÉÉÉÉÉ"},
      {"CAFÉ", "CAFÉ", "CAFÉ      "},
      // Wide characters take two cells; one that would not fit whole is left out.
      {"日本映画", "日本映画", "日本映画  "},
      {"日本映画の世界", "日本映画の", "日本映画の"},
      {"A日本映画の世界", "A日本映画", "A日本映画 "},
      {"CAFE\u0301 NOIR", "CAFE\u0301 NOIR", "CAFE\u0301 NOIR "},
      {"", "", "          "},
  };
  FilmStore store;
  auto& films = store.films();
  int id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    films.insert(film(c.given, "T", ++id));
    films.moveLast();
    EXPECT_EQ(std::get<std::string>(films.retrieve()[0]), c.read);
    EXPECT_EQ(
        sqlRows(store.file(), "SELECT CATEGORY FROM Films WHERE ID = " + std::to_string(id)),
        std::vector<std::string>{c.stored});
  }
}

TEST(StoreTable, RowCountFollowsInsertsDeletesReopeningAndOtherPrograms) {
  FilmStore store;
  auto& films = store.films();
  EXPECT_EQ(films.rowCount(), 0);
  for (int id = 1; id <= 5; ++id) films.insert(film("DRAMA", "T" + std::to_string(id), id));
  EXPECT_EQ(films.rowCount(), 5);
  films.moveFirst();
  films.remove();
  EXPECT_EQ(films.rowCount(), 4);
  EXPECT_EQ(store.kinds().rowCount(), 0);

  // Another program adds a row: the count follows from the next read of the file on.
  sqlExecute(store.file(), "INSERT INTO Films VALUES ('X', 'Y', 9, '')");
  films.moveFirst();
  EXPECT_EQ(films.rowCount(), 5);
  store.kinds().insert({std::string("DRAMA")});
  EXPECT_EQ(films.rowCount(), 5);
  EXPECT_EQ(store.kinds().rowCount(), 1);

  // After everything is closed, a table opened anew on handle 1 counts the same five rows.
  store.database.closeAll();
  EXPECT_EQ(store.database.open(1, "Films", filmDefinition()).rowCount(), 5);
}

TEST(StoreTable, TablesAndIndexesAreStoredUnderTheirNamesWithTheirColumns) {
  FilmStore store;
  store.films().insert(film("DRAMA", "ALIEN", 1, "Weaver"));
  store.database.checkpoint();
  // Sorting by type in descending order puts tables before indexes; each group is then sorted by
  // name.
  EXPECT_EQ(
      sqlRows(store.file(), "SELECT type, name, tbl_name FROM sqlite_schema ORDER BY 1 DESC, 2"),
      (std::vector<std::string>{"table|Films|Films", "table|Kinds|Kinds",
                                "index|CategoryIndex|Films", "index|KindIndex|Kinds",
                                "index|ShowIndex|Films", "index|TitleIndex|Films"}));
  // Columns keep their declared widths in their type names.
  EXPECT_EQ(sqlRows(store.file(), "SELECT name, type FROM pragma_table_info('Films')"),
            (std::vector<std::string>{"CATEGORY|TEXT(10)", "MOVIETITLE|TEXT(40)", "ID|INTEGER",
                                      "ACTOR|TEXT(20)"}));
  EXPECT_EQ(sqlRows(store.file(), "SELECT * FROM Films"),
            std::vector<std::string>{"DRAMA|ALIEN|1|Weaver"});
  // Trailing blanks do not count when another program compares the values.
  EXPECT_EQ(sqlRows(store.file(), "SELECT ID FROM Films WHERE CATEGORY = 'DRAMA   '"),
            std::vector<std::string>{"1"});
  // The file uses a rollback journal deleted after each commit, not a write-ahead log.
  EXPECT_EQ(sqlRows(store.file(), "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
}

// A row named by its rowid: the one of several with the same key, and the order goes on from it.
TEST(StoreTable, SeekRowidLandsOnThatRowAndMovesGoOnInTheIndexOrder) {
  FilmStore s;
  auto& films = s.films();
  films.insert(film("DRAMA", "SAME", 1));
  auto second = films.insert(film("DRAMA", "SAME", 2));
  films.insert(film("DRAMA", "SAME", 3));
  films.insert(film("COMEDY", "OTHER", 4));
  films.setIndex("ShowIndex");
  films.seekRowid(second);
  ASSERT_FALSE(films.atEnd());
  EXPECT_EQ(films.rowid(), second);
  EXPECT_EQ(s.idsForward(), (std::vector<int>{2, 3}));
  films.seekRowid(second);
  // ShowIndex orders by Category, then MovieTitle, then rowid, so going backward from id 2 comes
  // id 1 and then the COMEDY row, id 4; both walks include the row landed on.
  EXPECT_EQ(s.idsBackward(), (std::vector<int>{2, 1, 4}));
  // A rowid past every row leaves the table at its end, where rowid() throws.
  films.seekRowid(second + 100);
  EXPECT_TRUE(films.atEnd());
  EXPECT_THROW(films.rowid(), platform::RuntimeError);
}

TEST(StoreTable, CheckpointAndCloseAllWithNothingOpenDoNothing) {
  TempDir dir;
  store::Database database(dir / "REELBASE.DB");
  database.checkpoint();
  database.closeAll();
  // Neither call creates the file or opens handle 1, and asking for a table on that handle is
  // misuse.
  EXPECT_FALSE(dir.exists("REELBASE.DB"));
  EXPECT_FALSE(database.isOpen(1));
  EXPECT_EQ(errorCode([&] { database.table(1); }), err::IllegalFunctionCall);
}

// A held table works as the table does and closes it when it goes; once anything closed it, a
// use fails with a run-time error, also when another table has been opened under its handle,
// which the holder then leaves open.
TEST(StoreTable, HeldTableClosesWhenItGoesAndFailsLoudlyAfterAClose) {
  FilmStore store;
  {
    store::HeldTable films(store.database, 3, "Films", filmDefinition());
    films.insert(film("DRAMA", "ALIEN", 1));
    films.moveFirst();
    EXPECT_EQ(idOf(films.retrieve()), 1);
    EXPECT_TRUE(store.database.isOpen(3));
  }
  EXPECT_FALSE(store.database.isOpen(3));

  store::HeldTable films(store.database, 3, "Films", filmDefinition());
  // closeAll closes the held table from outside; the holder then reports it closed, and every use
  // fails.
  store.database.closeAll();
  EXPECT_FALSE(films.isOpen());
  EXPECT_EQ(errorCode([&] { films.moveFirst(); }), err::IllegalFunctionCall);
  EXPECT_EQ(errorCode([&] { films.rowCount(); }), err::IllegalFunctionCall);
  {
    store::HeldTable again(store.database, 3, "Films", filmDefinition());
    // A new table on the same handle 3 does not bring the old holder back: it still fails, while
    // the new holder sees the row inserted earlier.
    EXPECT_EQ(errorCode([&] { films.retrieve(); }), err::IllegalFunctionCall);
    EXPECT_EQ(again.rowCount(), 1);
  }
  {
    store::HeldTable stale(store.database, 4, "Films", filmDefinition());
    store.database.closeAll();
    store.database.open(4, "Films", filmDefinition());
  }
  EXPECT_TRUE(store.database.isOpen(4));  // not the holder's: left open
}

TEST(StoreTable, AMissingDirectoryIsPathNotFound) {
  TempDir dir;
  store::Database database(dir / "NODIR" / "REELBASE.DB");
  try {
    database.open(1, "Films", filmDefinition());
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    // The error names only the file, without its directory.
    EXPECT_EQ(error.code(), err::PathNotFound);
    EXPECT_EQ(error.subject(), "REELBASE.DB");
  }
}

}  // namespace
}  // namespace reelbase::testing
