#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/schema.h"
#include "loans/loans.h"
#include "support/temp_dir.h"

// A catalogue as the version before loans made it (Movies, Types, their indexes) with a few
// movies, on a real SQLite file, and shortcuts to lend from it.
namespace reelbase::loans::testing {

inline constexpr platform::Date Today{2026, 12, 13};

catalogue::MovieRow movieRow(std::string_view title, std::string_view type);

struct LoanCatalogue {
  reelbase::testing::TempDir dir;
  std::filesystem::path file = dir / "REELBASE.DB";
  std::vector<std::int64_t> rowids;  // of the movies, in the order given

  explicit LoanCatalogue(const std::vector<std::string>& titles = {"ALIEN", "BRAZIL", "CASABLANCA",
                                                                   "DUNE"});

  // Lends movie `index` through a database of its own; the outcome.
  LendResult lend(std::size_t index, std::string borrower, std::string lentOn,
                  std::string due = "");
  LendResult lend(store::Database& database, std::size_t index, std::string borrower,
                  std::string lentOn, std::string due = "");
};

std::vector<std::string> titlesOf(const std::vector<LoanLine>& lines);

}  // namespace reelbase::loans::testing
