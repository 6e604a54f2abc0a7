/*
 * Asks for the library name in a one-field prompt and, when the prompt is accepted, writes it in
 * capitals to the name file. Escape leaves the file as it was.
 */
#include "platform/base/text.h"
#include "platform/files/program_files.h"
#include "platform/files/text_file.h"
#include "platform/kit/dialog_runners.h"
#include "settings/settings.h"

namespace reelbase::settings {

namespace {

using platform::NameFile;

// A name has at most 35 characters, and the box shows 36 columns.
const kit::PromptLayout NamePrompt{.inner = {8, 10, 13, 75},
                                   .label = "Your Library Name:",
                                   .boxLeft = 20,
                                   .boxRight = 60,
                                   .visibleWidth = 36,
                                   .maxLength = 35,
                                   .lineRow = 5,
                                   .okRow = 6,
                                   .okColumn = 30};

}  // namespace

void askLibraryName(Context& ctx) {
  ctx.drawBackground();
  ctx.closeAll();
  ctx.kit.closeWindow(1);
  kit::openPrompt(ctx.kit, NamePrompt);
  bool accepted = kit::runPrompt(ctx.kit);
  // The field is read before window 1 closes; upperAscii changes only ASCII letters.
  std::string name = platform::upperAscii(ctx.kit.fieldText(1));
  ctx.kit.closeWindow(1);
  if (!accepted) return;
  // Reached only on acceptance; the name, even an empty one, is written and committed.
  platform::TextWriter writer(ctx.directory.pathOf(NameFile), NameFile);
  writer.writeString(name);
  writer.commit();
  ctx.closeAll();
}

}  // namespace reelbase::settings
