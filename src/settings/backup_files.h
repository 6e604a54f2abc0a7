#pragma once

#include "platform/files/program_files.h"

// The files a backup copies to a drive and a restore brings back, in the order they are copied:
// the catalogue first, then the settings files.
namespace reelbase::settings {

using platform::CatalogueFile;
using platform::SettingsFiles;

}  // namespace reelbase::settings
