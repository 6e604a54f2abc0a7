#include "reports/engine/column_movies.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "model/schema.h"
#include "platform/base/text.h"
#include "platform/store/fixed_text.h"

namespace reelbase::reports {

namespace {

// The fields of the movie definition (in its order) that the one-line layouts print.
constexpr std::array<std::size_t, 5> OneLineFields = {0, 1, 2, 3, 4};

std::vector<std::size_t> fieldsFor(MovieLayout layout) {
  if (layout == MovieLayout::Complete) {
    std::vector<std::size_t> all(catalogue::movieDefinition().size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    return all;
  }
  return {OneLineFields.begin(), OneLineFields.end()};
}

std::vector<std::string> indexKeys(std::string_view index) {
  for (const auto& definition : catalogue::indexDefinitions()) {
    if (definition.name == index) return definition.columns;
  }
  return {};
}

std::string* textField(catalogue::MovieRow& movie, std::size_t field) {
  std::string* texts[] = {&movie.category,  &movie.title,     &movie.mpaaRating, &movie.year,
                          nullptr,          nullptr,          &movie.actor1,     &movie.actor2,
                          &movie.comments1, &movie.comments2, &movie.comments3};
  return texts[field];
}

std::int16_t number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return static_cast<std::int16_t>(value);
}

void setField(catalogue::MovieRow& movie, std::size_t field, std::string_view value) {
  if (field == 4) {
    movie.time = number(value);
  } else if (field == 5) {
    movie.personalRating = number(value);
  } else {
    *textField(movie, field) = store::paddedText(value, catalogue::movieDefinition()[field].width);
  }
}

}  // namespace

ColumnMovies::ColumnMovies(const std::filesystem::path& database, std::string_view index,
                           MovieLayout layout, std::size_t batchSize)
    : reader_(database),
      fields_(fieldsFor(layout)),
      batchSize_(std::max<std::size_t>(batchSize, 1)) {
  spec_.table = std::string(catalogue::MoviesTable);
  spec_.orderKeys = indexKeys(index);
  for (std::size_t field : fields_)
    spec_.columns.push_back(catalogue::movieDefinition()[field].name);
  for (const std::string& key : spec_.orderKeys) {
    auto found = std::find_if(spec_.columns.begin(), spec_.columns.end(), [&](const auto& name) {
      return platform::upperAscii(name) == platform::upperAscii(key);
    });
    keyColumns_.push_back(static_cast<std::size_t>(found - spec_.columns.begin()));
  }
}

bool ColumnMovies::next(catalogue::MovieRow& movie) {
  if (taken_ == filled_ && !ended_) readBatch();
  if (taken_ == filled_) return false;
  // A swap hands the caller the row and takes its old storage for a later batch.
  std::swap(movie, batch_[taken_++]);
  return true;
}

void ColumnMovies::readBatch() {
  std::vector<std::string> lastKeys;
  std::int64_t lastRowid = 0;
  filled_ = taken_ = 0;
  ended_ = reader_.read(spec_, after_, [&](std::int64_t rowid, const auto& values) {
    if (filled_ == batch_.size()) batch_.emplace_back();
    catalogue::MovieRow& movie = batch_[filled_++];
    for (std::size_t i = 0; i < fields_.size(); ++i) setField(movie, fields_[i], values[i]);
    lastRowid = rowid;
    if (filled_ < batchSize_) return true;
    for (std::size_t column : keyColumns_) lastKeys.emplace_back(values[column]);
    return false;
  });
  if (!ended_) after_ = store::Reader::After{std::move(lastKeys), lastRowid};
}

}  // namespace reelbase::reports
