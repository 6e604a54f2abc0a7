/*
 * Runs F6 in the movie form. It reads the form's fields, builds a query from the title and year
 * fields, and looks the movie up through the sources the settings name. The search and the details
 * request each run in workBeside, with the candidate list between them. The movie found is mapped
 * to the form's types and filled in, with a question before any value already in the form is
 * replaced. Failures are shown in a message box, and a cancelled lookup shows nothing. lookUp then
 * returns no ids.
 */
#include "lookup_screen/screen_form_lookup.h"

#include <algorithm>

#include "lookup/bulk_fill.h"
#include "lookup/fill_rules.h"
#include "lookup/lookup.h"
#include "lookup/lookup_failure.h"
#include "lookup/movie_mapping.h"
#include "lookup_screen/candidate_list.h"
#include "lookup_screen/work_beside.h"
#include "platform/net/curl_client.h"

namespace reelbase::lookup_screen {

namespace {

// The width in cells that messages are flowed to.
constexpr std::size_t MessageCells = 56;

// A message flowed into the lines of a box over the form, and the box that holds them.
struct FlowedMessage {
  std::string text;
  kit::Rect box;
};

FlowedMessage flowed(std::string_view text) {
  std::vector<std::string> lines = lookup::flowText(text, MessageCells, 6);
  std::string joined;
  for (const auto& line : lines) joined += (joined.empty() ? "" : "|") + line;
  // The box starts at row 9 and takes one row per line plus one, so three lines give bottom row
  // 13.
  int bottom = 9 + static_cast<int>(lines.size()) + 1;
  return {joined, kit::Rect{9, 10, bottom, 70}};
}

// One message box over the form, with OK.
void tell(kit::Kit& kit, std::string_view text) {
  FlowedMessage message = flowed(text);
  kit.messageBox(kit::PrintMode::Centre, message.text, message.box);
}

// A question over the form: true for Yes; No and Escape answer false.
bool ask(kit::Kit& kit, std::string_view text) {
  FlowedMessage message = flowed(text);
  return kit.askYesNo(kit::PrintMode::Centre, message.text, message.box).value_or(false);
}

class ScreenFormLookup : public catalogue::FormLookup {
 public:
  std::optional<catalogue::SourceIds> lookUp(Context& ctx, int screenColour,
                                             const std::vector<std::string>& types) override {
    kit::Kit& kit = ctx.kit;
    catalogue::MovieTexts current = catalogue::readMovieFields(kit);
    // The first field text goes to queryOf as the title, and the fourth as the year field.
    lookup::TitleQuery query = lookup::queryOf(current[0], current[3]);
    if (query.title.empty()) {
      tell(kit, "Type a title first, then press F6 to look it up.");
      return std::nullopt;
    }
    // Failures from loading settings, searching and details all end here. A Cancelled failure is
    // dropped without a message.
    try {
      return lookUpTitle(ctx.kit, screenColour, types, current, query);
    } catch (const lookup::LookupFailure& failure) {
      if (failure.problem() != lookup::Problem::Cancelled) tell(kit, failure.what());
    } catch (const lookup::SettingsProblem& problem) {
      tell(kit, problem.what());
    }
    return std::nullopt;
  }

 private:
  std::optional<catalogue::SourceIds> lookUpTitle(kit::Kit& kit, int screenColour,
                                                  const std::vector<std::string>& types,
                                                  const catalogue::MovieTexts& current,
                                                  const lookup::TitleQuery& query) {
    // Settings are read from the environment on each F6, so a change made between presses is seen.
    lookup::LookupSettings settings = lookup::loadSettings(lookup::processEnvironment());
    std::vector<lookup::SourceKind> order = lookup::sourcesToUse(settings);
    net::Limits limits;
    limits.interval = settings.interval;
    net::CurlClient client(net::programUserAgent(), limits);
    lookup::Lookup lookup(client, settings, order);
    // The first source's name is what the wait window shows during the search.
    std::string firstSource(lookup::sourceName(order.front()));

    std::vector<lookup::Candidate> candidates;
    workBeside(kit, client, firstSource, [&] { candidates = lookup.candidates(query); });
    // Finding no candidates is reported as nothing found by the first source.
    if (candidates.empty())
      throw lookup::LookupFailure(order.front(), lookup::Problem::NothingFound);
    // The list and the later question name the source of the first candidate, which is not
    // necessarily the first source asked.
    std::string source(lookup::sourceName(candidates.front().source));
    auto chosen = chooseCandidate(kit, candidates, source);
    if (!chosen) return std::nullopt;

    lookup::FoundMovie found;
    workBeside(kit, client, source, [&] { found = lookup.details(candidates[*chosen]); });
    lookup::MappedMovie mapped = lookup::mapMovie(found, types);
    // The first fill lists in wouldChange the fields that already hold other values. Only on Yes
    // is the fill made again with both options on, replacing those fields.
    lookup::Filled filled = lookup::fillMovie(current, mapped);
    if (!filled.wouldChange.empty()) {
      bool replace = ask(kit, "These fields hold other values: " +
                                  lookup::fieldList(filled.wouldChange) + ". Replace them with " +
                                  source + "'s?");
      if (replace) filled = lookup::fillMovie(current, mapped, {true, true});
    }
    // The form is reopened with the filled texts. Nothing is stored here; the ids go back to the
    // caller.
    catalogue::openMovieFields(kit, filled.texts, screenColour);
    kit.present();
    return found.ids;
  }
};

}  // namespace

std::shared_ptr<catalogue::FormLookup> makeFormLookup() {
  return std::make_shared<ScreenFormLookup>();
}

}  // namespace reelbase::lookup_screen
