/*
 * Turns run-time errors into message boxes. A table of error numbers gives the program's own text,
 * and any other number falls back to the run-time's text. handleError first redraws the screen. A
 * printer failure then takes its own path, which puts the usual message before the failure's
 * advice and remedy. Any other error shows its text with the failed subject and cause. Only code
 * 73 goes on to ask whether to leave, and a busy catalogue has a fixed box of its own.
 */
#include "shell/error_handler.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/base/text.h"
#include "platform/printer/print_failure.h"
#include "shell/exit_command.h"
#include "shell/frame.h"

namespace reelbase::shell {

namespace {

struct Explanation {
  int code;
  const char* text;
  // When true, handleError offers the exit question after the box instead of redrawing.
  bool askToExit;
};

constexpr std::array<Explanation, 8> Explanations = {{
    {25, "Your Printer is not turned On|Please turn it on then Try again.|", false},
    {27, "Your Printer is out of paper|Please Add paper and try again.|", false},
    {73, "You forgot to load the ISAM TSR program", true},
    {68, "Selected device unavailable.", false},
    {71,
     "Disk not ready.|Please insert the disk, close the door,|Whatever, Then Please Try Again!!",
     false},
    {75, "Invalid path.", false},
    {76, "Path not found.", false},
    {86, "Unit already in database|Please use a different Unit Code", false},
}};

constexpr kit::Rect ErrorBox = kit::WideBox;
// Caps the subject-and-cause line in errorBoxText so it fits inside ErrorBox.
constexpr std::size_t BoxWidth = 61;  // inner columns of the box

constexpr const char* BusyText =
    "The catalogue is busy: another program is using it.|Nothing was changed.|"
    "Please try again when the other program is done.";

// Linear search of the table; an unknown code gives nullptr, and callers then use the run-time's
// text.
const Explanation* explanationFor(int code) {
  for (const auto& explanation : Explanations) {
    if (explanation.code == code) return &explanation;
  }
  return nullptr;
}

// What the user can do, in the screen's words: where the menu lets them do it.
std::string remedyText(platform::PrintRemedy remedy) {
  // A remedy of None yields an empty string, and printFailureText then shows the advice alone.
  switch (remedy) {
    case platform::PrintRemedy::ChooseDefaultQueue:
      return "Choose one in Utilities, Printer, Define,|or make one the default with lpadmin -d.";
    case platform::PrintRemedy::ChooseAnotherQueue:
      return "Choose another in Utilities, Printer, Define.";
    case platform::PrintRemedy::None:
      break;
  }
  return "";
}

// A printer failure gives the usual message for its code and then what went wrong and what the
// user can do about it; the box grows upwards for the extra lines. A cancelled job says only so.
void explainPrintFailure(Context& ctx, const platform::PrintFailure& failure) {
  std::string text = printFailureText(failure);
  const auto* explanation = explanationFor(failure.code());
  // A cancelled job skips the usual message even when its code is in the table.
  if (explanation && !dynamic_cast<const platform::PrintCancelled*>(&failure)) {
    std::string usual = explanation->text;
    // The trailing "|" is dropped because a "|" is added when joining, and keeping both would
    // leave an empty line.
    if (!usual.empty() && usual.back() == '|') usual.pop_back();
    text = usual + "|" + text;
  }
  // Each "|" starts a line. For example, 5 bars make 6 lines, which is 2 over 4, so the top moves
  // up 2 rows and the bottom stays put.
  int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '|'));
  int top = ErrorBox.top - std::max(0, lines - 4);
  ctx.kit.messageBox(kit::PrintMode::Centre, text,
                     kit::Rect{top, ErrorBox.left, ErrorBox.bottom, ErrorBox.right});
  redrawScreen(ctx);
}

}  // namespace

const char* errorHandlerMessage(int code) {
  const auto* explanation = explanationFor(code);
  return explanation ? explanation->text : nullptr;
}

std::string printFailureText(const platform::PrintFailure& failure) {
  std::string remedy = remedyText(failure.remedy());
  // The remedy, when there is one, goes on its own line after the advice.
  return remedy.empty() ? failure.advice() : platform::boxLines(failure.advice() + "|" + remedy);
}

std::string errorBoxText(const platform::RuntimeError& error) {
  const auto* explanation = explanationFor(error.code());
  std::string text = explanation ? explanation->text : platform::errorMessage(error.code());
  std::string concerns = error.subject();
  // The subject and the cause are joined with ": ", and either may stand alone.
  if (!error.cause().empty()) concerns += (concerns.empty() ? "" : ": ") + error.cause();
  if (concerns.empty()) return text;
  // A "|" in a file name would break the line.
  for (char& ch : concerns) {
    if (ch == '|') ch = '?';
  }
  // Makes sure the subject-and-cause line starts below the explanation rather than on its last
  // line.
  if (!text.ends_with('|')) text += '|';
  return text + platform::cutToCells(concerns, BoxWidth);
}

void showBusy(Context& ctx) {
  redrawScreen(ctx);
  ctx.kit.messageBox(kit::PrintMode::Centre, BusyText, ErrorBox);
}

void handleError(Context& ctx, const platform::RuntimeError& error) {
  redrawScreen(ctx);
  if (const auto* failure = dynamic_cast<const platform::PrintFailure*>(&error)) {
    explainPrintFailure(ctx, *failure);
    return;
  }
  const auto* explanation = explanationFor(error.code());
  ctx.kit.messageBox(kit::PrintMode::Centre, errorBoxText(error), ErrorBox);
  // No redraw on this branch: exitProgram redraws itself when the answer is no, and ends the run
  // when it is yes.
  if (explanation && explanation->askToExit) {
    exitProgram(ctx);
  } else {
    redrawScreen(ctx);
  }
}

}  // namespace reelbase::shell
