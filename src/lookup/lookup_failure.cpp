/*
 * Names the sources and turns their failures into messages. problemMessage gives the advice for
 * each Problem, adding a key hint for the key problems; LookupFailure carries the source and the
 * problem and builds its what() text from the source's name, a colon and that advice. failureOf
 * and failureOfStatus map network causes and HTTP statuses onto Problems.
 */
#include "lookup/lookup_failure.h"

namespace reelbase::lookup {

namespace {

std::string keyHint(SourceKind source) {
  // Every source other than OMDb is pointed to the TMDb key's variable.
  std::string variable = source == SourceKind::Omdb ? "REELBASE_OMDB_KEY" : "REELBASE_TMDB_KEY";
  return "set " + variable + " or enter it in Utilities, Online Lookup";
}

}  // namespace

std::string_view sourceName(SourceKind source) {
  switch (source) {
    case SourceKind::Tmdb:
      return "TMDb";
    case SourceKind::Omdb:
      return "OMDb";
    case SourceKind::Wikidata:
      return "Wikidata";
  }
  // Reached only by a value outside the enumeration, as are the fallbacks of the other switches
  // here.
  return "?";
}

std::string_view sourceKey(SourceKind source) {
  switch (source) {
    case SourceKind::Tmdb:
      return "tmdb";
    case SourceKind::Omdb:
      return "omdb";
    case SourceKind::Wikidata:
      return "wikidata";
  }
  return "?";
}

// Matched exactly against sourceKey, so case matters: "TMDB" gives none.
std::optional<SourceKind> sourceFromKey(std::string_view key) {
  for (SourceKind source : AllSources) {
    if (sourceKey(source) == key) return source;
  }
  return std::nullopt;
}

std::string problemMessage(SourceKind source, Problem problem) {
  switch (problem) {
    case Problem::NoNetwork:
      return "cannot connect; check the network connection and try again";
    case Problem::HostNotFound:
      return "host not found; check the network connection (or the source's address)";
    case Problem::ConnectionLost:
      return "the connection broke off before the whole reply came; try again";
    case Problem::Timeout:
      return "no answer in time; try again later";
    case Problem::MissingKey:
      return "no key set; " + keyHint(source);
    case Problem::BadKey:
      return "the key was refused; check it: " + keyHint(source);
    case Problem::SuspendedKey:
      return "the key is suspended; ask the source about it, or use another source";
    case Problem::RateLimited:
      return "too many requests, even after waiting; wait a few minutes and try again";
    case Problem::BadReply:
      return "the reply was not what was expected; try again later, or use another source";
    case Problem::ServerError:
      return "the source has a fault of its own; try again later";
    case Problem::TooLarge:
      return "the reply was too large; try again later, or use another source";
    case Problem::NotAllowed:
      return "the address must start with https:// (http:// only to this machine)";
    case Problem::Certificate:
      return "the source's certificate could not be verified; check the date and the "
             "certificates of this machine";
    case Problem::NothingFound:
      return "nothing found; try fewer words, or leave out the year";
    case Problem::Cancelled:
      return "cancelled";
  }
  return "failed";
}

// The text is fixed when the failure is made: a Tmdb source with Cancelled reads "TMDb:
// cancelled".
LookupFailure::LookupFailure(SourceKind source, Problem problem)
    : std::runtime_error(std::string(sourceName(source)) + ": " + problemMessage(source, problem)),
      source_(source),
      problem_(problem) {}

// The advice alone, without the source's name in front.
std::string LookupFailure::reason() const {
  return problemMessage(source_, problem_);
}

LookupFailure failureOf(SourceKind source, const net::NetFailure& failure) {
  switch (failure.cause()) {
    case net::Cause::NotAllowed:
      return {source, Problem::NotAllowed};
    case net::Cause::HostNotFound:
      return {source, Problem::HostNotFound};
    case net::Cause::Dropped:
      return {source, Problem::ConnectionLost};
    case net::Cause::NoConnection:
    // A cause that is not classified is reported as no network.
    case net::Cause::Other:
      return {source, Problem::NoNetwork};
    case net::Cause::Timeout:
      return {source, Problem::Timeout};
    case net::Cause::TooLarge:
      return {source, Problem::TooLarge};
    case net::Cause::Tls:
      return {source, Problem::Certificate};
    case net::Cause::Cancelled:
      return {source, Problem::Cancelled};
  }
  return {source, Problem::NoNetwork};
}

LookupFailure failureOfStatus(SourceKind source, long status) {
  // 401 and 403 read as a refused key, 429 as rate limiting, 500 and above as a fault of the
  // source; any other status, such as 404, reads as an unexpected reply.
  if (status == 401 || status == 403) return {source, Problem::BadKey};
  if (status == 429) return {source, Problem::RateLimited};
  if (status >= 500) return {source, Problem::ServerError};
  return {source, Problem::BadReply};
}

}  // namespace reelbase::lookup
