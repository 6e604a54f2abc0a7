#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/files/unique_fd.h"

// The bytes of a file to import as UTF-8 text, read once, as a stream, in chunks: a file, a
// FIFO, a pipe and standard input are read alike. The first block decides the encoding: valid
// UTF-8 is read as UTF-8 (a later byte that is not UTF-8 is taken as Windows-1252), anything
// else as Windows-1252. A UTF-8 byte-order mark is dropped. A first block that is not text
// (a NUL byte, or many control bytes) refuses the file before anything else is read.
namespace reelbase::importer {

enum class Encoding { Utf8, Windows1252 };

// A file the import does not read, with the reason in the program's words ("not a CSV file").
class FileRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SourceText {
 public:
  // Opens the file for reading; failures are run-time errors naming it by `name`.
  SourceText(const std::filesystem::path& file, std::string name);
  // Reads an open descriptor (standard input).
  SourceText(platform::UniqueFd input, std::string name);

  // Replaces `chunk` with the next part of the text; false at the end of the input.
  bool next(std::string& chunk);
  // Known once the first chunk is read.
  Encoding encoding() const { return encoding_; }

 private:
  void readBlock();
  void decideEncoding();
  void convert(std::string& chunk);

  platform::UniqueFd input_;
  std::string name_;
  Encoding encoding_ = Encoding::Utf8;
  bool first_ = true;
  bool ended_ = false;
  std::string raw_;
  std::string carried_;  // the start of a UTF-8 sequence cut at the end of the last block
};

// Windows-1252 for one byte, as UTF-8. The five bytes the code page leaves undefined become
// the code points of the same number (C1 controls), which the import then refuses as controls.
std::string windows1252(unsigned char byte);

}  // namespace reelbase::importer
