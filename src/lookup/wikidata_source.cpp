/*
 * Looks movies up on Wikidata. wbsearchentities gives candidates, kept only when their description
 * mentions film, and wbgetentities gives one item's labels and claims. The claims give the year
 * from publication dates, the runtime from durations, and the IMDb id. Genre, rating and cast are
 * item ids, so their English labels take one more wbgetentities call in fillLabels. Every request
 * goes through ask, which appends the parameters to the base URL and turns a non-200 status or an
 * error member into a LookupFailure.
 */
#include <algorithm>
#include <cstdlib>

#include "find/fold.h"
#include "lookup/json_reply.h"
#include "lookup/lookup_failure.h"
#include "lookup/source.h"
#include "platform/net/url.h"

namespace reelbase::lookup {

namespace {

// The item compared against a publication date's place qualifier in publicationYear.
constexpr std::string_view UnitedStates = "Q30";
// A quantity's unit comes as a full entity URI, so these constants are compared against it whole.
constexpr std::string_view Minute = "http://www.wikidata.org/entity/Q7727";
constexpr std::string_view Hour = "http://www.wikidata.org/entity/Q25235";
constexpr std::size_t LabelsAsked = 8;  // genres, rating and the first cast members

// The value of a statement's main snak; null for "novalue" and "somevalue".
const Json& valueOfClaim(const Json& claim) {
  return member(member(member(claim, "mainsnak"), "datavalue"), "value");
}

// Each claim's value id is kept, in claim order, only when it starts with 'Q' and has at least one
// more character. A claim with no id adds nothing.
std::vector<std::string> itemIds(const Json& claims, std::string_view property) {
  std::vector<std::string> ids;
  for (const Json& claim : itemsOf(claims, property)) {
    std::string id = textOf(valueOfClaim(claim), "id");
    if (id.size() > 1 && id[0] == 'Q') ids.push_back(id);
  }
  return ids;
}

// The US publication date's year, else the earliest.
int publicationYear(const Json& claims) {
  // Zero means no year found yet. A claim whose time holds no plausible year is skipped.
  int earliest = 0;
  for (const Json& claim : itemsOf(claims, "P577")) {
    int year = firstYear(textOf(valueOfClaim(claim), "time"));
    if (!year) continue;
    // A claim placed in the United States ends the search at once, even over an earlier year. For
    // example, 1994 in France followed by 1995 in the US gives 1995.
    for (const Json& place : itemsOf(member(claim, "qualifiers"), "P291")) {
      if (textOf(member(member(place, "datavalue"), "value"), "id") == UnitedStates) return year;
    }
    if (!earliest || year < earliest) earliest = year;
  }
  return earliest;
}

// The first duration claim in minutes or hours gives the runtime, rounded half up: 1.5 hours gives
// 90, and 118.6 minutes gives 119. A claim in any other unit is passed over; 0 when none fits.
long long durationMinutes(const Json& claims) {
  for (const Json& claim : itemsOf(claims, "P2047")) {
    const Json& value = valueOfClaim(claim);
    std::string amount = textOf(value, "amount");
    if (amount.empty()) continue;
    double number = std::strtod(amount.c_str(), nullptr);
    // Written as a negated range test so that NaN is rejected too, which keeps the later cast to
    // long long in range.
    if (!(number > -1e6 && number < 1e6)) continue;
    std::string unit = textOf(value, "unit");
    if (unit == Minute) return static_cast<long long>(number + 0.5);
    if (unit == Hour) return static_cast<long long>(number * 60 + 0.5);
  }
  return 0;
}

bool describesFilm(const std::string& description) {
  // The match runs on the folded description, so "film" anywhere in it counts, inside a longer
  // word included.
  return find::folded(description).find("film") != std::string::npos;
}

class WikidataSource : public Source {
 public:
  // The base URL is kept as given; ask decides whether '?' or '&' joins the parameters.
  WikidataSource(net::HttpClient& client, const LookupSettings& settings)
      : client_(client), base_(settings.wikidataUrl) {}

  SourceKind kind() const override { return SourceKind::Wikidata; }

  std::vector<Candidate> search(const TitleQuery& query) override {
    // At most 20 English results are asked for. The query's year is not sent, so each candidate's
    // year is the first plausible year in its description, or 0.
    Json reply = ask("action=wbsearchentities&search=" + net::urlEncode(query.title) +
                     "&language=en&type=item&format=json&limit=20");
    std::vector<Candidate> candidates;
    for (const Json& item : itemsOf(reply, "search")) {
      std::string description = textOf(item, "description");
      std::string id = textOf(item, "id");
      // Items without an id, or whose description does not mention film, are left out.
      if (id.empty() || !describesFilm(description)) continue;
      candidates.push_back(
          {SourceKind::Wikidata, id, textOf(item, "label"), firstYear(description), description});
    }
    return candidates;
  }

  FoundMovie details(const std::string& id) override {
    Json reply = ask("action=wbgetentities&ids=" + net::urlEncode(id) +
                     "&props=labels%7Cclaims&languages=en&format=json");
    // The entity is looked up by the id as it was asked for. A missing object or a "missing"
    // member means nothing was found.
    const Json& entity = member(member(reply, "entities"), id);
    if (!entity.is_object() || entity.contains("missing"))
      throw LookupFailure(SourceKind::Wikidata, Problem::NothingFound);
    const Json& claims = member(entity, "claims");
    FoundMovie movie;
    movie.source = SourceKind::Wikidata;
    movie.title = textOf(member(member(entity, "labels"), "en"), "value");
    movie.year = publicationYear(claims);
    movie.runtime = durationMinutes(claims);
    // The cast comes in the order of the cast claims, which is not a billing order, and the movie
    // records this.
    movie.castInBillingOrder = false;
    movie.ids.wikidata = id;
    // Only the first IMDb claim's value is kept; later claims are read but leave it alone.
    for (const Json& claim : itemsOf(claims, "P345")) {
      std::string imdb = textOf(member(member(claim, "mainsnak"), "datavalue"), "value");
      if (movie.ids.imdb.empty()) movie.ids.imdb = imdb;
    }
    // The ids of the genre, rating and cast claims, in that argument order.
    fillLabels(movie, itemIds(claims, "P136"), itemIds(claims, "P1657"), itemIds(claims, "P161"));
    return movie;
  }

  std::string knownId(const SourceIds& ids) const override { return ids.wikidata; }

 private:
  // The labels of the genre, rating and cast items, in one more call.
  void fillLabels(FoundMovie& movie, const std::vector<std::string>& genres,
                  const std::vector<std::string>& ratings, const std::vector<std::string>& cast) {
    // Ids to label, LabelsAsked at most: the first rating, up to three genres, then cast members
    // for the rest. For example, one rating and five genres leave 8 - 1 - 3 = 4 cast members.
    std::vector<std::string> asked;
    auto add = [&](const std::vector<std::string>& ids, std::size_t most) {
      for (std::size_t i = 0; i < ids.size() && i < most && asked.size() < LabelsAsked; ++i)
        asked.push_back(ids[i]);
    };
    add(ratings, 1);
    add(genres, 3);
    add(cast, LabelsAsked);
    // With nothing to label, no second request is made.
    if (asked.empty()) return;
    std::string ids;
    // %7C is the encoded '|' that separates several ids in one request.
    for (const auto& id : asked) ids += (ids.empty() ? "" : "%7C") + net::urlEncode(id);
    Json reply = ask("action=wbgetentities&ids=" + ids + "&props=labels&languages=en&format=json");
    auto label = [&](const std::string& id) {
      return textOf(member(member(member(member(reply, "entities"), id), "labels"), "en"), "value");
    };
    // The rating is the first rating item's label; an empty label gives an empty rating.
    if (!ratings.empty()) movie.rating = label(ratings[0]);
    for (std::size_t i = 0; i < genres.size() && i < 3; ++i) {
      if (auto name = label(genres[i]); !name.empty()) movie.genres.push_back(name);
    }
    // Cast members are taken in order until the first one that was not asked for, so the cast ends
    // where the label budget ran out.
    for (std::size_t i = 0; i < cast.size(); ++i) {
      if (std::find(asked.begin(), asked.end(), cast[i]) == asked.end()) break;
      if (auto name = label(cast[i]); !name.empty()) movie.cast.push_back(name);
    }
  }

  Json ask(const std::string& parameters) {
    // A base that already holds a query gets its parameters after '&'.
    std::string separator = base_.find('?') == std::string::npos ? "?" : "&";
    net::Response response =
        fetch(SourceKind::Wikidata, client_, {base_ + separator + parameters, {}});
    if (response.status != 200) throw failureOfStatus(SourceKind::Wikidata, response.status);
    Json reply = parseReply(SourceKind::Wikidata, response.body);
    // A reply with status 200 can still carry an error member, and that is taken as a bad reply.
    if (reply.contains("error")) throw LookupFailure(SourceKind::Wikidata, Problem::BadReply);
    return reply;
  }

  // Held by reference, not owned.
  net::HttpClient& client_;
  std::string base_;
};

}  // namespace

std::unique_ptr<Source> makeWikidataSource(net::HttpClient& client,
                                           const LookupSettings& settings) {
  return std::make_unique<WikidataSource>(client, settings);
}

}  // namespace reelbase::lookup
