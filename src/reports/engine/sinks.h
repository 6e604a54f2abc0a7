/*
 * Adapters that pass each block from ReportOutput unchanged to a printer or an output file. Each
 * holds only a reference, so the printer or file must outlive the sink.
 */
#pragma once

#include "platform/files/output_file.h"
#include "platform/printer/printer.h"
#include "reports/engine/report_output.h"

// The two destinations of a list.
namespace reelbase::reports {

class PrinterSink : public ByteSink {
 public:
  explicit PrinterSink(platform::Printer& printer) : printer_(printer) {}
  void write(std::string_view bytes) override { printer_.write(bytes); }

 private:
  platform::Printer& printer_;
};

class FileSink : public ByteSink {
 public:
  explicit FileSink(platform::OutputFile& file) : file_(file) {}
  void write(std::string_view bytes) override { file_.write(bytes); }

 private:
  platform::OutputFile& file_;
};

}  // namespace reelbase::reports
