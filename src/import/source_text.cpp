#include "import/source_text.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "platform/base/text.h"
#include "platform/files/file_errors.h"

namespace reelbase::importer {

namespace {

constexpr std::size_t ChunkSize = 1 << 16;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// A first block with more control bytes than this share (a quarter) is not text.
constexpr std::size_t ControlShare = 4;

// Windows-1252's characters for 0x80 to 0x9F; 0 where the code page has none.
constexpr std::array<char16_t, 32> High1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The length of the valid UTF-8 sequence at `at`: 0 when it is not one, -1 when the text ends
// inside it.
int sequenceLength(std::string_view bytes, std::size_t at) {
  auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) return 1;
  int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4) return 0;
  // The bounds of the byte after the lead: no overlong forms, surrogates or code points past
  // U+10FFFF.
  unsigned char lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned char highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  for (int i = 1; i < length; ++i) {
    if (at + static_cast<std::size_t>(i) >= bytes.size()) return -1;
    auto byte = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    if (byte < (i == 1 ? lowest : 0x80) || byte > (i == 1 ? highest : 0xBF)) return 0;
  }
  return length;
}

bool isText(std::string_view block) {
  std::size_t controls = 0;
  for (unsigned char byte : block) {
    if (byte == 0) return false;
    if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F) ++controls;
  }
  return controls * ControlShare <= block.size();
}

platform::UniqueFd openForReading(const std::filesystem::path& file, const std::string& name) {
  platform::UniqueFd handle(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!handle.valid()) platform::throwFileError(errno, file, name);
  return handle;
}

}  // namespace

std::string windows1252(unsigned char byte) {
  char32_t ch = byte;
  if (byte >= 0x80 && byte <= 0x9F && High1252[byte - 0x80] != 0) ch = High1252[byte - 0x80];
  return platform::encodeUtf8(ch);
}

SourceText::SourceText(const std::filesystem::path& file, std::string name)
    : input_(openForReading(file, name)), name_(std::move(name)) {}

SourceText::SourceText(platform::UniqueFd input, std::string name)
    : input_(std::move(input)), name_(std::move(name)) {}

void SourceText::readBlock() {
  raw_.resize(ChunkSize);
  long got = platform::readFull(input_.get(), raw_.data(), ChunkSize);
  if (got < 0) platform::throwFileError(static_cast<int>(-got), name_, name_);
  raw_.resize(static_cast<std::size_t>(got));
  ended_ = raw_.empty();
}

void SourceText::decideEncoding() {
  if (std::string_view(raw_).starts_with(ByteOrderMark)) raw_.erase(0, ByteOrderMark.size());
  if (!isText(raw_)) throw FileRefused("not a CSV file");
  for (std::size_t at = 0; at < raw_.size();) {
    int length = sequenceLength(raw_, at);
    if (length < 0) break;  // cut by the block's end: decided by what came before
    if (length == 0) {
      encoding_ = Encoding::Windows1252;
      return;
    }
    at += static_cast<std::size_t>(length);
  }
  encoding_ = Encoding::Utf8;
}

void SourceText::convert(std::string& chunk) {
  chunk.clear();
  std::string bytes = std::move(carried_);
  carried_.clear();
  bytes.append(raw_);
  // Valid UTF-8 is copied in runs; each other byte is taken as Windows-1252.
  std::size_t run = 0, at = 0;
  while (at < bytes.size()) {
    int length = encoding_ == Encoding::Utf8 ? sequenceLength(bytes, at) : 0;
    if (length > 0) {
      at += static_cast<std::size_t>(length);
      continue;
    }
    chunk.append(bytes, run, at - run);
    if (length < 0 && !ended_) {
      carried_.assign(bytes, at);
      return;
    }
    chunk.append(windows1252(static_cast<unsigned char>(bytes[at])));
    run = ++at;
  }
  chunk.append(bytes, run, at - run);
}

bool SourceText::next(std::string& chunk) {
  if (ended_) {
    chunk.clear();
    return false;
  }
  readBlock();
  if (first_) {
    first_ = false;
    decideEncoding();
  }
  convert(chunk);
  if (ended_ && carried_.empty()) return !chunk.empty();
  return true;
}

}  // namespace reelbase::importer
