/*
 * Merges a source's mapped values into a movie's field texts. fillMovie takes the title and then
 * the plain fields one by one: a value goes into an empty field, or into a filled one only when
 * allowed and different, and otherwise the field is noted as one the source would change. The plot
 * is then flowed into the comment lines, and fieldList turns the resulting field lists into short
 * text.
 */
#include "lookup/fill_rules.h"

#include "find/fold.h"
#include "platform/base/text.h"

namespace reelbase::lookup {

namespace {

// The fields taken under `overwrite`; the title has its own switch, the comments come from the
// plot, and no other field is ever written.
constexpr Field PlainFields[] = {Field::Type,   Field::Mpaa,     Field::Year,
                                 Field::Length, Field::Starring, Field::CoStarring};

bool isEmpty(const std::string& text) {
  return platform::trimBoth(text).empty();
}

// A length of 0 is how the catalogue holds an unknown length.
bool isEmptyValue(Field field, const std::string& text) {
  // A length with no digit from 1 to 9 is empty, so blank, "0" and "000" all are.
  if (field == Field::Length) return platform::filterChars(text, "123456789").empty();
  return isEmpty(text);
}

bool differs(Field field, const std::string& current, const std::string& found) {
  // Titles compare by their folded form; other fields compare with trailing spaces dropped.
  if (field == Field::Title) return find::folded(current) != find::folded(found);
  return platform::trimRight(current) != platform::trimRight(found);
}

void fillComments(const MovieTexts& current, const std::string& plot, FillOptions options,
                  Filled& result) {
  if (plot.empty()) return;
  std::vector<Field> lines;
  for (std::size_t line = 0; line < CommentLines; ++line) {
    Field field = commentLine(line);
    if (options.overwrite || isEmpty(current[index(field)])) lines.push_back(field);
  }
  // When no comment line may be written, the plot is still flowed over every comment line, and the
  // first line that differs reports the comments once, as Comments1.
  if (lines.empty()) {
    std::vector<std::string> flowed = flowText(plot, fieldWidth(Field::Comments1), CommentLines);
    for (std::size_t line = 0; line < flowed.size(); ++line) {
      if (differs(commentLine(line), current[index(commentLine(line))], flowed[line])) {
        result.wouldChange.push_back(Field::Comments1);
        return;
      }
    }
    return;
  }
  std::vector<std::string> flowed = flowText(plot, fieldWidth(Field::Comments1), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Replacing the comments blanks the lines past the plot; filling leaves them empty anyway.
    result.texts[index(lines[i])] = i < flowed.size() ? flowed[i] : std::string();
    if (i < flowed.size()) result.filled.push_back(lines[i]);
  }
}

}  // namespace

Filled fillMovie(const MovieTexts& current, const MappedMovie& found, FillOptions options) {
  Filled result{current, {}, {}};
  auto take = [&](Field field, bool allowed) {
    const std::string& value = found.texts[index(field)];
    const std::string& now = current[index(field)];
    // An empty source value never clears a field.
    if (value.empty()) return;
    bool empty = isEmptyValue(field, now);
    if (empty || allowed) {
      // An allowed overwrite with a value equal to the current one is not listed as filled.
      if (empty || differs(field, now, value)) {
        result.texts[index(field)] = value;
        result.filled.push_back(field);
      }
    } else if (differs(field, now, value)) {
      result.wouldChange.push_back(field);
    }
  };
  take(Field::Title, options.replaceTitle);
  for (Field field : PlainFields) take(field, options.overwrite);
  fillComments(current, found.plot, options, result);
  return result;
}

std::string fieldList(const std::vector<Field>& fields) {
  std::string text;
  for (Field field : fields) {
    // Every comment line shows as one "Comments"; a name already in the text is not added again.
    std::string name = field >= Field::Comments1 ? "Comments" : std::string(fieldName(field));
    if (text.find(name) != std::string::npos) continue;
    text += (text.empty() ? "" : ", ") + name;
  }
  return text;
}

}  // namespace reelbase::lookup
