/*
 * Runs collectFigures on a thread over a snapshot the object owns, and passes results back through
 * one mutex-guarded Shared block: first the first page as soon as the callback gives it, then the
 * figures or the failure with done set. stop or the destructor stops the snapshot and joins the
 * thread; figures() joins, drops the snapshot, then rethrows the failure or returns the figures.
 */
#include "stats/counting.h"

#include <condition_variable>
#include <mutex>

#include "stats/collect.h"

namespace reelbase::stats {

struct Counting::Shared {
  std::mutex mutex;
  std::condition_variable over;
  bool done = false;
  bool firstPageNew = false;  // in, and not yet taken
  std::optional<Figures> firstPage;
  std::optional<Figures> figures;
  std::exception_ptr failure;
};

Counting::Counting(const std::filesystem::path& catalogue)
    : shared_(std::make_shared<Shared>()), snapshot_(std::make_unique<store::Snapshot>(catalogue)) {
  thread_ = std::thread([shared = shared_, snapshot = snapshot_.get()] {
    std::optional<Figures> figures;
    std::exception_ptr failure;
    try {
      figures = collectFigures(*snapshot, [&shared](const Figures& firstPage) {
        std::lock_guard lock(shared->mutex);
        shared->firstPage = firstPage;
        shared->firstPageNew = true;
        shared->over.notify_all();
      });
    } catch (const store::Stopped&) {
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard lock(shared->mutex);
    shared->figures = std::move(figures);
    shared->failure = failure;
    shared->done = true;
    shared->over.notify_all();
  });
}

Counting::~Counting() {
  stop();
}

bool Counting::wait(std::chrono::milliseconds timeout) {
  std::unique_lock lock(shared_->mutex);
  // Also wakes on a new first page, returning false, so the caller can show that page before the
  // end.
  shared_->over.wait_for(lock, timeout, [this] { return shared_->done || shared_->firstPageNew; });
  return shared_->done;
}

std::optional<Figures> Counting::firstPage() {
  std::lock_guard lock(shared_->mutex);
  // Cleared so that the next wait does not wake at once for a page already taken.
  shared_->firstPageNew = false;
  return shared_->firstPage;
}

void Counting::stop() {
  // Once figures() has joined, this returns here, before it would touch the snapshot that
  // figures() reset.
  if (!thread_.joinable()) return;
  snapshot_->stop();
  thread_.join();
}

const Figures& Counting::figures() {
  if (thread_.joinable()) thread_.join();
  snapshot_.reset();  // the read ends: the program may write again
  if (shared_->failure) std::rethrow_exception(shared_->failure);
  return shared_->figures.value();
}

}  // namespace reelbase::stats
