#include "shell/error_handler.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/printer/print_failure.h"
#include "shell/exit_command.h"
#include "shell/frame.h"

namespace reelbase::shell {

namespace {

struct Explanation {
  int code;
  const char* text;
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

const Explanation* explanationFor(int code) {
  for (const auto& explanation : Explanations) {
    if (explanation.code == code) return &explanation;
  }
  return nullptr;
}

// A printer failure gives the usual message for its code and then what went wrong and what the
// user can do about it; the box grows upwards for the extra lines. A cancelled job says only so.
void explainPrintFailure(Context& ctx, const platform::PrintFailure& failure) {
  std::string text = failure.advice();
  const auto* explanation = explanationFor(failure.code());
  if (explanation && !dynamic_cast<const platform::PrintCancelled*>(&failure)) {
    std::string usual = explanation->text;
    if (!usual.empty() && usual.back() == '|') usual.pop_back();
    text = usual + "|" + text;
  }
  int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '|'));
  int top = 9 - std::max(0, lines - 4);
  ctx.kit.messageBox(kit::PrintMode::Centre, text, kit::Rect{top, 10, 14, 70});
  redrawScreen(ctx);
}

}  // namespace

const char* errorHandlerMessage(int code) {
  const auto* explanation = explanationFor(code);
  return explanation ? explanation->text : nullptr;
}

void handleError(Context& ctx, const platform::RuntimeError& error) {
  redrawScreen(ctx);
  if (const auto* failure = dynamic_cast<const platform::PrintFailure*>(&error)) {
    explainPrintFailure(ctx, *failure);
    return;
  }
  const auto* explanation = explanationFor(error.code());
  if (!explanation) return;
  ctx.kit.messageBox(kit::PrintMode::Centre, explanation->text, kit::Rect{9, 10, 14, 70});
  if (explanation->askToExit) {
    exitProgram(ctx);
  } else {
    redrawScreen(ctx);
  }
}

}  // namespace reelbase::shell
