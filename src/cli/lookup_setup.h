#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/invocation.h"
#include "lookup/lookup.h"
#include "platform/net/curl_client.h"

// What the lookup and fill commands share: the settings, the client and the sources to ask.
namespace reelbase::cli {

struct LookupSetup {
  lookup::LookupSettings settings;
  std::unique_ptr<net::CurlClient> client;
  std::unique_ptr<lookup::Lookup> lookup;
};

// `source` is the --source option's value, when given. A settings file that cannot be used is
// a failed job; an unknown source is bad usage.
LookupSetup setUpLookup(const std::optional<std::string>& source);

// The catalogue's types, when the directory has a catalogue (none otherwise).
std::vector<std::string> catalogueTypes(Workspace& workspace);

// The value after an option (--year 1995), or bad usage.
std::string optionValue(const std::vector<std::string>& arguments, std::size_t& i);

}  // namespace reelbase::cli
