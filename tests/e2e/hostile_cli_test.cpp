/*
 * Each hostile case is a bash script that runScript writes into a scratch directory outside the
 * program directory and runs with a time limit. Standard output and standard error are captured to
 * separate files. Before the cases run, snapshot records every top-level entry of the program
 * directory. It compares the catalogue by its SQL dump and symlinks by their targets. After each
 * case the snapshot must match that first one. The second test puts raw control bytes into the
 * catalogue with SQL and checks how export rewrites them.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "model/schema.h"
#include "support/sqlite_dump.h"
#include "support/temp_dir.h"
#include "support/torn_catalogue.h"
#include "tmux_session.h"

// The real program's command line given hostile files and arguments: each is refused (or read)
// with its exit status and its message, and the catalogue and the program's other files stay as
// they were.
namespace reelbase::testing {
namespace {

namespace fs = std::filesystem;

// Unlike a single merged stream, errors is kept apart from output so each can be compared exactly.
// status is -1 when the shell did not exit normally.
struct Outcome {
  int status = -1;
  std::string output;
  std::string errors;
};

// Runs a bash script in the program directory, with $R the program and $S a scratch directory
// outside it; the whole script is stopped after a minute.
Outcome runScript(const fs::path& program, const fs::path& scratch, const std::string& script) {
  // The script lives in scratch so it never appears in the program directory's snapshot. The "||
  // exit 99" turns a failed cd into a distinct status instead of running the case in the wrong
  // directory.
  writeBytes(scratch / "script.sh", "R='" + reelbaseBinary().string() + "'\nS='" +
                                        scratch.string() + "'\ncd '" + program.string() +
                                        "' || exit 99\n" + script + "\n");
  // Redirecting to files rather than a pipe keeps standard output and standard error apart. The
  // 60-second timeout bounds the cases that read endless input.
  std::string command = "timeout 60 bash '" + (scratch / "script.sh").string() + "' >'" +
                        (scratch / "out").string() + "' 2>'" + (scratch / "err").string() + "'";
  int status = std::system(command.c_str());
  Outcome outcome;
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.output = readBytes(scratch / "out");
  outcome.errors = readBytes(scratch / "err");
  return outcome;
}

// Builds the tables and indexes through the program's own schema code, then closes every handle
// before addMoviesDirectly writes rows into the same file.
void makeCatalogue(const fs::path& file) {
  store::Database database(file);
  catalogue::openMovies(database);
  catalogue::openTypes(database);
  catalogue::createIndexes(database);
  database.closeAll();
  addMoviesDirectly(file, 1, 3);
}

// Every file of the directory with its bytes (the catalogue by its dump).
std::map<std::string, std::string> snapshot(const fs::path& directory) {
  std::map<std::string, std::string> files;
  // Only top-level entries are seen, so files inside subdirectories are not compared.
  for (const auto& entry : fs::directory_iterator(directory)) {
    std::string name = entry.path().filename().string();
    // The catalogue is compared by its dump, so only its content counts. A symlink is recorded by
    // its target without following it, so a retargeted link shows as a change.
    files[name] = name == "REELBASE.DB" ? dumpDatabase(entry.path())
                  : entry.is_symlink()  ? fs::read_symlink(entry.path()).string()
                                        : readBytes(entry.path());
  }
  return files;
}

std::string repeated(char ch, std::size_t count) {
  return std::string(count, ch);
}

// The closing error line whenever a row is refused without --skip-bad. Cases append it after the
// per-row messages.
const std::string Refused =
    "reelbase: standard input: 1 row refused, nothing imported (--skip-bad imports the other "
    "rows)\n";
const std::string OneToAdd =
    "1 movie to add, 0 already in the catalogue (skipped), 0 rows refused\n";
const std::string NoneToAdd =
    "0 movies to add, 0 already in the catalogue (skipped), 1 row refused\n";

// The name is echoed exactly as given, for example "../program/reelbase.DB.Before-Restore" keeps
// its capitals and its "..".
std::string ownFile(const std::string& name) {
  return "reelbase: " + name + ": this is one of Reelbase's own files; choose another name\n";
}

// script may use $R for the binary and $S for scratch. status, output and errors must all match
// exactly.
struct HostileCase {
  const char* name;
  std::string script;
  int status;
  std::string output;
  std::string errors;
};

TEST(HostileCommandLine, EachInputIsToldAndNothingOfOursChanges) {
  TempDir work;
  auto program = work / "program";
  auto elsewhere = work / "elsewhere";
  auto scratch = work / "scratch";
  // All three directories are siblings inside work, so scratch and elsewhere are outside the
  // program directory.
  for (const auto& directory : {program, elsewhere, scratch}) fs::create_directory(directory);
  makeCatalogue(program / "REELBASE.DB");
  // A real file under this name gives the own-file cases an existing target to refuse.
  fs::copy_file(program / "REELBASE.DB", program / "REELBASE.DB.before-restore");
  writeBytes(program / "REELBASE.NAM", "MY LIBRARY\r\n");
  writeBytes(program / "REELBASE.CFG", "1\r\n");
  // The link lives outside the program directory, so "../elsewhere/link.csv" reaches REELBASE.NAM
  // only by resolving it.
  fs::create_symlink(program / "REELBASE.NAM", elsewhere / "link.csv");
  // Taken after all setup, so every case must leave exactly this state.
  const auto before = snapshot(program);

  const std::string Long = repeated('a', 100000);
  // Messages shorten a long name to 49 characters plus an ellipsis. For example, the
  // 100,000-character --dir appears as 49 "a"s followed by "…".
  const std::string Cut = repeated('a', 49) + "…";
  // Status 2 is expected only for --dir given twice and an unknown command. Refusals and read
  // errors expect 1, and successful dry runs expect 0.
  const std::vector<HostileCase> cases = {
      // The program's own files, through each route of the command line.
      {"report -o the kept catalogue", "\"$R\" report summary -o REELBASE.DB.before-restore", 1, "",
       ownFile("REELBASE.DB.before-restore")},
      {"export to the kept catalogue", "\"$R\" export REELBASE.DB.before-restore", 1, "",
       ownFile("REELBASE.DB.before-restore")},
      {"export to any REELBASE.* name", "\"$R\" export REELBASE.BAK", 1, "",
       ownFile("REELBASE.BAK")},
      {"export to a hidden temporary name", "\"$R\" export .REELBASE.DB.tmpABCD1234", 1, "",
       ownFile(".REELBASE.DB.tmpABCD1234")},
      {"export through .. in other capitals", "\"$R\" export ../program/reelbase.DB.Before-Restore",
       1, "", ownFile("../program/reelbase.DB.Before-Restore")},
      {"export through a link", "\"$R\" export ../elsewhere/link.csv", 1, "",
       ownFile("../elsewhere/link.csv")},
      {"report -o an absolute path through a link",
       "\"$R\" report summary -o /proc/self/cwd/REELBASE.NAM", 1, "",
       ownFile("/proc/self/cwd/REELBASE.NAM")},
      // Inputs that are not plain files, read once as a stream.
      {"a FIFO",
       "mkfifo \"$S/fifo\"; printf 'Title,Year\\nHeat,1995\\n' > \"$S/fifo\" &\n"
       "\"$R\" import \"$S/fifo\" --dry-run",
       0, OneToAdd, ""},
      {"process substitution", "\"$R\" import <(printf 'Title\\nHeat\\n') --dry-run", 0, OneToAdd,
       ""},
      // Inputs without end or without text.
      {"/dev/zero under a time limit", "timeout 10 \"$R\" import /dev/zero", 1, "",
       "reelbase: /dev/zero: not a CSV file\n"},
      {"NUL bytes on standard input", "head -c 300000000 /dev/zero | \"$R\" import -", 1, "",
       "reelbase: standard input: not a CSV file\n"},
      {"control bytes", "printf 'Title\\033\\026\\024\\177\\030\\n' | \"$R\" import -", 1, "",
       "reelbase: standard input: not a CSV file\n"},
      // Inputs of unlimited size.
      {"a 50 MB line",
       "{ printf 'Title\\n'; head -c 50000000 /dev/zero | tr '\\0' x; printf '\\nHeat\\n'; } | "
       "\"$R\" import - --dry-run",
       1, "1 movie to add, 0 already in the catalogue (skipped), 1 row refused\n",
       "standard input: line 2: the row is longer than 1 MB (skipped unread)\n" + Refused},
      {"100,000 columns",
       "{ printf Title; head -c 99999 /dev/zero | tr '\\0' ,; printf '\\nHeat\\n'; } | "
       "\"$R\" import -",
       1, "", "reelbase: standard input: the heading has 100000 columns; at most 1000 are read\n"},
      {"900 ignored columns",
       "{ printf Title; for i in $(seq 1 900); do printf ',Col%d' $i; done; printf '\\nHeat\\n'; }"
       " | \"$R\" import - --dry-run",
       0,
       OneToAdd + "Columns ignored: Col1, Col2, Col3, Col4, Col5, Col6, Col7, Col8 and 892 more\n",
       ""},
      // Escape sequences in headings, values and names.
      {"escape sequences in headings",
       "printf 'Foo\\033[2J,Bar\\033]0;PWNED\\007\\nx,y\\n' | \"$R\" import -", 1, "",
       "reelbase: standard input: no column holds the titles; the columns are Foo?[2J, "
       "Bar?]0;PWNED? (give one with --map \"COLUMN=Title\")\n"},
      {"an escape sequence in an ignored heading",
       "printf 'Title,Evil\\033[31m\\nHeat,x\\n' | \"$R\" import - --dry-run", 0,
       OneToAdd + "Columns ignored: Evil?[31m\n", ""},
      {"an escape sequence in a value",
       "printf 'Title\\nHe\\033[2Jat\\n' | \"$R\" import - --dry-run", 1, NoneToAdd,
       "standard input: line 2: a control character in Title\n" + Refused},
      {"an escape sequence in a file name", "\"$R\" import \"$(printf 'no\\033[2Jfile.csv')\"", 1,
       "", "reelbase: no?[2Jfile.csv: File not found (No such file or directory)\n"},
      // Numbers in a file.
      {"1e9 as a year", "printf 'Title,Year\\nHeat,1e9\\n' | \"$R\" import - --cut", 1, NoneToAdd,
       "standard input: line 2: Year \"1e9\" is not a year or a date\n" + Refused},
      {"-5 as a rating", "printf 'Title,Personal Rating\\nHeat,-5\\n' | \"$R\" import -", 1,
       NoneToAdd,
       "standard input: line 2: Personal Rating \"-5\" is not a whole number\n" + Refused},
      {"142 min and dates",
       "printf 'Title,Year,Length\\nHeat, 1995-12-15 ,142 min\\nRonin,25 Sep 1998,122 minutes\\n' "
       "| \"$R\" import - --dry-run",
       0, "2 movies to add, 0 already in the catalogue (skipped), 0 rows refused\n", ""},
      // Directories and arguments.
      {"--dir \"\"", "\"$R\" --dir \"\" export", 1, "",
       "reelbase: --dir \"\": no directory is named\n"},
      {"--dir given twice", "\"$R\" --dir . --dir .. export", 2, "",
       "reelbase: --dir is given twice\n"},
      {"a 100 KB --dir", "\"$R\" --dir " + Long + " export", 1, "",
       "reelbase: --dir \"" + Cut + "\": the name is too long\n"},
      {"a 100 KB command", "\"$R\" " + Long, 2, "",
       "reelbase: unknown command \"" + Cut + "\" (see reelbase --help)\n"},
      {"a 100 KB backup directory", "\"$R\" restore " + Long, 1, "",
       "reelbase: " + Cut + ": the name is too long\n"},
      {"a 100 KB file name", "\"$R\" import " + Long, 1, "",
       "reelbase: " + Cut + ": Path/File access error (File name too long)\n"},
  };
  // Cases run in order in the same directory. Because each is checked against the first snapshot,
  // a change by one case also fails every case after it.
  for (const auto& c : cases) {
    // Labels every failure below with the case's name.
    SCOPED_TRACE(c.name);
    Outcome outcome = runScript(program, scratch, c.script);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.output, c.output);
    EXPECT_EQ(outcome.errors, c.errors);
    EXPECT_EQ(snapshot(program), before);
  }
}

// Titles with an escape sequence, a bell and a C1 byte that another program wrote are exported
// with "?" in their place, and the closing line counts them.
TEST(HostileCommandLine, ExportWritesControlCharactersAsQuestionMarks) {
  TempDir work;
  auto program = work / "program";
  auto scratch = work / "scratch";
  fs::create_directory(program);
  fs::create_directory(scratch);
  makeCatalogue(program / "REELBASE.DB");
  // char(27) puts an escape into a title. CAST(X'9B' AS TEXT) stores a lone byte beside a bell in
  // Actor1, giving two values with control characters.
  sqlExecute(program / "REELBASE.DB",
             "UPDATE Movies SET MovieTitle = 'A' || char(27) || '[2J' WHERE MovieTitle = 'MOVIE 1';"
             "UPDATE Movies SET Actor1 = 'B' || char(7) || CAST(X'9B' AS TEXT) || 'C' WHERE "
             "MovieTitle = 'MOVIE 2';");
  Outcome outcome = runScript(program, scratch, "\"$R\" export -");
  EXPECT_EQ(outcome.status, 0);
  // The leading "\r\n" pins the title to the start of a row. Only the escape byte became "?", and
  // "[2J" is kept as text.
  EXPECT_NE(outcome.output.find("\r\nA?[2J,"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find(",B??C,"), std::string::npos) << outcome.output;
  // No raw control byte survives anywhere in the export.
  EXPECT_EQ(outcome.output.find_first_of("\x07\x1b\x9b"), std::string::npos);
  // The count is of values (2), not of replaced characters (3).
  EXPECT_EQ(outcome.errors, "reelbase: 2 values held control characters, written as ?\n");
}

}  // namespace
}  // namespace reelbase::testing
