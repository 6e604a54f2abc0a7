#pragma once

#include <array>
#include <filesystem>
#include <string_view>

// The program's own files in its directory: one table of their names, which the backup, the
// restore, the settings and the check of output names all read.
namespace reelbase::platform {

inline constexpr const char* CatalogueFile = "REELBASE.DB";
inline constexpr const char* ColourFile = "REELBASE.CFG";
inline constexpr const char* NameFile = "REELBASE.NAM";
inline constexpr const char* PrinterFile = "REELBASE.PRN";
inline constexpr const char* QueueFile = "REELBASE.DST";
// The catalogue as it was before the last restore.
inline constexpr const char* KeptCatalogueFile = "REELBASE.DB.before-restore";
// The record of a restore that is renaming its files into place.
inline constexpr const char* RestoreJournalFile = "REELBASE.RESTORING";

// The settings files, in the order a backup copies them (after the catalogue).
inline constexpr std::array<const char*, 4> SettingsFiles = {ColourFile, NameFile, PrinterFile,
                                                             QueueFile};

// Every file the program keeps under its own name, and the files SQLite keeps beside the
// catalogue. Hidden temporary files (".REELBASE.DB.tmp...") are named after these.
inline constexpr std::array<const char*, 10> ProgramFiles = {
    CatalogueFile, "REELBASE.DB-journal", "REELBASE.DB-wal", "REELBASE.DB-shm", ColourFile,
    NameFile,      PrinterFile,           QueueFile,         KeptCatalogueFile, RestoreJournalFile,
};

// Whether a name given for an output file names one of the program's own files, in any mix of
// capitals and in any directory: any REELBASE.* name (every name of the table among them), the
// hidden temporary files made for them, and printer drivers (*.PRD). Writing over one of them
// would destroy it, so such names are refused.
bool isProgramFileName(std::string_view name);

// isProgramFileName for the name as given and for the file it reaches through links and "..":
// relative names are taken from `base`.
bool isOwnFile(const std::filesystem::path& name, const std::filesystem::path& base);

}  // namespace reelbase::platform
