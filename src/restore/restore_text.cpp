/*
 * Turns a restore plan and its result into the lines the user sees: a refusal chosen by verdict, a
 * three-column table setting the backup beside the current catalogue, the yes/no question, and the
 * closing notice. Each function returns whole lines and leaves showing them to the caller, so the
 * menu and the command line give the same words. The table pads each label to a fixed width and
 * right-aligns both values; times come from changeTime.
 */
#include "restore/restore_text.h"

#include <cstdio>

#include "settings/backup_files.h"

namespace reelbase::restore::text {

namespace {

// Labels must stay within this width, because tableRow pads by subtracting the label's size from
// it; "Last changed" is 12.
constexpr std::size_t LabelWidth = 13;
// "MM-DD-YYYY HH:MM" is 16 characters, so a time keeps two spaces before it in its column.
constexpr std::size_t ValueWidth = 18;

// A text as wide as the column or wider is returned whole rather than cut; "none" in width 18 gets
// 14 spaces in front.
std::string rightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Label left-aligned, then both values right-aligned: 13 + 18 + 18 = 49 characters while the
// values fit.
std::string tableRow(const std::string& label, const std::string& backup,
                     const std::string& current) {
  return label + std::string(LabelWidth - label.size(), ' ') + rightAligned(backup, ValueWidth) +
         rightAligned(current, ValueWidth);
}

// A missing file reads "none"; a file whose movies could not be counted reads "?".
std::string moviesOf(const CatalogueSide& side) {
  if (!side.exists) return "none";
  return side.movies ? std::to_string(*side.movies) : "?";
}

std::string changedOf(const CatalogueSide& side) {
  return side.changed ? changeTime(*side.changed) : "-";
}

// Puts ", " only between names: {"x", "y"} gives "x, y", and an empty list gives "".
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

// tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900; localtime_r uses the
// process's time zone.
std::string changeTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d:%02d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900, local.tm_hour, local.tm_min);
  return text;
}

// A Usable plan gives no lines, so an empty result means there is nothing to refuse.
std::vector<std::string> refusal(const RestorePlan& plan, const std::string& where) {
  switch (plan.verdict) {
    case BackupVerdict::Missing:
      return {"There is no backup on " + where,
              std::string(settings::CatalogueFile) + " is not there.", "Nothing was changed."};
    case BackupVerdict::Damaged:
      return {"The backup on " + where + " is damaged", "and cannot be restored.",
              "Nothing was changed."};
    case BackupVerdict::Foreign:
      return {std::string("The ") + settings::CatalogueFile + " on " + where + " is not",
              "a Reelbase catalogue.", "Nothing was changed."};
    case BackupVerdict::Usable:
      break;
  }
  return {};
}

std::vector<std::string> comparison(const RestorePlan& plan, const std::string& where) {
  // The header row's empty label is padded to the full label width, so "Backup" and "Current"
  // stand over their columns.
  return {"Restore the Catalogue from " + where, "", tableRow("", "Backup", "Current"),
          tableRow("Movies", moviesOf(plan.backup), moviesOf(plan.current)),
          tableRow("Last changed", changedOf(plan.backup), changedOf(plan.current))};
}

std::vector<std::string> question(const RestorePlan& plan) {
  // Settings are named only when the plan found settings files in the backup.
  return {plan.settingsFiles.empty() ? "Replace the current catalogue"
                                     : "Replace the current catalogue and settings",
          "with the backup?"};
}

std::vector<std::string> notice(const RestoreResult& result, const std::string& where) {
  // Only exactly one movie is singular; zero reads "0 movies.".
  std::vector<std::string> lines = {"Restore from " + where + " is complete",
                                    "The catalogue now holds " + std::to_string(result.movies) +
                                        (result.movies == 1 ? " movie." : " movies.")};
  if (!result.settingsFiles.empty())
    lines.push_back("Also restored: " + joined(result.settingsFiles));
  if (result.earlierKept) {
    lines.push_back(std::string("The earlier catalogue is kept as ") + KeptCatalogueFile);
  }
  return lines;
}

}  // namespace reelbase::restore::text
