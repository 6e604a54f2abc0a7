/*
 * Adapts the printer and an output file to ByteSink, so a list or export writes bytes without
 * knowing where they go; each sink keeps a reference, so its printer or file must outlive it.
 */
#pragma once

#include "platform/files/output_file.h"
#include "platform/printer/printer.h"
#include "platform/sinks/byte_sink.h"

// The two destinations of a list or an export.
namespace reelbase::platform {

class PrinterSink : public ByteSink {
 public:
  explicit PrinterSink(Printer& printer) : printer_(printer) {}
  void write(std::string_view bytes) override { printer_.write(bytes); }

 private:
  Printer& printer_;
};

class FileSink : public ByteSink {
 public:
  explicit FileSink(OutputFile& file) : file_(file) {}
  void write(std::string_view bytes) override { file_.write(bytes); }

 private:
  OutputFile& file_;
};

}  // namespace reelbase::platform
