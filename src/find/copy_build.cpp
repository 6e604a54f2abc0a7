#include "find/copy_build.h"

#include <algorithm>
#include <optional>

#include "platform/store/reader.h"

namespace reelbase::find {

namespace {

constexpr int RowsPerRead = 4096;

// A movie while the copy is built: its sort key (title, type and year, each ended by a zero
// byte, so that comparing keys compares title, then type, then year) and its folded text, both
// as places in shared buffers.
struct Entry {
  std::int64_t rowid;
  std::uint32_t key, keyLength;
  std::uint32_t text, textLength;
};

struct Gathered {
  std::vector<Entry> entries;
  std::string keys;
  std::string texts;

  void add(std::int64_t rowid, const std::vector<std::string_view>& values) {
    // values: title, type, year, actor1, actor2
    Entry entry{rowid, static_cast<std::uint32_t>(keys.size()), 0,
                static_cast<std::uint32_t>(texts.size()), 0};
    for (std::size_t i = 0; i < 3; ++i) (keys += values[i]) += '\0';
    appendMovieText(texts, values[0], values[3], values[4], values[1]);
    entry.keyLength = static_cast<std::uint32_t>(keys.size()) - entry.key;
    entry.textLength = static_cast<std::uint32_t>(texts.size()) - entry.text;
    entries.push_back(entry);
  }

  std::string_view keyOf(const Entry& entry) const {
    return std::string_view(keys).substr(entry.key, entry.keyLength);
  }
};

}  // namespace

std::unique_ptr<FoldedCopy> buildCopy(const std::filesystem::path& file,
                                      const MovieColumns& columns, const std::atomic<bool>& stop) {
  store::Reader reader(file);
  store::ReadSpec spec{columns.table,
                       {columns.title, columns.type, columns.year, columns.actor1, columns.actor2},
                       {}};
  Gathered gathered;
  std::optional<store::Reader::After> after;
  bool ranOut = false;
  while (!ranOut) {
    if (stop) return nullptr;
    int rows = 0;
    ranOut = reader.read(spec, after, [&](std::int64_t rowid, const auto& values) {
      gathered.add(rowid, values);
      after = store::Reader::After{{}, rowid};
      return ++rows < RowsPerRead;
    });
  }
  if (stop) return nullptr;
  std::sort(gathered.entries.begin(), gathered.entries.end(), [&](const Entry& a, const Entry& b) {
    auto order = gathered.keyOf(a).compare(gathered.keyOf(b));
    return order != 0 ? order < 0 : a.rowid < b.rowid;
  });
  auto copy = std::make_unique<FoldedCopy>();
  copy->reserve(gathered.entries.size(), gathered.texts.size());
  std::string_view texts(gathered.texts);
  for (const auto& entry : gathered.entries) {
    copy->append(entry.rowid, texts.substr(entry.text, entry.textLength));
  }
  return copy;
}

}  // namespace reelbase::find
