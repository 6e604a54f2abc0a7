#include "platform/files/directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/text.h"
#include "platform/files/file_errors.h"

namespace reelbase::platform {

namespace {

// "*" stands for any run of characters (none included), "?" for exactly one character;
// every other character must be equal (case matters: names are exact).
bool matches(std::u32string_view pattern, std::u32string_view name) {
  // Iterative matching with one back-tracking point: linear in practice, never exponential.
  std::size_t p = 0, n = 0, starAt = std::u32string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::u32string_view::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

bool isRegularFile(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

Directory::Directory(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Directory::pathOf(std::string_view name) const {
  return root_ / name;
}

bool Directory::exists(std::string_view name) const {
  return isRegularFile(pathOf(name));
}

// Hidden names (a leading dot) match only a pattern that starts with a dot, as in a shell: the
// temporary files of atomic writes are hidden and so never listed.
std::vector<std::string> Directory::match(std::string_view pattern) const {
  std::error_code failure;
  std::filesystem::directory_iterator entry(root_, failure);
  std::u32string wanted = decodeUtf8(pattern);
  bool hiddenWanted = !pattern.empty() && pattern.front() == '.';
  std::vector<std::string> names;
  for (; !failure && entry != std::filesystem::directory_iterator(); entry.increment(failure)) {
    std::string name = entry->path().filename().string();
    if (name.front() == '.' && !hiddenWanted) continue;
    if (matches(wanted, decodeUtf8(name)) && isRegularFile(entry->path())) names.push_back(name);
  }
  if (failure) throwFileError(failure.value(), root_ / ".", root_.string());
  return names;
}

void Directory::remove(std::string_view name) const {
  auto path = pathOf(name);
  if (::unlink(path.c_str()) != 0) throwFileError(errno, path, std::string(name));
}

}  // namespace reelbase::platform
