#include "settings/printer_driver.h"

#include <optional>

#include "platform/base/runtime_error.h"
#include "platform/base/text.h"
#include "platform/files/text_file.h"
#include "platform/kit/dialog_runners.h"
#include "settings/settings.h"

namespace reelbase::settings {

namespace {

constexpr const char* DriverExtension = ".PRD";
constexpr int CodesPerLine = 3;
constexpr int YellowForeground = 14;
constexpr kit::Rect QuestionBox = kit::WideBox;

struct Label {
  int row;
  int column;
  const char* text;
};

// The codes window's texts; row 0 is the top frame line.
constexpr std::array<Label, 6> CodeLabels = {{
    {0, 27, "< Create Printer >"},
    {2, 2, "Pitch: "},
    {4, 2, "Font:"},
    {6, 2, "Letter Quality:"},
    {8, 2, "Printer Reset:"},
    {10, 12, "<ESC> is always 27!!"},
}};

struct FieldPlace {
  int row;
  int column;
};

// Fields 1 to 12 in the order of the bytes in the file; each line's label stands one row below.
constexpr std::array<FieldPlace, DriverCodeCount> CodeFields = {{
    {1, 9},
    {1, 14},
    {1, 19},
    {3, 11},
    {3, 16},
    {3, 21},
    {5, 18},
    {5, 23},
    {5, 28},
    {7, 17},
    {7, 22},
    {7, 27},
}};

// Row 8 is the bottom frame line: the button stands on the frame.
const kit::PromptLayout NamePrompt{.inner = {6, 9, 12, 45},
                                   .label = "Printer Name:",
                                   .boxLeft = 17,
                                   .boxRight = 30,
                                   .visibleWidth = 9,
                                   .maxLength = 8,
                                   .lineRow = 5,
                                   .okRow = 8,
                                   .okColumn = 16};

// Runs the name window once. Returns the name typed (in capitals), or nothing on Escape.
std::optional<std::string> askPrinterName(Context& ctx) {
  kit::openPrompt(ctx.kit, NamePrompt);
  bool accepted = kit::runPrompt(ctx.kit);
  std::string name = platform::upperAscii(ctx.kit.fieldText(1));
  if (accepted) {
    ctx.kit.locate(2, 18);
    ctx.kit.print(name);
  }
  ctx.kit.closeWindow(1);
  if (!accepted) return std::nullopt;
  return name;
}

// Whether the name may be used: a plain file name, and an existing driver only after "Yes".
// Escape on the question counts as "No": an existing driver is never replaced without a "Yes".
bool nameAccepted(Context& ctx, const std::string& name, const std::string& fileName) {
  if (!isPlainPrinterName(name)) {
    ctx.kit.messageBox(kit::PrintMode::Centre,
                       "That is not a valid printer name.|"
                       "Please type a name without / \\ * or ?",
                       QuestionBox);
    return false;
  }
  if (!ctx.directory.exists(fileName)) return true;
  return ctx.kit
      .askYesNo(kit::PrintMode::Centre,
                "File Already Exists!!!|Do You want to Re-Write This File???", QuestionBox)
      .value_or(false);
}

// Asks until a usable name is given. Returns the driver's file name, or nothing on Escape.
std::optional<std::string> askDriverFileName(Context& ctx) {
  for (;;) {
    auto name = askPrinterName(ctx);
    if (!name) return std::nullopt;
    std::string fileName = *name + DriverExtension;
    if (nameAccepted(ctx, *name, fileName)) return fileName;
  }
}

void openCodesWindow(Context& ctx, const std::string& fileName, int screenColour) {
  auto& kit = ctx.kit;
  kit::WindowSpec spec;
  spec.inner = kit::Rect{4, 3, 14, 69};
  spec.style = kit::FrameStyle::Double;
  kit.openWindow(1, spec);
  for (const auto& label : CodeLabels) {
    kit.locate(label.row, label.column);
    kit.print(label.text);
  }
  kit.locate(11, 12);
  kit.print("Creating Printer Driver: " + fileName);
  kit::Colours codeColours{YellowForeground, screenColour};
  for (int field = 1; field <= DriverCodeCount; ++field) {
    const auto& place = CodeFields[field - 1];
    kit.openField(field, "", place.row, place.column, codeColours, 4, 3);
  }
  // Row 12 is the bottom frame line.
  kit.openButton(1, "OK", 12, 30, kit::ButtonLook::Default);
}

// The digits of a code field as one byte value.
int codeValue(const std::string& text) {
  int value = 0;
  for (char digit : platform::filterChars(text, "0123456789")) {
    value = value * 10 + (digit - '0');
    if (value > 255) {
      throw platform::RuntimeError(platform::error::IllegalFunctionCall, "printer code " + text,
                                   "a code is one byte, 0 to 255");
    }
  }
  return value;
}

}  // namespace

std::string driverFileBytes(const std::array<std::string, DriverCodeCount>& codeTexts) {
  std::string bytes;
  for (int field = 0; field < DriverCodeCount; ++field) {
    bytes += static_cast<char>(codeValue(codeTexts[field]));
    if (field % CodesPerLine == CodesPerLine - 1) bytes += "\r\n";
  }
  return bytes;
}

bool isPlainPrinterName(std::string_view name) {
  if (name.empty()) return false;
  for (char32_t ch : platform::decodeUtf8(name)) {
    bool control = ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
    bool pathOrWildcard = ch == U'/' || ch == U'\\' || ch == U'*' || ch == U'?';
    if (control || pathOrWildcard) return false;
  }
  return true;
}

void createPrinterDriver(Context& ctx) {
  ctx.kit.resetTables();
  int screenColour = readScreenColour(ctx);
  auto fileName = askDriverFileName(ctx);
  if (!fileName) return;

  openCodesWindow(ctx, *fileName, screenColour);
  if (!kit::runForm(ctx.kit, DriverCodeCount)) {
    ctx.kit.closeWindow(1);
    return;
  }
  std::array<std::string, DriverCodeCount> codeTexts;
  for (int field = 1; field <= DriverCodeCount; ++field) {
    codeTexts[field - 1] = ctx.kit.fieldText(field);
  }
  // The bytes are formed before the file is opened: a code above 255 leaves no file behind.
  std::string bytes = driverFileBytes(codeTexts);
  platform::replaceFile(ctx.directory.pathOf(*fileName), bytes, *fileName);
  ctx.closeAll();
  ctx.kit.closeWindow(1);
}

}  // namespace reelbase::settings
