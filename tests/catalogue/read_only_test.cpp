#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "raw_sql.h"

// A catalogue that may not be changed (the file or its directory read-only) is said to be so
// at the start of a command that would change it, before anything is typed.
namespace reelbase::catalogue {
namespace {

using platform::Key;
using namespace catalogue::testing;
namespace fs = std::filesystem;

constexpr const char* ReadOnly = "The catalogue can be looked at and printed,";

// Root may write any file: the scenario runs as the user "nobody" then, so that the access
// rights count. Anyone else keeps its own rights, which the rights of the files bind as well.
class AsUnprivilegedUser {
 public:
  AsUnprivilegedUser() {
    if (::geteuid() == 0) switched_ = ::seteuid(65534) == 0;
  }
  ~AsUnprivilegedUser() {
    if (switched_) static_cast<void>(::seteuid(0));
  }
  AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
  AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

 private:
  bool switched_ = false;
};

struct Protection {
  const char* what;
  fs::perms directory;
  fs::perms file;
};

const Protection Protections[] = {
    {"file read-only", fs::perms::all, fs::perms(0444)},
    {"directory read-only", fs::perms(0555), fs::perms(0666)},
};

struct Command {
  const char* name;
  std::function<void(ProgramHarness&)> keys;  // the command, up to its first question
  const char* notShown;                       // the form or question it does not reach
};

const Command Commands[] = {
    {"Add", [](ProgramHarness& h) { h.press(Key::F1); }, "< Add/Edit Movie >"},
    {"Edit", [](ProgramHarness& h) { h.press(Key::F2); }, "Movie Title:"},
    {"Delete", [](ProgramHarness& h) { h.press(Key::F3); }, "serious business"},
};

void protect(ProgramHarness& h, const Protection& protection) {
  fs::permissions(h.dir / "REELBASE.DB", protection.file);
  fs::permissions(h.dir.path(), protection.directory);
}

TEST(ReadOnlyCatalogue, AddEditAndDeleteSaySoBeforeTheirForms) {
  for (const auto& protection : Protections) {
    for (const auto& command : Commands) {
      SCOPED_TRACE(std::string(protection.what) + ", " + command.name);
      ProgramHarness h;
      h.installFiles();
      addRows(h, {movie("CASABLANCA", "DRAMA")}, {"DRAMA"});
      auto before = querySql(h.dir / "REELBASE.DB", "SELECT * FROM Movies");
      protect(h, protection);
      h.acceptVersionMessage();
      command.keys(h);
      h.press(Key::Enter);  // OK on the notice
      shell::RunResult result;
      {
        AsUnprivilegedUser user;
        result = h.run();
      }
      fs::permissions(h.dir.path(), fs::perms::owner_all, fs::perm_options::add);
      EXPECT_EQ(result.status, 0) << result.report;
      EXPECT_TRUE(h.shown(ReadOnly)) << h.dump();
      EXPECT_TRUE(h.shown("but not changed: REELBASE.DB or its"));
      EXPECT_FALSE(h.shown(command.notShown)) << h.dump();
      EXPECT_NE(h.row(1).find("Movies  Utilities"), std::string::npos) << h.dump();
      EXPECT_EQ(querySql(h.dir / "REELBASE.DB", "SELECT * FROM Movies"), before);
    }
  }
}

// Look says so at its start and still pages through the movies; its Save says so again and
// stores nothing.
TEST(ReadOnlyCatalogue, LookBrowsesButSaveStoresNothing) {
  for (const auto& protection : Protections) {
    SCOPED_TRACE(protection.what);
    ProgramHarness h;
    h.installFiles();
    addRows(h, {movie("CASABLANCA", "DRAMA"), movie("ALIEN", "SCIFI")}, {"DRAMA", "SCIFI"});
    auto before = querySql(h.dir / "REELBASE.DB", "SELECT * FROM Movies");
    protect(h, protection);
    h.acceptVersionMessage();
    h.press(Key::F4);
    h.press(Key::Enter);                             // OK on the notice
    for (int i = 0; i < 11; ++i) h.press(Key::Tab);  // on to "Next"
    h.press(Key::Enter);                             // the second movie
    h.press(Key::BackTab);                           // its last comment line
    h.type("changed");
    for (int i = 0; i < 3; ++i) h.press(Key::Tab);  // "Next", "Previous", "Save"
    h.terminal.push(platform::Event::text(' '));
    h.press(Key::Enter);  // OK on the notice, again
    shell::RunResult result;
    {
      AsUnprivilegedUser user;
      result = h.run();
    }
    fs::permissions(h.dir.path(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(result.status, 0) << result.report;
    EXPECT_EQ(timesShown(h, ReadOnly), 2) << h.dump();
    EXPECT_TRUE(h.shown("Movie Number:  2 Of:  2")) << h.dump();
    EXPECT_EQ(querySql(h.dir / "REELBASE.DB", "SELECT * FROM Movies"), before);
  }
}

}  // namespace
}  // namespace reelbase::catalogue
