/*
 * End-to-end tests of the F6 title lookup in the movie form. A loopback HTTP server answers in
 * place of the online sources, and the program harness queues keys and checks that play out when
 * run() drives the program. Each test then compares a drawn screen or the stored rows with what is
 * expected. SourcesOnLoopback points the program at the server for its lifetime, and lookUpInAdd
 * opens Add, types the fields and presses F6. Screens are kept as raw-string pictures compared by
 * screenIs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <mutex>
#include <sstream>

#include "catalogue_fixture.h"
#include "lookup/fake_sources.h"
#include "raw_sql.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace reelbase::catalogue {
namespace {

using platform::Event;
using platform::Key;
using reelbase::testing::answerAsSources;
using reelbase::testing::LoopbackServer;
using reelbase::testing::Reply;
using reelbase::testing::screenIs;
using reelbase::testing::SeenRequest;
using reelbase::testing::TempDir;
using namespace catalogue::testing;

// The program's sources pointed at a loopback server for as long as the object lives: TMDb with
// the test key, an empty configuration directory, no pause between requests.
class SourcesOnLoopback {
 public:
  // Each setenv overwrites any value already present, because its third argument is 1. A key or
  // setting saved on the machine running the tests therefore cannot change what the program asks
  // for or shows.
  explicit SourcesOnLoopback(LoopbackServer::Handler handler) : server_(std::move(handler)) {
    set("REELBASE_TMDB_URL", server_.url() + "/3");
    set("REELBASE_OMDB_URL", server_.url() + "/omdb/");
    set("REELBASE_WIKIDATA_URL", server_.url() + "/w/api.php");
    set("REELBASE_TMDB_KEY", reelbase::testing::TestTmdbKey);
    set("REELBASE_LOOKUP_INTERVAL_MS", "0");
    set("XDG_CONFIG_HOME", config_.path().string());
  }
  // The variables are unset rather than restored, so any value they held before the object was
  // built is gone afterwards. Members are destroyed after this body, so the server still runs
  // while the variables are cleared.
  ~SourcesOnLoopback() {
    for (const char* name : {"REELBASE_TMDB_URL", "REELBASE_OMDB_URL", "REELBASE_WIKIDATA_URL",
                             "REELBASE_TMDB_KEY", "REELBASE_LOOKUP_INTERVAL_MS", "XDG_CONFIG_HOME"})
      unsetenv(name);
  }
  LoopbackServer& server() { return server_; }

 private:
  // setenv copies the value, so the temporary built from url() may end right after the call.
  static void set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }
  // Declared before server_, so the directory is built before the server and outlives it.
  TempDir config_;
  LoopbackServer server_;
};

// Add started with the given fields typed, then F6.
void lookUpInAdd(ProgramHarness& h, const std::vector<std::string>& fields) {
  // The order is needed: files first, then the version message, then F1 opens Add. fillFields
  // types the fields in the form's order, so an empty string skips one; {"heat", "drama", "",
  // "1996"} leaves the rating empty.
  h.installFiles();
  h.acceptVersionMessage();
  h.press(Key::F1);
  fillFields(h, fields);
  h.press(Key::F6);
}

// The fake source's two candidates, best first: the one with a year and an overview heads the
// list, with the overview cut with an ellipsis to fit the row.
const char* const HeatCandidates = R"(
  Movies  Utilities  Reports  Help
 ╔══════════════════════════< Add/Edit Movie >═════════════════════════════════╗
 ║                                                                             ║
 ║         Movie Title:  heat                                                  ║
 ║                                                                             ║
 ║ ┌───────────────────────────────── TMDb ─────────────────────────────────┐  ║
 ║ │ Heat                                 1995  Obsessive master thief ...  │  ║
 ║ │ Heat                                                                   │  ║
 ║ │                                                                        │  ║
R║ │                                                                        │  ║
 ║ │                                                                        │  ║
 ║ │                                                                        │  ║
 ║ │                                                                        │  ║
 ║ │                                                                        │  ║
 ║ │                                                                        │  ║
 ║ │                                                                        │  ║
 ║ └─< Enter Takes the Movie, Esc None >────────────────────────────────────┘  ║
 ║                                                                             ║
R║                                                                             ║
 ╚══════════════════════════════════< OK >═══════════< F6 Looks Up the Title >═╝
                                                            Reelbase
                                    Reelbase
            Reelbase

)";

TEST(FormLookup, CandidatesListedBestFirst) {
  SourcesOnLoopback sources(answerAsSources);
  ProgramHarness h;
  lookUpInAdd(h, {"heat"});
  // Nothing is pressed after F6, so the final screen still shows the open list.
  h.run();
  EXPECT_TRUE(screenIs(h.screen(), HeatCandidates));
}

// The title as typed is kept: it folds to the found one.
const char* const HeatTaken = R"(
  Movies  Utilities  Reports  Help
 ╔══════════════════════════< Add/Edit Movie >═════════════════════════════════╗
 ║                                                                             ║
 ║         Movie Title:  heat                                                  ║
 ║                                                                             ║
 ║ Movie Type: ACTION                    MPAA Rating:R                         ║
 ║                                                                             ║
 ║ Year Released: 1995       Film Length: 170      Personal Rating:            ║
 ║                                                                             ║
R║ Starring: Al Pacino                                                         ║
 ║                                                                             ║
 ║ Co-Starring:P. Seymour Hoffman                                              ║
 ║                                                                             ║
 ║ Personal Comments:                                                          ║
 ║ Obsessive master thief Neil McCauley leads a top-notch crew on various      ║
 ║ daring heists throughout Los Angeles while determined detective Vincent     ║
 ║ Hanna pursues him without rest. Each man recognizes and respects the        ║
 ║                                                                             ║
R║                                                                             ║
 ╚══════════════════════════════════< OK >═══════════< F6 Looks Up the Title >═╝
                                                            Reelbase
                                    Reelbase
            Reelbase

)";

// The best match taken into an empty form: every empty field filled, the plot flowed into the
// comment lines, a name too long for its field shortened; Save keeps the movie and its
// identifiers.
TEST(FormLookup, TakenIntoAnEmptyFormAndSaved) {
  SourcesOnLoopback sources(answerAsSources);
  ProgramHarness h;
  lookUpInAdd(h, {"heat"});
  // This Enter takes the best match.
  h.press(Key::Enter);
  // The check is queued between keys so it sees the form after the match is taken and before Save,
  // not the final screen.
  h.terminal.pushAction([&h] { EXPECT_TRUE(screenIs(h.screen(), HeatTaken)); });
  // This Enter saves, and the next two keys answer No to adding another movie.
  h.press(Key::Enter);
  h.press(Key::Tab);
  h.press(Key::Enter);  // No more
  auto result = h.run();
  EXPECT_EQ(result.status, 0) << result.report;
  auto rows = moviesInOrder(h);
  ASSERT_EQ(rows.size(), 1u);
  // The title is stored in capitals, so the typed "heat" comes back as HEAT.
  EXPECT_EQ(trimmed(rows[0].title), "HEAT");
  EXPECT_EQ(trimmed(rows[0].year), "1995");
  EXPECT_EQ(rows[0].time, 170);
  EXPECT_EQ(trimmed(rows[0].actor1), "Al Pacino");
  EXPECT_EQ(trimmed(rows[0].actor2), "P. Seymour Hoffman");
  // One MovieSources row keyed by the new movie's rowid 1 and its title holds the source
  // identifiers found by the lookup.
  EXPECT_EQ(querySql(h.dir / "REELBASE.DB", "SELECT * FROM MovieSources"),
            std::vector<std::string>{"1|HEAT|949|tt0113277|"});
}

// Only fields that already hold a different value are listed: Type and Year. The empty rating is
// not, since it is filled without asking.
const char* const ReplaceQuestion = R"(
  Movies  Utilities  Reports  Help
 ╔══════════════════════════< Add/Edit Movie >═════════════════════════════════╗
 ║                                                                             ║
 ║         Movie Title:  heat                                                  ║
 ║                                                                             ║
 ║ Movie Type: drama                     MPAA Rating:                          ║
 ║                                                                             ║
 ║ Year ┌─────────────────────────────────────────────────────────────┐        ║
 ║      │  These fields hold other values: Type, Year. Replace them   │        ║
R║ Starr│                        with TMDb's?                         │        ║
 ║      ├─────────────────────────────────────────────────────────────┤        ║
 ║ Co-St│                < Yes >                < No >                │        ║
 ║      └─────────────────────────────────────────────────────────────┘        ║
 ║ Personal Comments:                                                          ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
R║                                                                             ║
 ╚══════════════════════════════════< OK >═══════════< F6 Looks Up the Title >═╝
                                                            Reelbase
                                    Reelbase
            Reelbase

)";

// A half-filled form: one question lists the fields that would change; "No" keeps them and
// fills only the empty ones, "Yes" replaces them.
TEST(FormLookup, HalfFilledFormAsksBeforeReplacing) {
  // One run per answer, each with its own server and harness, so nothing carries over between
  // them.
  struct Case {
    const char* what;
    Key answer;  // Enter: Yes; Tab, Enter: No
    const char* type;
    const char* year;
  };
  for (const Case& c :
       {Case{"yes", Key::Enter, "ACTION", "1995"}, Case{"no", Key::Tab, "DRAMA", "1996"}}) {
    SCOPED_TRACE(c.what);
    SourcesOnLoopback sources(answerAsSources);
    ProgramHarness h;
    // The typed "drama" and 1996 differ from the found ACTION and 1995, which is what raises the
    // question.
    lookUpInAdd(h, {"heat", "drama", "", "1996"});
    h.press(Key::Enter);
    h.terminal.pushAction([&h] { EXPECT_TRUE(screenIs(h.screen(), ReplaceQuestion)); });
    // Tab moves from Yes to No before Enter.
    if (c.answer == Key::Tab) h.press(Key::Tab);
    h.press(Key::Enter);
    h.press(Key::Enter);  // Save
    h.press(Key::Tab);
    h.press(Key::Enter);  // No more
    auto result = h.run();
    EXPECT_EQ(result.status, 0) << result.report;
    auto rows = moviesInOrder(h);
    ASSERT_EQ(rows.size(), 1u);
    // The stored type is in capitals, so "drama" kept by No reads DRAMA.
    EXPECT_EQ(trimmed(rows[0].category), c.type);
    EXPECT_EQ(trimmed(rows[0].year), c.year);
    EXPECT_EQ(rows[0].time, 170);  // empty, so filled either way
  }
}

const char* const FormWithHeatDrama = R"(
  Movies  Utilities  Reports  Help
 ╔══════════════════════════< Add/Edit Movie >═════════════════════════════════╗
 ║                                                                             ║
 ║         Movie Title:  heat                                                  ║
 ║                                                                             ║
 ║ Movie Type: drama                     MPAA Rating:                          ║
 ║                                                                             ║
 ║ Year Released:            Film Length:          Personal Rating:            ║
 ║                                                                             ║
R║ Starring:                                                                   ║
 ║                                                                             ║
 ║ Co-Starring:                                                                ║
 ║                                                                             ║
 ║ Personal Comments:                                                          ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
R║                                                                             ║
 ╚══════════════════════════════════< OK >═══════════< F6 Looks Up the Title >═╝
                                                            Reelbase
                                    Reelbase
            Reelbase

)";

const char* const LookingUp = R"(
  Movies  Utilities  Reports  Help
 ╔══════════════════════════< Add/Edit Movie >═════════════════════════════════╗
 ║                                                                             ║
 ║         Movie Title:  heat                                                  ║
 ║                                                                             ║
 ║ Movie Type: drama                     MPAA Rating:                          ║
 ║                                                                             ║
 ║ Year Released:            Film Length:          Personal Rating:            ║
 ║                     ┌───────────────────────────────┐                       ║
R║ Starring:           │       Looking up… TMDb        │                       ║
 ║                     │                               │                       ║
 ║ Co-Starring:        │         Esc Cancels           │                       ║
 ║                     └───────────────────────────────┘                       ║
 ║ Personal Comments:                                                          ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
R║                                                                             ║
 ╚══════════════════════════════════< OK >═══════════< F6 Looks Up the Title >═╝
                                                            Reelbase
                                    Reelbase
            Reelbase

)";

// "Looking up…" with the source's name stands over the form while the request is out, as the
// server sees it when the request arrives.
TEST(FormLookup, LookingUpShownWhileTheRequestIsOut) {
  // The harness is declared before the sources so it is destroyed after them: the server, whose
  // handler reads h, stops first.
  ProgramHarness h;
  std::mutex seen;
  std::optional<platform::Screen> whileWaiting;
  // The handler runs on the server's thread while the program waits. Only the first request is
  // captured, and the mutex keeps this write apart from the test's read after run().
  SourcesOnLoopback sources([&](const SeenRequest& request) {
    {
      std::lock_guard lock(seen);
      if (!whileWaiting) whileWaiting = h.screen();
    }
    return answerAsSources(request);
  });
  lookUpInAdd(h, {"heat", "drama"});
  h.run();
  // The lock is taken again because the server thread may still be inside the handler.
  std::lock_guard lock(seen);
  ASSERT_TRUE(whileWaiting.has_value());
  EXPECT_TRUE(screenIs(*whileWaiting, LookingUp));
}

// Escape while the source holds its reply cancels at once: the form keeps what was typed and
// no list comes (the held reply would list the candidates), nor any message.
TEST(FormLookup, EscapeCancels) {
  // Every reply is held for three seconds, long enough that the program could only finish earlier
  // by cancelling.
  SourcesOnLoopback sources([](const SeenRequest& request) {
    Reply reply = answerAsSources(request);
    reply.delay = std::chrono::milliseconds(3000);
    return reply;
  });
  ProgramHarness h;
  lookUpInAdd(h, {"heat", "drama"});
  // The Escape is delivered while the program is busy with the request, not queued as an ordinary
  // key.
  h.terminal.pushDuringWork(Event::of(Key::Escape));
  h.run();
  // The form is unchanged, with no list and no message box over it.
  EXPECT_TRUE(screenIs(h.screen(), FormWithHeatDrama));
  // At least one poll shows that the keyboard was read during the wait, which is how the Escape
  // got through before the reply.
  EXPECT_GT(h.terminal.polls(), 0);
}

// The text of the message box over the form: its lines between the box's sides, blanks
// squeezed, joined with spaces; the buttons' line left out.
std::string messageText(const ProgramHarness& h) {
  // Rows 9 to 15 span the message box. Rows with fewer than two box sides, or with the OK button,
  // are skipped.
  std::string text;
  for (int row = 9; row <= 15; ++row) {
    std::string line = cellsOf(h.screen(), row, 0, 80);
    auto left = line.find("│");
    auto right = line.rfind("│");
    if (left == std::string::npos || right == left || line.find("< OK >") != std::string::npos)
      continue;
    // The side character takes three bytes in UTF-8, hence the +3 and -3. For "│  Type a title │"
    // the words inside are joined with single spaces.
    std::istringstream words(line.substr(left + 3, right - left - 3));
    for (std::string word; words >> word;) text += (text.empty() ? "" : " ") + word;
  }
  return text;
}

// Every failure is one message box that says what to do; the form under it keeps what was
// typed, and Enter goes back to it.
TEST(FormLookup, FailureMessages) {
  using Handler = LoopbackServer::Handler;
  // Builds a handler that sends the same fixed reply to every request. The lambda copies its
  // arguments because it outlives this call.
  auto status = [](int code, std::string body,
                   std::vector<std::pair<std::string, std::string>> headers = {}) {
    return Handler(
        [=](const SeenRequest&) { return reelbase::testing::answer(code, body, headers); });
  };
  struct Case {
    const char* title;
    Handler handler;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"heat",
       status(401, R"({"success":false,"status_code":7,"status_message":"Invalid API key"})"),
       "TMDb: the key was refused; check it: set REELBASE_TMDB_KEY or enter it in Utilities, "
       "Online Lookup"},
      {"heat", status(500, "oops"), "TMDb: the source has a fault of its own; try again later"},
      {"heat", status(200, "{\"results\": [tru"),
       "TMDb: the reply was not what was expected; try again later, or use another source"},
      {"heat", status(429, "{}", {{"Retry-After", "0"}}),
       "TMDb: too many requests, even after waiting; wait a few minutes and try again"},
      {"heat",
       [](const SeenRequest& request) {
         Reply reply = answerAsSources(request);
         reply.drop = true;
         return reply;
       },
       "TMDb: the connection broke off before the whole reply came; try again"},
      {"no such film 1999", answerAsSources,
       "TMDb: nothing found; try fewer words, or leave out the year"},
      {"", answerAsSources, "Type a title first, then press F6 to look it up."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    SourcesOnLoopback sources(c.handler);
    ProgramHarness h;
    lookUpInAdd(h, {c.title, "drama"});
    // The check runs when the message box is up, and the Enter after it closes the box.
    h.terminal.pushAction([&h, &c] { EXPECT_EQ(messageText(h), c.message); });
    h.press(Key::Enter);
    h.run();
    // The trailing blanks show the title field holds only the typed text; with an empty title the
    // label is followed by blanks only.
    EXPECT_NE(h.screen().text().find("Movie Title:  " + std::string(c.title) + "   "),
              std::string::npos);
    EXPECT_NE(h.screen().text().find("Movie Type: drama "), std::string::npos);
  }
}


// F6 in Edit and in Look at Movies fills the stored movie's empty fields; Save keeps them and
// the identifiers under the movie's rowid.
TEST(FormLookup, EditAndLookFillTheStoredMovie) {
  // open reaches the stored movie in its screen, and save leaves that screen in the way it keeps
  // changes.
  struct Case {
    const char* what;
    std::function<void(ProgramHarness&)> open;
    std::function<void(ProgramHarness&)> save;
  };
  const std::vector<Case> cases = {
      {"edit",
       [](ProgramHarness& h) {
         // F2 opens Edit, which asks for a title to find.
         h.press(Key::F2);
         h.type("heat");
         h.press(Key::Enter);
       },
       [](ProgramHarness& h) {
         h.press(Key::Enter);  // OK
         h.press(Key::Tab);
         h.press(Key::Enter);  // no other movie
       }},
      {"look", [](ProgramHarness& h) { h.press(Key::F4); },
       [](ProgramHarness& h) {
         // Look at Movies has no OK button, so its changes are saved through the question that
         // Quit asks.
         h.press(Key::Escape);  // Quit asks whether to save the changes
         h.press(Key::Enter);   // Yes
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SourcesOnLoopback sources(answerAsSources);
    ProgramHarness h;
    h.installFiles();
    // The stored movie holds only a title and ACTION, which matches the found type, so taking the
    // best match fills empty fields without a replace question.
    addRows(h, {movie("HEAT", "ACTION")}, {"ACTION"});
    h.acceptVersionMessage();
    c.open(h);
    h.press(Key::F6);
    h.press(Key::Enter);  // the best match
    c.save(h);
    auto result = h.run();
    EXPECT_EQ(result.status, 0) << result.report;
    auto rows = moviesInOrder(h);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(trimmed(rows[0].year), "1995");
    EXPECT_EQ(rows[0].time, 170);
    EXPECT_EQ(trimmed(rows[0].actor1), "Al Pacino");
    // The identifiers are keyed by rowid 1, the stored movie's, not by a new row.
    EXPECT_EQ(querySql(h.dir / "REELBASE.DB", "SELECT * FROM MovieSources"),
              std::vector<std::string>{"1|HEAT|949|tt0113277|"});
  }
}

}  // namespace
}  // namespace reelbase::catalogue
