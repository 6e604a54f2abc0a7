// The curses back end on a real terminal: the probe draws a known screen and shows each event
// it reads (tests/e2e/probe/terminal_probe.cpp).
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/tmux_session.h"
#include "support/temp_dir.h"

namespace reelbase::testing {
namespace {

const std::string ProbeTitle = " Reelbase terminal probe";
const std::string SizeNotice = "Reelbase needs a terminal of 80 columns and 25 rows";
// The row is 1 + 33 + 10 + 35 + 1 = 80 characters, the full width the probe needs, so line(25)
// must match it exactly after each redraw.
const std::string BottomRow =
    "<" + std::string(33, ' ') + "bottom row" + std::string(35, ' ') + ">";

// Each test gets its own temporary directory. session_ stays empty until start() runs, so
// session(), probePid and the expect helpers may only be used after start.
class TerminalProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also skips the test body, so no test reaches tmux when it is missing.
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }

  // Runs the probe between two snapshots of the terminal modes; a shell follows it.
  void start(const std::string& term = "tmux-256color") {
    TmuxOptions options;
    options.directory = dir_.path();
    options.term = term;
    options.keepShell = true;
    // stty -g runs before and after the probe. The probe's own status is saved and passed on
    // through exit, so the session reports the probe's exit status and not stty's.
    session_ =
        std::make_unique<TmuxSession>("stty -g > modes.before\n'" + terminalProbeBinary().string() +
                                          "'\nstatus=$?\nstty -g > modes.after\nexit $status",
                                      options);
    // Waiting for the title makes sure the probe has drawn its first screen before any key is
    // sent.
    ASSERT_TRUE(session_->waitFor(ProbeTitle)) << session_->screen();
  }

  TmuxSession& session() { return *session_; }

  // The probe shows the number and the print form of each event it reads.
  void expectEvent(int count, const std::string& description) {
    // For example, the third event read gives "event 3: Alt+M".
    const std::string expected = "event " + std::to_string(count) + ": " + description;
    EXPECT_TRUE(session_->waitUntil([&](const std::string&) {
      // The count and the description must both match on row 5. Because the count is part of the
      // text, a repeated key cannot be satisfied by the earlier event's line.
      return session_->line(5) == expected;
    })) << "expected "
        << expected << ", screen:\n"
        << session_->screen();
  }

  pid_t probePid() {
    const std::string line = session_->line(2);  // "pid 1234  colours ..."
    // Row 2 begins with "pid ", four characters, so substr(4) starts at the number, and stol stops
    // at the first space: "pid 1234  colours" gives 1234.
    return static_cast<pid_t>(std::stol(line.substr(4)));
  }

  // The probe has ended with the status, the shell's terminal modes are as before, the probe's
  // screen is gone, and the shell reads and runs a command line.
  void expectTerminalRestored(int status) {
    // The status file is written only once the probe has ended. The prompt checked next comes from
    // the shell that keepShell starts afterwards.
    ASSERT_TRUE(session_->waitForExit()) << session_->screen();
    EXPECT_EQ(session_->exitStatus(), status);
    ASSERT_TRUE(session_->waitFor("e2e$")) << session_->screen();
    // stty -g prints all terminal modes in one line, so equal files mean the probe left every mode
    // as it found it.
    EXPECT_EQ(dir_.read("modes.after"), dir_.read("modes.before"));
    EXPECT_EQ(session_->screen().find(ProbeTitle), std::string::npos) << session_->screen();
    // The typed line shows the unexpanded text. "ok42" can appear only if the shell really ran the
    // command and expanded $((40+2)).
    session_->sendText("echo ok$((40+2))");
    session_->sendKeys({"Enter"});
    EXPECT_TRUE(session_->waitFor("ok42")) << session_->screen();
  }

  TempDir dir_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(TerminalProbe, DrawsTheBufferAtTheTopLeftInColour) {
  start();
  EXPECT_EQ(session().line(1), ProbeTitle);
  // The search starts at "colours" to skip the pid, which differs on each run.
  EXPECT_EQ(session().line(2).substr(session().line(2).find("colours")),
            "colours yes  before start yes");
  EXPECT_EQ(session().line(3), "Glyphs ┌─┐│└┘ ╔═╗║╚╝ ░ » é");
  EXPECT_EQ(session().line(25), BottomRow);
  // Black on white, yellow on blue, light cyan on blue, red on black.
  EXPECT_EQ(session().styleAt(1, 2), (CellStyle{0, 7, false}));
  EXPECT_EQ(session().styleAt(4, 1), (CellStyle{11, 4, false}));
  EXPECT_EQ(session().styleAt(3, 1), (CellStyle{14, 4, false}));
  EXPECT_EQ(session().styleAt(4, 8), (CellStyle{1, 0, false}));
  session().sendText("q");
  expectTerminalRestored(0);
}

TEST_F(TerminalProbe, ShowsBrightColoursAsBoldOnAnEightColourTerminal) {
  start("xterm");
  // With only 8 colours, bright yellow 11 is shown as 3 plus bold and light cyan 14 as 6 plus
  // bold. Red on black has no bright part, so it stays without bold.
  EXPECT_EQ(session().styleAt(4, 1), (CellStyle{3, 4, true}));
  EXPECT_EQ(session().styleAt(3, 1), (CellStyle{6, 4, true}));
  EXPECT_EQ(session().styleAt(4, 8), (CellStyle{1, 0, false}));
}

TEST_F(TerminalProbe, ReportsATerminalWithoutColours) {
  start("vt100");
  // A vt100 entry has no colours, so both reports say "no".
  EXPECT_EQ(session().line(2).substr(session().line(2).find("colours")),
            "colours no  before start no");
}

struct KeyCase {
  // A case is either one key name, two key names sent in one call, or "-l" followed by text typed
  // literally.
  std::vector<std::string_view> keys;  // tmux key names, or literal text after "-l"
  std::string event;
};

class TerminalProbeKeys : public TerminalProbe,
                          public ::testing::WithParamInterface<const char*> {};

// The mouse reports use the encoding of the terminal type: SGR for xterm, X10 for tmux.
TEST_P(TerminalProbeKeys, DecodesKeysAndMouse) {
  const std::string term = GetParam();
  start(term);
  // Only the xterm-256color instance takes the SGR branch; tmux-256color gets X10 reports.
  const bool sgrMouse = term.starts_with("xterm");
  // In SGR form, "<0;10;5" means button 0 at column 10, row 5, and final M or m means press or
  // release. In X10 form, each of the three bytes is the value plus 32: ' ' is button 0, '*' is
  // column 10 and '%' is row 5; '#' is button 3, which is a release. The probe shows row before
  // column.
  const std::string press = sgrMouse ? "\033[<0;10;5M" : "\033[M *%";
  const std::string release = sgrMouse ? "\033[<0;10;5m" : "\033[M#*%";
  const std::vector<KeyCase> cases = {
      {{"F1"}, "F1"},
      {{"Escape"}, "Escape"},
      {{"M-m"}, "Alt+M"},
      {{"Escape", "x"}, "Alt+X"},
      {{"C-x"}, "Ctrl-X"},
      {{"C-c"}, "Ctrl-C"},
      {{"BTab"}, "BackTab"},
      {{"Tab"}, "Tab"},
      {{"Enter"}, "Enter"},
      {{"BSpace"}, "Backspace"},
      {{"C-End"}, "CtrlEnd"},
      {{"Home"}, "Home"},
      {{"End"}, "End"},
      {{"PPage"}, "PageUp"},
      {{"NPage"}, "PageDown"},
      {{"IC"}, "Insert"},
      {{"DC"}, "Delete"},
      {{"Up"}, "Up"},
      {{"Right"}, "Right"},
      {{"F10"}, "F10"},
      {{"-l", "é"}, "'é'"},
      {{"-l", press}, "MousePress(5,10)"},
      {{"-l", release}, "MouseRelease(5,10)"},
  };
  // No key has been sent before the loop, so the probe's numbering also starts at 1.
  int count = 0;
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.event);
    // The "-l" cases go to sendText so the bytes reach the probe exactly as written. The two-key
    // case sends Escape and then x, which the probe must join into Alt+X.
    if (c.keys.front() == "-l") {
      session().sendText(c.keys.back());
    } else if (c.keys.size() == 1) {
      session().sendKeys({c.keys[0]});
    } else {
      session().sendKeys({c.keys[0], c.keys[1]});
    }
    expectEvent(++count, c.event);
  }
  session().sendText("q");
  expectTerminalRestored(0);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalProbeKeys,
                         ::testing::Values("tmux-256color", "xterm-256color"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // "tmux-256color" becomes "tmux_256color".
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST_F(TerminalProbe, ShowsANoticeWhileTheTerminalIsTooSmallAndRedrawsAfter) {
  start();
  // 70x20 is below the 80x25 the probe needs, so the notice replaces the probe's screen.
  session().resize(70, 20);
  ASSERT_TRUE(session().waitFor(SizeNotice)) << session().screen();
  EXPECT_EQ(session().screen().find(ProbeTitle), std::string::npos);
  // The first event checked after the redraw is number 1 for F1, which shows that this F2 was
  // never counted.
  session().sendKeys({"F2"});  // refused while the program cannot be seen
  session().resize(80, 25);
  ASSERT_TRUE(session().waitFor(ProbeTitle)) << session().screen();
  EXPECT_EQ(session().line(25), BottomRow);
  EXPECT_EQ(session().screen().find(SizeNotice), std::string::npos);
  session().sendKeys({"F1"});
  expectEvent(1, "F1");

  session().resize(100, 30);
  // screen() drops the final newline, so 30 rows give 29 newlines. Waiting for that count shows
  // that tmux has applied the new size before rows are compared.
  ASSERT_TRUE(session().waitUntil([](const std::string& screen) {
    return std::count(screen.begin(), screen.end(), '\n') == 29;
  })) << session().screen();
  EXPECT_EQ(session().line(1), ProbeTitle);
  EXPECT_EQ(session().line(25), BottomRow);
  // The probe draws only its 80x25 area at the top left, so the extra rows stay blank.
  for (int row = 26; row <= 30; ++row) EXPECT_EQ(session().line(row), "");
  session().sendText("q");
  expectTerminalRestored(0);
}

TEST_F(TerminalProbe, PlacesAndHidesTheCursor) {
  start();
  // A cursor_flag of 0 means the cursor is hidden. After 'u' it is shown at x 0, y 4; tmux counts
  // from 0, so that is row 5, column 1, where the event line is.
  EXPECT_EQ(session().display("#{cursor_flag}"), "0");
  session().sendText("u");
  expectEvent(1, "'u'");
  EXPECT_EQ(session().display("#{cursor_flag} #{cursor_x},#{cursor_y}"), "1 0,4");
  session().sendText("h");
  expectEvent(2, "'h'");
  EXPECT_EQ(session().display("#{cursor_flag}"), "0");
}

struct SignalCase {
  int signal;
  // When busy is set, the test sends 'b' and waits for "busy" to appear before signalling.
  bool busy;  // the signal comes while the probe is not waiting for input
};

// gtest prints a parameter with this function. sigabbrev_np gives the name without the SIG prefix,
// for example "TERM while busy".
void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << sigabbrev_np(c.signal) << (c.busy ? " while busy" : " while waiting");
}

class TerminalProbeSignals : public TerminalProbe,
                             public ::testing::WithParamInterface<SignalCase> {};

TEST_P(TerminalProbeSignals, RestoresTheTerminalAndExitsWithTheSignalStatus) {
  start();
  if (GetParam().busy) {
    session().sendText("b");
    ASSERT_TRUE(session().waitFor("busy")) << session().screen();
  }
  ASSERT_EQ(kill(probePid(), GetParam().signal), 0);
  // The shell reports a process that ended by a signal as 128 plus the signal number, for example
  // 143 for SIGTERM (15).
  expectTerminalRestored(128 + GetParam().signal);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalProbeSignals,
                         ::testing::Values(SignalCase{SIGTERM, false}, SignalCase{SIGINT, false},
                                           SignalCase{SIGHUP, false}, SignalCase{SIGTERM, true},
                                           SignalCase{SIGHUP, true}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                           // This gives names such as TERMWhileWaiting and HUPWhileBusy.
                           return std::string(sigabbrev_np(info.param.signal)) +
                                  (info.param.busy ? "WhileBusy" : "WhileWaiting");
                         });

// In a session of its own the probe gets no SIGHUP when its terminal goes away; it must notice
// the hang-up on its input and end rather than spin.
TEST_F(TerminalProbe, EndsWhenItsTerminalGoesAway) {
  TmuxOptions options;
  options.directory = dir_.path();
  // The shell ignores HUP, so it survives the hang-up and can write the status. setsid -w runs the
  // probe in a new session and waits for it to end.
  TmuxSession session(
      "trap '' HUP; setsid -w '" + terminalProbeBinary().string() + "'; echo $? > probe.status",
      options);
  ASSERT_TRUE(session.waitFor(ProbeTitle)) << session.screen();
  // kill-server closes the pane's terminal under the probe, as a closed terminal window would.
  session.kill();
  // The status file is polled directly because this command line, not the run script, writes
  // probe.status into the test's directory.
  const auto deadline = std::chrono::steady_clock::now() + TmuxSession::DefaultTimeout;
  while (!dir_.exists("probe.status") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_TRUE(dir_.exists("probe.status"));
  // 129 is 128 plus SIGHUP's number 1, the same status a hang-up signal would give the shell.
  EXPECT_EQ(dir_.read("probe.status"), "129\n");
}

TEST_F(TerminalProbe, GivesTheTerminalBackBeforeAnErrorReport) {
  start();
  // After 'e' the probe ends with status 3. The report must still be visible on the shell's
  // screen, so it was printed after the probe's own screen was removed.
  session().sendText("e");
  expectTerminalRestored(3);
  EXPECT_NE(session().screen().find("probe error report: something failed"), std::string::npos)
      << session().screen();
}

}  // namespace
}  // namespace reelbase::testing
