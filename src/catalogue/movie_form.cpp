#include "catalogue/movie_form.h"

#include "platform/screen/screen.h"

namespace reelbase::catalogue {

namespace {

struct Label {
  const char* text;
  int row;
  int column;
  kit::PrintMode mode;
};

// The heading stands in the top frame line (row 0).
constexpr std::array<Label, 10> Labels = {{
    {"< Add/Edit Movie >", 0, 27, kit::PrintMode::Wrap},
    {"Movie Title: ", 2, 10, kit::PrintMode::Continue},
    {"Movie Type:", 4, 2, kit::PrintMode::Wrap},
    {"MPAA Rating:", 4, 40, kit::PrintMode::Wrap},
    {"Year Released:", 6, 2, kit::PrintMode::Wrap},
    {"Film Length:", 6, 28, kit::PrintMode::Wrap},
    {"Personal Rating:", 6, 50, kit::PrintMode::Wrap},
    {"Starring:", 8, 2, kit::PrintMode::Wrap},
    {"Co-Starring:", 10, 2, kit::PrintMode::Wrap},
    {"Personal Comments:", 12, 2, kit::PrintMode::Wrap},
}};

struct FieldPlace {
  int row;
  int column;
  int maxLength;  // equals the width of the field's column
};

// Fields in handle order. Each is shown one cell wider than it holds, so the cursor has room
// after the last character.
constexpr std::array<FieldPlace, MovieFieldCount> Fields = {{
    {2, 24, 40},
    {4, 14, 10},
    {4, 52, 5},
    {6, 17, 4},
    {6, 41, 3},
    {6, 67, 1},
    {8, 12, 20},
    {10, 14, 20},
    {13, 2, 73},
    {14, 2, 73},
    {15, 2, 73},
}};

constexpr int OkButton = 1;

kit::WindowSpec formWindow() {
  kit::WindowSpec spec;
  spec.inner = kit::Rect{3, 3, 19, 79};
  spec.style = kit::FrameStyle::Double;
  return spec;
}

}  // namespace

void printMovieLabels(kit::Kit& kit) {
  for (const auto& label : Labels) {
    kit.locate(label.row, label.column);
    kit.print(label.text, label.mode);
  }
}

void openMovieFields(kit::Kit& kit, const MovieTexts& texts, int screenColour) {
  kit::Colours colours{platform::colour::Yellow, screenColour};
  for (int handle = 1; handle <= MovieFieldCount; ++handle) {
    const auto& place = Fields[handle - 1];
    kit.openField(handle, texts[handle - 1], place.row, place.column, colours, place.maxLength + 1,
                  place.maxLength);
  }
}

void openMovieForm(kit::Kit& kit, const MovieTexts& texts, int screenColour) {
  kit.resetTables();
  kit.openWindow(1, formWindow());
  printMovieLabels(kit);
  openMovieFields(kit, texts, screenColour);
  kit.openButton(OkButton, "OK", 18, 35, kit::ButtonLook::Default);
  // The bottom frame line names the lookup key, so nobody has to read the manual to find it.
  kit.locate(18, 52);
  kit.print("< F6 Looks Up the Title >", kit::PrintMode::Continue);
}

MovieTexts readMovieFields(const kit::Kit& kit) {
  MovieTexts texts;
  for (int handle = 1; handle <= MovieFieldCount; ++handle)
    texts[handle - 1] = kit.fieldText(handle);
  return texts;
}

}  // namespace reelbase::catalogue
