/*
 * Checks how the kit prints into the current window: centring, cutting, continuing and wrapping,
 * the cursor after empty text, scrolling past the last row, labels on frame lines, boxes, dividing
 * lines and colours. Each test opens a window through the PrintTest fixture, prints through kit
 * and compares screen text with expected strings. Rect values are absolute 1-based screen
 * positions given as top, left, bottom, right. windowRegion positions count from the inner
 * rectangle, so row 0 and column 0 are the frame.
 */
#include "kit_fixture.h"

namespace reelbase::kit::testing {
namespace {

class PrintTest : public KitTest {
 protected:
  // Remembers the inner rectangle for shown(). The ASSERT in this void helper ends only the
  // helper, so the test itself goes on after a failed open.
  void open(Rect inner, FrameStyle style = FrameStyle::Single) {
    inner_ = inner;
    WindowSpec spec;
    spec.inner = inner;
    spec.style = style;
    ASSERT_TRUE(kit.openWindow(1, spec));
  }
  // The window's inner rows (or, with frame = true, the frame included).
  std::string shown(bool frame = false) const {
    // With the frame, the region grows by one cell on every side. For inner {5, 10, 6, 19}, height
    // 2 and width 10, that gives rows 0 to 3 and columns 0 to 11: four lines of 12 cells.
    int f = frame ? 1 : 0;
    return windowRegion(kit.screen(), inner_, 1 - f, 1 - f, inner_.height() + f,
                        inner_.width() + f);
  }
  // Set by each open() call, so shown() always reads the window opened last.
  Rect inner_;
};

TEST_F(PrintTest, CentredTextStartsAtTheRoundedColumn) {
  struct Case {
    Rect inner;
    std::string text;
    int firstColumn;  // absolute
  };
  // Expected first columns follow the case notes: left - 1, plus half the width, minus half the
  // text length, with a .5 result going to the even column. For width 20 and "abcde": 9 + 10 - 2.5
  // = 16.5, so the text starts at column 16.
  const Case cases[] = {
      {{5, 10, 6, 29}, "abcd", 17},   // even width, even length: 9 + 10 - 2
      {{5, 10, 6, 29}, "abcde", 16},  // 9 + 10 - 2.5 = 16.5, to the even 16
      {{5, 11, 6, 30}, "abcde", 18},  // 10 + 10 - 2.5 = 17.5, to the even 18
      {{5, 10, 6, 30}, "abcd", 18},   // odd width: floor(10.5 + 0.9) = 11; 9 + 11 - 2
      {{5, 10, 6, 30}, "abcde", 18},  // 9 + 11 - 2.5 = 17.5
      {{5, 10, 6, 30}, "abc", 18},    // 9 + 11 - 1.5 = 18.5
      {{5, 10, 6, 19}, "abcdefghi", 10},
      {{5, 10, 6, 19}, "abcdefghij", 10},  // as wide as the window
      {{8, 14, 12, 65}, "Are you sure you want to do this?", 22},
      {{8, 14, 12, 65}, " Leaving The Reelbase Program.", 24},
  };
  for (const auto& c : cases) {
    open(c.inner);
    // Centre mode places the text by itself, so column 5 must have no effect on where it lands.
    kit.locate(1, 5);  // the column is not used
    kit.print(c.text, PrintMode::Centre);
    int row = c.inner.top;
    // Reads exactly as many cells as the text has, starting at the expected column, on the
    // window's first inner row.
    std::string line = region(kit.screen(), row, c.firstColumn, row,
                              c.firstColumn + static_cast<int>(c.text.size()) - 1);
    EXPECT_EQ(line, c.text) << c.text << " in columns " << c.inner.left << "-" << c.inner.right;
    // The blank just before the text shows it did not start earlier. This is checked only when
    // there is an inner column to its left.
    if (c.firstColumn > c.inner.left) {
      EXPECT_EQ(kit.screen().at(row, c.firstColumn - 1).ch, U' ');
    }
  }
  open({5, 10, 6, 19});
  kit.locate(1, 1);
  // Text wider than the window starts at column 1 and is cut at the right edge. The second row
  // stays blank because nothing wraps.
  kit.print("abcdefghijklmno", PrintMode::Centre);  // wider: from column 1, cut
  EXPECT_EQ(shown(true),
            "┌──────────┐\n"
            "│abcdefghij│\n"
            "│          │\n"
            "└──────────┘");
}

// Each print starts on a new row. Cut drops whatever passes column 10. Continue breaks at any
// cell, even inside a word. Wrap breaks only at blanks.
TEST_F(PrintTest, CutContinueAndWrapModes) {
  open({5, 10, 10, 19});
  kit.locate(1, 4);
  kit.print("cut at the right edge", PrintMode::Cut);
  kit.print("continued on the next rows", PrintMode::Continue);
  kit.print("wrapped at the blanks", PrintMode::Wrap);
  EXPECT_EQ(shown(),
            "   cut at \n"
            "continued \n"
            "on the nex\n"
            "t rows    \n"
            "wrapped at\n"
            "the blanks");
}

TEST_F(PrintTest, WrapTakesTheTextUpToTheLastBlankThatFits) {
  struct Case {
    int column;
    std::string text;
    std::string rows;
  };
  // The window is 10 cells wide with 4 rows. A word with no blank is split at 10 cells. Blanks at
  // a break are dropped, while blanks leading the text are kept. From column 5 only 6 cells are
  // free, so "The " fits but "quick" does not.
  const Case cases[] = {
      {1, "The quick brown fox jumps", "The quick \nbrown fox \njumps     \n          "},
      {1, "abcdefghijklmn", "abcdefghij\nklmn      \n          \n          "},
      {1, "abcdefghij   xyz", "abcdefghij\nxyz       \n          \n          "},
      {1, "one two    three", "one two   \nthree     \n          \n          "},
      {5, "The quick brown", "    The   \nquick     \nbrown     \n          "},
      {1, "  lead kept", "  lead    \nkept      \n          \n          "},
  };
  for (const auto& c : cases) {
    open({5, 10, 8, 19});
    kit.locate(1, c.column);
    kit.print(c.text, PrintMode::Wrap);
    EXPECT_EQ(shown(), c.rows) << c.text;
  }
}

TEST_F(PrintTest, EmptyTextMovesTheCursorOnlyInModesOneAndFour) {
  struct Case {
    PrintMode mode;
    int nextRow;
  };
  const Case cases[] = {
      {PrintMode::Cut, 2}, {PrintMode::Continue, 1}, {PrintMode::Wrap, 1}, {PrintMode::Centre, 2}};
  for (const auto& c : cases) {
    open({5, 10, 8, 19});
    kit.locate(1, 3);
    kit.print("", c.mode);
    kit.print("x", PrintMode::Cut);
    // Inner row 1 is screen row 5 and inner column 1 is screen column 10, hence the offsets 4 and
    // 9. A moved cursor puts x at row 2, column 1; an unmoved one puts it at row 1, column 3.
    int column = c.nextRow == 1 ? 3 : 1;
    EXPECT_EQ(kit.screen().at(4 + c.nextRow, 9 + column).ch, U'x')
        << "mode " << static_cast<int>(c.mode);
  }
}

TEST_F(PrintTest, PrintingPastTheLastRowScrollsTheWindowUp) {
  open({5, 10, 7, 19});
  kit.locate(1, 1);
  // Three prints fill the three inner rows exactly. The fourth print pushes everything up one row.
  for (const char* line : {"one", "two", "three"}) kit.print(line);
  EXPECT_EQ(shown(), "one       \ntwo       \nthree     ");
  kit.print("four");
  EXPECT_EQ(shown(), "two       \nthree     \nfour      ");
  // The wrapped text takes two rows, so the window scrolls twice.
  kit.print("five and six", PrintMode::Wrap);
  EXPECT_EQ(shown(), "four      \nfive and  \nsix       ");
  // The frame is not scrolled with the contents.
  EXPECT_EQ(region(kit.screen(), 4, 9, 4, 20), "┌──────────┐");
  // Screen rows 4 and 8 are the frame's top and bottom lines for inner rows 5 to 7.
  EXPECT_EQ(region(kit.screen(), 8, 9, 8, 20), "└──────────┘");
}

TEST_F(PrintTest, LabelsMayStandOnTheFrameLines) {
  open({5, 10, 7, 29});
  // Row 0 is the top frame line. After the Wrap print, the next print goes to inner row 1.
  kit.locate(0, 4);
  kit.print("< Head >", PrintMode::Wrap);
  kit.print("row one");  // the cursor went to row 1
  // In a window of 3 inner rows, row 4 is the bottom frame line.
  kit.locate(4, 3);
  kit.print("< Foot >");
  kit.locate(3, 1);
  kit.print("last row");  // the last inner row is printed without scrolling
  EXPECT_EQ(shown(true),
            "┌───< Head >─────────┐\n"
            "│row one             │\n"
            "│                    │\n"
            "│last row            │\n"
            "└──< Foot >──────────┘");
}

TEST_F(PrintTest, BoxAndHorizontalLine) {
  open({5, 10, 10, 21});
  kit.locate(3, 4);
  kit.print("in");
  // Box positions count from the inner rectangle. Its interior keeps the "in" that was printed
  // before the box was drawn.
  kit.box(2, 2, 4, 7);
  // The line meets the frame with tee joints. The double frame below gets single lines with mixed
  // joints.
  kit.horizontalLine(5);
  EXPECT_EQ(shown(true),
            "┌────────────┐\n"
            "│            │\n"
            "│ ┌────┐     │\n"
            "│ │ in │     │\n"
            "│ └────┘     │\n"
            "├────────────┤\n"
            "│            │\n"
            "└────────────┘");

  open({5, 10, 7, 15}, FrameStyle::Double);
  kit.horizontalLine(2);
  EXPECT_EQ(shown(true),
            "╔══════╗\n"
            "║      ║\n"
            "╟──────╢\n"
            "║      ║\n"
            "╚══════╝");
}

TEST_F(PrintTest, PrintsInTheWindowsTextColoursAndBoxesInItsFrameColours) {
  WindowSpec spec;
  spec.inner = {5, 10, 9, 29};
  spec.text = {14, 1};
  spec.frame = {4, 3};
  // Handle 2 opens here; the tests above used handle 1.
  ASSERT_TRUE(kit.openWindow(2, spec));
  kit.locate(1, 1);
  kit.print("text");
  kit.box(2, 1, 4, 5);
  EXPECT_TRUE(hasColours(kit.screen().at(5, 10), 14, 1));
  // Screen (6, 10) is inner row 2, column 1, the box's top-left corner, so it takes the frame
  // colours.
  EXPECT_TRUE(hasColours(kit.screen().at(6, 10), 4, 3));
  EXPECT_TRUE(hasColours(kit.screen().at(7, 11), 14, 1));  // the box's interior is untouched
}

}  // namespace
}  // namespace reelbase::kit::testing
