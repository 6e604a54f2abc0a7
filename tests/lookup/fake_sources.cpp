#include "lookup/fake_sources.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace reelbase::testing {

namespace {

using Json = nlohmann::json;

Reply json(const Json& body, int status = 200) {
  return answer(status, body.dump());
}

Reply tmdbError(int status, int code, const char* message) {
  return json({{"success", false}, {"status_code", code}, {"status_message", message}}, status);
}

// Titles are matched without regard to case, as the sources do.
std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "Movie 17" -> 17; 0 for any other title.
int generatedNumber(const std::string& title) {
  if (lower(title).rfind("movie ", 0) != 0) return 0;
  try {
    return std::stoi(title.substr(6));
  } catch (...) {
    return 0;
  }
}

Json tmdbResult(int id, const std::string& title, const std::string& date, const Json& overview) {
  return {{"adult", false},
          {"backdrop_path", nullptr},
          {"genre_ids", Json::array()},
          {"id", id},
          {"original_language", "en"},
          {"original_title", title},
          {"overview", overview},
          {"popularity", 1.5},
          {"poster_path", nullptr},
          {"release_date", date},
          {"title", title},
          {"video", false},
          {"vote_average", 7.0},
          {"vote_count", 10}};
}

Json tmdbSearch(const std::string& typed) {
  std::string query = lower(typed);
  Json results = Json::array();
  if (int n = generatedNumber(query)) {
    results.push_back(
        tmdbResult(100000 + n, "Movie " + std::to_string(n), "2001-01-01", "Generated."));
  } else if (query == "heat") {
    results.push_back(tmdbResult(949, "Heat", "1995-12-15", "Obsessive master thief ..."));
    results.push_back(tmdbResult(12345, "Heat", "", ""));
  } else if (query == "amélie") {
    results.push_back(tmdbResult(194, "Amélie", "2001-04-25", "Amélie is an innocent ..."));
  } else if (query == "hostile") {
    results.push_back(tmdbResult(666, "Hostile\x1b]0;owned\x07 Title", "1999-01-01",
                                 "Plot\x1b[2J with \x1b[31mred\x1b[0m and \x07 bells"));
  } else if (query == "vanished") {  // its details are gone (404, status 34)
    results.push_back(tmdbResult(404, "Vanished", "2000-01-01", ""));
  } else if (query == "death race 2000") {
    results.push_back(tmdbResult(13282, "Death Race 2000", "1975-04-27", "In a boorish future"));
  }
  return {{"page", 1}, {"total_pages", 1}, {"total_results", results.size()}, {"results", results}};
}

Json castMember(int order, const std::string& name) {
  return {{"id", 1000 + order}, {"name", name},           {"character", "Someone"},
          {"order", order},     {"cast_id", order},       {"credit_id", "x"},
          {"gender", 2},        {"profile_path", nullptr}};
}

Json release(const std::string& certification, int type) {
  return {{"certification", certification},
          {"note", ""},
          {"iso_639_1", ""},
          {"release_date", "1995-12-15T00:00:00.000Z"},
          {"type", type}};
}

Json tmdbDetails(int id) {
  Json movie = {{"id", id},
                {"imdb_id", nullptr},
                {"title", "Movie"},
                {"original_title", "Movie"},
                {"release_date", "2001-01-01"},
                {"runtime", nullptr},
                {"status", "Released"},
                {"tagline", ""},
                {"genres", Json::array()},
                {"overview", ""},
                {"credits", {{"cast", Json::array()}, {"crew", Json::array()}}},
                {"release_dates", {{"results", Json::array()}}}};
  if (id > 100000) {
    movie["title"] = "Movie " + std::to_string(id - 100000);
    movie["runtime"] = 90 + id % 60;
    movie["genres"] = {{{"id", 878}, {"name", "Science Fiction"}}};
    movie["credits"]["cast"] = {castMember(0, "Actor A" + std::to_string(id)),
                                castMember(1, "Actor B")};
    movie["overview"] = "A generated movie.";
  } else if (id == 949) {
    movie["imdb_id"] = "tt0113277";
    movie["title"] = "Heat";
    movie["release_date"] = "1995-12-15";
    movie["runtime"] = 170;
    movie["genres"] = {{{"id", 28}, {"name", "Action"}}, {{"id", 80}, {"name", "Crime"}}};
    movie["overview"] =
        "Obsessive master thief Neil McCauley leads a top-notch crew on various daring heists "
        "throughout Los Angeles while determined detective Vincent Hanna pursues him without "
        "rest. Each man recognizes and respects the ability and the dedication of the other "
        "even though they are aware their cat-and-mouse game may end in violence.";
    // Not sent in billing order; the second name is longer than 20 cells.
    movie["credits"]["cast"] = {castMember(2, "Val Kilmer"), castMember(0, "Al Pacino"),
                                castMember(1, "Philip Seymour Hoffman")};
    movie["release_dates"]["results"] = {
        {{"iso_3166_1", "DE"}, {"release_dates", {release("16", 3)}}},
        {{"iso_3166_1", "US"}, {"release_dates", {release("", 1), release("R", 3)}}}};
  } else if (id == 194) {
    movie["title"] = "Amélie";
    movie["release_date"] = "2001-04-25";
    movie["runtime"] = 99999;
    movie["genres"] = {{{"id", 35}, {"name", "Comedy"}}};
  } else if (id == 666) {
    movie["title"] = "Hostile\x1b]0;owned\x07 Title";
    movie["runtime"] = -5;
    movie["overview"] = "Plot\x1b[2J with \x1b[31mred\x1b[0m and \x07 bells\r\n";
    movie["credits"]["cast"] = {castMember(0, "Name\x1b[1mBold")};
  } else {
    return Json();
  }
  return movie;
}

Reply tmdb(const SeenRequest& request) {
  for (const char* name : {"query", "year", "language", "page", "api_key", "include_adult"})
    if (request.params.count(name) > 1) return tmdbError(400, 5, "Invalid parameters");
  std::string key = request.param("api_key");
  std::string bearer = request.header("Authorization");
  if (key != TestTmdbKey && bearer != std::string("Bearer ") + TestTmdbToken)
    return tmdbError(401, 7, "Invalid API key: You must be granted a valid key.");
  if (request.path == "/3/search/movie") return json(tmdbSearch(request.param("query")));
  if (request.path.rfind("/3/movie/", 0) == 0) {
    Json movie = tmdbDetails(std::atoi(request.path.substr(9).c_str()));
    if (movie.is_null())
      return tmdbError(404, 34, "The resource you requested could not be found.");
    return json(movie);
  }
  return tmdbError(404, 34, "not found");
}

Reply omdb(const SeenRequest& request) {
  if (request.param("apikey") != TestOmdbKey)
    return json({{"Response", "False"}, {"Error", "Invalid API key!"}}, 401);
  if (lower(request.param("s")) == "heat")
    return json({{"Search",
                  {{{"Title", "Heat"},
                    {"Year", "1995"},
                    {"imdbID", "tt0113277"},
                    {"Type", "movie"},
                    {"Poster", "N/A"}}}},
                 {"totalResults", "1"},
                 {"Response", "True"}});
  if (request.param("i") == "tt0113277")
    return json({{"Title", "Heat"},
                 {"Year", "1995"},
                 {"Rated", "R"},
                 {"Released", "15 Dec 1995"},
                 {"Runtime", "170 min"},
                 {"Genre", "Action, Crime, Drama"},
                 {"Director", "Michael Mann"},
                 {"Actors", "Al Pacino, Robert De Niro, Val Kilmer"},
                 {"Plot", "N/A"},
                 {"Awards", "N/A"},
                 {"imdbID", "tt0113277"},
                 {"Type", "movie"},
                 {"Response", "True"}});
  return json({{"Response", "False"}, {"Error", "Movie not found!"}});
}

Json claim(const Json& value, const char* type) {
  return {{"mainsnak", {{"snaktype", "value"}, {"datavalue", {{"value", value}, {"type", type}}}}}};
}

Json item(const char* id) {
  return claim({{"entity-type", "item"}, {"id", id}}, "wikibase-entityid");
}

Reply wikidata(const SeenRequest& request) {
  std::string action = request.param("action");
  if (action == "wbsearchentities" && lower(request.param("search")) == "heat")
    return json({{"searchinfo", {{"search", "Heat"}}},
                 {"success", 1},
                 {"search",
                  {{{"id", "Q1209"}, {"label", "heat"}, {"description", "energy transferred"}},
                   {{"id", "Q220910"},
                    {"title", "Q220910"},
                    {"label", "Heat"},
                    {"description", "1995 film directed by Michael Mann"}}}}});
  if (action == "wbsearchentities")
    return json({{"searchinfo", {{"search", request.param("search")}}},
                 {"success", 1},
                 {"search", Json::array()}});
  if (action == "wbgetentities" && request.param("ids") == "Q220910") {
    Json published = claim({{"time", "+1995-12-06T00:00:00Z"}, {"precision", 11}}, "time");
    Json us = claim({{"time", "+1995-12-15T00:00:00Z"}, {"precision", 11}}, "time");
    us["qualifiers"] = {{"P291", {{{"datavalue", {{"value", {{"id", "Q30"}}}}}}}}};
    Json claims = {
        {"P31", {item("Q11424")}},
        {"P577", {published, us}},
        {"P2047",
         {claim({{"amount", "+170"}, {"unit", "http://www.wikidata.org/entity/Q7727"}},
                "quantity")}},
        {"P136", {item("Q959790")}},
        {"P161", {item("Q41163"), {{"mainsnak", {{"snaktype", "somevalue"}}}}, item("Q36949")}},
        {"P1657", {item("Q18665344")}},
        {"P345", {claim("tt0113277", "string")}}};
    return json({{"entities",
                  {{"Q220910",
                    {{"id", "Q220910"},
                     {"labels", {{"en", {{"language", "en"}, {"value", "Heat"}}}}},
                     {"claims", claims}}}}}});
  }
  if (action == "wbgetentities") {
    Json entities = Json::object();
    const std::pair<const char*, const char*> labels[] = {{"Q959790", "crime thriller film"},
                                                          {"Q41163", "Al Pacino"},
                                                          {"Q36949", "Robert De Niro"},
                                                          {"Q18665344", "R"}};
    for (const auto& [id, label] : labels)
      entities[id] = {{"id", id}, {"labels", {{"en", {{"language", "en"}, {"value", label}}}}}};
    return json({{"entities", entities}});
  }
  return json({{"error", {{"code", "badvalue"}, {"info", "Unrecognized value"}}}});
}

}  // namespace

Reply answerAsSources(const SeenRequest& request) {
  if (request.path.rfind("/3/", 0) == 0) return tmdb(request);
  if (request.path.rfind("/omdb", 0) == 0) return omdb(request);
  if (request.path == "/w/api.php") return wikidata(request);
  return answer(404, "not here");
}

lookup::LookupSettings fakeSettings(const LoopbackServer& server) {
  lookup::LookupSettings settings;
  settings.tmdbKey = TestTmdbKey;
  settings.omdbKey = TestOmdbKey;
  settings.tmdbUrl = server.url() + "/3";
  settings.omdbUrl = server.url() + "/omdb/";
  settings.wikidataUrl = server.url() + "/w/api.php";
  settings.interval = std::chrono::milliseconds(0);
  return settings;
}

}  // namespace reelbase::testing
