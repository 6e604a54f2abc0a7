#pragma once

#include "platform/files/output_file.h"
#include "reports/report_output.h"

// The file destination of a list (the printer's is the list printer).
namespace reelbase::reports {

class FileSink : public ByteSink {
 public:
  explicit FileSink(platform::OutputFile& file) : file_(file) {}
  void write(std::string_view bytes) override { file_.write(bytes); }

 private:
  platform::OutputFile& file_;
};

}  // namespace reelbase::reports
