/*
 * Builds the reports' double-framed window 1 in two forms. One is the printing window with its
 * Escape hint. The other is the print-to-file prompt, which loops until the name given is not one
 * of the program's own files. The name is returned with window 1 still open, so the caller's
 * progress text can stand in it.
 */
#include "reports/windows.h"

#include "platform/base/text.h"
#include "platform/kit/dialog_runners.h"
#include "reports/messages.h"

namespace reelbase::reports {

namespace {

constexpr int Window = 1;

kit::WindowSpec reportWindow(kit::Rect inner, std::string title) {
  kit::WindowSpec spec;
  spec.inner = inner;
  spec.style = kit::FrameStyle::Double;
  spec.title = std::move(title);
  return spec;
}

// Row 8 lies on the bottom frame line of the seven-row window.
const kit::PromptLayout FilePrompt{.inner = {6, 11, 12, 50},
                                   .label = "File Name: ",
                                   .labelMode = kit::PrintMode::Wrap,
                                   .boxLeft = 14,
                                   .boxRight = 30,
                                   .visibleWidth = 14,
                                   .maxLength = 13,
                                   .okRow = 8,
                                   .okColumn = 15,
                                   .initialText = "MOVIES.LST",
                                   .fieldColours = {0, 7},
                                   .style = kit::FrameStyle::Double,
                                   .title = "Print to File"};

}  // namespace

void openPrintingWindow(Context& ctx) {
  ctx.kit.openWindow(Window, reportWindow({6, 11, 8, 50}, "Printing"));
  // The hint sits on row 3, and Progress draws the count on row 2 of the same window.
  ctx.kit.locate(3, 2);
  ctx.kit.print("Escape cancels printing", kit::PrintMode::Centre);
  ctx.kit.present();
}

void closePrintingWindow(Context& ctx) {
  ctx.kit.closeWindow(Window);
}

// The name window is shown again, with the name typed, after a name of the program's own files.
std::optional<std::string> askFileName(Context& ctx) {
  kit::Kit& kit = ctx.kit;
  kit::PromptLayout layout = FilePrompt;
  std::string typed = layout.initialText;
  for (;;) {
    // The pointer from c_str stays valid only while typed is unchanged. typed is reassigned only
    // after the prompt has run, and this line resets the pointer before the next prompt opens.
    layout.initialText = typed.c_str();
    kit::openPrompt(kit, layout);
    if (!kit::runPrompt(kit)) {
      kit.closeWindow(Window);
      return std::nullopt;
    }
    typed = kit.fieldText(1);
    std::string name = fileNameFor(typed);
    // The check is made on the mapped name, so typing CON is judged as Movies.Lst.
    if (!ctx.isOwnFile(name, ctx.directory.root())) return name;
    // The prompt is closed before the refusal box, and the next pass of the loop reopens it
    // showing the refused text.
    kit.closeWindow(Window);
    kit.messageBox(kit::PrintMode::Centre, name + std::string(messages::OwnFileRefused),
                   kit::WideBox);
  }
}

std::string fileNameFor(const std::string& typed) {
  // For example, "con" or "Con" becomes "Movies.Lst". Any other text is returned unchanged, blanks
  // included.
  return platform::upperAscii(typed) == "CON" ? "Movies.Lst" : typed;
}

}  // namespace reelbase::reports
