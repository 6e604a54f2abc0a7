/*
 * Gives each test a directory of its own under the system temporary directory, along with small
 * helpers to read, write and list files. The directory lives exactly as long as its TempDir
 * object, and the member helpers join each name onto it.
 */
#include "support/temp_dir.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace reelbase::testing {

TempDir::TempDir() {
  std::random_device random;
  auto base = std::filesystem::temp_directory_path();
  // create_directory returns false when the name is taken, so a clash just draws a new random
  // number; after 100 clashes construction throws.
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("reelbase-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner rights are added back first because a test may have made the directory unwritable, which
  // would stop remove_all. Errors are ignored so the destructor cannot throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
  writeBytes(path_ / name, bytes);
}

std::string TempDir::read(std::string_view name) const {
  return readBytes(path_ / name);
}

bool TempDir::exists(std::string_view name) const {
  return std::filesystem::exists(path_ / name);
}

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
  // trunc replaces any earlier content, so the file holds exactly these bytes.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // One check after the write catches both a failed open and a failed write.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> filesIn(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // Sorted because directory_iterator gives no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace reelbase::testing
