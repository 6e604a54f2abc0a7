/*
 * Calls closeAll, copies the file with both names given for errors, then closes window 1.
 */
#include "settings/file_copy.h"

#include "platform/files/copy_file.h"

namespace reelbase::settings {

void copyFile(Context& ctx, const std::filesystem::path& source,
              const std::filesystem::path& destination, const std::string& destinationName) {
  ctx.closeAll();
  platform::copyFile(source, destination,
                     platform::CopyNames{source.filename().string(), destinationName});
  ctx.kit.closeWindow(1);
}

}  // namespace reelbase::settings
