#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "printer_script.h"
#include "settings/settings.h"
#include "shell/dispatch.h"

namespace reelbase {
namespace {

using platform::Event;
using platform::Key;
using testing::bytes;
using testing::ProgramHarness;

const std::vector<std::string> Drivers = {"EPSON.PRD", "LASER.PRD", "PLAIN.PRD"};

// Three 20-byte drivers with different codes.
void writeDrivers(ProgramHarness& h) {
  for (int i = 0; i < 3; ++i) {
    std::string line = bytes({27, 64 + i, i, 13, 10});
    h.dir.write(Drivers[i], line + line + line + line);
  }
}

// The names the list box shows, top to bottom (inner rows 2 to 13 from column 8 of the list
// window at rows 4 to 20, columns 26 to 54).
std::vector<std::string> listedNames(const platform::Screen& screen) {
  std::vector<std::string> names;
  for (int row = 5; row <= 16; ++row) {
    std::string name = platform::trimRight(testing::cellsOf(screen, row, 33, 15));
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

TEST(PrinterOptions, ChosenDriverIsCopiedToTheDefaultPrinterFile) {
  ProgramHarness h;
  h.installFiles();
  writeDrivers(h);
  h.dir.write("REELBASE.PRN", std::string(100, 'x'));  // longer than any driver
  testing::openPrinterOptions(h);
  h.press(Key::Enter);  // Define
  platform::Screen list;
  h.terminal.pushAction([&] { list = h.terminal.screen(); });
  h.press(Key::Tab);  // Cancel
  h.press(Key::Tab);  // the list
  h.press(Key::Down);
  h.press(Key::Enter);
  auto result = h.run();
  EXPECT_EQ(result.status, 0) << result.report;

  auto listed = listedNames(list);
  ASSERT_EQ(listed.size(), 3u) << testing::numberedScreen(list);
  auto sorted = listed;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, Drivers);  // REELBASE.PRN is no driver and is not listed
  EXPECT_EQ(h.dir.read("REELBASE.PRN"), h.dir.read(listed[1]));
  EXPECT_EQ(h.dir.read("REELBASE.PRN").size(), 20u);
  // No confirmation: straight back to the menu; its errors are the handler's to show.
  EXPECT_EQ(h.screen().text().find("< OK >"), std::string::npos) << h.dump();
  EXPECT_TRUE(shell::errorsHandled(settings::printerOptions));
}

TEST(PrinterOptions, EscapeOnTheQuestionListsTheDriversAndCancelKeepsTheOldFile) {
  struct Case {
    const char* what;
    std::vector<Event> leave;
  };
  const std::vector<Case> cases = {
      {"Cancel button", {Event::of(Key::Tab), Event::of(Key::Enter)}},
      {"Escape", {Event::of(Key::Escape)}},
  };
  for (const auto& c : cases) {
    ProgramHarness h;
    h.installFiles();
    writeDrivers(h);
    h.dir.write("REELBASE.PRN", "OLD PRINTER");
    testing::openPrinterOptions(h);
    h.press(Key::Escape);  // answers no button: taken as "Define"
    platform::Screen list;
    h.terminal.pushAction([&] { list = h.terminal.screen(); });
    for (auto key : c.leave) h.press(key);
    h.run();
    auto listed = listedNames(list);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, Drivers) << c.what << "\n" << testing::numberedScreen(list);
    EXPECT_EQ(h.dir.read("REELBASE.PRN"), "OLD PRINTER") << c.what;
  }
}

TEST(PrinterOptions, NoDriverFilesGivesTheNoMatchMessage) {
  ProgramHarness h;
  h.installFiles();
  h.dir.write("REELBASE.PRN", "OLD PRINTER");
  testing::openPrinterOptions(h);
  h.press(Key::Enter);  // Define
  platform::Screen message;
  h.terminal.pushAction([&] { message = h.terminal.screen(); });
  h.press(Key::Enter);  // OK
  h.run();
  // A box at rows 10 to 12: the text centred on its first row.
  EXPECT_NE(message.rowText(10).find("No match to your file specification could be found."),
            std::string::npos)
      << testing::numberedScreen(message);
  EXPECT_EQ(h.dir.read("REELBASE.PRN"), "OLD PRINTER");
}

TEST(PrinterOptions, QuestionTextAndDone) {
  ProgramHarness h;
  h.installFiles();
  writeDrivers(h);
  testing::openPrinterOptions(h);
  platform::Screen question;
  h.terminal.pushAction([&] { question = h.terminal.screen(); });
  h.press(Key::Tab);
  h.press(Key::Tab);
  h.press(Key::Enter);  // Done
  h.run();
  const char* lines[] = {"This option allows you to define or create",
                         "a printer driver for all reports.", "What would you like to do???"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(question.rowText(9 + i).find(lines[i]), std::string::npos)
        << testing::numberedScreen(question);
  }
  EXPECT_NE(question.rowText(14).find("< Define >"), std::string::npos);
  EXPECT_NE(question.rowText(14).find("< Create >"), std::string::npos);
  EXPECT_NE(question.rowText(14).find("< Done >"), std::string::npos);
  EXPECT_FALSE(h.shown("EPSON.PRD"));  // Done lists nothing
  EXPECT_FALSE(h.dir.exists("REELBASE.PRN"));
}

}  // namespace
}  // namespace reelbase
