#include "import/source_text.h"

#include <iconv.h>

#include <cerrno>
#include <string_view>

#include "platform/base/runtime_error.h"
#include "platform/base/text.h"
#include "platform/files/file_errors.h"

namespace reelbase::importer {

namespace {

constexpr std::size_t ChunkSize = 1 << 16;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::FILE* openForReading(const std::filesystem::path& file) {
  std::FILE* handle = std::fopen(file.c_str(), "rb");
  if (!handle) platform::throwFileError(errno, file, file.string());
  return handle;
}

void readChunk(std::FILE* file, std::string& bytes, const std::filesystem::path& path) {
  bytes.resize(ChunkSize);
  std::size_t got = std::fread(bytes.data(), 1, ChunkSize, file);
  bytes.resize(got);
  if (got < ChunkSize && std::ferror(file)) platform::throwFileError(errno, path, path.string());
}

// Checks UTF-8 across chunk boundaries: `pending` counts the continuation bytes still due,
// `lowest` and `highest` bound the one that follows the lead byte (no overlong forms, no
// surrogates, nothing past U+10FFFF).
struct Utf8Check {
  int pending = 0;
  unsigned char lowest = 0x80, highest = 0xBF;
  bool valid = true;

  void feed(std::string_view bytes) {
    for (unsigned char byte : bytes) {
      if (pending > 0) {
        if (byte < lowest || byte > highest) {
          valid = false;
          return;
        }
        lowest = 0x80;
        highest = 0xBF;
        --pending;
      } else if (byte >= 0x80) {
        lead(byte);
        if (!valid) return;
      }
    }
  }

  void lead(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) {
      pending = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      pending = 2;
      if (byte == 0xE0) lowest = 0xA0;
      if (byte == 0xED) highest = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      pending = 3;
      if (byte == 0xF0) lowest = 0x90;
      if (byte == 0xF4) highest = 0x8F;
    } else {
      valid = false;
    }
  }
};

}  // namespace

Encoding detectEncoding(const std::filesystem::path& file) {
  std::FILE* handle = openForReading(file);
  Utf8Check check;
  std::string bytes;
  try {
    do {
      readChunk(handle, bytes, file);
      check.feed(bytes);
    } while (check.valid && !bytes.empty());
  } catch (...) {
    std::fclose(handle);
    throw;
  }
  std::fclose(handle);
  return check.valid && check.pending == 0 ? Encoding::Utf8 : Encoding::Windows1252;
}

// Windows-1252 to UTF-8 through iconv. The five bytes the code page leaves undefined become
// the code points of the same number (C1 controls), which the import then refuses as controls.
struct SourceText::Converter {
  iconv_t handle;

  Converter() : handle(iconv_open("UTF-8", "WINDOWS-1252")) {
    if (handle == reinterpret_cast<iconv_t>(-1)) {
      throw platform::RuntimeError(platform::error::FeatureUnavailable, "WINDOWS-1252",
                                   "no converter from Windows-1252");
    }
  }
  ~Converter() { iconv_close(handle); }

  void convert(const std::string& raw, std::string& out) {
    out.resize(raw.size() * 3);
    char* in = const_cast<char*>(raw.data());
    std::size_t inLeft = raw.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
      if (iconv(handle, &in, &inLeft, &to, &outLeft) != static_cast<std::size_t>(-1)) break;
      if (errno != EILSEQ && errno != EINVAL) break;
      std::string asCode =
          platform::encodeUtf8(static_cast<char32_t>(static_cast<unsigned char>(*in)));
      for (char ch : asCode) *to++ = ch;
      outLeft -= asCode.size();
      ++in;
      --inLeft;
    }
    out.resize(out.size() - outLeft);
  }
};

SourceText::SourceText(const std::filesystem::path& file, Encoding encoding)
    : file_(openForReading(file)), path_(file), encoding_(encoding) {
  if (encoding_ == Encoding::Windows1252) converter_ = std::make_unique<Converter>();
}

SourceText::~SourceText() {
  std::fclose(file_);
}

bool SourceText::next(std::string& chunk) {
  if (encoding_ == Encoding::Utf8) {
    readChunk(file_, chunk, path_);
    if (first_ && std::string_view(chunk).starts_with(ByteOrderMark)) {
      chunk.erase(0, ByteOrderMark.size());
    }
    first_ = false;
    return !chunk.empty() || !std::feof(file_);
  }
  readChunk(file_, raw_, path_);
  // Some programs put the mark before text in a code page too.
  if (first_ && std::string_view(raw_).starts_with(ByteOrderMark)) {
    raw_.erase(0, ByteOrderMark.size());
  }
  first_ = false;
  converter_->convert(raw_, chunk);
  return !raw_.empty();
}

}  // namespace reelbase::importer
