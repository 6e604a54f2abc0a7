/*
 * Builds what the lookup commands share: the source order (from --source or from the settings),
 * the loaded settings, an HTTP client paced by the settings' interval, and the Lookup built over
 * that client. Problems are sorted into bad usage (the option) and a failed job (the settings).
 * The file also holds two small helpers, one reading the catalogue's types and one taking an
 * option's value.
 */
#include "cli/lookup_setup.h"

#include "lookup/bulk_fill.h"
#include "lookup/lookup_failure.h"

namespace reelbase::cli {

LookupSetup setUpLookup(const std::optional<std::string>& source) {
  LookupSetup setup;
  std::vector<lookup::SourceKind> order;
  if (source) {
    try {
      order = lookup::parseSourceList(*source);
    } catch (const std::invalid_argument& error) {
      throw UsageError(std::string("--source: ") + error.what());
    }
    // The list parser accepts several names, but --source here must name exactly one.
    if (order.size() != 1) throw UsageError("--source takes one of tmdb, omdb, wikidata");
  }
  try {
    setup.settings = lookup::loadSettings(lookup::processEnvironment());
  } catch (const lookup::SettingsProblem& problem) {
    throw JobFailed(problem.what());
  }
  // Without --source, the settings choose which sources are asked and in what order.
  if (order.empty()) order = lookup::sourcesToUse(setup.settings);
  net::Limits limits;
  limits.interval = setup.settings.interval;
  setup.client = std::make_unique<net::CurlClient>(net::programUserAgent(), limits);
  setup.lookup = std::make_unique<lookup::Lookup>(*setup.client, setup.settings, order);
  return setup;
}

std::vector<std::string> catalogueTypes(Workspace& workspace) {
  // With no catalogue the database is not opened, and the list is empty.
  if (!workspace.directory.exists("REELBASE.DB")) return {};
  std::vector<std::string> types = lookup::catalogueTypes(workspace.database);
  // The types are already copied out when the workspace is closed.
  workspace.closeAll();
  return types;
}

std::string optionValue(const std::vector<std::string>& arguments, std::size_t& i) {
  // Needs an element after i; on success i is left on the value, so the caller's loop steps past
  // it.
  if (i + 1 >= arguments.size()) throw UsageError(arguments[i] + " needs a value");
  return arguments[++i];
}

}  // namespace reelbase::cli
