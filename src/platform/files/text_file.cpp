#include "platform/files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/runtime_error.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_errors.h"

namespace reelbase::platform {

namespace {

constexpr std::size_t BufferSize = 64 * 1024;
constexpr int EndOfFileByte = 26;
constexpr int CarriageReturn = '\r';
constexpr int LineFeed = '\n';

void appendCapped(std::string& item, int byte) {
  if (item.size() < TextReader::MaxItemLength) item.push_back(static_cast<char>(byte));
}

std::int16_t toInteger(std::string_view text, const std::string& name) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  bool negative = text[at] == '-';
  if (text[at] == '-' || text[at] == '+') ++at;
  long magnitude = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    magnitude = magnitude * 10 + (text[at] - '0');
    if (magnitude > 32768) throw RuntimeError(error::Overflow, name);
  }
  long value = negative ? -magnitude : magnitude;
  if (value > 32767) throw RuntimeError(error::Overflow, name);
  return static_cast<std::int16_t>(value);
}

}  // namespace

TextReader::TextReader(const std::filesystem::path& path, std::string displayName)
    : path_(path), name_(std::move(displayName)), buffer_(BufferSize) {
  file_ = UniqueFd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file_.valid()) throwFileError(errno, path_, name_);
  struct stat status {};
  if (::fstat(file_.get(), &status) == 0 && S_ISDIR(status.st_mode)) {
    throwFileError(EISDIR, path_, name_);
  }
}

void TextReader::refill() const {
  long got = readFull(file_.get(), buffer_.data(), buffer_.size());
  if (got < 0) throwFileError(static_cast<int>(-got), path_, name_);
  begin_ = 0;
  end_ = static_cast<std::size_t>(got);
  if (got == 0) {
    ended_ = true;
    file_.close();
  }
}

int TextReader::peek() const {
  if (ended_) return -1;
  if (begin_ == end_) refill();
  if (ended_) return -1;
  int byte = static_cast<unsigned char>(buffer_[begin_]);
  if (byte == EndOfFileByte) {
    ended_ = true;
    file_.close();
    return -1;
  }
  return byte;
}

bool TextReader::atEnd() const {
  return peek() < 0;
}

void TextReader::skipBlanks() {
  while (peek() == ' ') advance();
}

// Takes the comma or line end that ends an item, if one is next.
void TextReader::consumeDelimiter() {
  int byte = peek();
  if (byte == ',') {
    advance();
  } else if (byte == CarriageReturn) {
    advance();
    if (peek() == LineFeed) advance();
  }
}

std::string TextReader::readItem(bool blankEnds) {
  skipBlanks();
  if (peek() < 0) throw RuntimeError(error::InputPastEnd, name_);
  return peek() == '"' ? readQuoted() : readPlain(blankEnds);
}

std::string TextReader::readQuoted() {
  advance();
  std::string item;
  for (int byte = peek(); byte >= 0 && byte != '"'; byte = peek()) {
    appendCapped(item, byte);
    advance();
  }
  if (peek() == '"') advance();
  for (int byte = peek(); byte >= 0 && byte != ',' && byte != CarriageReturn; byte = peek()) {
    advance();
  }
  consumeDelimiter();
  return item;
}

std::string TextReader::readPlain(bool blankEnds) {
  std::string item;
  for (int byte = peek(); byte >= 0; byte = peek()) {
    if (byte == ',' || byte == CarriageReturn) break;
    if (blankEnds && byte == ' ') {
      skipBlanks();
      break;
    }
    if (byte != LineFeed && byte != 0) appendCapped(item, byte);
    advance();
  }
  consumeDelimiter();
  item.erase(item.find_last_not_of(' ') + 1);
  return item;
}

std::string TextReader::readText() {
  return readItem(false);
}

std::int16_t TextReader::readNumber() {
  return toInteger(readItem(true), name_);
}

TextWriter::TextWriter(std::filesystem::path path, std::string displayName)
    : path_(std::move(path)), name_(std::move(displayName)) {}

void TextWriter::writeString(std::string_view bytes) {
  data_.append(bytes);
  data_.append("\r\n");
}

void TextWriter::writeInteger(long value) {
  unsigned long magnitude =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  data_ += value < 0 ? '-' : ' ';
  data_ += std::to_string(magnitude);
  data_ += " \r\n";
}

void TextWriter::commit() {
  replaceFile(path_, data_, name_);
}

void replaceFile(const std::filesystem::path& path, std::string_view bytes,
                 const std::string& displayName) {
  AtomicFile file(path, displayName);
  file.write(bytes);
  file.commit();
}

}  // namespace reelbase::platform
