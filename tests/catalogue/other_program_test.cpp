#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "raw_sql.h"
#include "support/screen_text.h"

// Another program works on the same catalogue: a change is written only over the movie that was
// shown, and a catalogue it holds locked is reported as busy.
namespace reelbase::catalogue {
namespace {

using platform::Key;
using namespace catalogue::testing;

constexpr const char* ChangedElsewhere = "Another program has changed or deleted this";

const char* const Rows = "SELECT rowid, MOVIETITLE, CATEGORY, YEAR FROM Movies ORDER BY rowid";

// What the other program does while the form or the question is on the screen.
struct Interference {
  const char* name;
  const char* sql;  // nullptr: nothing
};

// CASABLANCA has rowid 1: deleting it and inserting a new movie under the same rowid is what
// happens when another program deletes it and adds one while SQLite reuses the rowid.
const Interference Interferences[] = {
    {"nothing", nullptr},
    {"year changed", "UPDATE Movies SET YEAR = '1999' WHERE rowid = 1"},
    {"deleted", "DELETE FROM Movies WHERE rowid = 1"},
    {"deleted, rowid reused",
     "DELETE FROM Movies WHERE rowid = 1;"
     "INSERT INTO Movies (rowid, CATEGORY, MOVIETITLE, MPAARATING, YEAR, TIME, PERSRATING,"
     " ACTOR1, ACTOR2, COMMENTS1, COMMENTS2, COMMENTS3)"
     " VALUES (1, 'WAR', 'PATTON', 'PG', '1970', 170, 8, '', '', '', '', '')"},
};

// How each command reaches the point where its change is written: `before` opens the form (or
// the confirmation), then the other program acts, then `after` stores (or deletes), answering
// the message when the movie was changed elsewhere.
struct Command {
  const char* name;
  std::function<void(ProgramHarness&)> before;
  std::function<void(ProgramHarness&, bool changedElsewhere)> after;
  // What the catalogue holds when the change was written over an untouched CASABLANCA.
  std::vector<std::string> written;
};

const Command Commands[] = {
    {"Edit",
     [](ProgramHarness& h) {
       h.press(Key::F2);
       h.type("casablanca");
       h.press(Key::Enter);
     },
     [](ProgramHarness& h, bool changedElsewhere) {
       replaceField(h, "CASABLANCA II");
       h.press(Key::Enter);
       if (changedElsewhere) h.press(Key::Enter);
     },
     {"1|CASABLANCA II|DRAMA|1942", "2|ALIEN|SCIFI|1979"}},
    {"Look's Save",
     [](ProgramHarness& h) { h.press(Key::F4); },  // CASABLANCA comes first in type order
     [](ProgramHarness& h, bool changedElsewhere) {
       h.press(Key::Tab);  // to the type field
       replaceField(h, "ACTION");
       for (int i = 0; i < 12; ++i) h.press(Key::Tab);  // on to "Save"
       h.terminal.push(platform::Event::text(' '));
       if (changedElsewhere) h.press(Key::Enter);
       h.press(Key::Tab);  // "Quit"
       h.terminal.push(platform::Event::text(' '));
       if (changedElsewhere) {
         h.press(Key::Tab);  // "No": the changes were not stored, and are let go
         h.press(Key::Enter);
       }
     },
     {"1|CASABLANCA|ACTION|1942", "2|ALIEN|SCIFI|1979"}},
    {"Delete",
     [](ProgramHarness& h) {
       h.press(Key::F3);
       h.press(Key::Enter);  // "Yes" to the warning
       h.type("casablanca");
       h.press(Key::Enter);
     },
     [](ProgramHarness& h, bool changedElsewhere) {
       h.press(Key::Enter);  // "Yes": delete it
       if (changedElsewhere) h.press(Key::Enter);
     },
     {"2|ALIEN|SCIFI|1979"}},
};

TEST(OtherProgram, ChangesAreWrittenOnlyOverTheMovieShown) {
  for (const auto& command : Commands) {
    for (const auto& interference : Interferences) {
      SCOPED_TRACE(std::string(command.name) + ", " + interference.name);
      ProgramHarness h;
      h.installFiles();
      auto casablanca = movie("CASABLANCA", "DRAMA");
      casablanca.year = "1942";
      auto alien = movie("ALIEN", "SCIFI");
      alien.year = "1979";
      addRows(h, {casablanca, alien}, {"DRAMA", "SCIFI"});
      auto file = h.dir / "REELBASE.DB";
      h.acceptVersionMessage();
      command.before(h);
      std::vector<std::string> left;
      h.terminal.pushAction([&] {
        if (interference.sql) querySql(file, interference.sql);
        left = querySql(file, Rows);
      });
      bool stale = interference.sql != nullptr;
      command.after(h, stale);
      auto result = h.run();
      EXPECT_EQ(result.status, 0) << result.report;
      if (stale) {
        EXPECT_TRUE(h.shown(ChangedElsewhere)) << h.dump();
        EXPECT_EQ(querySql(file, Rows), left);
      } else {
        EXPECT_FALSE(h.shown(ChangedElsewhere));
        EXPECT_EQ(querySql(file, Rows), command.written);
      }
    }
  }
}

}  // namespace
}  // namespace reelbase::catalogue

namespace reelbase::catalogue {
namespace {

using platform::Key;
using reelbase::testing::screenIs;
using namespace catalogue::testing;

constexpr const char* Busy = "The catalogue is busy: another program is using it.";

// Another program holds the catalogue locked outright (nobody may read it) when Look opens it:
// the program says the catalogue is busy after a short wait, writes nothing, and goes on; once
// the other program is done, the same command works.
TEST(OtherProgram, ABusyCatalogueIsToldAndTheProgramGoesOn) {
  struct Case {
    const char* lock;
    std::function<void(ProgramHarness&)> command;  // up to the point where the store waits
    const char* afterwards;                        // shown by the command run again
  };
  const Case cases[] = {
      {"BEGIN EXCLUSIVE", [](ProgramHarness& h) { h.press(Key::F4); }, "Movie Number:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lock);
    ProgramHarness h;
    h.installFiles();
    addRows(h, {movie("CASABLANCA", "DRAMA")}, {"DRAMA"});
    auto file = h.dir / "REELBASE.DB";
    std::optional<HeldLock> other;
    h.acceptVersionMessage();
    h.terminal.pushAction([&] { other.emplace(file, c.lock); });
    c.command(h);
    h.terminal.pushAction([&] { other.reset(); });
    h.press(Key::Enter);  // OK on the busy message
    c.command(h);
    auto result = h.run();
    EXPECT_EQ(result.status, 0) << result.report;
    EXPECT_TRUE(h.shown(Busy)) << h.dump();
    EXPECT_TRUE(h.shown(c.afterwards)) << h.dump();
  }
}

// Another program holds a change of its own (reading goes on) when Add stores its movie: after
// the store's wait the form stays with what was typed and the user is asked to try again. "Yes"
// tries at once; "No" (or Escape) goes back to the form, where Enter tries again. Nothing is
// written while the other program holds the catalogue, and the movie is added once after.
TEST(OtherProgram, AddOnABusyCatalogueKeepsTheFormAndTriesAgain) {
  const char* const FormKept = R"(
  Movies  Utilities  Reports  Help
 ╔══════════════════════════< Add/Edit Movie >═════════════════════════════════╗
 ║                                                                             ║
 ║         Movie Title:  brazil                                                ║
 ║                                                                             ║
 ║ Movie Type: comedy                    MPAA Rating:R                         ║
 ║                                                                             ║
 ║ Year Released: 1985       Film Length:          Personal Rating:            ║
 ║                                                                             ║
R║ Starring:                                                                   ║
 ║                                                                             ║
 ║ Co-Starring:                                                                ║
 ║                                                                             ║
 ║ Personal Comments:                                                          ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
R║                                                                             ║
 ╚══════════════════════════════════< OK >═══════════< F6 Looks Up the Title >═╝
                                                            Reelbase
                                    Reelbase
            Reelbase

)";
  struct Case {
    const char* name;
    std::vector<Key> answer;  // to the question, once the other program is done
    bool backToForm;          // then Enter on the form tries again
  };
  const Case cases[] = {
      {"Yes tries again", {Key::Enter}, false},
      {"No goes back to the form", {Key::Tab, Key::Enter}, true},
      {"Escape goes back to the form", {Key::Escape}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    h.installFiles();
    addRows(h, {movie("CASABLANCA", "DRAMA")}, {"DRAMA"});
    auto file = h.dir / "REELBASE.DB";
    std::optional<HeldLock> other;
    h.acceptVersionMessage();
    h.press(Key::F1);
    fillFields(h, {"brazil", "comedy", "R", "1985"});
    h.terminal.pushAction([&] { other.emplace(file, "BEGIN IMMEDIATE"); });
    h.press(Key::Enter);
    h.terminal.pushAction([&] {
      EXPECT_TRUE(h.shown("The movie is not added yet.")) << h.dump();
      EXPECT_EQ(titlesInOrder(h), (std::vector<std::string>{"CASABLANCA"}));
      other.reset();
    });
    for (Key key : c.answer) h.press(key);
    if (c.backToForm) {
      h.terminal.pushAction([&] { EXPECT_TRUE(screenIs(h.screen(), FormKept)); });
      h.press(Key::Enter);
    }
    h.press(Key::Tab);
    h.press(Key::Enter);  // "No" to adding another
    auto result = h.run();
    EXPECT_EQ(result.status, 0) << result.report;
    EXPECT_TRUE(h.shown("Do You Wish to Add Another??")) << h.dump();
    EXPECT_EQ(titlesInOrder(h), (std::vector<std::string>{"BRAZIL", "CASABLANCA"}));
    EXPECT_EQ(typesInOrder(h), (std::vector<std::string>{"COMEDY", "DRAMA"}));
  }
}

}  // namespace
}  // namespace reelbase::catalogue
