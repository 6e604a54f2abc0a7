#pragma once

#include <functional>
#include <string_view>

#include "platform/kit/kit.h"
#include "platform/net/http.h"

// Runs a lookup beside the input loop: "Looking up…" with the source's name in a small window,
// Escape cancelling at any moment.
namespace reelbase::lookup_screen {

// Runs `work` on a thread while the window shows and Escape is watched for; Escape raises the
// client's cancel flag and waits for the work to give up. Whatever `work` throws is thrown
// here. The window is closed before it returns; the current window stays current.
void workBeside(kit::Kit& kit, net::HttpClient& client, std::string_view sourceName,
                const std::function<void()>& work);

}  // namespace reelbase::lookup_screen
