// Speed and memory of the summary and complete lists written to a file, for 100,000 and
// 1,000,000 movies. Each list is timed beside a baseline that reads the same rows in the same
// index order with one hand-written SQLite statement and writes the same bytes through a buffer;
// the two outputs are compared byte for byte. Each list runs in a child process of its own, which
// reports its time and the peak resident memory of the run.
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/generated_catalogue.h"
#include "bench/raw_sqlite.h"
#include "model/schema.h"
#include "platform/context.h"
#include "platform/device/clock.h"
#include "platform/sinks/sinks.h"
#include "platform/store/table_store.h"
#include "platform/terminal/scripted_terminal.h"
#include "reports/engine/layouts.h"
#include "reports/engine/movie_source.h"
#include "reports/engine/report_output.h"
#include "reports/engine/report_run.h"
#include "reports/reports.h"

extern char** environ;

namespace {

using namespace reelbase;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The catalogue sizes, smallest first; the arguments can name others ("reports_bench 100000").
std::vector<int> Sizes = {100'000, 1'000'000};
constexpr int Runs = 3;

using bench::catalogueDir;
using bench::LibraryName;
using bench::Sqlite;

// ---- The report, in a child process ----

const platform::Date Today{2024, 4, 9};

long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Lets the peak count from here on (the kernel's high-water mark goes back to the current size).
void resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// Runs one list to MOVIES.LST through the program's own command, as the menu would: "File" in
// the choice box, then the file dialog accepted. Prints "seconds peak-kB".
int runReport(const std::string& list, const fs::path& dir) {
  platform::ScriptedTerminal terminal;
  platform::FixedClock clock(Today);
  Environment environment;
  environment.directory = dir;
  Context ctx(terminal, environment, clock);
  // The store checks a database file once per program when it first opens it; that is not the
  // report's work, so it happens before the clock starts.
  catalogue::openMovies(ctx.database);
  ctx.closeAll();
  terminal.push({platform::Event::of(platform::Key::Tab), platform::Event::of(platform::Key::Enter),
                 platform::Event::of(platform::Key::Enter)});
  resetPeak();
  auto start = Clock::now();
  if (list == "summary")
    reports::summaryList(ctx);
  else
    reports::completeList(ctx);
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%.6f %ld\n", seconds, peakKilobytes());
  return 0;
}

struct ChildResult {
  double seconds = 0;
  long peakKb = 0;
};

ChildResult runChild(const std::string& list, const fs::path& dir) {
  std::string self = fs::read_symlink("/proc/self/exe").string();
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::string dirText = dir.string();
  std::vector<char*> argv = {self.data(), const_cast<char*>("--run"),
                             const_cast<char*>(list.c_str()), dirText.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("spawn");
  }
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::string output;
  char buffer[256];
  ssize_t got;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) output.append(buffer, got);
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ChildResult result;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(output.c_str(), "%lf %ld", &result.seconds, &result.peakKb) != 2) {
    throw std::runtime_error("report run failed: " + output);
  }
  return result;
}

// ---- The baseline: one statement, the same bytes, a plain buffer ----

class Buffered {
 public:
  explicit Buffered(const fs::path& file) : out_(std::fopen(file.c_str(), "wb")) {
    if (!out_) throw std::runtime_error("cannot write " + file.string());
    buffer_.reserve(1 << 16);
  }
  ~Buffered() {
    flush();
    std::fclose(out_);
  }
  Buffered& operator<<(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= (1 << 16)) flush();
    return *this;
  }
  void padded(const unsigned char* text, int bytes, int width) {
    buffer_.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
    if (bytes < width) buffer_.append(static_cast<std::size_t>(width - bytes), ' ');
  }
  void flush() {
    std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
    buffer_.clear();
  }

 private:
  std::FILE* out_;
  std::string buffer_;
};

std::string plain(long long value) {
  return " " + std::to_string(value) + " ";
}
std::string three(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d", value);
  return text;
}

const std::string Title = std::string(20, ' ') + "THE " + LibraryName + " MOVIE THEATER PLAYLIST";
const std::string Date = "04-09-2024";

std::string pageLine(long long page) {
  return "Page: " + plain(page) + std::string(50, ' ') + Date;
}

void baselineSummary(sqlite3_stmt* rows, Buffered& out, long long count) {
  auto header = [&](long long page) {
    out << "\r\n"
        << pageLine(page) << "\r\n\r\n"
        << Title << "\r\n\r\n"
        << "Movie Type           Movie Title                    Rating   Year  Length"
        << "\r\n\r\n";
  };
  long long page = 1, lines = 0;
  header(page);
  std::string previous;
  while (sqlite3_step(rows) == SQLITE_ROW) {
    auto category = sqlite3_column_text(rows, 0);
    int categoryBytes = sqlite3_column_bytes(rows, 0);
    std::string_view type(reinterpret_cast<const char*>(category),
                          static_cast<std::size_t>(categoryBytes));
    if (type != previous) {
      out << "\r\n";
      ++lines;
      previous = type;
    }
    out.padded(category, categoryBytes, 10);
    out << "   ";
    out.padded(sqlite3_column_text(rows, 1), sqlite3_column_bytes(rows, 1), 40);
    out.padded(sqlite3_column_text(rows, 2), sqlite3_column_bytes(rows, 2), 5);
    out << "  ";
    out.padded(sqlite3_column_text(rows, 3), sqlite3_column_bytes(rows, 3), 4);
    out << "     " << three(sqlite3_column_int(rows, 4)) << "\r\n";
    if (++lines >= 50) {
      out << "\f\r\n";
      header(++page);
      lines = 0;
    }
  }
  out << "\r\n\r\nYou have " << plain(count) << "movies in your library\r\n\f\r\n";
}

std::string_view columnText(sqlite3_stmt* rows, int column) {
  return {reinterpret_cast<const char*>(sqlite3_column_text(rows, column)),
          static_cast<std::size_t>(sqlite3_column_bytes(rows, column))};
}

void baselineComplete(sqlite3_stmt* rows, Buffered& out, long long count) {
  long long page = 1, lines = 0;
  out << "\r\n" << pageLine(page) << "\r\n" << Title << "\r\n\r\n";
  while (sqlite3_step(rows) == SQLITE_ROW) {
    out << columnText(rows, 0) << " " << columnText(rows, 1) << "  " << columnText(rows, 2) << " "
        << three(sqlite3_column_int(rows, 4)) << " Minutes  Filmed in: ";
    out.padded(sqlite3_column_text(rows, 3), sqlite3_column_bytes(rows, 3), 4);
    out << "\r\nStarring: " << columnText(rows, 6) << " and " << columnText(rows, 7)
        << ".  This movie rates " << std::to_string(sqlite3_column_int(rows, 5)) << " Star(s)\r\n";
    for (int c = 8; c <= 10; ++c) {
      out.padded(sqlite3_column_text(rows, c), sqlite3_column_bytes(rows, c), 73);
      out << "\r\n";
    }
    out << " \r\n";
    if ((lines += 5) >= 45) {
      out << "\f\r\n \r\n" << pageLine(++page) << "\r\n\r\n" << Title << "\r\n\r\n\r\n";
      lines = 0;
    }
  }
  out << "\r\n\r\nYou have " << plain(count) << "movies in your library\r\n\f\r\n";
}

double runBaseline(const std::string& list, const fs::path& dir) {
  auto start = Clock::now();
  Sqlite db(dir / "REELBASE.DB");
  auto counter = db.prepare("SELECT count(*) FROM Movies");
  sqlite3_step(counter);
  long long count = sqlite3_column_int64(counter, 0);
  sqlite3_finalize(counter);
  auto rows = db.prepare(
      "SELECT CATEGORY, MOVIETITLE, MPAARATING, YEAR, TIME, PERSRATING, ACTOR1, ACTOR2, "
      "COMMENTS1, COMMENTS2, COMMENTS3 FROM Movies INDEXED BY ShowIndex "
      "ORDER BY CATEGORY, MOVIETITLE, rowid");
  {
    Buffered out(dir / "BASELINE.LST");
    if (list == "summary")
      baselineSummary(rows, out, count);
    else
      baselineComplete(rows, out, count);
  }
  sqlite3_finalize(rows);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---- The report engine alone, fed by one statement ----

// The rows of the baseline's statement as movie rows, padded as the store gives them.
class StatementMovies : public reports::MovieSource {
 public:
  explicit StatementMovies(sqlite3_stmt* rows) : rows_(rows) {}
  bool next(catalogue::MovieRow& movie) override {
    if (sqlite3_step(rows_) != SQLITE_ROW) return false;
    std::string* texts[] = {&movie.category, &movie.title, &movie.mpaaRating, &movie.year};
    const int widths[] = {10, 40, 5, 4};
    for (int i = 0; i < 4; ++i) assign(*texts[i], i, widths[i]);
    movie.time = static_cast<std::int16_t>(sqlite3_column_int(rows_, 4));
    movie.personalRating = static_cast<std::int16_t>(sqlite3_column_int(rows_, 5));
    std::string* more[] = {&movie.actor1, &movie.actor2, &movie.comments1, &movie.comments2,
                           &movie.comments3};
    const int moreWidths[] = {20, 20, 73, 73, 73};
    for (int i = 0; i < 5; ++i) assign(*more[i], i + 6, moreWidths[i]);
    return true;
  }

 private:
  void assign(std::string& field, int column, int width) {
    field.assign(reinterpret_cast<const char*>(sqlite3_column_text(rows_, column)),
                 static_cast<std::size_t>(sqlite3_column_bytes(rows_, column)));
    field.resize(static_cast<std::size_t>(width), ' ');
  }
  sqlite3_stmt* rows_;
};

// The program's report code (page formats, report run, output buffer, output file) over the
// baseline's statement instead of the table store: what the lists cost apart from the store.
double runEngine(const std::string& list, const fs::path& dir) {
  auto start = Clock::now();
  Sqlite db(dir / "REELBASE.DB");
  auto counter = db.prepare("SELECT count(*) FROM Movies");
  sqlite3_step(counter);
  long long count = sqlite3_column_int64(counter, 0);
  sqlite3_finalize(counter);
  auto rows = db.prepare(
      "SELECT CATEGORY, MOVIETITLE, MPAARATING, YEAR, TIME, PERSRATING, ACTOR1, ACTOR2, "
      "COMMENTS1, COMMENTS2, COMMENTS3 FROM Movies INDEXED BY ShowIndex "
      "ORDER BY CATEGORY, MOVIETITLE, rowid");
  {
    platform::OutputFile file(dir / "ENGINE.LST", "ENGINE.LST");
    platform::FileSink sink(file);
    reports::ReportOutput out(sink, reports::ReportOutput::Unlimited);
    std::string previousType;
    reports::PageTexts texts{reports::titleLine(LibraryName), Date, "", ""};
    reports::ReportRun run(
        out, list == "summary" ? reports::formats::SummaryFile : reports::formats::CompleteFile,
        texts, previousType);
    run.firstPage();
    StatementMovies source(rows);
    catalogue::MovieRow movie;
    while (source.next(movie)) run.movie(movie);
    run.closingLine(count);
    out.pageEject();
    out.flush();
    file.close();
  }
  sqlite3_finalize(rows);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool sameBytes(const fs::path& a, const fs::path& b) {
  if (fs::file_size(a) != fs::file_size(b)) return false;
  std::ifstream left(a, std::ios::binary), right(b, std::ios::binary);
  std::vector<char> x(1 << 16), y(1 << 16);
  while (left && right) {
    left.read(x.data(), static_cast<std::streamsize>(x.size()));
    right.read(y.data(), static_cast<std::streamsize>(y.size()));
    if (left.gcount() != right.gcount() ||
        std::memcmp(x.data(), y.data(), static_cast<std::size_t>(left.gcount())) != 0)
      return false;
  }
  return true;
}

int benchmark() {
  int missed = 0;
  std::vector<std::pair<std::string, std::vector<long>>> peaks;
  for (const char* list : {"summary", "complete"}) peaks.push_back({list, {}});
  for (int size : Sizes) {
    auto dir = catalogueDir(size);
    for (auto& [list, listPeaks] : peaks) {
      double report = 1e9, baseline = 1e9, engine = 1e9;
      long peak = 0;
      for (int run = 0; run < Runs; ++run) {
        ChildResult child = runChild(list, dir);
        report = std::min(report, child.seconds);
        peak = std::max(peak, child.peakKb);
        baseline = std::min(baseline, runBaseline(list, dir));
        engine = std::min(engine, runEngine(list, dir));
      }
      listPeaks.push_back(peak);
      bool same = sameBytes(dir / "MOVIES.LST", dir / "BASELINE.LST");
      double ratio = report / baseline;
      bool met = same && ratio <= 1.3;
      missed += !met;
      std::printf(
          "%-8s %9d movies: report %7.3f s, baseline %7.3f s, ratio %.2f (target <= 1.30) "
          "%s; output %s (%.1f MB); report peak memory %ld kB\n",
          list.c_str(), size, report, baseline, ratio, met ? "met" : "MISSED",
          same ? "identical" : "DIFFERS",
          static_cast<double>(fs::file_size(dir / "MOVIES.LST")) / 1e6, peak);
      std::fflush(stdout);
      bool engineSame = sameBytes(dir / "ENGINE.LST", dir / "BASELINE.LST");
      std::printf(
          "%-8s %9d movies: report code alone over the same statement %7.3f s, ratio "
          "%.2f; output %s\n",
          list.c_str(), size, engine, engine / baseline, engineSame ? "identical" : "DIFFERS");
      std::fflush(stdout);
      fs::remove(dir / "ENGINE.LST");
      fs::remove(dir / "MOVIES.LST");
      fs::remove(dir / "BASELINE.LST");
    }
  }
  for (const auto& [list, listPeaks] : peaks) {
    if (Sizes.size() < 2) break;
    long growth = listPeaks.back() - listPeaks.front();
    bool met = growth <= 2048;
    missed += !met;
    std::printf(
        "%-8s peak memory %ld kB at %d movies, %ld kB at %d movies: growth %ld kB "
        "(target <= 2048 kB) %s\n",
        list.c_str(), listPeaks.front(), Sizes.front(), listPeaks.back(), Sizes.back(), growth,
        met ? "met" : "MISSED");
  }
  std::printf("\n%s\n", missed == 0 ? "all targets met" : "some targets MISSED");
  return missed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 4 && std::string(argv[1]) == "--run") return runReport(argv[2], argv[3]);
    if (argc > 1) {
      Sizes.clear();
      for (int i = 1; i < argc; ++i) Sizes.push_back(std::stoi(argv[i]));
    }
    return benchmark();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "reports_bench: %s\n", error.what());
    return 2;
  }
}
