/*
 * Reads the sources' replies leniently. parseReply accepts only a JSON object, fetch turns network
 * failures into the source's LookupFailure, and the readers return a shared null, a shared empty
 * array, "" or 0 when a member is missing or of another kind, so callers can chain them without
 * checks.
 */
#include "lookup/json_reply.h"

#include "lookup/lookup_failure.h"
#include "lookup/untrusted_text.h"

namespace reelbase::lookup {

namespace {

// Static, so the returned reference stays valid after the call.
const Json& nullJson() {
  static const Json value = nullptr;
  return value;
}

const Json& emptyArray() {
  static const Json value = Json::array();
  return value;
}

}  // namespace

Json parseReply(SourceKind source, const std::string& body) {
  // No callback and no exceptions: a malformed body comes back as a discarded value instead of
  // throwing.
  Json reply = Json::parse(body, nullptr, false);
  if (reply.is_discarded() || !reply.is_object()) throw LookupFailure(source, Problem::BadReply);
  return reply;
}

net::Response fetch(SourceKind source, net::HttpClient& client, const net::Request& request) {
  try {
    return client.get(request);
  } catch (const net::NetFailure& failure) {
    throw failureOf(source, failure);
  }
}

const Json& member(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullJson();
  auto found = object.find(name);
  return found == object.end() ? nullJson() : *found;
}

std::string textOf(const Json& object, std::string_view name) {
  const Json& value = member(object, name);
  return value.is_string() ? cleanText(value.get_ref<const std::string&>()) : std::string();
}

long long numberOf(const Json& object, std::string_view name) {
  const Json& value = member(object, name);
  if (value.is_number_integer()) return value.get<long long>();
  if (value.is_number_float()) {
    double number = value.get<double>();
    // A float is truncated toward zero, so 123.9 reads as 123; values at or past ±1e12 read as 0,
    // which keeps the cast in range.
    return number > -1e12 && number < 1e12 ? static_cast<long long>(number) : 0;
  }
  return 0;
}

const Json& itemsOf(const Json& object, std::string_view name) {
  const Json& value = member(object, name);
  return value.is_array() ? value : emptyArray();
}

}  // namespace reelbase::lookup
