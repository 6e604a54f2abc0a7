#include "platform/base/text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace reelbase::platform {
namespace {

TEST(TextCells, WidthsCountCells) {
  struct Case {
    std::string text;
    std::size_t cells;
  };
  const Case cases[] = {
      {"", 0},
      {"LEON", 4},
      {"Amélie", 6},
      {"Ame\u0301lie", 6},           // the mark takes no cell
      {"卧虎藏龙", 8},               // wide East Asian characters
      {"Leon 🎬", 7},                // an emoji takes two
      {"가", 2},                     // a Hangul syllable
      {"\u00AD\u00A0\u00FF", 3},     // every character up to U+00FF takes one
      {"\x01", 1},                   // a control shows as one sign
      {"\xFF", 1},                   // a stray byte is read as Latin-1
      {"e\u0301\u0302\u200D", 1},    // marks and a joiner join the character before
  };
  for (const auto& c : cases) EXPECT_EQ(cellWidth(c.text), c.cells) << c.text;
}

TEST(TextCells, CuttingNeverSplitsACharacterAndPaddingFillsTheGap) {
  struct Case {
    std::string text;
    std::size_t width;
    std::string cut;
    std::string fixed;
  };
  const Case cases[] = {
      {"ABCDEF", 4, "ABCD", "ABCD"},
      {"AB", 4, "AB", "AB  "},
      {"卧虎藏龙", 5, "卧虎", "卧虎 "},
      {"卧虎藏龙", 1, "", " "},
      {"A卧虎", 2, "A", "A "},
      {"Ame\u0301lie", 3, "Ame\u0301", "Ame\u0301"},
      {"🎬🎬", 3, "🎬", "🎬 "},
      {"", 2, "", "  "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cutToCells(c.text, c.width), c.cut) << c.text << " in " << c.width;
    EXPECT_EQ(fixedWidth(c.text, c.width), c.fixed) << c.text << " in " << c.width;
  }
}

TEST(TextCells, GroupsKeepMarksWithTheirCharacter) {
  std::u32string text = U"ae\u0301\u0302b";
  EXPECT_EQ(groupEnd(text, 0), 1u);
  EXPECT_EQ(groupEnd(text, 1), 4u);
  EXPECT_EQ(groupEnd(text, 4), 5u);
  EXPECT_EQ(groupEnd(text, 5), 5u);
  EXPECT_EQ(groupStart(text, 4), 1u);
  EXPECT_EQ(groupStart(text, 1), 0u);
  EXPECT_EQ(groupStart(text, 0), 0u);
  EXPECT_EQ(fittingChars(text, 2), 4u);
}

TEST(TextCells, CompositionMakesOneTextOfTwoSpellings) {
  EXPECT_EQ(composed(std::string("Ame\u0301lie")), "Amélie");
  EXPECT_EQ(composed(std::string("Amélie")), "Amélie");
  EXPECT_EQ(composed(std::string("\u1100\u1161")), "가");  // Hangul jamo into a syllable
  EXPECT_EQ(composed(std::string("卧虎藏龙 LEON")), "卧虎藏龙 LEON");
  EXPECT_EQ(composed(std::u32string(U"A\u030A")), U"Å");
  // A stray byte is read as Latin-1, as everywhere else.
  EXPECT_EQ(composed(std::string("a\xFF")), "a\u00FF");
}

TEST(TextCells, OnlyPrintableAssignedCharactersCanBeTyped) {
  struct Case {
    char32_t ch;
    bool typeable;
  };
  const Case cases[] = {
      {U'a', true},     {U'é', true},     {0x00AD, true},   {U'€', true},    {U'卧', true},
      {0x1F3AC, true},  {0x0301, true},   {0x200D, true},   {0xFE0F, true},  {0xE000, true},
      {0x1F, false},    {0x7F, false},    {0x85, false},    {0x2028, false}, {0x2029, false},
      {0x0378, false},  {0xFFFF, false},  {0xD800, false},  {0xDFFF, false}, {0x200B, false},
      {0x202E, false},  {0xFEFF, false},  {0x110000, false},
  };
  for (const auto& c : cases) EXPECT_EQ(isTypeable(c.ch), c.typeable) << std::hex << static_cast<std::uint32_t>(c.ch);
}

}  // namespace
}  // namespace reelbase::platform
