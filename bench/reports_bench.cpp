// Speed and memory of the summary and complete lists written to a file, for 100,000 and
// 1,000,000 movies. Each list is timed beside a baseline that reads the same rows in the same
// index order with one hand-written SQLite statement and writes the same bytes through a buffer,
// and beside the report code alone (page formats, run, output) fed by the baseline's statement;
// the outputs are compared byte for byte. Every run of every side is a child process of its own
// (the report's also tells the peak resident memory of its run); the sides take turns and each
// figure is the best of several runs, so that one run slowed by other work on the machine does
// not decide. The load average is printed beside each figure.
// Usage: reports_bench [--runs N] [MOVIES...]   (default: 5 runs of 100000 and 1000000)
//        reports_bench --side report|baseline|engine summary|complete DIR
//          (one run of one side: wall-clock seconds, processor seconds, peak kB)
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <time.h>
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
int Runs = 5;

// The list's time over the baseline's: within 1.3 up to a million movies, within 1.2 from there.
double targetRatio(int movies) {
  return movies >= 1'000'000 ? 1.2 : 1.3;
}
constexpr long MemoryGrowthTargetKb = 2048;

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

// The time a run takes on the clock, and the processor time the process spends meanwhile (all
// its threads): the wall-clock time is what a person waits for, the processor time is less moved
// by other work on a shared machine.
struct Times {
  double seconds = 0;
  double cpuSeconds = 0;
};

class Stopwatch {
 public:
  Times elapsed() const {
    return {std::chrono::duration<double>(Clock::now() - start_).count(), cpuNow() - cpuStart_};
  }

 private:
  static double cpuNow() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  }
  Clock::time_point start_ = Clock::now();
  double cpuStart_ = cpuNow();
};

struct ChildResult {
  Times times;
  long peakKb = 0;
};

// Runs one list to MOVIES.LST through the program's own command, as the menu would: "File" in
// the choice box, then the file dialog accepted. Returns the times and the peak memory.

ChildResult runReport(const std::string& list, const fs::path& dir) {
  platform::ScriptedTerminal terminal;
  platform::FixedClock clock(Today);
  Environment environment;
  environment.directory = dir;
  Context ctx(terminal, environment, clock);
  // The store checks a database file once per program when it first opens it; that is not the
  // report's work, so it happens before the clock starts.
  catalogue::openMovies(ctx.database);
  // The check runs on a thread of its own and the first write waits for it: an empty write lets
  // it finish here, as it has long finished when a person picks a list from the menu.
  ctx.database.writeTogether([] {});
  ctx.closeAll();
  terminal.push({platform::Event::of(platform::Key::Tab), platform::Event::of(platform::Key::Enter),
                 platform::Event::of(platform::Key::Enter)});
  resetPeak();
  Stopwatch watch;
  if (list == "summary")
    reports::summaryList(ctx);
  else
    reports::completeList(ctx);
  Times times = watch.elapsed();
  return {times, peakKilobytes()};
}

ChildResult runChild(const std::string& side, const std::string& list, const fs::path& dir) {
  std::string self = fs::read_symlink("/proc/self/exe").string();
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::string dirText = dir.string();
  std::vector<char*> argv = {self.data(),
                             const_cast<char*>("--side"),
                             const_cast<char*>(side.c_str()),
                             const_cast<char*>(list.c_str()),
                             dirText.data(),
                             nullptr};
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
      std::sscanf(output.c_str(), "%lf %lf %ld", &result.times.seconds, &result.times.cpuSeconds,
                  &result.peakKb) != 3) {
    throw std::runtime_error(side + " run failed: " + output);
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

Times runBaseline(const std::string& list, const fs::path& dir) {
  Stopwatch watch;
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
  return watch.elapsed();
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
Times runEngine(const std::string& list, const fs::path& dir) {
  Stopwatch watch;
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
  return watch.elapsed();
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

// The load average of the last minute, printed beside each figure: on a machine that others
// share, it tells how much to trust a wall-clock time.
std::string loadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string minute;
  file >> minute;
  return minute.empty() ? "?" : minute;
}

// One run of one side in this process: "seconds processor-seconds peak-kB" on standard output.
int runSide(const std::string& side, const std::string& list, const fs::path& dir) {
  ChildResult result;
  if (side == "report")
    result = runReport(list, dir);
  else if (side == "baseline")
    result.times = runBaseline(list, dir);
  else if (side == "engine")
    result.times = runEngine(list, dir);
  else
    throw std::runtime_error("no side " + side);
  std::printf("%.6f %.6f %ld\n", result.times.seconds, result.times.cpuSeconds, result.peakKb);
  return 0;
}

// The best of the runs of one side.
struct BestTimes {
  double seconds = 1e9;
  double cpuSeconds = 1e9;
  void add(const Times& times) {
    seconds = std::min(seconds, times.seconds);
    cpuSeconds = std::min(cpuSeconds, times.cpuSeconds);
  }
};

// The best of the runs of each side, the sides taking turns.
struct Best {
  BestTimes report, baseline, engine;
  long reportPeakKb = 0;
};

Best bestOfRuns(const std::string& list, const fs::path& dir) {
  Best best;
  for (int run = 0; run < Runs; ++run) {
    ChildResult report = runChild("report", list, dir);
    best.report.add(report.times);
    best.reportPeakKb = std::max(best.reportPeakKb, report.peakKb);
    best.baseline.add(runChild("baseline", list, dir).times);
    best.engine.add(runChild("engine", list, dir).times);
  }
  return best;
}

int benchmark() {
  int missed = 0;
  std::vector<std::pair<std::string, std::vector<long>>> peaks;
  for (const char* list : {"summary", "complete"}) peaks.push_back({list, {}});
  std::printf("best of %d runs of each side; load: the load average of the last minute\n", Runs);
  for (int size : Sizes) {
    auto dir = catalogueDir(size);
    for (auto& [list, listPeaks] : peaks) {
      Best best = bestOfRuns(list, dir);
      listPeaks.push_back(best.reportPeakKb);
      bool same = sameBytes(dir / "MOVIES.LST", dir / "BASELINE.LST");
      double ratio = best.report.seconds / best.baseline.seconds;
      bool met = same && ratio <= targetRatio(size);
      missed += !met;
      std::printf(
          "%-8s %9d movies: report %7.3f s, baseline %7.3f s, ratio %.2f (target <= %.2f) "
          "%s; output %s (%.1f MB); report peak memory %ld kB; load %s\n",
          list.c_str(), size, best.report.seconds, best.baseline.seconds, ratio, targetRatio(size),
          met ? "met" : "MISSED", same ? "identical" : "DIFFERS",
          static_cast<double>(fs::file_size(dir / "MOVIES.LST")) / 1e6, best.reportPeakKb,
          loadAverage().c_str());
      bool engineSame = sameBytes(dir / "ENGINE.LST", dir / "BASELINE.LST");
      std::printf(
          "%-8s %9d movies: report code alone over the same statement %7.3f s, ratio "
          "%.2f; output %s; load %s\n",
          list.c_str(), size, best.engine.seconds, best.engine.seconds / best.baseline.seconds,
          engineSame ? "identical" : "DIFFERS", loadAverage().c_str());
      std::printf(
          "%-8s %9d movies: processor time: report %7.3f s, baseline %7.3f s, ratio %.2f; "
          "report code alone %7.3f s, ratio %.2f\n",
          list.c_str(), size, best.report.cpuSeconds, best.baseline.cpuSeconds,
          best.report.cpuSeconds / best.baseline.cpuSeconds, best.engine.cpuSeconds,
          best.engine.cpuSeconds / best.baseline.cpuSeconds);
      std::fflush(stdout);
      fs::remove(dir / "ENGINE.LST");
      fs::remove(dir / "MOVIES.LST");
      fs::remove(dir / "BASELINE.LST");
    }
  }
  for (const auto& [list, listPeaks] : peaks) {
    if (Sizes.size() < 2) break;
    long growth = listPeaks.back() - listPeaks.front();
    bool met = growth <= MemoryGrowthTargetKb;
    missed += !met;
    std::printf(
        "%-8s peak memory %ld kB at %d movies, %ld kB at %d movies: growth %ld kB "
        "(target <= %ld kB) %s\n",
        list.c_str(), listPeaks.front(), Sizes.front(), listPeaks.back(), Sizes.back(), growth,
        MemoryGrowthTargetKb, met ? "met" : "MISSED");
  }
  std::printf("\n%s\n", missed == 0 ? "all targets met" : "some targets MISSED");
  return missed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "--side") return runSide(args[1], args[2], args[3]);
    if (args.size() >= 2 && args[0] == "--runs") {
      Runs = std::max(1, std::stoi(args[1]));
      args.erase(args.begin(), args.begin() + 2);
    }
    if (!args.empty()) {
      Sizes.clear();
      for (const std::string& size : args) Sizes.push_back(std::stoi(size));
    }
    return benchmark();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "reports_bench: %s\n", error.what());
    return 2;
  }
}
