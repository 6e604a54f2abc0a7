#include "platform/printer/queue_setting.h"

#include "platform/files/text_file.h"

namespace reelbase::platform {

std::string readChosenQueue(const Directory& directory) {
  if (!directory.exists(QueueFile)) return {};
  TextReader reader(directory.pathOf(QueueFile), QueueFile);
  return reader.atEnd() ? std::string() : reader.readText();
}

// Quoted, so that any name CUPS allows (it allows no quote) reads back whole.
void writeChosenQueue(const Directory& directory, std::string_view queue) {
  TextWriter writer(directory.pathOf(QueueFile), QueueFile);
  writer.writeString("\"" + std::string(queue) + "\"");
  writer.commit();
}

}  // namespace reelbase::platform
