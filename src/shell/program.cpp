#include "shell/program.h"

#include <filesystem>

#include "catalogue/commands.h"
#include "model/schema.h"
#include "lookup_screen/screen_form_lookup.h"
#include "platform/base/runtime_error.h"
#include "platform/files/program_files.h"
#include "restore/restore_journal.h"
#include "settings/settings.h"
#include "shell/dispatch.h"
#include "shell/error_handler.h"
#include "shell/frame.h"
#include "shell/overdue_notice.h"

namespace reelbase::shell {

namespace {

constexpr const char* VersionText =
    "The Reelbase|Version 2.5|A catalogue for your own movie collection|"
    "Free software: use it, share it, keep your films in order|";

}  // namespace

Program::Program(Context& ctx, bool displayHasColours)
    : ctx_(ctx), displayHasColours_(displayHasColours) {
  ctx_.drawBackground = [this] { drawBackground(ctx_); };
  ctx_.redrawScreen = [this] { redrawScreen(ctx_); };
  ctx_.install<catalogue::FormLookup>(lookup_screen::makeFormLookup());
}

RunResult Program::run() {
  try {
    startUp();
    mainLoop();
  } catch (const platform::ProgramEnd& end) {
    return RunResult{end.status(), end.message()};
  } catch (const platform::ScriptEnded&) {
    return RunResult{};
  } catch (const platform::RuntimeError& error) {
    return RunResult{1, platform::errorReport(error)};
  }
}

void Program::startUp() {
  restore::tidyAfterRestore(ctx_.directory.root());
  checkDisplay();
  ctx_.menu.init();
  ctx_.kit.resetTables();
  redrawScreen(ctx_);
  drawBackground(ctx_);
  showVersion();
  createMissingFiles();
}

// The program draws into a colour text terminal; a terminal without colours cannot show it.
void Program::checkDisplay() {
  if (displayHasColours_) return;
  ctx_.kit.screen().clear(platform::colour::White, platform::colour::Black);
  ctx_.kit.screen().write(1, 1, "Sorry, You need CGA, EGA, MCGA, or VGA to run this program",
                          platform::colour::White, platform::colour::Black);
  ctx_.kit.present();
  throw platform::ProgramEnd(1, "Sorry, You need CGA, EGA, MCGA, or VGA to run this program");
}

void Program::showVersion() {
  ctx_.kit.messageBox(kit::PrintMode::Centre, VersionText, kit::WideBox);
}

// An empty catalogue (left by a first start that was killed before its one transaction) counts
// as missing.
bool Program::catalogueMissing() const {
  if (!ctx_.directory.exists(platform::CatalogueFile)) return true;
  std::error_code error;
  return std::filesystem::file_size(ctx_.directory.pathOf(platform::CatalogueFile), error) == 0 &&
         !error;
}

// A catalogue that lacks some of its indexes gets them back. Only a busy catalogue is told here;
// any other fault of the file shows when a command opens it.
void Program::completeCatalogue() {
  try {
    catalogue::completeCatalogue(ctx_.database);
  } catch (const platform::RuntimeError& error) {
    ctx_.closeAll();
    if (error.code() == platform::error::CatalogueBusy) showBusy(ctx_);
  }
  ctx_.closeAll();
}

void Program::createMissingFiles() {
  if (catalogueMissing()) {
    catalogue::createDatabase(ctx_);
  } else {
    completeCatalogue();
  }
  if (!ctx_.directory.exists(platform::ColourFile)) settings::chooseScreenColour(ctx_);
  ctx_.closeAll();
  if (!ctx_.directory.exists(platform::NameFile)) {
    settings::askLibraryName(ctx_);
    redrawScreen(ctx_);
  }
}

// The main-loop entry: a fresh screen, every file and table closed.
void Program::enterMainLoop() {
  redrawScreen(ctx_);
  ctx_.closeAll();
}

void Program::mainLoop() {
  enterMainLoop();
  showOverdueNotice(ctx_);
  for (;;) {
    try {
      for (;;) {
        ctx_.closeAll();
        ctx_.menu.readKey();
        while (ctx_.menu.choicePending()) dispatch(ctx_);
      }
    } catch (const platform::RuntimeError& error) {
      // Another program holding the catalogue is no fault of this one: tell it and go on. Any
      // other error that reaches here (the dispatch handles those of the commands whose row
      // says so) ends the run with the report.
      if (error.code() != platform::error::CatalogueBusy) throw;
      ctx_.closeAll();
      showBusy(ctx_);
      enterMainLoop();
    }
  }
}

}  // namespace reelbase::shell
