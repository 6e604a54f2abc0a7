/*
 * Drives the report commands through a scripted terminal: keys are pushed before each command
 * runs. The tests then check the screens the command waited on, the files written, whether the
 * printer was used and which error reached the caller. Choice boxes are answered by their buttons
 * in Tab order, and the file dialog by the edits that replaceName builds. The printer route fails
 * when the fixture's printer setting points into a directory that does not exist. Each command is
 * also checked against shell::errorsHandled, so its run-time errors are left to the shell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/runtime_error.h"
#include "report_fixture.h"
#include "reports/reports.h"
#include "shell/dispatch.h"

// The choice boxes, the print-to-file dialog, the notices and the errors of the printer route.
namespace reelbase::reports::testing {
namespace {

using platform::Event;
using platform::Key;

using Command = void (*)(Context&);

// One command's choice box: the lines that must appear, and a button label that must appear
// besides Done.
struct ChoiceCase {
  const char* name;
  Command command;
  std::vector<std::string> lines;
  std::string buttons;
};

const ChoiceCase Choices[] = {
    {"summary",
     summaryList,
     {"This option allows you to print a list of", "all Movies in your database.",
      "What would you like to do???"},
     "< Print >"},
    {"complete",
     completeList,
     {"This option allows you to print a complete list", "of all Movies in your database.",
      "What would you like to do???"},
     "< Print >"},
    {"alphabetical",
     alphabeticalLists,
     {"This option allows you to print a list of", "all Movies in your database.",
      "What would you like to do???"},
     "< Summary >"},
};

TEST(ChoiceBoxes, ShowTheirTextAndButtonsAndPrintNothingOnEscapeOrDone) {
  for (const auto& c : Choices) {
    // Each box is left once by Escape and once by Done, reached from the first button by two Tabs.
    for (auto keys : {std::vector<Key>{Key::Escape}, {Key::Tab, Key::Tab, Key::Enter}}) {
      SCOPED_TRACE(c.name);
      ReportFixture f;
      f.addFilms({film("DRAMA", "ONE")});
      for (Key key : keys) f.press(key);
      c.command(f.context());
      // No key is left over, so the command read exactly the keys pushed.
      EXPECT_EQ(f.terminal.pending(), 0u);
      // The first screen the terminal waited on is the choice box itself.
      const auto& box = f.terminal.waits().front().text();
      for (const auto& line : c.lines) EXPECT_NE(box.find(line), std::string::npos) << line;
      EXPECT_NE(box.find(c.buttons), std::string::npos);
      EXPECT_NE(box.find("< Done >"), std::string::npos);
      EXPECT_TRUE(shell::errorsHandled(c.command));
      EXPECT_FALSE(f.printerUsed());
      EXPECT_FALSE(f.dir.exists("MOVIES.LST"));
    }
  }
}

TEST(ChoiceBoxes, AlphabeticalDoneRedrawsTheScreenAndEscapeDoesNot) {
  ReportFixture done;
  done.press({Key::Tab, Key::Tab, Key::Enter});
  alphabeticalLists(done.context());
  EXPECT_EQ(done.redraws, 1);

  ReportFixture escape;
  escape.press(Key::Escape);
  alphabeticalLists(escape.context());
  EXPECT_EQ(escape.redraws, 0);
}

// Choose "File" in the summary box, then the given keys in the file dialog.
void fileDialog(ReportFixture& f, const std::vector<Event>& events) {
  // Tab then Enter picks File, the button after Print. The events queued next are read by the file
  // dialog.
  f.press({Key::Tab, Key::Enter});
  for (const auto& event : events) f.terminal.push(event);
  summaryList(f.context());
  EXPECT_EQ(f.terminal.pending(), 0u);
}

// Home and Ctrl-End empty the field first, so the name replaces MOVIES.LST rather than joining it.
// Each byte goes through unsigned char so that bytes above 127 do not turn negative.
std::vector<Event> replaceName(std::string_view name) {
  std::vector<Event> events{Event::of(Key::Home), Event::of(Key::CtrlEnd)};
  for (char ch : name) events.push_back(Event::text(static_cast<unsigned char>(ch)));
  events.push_back(Event::of(Key::Enter));
  return events;
}

TEST(FileDialog, ConInAnyCaseBecomesMoviesLst) {
  // Only CON alone, in any case, turns into Movies.Lst. With an extension, or as another device
  // name such as PRN, the name is used as typed.
  struct Case {
    const char* typed;
    const char* written;
  } cases[] = {{"con", "Movies.Lst"},  {"Con", "Movies.Lst"}, {"CON", "Movies.Lst"},
               {"CON.LST", "CON.LST"}, {"PRN", "PRN"},        {"list.txt", "list.txt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ReportFixture f;
    f.addFilms({film("DRAMA", "ONE")});
    fileDialog(f, replaceName(c.typed));
    EXPECT_TRUE(f.dir.exists(c.written));
    EXPECT_FALSE(f.dir.exists("MOVIES.LST"));
    EXPECT_NE(f.file(c.written).find("You have  1 movies in your library"), std::string::npos);
  }
}

// Enter alone accepts the suggested MOVIES.LST. The last screen waited on is the dialog, with its
// title, field and OK on screen rows 5, 7 and 13.
TEST(FileDialog, ShowsItsWindowAndAcceptsMoviesLstAtOnce) {
  ReportFixture f;
  fileDialog(f, {Event::of(Key::Enter)});
  const auto& dialog = f.terminal.waits().back();
  EXPECT_NE(dialog.rowText(5).find("Print to File"), std::string::npos);
  EXPECT_NE(dialog.rowText(7).find("File Name: "), std::string::npos);
  EXPECT_NE(dialog.rowText(7).find("MOVIES.LST"), std::string::npos);
  EXPECT_NE(dialog.rowText(13).find("< OK >"), std::string::npos);
  EXPECT_TRUE(f.dir.exists("MOVIES.LST"));
}

// The OK button stands on the bottom frame line (row 13) from column 25; the field's text
// starts at row 7, column 25.
TEST(FileDialog, TabMovesTheFocusBetweenFieldAndOk) {
  ReportFixture f;
  std::vector<platform::Cursor> cursors;
  auto record = [&] { cursors.push_back(f.terminal.cursor()); };
  f.press({Key::Tab, Key::Enter});
  // Each action runs when the script reaches it, so it records the cursor after the keys queued
  // before it.
  f.terminal.pushAction(record);
  f.press(Key::Tab);
  f.terminal.pushAction(record);
  f.press(Key::Tab);
  f.terminal.pushAction(record);
  f.type("X");
  f.press(Key::Enter);
  summaryList(f.context());
  // Field text starts at column 25, so after the 10 characters of MOVIES.LST the cursor sits at
  // 35. On OK it is at 27, two columns into the "< OK >" that starts at 25.
  ASSERT_EQ(cursors.size(), 3u);
  EXPECT_EQ(cursors[0].row, 7);  // in the field, after MOVIES.LST
  EXPECT_EQ(cursors[0].column, 35);
  EXPECT_EQ(cursors[1].row, 13);  // on OK
  EXPECT_EQ(cursors[1].column, 27);
  EXPECT_EQ(cursors[2], cursors[0]);  // back in the field, its text kept
  EXPECT_TRUE(f.dir.exists("MOVIES.LSTX"));
}

TEST(FileDialog, SpaceTypesABlankInTheFieldAndAcceptsOnOk) {
  ReportFixture inField;
  // In the field, Space is a character, so the name becomes "MOVIES.LST A". On OK it presses the
  // button, and the suggested name is written.
  fileDialog(inField, {Event::text(' '), Event::text('A'), Event::of(Key::Enter)});
  EXPECT_TRUE(inField.dir.exists("MOVIES.LST A"));

  ReportFixture onOk;
  fileDialog(onOk, {Event::of(Key::Tab), Event::text(' ')});
  EXPECT_TRUE(onOk.dir.exists("MOVIES.LST"));
}

TEST(FileDialog, EscapeWritesNothingFromFieldOrOk) {
  for (auto events : {std::vector<Event>{Event::of(Key::Escape)},
                      std::vector<Event>{Event::of(Key::Tab), Event::of(Key::Escape)}}) {
    ReportFixture f;
    f.addFilms({film("DRAMA", "ONE")});
    fileDialog(f, events);
    EXPECT_FALSE(f.dir.exists("MOVIES.LST"));
    // After Escape, window 1 is not left open.
    EXPECT_FALSE(f.context().kit.isOpen(1));
  }
}

TEST(FileDialog, NameInAMissingDirectoryIsARunTimeError) {
  ReportFixture f;
  f.press({Key::Tab, Key::Enter});
  for (const auto& event : replaceName("NODIR/A.LST")) f.terminal.push(event);
  // A name in a directory that does not exist fails with PathNotFound, which reaches the caller.
  // The command stays among those whose errors the shell handles.
  try {
    summaryList(f.context());
    FAIL() << "no error";
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.code(), platform::error::PathNotFound);
  }
  EXPECT_TRUE(shell::errorsHandled(summaryList));
}

TEST(Progress, ShownInTheWindowOfEachRoute) {
  std::vector<Film> three = {film("DRAMA", "ONE"), film("DRAMA", "TWO"), film("WAR", "THREE")};

  ReportFixture printer;
  printer.addFilms(three);
  printer.press({Key::Enter, Key::Enter});  // Print, OK on "Sent to ..."
  summaryList(printer.context());
  // The printing window (rows 6 to 8, columns 11 to 50) stays until the screen is redrawn.
  const auto& screen = printer.context().kit.screen();
  EXPECT_NE(screen.rowText(5).find("Printing"), std::string::npos);
  // The window's lines are padded with blanks to their 40 columns.
  EXPECT_EQ(cells(screen, 7, 11, 40), "       I Have Printed 3 Movies          ");
  EXPECT_EQ(cells(screen, 8, 11, 40), "       Escape cancels printing          ");

  ReportFixture summaryFile;
  summaryFile.addFilms(three);
  fileDialog(summaryFile, {Event::of(Key::Enter)});
  // The summary's file route has its own wording and place. The complete list's file route shows
  // the printer route's text at row 9 rather than 7.
  EXPECT_EQ(cells(summaryFile.context().kit.screen(), 10, 20, 24), "I have printed  3 Movies");

  ReportFixture completeFile;
  completeFile.addFilms(three);
  completeFile.press({Key::Tab, Key::Enter, Key::Enter});
  completeList(completeFile.context());
  EXPECT_EQ(cells(completeFile.context().kit.screen(), 9, 11, 40),
            "       I Have Printed 3 Movies          ");
}

struct PrinterCase {
  const char* name;
  Command command;
  std::vector<Key> choice;  // the choice box's answer (the type list has none)
  std::vector<Key> pick;    // then what starts the printing
};

// The type list has no choice box, so its Enter is the pick that starts printing. The alphabetical
// box gives the summary with Enter and the complete list with Tab then Enter.
const PrinterCase PrinterRoutes[] = {
    {"summary", summaryList, {Key::Enter}, {}},
    {"complete", completeList, {Key::Enter}, {}},
    {"type", typeList, {}, {Key::Enter}},
    {"alphabetical summary", alphabeticalLists, {Key::Enter}, {}},
    {"alphabetical complete", alphabeticalLists, {Key::Tab, Key::Enter}, {}},
};

// The error goes to the shell's handler (the dispatch's row for the lists says so), which shows
// "Selected device unavailable." (the shell's tests show the message).
TEST(PrinterRoute, UnreachablePrinterIsDeviceUnavailable) {
  for (const auto& c : PrinterRoutes) {
    SCOPED_TRACE(c.name);
    ReportFixture f;
    // A printer path inside a directory that does not exist cannot be opened, and every route
    // reports it as DeviceUnavailable.
    f.printerSetting = (f.dir / "no-such-directory" / "lp").string();
    f.addFilms({film("DRAMA", "ONE")});
    for (Key key : c.choice) f.press(key);
    for (Key key : c.pick) f.press(key);
    try {
      c.command(f.context());
      ADD_FAILURE() << "no error";
    } catch (const platform::RuntimeError& error) {
      EXPECT_EQ(error.code(), platform::error::DeviceUnavailable);
    }
    EXPECT_TRUE(shell::errorsHandled(c.command));
  }
}

// The summary and complete lists leave the printing window to the redraw after the command; the
// alphabetical summary closes it; the alphabetical complete list draws the background.
TEST(PrinterRoute, WhatEachListLeavesOnTheScreen) {
  struct Case {
    const char* name;
    Command command;
    std::vector<Key> keys;
    bool windowOpen;
    int backgrounds;
  } cases[] = {
      {"summary", summaryList, {Key::Enter}, true, 0},
      {"complete", completeList, {Key::Enter}, true, 0},
      {"alphabetical summary", alphabeticalLists, {Key::Enter}, false, 0},
      {"alphabetical complete", alphabeticalLists, {Key::Tab, Key::Enter}, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFixture f;
    f.addFilms({film("DRAMA", "ONE")});
    for (Key key : c.keys) f.press(key);
    f.press(Key::Enter);  // OK on "Sent to ..."
    c.command(f.context());
    // Window 1 shows whether the printing window is still open. backgrounds counts how often the
    // command drew the background.
    EXPECT_EQ(f.context().kit.isOpen(1), c.windowOpen);
    EXPECT_EQ(f.backgrounds, c.backgrounds);
    EXPECT_EQ(f.redraws, 0);
    EXPECT_FALSE(f.printed().empty());
  }
}

TEST(PrinterRoute, NoPrinterFileAndNoMoviesGiveTheirNoticesAndPrintNothing) {
  struct Notice {
    bool driver;
    bool movies;
    std::vector<std::string> lines;
  } notices[] = {
      {false,
       true,
       {"You Have Not Defined a printer yet!!!", "Please Define your printer, then come",
        "back here and print!!"}},
      {true,
       false,
       {"There are no Movies in this Table", "Please Add Movies prior to printing them!"}},
  };
  for (const auto& c : PrinterRoutes) {
    for (const auto& notice : notices) {
      SCOPED_TRACE(c.name);
      ReportFixture f;
      // Each notice is tested with only its own cause present: the driver removed with a movie
      // added, or the driver kept with no movies.
      if (!notice.driver) f.removeDriver();
      if (notice.movies) f.addFilms({film("DRAMA", "ONE")});
      for (Key key : c.choice) f.press(key);
      // For the type list, which has no choice box, this Enter closes the notice before any pick
      // is asked for.
      f.press(Key::Enter);  // closes the notice
      c.command(f.context());
      EXPECT_EQ(f.terminal.pending(), 0u);
      for (const auto& line : notice.lines) EXPECT_TRUE(f.shown(line)) << line;
      EXPECT_FALSE(f.printerUsed());
    }
  }
}

}  // namespace
}  // namespace reelbase::reports::testing
