#include "import/import.h"

#include <optional>
#include <set>

#include "import/csv_reader.h"
#include "import/loan_columns.h"
#include "import/movie_keys.h"
#include "import/movie_reader.h"
#include "model/catalogue_tables.h"
#include "model/movie_values.h"
#include "model/type_upkeep.h"
#include "platform/base/text.h"

namespace reelbase::importer {

namespace {

using catalogue::CatalogueTables;
using catalogue::MovieRow;

std::vector<std::string> recordFields(const CsvRecord& record) {
  return {record.fields.begin(), record.fields.begin() + static_cast<long>(record.kept())};
}

// The input of a plan's file, opened again by its name and read past its heading.
ImportInput reopened(const ImportPlan& plan) {
  ImportInput input(SourceText(plan.layout.file, plan.layout.file.string()));
  input.readHeading();
  return input;
}

// True when Movies holds a movie with exactly these values (found through the title index).
bool catalogueHolds(store::Table& movies, const MovieRow& row) {
  catalogue::useIndex(movies, catalogue::TitleIndex);
  for (movies.seekEqual({row.title}); !movies.atEnd(); movies.moveNext()) {
    MovieRow held = MovieRow::fromRow(movies.retrieve());
    if (held.title != row.title) return false;
    if (held == row) return true;
  }
  return false;
}

KeySet catalogueKeys(store::Table& movies) {
  KeySet keys;
  catalogue::useIndex(movies, catalogue::TitleIndex);
  for (movies.moveFirst(); !movies.atEnd(); movies.moveNext()) {
    keys.insert(movieKey(MovieRow::fromRow(movies.retrieve())));
  }
  return keys;
}

// The types of Types and the 3000-type rule, for the summary, which adds none.
class TypeCount {
 public:
  explicit TypeCount(store::Table& types) {
    catalogue::useIndex(types, catalogue::TypeIndex);
    for (types.moveFirst(); !types.atEnd(); types.moveNext()) {
      known_.insert(platform::trimRight(catalogue::TypeRow::fromRow(types.retrieve()).movieType));
    }
  }
  // False when the type would not fit in Types.
  bool take(const std::string& type) {
    if (known_.contains(type)) return true;
    if (static_cast<std::int64_t>(known_.size()) >= catalogue::MaxTypes) return false;
    known_.insert(type);
    return true;
  }

 private:
  std::set<std::string> known_;
};

// Types as Add Movie keeps them, each type looked up in Types once.
class TypeKeeper {
 public:
  explicit TypeKeeper(store::Table& types) : types_(types) {}

  catalogue::KeptType keep(const std::string& type) {
    if (known_.contains(type)) return {type, false};
    auto kept = catalogue::keepType(types_, type);
    if (!kept.limited) known_.insert(type);
    return kept;
  }

 private:
  store::Table& types_;
  std::set<std::string> known_;
};

// One pass over the file's records after the heading: each becomes a movie or a refusal.
template <typename OnMovie>
void eachMovie(const ImportPlan& plan, ImportInput& input, ImportCounts& counts,
               const RefusalSink& refusals, platform::ProgressSink* progress, OnMovie onMovie) {
  MovieReader movies(plan.layout.headings, plan.mapping, plan.cut);
  CsvRecord record;
  RowOutcome outcome;
  LoanColumns loanColumns = findLoanColumns(plan.layout.headings);
  auto refuse = [&](const std::string& reason) {
    ++counts.refused;
    Refusal refusal{record.line, reason};
    if (refusals) refusals(refusal);
    if (counts.firstRefusals.size() < KeptRefusals) counts.firstRefusals.push_back(refusal);
  };
  std::int64_t rows = 0;
  while (input.next(record)) {
    if (record.blank()) continue;
    if (progress) progress->movieSent(++rows);
    movies.read(record, outcome);
    counts.longValues += outcome.longValues;
    if (!outcome.refusal.empty()) {
      refuse(outcome.refusal);
      continue;
    }
    RecordLoan loan;
    if (loanColumns.any()) loan = loanOfRecord(loanColumns, record, plan.today);
    if (!loan.refusal.empty()) {
      refuse(loan.refusal);
      continue;
    }
    if (outcome.texts[catalogue::TypeField].empty()) {
      outcome.texts[catalogue::TypeField] = std::string(catalogue::AddDefaultType);
    }
    onMovie(outcome.texts, loan.loan);
  }
  if (progress) progress->finished(rows);
}

// What a job does with each movie read: a duplicate is counted; any other is counted with its
// type (a summary) or added with its type kept (a store).
class MovieJob {
 public:
  MovieJob(store::Database& database, CatalogueTables& tables, bool store)
      : database_(database), tables_(tables), store_(store), held_(catalogueKeys(tables.movies)) {
    if (store_) {
      keeper_.emplace(tables.types);
    } else {
      count_.emplace(tables.types);
    }
  }

  void take(catalogue::MovieTexts& texts, const std::optional<loans::CheckedLoan>& loan,
            ImportCounts& counts) {
    std::uint64_t key = movieKey(texts);
    bool held =
        held_.contains(key) && catalogueHolds(tables_.movies, catalogue::movieRowFrom(texts));
    // A summary adds nothing, so a movie met earlier in the file is known by its key.
    if (held || (!store_ && !seen_.insert(key))) {
      ++counts.duplicates;
      return;
    }
    if (store_) {
      add(std::move(texts), loan, key, counts);
    } else if (!count_->take(texts[catalogue::TypeField])) {
      ++counts.typesLimited;
    }
    ++counts.movies;
  }

 private:
  void add(catalogue::MovieTexts texts, const std::optional<loans::CheckedLoan>& loan, std::uint64_t key,
           ImportCounts& counts) {
    auto kept = keeper_->keep(texts[catalogue::TypeField]);
    // The texts as they are: the store cuts and pads them itself.
    MovieRow row = catalogue::unpaddedRowFrom(std::move(texts));
    if (kept.limited) {
      ++counts.typesLimited;
      row.category = kept.type;
    }
    std::int64_t rowid = tables_.movies.insert(row.toRow());
    if (loan) loans::recordLoan(database_, rowid, *loan);
    held_.insert(key);
  }

  store::Database& database_;
  CatalogueTables& tables_;
  bool store_;
  KeySet held_;  // the catalogue's movies, and those this job added
  KeySet seen_;  // a summary's movies so far
  std::optional<TypeCount> count_;
  std::optional<TypeKeeper> keeper_;
};

ImportCounts startCounts(const ImportPlan& plan) {
  ImportCounts counts;
  counts.ignoredColumns = unusedColumns(plan);
  return counts;
}

}  // namespace

FileLayout ImportInput::readHeading() {
  FileLayout layout;
  std::string chunk;
  while (source_->next(chunk) && chunk.empty()) {
  }
  layout.encoding = source_->encoding();
  layout.separator = detectSeparator(chunk);
  reader_ = std::make_unique<CsvReader>(*source_, layout.separator, std::move(chunk));
  CsvRecord record;
  if (!reader_->next(record)) return layout;
  if (record.tooLong) {
    throw FileRefused("the heading is longer than " + std::to_string(MaxRecordBytes >> 20) + " MB");
  }
  if (record.count > MaxColumns) {
    throw FileRefused("the heading has " + std::to_string(record.count) + " columns; at most " +
                      std::to_string(MaxColumns) + " are read");
  }
  layout.headings = recordFields(record);
  return layout;
}

FileLayout inspectFile(const std::filesystem::path& file) {
  ImportInput input(SourceText(file, file.string()));
  FileLayout layout = input.readHeading();
  layout.file = file;
  CsvRecord record;
  while (!layout.headings.empty() && layout.samples.size() < SampleRows && input.next(record)) {
    if (!record.blank()) layout.samples.push_back(recordFields(record));
  }
  return layout;
}

std::vector<std::string> unusedColumns(const ImportPlan& plan) {
  const auto& headings = plan.layout.headings;
  auto loanColumns = findLoanColumns(headings);
  std::vector<std::string> unused;
  for (std::size_t column = 0; column < plan.mapping.size(); ++column) {
    if (!plan.mapping[column] && !loanColumns.holds(column)) {
      unused.push_back(columnName(headings, column));
    }
  }
  return unused;
}

ImportPlan planFor(FileLayout layout) {
  ImportPlan plan;
  plan.mapping = matchHeadings(layout.headings);
  plan.layout = std::move(layout);
  return plan;
}

ImportResult runImport(store::Database& database, const ImportPlan& plan,
                       const ImportOptions& options) {
  ImportInput input = reopened(plan);
  return runImport(database, plan, input, options);
}

ImportResult runImport(store::Database& database, const ImportPlan& plan, ImportInput& input,
                       const ImportOptions& options) {
  // Thrown out of the transaction to roll it back when a refused row stops everything.
  struct Abandoned {};
  ImportResult result;
  result.counts = startCounts(plan);
  try {
    CatalogueTables tables = catalogue::openCatalogue(database);
    MovieJob job(database, tables, options.store);
    auto readAll = [&] {
      eachMovie(plan, input, result.counts, options.refusals, options.progress,
                [&](catalogue::MovieTexts& texts, const auto& loan) {
                  job.take(texts, loan, result.counts);
                });
    };
    if (!options.store) {
      readAll();
    } else {
      database.writeTogether([&] {
        readAll();
        if (options.refusedStopsAll && result.counts.refused > 0) throw Abandoned{};
      });
      result.stored = true;
    }
  } catch (const Abandoned&) {
    // Nothing stored; the counts say what the file holds.
  } catch (...) {
    database.closeAll();
    throw;
  }
  database.closeAll();
  return result;
}

}  // namespace reelbase::importer
