#pragma once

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

  void item(std::string_view text);
  void endLine();  // carriage return, line feed
  void line(std::string_view text) {
    item(text);
    endLine();
  }
  void pageEject();  // form feed, then a line end
  void flush();

  int column() const { return column_; }

 private:
  void itemByCharacter(std::string_view text);
  void append(std::string_view bytes);

  platform::ByteSink& sink_;
  int width_;
  int column_ = 0;
  std::string buffer_;
};

}  // namespace reelbase::reports
