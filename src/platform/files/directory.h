#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace reelbase::platform {

// The program's directory: every file is looked up in it by its exact name. A name holding a
// path is taken as a path (relative names from this directory).
class Directory {
 public:
  explicit Directory(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path pathOf(std::string_view name) const;
  bool exists(std::string_view name) const;  // a regular file of exactly this name
  // Names of the regular files matching a pattern with "*" and "?", in directory order (the
  // order the system lists the directory in). Case matters; hidden names (a leading dot) match
  // only a pattern that begins with a dot.
  std::vector<std::string> match(std::string_view pattern) const;
  // Deletes a file; a missing one is run-time error 53, as any failure is a run-time error.
  void remove(std::string_view name) const;

 private:
  std::filesystem::path root_;
};

}  // namespace reelbase::platform
