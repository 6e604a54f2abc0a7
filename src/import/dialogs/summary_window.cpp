/*
 * Shows the result of a trial import, with counts, refused rows and value notes, above a row of
 * buttons chosen to fit those counts, and returns the answer for the pressed button. Buttons are
 * opened with handles 1 to n in the order of choicesFor, so a pressed handle minus one indexes
 * that list; the first is the default and has the focus.
 */
#include "import/dialogs/summary_window.h"

#include <vector>

#include "import/dialogs/button_row.h"
#include "import/summary_text.h"

namespace reelbase::importer::dialogs {

namespace {

constexpr kit::Rect Inner{5, 4, 21, 77};
constexpr int LineRow = 14;
constexpr std::size_t ShownRefusals = 5;

struct Choice {
  const char* text;
  SummaryAnswer answer;
};

// The buttons that fit the counts: adding only when there is something to add, cutting only
// while long values are refused.
std::vector<Choice> choicesFor(const ImportCounts& counts, bool cut) {
  std::vector<Choice> choices;
  if (counts.movies > 0) choices.push_back({"Yes", SummaryAnswer::Add});
  if (counts.longValues > 0 && !cut) {
    choices.push_back({"Cut long values", SummaryAnswer::CutLongValues});
  }
  // The last button always leaves: No when there is something to add, OK when there is not.
  choices.push_back({counts.movies > 0 ? "No" : "OK", SummaryAnswer::Leave});
  return choices;
}

void printLines(kit::Kit& kit, const std::string& fileName, const ImportCounts& counts, bool cut) {
  int row = 1;
  kit.locate(row++, 2);
  kit.print("File: " + fileName);
  kit.locate(row++, 2);
  kit.print(countsLine(counts), kit::PrintMode::Wrap);
  if (!counts.firstRefusals.empty()) {
    ++row;
    kit.locate(row++, 2);
    // The heading says First when more rows were refused than the five shown.
    kit.print(counts.refused > static_cast<std::int64_t>(ShownRefusals) ? "First refused rows:"
                                                                        : "Refused rows:");
    for (std::size_t i = 0; i < counts.firstRefusals.size() && i < ShownRefusals; ++i) {
      kit.locate(row++, 4);
      kit.print(refusalLine(counts.firstRefusals[i]));
    }
  }
  auto details = detailLines(counts, cut);
  if (!details.empty()) ++row;
  for (const auto& line : details) {
    // Details stop above the separator line at row 14 rather than print over it.
    if (row >= LineRow) break;
    kit.locate(row++, 2);
    kit.print(line);
  }
}

std::string question(const ImportCounts& counts) {
  if (counts.movies == 0) return "Nothing to add.";
  return counts.movies == 1 ? "Add the movie?"
                            : "Add the " + std::to_string(counts.movies) + " movies?";
}

}  // namespace

SummaryAnswer showSummary(kit::Kit& kit, const std::string& fileName, const ImportCounts& counts,
                          bool cut) {
  kit::WindowSpec spec;
  spec.inner = Inner;
  spec.style = kit::FrameStyle::Double;
  spec.title = "Import";
  kit.openWindow(1, spec);
  printLines(kit, fileName, counts, cut);
  kit.horizontalLine(LineRow);
  kit.locate(LineRow + 1, 2);
  kit.print(question(counts));
  auto choices = choicesFor(counts, cut);
  int column = 24;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    kit.openButton(static_cast<int>(i) + 1, choices[i].text, LineRow + 2, column,
                   i == 0 ? kit::ButtonLook::Default : kit::ButtonLook::Normal);
    // Each button starts its text's length plus six columns after the previous one: Yes at 24,
    // then the next at 33.
    column += static_cast<int>(std::string_view(choices[i].text).size()) + 6;
  }
  auto pressed = runButtonRow(kit, static_cast<int>(choices.size()));
  kit.closeWindow(1);
  // Escape counts as leaving.
  if (!pressed) return SummaryAnswer::Leave;
  return choices[static_cast<std::size_t>(*pressed) - 1].answer;
}

}  // namespace reelbase::importer::dialogs
