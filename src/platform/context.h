#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "platform/kit/kit.h"
#include "platform/kit/menu_bar.h"
#include "platform/terminal/terminal.h"
#include "platform/workspace.h"

namespace reelbase {

// The one application context handed to every command of the screen: the workspace (directory,
// database, devices, clock) with the terminal and the kit drawn on it, and the menu bar. Nothing of it is global, so two programs can run side by side in one test process.
class Context : public Workspace {
 public:
  Context(platform::Terminal& terminal, Environment environment, const platform::Clock& clock);

  platform::Terminal& terminal;
  kit::Kit kit;
  kit::MenuBar menu;

  // The screen frame, installed by the shell: the background alone, and the full redraw
  // (menu bar defined, background drawn, menu bar shown).
  std::function<void()> drawBackground;
  std::function<void()> redrawScreen;

  // Called after movies were added to the catalogue in bulk (an import), for parts of the program
  // that keep something derived from it; empty when nobody listens.
  std::function<void()> catalogueChanged;

  // What a command keeps for the rest of the run, made by `make` on first use (the find keeps
  // its engine with the folded copy of the catalogue, so later finds start from the copy). One
  // of each type; the context does not know the types.
  template <typename T, typename Make>
  T& keptForRun(Make make) {
    std::shared_ptr<void>& kept = keptForRun_[std::type_index(typeid(T))];
    if (!kept) kept = std::shared_ptr<T>(make());
    return *std::static_pointer_cast<T>(kept);
  }

  // What a part installs for a part below it to call (the shell installs the online lookup that
  // F6 runs in the movie form); nothing when none was installed.
  template <typename T>
  void install(std::shared_ptr<T> part) {
    keptForRun_[std::type_index(typeid(T))] = std::move(part);
  }
  template <typename T>
  T* installed() const {
    auto found = keptForRun_.find(std::type_index(typeid(T)));
    return found == keptForRun_.end() ? nullptr : static_cast<T*>(found->second.get());
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> keptForRun_;
};

}  // namespace reelbase
