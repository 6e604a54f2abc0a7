#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/movie_fields.h"

// Which movie value each column of a file holds, found from the file's headings.
namespace reelbase::importer {

using catalogue::MovieField;

// For each column of the file (in file order), the value it fills, or none (ignored).
using Mapping = std::vector<std::optional<MovieField>>;

// The value a heading names, matched without regard to case, blanks and underscores against
// the export's headings, the database's column names and the usual names of other programs.
std::optional<MovieField> fieldOfHeading(std::string_view heading);

// A heading names a list of items (Genre, Actors, Cast...) rather than the export's or the
// database's own name for the value.
bool isListHeading(std::string_view heading);

// Each heading's field; a field named twice goes to the first of its columns only.
Mapping matchHeadings(const std::vector<std::string>& headings);

bool mapsTitle(const Mapping& mapping);
bool mapsField(const Mapping& mapping, MovieField field);
// Columns that go nowhere, by their headings ("column N" for an empty heading).
std::vector<std::string> ignoredColumns(const std::vector<std::string>& headings,
                                        const Mapping& mapping);
std::string columnName(const std::vector<std::string>& headings, std::size_t column);

// Gives `field` to `column` (none: the column is ignored); a column that had the field before
// loses it.
void assign(Mapping& mapping, std::size_t column, std::optional<MovieField> field);

// Applies "Original Title=Title,Director=Comments 1" (headings and field names matched as
// above; "none" ignores a column). Returns what is wrong with it, or nothing.
std::optional<std::string> applyMapText(std::string_view text,
                                        const std::vector<std::string>& headings, Mapping& mapping);

// The export's name of a value ("Comments 1").
std::string_view fieldName(MovieField field);

}  // namespace reelbase::importer
