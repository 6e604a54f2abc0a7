/*
 * Checks that the report subcommand produces, byte for byte, the same lists as the full screen's
 * menu routes on one catalogue. Each parameterised route first drives the menu with queued keys
 * and captures what it printed or wrote to MOVIES.LST. It then runs runCli with matching arguments
 * and compares the two through readable(). The keys must be queued before the menu command runs,
 * and the command must consume all of them, or the menu has taken another path. Further tests hold
 * lists that have no menu file route to golden files, check type names in any case, and check that
 * every refusal leaves output, printer and REELBASE.DB untouched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "reports/golden.h"
#include "reports/reports.h"

// The command line's lists against the menu's routes, byte for byte, on the same catalogue.
namespace reelbase::cli::testing {
namespace {

using platform::Key;
using reports::testing::film;
using reports::testing::Film;
using reports::testing::numberedFilms;
using reports::testing::ReportFixture;

// Two pages of summaries, a second page of complete blocks, a 40-character title, blank actors,
// two titles that only the rowid orders, and a type with no movies.
void catalogue(ReportFixture& f) {
  f.addFilms(numberedFilms("DRAMA", "TEARS", 52));
  Film voyage = film("SCIFICTION", "THE EXTRAORDINARY VOYAGE OF THE STARSHIP");
  // Emptying both actors and zeroing stars gives the lists one movie whose optional fields are all
  // blank, beside a title that runs to 40 characters.
  voyage.actor1 = "";
  voyage.actor2 = "";
  voyage.stars = 0;
  // HIGH NOON under WESTERN and COMEDY can only be ordered by rowid, so the command line must read
  // the rows in the same order as the menu does.
  f.addFilms({voyage, film("WESTERN", "HIGH NOON"), film("COMEDY", "HIGH NOON")});
  // HORROR has a type row but no movie, which puts five entries in the list box while only four
  // types hold movies.
  f.addTypes({"HORROR"});
}

// A name other than MOVIES.LST, so that the menu's file and the command line's file sit side by
// side in the fixture's directory.
std::string outPath(ReportFixture& f) {
  return (f.dir / "CLI.LST").string();
}

// One list reached two ways: name becomes the gtest parameter name, arguments are what the command
// line gets, and command plus keys drive the menu to the same list.
struct MenuRoute {
  const char* name;
  std::vector<std::string> arguments;  // after "report"
  void (*command)(Context&);
  std::vector<Key> keys;
};

// The list box holds COMEDY, DRAMA, HORROR, SCIFICTION, WESTERN.
const std::vector<Key> DramaThenWestern = {Key::Tab,   Key::Tab,  Key::Down,  Key::Enter,  // DRAMA
                                           Key::Enter,                                     // Yes
                                           Key::Tab,   Key::Tab,  Key::Down,  Key::Down,
                                           Key::Down,  Key::Down, Key::Enter,  // WESTERN
                                           Key::Tab,   Key::Enter};            // No

// The two alphabetical routes share one menu command, and Tab moves its dialog to the complete
// variant. The type route passes "drama" and " Western " so the command line must trim and
// capitalise them to reach the DRAMA and WESTERN that the keys pick.
const MenuRoute PrinterRoutes[] = {
    {"summary", {"summary"}, reports::summaryList, {Key::Enter}},
    {"complete", {"complete"}, reports::completeList, {Key::Enter}},
    {"alpha_summary", {"alpha-summary"}, reports::alphabeticalLists, {Key::Enter}},
    {"alpha_complete", {"alpha-complete"}, reports::alphabeticalLists, {Key::Tab, Key::Enter}},
    {"type", {"type", "drama", " Western "}, reports::typeList, DramaThenWestern},
};

class PrinterRoute : public ::testing::TestWithParam<MenuRoute> {};

TEST_P(PrinterRoute, SendsWhatTheMenuPrints) {
  const MenuRoute& route = GetParam();
  ReportFixture f;
  catalogue(f);
  for (Key key : route.keys) f.press(key);
  f.press(Key::Enter);  // OK on "Sent to ..."
  route.command(f.context());
  // A key left unread means a dialog went another way than the route intends, so comparing the
  // lists after that would prove nothing.
  ASSERT_EQ(f.terminal.pending(), 0u);
  std::string menu = f.printed();
  ASSERT_FALSE(menu.empty());
  // Removing PRINTER.OUT between the runs makes f.printed() afterwards hold only what the command
  // line sent.
  std::filesystem::remove(f.dir / "PRINTER.OUT");

  std::vector<std::string> arguments = {"report"};
  arguments.insert(arguments.end(), route.arguments.begin(), route.arguments.end());
  arguments.push_back("--printer");
  CliRun run = runCli(f, arguments);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  // The fixture's printer setting is echoed back verbatim: "Sent to ", the setting, a newline.
  EXPECT_EQ(run.output, "Sent to " + f.printerSetting + "\n");
  EXPECT_EQ(reports::testing::readable(f.printed()), reports::testing::readable(menu));
}

INSTANTIATE_TEST_SUITE_P(Lists, PrinterRoute, ::testing::ValuesIn(PrinterRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

class FileRoute : public ::testing::TestWithParam<MenuRoute> {};

TEST_P(FileRoute, WritesWhatTheMenuWritesToAFile) {
  const MenuRoute& route = GetParam();
  ReportFixture f;
  catalogue(f);
  // These keys lead the menu to write MOVIES.LST rather than print, which the test then reads.
  for (Key key : route.keys) f.press(key);
  route.command(f.context());
  ASSERT_EQ(f.terminal.pending(), 0u);
  std::string menu = f.file("MOVIES.LST");

  // File routes take no arguments after the list name, so only arguments[0] is passed. The first
  // run writes CLI.LST through -o; the second, without -o, must put the same bytes on standard
  // output.
  CliRun toFile = runCli(f, {"report", route.arguments[0], "-o", outPath(f)});
  EXPECT_EQ(toFile.status, 0) << toFile.errors;
  EXPECT_EQ(reports::testing::readable(f.file("CLI.LST")), reports::testing::readable(menu));
  CliRun toOutput = runCli(f, {"report", route.arguments[0]});
  EXPECT_EQ(toOutput.status, 0) << toOutput.errors;
  EXPECT_TRUE(toOutput.output == menu);
  // Neither run may touch the printer, although the fixture has a printer setting.
  EXPECT_FALSE(f.printerUsed());
}

const MenuRoute FileRoutes[] = {
    {"summary", {"summary"}, reports::summaryList, {Key::Tab, Key::Enter, Key::Enter}},
    {"complete", {"complete"}, reports::completeList, {Key::Tab, Key::Enter, Key::Enter}},
};

INSTANTIATE_TEST_SUITE_P(Lists, FileRoute, ::testing::ValuesIn(FileRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// The lists the menu only prints take the file's rules in a file: no margin, no printer codes, no
// line width.
TEST(ReportCommand, ListsWithoutAMenuFileRouteTakeTheFileRules) {
  // Each case pairs the golden file's name with the arguments whose standard output must match it.
  const std::pair<const char*, std::vector<std::string>> Cases[] = {
      {"alpha_summary_file", {"report", "alpha-summary"}},
      {"alpha_complete_file", {"report", "alpha-complete"}},
      {"type_file", {"report", "type", "DRAMA", "COMEDY"}},
  };
  for (const auto& [golden, arguments] : Cases) {
    ReportFixture f;
    f.addFilms(numberedFilms("DRAMA", "TEARS", 10));
    f.addFilms({film("COMEDY", "THE EXTRAORDINARY VOYAGE OF THE STARSHIP")});
    CliRun run = runCli(f, arguments);
    EXPECT_EQ(run.status, 0) << run.errors;
    // The list went to standard output, so the golden file shows the file's rules: no margin,
    // printer codes or line width.
    reports::testing::expectGolden(golden, run.output);
  }
}

// A type typed in any case names the type in capitals for every letter, and in those of a
// catalogue not yet brought up to date (only a to z in capitals).
TEST(ReportCommand, TypeNamesTakeCapitalsForEveryLetter) {
  // One stored spelling is fully capitalised and one has only a to z capitalised; "Comédie" must
  // find the movie under both.
  for (const char* stored : {"COMÉDIE", "COMéDIE"}) {
    SCOPED_TRACE(stored);
    ReportFixture f;
    f.addFilms({film(stored, "AMÉLIE")});
    CliRun run = runCli(f, {"report", "type", "Comédie"});
    EXPECT_EQ(run.status, 0) << run.errors;
    // Had the type not matched, the run would have ended with status 1 and "no movie type", as in
    // Refusals.
    EXPECT_NE(run.output.find("AMÉLIE"), std::string::npos) << run.output;
  }
}

// A refusal's expected status and message part, plus an optional change made to the fixture before
// the run.
struct Refusal {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  const char* message;  // a part of the message on standard error
  std::function<void(ReportFixture&)> setup;
};

// Status 2 marks arguments that cannot be parsed; status 1 marks ones that parse but cannot be
// carried out on this catalogue, these files or this directory.
const Refusal Refusals[] = {
    {"no_list", {"report"}, 2, "which list?", nullptr},
    {"unknown_list", {"report", "titles"}, 2, "unknown list \"titles\"", nullptr},
    {"extra_argument", {"report", "summary", "DRAMA"}, 2, "unexpected argument \"DRAMA\"", nullptr},
    {"type_without_types", {"report", "type"}, 2, "at least one movie type", nullptr},
    {"file_and_printer",
     {"report", "summary", "-o", "X.LST", "--printer"},
     2,
     "exclude each other",
     nullptr},
    {"o_without_name", {"report", "summary", "-o"}, 2, "-o needs a file name", nullptr},
    {"unknown_option", {"report", "summary", "--pages"}, 2, "unknown option --pages", nullptr},
    {"unknown_command", {"print"}, 2, "unknown command \"print\"", nullptr},
    {"no_command", {"--dir", "."}, 2, "a command is missing", nullptr},
    {"unknown_type",
     {"report", "type", "DRAMA", "MUSICAL"},
     1,
     "no movie type \"MUSICAL\"",
     nullptr},
    {"type_with_nothing_after_it",
     {"report", "type", "ZOMBIE"},
     1,
     "no movie of type \"ZOMBIE\"",
     [](ReportFixture& f) { f.addTypes({"ZOMBIE"}); }},
    {"no_printer",
     {"report", "summary", "--printer"},
     1,
     "REELBASE.PRN is missing",
     [](ReportFixture& f) { f.removeDriver(); }},
    {"no_name_file",
     {"report", "summary"},
     1,
     "REELBASE.NAM: File not found",
     [](ReportFixture& f) { std::filesystem::remove(f.dir / "REELBASE.NAM"); }},
    {"own_file",
     {"report", "summary", "-o", "REELBASE.DB"},
     1,
     "one of Reelbase's own files",
     nullptr},
    {"missing_directory",
     {"report", "summary", "-o", "NO/SUCH/DIR.LST"},
     1,
     "DIR.LST: Path not found",
     nullptr},
};

class RefusedReport : public ::testing::TestWithParam<Refusal> {};

// A refused report writes nothing: no output, no file, nothing printed; the catalogue is as it was.
TEST_P(RefusedReport, ExitsWithItsStatusAndANamedReason) {
  const Refusal& c = GetParam();
  ReportFixture f;
  f.addFilms({film("DRAMA", "ONE")});
  // Setup runs after ONE is added, so "ZOMBIE" exists as a type with no movie while DRAMA still
  // holds one.
  if (c.setup) c.setup(f);
  std::string database = f.file("REELBASE.DB");
  std::vector<std::string> arguments;
  for (const std::string& argument : c.arguments) {
    // Names of files are given within the fixture's directory.
    bool isName = !arguments.empty() && arguments.back() == "-o";
    arguments.push_back(isName ? (f.dir / argument).string() : argument);
  }
  CliRun run = runCli(f, arguments);
  EXPECT_EQ(run.status, c.status);
  EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
  // rfind with position 0 checks only the prefix: the message must begin with "reelbase: ".
  EXPECT_EQ(run.errors.rfind("reelbase: ", 0), 0u) << run.errors;
  EXPECT_EQ(run.output, "");
  EXPECT_FALSE(f.printerUsed());
  // The whole file is compared as bytes, so even a rewrite that keeps the same rows would be
  // caught.
  EXPECT_EQ(f.file("REELBASE.DB"), database);
}

INSTANTIATE_TEST_SUITE_P(Arguments, RefusedReport, ::testing::ValuesIn(Refusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportCommand, EmptyCatalogueToAFileButNotToThePrinter) {
  ReportFixture f;
  CliRun toFile = runCli(f, {"report", "summary"});
  EXPECT_EQ(toFile.status, 0);
  // An empty catalogue still gives a summary on standard output, ending in CR LF and a form feed
  // like any file list; only the printer refuses it.
  EXPECT_NE(toFile.output.find("You have  0 movies in your library\r\n\f\r\n"), std::string::npos);
  CliRun toPrinter = runCli(f, {"report", "summary", "--printer"});
  EXPECT_EQ(toPrinter.status, 1);
  EXPECT_NE(toPrinter.errors.find("no movies"), std::string::npos);
  EXPECT_FALSE(f.printerUsed());
}

// A directory without a catalogue is not given an empty one.
TEST(ReportCommand, DirectoryWithoutACatalogueIsRefused) {
  ReportFixture f;
  reelbase::testing::TempDir other;
  // --dir before the command points the run at an empty directory; status 1 and an untouched
  // directory show no empty catalogue is made there.
  CliRun run = runCli(f, {"--dir", other.path().string(), "report", "summary"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("REELBASE.DB: no catalogue here"), std::string::npos) << run.errors;
  EXPECT_FALSE(other.exists("REELBASE.DB"));
}

}  // namespace
}  // namespace reelbase::cli::testing
