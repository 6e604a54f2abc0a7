#include <gtest/gtest.h>

#include <stdexcept>

#include "film_store.h"
#include "platform/base/runtime_error.h"

namespace reelbase::testing {
namespace {

// Writes joined in one transaction: all of them, or none when the work fails part-way; the
// tables read and seek inside it and see its own rows; the counts stay right either way.
TEST(WriteTogether, AllOrNone) {
  FilmStore s;
  s.films().insert(film("DRAMA", "KEPT", 1));
  s.films().setIndex("TitleIndex");

  EXPECT_THROW(s.database.writeTogether([&] {
    s.films().insert(film("DRAMA", "GONE A", 2));
    s.films().insert(film("DRAMA", "GONE B", 3));
    s.films().seekEqual({std::string("GONE A")});
    ASSERT_FALSE(s.films().atEnd());
    s.kinds().insert({std::string("DRAMA")});
    s.kinds().insert({std::string("DRAMA")});  // the unique index refuses it
  }),
               platform::RuntimeError);
  EXPECT_EQ(s.films().rowCount(), 1);
  EXPECT_EQ(s.kinds().rowCount(), 0);
  s.films().moveFirst();
  EXPECT_EQ(s.idsForward(), std::vector<int>{1});

  s.database.writeTogether([&] {
    for (int id = 2; id <= 4; ++id)
      s.films().insert(film("DRAMA", "NEW " + std::to_string(id), id));
    // Reading on through the rows inside the transaction.
    s.films().moveFirst();
    EXPECT_EQ(s.idsForward(), (std::vector<int>{1, 2, 3, 4}));
    s.films().insert(film("DRAMA", "NEW 5", 5));
  });
  EXPECT_EQ(s.films().rowCount(), 5);
  s.database.closeAll();
  store::Database again(s.file());
  EXPECT_EQ(again.open(1, "Films", filmDefinition()).rowCount(), 5);
}

TEST(WriteTogether, AFailureOutsideTheStoreRollsBackToo) {
  FilmStore s;
  EXPECT_THROW(s.database.writeTogether([&] {
    s.films().insert(film("DRAMA", "GONE", 1));
    throw std::runtime_error("the file being read failed");
  }),
               std::runtime_error);
  EXPECT_EQ(s.films().rowCount(), 0);
  s.films().insert(film("DRAMA", "AFTER", 2));  // the file takes single writes again
  EXPECT_EQ(s.films().rowCount(), 1);
}

}  // namespace
}  // namespace reelbase::testing
