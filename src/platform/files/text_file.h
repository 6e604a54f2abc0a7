#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/unique_fd.h"

namespace reelbase::platform {

// Reads a DOS text file by items. Opening a missing file is run-time error 53 (76 when its
// directory is missing); reading past its end is run-time error 62. Errors name the file.
//
// The file is read through a fixed buffer, so a file of any size or content costs little memory:
// an item keeps at most MaxItemLength bytes and the bytes beyond that are passed over up to the
// item's end. Line ends: a carriage return ends an item and takes a line feed right after it
// along; a line feed alone is no line end but a byte that is dropped from the item, as zero
// bytes are, so a stray 10 or 0 in a line (a driver code) never shifts the items that follow.
class TextReader {
 public:
  static constexpr std::size_t MaxItemLength = 32767;

  TextReader(const std::filesystem::path& path, std::string displayName);

  // A text item: leading blanks skipped; "quoted" up to the next quote (the bytes in between
  // kept as they are, and whatever follows the closing quote up to the next comma or line end
  // passed over); otherwise up to a comma or line end, with line feeds and zero bytes dropped
  // and trailing blanks removed. Byte 26 is the end of the file.
  std::string readText();
  // A numeric item: as a text item, but a blank ends it too (blanks after it and one comma or
  // line end are passed over). Converted like a number typed in: an optional sign and the digits
  // that follow it; reading stops at the first other character and no digits read as 0. Beyond
  // -32768..32767 it is Overflow, run-time error 6.
  std::int16_t readNumber();
  bool atEnd() const;

 private:
  int peek() const;  // the next byte, or -1 at the end of the file
  void advance() { ++begin_; }
  void refill() const;
  void skipBlanks();
  void consumeDelimiter();
  std::string readItem(bool blankEnds);
  std::string readQuoted();
  std::string readPlain(bool blankEnds);

  std::filesystem::path path_;
  std::string name_;
  mutable UniqueFd file_;
  mutable std::vector<char> buffer_;
  mutable std::size_t begin_ = 0;
  mutable std::size_t end_ = 0;
  mutable bool ended_ = false;
};

// Builds a DOS text file in memory and replaces the file atomically on commit(), so a failed or
// interrupted write leaves the previous file whole.
class TextWriter {
 public:
  TextWriter(std::filesystem::path path, std::string displayName);

  void writeString(std::string_view bytes);  // the bytes exactly, then CR LF
  void writeInteger(long value);             // "-" or " ", digits, " ", CR LF
  void commit();

  const std::string& bytes() const { return data_; }

 private:
  std::filesystem::path path_;
  std::string name_;
  std::string data_;
};

// Writes `bytes` to a temporary file beside `path`, flushes it and renames it over `path`.
// On failure the temporary file is removed and the file at `path` is left as it was.
void replaceFile(const std::filesystem::path& path, std::string_view bytes,
                 const std::string& displayName);

}  // namespace reelbase::platform
