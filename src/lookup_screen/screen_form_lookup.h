#pragma once

#include <memory>

#include "catalogue/form_lookup.h"

// F6 in the movie form, as the program installs it: the sources from the settings, the work
// beside the input loop, the candidates in a list, the form filled from the movie taken.
namespace reelbase::lookup_screen {

std::shared_ptr<catalogue::FormLookup> makeFormLookup();

}  // namespace reelbase::lookup_screen
