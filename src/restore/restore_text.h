#pragma once

#include <string>
#include <vector>

#include "restore/restore.h"

// What a restore tells the user, line by line: the menu command shows the lines in message
// boxes, the command line prints them. `where` names the backup ("Drive A:", or a directory).
namespace reelbase::restore::text {

// Why the backup is refused; nothing was changed.
std::vector<std::string> refusal(const RestorePlan& plan, const std::string& where);

// The backup and the current catalogue side by side: number of movies, time of last change.
std::vector<std::string> comparison(const RestorePlan& plan, const std::string& where);

// Whether to replace the current catalogue (and the settings files, when the backup holds any).
std::vector<std::string> question(const RestorePlan& plan);

// What was restored and where the earlier catalogue is kept.
std::vector<std::string> notice(const RestoreResult& result, const std::string& where);

// A time of last change as "MM-DD-YYYY HH:MM" in local time.
std::string changeTime(std::time_t time);

}  // namespace reelbase::restore::text
