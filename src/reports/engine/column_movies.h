#pragma once

#include <cstddef>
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
  void readBatch();

  store::Reader reader_;
  store::ReadSpec spec_;
  std::vector<std::size_t> fields_;         // the movie field of each column read
  std::vector<std::size_t> keyColumns_;     // positions of the order keys among the columns read
  std::vector<catalogue::MovieRow> batch_;  // rows and their texts' storage, reused batch by batch
  std::size_t filled_ = 0;
  std::size_t taken_ = 0;
  std::optional<store::Reader::After> after_;
  std::size_t batchSize_;
  bool ended_ = false;
};

}  // namespace reelbase::reports
