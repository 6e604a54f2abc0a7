/*
 * Opens the printer named by the REELBASE_PRINTER setting as one write descriptor. printerTarget
 * classifies the setting, and the constructor either opens a device or file, or starts the spooler
 * or a shell command with posix_spawn, with a pipe feeding its standard input. write sends the
 * bytes with SIGPIPE held back and maps a failing errno to a run-time error. close, and the
 * destructor without reporting, end the program's input before waiting for it. Every error goes
 * through fail, which names the printer by name_.
 */
#include "platform/device/printer.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/runtime_error.h"

extern char** environ;

namespace reelbase::platform {

namespace {

// Holds SIGPIPE back in this thread while a pipe is written, so that a command that has died
// shows up as EPIPE instead of ending the program. A SIGPIPE raised meanwhile is taken away
// before the old signal mask returns.
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    // A SIGPIPE already pending before the guard is remembered, so the destructor leaves it in
    // place instead of discarding it.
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
      // With a zero time-out this takes the SIGPIPE signals raised by the writes until none is
      // pending, before the old mask could deliver them.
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

// Child processes start with the default signal handling and no blocked signals, whatever the
// program has set for itself; their output is thrown away so it cannot disturb the screen.
class SpawnSetup {
 public:
  explicit SpawnSetup(int input) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_adddup2(&actions_, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_init(&attributes_);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // Ignored signals stay ignored across exec, so these are set back to their default explicitly.
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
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

// {"lp", "-s", "-o", "raw"} gives "lp -s -o raw", the printer's name in errors.
std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

std::string statusText(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

// Device nodes live under /dev: a missing name there is a missing device, never a new file.
bool isDevicePath(const std::string& path) {
  // "/dev/usb/lp0" matches; "/devices/lp" does not, since the slash after dev is required.
  return path.rfind("/dev/", 0) == 0;
}

}  // namespace

PrinterTarget printerTarget(std::string_view setting) {
  if (setting.empty()) return {PrinterTarget::Kind::Spooler, {}};
  // "|cat > out.txt" is a Command running "cat > out.txt"; the '|' is dropped here, but name_
  // keeps the whole setting.
  if (setting.front() == '|') return {PrinterTarget::Kind::Command, std::string(setting.substr(1))};
  return {PrinterTarget::Kind::Device, std::string(setting)};
}

std::vector<std::string> defaultSpooler() {
  return {"lp", "-s", "-o", "raw"};
}

PrinterPort::PrinterPort(std::string_view setting, std::vector<std::string> spooler) {
  PrinterTarget target = printerTarget(setting);
  switch (target.kind) {
    case PrinterTarget::Kind::Spooler:
      name_ = joined(spooler);
      startProgram(spooler, true);
      break;
    case PrinterTarget::Kind::Command:
      name_ = std::string(setting);
      startProgram({"/bin/sh", "-c", target.target}, false);
      break;
    case PrinterTarget::Kind::Device:
      name_ = target.target;
      openDevice(target.target);
      break;
  }
}

PrinterPort::~PrinterPort() {
  output_.close();
  // Closing the pipe first gives the program end of input; waiting before that could block forever
  // on a program still reading.
  if (child_ > 0) waitForProgram();
}

void PrinterPort::openDevice(const std::string& path) {
  // Non-blocking open, so a pipe without a reader fails at once instead of waiting forever.
  int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (!isDevicePath(path)) flags |= O_CREAT;
  output_ = UniqueFd(::open(path.c_str(), flags, 0666));
  // After the open succeeds, the flags are set to O_APPEND alone, which clears O_NONBLOCK, so
  // later writes block.
  if (!output_.valid()) fail(error::DeviceUnavailable, std::strerror(errno));
  ::fcntl(output_.get(), F_SETFL, O_APPEND);
  struct stat status {};
  // On a character device ENOSPC becomes Out of paper in writeFailureCode; on anything else it
  // becomes Disk full.
  isCharacterDevice_ = ::fstat(output_.get(), &status) == 0 && S_ISCHR(status.st_mode);
}

void PrinterPort::startProgram(const std::vector<std::string>& arguments, bool searchPath) {
  if (arguments.empty()) fail(error::DeviceUnavailable, "no spooler command");
  int ends[2];
  // O_CLOEXEC keeps the write end out of the child, where it would hold the child's own input
  // open; the dup2 onto standard input gives the read end a descriptor without the flag.
  if (::pipe2(ends, O_CLOEXEC) != 0) fail(error::DeviceUnavailable, std::strerror(errno));
  // The read end is closed in this process when readEnd goes out of scope, after the child has its
  // copy.
  UniqueFd readEnd(ends[0]);
  output_ = UniqueFd(ends[1]);

  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  SpawnSetup setup(readEnd.get());
  int failure = searchPath ? posix_spawnp(&child_, argv[0], setup.actions(), setup.attributes(),
                                          argv.data(), environ)
                           : posix_spawn(&child_, argv[0], setup.actions(), setup.attributes(),
                                         argv.data(), environ);
  if (failure != 0) {
    // With no child left, the destructor has nothing to wait for.
    child_ = -1;
    output_.close();
    fail(error::DeviceUnavailable, std::strerror(failure));
  }
}

int PrinterPort::waitForProgram() {
  int status = 0;
  pid_t result;
  do {
    result = ::waitpid(child_, &status, 0);
  } while (result < 0 && errno == EINTR);
  // Reset so that a later close or the destructor does not wait for the same child again.
  child_ = -1;
  // With SIGCHLD ignored the system reaps the child itself and its status is lost; the bytes
  // were all taken, so that counts as success.
  return result < 0 ? 0 : status;
}

void PrinterPort::write(std::string_view bytes) {
  if (!output_.valid()) fail(error::DeviceUnavailable, "printer is closed");
  int failure;
  {
    // The guard's scope ends before fail throws, so the old signal mask is back before the error
    // leaves write.
    SigpipeGuard guard;
    failure = writeAll(output_.get(), bytes);
  }
  if (failure != 0) fail(writeFailureCode(failure), std::strerror(failure));
}

int PrinterPort::writeFailureCode(int errnoValue) const {
  switch (errnoValue) {
    case EPIPE:
      return error::DeviceUnavailable;
    case ENOSPC:
      return isCharacterDevice_ ? error::OutOfPaper : error::DiskFull;
    case EDQUOT:
    case EFBIG:
      return error::DiskFull;
    default:
      return error::DeviceFault;
  }
}

void PrinterPort::close() {
  int failure = output_.close();
  if (child_ > 0) {
    int status = waitForProgram();
    // Only exit status 0 succeeds: exit 1 reports "exit status 1", and a kill reports "killed by
    // signal" with its number. For a program, a failure while closing the pipe is not reported.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      fail(error::DeviceUnavailable, statusText(status));
    }
    return;
  }
  if (failure != 0) fail(writeFailureCode(failure), std::strerror(failure));
}

void PrinterPort::fail(int code, const std::string& cause) const {
  throw RuntimeError(code, name_, cause);
}

}  // namespace reelbase::platform
