/*
 * Runs one piece of lookup work on a worker thread while the calling thread shows a wait window
 * and polls the terminal every PollMs for Escape. Escape only raises the client's cancel flag. The
 * worker stores any exception and sets done; the caller then joins it, closes the window and
 * rethrows.
 */
#include "lookup_screen/work_beside.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

namespace reelbase::lookup_screen {

namespace {

constexpr int WaitWindow = 9;
constexpr int PollMs = 50;

void openWaitWindow(kit::Kit& kit, std::string_view sourceName) {
  kit::WindowSpec spec;
  spec.inner = kit::Rect{10, 25, 12, 55};
  kit.openWindow(WaitWindow, spec);
  kit.locate(1, 1);
  kit.print("Looking up\u2026 " + std::string(sourceName), kit::PrintMode::Centre);
  kit.locate(3, 1);
  kit.print("Esc Cancels", kit::PrintMode::Centre);
  kit.present();
}

}  // namespace

void workBeside(kit::Kit& kit, net::HttpClient& client, std::string_view sourceName,
                const std::function<void()>& work) {
  // The flag is cleared first so that an Escape from an earlier lookup cannot cancel this one.
  client.cancelFlag() = false;
  openWaitWindow(kit, sourceName);
  std::atomic<bool> done{false};
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    done = true;
  });
  while (!done) {
    auto event = kit.terminal().pollEvent(PollMs);
    if (event && event->is(platform::Key::Escape)) client.cancelFlag() = true;
    // A scripted terminal answers at once; the network is given its moment either way.
    if (!event) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  worker.join();
  kit.closeWindow(WaitWindow);
  kit.present();
  // failure is read only after join, which makes the worker's write to it visible here.
  if (failure) std::rethrow_exception(failure);
}

}  // namespace reelbase::lookup_screen
