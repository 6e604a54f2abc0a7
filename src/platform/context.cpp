/*
 * Builds the workspace base, then the kit on the terminal, then the menu bar on that kit.
 */
#include "platform/context.h"

namespace reelbase {

Context::Context(platform::Terminal& terminal, Environment environment,
                 const platform::Clock& clock)
    : Workspace(std::move(environment), clock), terminal(terminal), kit(terminal), menu(kit) {}

}  // namespace reelbase
