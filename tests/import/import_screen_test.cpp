#include <gtest/gtest.h>

#include "import_fixture.h"
#include "support/program/program_harness.h"

namespace reelbase::importer {
namespace {

using platform::Event;
using platform::Key;
using reelbase::testing::numberedScreen;
using reelbase::testing::ProgramHarness;

// The first screen shown at a wait for input that holds `text`.
std::string screenWith(const ProgramHarness& h, std::string_view text) {
  for (const auto& screen : h.terminal.waits()) {
    if (screen.text().find(text) != std::string::npos) return numberedScreen(screen);
  }
  return "no screen shows \"" + std::string(text) + "\"";
}

void openImport(ProgramHarness& h) {
  h.installFiles();
  h.acceptVersionMessage();
  h.press(Event::alt('U'));
  h.press(Event::text('I'));
}

TEST(ImportScreen, SummaryBeforeAnythingIsStoredThenCutAndAdd) {
  ProgramHarness h;
  openImport(h);
  h.dir.write("MOVIES.CSV",
              "Title,Type,Year\n"
              "Heat,Crime,1995\n"
              "A title that runs on past forty characters,Drama,2000\n"
              "Ronin,Action,1998\n"
              "Heat,Crime,1995\n"
              "Too,Many,Fields,Here\n");
  h.press(Key::Enter);  // the file name as offered
  h.press(Key::Tab);    // from Yes to Cut long values
  h.press(Key::Enter);
  h.press(Key::Enter);  // Yes, with the long title cut
  h.press(Key::Enter);  // the notice of what was added
  h.run();

  EXPECT_EQ(screenWith(h, "Add the 2 movies?"),
            R"( 1|  Movies  Utilities  Reports  Help                                              |
 2|                                                                                |
 3|                                                            Reelbase            |
 4|  ╔═════════════════════════════════ Import ═════════════════════════════════╗  |
 5|  ║ File: MOVIES.CSV                                                         ║  |
 6|  ║ 2 movies to add, 1 already in the catalogue (skipped), 2 rows refused    ║  |
 7|  ║                                                                          ║se|
 8|  ║ Refused rows:                                                            ║  |
 9|  ║   line 3: Title is 42 cells wide, its field holds 40                     ║  |
10|Re║   line 6: 4 fields where the heading has 3                               ║  |
11|  ║                                                                          ║  |
12|  ║ 1 value longer than its field                                            ║  |
13|  ║                                                                          ║  |
14|  ║                                                                          ║  |
15|  ║                                                                          ║  |
16|  ║                                                                          ║se|
17|  ║                                                                          ║  |
18|  ╟──────────────────────────────────────────────────────────────────────────╢  |
19|Re║ Add the 2 movies?                                                        ║  |
20|  ║                       < Yes >  < Cut long values >  < No >               ║  |
21|  ║                                                                          ║  |
22|  ╚══════════════════════════════════════════════════════════════════════════╝  |
23|            Reelbase                                                            |
24|                                                                                |
25|                                                                                |
)");
  EXPECT_EQ(screenWith(h, "Add the 3 movies?"),
            R"( 1|  Movies  Utilities  Reports  Help                                              |
 2|                                                                                |
 3|                                                            Reelbase            |
 4|  ╔═════════════════════════════════ Import ═════════════════════════════════╗  |
 5|  ║ File: MOVIES.CSV                                                         ║  |
 6|  ║ 3 movies to add, 1 already in the catalogue (skipped), 1 row refused     ║  |
 7|  ║                                                                          ║se|
 8|  ║ Refused rows:                                                            ║  |
 9|  ║   line 6: 4 fields where the heading has 3                               ║  |
10|Re║                                                                          ║  |
11|  ║ 1 long value cut to its field                                            ║  |
12|  ║                                                                          ║  |
13|  ║                                                                          ║  |
14|  ║                                                                          ║  |
15|  ║                                                                          ║  |
16|  ║                                                                          ║se|
17|  ║                                                                          ║  |
18|  ╟──────────────────────────────────────────────────────────────────────────╢  |
19|Re║ Add the 3 movies?                                                        ║  |
20|  ║                       < Yes >  < No >                                    ║  |
21|  ║                                                                          ║  |
22|  ╚══════════════════════════════════════════════════════════════════════════╝  |
23|            Reelbase                                                            |
24|                                                                                |
25|                                                                                |
)");
  EXPECT_EQ(screenWith(h, "movies added"),
            R"( 1|  Movies  Utilities  Reports  Help                                              |
 2|                                                                                |
 3|                                                            Reelbase            |
 4|                                    Reelbase                                    |
 5|            Reelbase                                                            |
 6|                                                                                |
 7|                                                                        Reelbase|
 8|    ┌──────────────────────────────────────────────────────────────────────┐    |
 9|    │                           3 movies added                             │    |
10|Reel│        1 already in the catalogue (skipped), 1 row refused           │    |
11|    │                    1 long value cut to its field                     │    |
12|    │                                                                      │    |
13|    │                                                                      │    |
14|    ├──────────────────────────────────────────────────────────────────────┤    |
15|    │                                < OK >                                │    |
16|    └──────────────────────────────────────────────────────────────────────┘base|
17|                                                Reelbase                        |
18|                        Reelbase                                                |
19|Reelbase                                                                        |
20|                                                                                |
21|                                                            Reelbase            |
22|                                    Reelbase                                    |
23|            Reelbase                                                            |
24|                                                                                |
25|                                                                                |
)");
  store::Database database(h.dir / "REELBASE.DB");
  EXPECT_EQ(
      testing::moviesOf(database),
      (std::vector<std::string>{"A TITLE THAT RUNS ON PAST FORTY CHARACTE|DRAMA||2000|0|0|||||",
                                "HEAT|CRIME||1995|0|0|||||", "RONIN|ACTION||1998|0|0|||||"}));
}

TEST(ImportScreen, MappingStepForUnknownColumns) {
  ProgramHarness h;
  openImport(h);
  h.dir.write("MOVIES.CSV",
              "Original Title;Genre;Actors;Director\n"
              "Heat;Crime, Drama;Al Pacino, Robert De Niro;Michael Mann\n"
              "Alien;Horror|Sci-Fi;Sigourney Weaver;Ridley Scott\n");
  h.press(Key::Enter);
  h.press(Key::Enter);  // no column goes to Title yet: a notice
  h.press(Key::Enter);
  h.press(Key::Right);  // Original Title goes to Title
  h.press(Key::Down);
  h.press(Key::Down);
  h.press(Key::Down);
  // Director to Comments 1, passing over Title, Type and Starring, which other columns fill.
  for (int i = 0; i < 6; ++i) h.press(Key::Right);
  h.press(Key::Enter);
  h.press(Key::Enter);  // Yes
  h.press(Key::Enter);
  h.run();

  EXPECT_TRUE(h.shown("No column goes to Title."));
  // As the file's headings place the columns, then as the keys changed them.
  EXPECT_EQ(screenWith(h, "Goes to"),
            R"( 1|  Movies  Utilities  Reports  Help                                              |
 2|                                                                                |
 3|  ╔════════════════════════════════ Columns ═════════════════════════════════╗  |
 4|  ║ File: MOVIES.CSV                                                         ║  |
 5|  ║ Where each column goes: Up and Down choose a column, Left and Right the  ║  |
 6|  ║ movie value it fills. Enter goes on, Tab reaches the buttons.            ║  |
 7|  ║                                                                          ║se|
 8|  ║  Column             First values                       Goes to           ║  |
 9|  ║» Original Title     Heat | Alien                       (none)            ║  |
10|Re║  Genre              Crime, Drama | Horror|Sci-Fi       Type              ║  |
11|  ║  Actors             Al Pacino, Robert De Niro | Sigou  Starring          ║  |
12|  ║  Director           Michael Mann | Ridley Scott        (none)            ║  |
13|  ║                                                                          ║  |
14|  ║                                                                          ║  |
15|  ║                                                                          ║  |
16|  ║                                                                          ║se|
17|  ║                                                                          ║  |
18|  ║                                                                          ║  |
19|Re╟──────────────────────────────────────────────────────────────────────────╢  |
20|  ║                       < OK >          < Cancel >                         ║  |
21|  ║                                                                          ║  |
22|  ║                                                                          ║  |
23|  ╚══════════════════════════════════════════════════════════════════════════╝  |
24|                                                                                |
25|                                                                                |
)");
  EXPECT_EQ(screenWith(h, "Comments 1"),
            R"( 1|  Movies  Utilities  Reports  Help                                              |
 2|                                                                                |
 3|  ╔════════════════════════════════ Columns ═════════════════════════════════╗  |
 4|  ║ File: MOVIES.CSV                                                         ║  |
 5|  ║ Where each column goes: Up and Down choose a column, Left and Right the  ║  |
 6|  ║ movie value it fills. Enter goes on, Tab reaches the buttons.            ║  |
 7|  ║                                                                          ║se|
 8|  ║  Column             First values                       Goes to           ║  |
 9|  ║  Original Title     Heat | Alien                       Title             ║  |
10|Re║  Genre              Crime, Drama | Horror|Sci-Fi       Type              ║  |
11|  ║  Actors             Al Pacino, Robert De Niro | Sigou  Starring          ║  |
12|  ║» Director           Michael Mann | Ridley Scott        Comments 1        ║  |
13|  ║                                                                          ║  |
14|  ║                                                                          ║  |
15|  ║                                                                          ║  |
16|  ║                                                                          ║se|
17|  ║                                                                          ║  |
18|  ║                                                                          ║  |
19|Re╟──────────────────────────────────────────────────────────────────────────╢  |
20|  ║                       < OK >          < Cancel >                         ║  |
21|  ║                                                                          ║  |
22|  ║                                                                          ║  |
23|  ╚══════════════════════════════════════════════════════════════════════════╝  |
24|                                                                                |
25|                                                                                |
)");
  store::Database database(h.dir / "REELBASE.DB");
  EXPECT_EQ(testing::moviesOf(database),
            (std::vector<std::string>{"ALIEN|HORROR|||0|0|Sigourney Weaver||Ridley Scott||",
                                      "HEAT|CRIME|||0|0|Al Pacino|Robert De Niro|Michael Mann||"}));
}

TEST(ImportScreen, AFileThatCannotBeReadIsSaid) {
  ProgramHarness h;
  openImport(h);
  h.press(Key::Enter);
  h.run();
  EXPECT_EQ(screenWith(h, "Nothing was imported"),
            R"( 1|  Movies  Utilities  Reports  Help                                              |
 2|                                                                                |
 3|                                                            Reelbase            |
 4|                                    Reelbase                                    |
 5|            Reelbase                                                            |
 6|                                                                                |
 7|                                                                        Reelbase|
 8|    ┌──────────────────────────────────────────────────────────────────────┐    |
 9|    │                Nothing was imported from MOVIES.CSV                  │    |
10|Reel│                           File not found                             │    |
11|    │                      No such file or directory                       │    |
12|    │                                                                      │    |
13|    │                                                                      │    |
14|    ├──────────────────────────────────────────────────────────────────────┤    |
15|    │                                < OK >                                │    |
16|    └──────────────────────────────────────────────────────────────────────┘base|
17|                                                Reelbase                        |
18|                        Reelbase                                                |
19|Reelbase                                                                        |
20|                                                                                |
21|                                                            Reelbase            |
22|                                    Reelbase                                    |
23|            Reelbase                                                            |
24|                                                                                |
25|                                                                                |
)");
}

}  // namespace
}  // namespace reelbase::importer
