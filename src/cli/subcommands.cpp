#include "cli/subcommands.h"

#include <array>

namespace reelbase::cli {

namespace {

const std::array<Subcommand, 2> Table = {{
    {"export", "[FILE|-]",
     "write every movie as CSV (by type, then by title) to FILE, or to standard output",
     exportCommand},
    {"report", "summary|complete|alpha-summary|alpha-complete|type TYPE... [-o FILE|--printer]",
     "write a list as the Reports menu writes it to a file (to FILE, or to standard output), "
     "or print it",
     reportCommand},
}};

}  // namespace

std::span<const Subcommand> subcommands() {
  return Table;
}

}  // namespace reelbase::cli
