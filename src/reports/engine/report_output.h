#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sinks/byte_sink.h"

// The printer's line rule, on the way of a report's bytes to their sink.
namespace reelbase::reports {

// Sends a report's items, one after the other, to a byte sink. With a line width (the printer's
// 80 columns) it keeps the printer line: characters below 32 take no column and a carriage return
// starts the count again; an item wider than what is left of a line that already holds a
// character starts the next line; after the last column a line end is sent at once. Without a
// line width (files) the items go out as they are. Bytes are gathered in a buffer and passed on
// in large blocks; flush() passes on the rest.
class ReportOutput {
 public:
  static constexpr int PrinterWidth = 80;
  static constexpr int Unlimited = 0;

  ReportOutput(platform::ByteSink& sink, int lineWidth);

  void item(std::string_view text) {
    if (width_ == Unlimited)
      append(text);
    else
      itemOnLine(text);
  }
  void endLine() {  // carriage return, line feed
    append("\r\n");
    column_ = 0;
  }
  void line(std::string_view text) {
    item(text);
    endLine();
  }
  void pageEject();  // form feed, then a line end
  void flush();

  int column() const { return column_; }

 private:
  static constexpr std::size_t BlockSize = 64 * 1024;

  void itemOnLine(std::string_view text);
  void itemByCharacter(std::string_view text);
  // Every byte of a report passes here: the common case, bytes that fit in the block, is a
  // copy and nothing more.
  void append(std::string_view bytes) {
    if (bytes.size() > BlockSize - used_) return appendAcrossBlocks(bytes);
    std::char_traits<char>::copy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void appendAcrossBlocks(std::string_view bytes);

  platform::ByteSink& sink_;
  int width_;
  int column_ = 0;
  std::string buffer_;  // one block, of which the first used_ bytes are the report's
  std::size_t used_ = 0;
};

}  // namespace reelbase::reports
