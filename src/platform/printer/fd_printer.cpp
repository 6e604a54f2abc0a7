#include "platform/printer/fd_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/printer/print_failure.h"

extern char** environ;

namespace reelbase::platform {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int PollMs = 50;

// Holds SIGPIPE back in this thread while a pipe is written, so that a command that has died
// shows up as EPIPE instead of ending the program. A SIGPIPE raised meanwhile is taken away
// before the old signal mask returns.
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &block, &previous_);
  }
  ~SigpipeGuard() {
    if (!wasPending_) {
      sigset_t pipeOnly;
      sigemptyset(&pipeOnly);
      sigaddset(&pipeOnly, SIGPIPE);
      timespec noWait{0, 0};
      while (sigtimedwait(&pipeOnly, nullptr, &noWait) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeGuard(const SigpipeGuard&) = delete;
  SigpipeGuard& operator=(const SigpipeGuard&) = delete;

 private:
  sigset_t previous_;
  bool wasPending_ = false;
};

// The command starts in a process group of its own, with the default signal handling and no
// blocked signals whatever the program has set for itself; its output is thrown away so it
// cannot disturb the screen, and its error output is kept for the failure message.
class SpawnSetup {
 public:
  SpawnSetup(int input, int errors) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_adddup2(&actions_, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions_, errors, STDERR_FILENO);
    posix_spawnattr_init(&attributes_);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGCHLD}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setpgroup(&attributes_, 0);
    posix_spawnattr_setflags(
        &attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// Device nodes that are missing are printers not plugged in, never new files: a missing name
// in /dev or its folders is unavailable. /dev/shm holds ordinary files.
bool inDeviceFolder(const std::string& path) {
  return path.rfind("/dev/", 0) == 0 && path.rfind("/dev/shm/", 0) != 0;
}

// The first line of the command's error output that holds anything.
std::string firstLine(int fd) {
  if (fd < 0) return {};
  char buffer[4096];
  ssize_t size = ::pread(fd, buffer, sizeof buffer, 0);
  if (size <= 0) return {};
  std::string text(buffer, static_cast<std::size_t>(size));
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) return line;
    start = end + 1;
  }
  return {};
}

std::string seconds(std::chrono::milliseconds limit) {
  return std::to_string((limit.count() + 999) / 1000);
}

}  // namespace

FdPrinter::FdPrinter(std::string name, const PrintRequest& request)
    : name_(std::move(name)), watch_(request.watch), idleLimit_(request.idleLimit) {}

std::unique_ptr<FdPrinter> FdPrinter::openPath(const std::string& path,
                                               const PrintRequest& request) {
  std::unique_ptr<FdPrinter> printer(new FdPrinter(path, request));
  struct stat status {};
  bool exists = ::stat(path.c_str(), &status) == 0;
  printer->isCharacterDevice_ = exists && S_ISCHR(status.st_mode);
  if (!exists && inDeviceFolder(path)) {
    printer->fail(error::DeviceUnavailable,
                  "There is no printer " + path + ".|Is it plugged in and switched on?");
  }
  // Non-blocking, so a pipe without a reader fails at once instead of waiting forever, and a
  // device that stops taking data never stops the screen.
  int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (!printer->isCharacterDevice_) flags |= O_APPEND | O_CREAT;
  printer->output_ = UniqueFd(::open(path.c_str(), flags, 0666));
  if (!printer->output_.valid()) {
    printer->fail(error::DeviceUnavailable,
                  "The printer " + path + " cannot be opened: " + std::strerror(errno) + ".");
  }
  return printer;
}

std::unique_ptr<FdPrinter> FdPrinter::startCommand(const std::string& command,
                                                   const PrintRequest& request) {
  std::unique_ptr<FdPrinter> printer(new FdPrinter("|" + command, request));
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) printer->writeFailed(errno);
  UniqueFd readEnd(ends[0]);
  printer->output_ = UniqueFd(ends[1]);
  ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
  printer->errors_ = UniqueFd(::memfd_create("reelbase-print-errors", MFD_CLOEXEC));

  std::string shell = "/bin/sh", dashC = "-c", text = command;
  char* argv[] = {shell.data(), dashC.data(), text.data(), nullptr};
  SpawnSetup setup(readEnd.get(), printer->errors_.valid() ? printer->errors_.get() : 2);
  pid_t child = -1;
  int failure = posix_spawn(&child, argv[0], setup.actions(), setup.attributes(), argv, environ);
  if (failure != 0) {
    printer->fail(error::DeviceUnavailable,
                  "The print command cannot be started: " + std::string(std::strerror(failure)));
  }
  printer->child_ = child;
  return printer;
}

FdPrinter::~FdPrinter() {
  output_.close();
  endCommand();
}

void FdPrinter::watchForCancel() {
  if (watch_ && watch_->cancelRequested(0)) {
    output_.close();
    endCommand();
    throw PrintCancelled(name_);
  }
}

void FdPrinter::write(std::string_view bytes) {
  if (!output_.valid()) fail(error::DeviceUnavailable, "The printer is closed.");
  watchForCancel();
  auto lastProgress = Clock::now();
  SigpipeGuard guard;
  while (!bytes.empty()) {
    ssize_t written = ::write(output_.get(), bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      lastProgress = Clock::now();
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) writeFailed(errno);
    pollfd ready{output_.get(), POLLOUT, 0};
    ::poll(&ready, 1, PollMs);
    watchForCancel();
    if (Clock::now() - lastProgress > idleLimit_) {
      fail(error::DeviceFault, "The printer took no data for " + seconds(idleLimit_) +
                                   " seconds,|so printing was stopped.");
    }
  }
}

// Waits, looking for Escape, while `busy` holds; a command that stays busy for the idle limit
// is ended.
void FdPrinter::waitWhile(const char* what, const std::function<bool()>& busy) {
  auto start = Clock::now();
  while (busy()) {
    if (watch_) {
      if (watch_->cancelRequested(PollMs)) {
        output_.close();
        endCommand();
        throw PrintCancelled(name_);
      }
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
    }
    if (Clock::now() - start > idleLimit_) {
      endCommand();
      fail(error::DeviceFault, std::string("The print command ") + what + " for " +
                                   seconds(idleLimit_) + " seconds,|so it was stopped.");
    }
  }
}

void FdPrinter::check() {
  if (child_ < 0 || !output_.valid()) return;
  std::optional<int> status;
  waitWhile("took nothing", [&] {
    status = commandStatus();
    int waiting = 0;
    return !status && ::ioctl(output_.get(), FIONREAD, &waiting) == 0 && waiting > 0;
  });
  if (status && *status != 0) commandFailed(*status);
}

PrintedTo FdPrinter::finish() {
  int failure = output_.close();
  if (child_ < 0) {
    if (failure != 0) writeFailed(failure);
    return {name_, ""};
  }
  std::optional<int> status;
  waitWhile("did not end", [&] {
    status = commandStatus();
    return !status;
  });
  if (*status != 0) commandFailed(*status);
  return {"the command " + name_.substr(1), ""};
}

std::optional<int> FdPrinter::commandStatus() {
  if (child_ < 0) return 0;
  int status = 0;
  pid_t result;
  do {
    result = ::waitpid(child_, &status, WNOHANG);
  } while (result < 0 && errno == EINTR);
  if (result == 0) return std::nullopt;
  child_ = -1;
  // With SIGCHLD ignored the system reaps the child itself and its status is lost; the bytes
  // were all taken, so that counts as success.
  return result < 0 ? 0 : status;
}

// Ends a command that still runs: SIGTERM to its process group, SIGKILL after a moment, and
// the process reaped.
void FdPrinter::endCommand() {
  if (child_ < 0) return;
  ::kill(-child_, SIGTERM);
  for (int tries = 0; tries < 20 && !commandStatus(); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  if (child_ < 0) return;
  ::kill(-child_, SIGKILL);
  int status = 0;
  while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
}

void FdPrinter::commandFailed(int status) {
  std::string how = WIFSIGNALED(status)
                        ? "was ended by signal " + std::to_string(WTERMSIG(status))
                        : "failed with exit status " + std::to_string(WEXITSTATUS(status));
  std::string said = firstLine(errors_.get());
  fail(error::DeviceUnavailable,
       boxLines("The print command " + how + (said.empty() ? "." : ":|" + said)));
}

void FdPrinter::writeFailed(int errnoValue) {
  if (errnoValue == EPIPE && child_ > 0) {
    // The command stopped reading: its status says why.
    output_.close();
    std::optional<int> status;
    waitWhile("did not end", [&] {
      status = commandStatus();
      return !status;
    });
    if (*status != 0) commandFailed(*status);
    fail(error::DeviceUnavailable, "The print command ended before|it had taken the whole list.");
  }
  switch (errnoValue) {
    case EPIPE:
      fail(error::DeviceUnavailable, "Nothing reads from the printer " + name_ + " any more.");
    case ENOSPC:
      if (isCharacterDevice_) {
        fail(error::OutOfPaper, "The printer " + name_ + " reports it has no paper.");
      }
      fail(error::DiskFull, boxLines("The disk that holds " + name_ + " is full."));
    case EDQUOT:
    case EFBIG:
      fail(error::DiskFull, boxLines("The disk that holds " + name_ + " is full."));
    default:
      fail(error::DeviceFault,
           boxLines("The printer " + name_ + " failed: " + std::strerror(errnoValue) + "."));
  }
}

void FdPrinter::fail(int code, const std::string& advice) {
  throw PrintFailure(code, name_, boxLines(advice));
}

}  // namespace reelbase::platform
