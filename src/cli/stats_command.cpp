/*
 * Runs "stats": it accepts only --json, closes the workspace, and collects the figures from the
 * catalogue file. It writes them either as an ordered JSON object or as a text report. The JSON
 * keys keep the order in which they are set, because ordered_json is used. The text report gets
 * bars only when standard output is a terminal, with the glyphs chosen by whether the locale uses
 * UTF-8.
 */
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/subcommands.h"
#include "platform/base/text.h"
#include "platform/files/unique_fd.h"
#include "stats/collect.h"
#include "stats/text_report.h"

namespace reelbase::cli {

namespace {

using Json = nlohmann::ordered_json;

// Texts from the catalogue as valid UTF-8 (a stray byte read as Latin-1), so that the JSON is
// always valid; the JSON writer escapes control characters.
std::string utf8(const std::string& text) {
  return platform::encodeUtf8(platform::decodeUtf8(text));
}

Json countsObject(const stats::Counts& counts) {
  Json object = Json::object();
  // When two labels end up the same after conversion, the later count replaces the earlier one.
  for (const auto& count : counts) object[utf8(count.label)] = count.movies;
  return object;
}

Json figuresJson(const stats::Figures& figures) {
  Json json;
  json["movies"] = figures.movies;
  json["types"] = figures.types;
  json["total_minutes"] = figures.totalMinutes;
  auto average = figures.averageMinutes();
  // An average that is absent becomes null rather than a number.
  json["average_minutes"] = average ? Json(*average) : Json(nullptr);
  // The movies without a length are derived as all movies minus the timed ones.
  json["movies_without_length"] = figures.movies - figures.timedMovies;
  json["oldest_year"] = figures.oldestYear ? Json(*figures.oldestYear) : Json(nullptr);
  json["newest_year"] = figures.newestYear ? Json(*figures.newestYear) : Json(nullptr);
  json["by_type"] = countsObject(figures.byType);
  json["by_decade"] = countsObject(figures.byDecade);
  json["by_mpaa_rating"] = countsObject(figures.byMpaaRating);
  json["by_personal_rating"] = countsObject(figures.byPersonalRating);
  Json actors = Json::array();
  for (const auto& actor : figures.topActors) {
    actors.push_back({{"name", utf8(actor.label)}, {"movies", actor.movies}});
  }
  json["top_actors"] = std::move(actors);
  return json;
}

// Whether the locale the command runs in uses UTF-8, by the variables that choose it.
bool localeUsesUtf8() {
  // The variables are checked in this order, and the first one that is set and not empty decides
  // alone: LC_ALL=C with LANG=en_US.UTF-8 gives false.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string upper = platform::upperAscii(value);
    return upper.find("UTF-8") != std::string::npos || upper.find("UTF8") != std::string::npos;
  }
  return false;
}

}  // namespace

// stats [--json]
ExitStatus statsCommand(Invocation& invocation) {
  bool json = false;
  for (const auto& argument : invocation.arguments) {
    // Any other argument is refused; --json given twice is accepted.
    if (argument != "--json") throw UsageError("stats: unknown argument " + argument);
    json = true;
  }
  requireCatalogue(invocation.workspace);
  auto& workspace = invocation.workspace;
  // The workspace is closed before collectFigures reads the database file.
  workspace.closeAll();
  auto figures = stats::collectFigures(workspace.database.file());

  std::string text;
  if (json) {
    // The replace handler puts a substitute in place of invalid UTF-8 rather than throwing.
    // Passing false for ensure_ascii keeps non-ASCII text as it is.
    text = figuresJson(figures).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  } else {
    std::optional<stats::BarGlyphs> bars;
    // When the output is piped or sent to a file, bars stays empty and the report has no bars.
    if (isatty(invocation.streams.output)) {
      bars = localeUsesUtf8() ? stats::BarGlyphs::Eighths : stats::BarGlyphs::Hashes;
    }
    text = stats::textReport(figures, bars);
  }
  if (int error = platform::writeAll(invocation.streams.output, text); error != 0)
    throw JobFailed(std::string("standard output: ") + std::strerror(error));
  return Done;
}

}  // namespace reelbase::cli
