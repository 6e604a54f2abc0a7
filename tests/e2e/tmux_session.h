#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace reelbase::testing {

using namespace std::chrono_literals;

// The colours of one cell as the terminal shows them: ANSI colour numbers (0-7, bright 8-15,
// higher for the 256-colour palette), -1 for the terminal's default.
struct CellStyle {
  int foreground = -1;
  int background = -1;
  bool bold = false;

  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};
std::ostream& operator<<(std::ostream& out, const CellStyle& style);

struct TmuxOptions {
  std::filesystem::path directory;  // working directory; empty: the test's own
  std::vector<std::pair<std::string, std::string>> environment;
  std::string term = "tmux-256color";  // what tmux itself is
  int columns = 80;
  int rows = 25;
  // After the command an interactive shell (prompt "e2e$ ") takes over the pane, so a test
  // can check that the terminal is usable again.
  bool keepShell = false;
};

// A command running in a detached tmux session of its own (own server socket, so tests do not
// clash), driven with tmux send-keys and read with tmux capture-pane. The session is killed
// when the object goes.
class TmuxSession {
 public:
  using Duration = std::chrono::milliseconds;
  static constexpr Duration DefaultTimeout = 10s;

  explicit TmuxSession(const std::string& command, TmuxOptions options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Whether tmux can be run at all.
  static bool available();

  // Key names as tmux knows them: "F1", "Escape", "C-x", "M-m", "Enter", "Tab", "BTab", "Up".
  void sendKeys(std::initializer_list<std::string_view> keys);
  void sendText(std::string_view text);  // typed literally
  void resize(int columns, int rows);
  // Ends the session as a closed terminal window does: the terminal goes away under the command.
  void kill();

  // The visible screen as lines joined by '\n' (trailing blanks dropped by tmux); with
  // attributes, the lines carry the escape sequences of their colours.
  std::string screen() const;
  std::string screenWithAttributes() const;
  std::string line(int row) const;  // counted from 1
  CellStyle styleAt(int row, int column) const;
  // A tmux format about the pane, e.g. "#{cursor_flag} #{cursor_x},#{cursor_y}".
  std::string display(std::string_view format) const;

  // Polls the screen until it contains the text (or the condition holds) or the time is out.
  bool waitFor(std::string_view text, Duration timeout = DefaultTimeout) const;
  bool waitUntil(const std::function<bool(const std::string& screen)>& condition,
                 Duration timeout = DefaultTimeout) const;

  // The command's exit status once it has ended.
  std::optional<int> exitStatus() const;
  bool waitForExit(Duration timeout = DefaultTimeout) const;

 private:
  struct Outcome {
    int status = 0;
    std::string output;
  };
  Outcome run(const std::vector<std::string>& arguments) const;
  std::string tmux(const std::vector<std::string>& arguments) const;  // throws when tmux fails
  void writeScript(const std::string& command, const TmuxOptions& options) const;

  TempDir dir_;
  std::string socket_;
};

// Waits until Reelbase rests in its menu loop: the menu bar is shown and no window with a push
// button is open.
bool waitForMenu(const TmuxSession& session,
                 TmuxSession::Duration timeout = TmuxSession::DefaultTimeout);
// Types the texts into the fields of an open form, one field after the other (Tab between).
void typeFields(TmuxSession& session, std::initializer_list<std::string_view> fields);

// Where the build puts the program and the terminal probe.
std::filesystem::path reelbaseBinary();
std::filesystem::path terminalProbeBinary();

}  // namespace reelbase::testing
