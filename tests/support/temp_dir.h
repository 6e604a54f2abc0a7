#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace reelbase::testing {

// A fresh empty directory, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  void write(std::string_view name, std::string_view bytes) const;
  std::string read(std::string_view name) const;  // whole file as bytes
  bool exists(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

std::string readBytes(const std::filesystem::path& path);
// Every name in a directory, hidden ones included, sorted.
std::vector<std::string> filesIn(const std::filesystem::path& directory);
void writeBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace reelbase::testing
