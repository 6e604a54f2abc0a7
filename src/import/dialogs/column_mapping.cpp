/*
 * Shows the mapping window and lets the keys change which movie value each file column fills.
 * MappingStep holds the current column and the first visible one, redraws the visible rows after
 * each change, and writes choices straight into the caller's Mapping through assign. Tab,
 * Shift-Tab or a click hand control to the OK and Cancel buttons; Enter and OK are refused until
 * some column goes to Title.
 */
#include "import/dialogs/column_mapping.h"

#include <algorithm>

#include "import/dialogs/button_row.h"
#include "platform/base/text.h"

namespace reelbase::importer::dialogs {

namespace {

constexpr kit::Rect Inner{4, 4, 22, 77};
constexpr int FirstRow = 6;
constexpr int VisibleRows = 10;
// Rows are laid out as marker at 1, name at 3, a space, samples at 22, two spaces, value at 57:
// 3+18+1 = 22 and 22+33+2 = 57.
constexpr int NameColumn = 3, NameWidth = 18;
constexpr int SamplesColumn = 22, SamplesWidth = 33;
constexpr int FieldColumn = 57, FieldWidth = 17;
constexpr int OkButton = 1, CancelButton = 2;
constexpr int FieldChoices = 12;  // none, then the eleven values

const char* const Help[] = {
    "Where each column goes: Up and Down choose a column, Left and Right the",
    "movie value it fills. Enter goes on, Tab reaches the buttons.",
};

std::string cell(std::string_view text, int width) {
  return platform::fixedWidth(text, static_cast<std::size_t>(width));
}

// Joins this column's value from each sample row with " | ", skipping rows too short to have it.
std::string samplesOf(const FileLayout& layout, std::size_t column) {
  std::string joined;
  for (const auto& sample : layout.samples) {
    if (column >= sample.size()) continue;
    if (!joined.empty()) joined += " | ";
    joined += sample[column];
  }
  // Line ends and tabs in a value would break the row.
  for (char& ch : joined) {
    if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
  }
  return joined;
}

// Choice 0 is none and field k is choice k+1, which is why FieldChoices is one more than the
// values.
int choiceOf(const std::optional<MovieField>& field) {
  return field ? static_cast<int>(*field) + 1 : 0;
}

class MappingStep {
 public:
  MappingStep(kit::Kit& kit, const FileLayout& layout, Mapping& mapping)
      : kit_(kit), layout_(layout), mapping_(mapping) {}

  void open(const std::string& fileName) {
    kit::WindowSpec spec;
    spec.inner = Inner;
    spec.style = kit::FrameStyle::Double;
    spec.title = "Columns";
    kit_.openWindow(1, spec);
    kit_.locate(1, 2);
    kit_.print("File: " + fileName);
    for (int row = 0; row < 2; ++row) {
      kit_.locate(row + 2, 2);
      kit_.print(Help[row]);
    }
    kit_.locate(FirstRow - 1, NameColumn);
    // Header widths are the gaps between columns, 19 and 35, so the headings line up with the
    // rows.
    kit_.print(cell("Column", SamplesColumn - NameColumn) +
               cell("First values", FieldColumn - SamplesColumn) + "Goes to");
    kit_.horizontalLine(FirstRow + VisibleRows);
    kit_.openButton(OkButton, "OK", FirstRow + VisibleRows + 1, 24, kit::ButtonLook::Default);
    kit_.openButton(CancelButton, "Cancel", FirstRow + VisibleRows + 1, 40);
    drawRows();
  }

  // Runs the keys until the columns are accepted (true) or the import is left.
  bool run() {
    for (;;) {
      auto event = kit_.runDialog(0, 0);
      switch (event) {
        case kit::DialogEvent::Up:
          move(-1);
          break;
        case kit::DialogEvent::Down:
          move(1);
          break;
        case kit::DialogEvent::Left:
          change(-1);
          break;
        case kit::DialogEvent::Right:
          change(1);
          break;
        case kit::DialogEvent::Enter:
          if (acceptable()) return true;
          break;
        case kit::DialogEvent::Escape:
          return false;
        case kit::DialogEvent::Tab:
        case kit::DialogEvent::ShiftTab:
        case kit::DialogEvent::ButtonClicked: {
          auto pressed = event == kit::DialogEvent::ButtonClicked
                             ? std::optional<int>(kit_.clickedButton())
                             : runButtonRow(kit_, 2, event == kit::DialogEvent::Tab ? 1 : 2);
          if (!pressed || *pressed == CancelButton) return false;
          // If OK is pressed without a title column, the message shows and the keys return to the
          // list.
          if (acceptable()) return true;
          break;
        }
        default:
          break;
      }
    }
  }

 private:
  void move(int by) {
    int count = static_cast<int>(mapping_.size());
    current_ = std::clamp(current_ + by, 0, count - 1);
    if (current_ < top_) top_ = current_;
    // Scrolls just enough to keep the current column among the ten visible rows.
    if (current_ >= top_ + VisibleRows) top_ = current_ - VisibleRows + 1;
    drawRows();
  }

  // The next value in the direction that no other column fills (none is always free).
  void change(int by) {
    int choice = choiceOf(mapping_[current_]);
    std::optional<MovieField> field;
    do {
      // Example: from none (0) with by -1, the choice becomes 11, the last value, unless another
      // column holds it.
      choice = (choice + by + FieldChoices) % FieldChoices;
      field = choice > 0 ? std::optional<MovieField>(static_cast<MovieField>(choice - 1))
                         : std::nullopt;
    } while (field && mapsField(mapping_, *field));
    assign(mapping_, static_cast<std::size_t>(current_), field);
    drawRows();
  }

  bool acceptable() {
    if (mapsTitle(mapping_)) return true;
    kit_.messageBox(kit::PrintMode::Centre, "No column goes to Title.|Choose the column of titles.",
                    kit::Rect{10, 15, 14, 65});
    return false;
  }

  void drawRows() {
    for (int row = 0; row < VisibleRows; ++row) {
      std::size_t column = static_cast<std::size_t>(top_ + row);
      // Rows past the last column print spaces so text left from an earlier scroll is cleared.
      std::string line(static_cast<std::size_t>(Inner.width() - 1), ' ');
      if (column < mapping_.size()) {
        const auto& field = mapping_[column];
        // The current column's row starts with a marker, the others with two spaces.
        line = std::string(static_cast<int>(column) == current_ ? "\xC2\xBB " : "  ") +
               cell(columnName(layout_.headings, column), NameWidth) + " " +
               cell(samplesOf(layout_, column), SamplesWidth) + "  " +
               cell(field ? fieldName(*field) : "(none)", FieldWidth);
      }
      kit_.locate(FirstRow + row, NameColumn - 2);
      kit_.print(line);
    }
  }

  kit::Kit& kit_;
  const FileLayout& layout_;
  Mapping& mapping_;
  int current_ = 0;
  int top_ = 0;
};

}  // namespace

bool chooseColumns(kit::Kit& kit, const std::string& fileName, const FileLayout& layout,
                   Mapping& mapping) {
  MappingStep step(kit, layout, mapping);
  step.open(fileName);
  bool accepted = step.run();
  // Window 1 is closed whether the columns were accepted or not.
  kit.closeWindow(1);
  return accepted;
}

}  // namespace reelbase::importer::dialogs
