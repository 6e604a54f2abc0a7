/*
 * Queues keys on a ReportFixture with press and type before calling exportMovies, so the command
 * finds its answers waiting as it prompts. Each test then checks that no queued key was left over
 * (pending is 0), what the recorded screens show and what files stand in the fixture's directory
 * afterwards. Screens are compared through rows(), whose output keeps every screen row, blank ones
 * as empty lines. Each case builds its own fixture, so files written by one case never reach the
 * next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "report_fixture.h"
#include "reports/reports.h"
#include "shell/dispatch.h"

// Utilities, Export: the name prompt, the question before a file is replaced, the notice.
namespace reelbase::reports::testing {
namespace {

using platform::Key;

// The CSV's first row; rows end in CR LF, like the report output elsewhere.
const std::string Header =
    "Title,Type,MPAA Rating,Year,Length,Personal Rating,Starring,Co-Starring,Comments 1,"
    "Comments 2,Comments 3\r\n";
// Both rows share every field but title and type, and AIRPLANE comes first although twoMovies adds
// it second. A title holding a comma is quoted, and the empty second and third comments leave two
// empty columns at the row's end.
const std::string TwoMovies = Header +
                              "AIRPLANE,COMEDY,PG,1990,95,3,Ann Lee,Tom Wolfe,Seen twice.,,\r\n"
                              "\"HEAT, PART 2\",DRAMA,PG,1990,95,3,Ann Lee,Tom Wolfe,Seen twice.,,"
                              "\r\n";

// HEAT is added first, so TwoMovies' order shows the export does not follow the order of adding.
void twoMovies(ReportFixture& f) {
  f.addFilms({film("DRAMA", "HEAT, PART 2"), film("COMEDY", "AIRPLANE")});
}

// The screen's rows without their trailing blanks, one line each.
std::string rows(const platform::Screen& screen) {
  std::istringstream text(screen.text());
  std::string row, result;
  while (std::getline(text, row)) {
    // On an all-blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole row
    // is erased and an empty line is kept in its place.
    row.erase(row.find_last_not_of(' ') + 1);
    result += row + "\n";
  }
  return result;
}

// The raw string opens with a line break, so its first line is empty and matches the blank first
// screen row; the same holds for Notice.
const std::string Prompt = R"(



         ╔══════════════════════════ Export ══════════════════════════╗
         ║             ┌───────────────────────────────────────────┐  ║
         ║ File Name:  │MOVIES.CSV                                 │  ║
         ║             └───────────────────────────────────────────┘  ║
         ║                                                            ║
         ║                                                            ║
         ╚══════════════════════════< OK >════════════════════════════╝














)";

const std::string Notice = R"(






        ┌─────────────────────────────────────────────────────────────┐
        │                    2 movies exported to                     │
        │                         MOVIES.CSV                          │
        │                                                             │
        │                                                             │
        ├─────────────────────────────────────────────────────────────┤
        │                           < OK >                            │
        └─────────────────────────────────────────────────────────────┘










)";

// The first Enter accepts the offered MOVIES.CSV and the second closes the notice; any extra or
// missing key would show as pending keys or a third wait.
TEST(ExportDialog, PromptThenTheNoticeWithTheCountAndTheName) {
  ReportFixture f;
  twoMovies(f);
  f.press(Key::Enter);  // MOVIES.CSV
  f.press(Key::Enter);  // the notice
  exportMovies(f.context());
  EXPECT_EQ(f.terminal.pending(), 0u);
  ASSERT_EQ(f.terminal.waits().size(), 2u);
  EXPECT_EQ(rows(f.terminal.waits()[0]), Prompt);
  EXPECT_EQ(rows(f.terminal.waits()[1]), Notice);
  EXPECT_EQ(f.file("MOVIES.CSV"), TwoMovies);
  EXPECT_TRUE(shell::errorsHandled(exportMovies));
  // File number 1 of the kit must not stay open once the export returns.
  EXPECT_FALSE(f.context().kit.isOpen(1));
}

TEST(ExportDialog, LongerNamesAndPathsBelowTheProgramsDirectory) {
  ReportFixture f;
  twoMovies(f);
  std::filesystem::create_directory(f.dir / "exports");
  // End then ten Backspaces erase the ten characters of MOVIES.CSV before the new name is typed.
  f.press(Key::End);
  for (int i = 0; i < 10; ++i) f.press(Key::Backspace);
  f.type("exports/my whole collection, 2024.csv");
  f.press({Key::Enter, Key::Enter});
  exportMovies(f.context());
  EXPECT_EQ(f.file("exports/my whole collection, 2024.csv"), TwoMovies);
  EXPECT_TRUE(f.shown("exports/my whole collection, 2024.csv"));
}

// One answer to the replace question: its keys and whether TwoMovies is expected in place of the
// old contents.
struct ExistingCase {
  const char* name;
  std::vector<Key> answer;
  bool replaced;
};

// An existing file is replaced only on Yes; No and Escape leave it as it was.
TEST(ExportDialog, ExistingFileIsReplacedOnlyAfterYes) {
  // Enter picks the question's first button and the second Enter closes the notice; Tab moves to
  // the second button, and Escape gives no answer at all.
  const ExistingCase Cases[] = {
      {"yes", {Key::Enter, Key::Enter}, true},
      {"no", {Key::Tab, Key::Enter}, false},
      {"escape", {Key::Escape}, false},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.name);
    ReportFixture f;
    twoMovies(f);
    f.dir.write("MOVIES.CSV", "old contents");
    f.press(Key::Enter);
    for (Key key : c.answer) f.press(key);
    exportMovies(f.context());
    EXPECT_EQ(f.terminal.pending(), 0u);
    EXPECT_TRUE(f.shown("MOVIES.CSV already exists."));
    EXPECT_EQ(f.file("MOVIES.CSV"), c.replaced ? TwoMovies : "old contents");
  }
}

TEST(ExportDialog, EscapeOrAnEmptyNameWritesNothing) {
  // Escape at the prompt, Tab then Escape, and erasing all ten characters before Enter: none of
  // them may create MOVIES.CSV or leave file 1 open.
  for (auto keys : {std::vector<Key>{Key::Escape},
                    {Key::Tab, Key::Escape},
                    {Key::End, Key::Backspace, Key::Backspace, Key::Backspace, Key::Backspace,
                     Key::Backspace, Key::Backspace, Key::Backspace, Key::Backspace, Key::Backspace,
                     Key::Backspace, Key::Enter}}) {
    ReportFixture f;
    twoMovies(f);
    for (Key key : keys) f.press(key);
    exportMovies(f.context());
    EXPECT_EQ(f.terminal.pending(), 0u);
    EXPECT_FALSE(f.dir.exists("MOVIES.CSV"));
    EXPECT_FALSE(f.context().kit.isOpen(1));
  }
}

// The catalogue and the settings files are never written over.
TEST(ExportDialog, OwnFilesAreRefused) {
  // The names cover a ./ prefix, a lower-case spelling of the kept copy, two files that do not
  // exist yet and a link; each must be refused.
  for (std::string name : {"REELBASE.DB", "./REELBASE.NAM", "EPSON.PRD",
                           "reelbase.db.before-restore", "REELBASE.BAK", "link.csv"}) {
    ReportFixture f;
    twoMovies(f);
    // The copy a restore keeps, and a link that reaches it.
    f.dir.write("REELBASE.DB.before-restore", "kept catalogue");
    // link.csv has an ordinary name, so only where it leads can make it refused.
    std::filesystem::create_symlink("REELBASE.DB.before-restore", f.dir / "link.csv");
    // Contents read before the export, to prove afterwards that neither file changed.
    std::string database = f.file("REELBASE.DB");
    std::string libraryName = f.file("REELBASE.NAM");
    f.press(Key::End);
    for (int i = 0; i < 10; ++i) f.press(Key::Backspace);
    f.type(name);
    f.press({Key::Enter, Key::Enter});
    exportMovies(f.context());
    EXPECT_EQ(f.terminal.pending(), 0u);
    EXPECT_TRUE(f.shown("is one of Reelbase's own files.")) << name;
    EXPECT_EQ(f.file("REELBASE.DB"), database);
    EXPECT_EQ(f.file("REELBASE.NAM"), libraryName);
    EXPECT_FALSE(f.dir.exists("EPSON.PRD"));
    EXPECT_FALSE(f.dir.exists("REELBASE.BAK"));
    EXPECT_EQ(f.file("REELBASE.DB.before-restore"), "kept catalogue");
  }
}

}  // namespace
}  // namespace reelbase::reports::testing
