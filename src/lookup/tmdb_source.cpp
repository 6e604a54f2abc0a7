/*
 * Looks movies up on TMDb. A title search gives candidates, and a details request by id gives one
 * movie, with its credits and release dates appended to the same reply. Both requests go through
 * ask, which checks the key's shape and puts a V3 key in the query string or any other known shape
 * in a Bearer header. It turns a failed reply into a LookupFailure, from TMDb's own error number
 * or else from the HTTP status. The class is reached only through makeTmdbSource.
 */
#include <algorithm>

#include "lookup/json_reply.h"
#include "lookup/lookup_failure.h"
#include "lookup/source.h"
#include "platform/net/url.h"

namespace reelbase::lookup {

namespace {

// The release type that usCertification prefers when it picks a certification from the US release
// dates.
constexpr int TheatricalRelease = 3;

// TMDb's own error numbers in the body of a failed reply.
constexpr long long InvalidKey = 7;
constexpr long long SuspendedKey = 10;
constexpr long long OverLimit = 25;
// Only a details request turns NotFound into nothing found; for a search it falls through to the
// HTTP status.
constexpr long long NotFound = 34;

class TmdbSource : public Source {
 public:
  // Trailing slashes are cut from the base because every path built below starts with '/'. The
  // client is held by reference, so it must outlive the source.
  TmdbSource(net::HttpClient& client, const LookupSettings& settings)
      : client_(client), base_(settings.tmdbUrl), key_(settings.tmdbKey) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
  }

  SourceKind kind() const override { return SourceKind::Tmdb; }

  // The title is URL-encoded. The year is added only when it is not zero, so 0 searches every
  // year. Only the first page of results is asked for.
  std::vector<Candidate> search(const TitleQuery& query) override {
    std::string path = "/search/movie?query=" + net::urlEncode(query.title);
    if (query.year) path += "&year=" + std::to_string(query.year);
    path += "&include_adult=false&language=en-US&page=1";
    Json reply = ask(path, false);
    std::vector<Candidate> candidates;
    for (const Json& result : itemsOf(reply, "results")) {
      long long id = numberOf(result, "id");
      // A result without a positive id could not be asked for details, so it is skipped.
      if (id <= 0) continue;
      Candidate candidate{SourceKind::Tmdb,
                          std::to_string(id),
                          textOf(result, "title"),
                          firstYear(textOf(result, "release_date")),
                          {}};
      std::string original = textOf(result, "original_title");
      // The original title comes before the overview only when it is not empty and differs from
      // the title. When the two are equal, the detail is the overview alone.
      candidate.detail = original != candidate.title && !original.empty()
                             ? original + ". " + textOf(result, "overview")
                             : textOf(result, "overview");
      candidates.push_back(std::move(candidate));
    }
    return candidates;
  }

  FoundMovie details(const std::string& id) override {
    // Credits and release dates are appended to the one request, so a single call fills both the
    // cast and the rating. Passing true lets a 404 or TMDb's NotFound become NothingFound.
    Json reply = ask(
        "/movie/" + net::urlEncode(id) + "?language=en-US&append_to_response=credits,release_dates",
        true);
    FoundMovie movie;
    movie.source = SourceKind::Tmdb;
    movie.title = textOf(reply, "title");
    movie.year = firstYear(textOf(reply, "release_date"));
    movie.runtime = numberOf(reply, "runtime");
    for (const Json& genre : itemsOf(reply, "genres"))
      movie.genres.push_back(textOf(genre, "name"));
    movie.plot = textOf(reply, "overview");
    movie.cast = castInOrder(member(reply, "credits"));
    movie.rating = usCertification(member(reply, "release_dates"));
    long long tmdbId = numberOf(reply, "id");
    // The id in the reply is preferred. When it is missing or not positive, the id that was asked
    // for is kept.
    movie.ids.tmdb = tmdbId > 0 ? std::to_string(tmdbId) : id;
    movie.ids.imdb = textOf(reply, "imdb_id");
    return movie;
  }

  std::string knownId(const SourceIds& ids) const override { return ids.tmdb; }

 private:
  // Sends one request with the key in the form its shape asks for, and reads the reply.
  Json ask(std::string path, bool details) {
    // The shape is read before the empty check, but an empty key is still reported as missing
    // rather than bad.
    TmdbKeyShape shape = tmdbKeyShape(key_);
    if (key_.empty()) throw LookupFailure(SourceKind::Tmdb, Problem::MissingKey);
    if (shape == TmdbKeyShape::Unknown) throw LookupFailure(SourceKind::Tmdb, Problem::BadKey);
    net::Request request{base_ + path, {}};
    // The V3 key is appended with '&', which works because both paths built in this class already
    // hold a '?'.
    if (shape == TmdbKeyShape::V3Key) {
      request.url += "&api_key=" + net::urlEncode(key_);
    } else {
      request.headers.emplace_back("Authorization", "Bearer " + key_);
    }
    net::Response response = fetch(SourceKind::Tmdb, client_, request);
    // Only 200 counts as success. Any other body is read without exceptions, so an unparsable or
    // non-object body gives code 0 and the failure falls to the HTTP status.
    if (response.status == 200) return parseReply(SourceKind::Tmdb, response.body);
    Json body = Json::parse(response.body, nullptr, false);
    long long code = body.is_object() ? numberOf(body, "status_code") : 0;
    if (code == InvalidKey) throw LookupFailure(SourceKind::Tmdb, Problem::BadKey);
    if (code == SuspendedKey) throw LookupFailure(SourceKind::Tmdb, Problem::SuspendedKey);
    if (code == OverLimit) throw LookupFailure(SourceKind::Tmdb, Problem::RateLimited);
    if (details && (code == NotFound || response.status == 404))
      throw LookupFailure(SourceKind::Tmdb, Problem::NothingFound);
    throw failureOfStatus(SourceKind::Tmdb, response.status);
  }

  // The cast is not always sent in billing order: `order` says it.
  static std::vector<std::string> castInOrder(const Json& credits) {
    // Pairs of billing order and name. Members without a name are dropped before sorting.
    std::vector<std::pair<long long, std::string>> cast;
    for (const Json& member : itemsOf(credits, "cast")) {
      std::string name = textOf(member, "name");
      if (!name.empty()) cast.emplace_back(numberOf(member, "order"), std::move(name));
    }
    // The sort is stable, so members with equal order numbers keep the order they came in.
    std::stable_sort(cast.begin(), cast.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (auto& entry : cast) names.push_back(std::move(entry.second));
    return names;
  }

  // The US certification, the theatrical release's first; blank when the US has none.
  static std::string usCertification(const Json& releaseDates) {
    // Only the first US entry is read. Within it, a theatrical certification is returned at once;
    // otherwise the first non-empty certification of any type is kept. For example, type 4 "PG"
    // followed by type 3 "R" gives "R".
    for (const Json& country : itemsOf(releaseDates, "results")) {
      if (textOf(country, "iso_3166_1") != "US") continue;
      std::string any;
      for (const Json& release : itemsOf(country, "release_dates")) {
        std::string certification = textOf(release, "certification");
        if (certification.empty()) continue;
        if (numberOf(release, "type") == TheatricalRelease) return certification;
        if (any.empty()) any = certification;
      }
      return any;
    }
    return {};
  }

  // Held by reference, not owned.
  net::HttpClient& client_;
  std::string base_;
  std::string key_;
};

}  // namespace

std::unique_ptr<Source> makeTmdbSource(net::HttpClient& client, const LookupSettings& settings) {
  return std::make_unique<TmdbSource>(client, settings);
}

}  // namespace reelbase::lookup
