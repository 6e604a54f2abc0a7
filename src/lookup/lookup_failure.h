#pragma once

#include <stdexcept>
#include <string>

#include "lookup/found_movie.h"
#include "platform/net/http.h"

namespace reelbase::lookup {

// What went wrong, each with one message that says what to do.
enum class Problem {
  NoNetwork,
  HostNotFound,
  ConnectionLost,
  Timeout,
  MissingKey,
  BadKey,
  SuspendedKey,
  RateLimited,
  BadReply,
  ServerError,
  TooLarge,
  NotAllowed,
  Certificate,
  NothingFound,
  Cancelled,
};

// "TMDb: the key was refused ..." as what(); a key is never part of it.
class LookupFailure : public std::runtime_error {
 public:
  LookupFailure(SourceKind source, Problem problem);
  SourceKind source() const { return source_; }
  Problem problem() const { return problem_; }
  // The message without the source's name.
  std::string reason() const;

 private:
  SourceKind source_;
  Problem problem_;
};

std::string problemMessage(SourceKind source, Problem problem);

LookupFailure failureOf(SourceKind source, const net::NetFailure& failure);

// The failure an HTTP status stands for when the body says nothing more (401 a refused key,
// 429 busy, 5xx the source's own trouble, anything else a reply not understood).
LookupFailure failureOfStatus(SourceKind source, long status);

// A settings file that cannot be used (unreadable, readable by others): its message says why.
class SettingsProblem : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace reelbase::lookup
