#include "catalogue/movie_form.h"

#include "platform/screen/screen.h"

namespace reelbase::catalogue {

namespace {

// The heading stands in the top frame line (row 0).
constexpr std::string_view Heading = "< Add/Edit Movie >";
constexpr Place HeadingPlace{0, 27};

constexpr int OkButton = 1;

kit::WindowSpec formWindow() {
  kit::WindowSpec spec;
  spec.inner = kit::Rect{3, 3, 19, 79};
  spec.style = kit::FrameStyle::Double;
  return spec;
}

}  // namespace

void printMovieLabels(kit::Kit& kit) {
  kit.locate(HeadingPlace.row, HeadingPlace.column);
  kit.print(Heading, kit::PrintMode::Wrap);
  for (const auto& field : MovieFields) {
    if (field.label.empty()) continue;
    kit.locate(field.labelPlace.row, field.labelPlace.column);
    kit.print(field.label, kit::PrintMode::Wrap);
  }
}

void openMovieFields(kit::Kit& kit, const MovieTexts& texts, int screenColour) {
  kit::Colours colours{platform::colour::Yellow, screenColour};
  // Each field is shown one cell wider than it holds, so the cursor has room after the last
  // character.
  for (int handle = 1; handle <= MovieFieldCount; ++handle) {
    const auto& field = MovieFields[static_cast<std::size_t>(handle - 1)];
    int length = static_cast<int>(field.width);
    kit.openField(handle, texts[static_cast<std::size_t>(handle - 1)], field.place.row,
                  field.place.column, colours, length + 1, length);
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
