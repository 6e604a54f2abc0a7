/*
 * Implements the OMDb source. Every request goes through ask, which adds the key, fetches the
 * reply and turns OMDb's error replies into LookupFailures before it checks the HTTP status.
 * search lists candidates by IMDb id; details reads one movie. OMDb sends every value as a string,
 * so helpers here split its comma lists and read the minutes from the runtime.
 */
#include "lookup/json_reply.h"
#include "lookup/lookup_failure.h"
#include "lookup/source.h"
#include "platform/base/text.h"
#include "platform/net/url.h"

namespace reelbase::lookup {

namespace {

// OMDb sends every value as a string, "N/A" for none.
std::string valueOf(const Json& reply, std::string_view name) {
  std::string text = textOf(reply, name);
  return text == "N/A" ? std::string() : text;
}

std::vector<std::string> commaList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  // The "<=" lets a final empty item be reached and skipped. A trailing comma therefore adds
  // nothing, and an empty text gives no items.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    std::string item = platform::trimBoth(text.substr(start, comma - start));
    if (!item.empty()) items.push_back(item);
    start = comma + 1;
  }
  return items;
}

long long minutesOf(const std::string& runtime) {
  long long minutes = 0;
  std::size_t i = 0;
  // Reads only the leading digits, at most 9 of them, so the value cannot overflow. "142 min"
  // gives 142, and a runtime with no leading digit gives 0.
  for (; i < runtime.size() && runtime[i] >= '0' && runtime[i] <= '9' && i < 9; ++i)
    minutes = minutes * 10 + (runtime[i] - '0');
  return i == 0 ? 0 : minutes;
}

class OmdbSource : public Source {
 public:
  OmdbSource(net::HttpClient& client, const LookupSettings& settings)
      : client_(client), base_(settings.omdbUrl), key_(settings.omdbKey) {}

  SourceKind kind() const override { return SourceKind::Omdb; }

  std::vector<Candidate> search(const TitleQuery& query) override {
    std::string parameters = "s=" + net::urlEncode(query.title) + "&type=movie";
    // The year is sent only when the query has one.
    if (query.year) parameters += "&y=" + std::to_string(query.year);
    Json reply = ask(parameters, false);
    std::vector<Candidate> candidates;
    for (const Json& result : itemsOf(reply, "Search")) {
      std::string id = valueOf(result, "imdbID");
      // Results without an IMDb id are left out because details needs that id.
      if (id.empty()) continue;
      candidates.push_back({SourceKind::Omdb, id, valueOf(result, "Title"),
                            firstYear(valueOf(result, "Year")), "IMDb " + id});
    }
    return candidates;
  }

  FoundMovie details(const std::string& id) override {
    // When the reply has no imdbID, the id that was asked for is kept instead.
    Json reply = ask("i=" + net::urlEncode(id) + "&plot=short", true);
    FoundMovie movie;
    movie.source = SourceKind::Omdb;
    movie.title = valueOf(reply, "Title");
    movie.year = firstYear(valueOf(reply, "Year"));
    movie.runtime = minutesOf(valueOf(reply, "Runtime"));
    movie.genres = commaList(valueOf(reply, "Genre"));
    movie.rating = valueOf(reply, "Rated");
    movie.cast = commaList(valueOf(reply, "Actors"));
    movie.plot = valueOf(reply, "Plot");
    movie.ids.imdb = valueOf(reply, "imdbID");
    if (movie.ids.imdb.empty()) movie.ids.imdb = id;
    return movie;
  }

  std::string knownId(const SourceIds& ids) const override { return ids.imdb; }

 private:
  Json ask(const std::string& parameters, bool details) {
    // With no key, nothing is sent at all.
    if (key_.empty()) throw LookupFailure(SourceKind::Omdb, Problem::MissingKey);
    // Uses '&' when the base URL already has a query string.
    std::string separator = base_.find('?') == std::string::npos ? "?" : "&";
    net::Request request{base_ + separator + "apikey=" + net::urlEncode(key_) + "&" + parameters,
                         {}};
    net::Response response = fetch(SourceKind::Omdb, client_, request);
    // Parsed without throwing, so a body that is not JSON is not an object and moves on to the
    // status checks below.
    Json body = Json::parse(response.body, nullptr, false);
    // OMDb's own error is examined before the HTTP status, so a refused key is reported as BadKey
    // whatever the status.
    if (body.is_object() && valueOf(body, "Response") == "False") {
      std::string error = valueOf(body, "Error");
      if (error.find("API key") != std::string::npos)
        throw LookupFailure(SourceKind::Omdb, Problem::BadKey);
      if (error.find("limit") != std::string::npos)
        throw LookupFailure(SourceKind::Omdb, Problem::RateLimited);
      bool none = error.find("not found") != std::string::npos ||
                  error.find("Too many") != std::string::npos;
      // Only in a search do "not found" and "Too many" mean no candidates; in details the same
      // errors become NothingFound.
      if (none && !details) return Json::object();  // a search that found nothing
      throw LookupFailure(SourceKind::Omdb, none ? Problem::NothingFound : Problem::BadReply);
    }
    // Only a 200 reply is parsed. Any other status becomes failureOfStatus's problem.
    if (response.status != 200) throw failureOfStatus(SourceKind::Omdb, response.status);
    return parseReply(SourceKind::Omdb, response.body);
  }

  net::HttpClient& client_;
  std::string base_;
  std::string key_;
};

}  // namespace

std::unique_ptr<Source> makeOmdbSource(net::HttpClient& client, const LookupSettings& settings) {
  return std::make_unique<OmdbSource>(client, settings);
}

}  // namespace reelbase::lookup
