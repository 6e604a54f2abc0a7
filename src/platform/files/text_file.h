#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace reelbase::platform {

// Reads a DOS text file by items. The file is read whole when opened (a missing file is
// run-time error 53); reading past its end is run-time error 62. Errors name the file.
class TextReader {
 public:
  TextReader(const std::filesystem::path& path, std::string displayName);

  // A text item: leading blanks skipped; "quoted" up to the next quote; otherwise up to a comma
  // or line end, with line feeds and zero bytes dropped and trailing blanks removed. Byte 26 is
  // the end of the file.
  std::string readText();
  // A numeric item: as a text item, but a blank ends it too. Converted to a 16-bit integer
  // (Overflow, run-time error 6, beyond -32768..32767; no digits read as 0).
  std::int16_t readNumber();
  bool atEnd() const;

 private:
  std::string data_;
  std::size_t position_ = 0;
  std::string name_;
};

// Builds a DOS text file in memory and replaces the file atomically on commit(), so a failed or
// interrupted write leaves the previous file whole.
class TextWriter {
 public:
  TextWriter(std::filesystem::path path, std::string displayName);

  void writeString(std::string_view bytes);  // the bytes exactly, then CR LF
  void writeInteger(long value);             // "-" or " ", digits, " ", CR LF
  void commit();

 private:
  std::filesystem::path path_;
  std::string name_;
  std::string data_;
};

// Writes `bytes` to a temporary file beside `path`, flushes it and renames it over `path`.
void replaceFile(const std::filesystem::path& path, std::string_view bytes,
                 const std::string& displayName);

}  // namespace reelbase::platform
