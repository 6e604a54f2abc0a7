/*
 * Hashes a movie's values to 64 bits and keeps the keys in an open-addressing set with linear
 * probing. Both movieKey forms feed the Hasher the same bytes for each field, so a stored row and
 * the texts that would make it give the same key. KeySet uses 0 for an empty slot, which value()
 * never returns, and it grows so that at most half its slots are used.
 */
#include "import/movie_keys.h"

#include <string_view>

#include "model/movie_values.h"
#include "platform/base/text.h"

namespace reelbase::importer {

namespace {

// FNV-1a over the bytes, each value closed by a byte no UTF-8 text holds, then mixed.
struct Hasher {
  std::uint64_t state = 0xcbf29ce484222325ull;

  void add(std::string_view bytes) {
    for (unsigned char byte : bytes) state = (state ^ byte) * 0x100000001b3ull;
    // For example "ab","c" and "a","bc" hash differently because of this closing byte.
    state = (state ^ 0xFF) * 0x100000001b3ull;
  }
  void addText(std::string_view padded) {
    // A value that is empty or all blanks hashes as empty, but its closing byte is still added.
    std::size_t end = padded.find_last_not_of(' ');
    add(padded.substr(0, end == std::string_view::npos ? 0 : end + 1));
  }
  std::uint64_t value() const {
    std::uint64_t x = state;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    // 0 marks an empty slot in KeySet, so it is never a key.
    return x == 0 ? 1 : x;
  }
};

std::size_t slotOf(std::uint64_t key, std::size_t mask) {
  // Multiplies by the well-known 64-bit golden-ratio constant and takes bits from the 20th up. The
  // mask is the slot count minus one, and that count is always a power of two.
  return static_cast<std::size_t>(key * 0x9E3779B97F4A7C15ull >> 20) & mask;
}

}  // namespace

// Both keys hash the values in the fields' order: texts without trailing blanks, numbers as
// their decimal digits.
std::uint64_t movieKey(const catalogue::MovieRow& row) {
  Hasher hash;
  for (const auto& field : catalogue::MovieFields) {
    if (field.text) {
      hash.addText(row.*field.text);
    } else {
      hash.add(std::to_string(row.*field.number));
    }
  }
  return hash.value();
}

std::uint64_t movieKey(const catalogue::MovieTexts& texts) {
  Hasher hash;
  for (std::size_t field = 0; field < texts.size(); ++field) {
    if (catalogue::MovieFields[field].text) {
      hash.addText(texts[field]);
    } else {
      // The text is turned into its number and printed back, so it hashes the way the stored
      // number does in the row form.
      hash.add(std::to_string(catalogue::digitsValue(texts[field])));
    }
  }
  return hash.value();
}

bool KeySet::contains(std::uint64_t key) const {
  if (slots_.empty()) return false;
  std::size_t mask = slots_.size() - 1;
  // The loop always ends, because insert never lets the table become more than half full, so an
  // empty slot always exists.
  for (std::size_t i = slotOf(key, mask);; i = (i + 1) & mask) {
    if (slots_[i] == key) return true;
    if (slots_[i] == 0) return false;
  }
}

bool KeySet::insert(std::uint64_t key) {
  // The first insert grows the table to 1024 slots. With 1024 slots, it grows when used_ reaches
  // 512, since (512+1)*2 = 1026. It grows before looking, even when the key is already there.
  if ((used_ + 1) * 2 > slots_.size()) grow();
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = slotOf(key, mask);; i = (i + 1) & mask) {
    if (slots_[i] == key) return false;
    if (slots_[i] == 0) {
      slots_[i] = key;
      ++used_;
      return true;
    }
  }
}

void KeySet::grow() {
  std::vector<std::uint64_t> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
  used_ = 0;
  for (std::uint64_t key : old) {
    if (key != 0) insert(key);
  }
}

}  // namespace reelbase::importer
