#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "film_store.h"

// Update and delete touch the current row only while it still holds the values last read: a
// second program on the same file may have changed it, deleted it, or deleted it and inserted
// another row that took over its rowid.
namespace reelbase::testing {
namespace {

std::vector<std::string> titles(store::Database& database) {
  auto& films = database.open(1, "Films", filmDefinition());
  std::vector<std::string> out;
  for (films.moveFirst(); !films.atEnd(); films.moveNext()) {
    auto title = std::get<std::string>(films.retrieve()[1]);
    out.push_back(title.substr(0, title.find_last_not_of(' ') + 1));
  }
  return out;
}

TEST(UnchangedRow, UpdateAndDeleteOnlyTheRowAsRead) {
  struct Case {
    const char* what;
    std::function<void(store::Table& other)> change;  // on the same row, by the other program
    bool written;
  };
  const Case cases[] = {
      {"nothing", [](store::Table&) {}, true},
      {"same values written again", [](store::Table& t) { t.update(film("DRAMA", "ALPHA", 1)); },
       true},
      {"a column changed", [](store::Table& t) { t.update(film("DRAMA", "ALPHA", 1, "Ann")); },
       false},
      {"deleted", [](store::Table& t) { t.remove(); }, false},
  };
  for (bool remove : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(remove ? "delete, " : "update, ") + c.what);
      FilmStore s;
      s.films().insert(film("DRAMA", "ALPHA", 1));
      s.films().insert(film("DRAMA", "BRAVO", 2));
      s.films().moveFirst();
      store::Database other(s.file(), store::Sync::Off);
      auto& otherFilms = other.open(1, "Films", filmDefinition());
      c.change(otherFilms);
      other.closeAll();

      auto expected = titles(other);
      other.closeAll();
      bool written = remove ? s.films().remove() : s.films().update(film("DRAMA", "CHANGED", 1));
      EXPECT_EQ(written, c.written);
      if (c.written)
        expected = remove ? std::vector<std::string>{"BRAVO"}
                          : std::vector<std::string>{"CHANGED", "BRAVO"};
      EXPECT_EQ(titles(other), expected);
      other.closeAll();
      EXPECT_EQ(s.films().rowCount(), static_cast<std::int64_t>(expected.size()));
    }
  }
}

// The rowid of a deleted row given to a new one: the new row is not the one that was read.
TEST(UnchangedRow, ARowThatTookOverTheRowidIsLeftAlone) {
  FilmStore s;
  s.films().insert(film("DRAMA", "ALPHA", 1));
  s.films().moveFirst();
  store::Database other(s.file(), store::Sync::Off);
  auto& otherFilms = other.open(1, "Films", filmDefinition());
  otherFilms.remove();
  otherFilms.insert(film("WAR", "PATTON", 7));  // the table is empty: it reuses rowid 1
  other.closeAll();
  EXPECT_FALSE(s.films().update(film("DRAMA", "CHANGED", 1)));
  EXPECT_FALSE(s.films().remove());
  EXPECT_EQ(titles(other), std::vector<std::string>{"PATTON"});
  other.closeAll();
  // After the own update the row holds the new values, and the next update goes on from them.
  s.films().moveFirst();
  EXPECT_TRUE(s.films().update(film("WAR", "PATTON II", 7)));
  EXPECT_TRUE(s.films().update(film("WAR", "PATTON III", 7)));
  EXPECT_EQ(titles(other), std::vector<std::string>{"PATTON III"});
}

}  // namespace
}  // namespace reelbase::testing
