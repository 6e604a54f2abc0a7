#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "import/csv_reader.h"
#include "import/headings.h"
#include "import/source_text.h"
#include "platform/device/clock.h"
#include "platform/sinks/progress_sink.h"
#include "platform/store/table_store.h"

// Importing movies from a CSV file into the catalogue, without a screen: a first look at the
// file (encoding, separator, headings, first values), then one job that either sums up what the
// file holds or adds every movie in one transaction. The file is read as a stream in
// every pass; what is kept per row is a 64-bit key for finding duplicates.
namespace reelbase::importer {

inline constexpr std::size_t SampleRows = 3;
inline constexpr std::size_t KeptRefusals = 20;
// A heading with more columns refuses the file.
inline constexpr std::size_t MaxColumns = KeptFields - 1;

struct FileLayout {
  std::filesystem::path file;
  Encoding encoding = Encoding::Utf8;
  char separator = ',';
  std::vector<std::string> headings;              // empty: the file is empty
  std::vector<std::vector<std::string>> samples;  // the first records after the heading
};

// The records of an input, read once as a stream: the heading first, then the rows.
class ImportInput {
 public:
  explicit ImportInput(SourceText source)
      : source_(std::make_unique<SourceText>(std::move(source))) {}

  // The encoding, separator and headings. A file that is not text, a heading longer than
  // MaxRecordBytes and one of more than MaxColumns columns are refused (FileRefused).
  FileLayout readHeading();
  // The next record after the heading; false at the end.
  bool next(CsvRecord& record) { return reader_ && reader_->next(record); }

 private:
  std::unique_ptr<SourceText> source_;
  std::unique_ptr<CsvReader> reader_;
};

// Reads the heading and the first records. Failures are run-time errors, or FileRefused.
FileLayout inspectFile(const std::filesystem::path& file);

struct ImportPlan {
  FileLayout layout;
  Mapping mapping;       // one entry per heading
  bool cut = false;      // cut values longer than their fields instead of refusing their rows
  platform::Date today;  // what a loan's dates are checked against
};

// The plan with the headings matched to the values.
ImportPlan planFor(FileLayout layout);

// The columns nothing is read from: neither a movie value nor the loan columns.
std::vector<std::string> unusedColumns(const ImportPlan& plan);

struct Refusal {
  std::int64_t line = 0;
  std::string reason;
};

struct ImportCounts {
  std::int64_t movies = 0;      // to add (summary) or added (store)
  std::int64_t duplicates = 0;  // equal to one in the catalogue or earlier in the file
  std::int64_t refused = 0;
  std::int64_t longValues = 0;         // values longer than their fields (cut when cutting)
  std::int64_t typesLimited = 0;       // movies given the first type because Types is full
  std::vector<Refusal> firstRefusals;  // the first KeptRefusals of them
  std::vector<std::string> ignoredColumns;
};

// Called with every refused row, in file order.
using RefusalSink = std::function<void(const Refusal&)>;

// How an import job runs.
struct ImportOptions {
  // False: a summary that reads the whole file and says what storing would do; nothing is
  // written. True: the file's movies (refused rows and duplicates left out) are added in one
  // write transaction with their types kept in step: all of them or, on any failure, none.
  bool store = false;
  // A file with refused rows stores nothing (the transaction is rolled back).
  bool refusedStopsAll = false;
  // Called with every refused row, in file order.
  RefusalSink refusals;
  // Told the number of rows read after each row, and the total at the end; may be null.
  platform::ProgressSink* progress = nullptr;
};

// The options of a job that stores the movies.
inline ImportOptions storing(bool refusedStopsAll = false) {
  ImportOptions options;
  options.store = true;
  options.refusedStopsAll = refusedStopsAll;
  return options;
}

// What a job found or did: the counts, and whether the movies were committed.
struct ImportResult {
  ImportCounts counts;
  bool stored = false;
};

// One import job over the input after its heading. The form without an input opens the plan's
// file again by its name. Leaves both tables closed.
ImportResult runImport(store::Database& database, const ImportPlan& plan,
                       const ImportOptions& options);
ImportResult runImport(store::Database& database, const ImportPlan& plan, ImportInput& input,
                       const ImportOptions& options);

}  // namespace reelbase::importer
