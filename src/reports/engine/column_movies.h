#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/reader.h"
#include "reports/engine/layouts.h"
#include "reports/engine/movie_source.h"

// The movies of a whole list read with only the columns its layout prints, in the order of an
// index: the one-line layouts need five of the eleven columns.
namespace reelbase::reports {

class ColumnMovies : public MovieSource {
 public:
  // Enough rows per read to make the seek that starts the next one cheap; each read is a short
  // read transaction of its own, so nothing stays locked between them.
  static constexpr std::size_t DefaultBatch = 1024;

  // `database` is the catalogue file; `index` one of the Movies table's indexes.
  ColumnMovies(const std::filesystem::path& database, std::string_view index, MovieLayout layout,
               std::size_t batchSize = DefaultBatch);
  bool next(catalogue::MovieRow& movie) override;

 private:
  // Where a column read goes in a movie: a text padded to its width, or a number.
  struct Column {
    std::string catalogue::MovieRow::*text = nullptr;
    std::int16_t catalogue::MovieRow::*number = nullptr;
    std::size_t width = 0;
  };

  void readBatch();

  store::Reader reader_;
  store::ReadSpec spec_;
  std::vector<Column> columns_;          // where each column read goes
  std::vector<std::size_t> keyColumns_;  // positions of the order keys among the columns read
  // A batch's values as read, one after the other in one buffer that later batches reuse; a row
  // is padded into the caller's movie only when it is taken.
  std::string values_;
  std::vector<std::size_t> ends_;  // where each value ends in values_, row after row
  std::size_t filled_ = 0;         // rows in the batch
  std::size_t taken_ = 0;          // rows handed out
  std::optional<store::Reader::After> after_;
  std::size_t batchSize_;
  bool ended_ = false;
};

}  // namespace reelbase::reports
