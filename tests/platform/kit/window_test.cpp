/*
 * Checks how windows are opened, refused, titled, shadowed, closed and reset, and how frames,
 * shadows, titles and printing deal with wide characters that fill two cells. Tests use the
 * KitTest fixture's kit and compare screen text and colours against expected values. fillPattern
 * gives each screen distinctive content before an open, so an exact equality shows that a refusal,
 * a close or a reset put back or left every cell. The cell-set helpers collect screen cells with
 * given colours and build the expected shadow areas.
 */
#include <set>
#include <utility>

#include "kit_fixture.h"

namespace reelbase::kit::testing {
namespace {

using platform::Screen;

// Builds a spec with the default text, frame and highlight colours, which the tests change
// afterwards where they need to.
WindowSpec windowAt(Rect inner, std::string title = {}, FrameStyle style = FrameStyle::Single) {
  WindowSpec spec;
  spec.inner = inner;
  spec.title = std::move(title);
  spec.style = style;
  return spec;
}

TEST_F(KitTest, WindowDrawsFrameAndClearsInner) {
  Rect inner{5, 10, 7, 15};
  ASSERT_TRUE(kit.openWindow(1, windowAt(inner)));
  // The frame lies one cell outside the inner rectangle on every side: rows 4 to 8 and columns 9
  // to 16.
  EXPECT_EQ(region(kit.screen(), 4, 9, 8, 16),
            "┌──────┐\n"
            "│      │\n"
            "│      │\n"
            "│      │\n"
            "└──────┘");
  // (4, 9) is the top-left corner and (6, 12) an inner cell. Both carry the default colours 0 on
  // 7.
  EXPECT_TRUE(hasColours(kit.screen().at(4, 9), 0, 7));
  EXPECT_TRUE(hasColours(kit.screen().at(6, 12), 0, 7));

  WindowSpec coloured = windowAt(inner, "", FrameStyle::Double);
  coloured.text = Colours{14, 1};
  coloured.frame = Colours{15, 4};
  // Reopening handle 1 redraws the same area with the new style and colours.
  ASSERT_TRUE(kit.openWindow(1, coloured));
  EXPECT_EQ(region(kit.screen(), 4, 9, 8, 16),
            "╔══════╗\n"
            "║      ║\n"
            "║      ║\n"
            "║      ║\n"
            "╚══════╝");
  EXPECT_TRUE(hasColours(kit.screen().at(8, 16), 15, 4));
  EXPECT_TRUE(hasColours(kit.screen().at(5, 10), 14, 1));
}

TEST_F(KitTest, WindowOutsideTheBoundsIsRefused) {
  struct Case {
    Rect inner;
    bool opens;
  };
  // The inner area is accepted only from row 3, column 2 to row 24, column 79. Top 2, left 1,
  // bottom 25, right 80, or a top or left past its bottom or right are refused. A single cell at
  // (24, 79) opens.
  const Case cases[] = {
      {{3, 2, 24, 79}, true},  {{2, 2, 10, 20}, false},  {{3, 1, 10, 20}, false},
      {{3, 2, 25, 20}, false}, {{3, 2, 10, 80}, false},  {{10, 20, 9, 30}, false},
      {{5, 30, 5, 20}, false}, {{24, 79, 24, 79}, true},
  };
  for (const auto& c : cases) {
    // A refused open must leave this pattern unchanged, cell for cell.
    KitTest::fillPattern(kit.screen());
    Screen before = kit.screen();
    EXPECT_EQ(kit.openWindow(1, windowAt(c.inner)), c.opens)
        << c.inner.top << "," << c.inner.left << "," << c.inner.bottom << "," << c.inner.right;
    EXPECT_EQ(kit.isOpen(1), c.opens);
    if (!c.opens) {
      EXPECT_EQ(kit.screen(), before);
    }
    // Forgets the window without touching the screen, so each case starts with handle 1 closed.
    kit.resetTables();
  }
  // Handles 0 and 11 are refused, even for a rectangle that fits on the screen.
  EXPECT_FALSE(kit.openWindow(0, windowAt({5, 5, 10, 10})));
  EXPECT_FALSE(kit.openWindow(11, windowAt({5, 5, 10, 10})));
}

TEST_F(KitTest, TitleIsCentredInTheTopFrameLineOrCut) {
  struct Case {
    Rect inner;
    std::string title;
    std::string topLine;  // the frame's top line from corner to corner
  };
  // The leading blank stands at left + floor((w - L) / 2) - 1, where w is the inner width and L
  // the title length after trailing blanks are dropped. A title longer than w is cut from the
  // first inner column.
  const Case cases[] = {
      // w = 20, L = 2: leading blank at 10 + floor(10 - 1) - 1 = 18
      {{5, 10, 6, 29},
       "Hi",
       "┌────────"
       " Hi "
       "────────┐"},
      // L = 3: 10 + floor(8.5) - 1 = 17
      {{5, 10, 6, 29},
       "Abc",
       "┌───────"
       " Abc "
       "────────┐"},
      // trailing blanks are ignored
      {{5, 10, 6, 29},
       "Hi   ",
       "┌────────"
       " Hi "
       "────────┐"},
      // w = 10, L = 7: L + 2 < w, placed by the formula at column 10
      {{5, 10, 6, 19}, "Seven77", "┌ Seven77 ─┐"},
      // L + 2 = w: cut to w characters from the first inner column
      {{5, 10, 6, 19}, "Exactly8", "┌ Exactly8 ┐"},
      // L + 2 > w: the trailing blank is cut
      {{5, 10, 6, 19}, "NineChars", "┌ NineChars┐"},
      {{5, 10, 6, 19}, "Much longer title", "┌ Much long┐"},
      // more than 15 characters: only 15 are shown; w = 30, L = 15: 10 + floor(7.5) - 1 = 16
      {{5, 10, 6, 39},
       "ABCDEFGHIJKLMNOPQRST",
       "┌──────"
       " ABCDEFGHIJKLMNO "
       "───────┐"},
      {{5, 10, 6, 19}, "", "┌──────────┐"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(kit.openWindow(1, windowAt(c.inner, c.title)));
    // Every case has top 5, so screen row 4 is the top frame line.
    EXPECT_EQ(region(kit.screen(), 4, c.inner.left - 1, 4, c.inner.right + 1), c.topLine)
        << "title '" << c.title << "'";
    kit.closeWindow(1);
  }
  // The title stands in the highlight colour on the frame background.
  WindowSpec spec = windowAt({5, 10, 6, 29}, "Hi");
  // Frame colours are 1 on 3. The title takes the highlight foreground 14 and keeps background 3.
  spec.frame = Colours{1, 3};
  spec.highlight = 14;
  ASSERT_TRUE(kit.openWindow(1, spec));
  // Column 18 is the leading blank and 19 is the H. Column 17 is still a frame line cell in the
  // plain frame colours.
  EXPECT_TRUE(hasColours(kit.screen().at(4, 18), 14, 3));
  EXPECT_TRUE(hasColours(kit.screen().at(4, 19), 14, 3));
  EXPECT_TRUE(hasColours(kit.screen().at(4, 17), 1, 3));
}

using CellSet = std::set<std::pair<int, int>>;

// Walks every screen cell, with 1-based rows and columns, and collects those showing exactly this
// foreground and background.
CellSet cellsWith(const Screen& screen, int fg, int bg) {
  CellSet cells;
  for (int row = 1; row <= Screen::Rows; ++row) {
    for (int column = 1; column <= Screen::Columns; ++column) {
      if (hasColours(screen.at(row, column), fg, bg)) cells.insert({row, column});
    }
  }
  return cells;
}

// Both corners are included.
CellSet block(int top, int left, int bottom, int right) {
  CellSet cells;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) cells.insert({row, column});
  }
  return cells;
}

// Takes a by value so the union can be built on that copy and returned.
CellSet operator+(CellSet a, const CellSet& b) {
  a.insert(b.begin(), b.end());
  return a;
}

TEST_F(KitTest, ShadowIsCutAtTheScreenEdges) {
  struct Case {
    Rect inner;
    CellSet shadow;
  };
  // Frame rows 4 to 11 (or to 24, 25), frame columns 59 to 78 (or 79, 80).
  const Case cases[] = {
      {{5, 60, 10, 77}, block(5, 79, 11, 80) + block(12, 61, 12, 80)},
      {{5, 60, 10, 78}, block(5, 80, 11, 80) + block(12, 61, 12, 80)},
      {{5, 60, 10, 79}, block(12, 61, 12, 80)},
      {{5, 60, 23, 70}, block(5, 72, 24, 73) + block(25, 61, 25, 73)},
      {{5, 60, 24, 70}, block(5, 72, 25, 73)},
      {{5, 60, 24, 79}, CellSet{}},
  };
  for (const auto& c : cases) {
    KitTest::fillPattern(kit.screen());
    Screen before = kit.screen();
    ASSERT_TRUE(kit.openWindow(1, windowAt(c.inner)));
    EXPECT_EQ(cellsWith(kit.screen(), platform::colour::DarkGrey, platform::colour::Black),
              c.shadow)
        << "inner ending at row " << c.inner.bottom << ", column " << c.inner.right;
    // The shadow changes only colours, to dark grey on black; the characters under it stay.
    for (const auto& [row, column] : c.shadow) {
      EXPECT_EQ(kit.screen().at(row, column).ch, before.at(row, column).ch);
    }
    kit.closeWindow(1);
    // Closing puts back both the frame area and the shadow cells.
    EXPECT_EQ(kit.screen(), before);
  }
}

TEST_F(KitTest, ClosingRestoresTheScreenAndTheWindowBeforeBecomesCurrent) {
  Screen original = kit.screen();
  ASSERT_TRUE(kit.openWindow(1, windowAt({5, 5, 15, 40})));
  Screen withFirst = kit.screen();
  ASSERT_TRUE(kit.openWindow(2, windowAt({10, 30, 20, 70}, "Second")));
  // The window opened last becomes current.
  EXPECT_EQ(kit.currentInner(), (Rect{10, 30, 20, 70}));

  kit.closeWindow(2);
  EXPECT_EQ(kit.screen(), withFirst);
  EXPECT_FALSE(kit.isOpen(2));
  EXPECT_EQ(kit.currentInner(), (Rect{5, 5, 15, 40}));
  kit.locate(1, 1);
  kit.print("here");
  EXPECT_EQ(region(kit.screen(), 5, 5, 5, 8), "here");

  kit.closeWindow(1);
  EXPECT_EQ(kit.screen(), original);
  // With no window open, the whole 25 by 80 screen is current.
  EXPECT_EQ(kit.currentInner(), (Rect{1, 1, 25, 80}));
  kit.closeWindow(1);  // not open: nothing happens
  EXPECT_EQ(kit.screen(), original);
}

TEST_F(KitTest, ReopeningAnOpenHandleClosesTheOldWindowFirst) {
  Screen original = kit.screen();
  ASSERT_TRUE(kit.openWindow(1, windowAt({5, 5, 15, 40})));
  ASSERT_TRUE(kit.openWindow(1, windowAt({8, 20, 12, 60})));

  // A second kit on its own terminal starts from the original screen and opens only the second
  // rectangle. Equal screens show the first window was closed before the reopen.
  platform::ScriptedTerminal otherTerminal;
  Kit other(otherTerminal);
  other.screen() = original;
  ASSERT_TRUE(other.openWindow(1, windowAt({8, 20, 12, 60})));
  EXPECT_EQ(kit.screen(), other.screen());

  kit.closeWindow(1);
  // One close returns to the original screen, so nothing of the first window was kept to be put
  // back.
  EXPECT_EQ(kit.screen(), original);
}

TEST_F(KitTest, ResetForgetsWindowsWithoutTouchingTheScreen) {
  ASSERT_TRUE(kit.openWindow(1, windowAt({5, 5, 15, 40})));
  // A field is opened as well, so the check below also covers the field table.
  kit.openField(1, "abc", 1, 1, Colours{0, 0}, 5, 5);
  Screen shown = kit.screen();
  kit.resetTables();
  EXPECT_FALSE(kit.isOpen(1));
  EXPECT_EQ(kit.screen(), shown);
  // The field's text is gone with the tables.
  EXPECT_EQ(kit.fieldText(1), "");
  // The handle is no longer open after the reset, so this close changes nothing on the screen.
  kit.closeWindow(1);
  EXPECT_EQ(kit.screen(), shown);
}

}  // namespace
}  // namespace reelbase::kit::testing

namespace reelbase::kit::testing {
namespace {

// Rows 3 to 10 full of wide characters, each starting in an odd column.
void fillWide(platform::Screen& screen) {
  std::string row;
  // Ten copies of four wide characters give 40 characters, which fill all 80 columns.
  for (int i = 0; i < 10; ++i) row += "卧虎藏龙";
  for (int r = 3; r <= 10; ++r) {
    screen.write(r, 1, row, platform::colour::White, platform::colour::Blue);
  }
}

// The frame's left edge (column 10), its right edge (21), the shadow's right edge (23) and the
// shadow row's left end (12) each fall on half of a wide character: those show blanks, the
// characters the shadow covers whole stay and are darkened, and closing puts everything back.
TEST_F(KitTest, EdgesThatCutAWideCharacterShowABlank) {
  fillWide(kit.screen());
  const Screen before = kit.screen();
  // The frame covers columns 10 to 21 and rows 4 to 8. The shadow takes columns 22 to 23 on rows 5
  // to 8, and row 9 from column 12 to 23.
  ASSERT_TRUE(kit.openWindow(1, windowAt({5, 11, 7, 20})));
  EXPECT_EQ(region(kit.screen(), 3, 7, 10, 26),
            "龙卧虎藏龙卧虎藏龙卧\n"
            "龙 ┌──────────┐ 龙卧\n"
            "龙 │          │   卧\n"
            "龙 │          │   卧\n"
            "龙 │          │   卧\n"
            "龙 └──────────┘   卧\n"
            "龙卧  藏龙卧虎藏  卧\n"
            "龙卧虎藏龙卧虎藏龙卧");
  // Column 23 is the first half of a wide character that runs into column 24. The shadowed half is
  // a dark blank; the uncovered half at 24 is a blank in the old colours.
  EXPECT_TRUE(hasColours(kit.screen().at(5, 23), platform::colour::DarkGrey, 0));
  EXPECT_TRUE(hasColours(kit.screen().at(5, 24), platform::colour::White, platform::colour::Blue));
  // The wide character at columns 13 to 14 lies wholly under the shadow row, so it stays whole and
  // is darkened.
  EXPECT_TRUE(kit.screen().at(9, 13).isWide());
  EXPECT_TRUE(hasColours(kit.screen().at(9, 13), platform::colour::DarkGrey, 0));
  kit.closeWindow(1);
  EXPECT_EQ(kit.screen(), before);
}

TEST_F(KitTest, PrintingCutsAndWrapsWideTextByCells) {
  Rect inner{5, 11, 8, 15};
  ASSERT_TRUE(kit.openWindow(1, windowAt(inner)));
  // The window is 5 cells wide. The second wide character would need columns 5 and 6, so column 5
  // shows a blank.
  kit.print("ab卧虎");  // the window's right edge cuts 虎
  // The text is 6 cells wide, more than the window, so it starts at column 1 and is cut like the
  // row above.
  kit.print("卧虎藏", PrintMode::Centre);
  // The first two wide characters and the blank fill all 5 cells, so the wrap breaks there.
  kit.print("藏龙 卧虎", PrintMode::Wrap);
  EXPECT_EQ(windowRegion(kit.screen(), inner, 1, 1, 4, 5),
            "ab卧 \n"
            "卧虎 \n"
            "藏龙 \n"
            "卧虎 ");
  // The last inner column must not hold the second half of a cut wide character.
  EXPECT_FALSE(kit.screen().at(5, 15).isTail());
}

TEST_F(KitTest, WindowTitlesCountCells) {
  Rect inner{5, 11, 7, 30};
  // The 16 cells are cut to 15. Only seven whole characters, 14 cells, fit, and centring with L =
  // 14 puts the leading blank at 11 + floor(3) - 1 = 13.
  ASSERT_TRUE(kit.openWindow(1, windowAt(inner, "卧虎藏龙卧虎藏龙")));  // cut to 15 cells
  EXPECT_EQ(windowRegion(kit.screen(), inner, 0, 0, 0, 21), "┌── 卧虎藏龙卧虎藏 ──┐");
}

}  // namespace
}  // namespace reelbase::kit::testing
