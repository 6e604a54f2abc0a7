/*
 * Turns a file's headings into a Mapping of movie fields. Each heading is reduced to a comparison
 * key that is trimmed, upper-cased and stripped of blanks and underscores. That key is tried first
 * against every field's own heading and database column name, then against the table of other
 * programs' names. matchHeadings keeps each field on its first column only, and assign and
 * applyMapText move fields between columns afterwards without leaving one field on two columns.
 * isListHeading tells the movie reader which Type and Starring columns to read as lists.
 */
#include "import/headings.h"

#include <algorithm>
#include <array>

#include "model/movie_fields.h"
#include "platform/base/shown_text.h"
#include "platform/base/text.h"

namespace reelbase::importer {

namespace {

using namespace catalogue;

struct OtherName {
  std::string_view name;
  MovieField field;
};

// Names other programs and spreadsheets give the values; all of them name lists or single
// values that the import reads as lists where the value is Type or Starring.
constexpr std::array<OtherName, 20> OtherNames = {{
    {"Name", TitleField},       {"Series Title", TitleField}, {"Genre", TypeField},
    {"Genres", TypeField},      {"Rating", MpaaField},        {"Certificate", MpaaField},
    {"Released", YearField},    {"Release Year", YearField},  {"Released Year", YearField},
    {"Runtime", LengthField},   {"Minutes", LengthField},     {"Actor", StarringField},
    {"Actors", StarringField},  {"Cast", StarringField},      {"Star", StarringField},
    {"Stars", StarringField},   {"Star1", StarringField},     {"Star 1", StarringField},
    {"Star2", CoStarringField}, {"Star 2", CoStarringField},
}};

// A heading as compared: capitals, without blanks and underscores.
std::string key(std::string_view heading) {
  // For example " Release_Year " and "release year" both give "RELEASEYEAR".
  std::string out;
  for (char ch : platform::upperAscii(platform::trimBoth(heading))) {
    if (ch != ' ' && ch != '_') out.push_back(ch);
  }
  return out;
}

// The index into MovieFields is cast to the MovieField, so the first field in MovieFields order
// whose heading or column name matches wins.
std::optional<MovieField> ownField(std::string_view heading) {
  std::string wanted = key(heading);
  for (std::size_t field = 0; field < MovieFields.size(); ++field) {
    if (key(MovieFields[field].heading) == wanted || key(MovieFields[field].column) == wanted) {
      return static_cast<MovieField>(field);
    }
  }
  return std::nullopt;
}

// The first entry of OtherNames whose key matches wins.
std::optional<MovieField> otherField(std::string_view heading) {
  std::string wanted = key(heading);
  for (const auto& other : OtherNames) {
    if (key(other.name) == wanted) return other.field;
  }
  return std::nullopt;
}

}  // namespace

std::optional<MovieField> fieldOfHeading(std::string_view heading) {
  // A field's own names are tried before other programs' names.
  if (auto field = ownField(heading)) return field;
  return otherField(heading);
}

bool isListHeading(std::string_view heading) {
  // True for any heading that is not a field's own name, including one that matches nothing:
  // "Genres" and "Cast" give true, the field's own heading gives false.
  return !ownField(heading).has_value();
}

Mapping matchHeadings(const std::vector<std::string>& headings) {
  Mapping mapping;
  for (const auto& heading : headings) {
    auto field = fieldOfHeading(heading);
    // A second column naming a field already taken is ignored: with "Actors" then "Cast", the
    // first gets Starring and the second none. The mapping keeps one entry per heading, in order.
    if (field && mapsField(mapping, *field)) field.reset();
    mapping.push_back(field);
  }
  return mapping;
}

bool mapsField(const Mapping& mapping, MovieField field) {
  return std::find(mapping.begin(), mapping.end(), field) != mapping.end();
}

bool mapsTitle(const Mapping& mapping) {
  return mapsField(mapping, TitleField);
}

std::string columnName(const std::vector<std::string>& headings, std::size_t column) {
  // A blank heading or a column past the headings is named by its 1-based position: column 0
  // becomes "column 1".
  std::string name = column < headings.size() ? platform::trimBoth(headings[column]) : "";
  return name.empty() ? "column " + std::to_string(column + 1) : name;
}

std::vector<std::string> ignoredColumns(const std::vector<std::string>& headings,
                                        const Mapping& mapping) {
  std::vector<std::string> ignored;
  for (std::size_t column = 0; column < mapping.size(); ++column) {
    if (!mapping[column]) ignored.push_back(columnName(headings, column));
  }
  return ignored;
}

void assign(Mapping& mapping, std::size_t column, std::optional<MovieField> field) {
  // The field is cleared from every column, this one included, before being set here: moving Title
  // from column 0 to column 2 leaves column 0 ignored. An empty field clears nothing else. at()
  // throws std::out_of_range for a column past the mapping.
  if (field) std::replace(mapping.begin(), mapping.end(), field, std::optional<MovieField>());
  mapping.at(column) = field;
}

std::optional<std::string> applyMapText(std::string_view text,
                                        const std::vector<std::string>& headings,
                                        Mapping& mapping) {
  // Pairs are applied one at a time, so when a later pair is wrong the earlier ones have already
  // changed the mapping. A trailing comma ends the loop, but an empty pair between commas has no
  // '=' and is reported.
  while (!text.empty()) {
    std::size_t comma = text.find(',');
    std::string_view pair = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) return "no '=' in \"" + platform::shownText(pair) + "\"";
    std::string_view heading = pair.substr(0, equals);
    std::string_view target = pair.substr(equals + 1);
    // The first heading whose key equals the pair's heading key is the column.
    auto column = std::find_if(headings.begin(), headings.end(),
                               [&](const std::string& h) { return key(h) == key(heading); });
    if (column == headings.end()) return "no column \"" + platform::shownText(heading) + "\"";
    std::optional<MovieField> field;
    // "none" in any case or spacing clears the column. Any other target goes through
    // fieldOfHeading, so other programs' names such as "Cast" are accepted.
    if (key(target) != "NONE") {
      field = fieldOfHeading(target);
      if (!field) return "no movie value \"" + platform::shownText(target) + "\"";
    }
    assign(mapping, static_cast<std::size_t>(column - headings.begin()), field);
  }
  return std::nullopt;
}

std::string_view fieldName(MovieField field) {
  return specOf(field).heading;
}

}  // namespace reelbase::importer
