#pragma once

#include <array>

#include "platform/printer/queue_setting.h"

// The files a backup copies to a drive and a restore brings back, in the order they are copied:
// the catalogue first, then the settings files.
namespace reelbase::settings {

inline constexpr const char* CatalogueFile = "REELBASE.DB";
inline constexpr std::array<const char*, 4> SettingsFiles = {"REELBASE.CFG", "REELBASE.NAM",
                                                             "REELBASE.PRN", platform::QueueFile};

}  // namespace reelbase::settings
