#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "golden.h"
#include "report_fixture.h"
#include "reports/reports.h"
#include "shell/dispatch.h"

// Byte-exact outputs of the lists on the printer (a printer file) and in files, with a fixed
// date, for small catalogues built through the store.
namespace reelbase::reports::testing {
namespace {

using platform::Key;

// Three movies of two types: a 40-character title next to a 5-character rating and a
// 10-character type, blank actors with a personal rating of 0, a length of 5 minutes.
std::vector<Film> threeFilms() {
  Film road{"DRAMA",
            "THE LONG ROAD",
            "PG",
            "1994",
            102,
            4,
            "Ann Lee",
            "Tom Wolfe",
            "A long drive through the desert.",
            "Second line of comments.",
            ""};
  Film river{"DRAMA", "A RIVER STORY", "R", "1988", 5, 0, "", "", "", "", ""};
  Film voyage{"SCIFICTION",
              "THE EXTRAORDINARY VOYAGE OF THE STARSHIP",
              "PG-13",
              "2001",
              139,
              9,
              "Keir Dullea",
              "Gary Lockwood",
              "",
              "",
              "Third comment line only."};
  return {road, river, voyage};
}

std::vector<Film> tenFilms() {
  auto films = threeFilms();
  for (const auto& film : numberedFilms("WESTERN", "TRAIL", 7)) films.push_back(film);
  return films;
}

// Titles, types and actors in several scripts: accents, wide CJK characters and an emoji; a
// title of exactly 40 cells, and one a wide character too long, cut with a blank.
std::vector<Film> filmsInEveryScript() {
  Film leon{"DRAMA",           "LEON 🎬 卧虎藏龙 AMéLIE", "R", "1994", 110, 8, "Jean Réno",
            "Natalie Portman", "Un film de Luc Besson.", "",  ""};
  Film tiger{"動作片",
             "卧虎藏龙卧虎藏龙卧虎藏龙卧虎藏龙卧虎藏龙",
             "PG-13",
             "2000",
             120,
             9,
             "周润发",
             "杨紫琼",
             "臥虎藏龍：武俠電影。",
             "",
             ""};
  Film cut{
      "動作片", "A卧虎藏龙卧虎藏龙卧虎藏龙卧虎藏龙卧虎藏龙", "PG", "2001", 95, 5, "", "", "", "",
      ""};
  Film road{"DRAMA", "THE LONG ROAD", "PG", "1994", 102, 4, "Ann Lee", "Tom Wolfe", "", "", ""};
  return {leon, tiger, cut, road};
}

enum class Output { Printer, File };

struct GoldenCase {
  const char* name;
  void (*command)(Context&);
  std::vector<Key> keys;
  Output output;
  std::function<void(ReportFixture&)> setup;
};

// Keys: the choice box starts on its first button; Tab moves to the second. The file dialog
// accepts MOVIES.LST with Enter.
const std::vector<Key> First = {Key::Enter, Key::Enter};  // Print, then OK on "Sent to ..."
const std::vector<Key> SecondThenFile = {Key::Tab, Key::Enter, Key::Enter};
const std::vector<Key> Second = {Key::Tab, Key::Enter, Key::Enter};

void films(ReportFixture& f, const std::vector<Film>& list) {
  f.addFilms(list);
}

class GoldenReports : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenReports, MatchesGoldenBytes) {
  const GoldenCase& c = GetParam();
  ReportFixture f;
  if (c.setup) c.setup(f);
  for (Key key : c.keys) f.press(key);
  c.command(f.context());
  EXPECT_EQ(f.terminal.pending(), 0u);
  EXPECT_TRUE(shell::errorsHandled(c.command));
  if (c.output == Output::Printer) {
    EXPECT_TRUE(f.shown("Sent to /")) << f.screenText();
  }
  expectGolden(c.name, c.output == Output::Printer ? f.printed() : f.file("MOVIES.LST"));
}

const GoldenCase Cases[] = {
    // Header, empty lines before each type (the first movie included), margins, the closing
    // line, the page eject and the reset codes.
    {"summary_printer", summaryList, First, Output::Printer,
     [](ReportFixture& f) { films(f, threeFilms()); }},
    {"summary_file", summaryList, SecondThenFile, Output::File,
     [](ReportFixture& f) { films(f, threeFilms()); }},
    {"summary_file_empty", summaryList, SecondThenFile, Output::File, nullptr},
    // 48 movies of one type and the empty line make 49; the empty line before the next type
    // takes the count to 50 and its first movie to 51: the break comes after that movie.
    {"summary_printer_page_break", summaryList, First, Output::Printer,
     [](ReportFixture& f) {
       films(f, numberedFilms("COMEDY", "LAUGH", 48));
       films(f, numberedFilms("DRAMA", "TEARS", 2));
     }},
    // "  Filmed in: " goes to a new printed line; blank actors and rating 0; nine blocks fill a
    // page and the tenth starts page 2.
    {"complete_printer", completeList, First, Output::Printer,
     [](ReportFixture& f) { films(f, tenFilms()); }},
    // The file keeps the 87-character line whole; the later-page header starts with a blank.
    {"complete_file", completeList, SecondThenFile, Output::File,
     [](ReportFixture& f) { films(f, tenFilms()); }},
    {"complete_file_empty", completeList, SecondThenFile, Output::File, nullptr},
    // 82 movies reach page 10.
    {"complete_file_page10", completeList, SecondThenFile, Output::File,
     [](ReportFixture& f) { films(f, numberedFilms("WAR", "BATTLE", 82)); }},
    {"alphabetical_summary", alphabeticalLists, First, Output::Printer,
     [](ReportFixture& f) {
       films(f, threeFilms());
       films(f, {film("COMEDY", "THE LONG ROAD")});
     }},
    {"alphabetical_complete", alphabeticalLists, Second, Output::Printer,
     [](ReportFixture& f) { films(f, tenFilms()); }},
    // A library name of 28 characters ends the title line at column 80: the printer's own line
    // end and then an empty line. With 29 the margin stands alone on its line.
    {"name_28", summaryList, First, Output::Printer,
     [](ReportFixture& f) {
       f.setLibraryName("ABCDEFGHIJKLMNOPQRSTUVWXYZ12");
       films(f, {film("DRAMA", "ONE")});
     }},
    {"name_29", summaryList, First, Output::Printer,
     [](ReportFixture& f) {
       f.setLibraryName("ABCDEFGHIJKLMNOPQRSTUVWXYZ123");
       films(f, {film("DRAMA", "ONE")});
     }},
    // An empty name: two blanks between THE and MOVIE. A pitch line of zero bytes: a bare
    // line end where the pitch codes would stand.
    {"empty_name_empty_pitch", summaryList, First, Output::Printer,
     [](ReportFixture& f) {
       f.setLibraryName("");
       f.setDriver(driverFile("", "\x1bx\x01",
                              "\x1b"
                              "E",
                              "\x1b@"));
       films(f, {film("DRAMA", "ONE")});
     }},
    // Columns stay aligned by screen cells whatever the script; the printer's 80 columns count
    // cells too, so a wide character never sticks out of a printed line.
    {"summary_file_scripts", summaryList, SecondThenFile, Output::File,
     [](ReportFixture& f) { films(f, filmsInEveryScript()); }},
    {"alphabetical_summary_scripts", alphabeticalLists, First, Output::Printer,
     [](ReportFixture& f) { films(f, filmsInEveryScript()); }},
    {"complete_printer_scripts", completeList, First, Output::Printer,
     [](ReportFixture& f) { films(f, filmsInEveryScript()); }},
};

INSTANTIATE_TEST_SUITE_P(Lists, GoldenReports, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reelbase::reports::testing
