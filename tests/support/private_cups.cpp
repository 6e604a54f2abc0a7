/*
 * Starts a private `cupsd` from config files written into a temporary directory, for printing
 * tests. That `cupsd` listens only on a Unix socket in the same directory. When the binary is
 * missing or the socket never answers, the constructor records `skipReason_` instead of throwing.
 * `run`, `addQueue` and `waitIdle` shell out to CUPS command-line tools with `CUPS_SERVER` set to
 * `server()`. `RawListener` accepts TCP connections on a loopback port on its own thread and
 * appends every byte it reads into one buffer. `received` waits until at least one connection has
 * ended.
 */
#include "support/private_cups.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace reelbase::testing {

namespace {

constexpr const char* Cupsd = "/usr/sbin/cupsd";

// The only `Listen` line is the socket in the directory, and the locations allow every client
// without authentication.
std::string configuration(const std::filesystem::path& dir) {
  return "Listen " + (dir / "cups.sock").string() +
         "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
         "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
         "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
}

std::string filesConfiguration(const std::filesystem::path& dir) {
  auto at = [&](const char* name) { return (dir / name).string(); };
  return "FileDevice Yes\nServerRoot " + dir.string() + "\nRequestRoot " + at("spool") +
         "\nTempDir " + at("spool/tmp") + "\nStateDir " + at("state") + "\nCacheDir " +
         at("cache") + "\nAccessLog " + at("log/access_log") + "\nErrorLog " + at("log/error_log") +
         "\nPageLog " + at("log/page_log") + "\n";
}

// Connecting succeeds only once `cupsd` is listening; a path longer than `sun_path` is truncated
// by `snprintf`.
bool answers(const std::string& socketPath) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

// Both failure paths leave a readable reason and return normally, so a test can check it and skip.
PrivateCups::PrivateCups() {
  if (::access(Cupsd, X_OK) != 0) {
    skipReason_ = std::string("cupsd cannot run here: ") + Cupsd +
                  " is missing (scripts/install-deps installs cups)";
    return;
  }
  if (!start()) {
    skipReason_ =
        "cupsd cannot run here: it did not answer on its socket within 10 seconds; "
        "its log: " +
        errorLog();
  }
}

bool PrivateCups::start() {
  std::filesystem::permissions(dir_.path(), std::filesystem::perms(0755));
  for (const char* sub : {"spool", "log", "state", "cache", "ppd"}) {
    std::filesystem::create_directories(dir_ / sub);
  }
  // These two directories are made writable by everyone, with the sticky bit set.
  for (const char* open : {"spool/tmp", "out"}) {
    std::filesystem::create_directories(dir_ / open);
    std::filesystem::permissions(dir_ / open, std::filesystem::perms(01777));
  }
  dir_.write("cupsd.conf", configuration(dir_.path()));
  dir_.write("cups-files.conf", filesConfiguration(dir_.path()));
  std::string config = (dir_ / "cupsd.conf").string(), files = (dir_ / "cups-files.conf").string();
  // The arguments are held in local strings so `data()` yields the non-const `char*` that
  // `posix_spawn` needs. `-f` keeps `cupsd` in the foreground, so `pid_` is the daemon itself.
  std::string program = Cupsd, foreground = "-f", c = "-c", s = "-s";
  char* argv[] = {program.data(), foreground.data(), c.data(), config.data(),
                  s.data(),       files.data(),      nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The daemon's stdout and stderr go to /dev/null; its diagnostics are read from the error log
  // instead.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  int failure = posix_spawn(&pid_, Cupsd, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) {
    pid_ = -1;
    return false;
  }
  // Polls the socket 200 times, 50 ms apart, which gives the 10 seconds named in the constructor's
  // message.
  for (int tries = 0; tries < 200; ++tries) {
    if (answers(server())) return true;
    int status = 0;
    // If the daemon has already exited, it is reaped here and the wait ends early with `pid_` set
    // to -1.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    ::usleep(50000);
  }
  return false;
}

PrivateCups::~PrivateCups() {
  // `pid_` is -1 after a failed start, so there is nothing to signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGCONT);  // a test may have stopped it
  ::kill(pid_, SIGTERM);
  int status = 0;
  // Gives the daemon up to 100 × 50 ms, that is 5 s, to exit after `SIGTERM`, then kills it and
  // waits for it.
  for (int tries = 0; tries < 100; ++tries) {
    if (::waitpid(pid_, &status, WNOHANG) == pid_) return;
    ::usleep(50000);
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, &status, 0);
}

bool PrivateCups::run(const std::string& commandLine) const {
  // The command runs through the shell with its output discarded; it succeeds only on exit status
  // 0.
  std::string line = "CUPS_SERVER='" + server() + "' " + commandLine + " >/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

bool PrivateCups::addQueue(const std::string& name, const std::string& device,
                           const std::string& model) {
  // `-E` after `-p` enables the queue and lets it accept jobs; `-v` sets the device URI and `-m`
  // the model.
  return run("lpadmin -p " + name + " -E -v '" + device + "' -m '" + model + "'");
}

// Every 100 ms, lists the queue's pending jobs into a file; a successful run with an empty listing
// means no jobs remain.
bool PrivateCups::waitIdle(const std::string& queue, std::chrono::seconds limit) const {
  auto end = std::chrono::steady_clock::now() + limit;
  std::string listing = (dir_ / "jobs.txt").string();
  while (std::chrono::steady_clock::now() < end) {
    std::string line =
        "CUPS_SERVER='" + server() + "' lpstat -o " + queue + " > '" + listing + "' 2>&1";
    if (std::system(line.c_str()) == 0 && readBytes(listing).empty()) return true;
    ::usleep(100000);
  }
  return false;
}

std::string PrivateCups::errorLog() const {
  std::filesystem::path log = dir_ / "log" / "error_log";
  // The log may not exist yet if `cupsd` never wrote to it.
  return std::filesystem::exists(log) ? readBytes(log) : std::string("(none)");
}

// The zeroed port makes the kernel pick a free one, which `getsockname` then reads back.
RawListener::RawListener() {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  ::listen(socket_, 4);
  thread_ = std::thread([this] { serve(); });
}

RawListener::~RawListener() {
  // `serve` notices the flag within one 50 ms poll timeout, so the join doesn't hang.
  stopping_ = true;
  thread_.join();
  ::close(socket_);
}

// Connections are served one at a time; each is read until end of file or an error, and then
// counted in `finished_`.
void RawListener::serve() {
  while (!stopping_) {
    pollfd waiting{socket_, POLLIN, 0};
    if (::poll(&waiting, 1, 50) <= 0) continue;
    int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    char buffer[65536];
    for (;;) {
      ssize_t size = ::read(connection, buffer, sizeof buffer);
      if (size <= 0) break;
      std::lock_guard lock(mutex_);
      bytes_.append(buffer, static_cast<std::size_t>(size));
    }
    ::close(connection);
    ++finished_;
  }
}

// Polls every 50 ms until one connection has finished or the limit passes. It returns whatever
// bytes have arrived by then, which may be empty after a timeout.
std::string RawListener::received(std::chrono::seconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (finished_ == 0 && std::chrono::steady_clock::now() < end) ::usleep(50000);
  std::lock_guard lock(mutex_);
  return bytes_;
}

}  // namespace reelbase::testing
