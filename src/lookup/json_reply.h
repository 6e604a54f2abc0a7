#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "lookup/found_movie.h"
#include "platform/net/http.h"

// Reading the sources' JSON defensively: a missing member, a null or a value of another kind
// reads as empty, and every text read is cleaned.
namespace reelbase::lookup {

using Json = nlohmann::json;

// The body as JSON; a body that is not a JSON object is a BadReply.
Json parseReply(SourceKind source, const std::string& body);

// Sends the request; a failure of the network becomes the source's LookupFailure.
net::Response fetch(SourceKind source, net::HttpClient& client, const net::Request& request);

const Json& member(const Json& object, std::string_view name);   // null when absent
std::string textOf(const Json& object, std::string_view name);   // cleaned; "" unless a string
long long numberOf(const Json& object, std::string_view name);   // 0 unless an integer
const Json& itemsOf(const Json& object, std::string_view name);  // an empty array unless one

}  // namespace reelbase::lookup
