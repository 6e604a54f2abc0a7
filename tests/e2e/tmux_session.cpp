/*
 * Drives a command inside a detached tmux server of its own for end-to-end tests. The constructor
 * writes a tmux configuration and a run script into a private temporary directory, then starts a
 * session through that server's socket. Each later action (keys, text, resize, capture, display)
 * spawns another tmux client on the same socket through run; tmux() throws when that client fails.
 * The screen is read back by polling capture-pane, and styleAt replays a capture's colour escape
 * sequences to find one cell's colours. The command's exit status comes back through a file the
 * run script writes, which exitStatus and waitForExit poll.
 */
#include "e2e/tmux_session.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

// posix_spawnp is given an explicit environment, built from this process's own.
extern char** environ;

namespace reelbase::testing {
namespace {

constexpr auto PollInterval = 20ms;
// Each server has its own socket, so every object can use the same session name.
const std::string SessionName = "e2e";

// The session must not attach to, or be confused with, a tmux the tests may run under.
std::vector<std::string> childEnvironment() {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    if (variable.starts_with("TMUX=") || variable.starts_with("TMUX_PANE=")) continue;
    result.emplace_back(variable);
  }
  return result;
}

// The pointers refer to the strings' buffers, so the vector of strings must outlive the result.
// The final null pointer ends the list as argv and envp require.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& text : strings) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

// Each single quote becomes '\'' (close the quote, escaped quote, reopen), so it's becomes
// 'it'\''s'.
std::string quoteForShell(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A final newline adds no empty last line, but blank lines inside the text are kept: "a\n\nb\n"
// gives "a", "", "b".
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The digits between ';' or ':' are read as decimal numbers, and an empty field counts as 0. For
// example, "38;5;208" gives {38, 5, 208} and empty text gives {0}.
std::vector<int> sgrParameters(std::string_view text) {
  std::vector<int> parameters;
  int value = 0;
  for (char c : text) {
    if (c == ';' || c == ':') {
      parameters.push_back(value);
      value = 0;
    } else {
      value = value * 10 + (c - '0');
    }
  }
  parameters.push_back(value);
  return parameters;
}

// Applies one "ESC [ ... m" sequence as tmux writes it in captured lines.
void applySgr(std::string_view text, CellStyle& style) {
  const std::vector<int> p = sgrParameters(text);
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int code = p[i];
    if (code == 0)
      style = CellStyle{};
    else if (code == 1)
      style.bold = true;
    else if (code == 22)
      style.bold = false;
    else if (code >= 30 && code <= 37)
      style.foreground = code - 30;
    else if (code >= 90 && code <= 97)
      style.foreground = code - 90 + 8;
    else if (code == 39)
      style.foreground = -1;
    else if (code >= 40 && code <= 47)
      style.background = code - 40;
    else if (code >= 100 && code <= 107)
      style.background = code - 100 + 8;
    else if (code == 49)
      style.background = -1;
    else if ((code == 38 || code == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      (code == 38 ? style.foreground : style.background) = p[i + 2];
      // A 38;5;n or 48;5;n sequence takes the 256-colour index n and moves past its two extra
      // parameters.
      i += 2;
    }
  }
}

// The final byte of a control sequence whose parameters start at `from`.
std::size_t controlSequenceEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && (text[from] < 0x40 || text[from] > 0x7E)) ++from;
  // Returns text.size() when no final byte in the range 0x40 to 0x7E follows; styleAt treats that
  // as a cut-off sequence.
  return from;
}

bool isUtf8Continuation(char c) {
  // Continuation bytes have the form 10xxxxxx. Skipping them counts a two-byte "é" as one cell.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const CellStyle& style) {
  return out << "{fg " << style.foreground << ", bg " << style.background
             << (style.bold ? ", bold}" : "}");
}

TmuxSession::TmuxSession(const std::string& command, TmuxOptions options)
    : socket_((dir_ / "tmux.socket").string()) {
  // remain-on-exit keeps the pane after its command ends, so the last screen can still be
  // captured, and the empty format hides tmux's notice about it.
  dir_.write("tmux.conf",
             "set -g status off\n"
             "set -g default-shell /bin/sh\n"
             "set -g default-terminal " +
                 quoteForShell(options.term) +
                 "\n"
                 "set -g remain-on-exit on\n"
                 "set -g remain-on-exit-format ''\n");
  writeScript(command, options);
  const std::filesystem::path directory =
      options.directory.empty() ? std::filesystem::current_path() : options.directory;
  std::vector<std::string> arguments{"-f",          (dir_ / "tmux.conf").string(),
                                     "new-session", "-d",
                                     "-s",          SessionName,
                                     "-x",          std::to_string(options.columns),
                                     "-y",          std::to_string(options.rows),
                                     "-c",          directory.string()};
  // These two come first, so a caller's own entries, such as LC_ALL=C, are passed after them on
  // the command line.
  options.environment.insert(options.environment.begin(),
                             {{"LC_ALL", "C.UTF-8"}, {"LANG", "C.UTF-8"}});
  for (const auto& [name, value] : options.environment) {
    arguments.insert(arguments.end(), {"-e", name + "=" + value});
  }
  // The session runs the script rather than the command itself, so the script can record the exit
  // status.
  arguments.push_back("/bin/sh " + quoteForShell((dir_ / "run.sh").string()));
  tmux(arguments);
}

TmuxSession::~TmuxSession() {
  kill();
}

void TmuxSession::kill() {
  // This uses run and not tmux, so a server that has already ended does not throw. The destructor
  // calls this again after a test has called kill.
  run({"kill-server"});
}

void TmuxSession::writeScript(const std::string& command, const TmuxOptions& options) const {
  const std::string status = quoteForShell((dir_ / "status").string());
  // A subshell, so that an exit in the command still records the status.
  std::string script = "(\n" + command + "\n)\n";
  // The status is written to a .new file and then renamed, so exitStatus reads either no file or a
  // complete one.
  script += "echo $? > " + status + ".new && mv " + status + ".new " + status + "\n";
  // exec replaces the script's shell with an interactive one whose prompt "e2e$ " tests wait for.
  if (options.keepShell) script += "PS1='e2e$ ' exec /bin/sh -i\n";
  dir_.write("run.sh", script);
}

bool TmuxSession::available() {
  return std::system("tmux -V >/dev/null 2>&1") == 0;
}

TmuxSession::Outcome TmuxSession::run(const std::vector<std::string>& arguments) const {
  // -u makes the client use UTF-8, and -S selects this object's private socket.
  std::vector<std::string> argv{"tmux", "-u", "-S", socket_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  int output[2];
  if (pipe(output) != 0) throw std::runtime_error("cannot create a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output and standard error both go into the pipe, so the error text ends up in the
  // exception.
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  posix_spawn_file_actions_addclose(&actions, output[1]);
  std::vector<std::string> environment = childEnvironment();
  pid_t pid = 0;
  // The temporary vectors from pointers() live until the end of this full expression, so their
  // data stays valid for the call.
  const int spawned = posix_spawnp(&pid, "tmux", &actions, nullptr, pointers(argv).data(),
                                   pointers(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end; otherwise read would never see end-of-file once tmux exits.
  close(output[1]);
  Outcome outcome;
  char buffer[4096];
  ssize_t count = 0;
  // Reading continues through EINTR and stops at end-of-file or any other error.
  while ((count = read(output[0], buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR)) {
    if (count > 0) outcome.output.append(buffer, static_cast<std::size_t>(count));
  }
  close(output[0]);
  // A spawn failure reports 127 with the error text. This happens after the pipe has been drained
  // and closed.
  if (spawned != 0) return {127, std::string("cannot start tmux: ") + std::strerror(spawned)};
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A client killed by a signal is reported as 128 plus the signal number, as a shell would report
  // it.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments) const {
  Outcome outcome = run(arguments);
  if (outcome.status != 0) {
    std::string command = "tmux";
    for (const std::string& argument : arguments) command += " " + argument;
    throw std::runtime_error(command + " failed (" + std::to_string(outcome.status) +
                             "): " + outcome.output);
  }
  return std::move(outcome.output);
}

void TmuxSession::sendKeys(std::initializer_list<std::string_view> keys) {
  std::vector<std::string> arguments{"send-keys", "-t", SessionName};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

void TmuxSession::sendText(std::string_view text) {
  tmux({"send-keys", "-t", SessionName, "-l", std::string(text)});
}

void TmuxSession::resize(int columns, int rows) {
  tmux({"resize-window", "-t", SessionName, "-x", std::to_string(columns), "-y",
        std::to_string(rows)});
}

std::string TmuxSession::screen() const {
  std::string text = tmux({"capture-pane", "-p", "-t", SessionName});
  // The final newline is dropped, so a screen of n lines holds n - 1 newlines.
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

std::string TmuxSession::screenWithAttributes() const {
  // -e keeps the colour escape sequences in the captured lines.
  return tmux({"capture-pane", "-p", "-e", "-t", SessionName});
}

std::string TmuxSession::display(std::string_view format) const {
  std::string text = tmux({"display-message", "-p", "-t", SessionName, std::string(format)});
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

std::string TmuxSession::line(int row) const {
  const std::vector<std::string> lines = splitLines(screen());
  // Row 0, or a row past the captured lines, gives an empty string.
  return row >= 1 && row <= static_cast<int>(lines.size()) ? lines[row - 1] : std::string();
}

// Attributes carry over from cell to cell and from line to line in tmux's capture.
CellStyle TmuxSession::styleAt(int row, int column) const {
  // style is not reset between lines, because colours set on one line carry over to the next.
  const std::vector<std::string> lines = splitLines(screenWithAttributes());
  CellStyle style;
  for (int current = 1; current <= static_cast<int>(lines.size()); ++current) {
    const std::string& text = lines[current - 1];
    int cell = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Only CSI sequences (ESC [) are parsed. A sequence cut off at the end of the line stops the
      // scan of that line.
      if (text[i] == '\033' && i + 1 < text.size() && text[i + 1] == '[') {
        const std::size_t end = controlSequenceEnd(text, i + 2);
        if (end == text.size()) break;
        // Only sequences ending in 'm' change the style; all other control sequences are skipped
        // over.
        if (text[end] == 'm') applySgr(std::string_view(text).substr(i + 2, end - i - 2), style);
        i = end;
      } else if (!isUtf8Continuation(text[i])) {
        // A cell is counted at its first byte, so the first character of a line is column 1.
        ++cell;
        if (current == row && cell == column) return style;
      }
    }
    // Lines after the requested row are not read.
    if (current == row) break;
  }
  return style;  // a cell past the end of the captured line keeps the last colours
}

bool TmuxSession::waitFor(std::string_view text, Duration timeout) const {
  return waitUntil(
      [text](const std::string& screen) { return screen.find(text) != std::string::npos; },
      timeout);
}

bool TmuxSession::waitUntil(const std::function<bool(const std::string& screen)>& condition,
                            Duration timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The condition is tested before the deadline, so a screen that already matches returns true
    // even with a zero timeout.
    if (condition(screen())) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(PollInterval);
  }
}

std::optional<int> TmuxSession::exitStatus() const {
  if (!dir_.exists("status")) return std::nullopt;
  // The run script writes the status followed by a newline, for example "3\n", which stoi reads as
  // 3.
  return std::stoi(dir_.read("status"));
}

bool TmuxSession::waitForExit(Duration timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!exitStatus()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(PollInterval);
  }
  return true;
}

std::filesystem::path reelbaseBinary() {
  // REELBASE_BINARY_DIR must expand to a string literal, because it is joined to the suffix at
  // compile time.
  return REELBASE_BINARY_DIR "/src/reelbase";
}

std::filesystem::path terminalProbeBinary() {
  return REELBASE_BINARY_DIR "/tests/e2e/probe/terminal_probe";
}

bool waitForMenu(const TmuxSession& session, TmuxSession::Duration timeout) {
  return session.waitUntil(
      [](const std::string& screen) {
        // Push buttons are drawn as "< Label >", so the absence of "< " means no window with a
        // button is open.
        return screen.find("Movies  Utilities  Reports  Help") != std::string::npos &&
               screen.find("< ") == std::string::npos;
      },
      timeout);
}

void typeFields(TmuxSession& session, std::initializer_list<std::string_view> fields) {
  // Tab is sent only between fields. An empty field still moves on: {"a", "", "b"} types a, Tab,
  // Tab, b.
  bool first = true;
  for (auto field : fields) {
    if (!first) session.sendKeys({"Tab"});
    first = false;
    if (!field.empty()) session.sendText(field);
  }
}

}  // namespace reelbase::testing
