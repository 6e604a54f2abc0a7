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

using Row = catalogue::MovieRow;

// The movie's member for each field of the movie definition, in its order.
constexpr std::array<std::string Row::*, 11> TextMembers = {
    &Row::category, &Row::title,  &Row::mpaaRating, &Row::year,      nullptr,        nullptr,
    &Row::actor1,   &Row::actor2, &Row::comments1,  &Row::comments2, &Row::comments3};
constexpr std::array<std::int16_t Row::*, 11> NumberMembers = {
    nullptr, nullptr, nullptr, nullptr, &Row::time, &Row::personalRating,
    nullptr, nullptr, nullptr, nullptr, nullptr};

std::int16_t number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return static_cast<std::int16_t>(value);
}

bool isAscii(std::string_view text) {
  // No early exit: the compiler checks many bytes at once.
  unsigned char bits = 0;
  for (char c : text) bits |= static_cast<unsigned char>(c);
  return bits < 0x80;
}

// The value cut and padded to `width` cells, in the field's own storage. ASCII text (nearly
// all) is one cell a byte and is copied as it is; other text is measured character by character.
void padInto(std::string& field, std::string_view value, std::size_t width, bool ascii) {
  if (!ascii && !isAscii(value)) {
    field = store::paddedText(value, static_cast<int>(width));
    return;
  }
  std::size_t kept = std::min(value.size(), width);
  field.resize(width);
  value.copy(field.data(), kept);
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(kept), field.end(), ' ');
}

}  // namespace

ColumnMovies::ColumnMovies(const std::filesystem::path& database, std::string_view index,
                           MovieLayout layout, std::size_t batchSize)
    : reader_(database), batchSize_(std::max<std::size_t>(batchSize, 1)) {
  spec_.table = std::string(catalogue::MoviesTable);
  spec_.orderKeys = indexKeys(index);
  for (std::size_t field : fieldsFor(layout)) {
    const auto& definition = catalogue::movieDefinition()[field];
    spec_.columns.push_back(definition.name);
    columns_.push_back(
        {TextMembers[field], NumberMembers[field], static_cast<std::size_t>(definition.width)});
  }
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
  std::size_t value = taken_++ * columns_.size();
  std::size_t start = value == 0 ? 0 : ends_[value - 1];
  // The row's values lie one after the other: one look tells whether all of them are ASCII.
  std::size_t end = ends_[value + columns_.size() - 1];
  bool ascii = isAscii(std::string_view(values_.data() + start, end - start));
  for (const Column& column : columns_) {
    std::string_view text(values_.data() + start, ends_[value] - start);
    if (column.text)
      padInto(movie.*column.text, text, column.width, ascii);
    else
      movie.*column.number = number(text);
    start = ends_[value++];
  }
  return true;
}

void ColumnMovies::readBatch() {
  std::vector<std::string> lastKeys;
  std::int64_t lastRowid = 0;
  filled_ = taken_ = 0;
  values_.clear();
  ends_.clear();
  ended_ = reader_.read(spec_, after_, [&](std::int64_t rowid, const auto& values) {
    for (std::string_view value : values) {
      values_.append(value);
      ends_.push_back(values_.size());
    }
    lastRowid = rowid;
    if (++filled_ < batchSize_) return true;
    for (std::size_t column : keyColumns_) lastKeys.emplace_back(values[column]);
    return false;
  });
  if (!ended_) after_ = store::Reader::After{std::move(lastKeys), lastRowid};
}

}  // namespace reelbase::reports
