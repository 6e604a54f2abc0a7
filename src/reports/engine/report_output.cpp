#include "reports/engine/report_output.h"

#include "platform/base/text.h"

namespace reelbase::reports {

namespace {

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The bytes of one character from `at` on: a UTF-8 lead byte with its continuation bytes, or a
// single byte (a stray byte of a printer code stands for itself).
std::size_t characterLength(std::string_view text, std::size_t at) {
  auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  if (lead >= 0xC0) {
    while (at + length < text.size() && length < 4 &&
           isContinuation(static_cast<unsigned char>(text[at + length])))
      ++length;
  }
  return length;
}

// The printer columns one character takes: none for a control code, two for a wide character.
int columnsOf(std::string_view character) {
  auto lead = static_cast<unsigned char>(character.front());
  if (lead < 32) return 0;
  if (lead < 0x80) return 1;
  std::u32string decoded = platform::decodeUtf8(character);
  return decoded.size() == 1 ? platform::charWidth(decoded.front()) : 1;
}

struct Measure {
  int columns = 0;
  bool hasReturn = false;
};

Measure measure(std::string_view text) {
  Measure result;
  for (std::size_t at = 0; at < text.size(); at += characterLength(text, at)) {
    auto lead = static_cast<unsigned char>(text[at]);
    if (lead == '\r') result.hasReturn = true;
    result.columns += columnsOf(text.substr(at, characterLength(text, at)));
  }
  return result;
}

}  // namespace

ReportOutput::ReportOutput(platform::ByteSink& sink, int lineWidth)
    : sink_(sink), width_(lineWidth), buffer_(BlockSize, '\0') {}

// An item on the printer's line of `width_` columns.
void ReportOutput::itemOnLine(std::string_view text) {
  Measure size = measure(text);
  if (column_ > 0 && size.columns > width_ - column_) endLine();
  if (!size.hasReturn && column_ + size.columns < width_) {
    append(text);
    column_ += size.columns;
    return;
  }
  itemByCharacter(text);
}

// The slow way, for an item that reaches the end of the line or holds a carriage return.
void ReportOutput::itemByCharacter(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = characterLength(text, at);
    auto lead = static_cast<unsigned char>(text[at]);
    int columns = columnsOf(text.substr(at, length));
    // A wide character that would stick out of the line starts the next one.
    if (column_ > 0 && column_ + columns > width_) endLine();
    append(text.substr(at, length));
    at += length;
    if (lead == '\r') {
      column_ = 0;
    } else if ((column_ += columns) >= width_) {
      endLine();
    }
  }
}

void ReportOutput::pageEject() {
  item("\f");
  endLine();
}

void ReportOutput::flush() {
  if (used_ == 0) return;
  sink_.write(std::string_view(buffer_.data(), used_));
  used_ = 0;
}

// Fills the block, passes it on, and goes on with the rest in the next one.
void ReportOutput::appendAcrossBlocks(std::string_view bytes) {
  while (bytes.size() > BlockSize - used_) {
    std::size_t fits = BlockSize - used_;
    std::char_traits<char>::copy(buffer_.data() + used_, bytes.data(), fits);
    used_ = BlockSize;
    bytes.remove_prefix(fits);
    flush();
  }
  std::char_traits<char>::copy(buffer_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

}  // namespace reelbase::reports
