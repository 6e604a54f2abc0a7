#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

// The bytes of a file to import as UTF-8 text, read in chunks: a UTF-8 byte-order mark is
// dropped, and a file that is not valid UTF-8 is read as Windows-1252.
namespace reelbase::importer {

enum class Encoding { Utf8, Windows1252 };

// Reads the whole file once to tell whether it is valid UTF-8. Failures are run-time errors
// naming the file.
Encoding detectEncoding(const std::filesystem::path& file);

class SourceText {
 public:
  SourceText(const std::filesystem::path& file, Encoding encoding);
  ~SourceText();
  SourceText(const SourceText&) = delete;
  SourceText& operator=(const SourceText&) = delete;

  // Replaces `chunk` with the next part of the text; false at the end of the file.
  bool next(std::string& chunk);

 private:
  struct Converter;
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  Encoding encoding_;
  bool first_ = true;
  std::string raw_;
  std::unique_ptr<Converter> converter_;
};

}  // namespace reelbase::importer
