#pragma once

#include <functional>
#include <memory>

#include "platform/kit/kit.h"
#include "platform/kit/menu_bar.h"
#include "platform/terminal/terminal.h"
#include "platform/workspace.h"

namespace reelbase::find {
class Finder;
}

namespace reelbase::catalogue {
class FormLookup;
}

namespace reelbase {

// The one application context handed to every command of the screen: the workspace (directory,
// database, devices, clock) with the terminal and the kit drawn on it, the menu bar and the
// error trap. Nothing of it is global, so two programs can run side by side in one test process.
class Context : public Workspace {
 public:
  Context(platform::Terminal& terminal, Environment environment, const platform::Clock& clock);

  platform::Terminal& terminal;
  kit::Kit kit;
  kit::MenuBar menu;

  // Armed by the commands that print or copy files; disarmed at every main-loop entry.
  bool errorTrapArmed = false;

  // The screen frame, installed by the shell: the background alone, and the full redraw
  // (menu bar defined, background drawn, menu bar shown).
  std::function<void()> drawBackground;
  std::function<void()> redrawScreen;

  // Called after movies were added to the catalogue in bulk (an import), for parts of the program
  // that keep something derived from it; empty when nobody listens.
  std::function<void()> catalogueChanged;

  // The find's engine with its folded copy of the catalogue: made by the first find and kept
  // for the rest of the run, so later finds start from the copy.
  std::shared_ptr<find::Finder> finder;

  // What F6 does in the movie form, installed by the shell (the online lookup sits above the
  // catalogue); none: F6 does nothing.
  std::shared_ptr<catalogue::FormLookup> formLookup;
};

}  // namespace reelbase
