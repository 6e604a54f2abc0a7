#include <gtest/gtest.h>

#include "model/schema.h"
#include "support/program/program_harness.h"

// The lists run from the menu of the whole program.
namespace reelbase::testing {
namespace {

using platform::Event;
using platform::Key;

// Reports, Summary, "Print" with a printer that cannot be reached: the dispatch takes the error
// to the handler, which explains it; the menu comes back after OK.
TEST(ReportsInProgram, UnreachablePrinterShowsTheDeviceMessage) {
  ProgramHarness h;
  h.installFiles();
  {
    store::Database database(h.dir / "REELBASE.DB");
    catalogue::MovieRow movie;
    movie.category = "DRAMA";
    movie.title = "ONE";
    catalogue::openMovies(database).insert(movie.toRow());
  }
  h.dir.write("REELBASE.PRN", std::string("\x1bP\0\r\n\0\0\0\r\n\0\0\0\r\n\x1b@\0\r\n", 20));
  h.environment.printer = (h.dir / "no-such-directory" / "lp").string();
  h.acceptVersionMessage();
  h.press(Event::alt('R'));
  h.press(Event::text('S'));
  h.press(Key::Enter);  // Print
  h.press(Key::Enter);  // OK on the message
  h.run();
  EXPECT_TRUE(h.shown("Selected device unavailable.")) << h.dump();
  EXPECT_TRUE(h.shown("No such file or directory.")) << h.dump();
}

}  // namespace
}  // namespace reelbase::testing
