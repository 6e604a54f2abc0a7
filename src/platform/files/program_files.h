#pragma once

#include <string_view>

namespace reelbase::platform {

// Whether a name given for an output file names one of the program's own files (the catalogue
// and its journal, the settings files, a printer driver), in any mix of capitals and in any
// directory. Writing a list over one of them would destroy it, so such names are refused.
bool isProgramFileName(std::string_view name);

}  // namespace reelbase::platform
