/*
 * Implements "lookup": it joins the words that are not options into a title, asks the online
 * sources for candidates, and chooses one by --pick or by a confident match. It then fetches the
 * chosen movie's details and maps them onto the catalogue's field values. Everything is written
 * either as aligned text or as one JSON object. The candidates are listed every time, and the
 * movie part appears only when a candidate was chosen. The interrupt guard ties Ctrl-C to the
 * client's cancel flag for as long as the requests run.
 */
#include <nlohmann/json.hpp>

#include "cli/interrupt.h"
#include "cli/lookup_setup.h"
#include "cli/subcommands.h"
#include "lookup/fill_rules.h"
#include "lookup/lookup_failure.h"
#include "lookup/movie_mapping.h"
#include "lookup/ranking.h"
#include "platform/base/text.h"
#include "platform/files/unique_fd.h"

namespace reelbase::cli {

namespace {

using lookup::Candidate;
using lookup::Field;
using Json = nlohmann::json;

struct LookupArguments {
  std::string title;
  std::string year;
  std::optional<std::string> source;
  std::size_t pick = 0;  // 1-based; 0: none asked for
  bool json = false;
};

LookupArguments parseLookup(const std::vector<std::string>& arguments) {
  LookupArguments parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--year") {
      // optionValue moves i onto the value, so the loop's ++i continues after it.
      parsed.year = optionValue(arguments, i);
      if (!lookup::plausibleYear(parsed.year)) throw UsageError("--year takes a year such as 1995");
    } else if (argument == "--source") {
      parsed.source = optionValue(arguments, i);
    } else if (argument == "--pick") {
      std::string value = optionValue(arguments, i);
      // Four digits at most keep std::stoi inside int. Zero is refused because the numbering
      // starts at 1. "05" is read as 5; "0" and "00000" are refused.
      if (value.empty() || value.size() > 4 ||
          value.find_first_not_of("0123456789") != std::string::npos || std::stoi(value) == 0)
        throw UsageError("--pick takes a candidate's number (1, 2 ...)");
      parsed.pick = static_cast<std::size_t>(std::stoi(value));
    } else if (argument == "--json") {
      parsed.json = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw UsageError("lookup: unknown option " + argument);
    } else {
      // Words join with single spaces, even when options come between them: `lookup Blade --year
      // 1982 Runner` gives "Blade Runner".
      parsed.title += (parsed.title.empty() ? "" : " ") + argument;
    }
  }
  // A title made only of spaces counts as no title.
  if (platform::trimBoth(parsed.title).empty()) throw UsageError("lookup needs a title");
  return parsed;
}

// The movie's eleven values as a lookup into an empty form gives them.
lookup::MovieTexts valuesOf(const lookup::FoundMovie& movie,
                            const std::vector<std::string>& types) {
  // Filling into an empty form means every field takes the mapped value; only the texts are kept.
  return lookup::fillMovie({}, lookup::mapMovie(movie, types)).texts;
}

std::string candidatesText(const std::vector<Candidate>& candidates) {
  std::string text;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& c = candidates[i];
    // Numbered from 1 so the numbers shown are the ones --pick accepts.
    text += std::to_string(i + 1) + ". " + c.title;
    // A year of 0 is left out here; the JSON form gives null for it.
    if (c.year) text += " (" + std::to_string(c.year) + ")";
    text += "  [" + std::string(lookup::sourceName(c.source)) + " " + c.id + "]";
    // The detail is cut to 60 cells so each candidate stays on one line.
    if (!c.detail.empty()) text += "  " + platform::cutToCells(c.detail, 60);
    text += "\n";
  }
  return text;
}

std::string movieText(const lookup::MovieTexts& values, const lookup::FoundMovie& movie) {
  std::string text = "\n";
  for (std::size_t i = 0; i < lookup::FieldCount; ++i) {
    auto field = static_cast<Field>(i);
    std::string name = std::string(lookup::fieldName(field)) + ":";
    // Pads each value to column 17: a 6-character name gets 11 spaces, and a name of 17 or more
    // characters gets one.
    text += name + std::string(name.size() < 17 ? 17 - name.size() : 1, ' ') + values[i] + "\n";
  }
  const auto& ids = movie.ids;
  text += "Identifiers:     ";
  if (!ids.tmdb.empty()) text += "TMDb " + ids.tmdb + "  ";
  if (!ids.imdb.empty()) text += "IMDb " + ids.imdb + "  ";
  if (!ids.wikidata.empty()) text += "Wikidata " + ids.wikidata;
  // Removes the spaces left after the last identifier, or after the label when there are none.
  text = platform::trimRight(text) + "\n";
  if (!movie.castInBillingOrder)
    text += "Note: " + std::string(lookup::sourceName(movie.source)) +
            " gives no billing order; Starring and Co-Starring may need changing.\n";
  return text;
}

Json candidatesJson(const std::vector<Candidate>& candidates) {
  Json array = Json::array();
  for (const Candidate& c : candidates) {
    array.push_back({{"source", lookup::sourceKey(c.source)},
                     {"id", c.id},
                     {"title", c.title},
                     {"year", c.year ? Json(c.year) : Json(nullptr)},
                     {"detail", c.detail}});
  }
  return array;
}

Json movieJson(const lookup::MovieTexts& values, const lookup::FoundMovie& movie) {
  Json object = Json::object();
  for (std::size_t i = 0; i < lookup::FieldCount; ++i)
    object[std::string(lookup::fieldName(static_cast<Field>(i)))] = values[i];
  object["ids"] = {
      {"tmdb", movie.ids.tmdb}, {"imdb", movie.ids.imdb}, {"wikidata", movie.ids.wikidata}};
  return object;
}

void writeOut(Invocation& invocation, std::string_view text) {
  // writeAll returns nonzero on failure, and that becomes a failed job.
  if (platform::writeAll(invocation.streams.output, text) != 0)
    throw JobFailed("standard output cannot be written");
}

}  // namespace

// lookup TITLE [--year Y] [--source S] [--pick N] [--json]
ExitStatus lookupCommand(Invocation& invocation) {
  LookupArguments arguments = parseLookup(invocation.arguments);
  LookupSetup setup = setUpLookup(arguments.source);
  // The guard lives until the command returns, so it covers the candidates request and the details
  // request alike.
  InterruptRaises interrupt(setup.client->cancelFlag());
  lookup::TitleQuery query = lookup::queryOf(arguments.title, arguments.year);
  std::vector<Candidate> candidates = setup.lookup->candidates(query);

  const Candidate* chosen = nullptr;
  // Checked before indexing. With no candidates, any --pick is refused, and a --pick of 3 with two
  // candidates is refused too.
  if (arguments.pick > candidates.size())
    throw UsageError("--pick " + std::to_string(arguments.pick) + ": there are " +
                     std::to_string(candidates.size()) + " candidates");
  if (arguments.pick) chosen = &candidates[arguments.pick - 1];
  // Without --pick, confidentMatch may return null, and then only the candidates are written.
  if (!chosen) chosen = lookup::confidentMatch(candidates, query);

  std::optional<lookup::FoundMovie> movie;
  if (chosen) movie = setup.lookup->details(*chosen);
  lookup::MovieTexts values;
  // The types come back empty when the directory has no catalogue.
  if (movie) values = valuesOf(*movie, catalogueTypes(invocation.workspace));

  if (arguments.json) {
    Json reply = {{"candidates", candidatesJson(candidates)}};
    if (movie) reply["movie"] = movieJson(values, *movie);
    // Indented by two spaces, with a final newline.
    writeOut(invocation, reply.dump(2) + "\n");
  } else {
    writeOut(invocation, candidatesText(candidates) + (movie ? movieText(values, *movie) : ""));
  }
  return Done;
}

}  // namespace reelbase::cli
