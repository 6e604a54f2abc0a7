#pragma once

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/printer/print_failure.h"
#include "platform/printer/printer.h"

namespace reelbase::platform::testing {

// A user who presses Escape after the printer has asked `patience` times (never when negative);
// each question waits as long as asked, like the screen's watch.
class ScriptedWatch final : public PrintWatch {
 public:
  explicit ScriptedWatch(int patience = -1) : patience_(patience) {}
  bool cancelRequested(int waitMs) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    ++asked;
    return patience_ >= 0 && asked > patience_;
  }
  int asked = 0;

 private:
  int patience_;
};

// What a printer failure said, or code 0 when nothing failed.
struct Failure {
  int code = 0;
  std::string advice;
  bool cancelled = false;
  PrintRemedy remedy = PrintRemedy::None;
};

inline Failure failureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const PrintCancelled& cancelled) {
    return {cancelled.code(), cancelled.advice(), true, cancelled.remedy()};
  } catch (const PrintFailure& failure) {
    return {failure.code(), failure.advice(), false, failure.remedy()};
  }
  return {};
}

// True while a process of the group runs, or the group's first process is not reaped. An
// orphaned process that has ended waits for init to reap it, which is init's business.
inline bool groupAlive(pid_t group) {
  if (group <= 0) return false;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::string number = entry.path().filename().string();
    if (number.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(line.substr(close + 2));
    char state = 0;
    pid_t pid = std::stoi(number), parent = 0, pgrp = 0;
    fields >> state >> parent >> pgrp;
    if (pgrp != group) continue;
    if (state != 'Z' || pid == group) return true;
  }
  return false;
}

}  // namespace reelbase::platform::testing
