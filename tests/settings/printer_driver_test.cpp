#include "settings/printer_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "platform/base/runtime_error.h"
#include "platform/files/text_file.h"
#include "printer_script.h"

namespace reelbase {
namespace {

using platform::Event;
using platform::Key;
using testing::bytes;
using testing::filesIn;
using testing::ProgramHarness;

using Codes = std::array<std::string, settings::DriverCodeCount>;

const std::string ZeroLine = bytes({0, 0, 0, 13, 10});

// Each code followed by Tab, then Enter to accept.
void typeCodes(ProgramHarness& h, const Codes& codes) {
  for (const auto& code : codes) {
    h.type(code);
    h.press(Key::Tab);
  }
  h.press(Key::Enter);
}

void createDriver(ProgramHarness& h, std::string_view name, const Codes& codes) {
  testing::chooseCreate(h);
  h.type(name);
  h.press(Key::Enter);
  typeCodes(h, codes);
}

std::vector<std::string> installedFilesAnd(std::string name) {
  std::vector<std::string> names = {"REELBASE.CFG", "REELBASE.DB", "REELBASE.NAM"};
  if (!name.empty()) names.push_back(std::move(name));
  std::sort(names.begin(), names.end());
  return names;
}

void expectBackAtMenu(const ProgramHarness& h, const std::string& what) {
  EXPECT_NE(h.row(1).find("Movies  Utilities"), std::string::npos) << what << "\n" << h.dump();
  EXPECT_EQ(h.screen().text().find("Create Printer"), std::string::npos) << what << "\n"
                                                                         << h.dump();
  EXPECT_EQ(h.screen().text().find("< OK >"), std::string::npos) << what << "\n" << h.dump();
}

TEST(PrinterDriver, FileHoldsTheTwelveCodesByteForByte) {
  struct Case {
    const char* what;
    Codes codes;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"pitch 27 15 empty",
       {"27", "15"},
       bytes({27, 15, 0, 13, 10}) + ZeroLine + ZeroLine + ZeroLine},
      {"font 27 77 empty",
       {"", "", "", "27", "77"},
       ZeroLine + bytes({27, 77, 0, 13, 10}) + ZeroLine + ZeroLine},
      {"non-digits dropped",
       {"2x7", "a1b", "-"},
       bytes({27, 1, 0, 13, 10}) + ZeroLine + ZeroLine + ZeroLine},
      {"every field in its place, 255 the largest",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "0", "255"},
       bytes({1, 2, 3, 13, 10, 4, 5, 6, 13, 10, 7, 8, 9, 13, 10, 10, 0, 255, 13, 10})},
  };
  for (const auto& c : cases) {
    ProgramHarness h;
    h.installFiles();
    createDriver(h, "laser", c.codes);
    auto result = h.run();
    EXPECT_EQ(result.status, 0) << c.what << ": " << result.report;
    ASSERT_TRUE(h.dir.exists("LASER.PRD")) << c.what << "\n" << h.dump();
    EXPECT_EQ(h.dir.read("LASER.PRD"), c.file) << c.what;
    EXPECT_TRUE(h.shown("Creating Printer Driver: LASER.PRD")) << c.what;
    EXPECT_EQ(filesIn(h.dir.path()), installedFilesAnd("LASER.PRD")) << c.what;
    expectBackAtMenu(h, c.what);
  }
}

TEST(PrinterDriver, ReportsReadTheItemsBack) {
  testing::TempDir dir;
  dir.write("LASER.PRD", bytes({27, 15, 0, 13, 10}) + ZeroLine + ZeroLine + ZeroLine);
  platform::TextReader reader(dir / "LASER.PRD", "LASER.PRD");
  EXPECT_EQ(reader.readText(), "\x1B\x0F");
  for (int line = 2; line <= 4; ++line) EXPECT_EQ(reader.readText(), "") << line;
}

TEST(PrinterDriver, CodeAbove255WritesNothingAndReturnsToTheMenu) {
  ProgramHarness h;
  h.installFiles();
  createDriver(h, "laser", {"27", "", "", "", "", "", "", "", "", "", "", "256"});
  h.press(Key::Enter);  // OK on the handler's message
  auto result = h.run();
  // The dispatch hands the printer options' errors to the handler: it says what the error was,
  // and the menu runs on.
  EXPECT_EQ(result.status, 0) << result.report;
  EXPECT_TRUE(h.shown("Illegal function call")) << h.dump();
  EXPECT_TRUE(h.shown("printer code 256")) << h.dump();
  EXPECT_EQ(filesIn(h.dir.path()), installedFilesAnd(""));
  expectBackAtMenu(h, "256");
}

TEST(PrinterDriver, CodeAbove255IsIllegalFunctionCall) {
  try {
    settings::driverFileBytes({"", "", "", "", "", "", "", "", "", "999"});
    ADD_FAILURE() << "999 was taken as a byte";
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.code(), platform::error::IllegalFunctionCall);
  }
}

// Tab and Shift-Tab walk a field number k and flip an OK flag: the fields 1 to 12 in order,
// then nothing focused (k = 13), then OK (k = 14), and back the same way; a click in any field
// goes back to field 1.
TEST(PrinterDriver, CodesWindowFocusWalk) {
  ProgramHarness h;
  h.installFiles();
  testing::chooseCreate(h);
  h.type("walk");
  h.press(Key::Enter);
  h.type("1");                                     // field 1
  h.press(Key::BackTab);                           // k = 0, on OK
  h.type("7");                                     // no field: ignored
  h.press(Key::Tab);                               // k = 1, flag off
  h.type("2");                                     // field 1 holds 12
  for (int i = 0; i < 11; ++i) h.press(Key::Tab);  // k = 12, flag on
  h.type("3");                                     // field 12
  h.press(Key::Tab);                               // k = 13, flag off: nothing focused
  h.press(Event::text(' '));                       // space does not accept with the flag off
  h.type("4");                                     // ignored
  h.press(Key::BackTab);                           // k = 12, flag on
  h.type("4");                                     // field 12 holds 34
  h.press(Key::BackTab);                           // k = 11
  h.type("5");                                     // field 11
  h.press(Event::press(8, 21));                    // a click in field 7 ...
  h.press(Event::release(8, 21));
  h.type("9");                // ... edits field 1: 129
  h.press(Key::BackTab);      // k = 0, flag on: OK
  h.press(Event::text(' '));  // space accepts on OK
  h.run();
  ASSERT_TRUE(h.dir.exists("WALK.PRD")) << h.dump();
  EXPECT_EQ(h.dir.read("WALK.PRD"),
            bytes({129, 0, 0, 13, 10}) + ZeroLine + ZeroLine + bytes({0, 5, 34, 13, 10}));
}

TEST(PrinterDriver, ExistingFileIsReplacedOnlyAfterYes) {
  struct Case {
    const char* what;
    std::vector<Event> answer;
    bool replaced;
  };
  const std::vector<Case> cases = {
      {"Yes", {Event::of(Key::Enter)}, true},
      {"No", {Event::of(Key::Tab), Event::of(Key::Enter)}, false},
      {"Escape", {Event::of(Key::Escape)}, false},
  };
  for (const auto& c : cases) {
    ProgramHarness h;
    h.installFiles();
    h.dir.write("LASER.PRD", "OLD");
    testing::chooseCreate(h);
    h.type("laser");
    h.press(Key::Enter);
    for (auto key : c.answer) h.press(key);
    platform::Screen afterAnswer;
    h.terminal.pushAction([&] { afterAnswer = h.terminal.screen(); });
    if (!c.replaced) {
      h.type("dot");  // the name window again, and a new name
      h.press(Key::Enter);
    }
    typeCodes(h, {"27"});
    h.run();
    EXPECT_TRUE(h.shown("File Already Exists!!!")) << c.what;
    EXPECT_TRUE(h.shown("Do You want to Re-Write This File???")) << c.what;
    if (c.replaced) {
      EXPECT_EQ(h.dir.read("LASER.PRD"),
                bytes({27, 0, 0, 13, 10}) + ZeroLine + ZeroLine + ZeroLine);
      EXPECT_NE(afterAnswer.text().find("Creating Printer Driver: LASER.PRD"), std::string::npos)
          << testing::numberedScreen(afterAnswer);
    } else {
      EXPECT_EQ(h.dir.read("LASER.PRD"), "OLD") << c.what;
      EXPECT_TRUE(h.dir.exists("DOT.PRD")) << c.what;
      // A fresh name window with an empty field (row 7, columns 26 to 34).
      EXPECT_EQ(testing::cellsOf(afterAnswer, 7, 10, 13), "Printer Name:") << c.what;
      EXPECT_EQ(testing::cellsOf(afterAnswer, 7, 26, 9), std::string(9, ' ')) << c.what;
    }
  }
}

TEST(PrinterDriver, NameThatIsNoPlainFileNameIsRefused) {
  for (const char* name : {"", "../up", "a\\b", "*", "la?er", "/tmp/x"}) {
    ProgramHarness h;
    h.installFiles();
    testing::chooseCreate(h);
    h.type(name);
    h.press(Key::Enter);
    h.press(Key::Enter);  // OK on the message
    h.type("good");       // the name window again
    h.press(Key::Enter);
    typeCodes(h, {"1"});
    h.run();
    EXPECT_TRUE(h.shown("That is not a valid printer name.")) << name;
    EXPECT_EQ(filesIn(h.dir.path()), installedFilesAnd("GOOD.PRD")) << name;
    EXPECT_FALSE(std::filesystem::exists(h.dir.path().parent_path() / "UP.PRD")) << name;
  }
}

TEST(PrinterDriver, PlainPrinterNames) {
  for (const char* name : {"LASER", "EPSON FX", "A.B", "ÉCRAN", "-1"}) {
    EXPECT_TRUE(settings::isPlainPrinterName(name)) << name;
  }
  for (const char* name : {"", "A/B", "A\\B", "*", "?", "TAB\tX", "\x7F", "\xC2\x85"}) {
    EXPECT_FALSE(settings::isPlainPrinterName(name)) << name;
  }
}

TEST(PrinterDriver, EscapeInEitherWindowWritesNothing) {
  for (bool inCodes : {false, true}) {
    ProgramHarness h;
    h.installFiles();
    testing::chooseCreate(h);
    h.type("laser");
    if (inCodes) {
      h.press(Key::Enter);
      h.type("27");
    }
    h.press(Key::Escape);
    h.run();
    EXPECT_EQ(filesIn(h.dir.path()), installedFilesAnd("")) << inCodes;
    expectBackAtMenu(h, inCodes ? "codes" : "name");
  }
}

TEST(PrinterDriver, WindowsLayout) {
  ProgramHarness h;
  h.installFiles(3);
  testing::chooseCreate(h);
  platform::Screen nameWindow;
  h.terminal.pushAction([&] { nameWindow = h.terminal.screen(); });
  h.type("laser");
  h.press(Key::Enter);
  h.run();  // the script ends in the codes window
  // Name window: inner rows 6 to 12, columns 9 to 45; OK on the bottom frame line.
  EXPECT_EQ(testing::cellsOf(nameWindow, 7, 10, 13), "Printer Name:")
      << testing::numberedScreen(nameWindow);
  EXPECT_EQ(testing::cellsOf(nameWindow, 13, 24, 6), "< OK >")
      << testing::numberedScreen(nameWindow);
  // Codes window: inner rows 4 to 14, columns 3 to 69, double frame.
  EXPECT_EQ(h.cells(3, 2, 1), "╔");
  EXPECT_EQ(h.cells(3, 29, 18), "< Create Printer >");
  EXPECT_EQ(h.cells(5, 4, 7), "Pitch: ");
  EXPECT_EQ(h.cells(7, 4, 5), "Font:");
  EXPECT_EQ(h.cells(9, 4, 15), "Letter Quality:");
  EXPECT_EQ(h.cells(11, 4, 14), "Printer Reset:");
  EXPECT_EQ(h.cells(13, 14, 20), "<ESC> is always 27!!");
  EXPECT_EQ(h.cells(14, 14, 34), "Creating Printer Driver: LASER.PRD");
  EXPECT_EQ(h.cells(15, 32, 6), "< OK >");
  // The code fields, four cells each, yellow on the screen colour (cyan here).
  struct Place {
    int row, column;
  };
  for (auto place : {Place{4, 11}, Place{4, 21}, Place{6, 13}, Place{8, 20}, Place{10, 29}}) {
    for (int column = place.column; column < place.column + 4; ++column) {
      const auto& cell = h.screen().at(place.row, column);
      EXPECT_EQ(cell.fg, 14) << place.row << "," << column;
      EXPECT_EQ(cell.bg, 3) << place.row << "," << column;
    }
  }
}

}  // namespace
}  // namespace reelbase
