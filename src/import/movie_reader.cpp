/*
 * Turns one CSV record into the movie texts, or into a refusal reason. The constructor fixes, once
 * per plan, which columns feed which field and whether Type or Starring is read as a list. read
 * checks the record's shape and places each mapped value, then flows a long Comments 1, normalises
 * the texts and checks their widths. The refusal holds the first problem found, and widths are
 * still counted after that.
 */
#include "import/movie_reader.h"

#include <algorithm>

#include "import/number_values.h"
#include "model/movie_values.h"
#include "platform/base/shown_text.h"
#include "platform/base/text.h"

namespace reelbase::importer {

namespace {

using catalogue::MovieTexts;
using namespace std::string_literals;

using platform::isControlChar;

// The numbers' rules, and what a refusal calls the value that breaks one.
struct NumberRule {
  MovieField field;
  std::optional<std::string> (*read)(std::string_view);
  const char* expected;
};
// The fields listed here are the numbers; a non-null numberRule also tells checkLengths that a
// field must not be cut.
const std::array<NumberRule, 3> NumberRules = {{
    {catalogue::YearField, yearOrDate, "a year or a date"},
    {catalogue::LengthField, minutes, "a number of minutes"},
    {catalogue::PersonalRatingField, wholeNumber, "a whole number"},
}};

const NumberRule* numberRule(MovieField field) {
  for (const auto& rule : NumberRules) {
    if (rule.field == field) return &rule;
  }
  return nullptr;
}

bool hasControl(std::string_view text) {
  for (unsigned char byte : text) {
    // Tabs and line breaks count here, so a quoted value that spans lines refuses its row.
    if (byte < 0x20 || byte == 0x7F) return true;
    // C1 controls arrive as C2 80 to C2 9F.
  }
  // C1 characters are the only controls past ASCII with a C2 lead byte, so text without a C2 byte
  // skips decoding.
  if (text.find('\xC2') == std::string_view::npos) return false;
  for (char32_t ch : platform::decodeUtf8(text)) {
    if (isControlChar(ch)) return true;
  }
  return false;
}

// A Type column of the file's own name that holds a list ("Action, Crime") too wide for the
// field is read as Genre is, by its first item; a value that fits is never split.
bool typeList(MovieField field, std::string_view value) {
  if (field != catalogue::TypeField) return false;
  std::string text = platform::trimBoth(value);
  if (platform::cellWidth(text) <= catalogue::specOf(field).width) return false;
  // For example "Action, Crime, Drama", if wider than the Type field, gives just "Action"; a
  // single wide item is kept whole and checked for length later.
  return listItems(text).size() > 1;
}

}  // namespace

std::vector<std::string> listItems(std::string_view value) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= value.size(); ++i) {
    // Items end at ',', '/' or '|', and also at the end of the value, when i equals its size.
    if (i < value.size() && value[i] != ',' && value[i] != '/' && value[i] != '|') continue;
    std::string item = platform::trimBoth(value.substr(start, i - start));
    // Empty items are dropped: "Action, , Crime/" gives "Action" and "Crime".
    if (!item.empty()) items.push_back(std::move(item));
    start = i + 1;
  }
  return items;
}

std::vector<std::string> wrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::u32string rest = platform::decodeUtf8(platform::trimBoth(text));
  while (!rest.empty()) {
    // Widths count screen cells: a wide character takes two.
    std::size_t fits = std::max(platform::fittingChars(rest, width), platform::groupEnd(rest, 0));
    if (fits >= rest.size()) {
      lines.push_back(platform::encodeUtf8(rest));
      break;
    }
    std::size_t cut = rest.rfind(U' ', fits);
    std::size_t next = cut;
    // With no space to break at, the line is cut at fits. The front of rest is never a blank, so a
    // space at 0 cannot occur.
    if (cut == std::u32string::npos || cut == 0) {
      cut = fits;
      next = fits;
    } else {
      next = cut + 1;
    }
    lines.push_back(platform::trimRight(platform::encodeUtf8(rest.substr(0, cut))));
    rest.erase(0, next);
    while (!rest.empty() && rest.front() == U' ') rest.erase(0, 1);
  }
  return lines;
}

// columns_ is the heading count that later rows are checked against. Comments flow into Comments 2
// and 3 only when no column maps either of them.
MovieReader::MovieReader(const std::vector<std::string>& headings, const Mapping& mapping, bool cut)
    : columns_(headings.size()),
      ownCoStarring_(mapsField(mapping, catalogue::CoStarringField)),
      flow_(!mapsField(mapping, catalogue::Comments2Field) &&
            !mapsField(mapping, catalogue::Comments3Field)),
      cut_(cut) {
  for (std::size_t column = 0; column < mapping.size(); ++column) {
    if (!mapping[column]) continue;
    MovieField field = *mapping[column];
    // Only Type or Starring under a heading that is not the field's own name (for example "Cast"
    // or "Genres") is read as a list.
    bool list = (field == catalogue::TypeField || field == catalogue::StarringField) &&
                isListHeading(headings[column]);
    sources_.push_back({column, field, list});
  }
}

std::string MovieReader::place(const Source& source, std::string_view value,
                               MovieTexts& texts) const {
  if (const NumberRule* rule = numberRule(source.field)) {
    auto number = rule->read(value);
    if (!number) {
      // Gives for example Length "abc" is not a number of minutes.
      return std::string(fieldName(source.field)) + " \"" + platform::shownText(value) +
             "\" is not " + rule->expected;
    }
    texts[source.field] = *number;
    return {};
  }
  if (!source.list && !typeList(source.field, value)) {
    // Only trailing blanks are removed here.
    texts[source.field] = platform::trimRight(value);
    return {};
  }
  auto items = listItems(value);
  // An empty list leaves the field empty.
  if (!items.empty()) texts[source.field] = items[0];
  // "A, B, C" in Cast gives Starring A and Co-Starring B, unless a column maps Co-Starring; C is
  // dropped either way.
  if (source.field == catalogue::StarringField && !ownCoStarring_ && items.size() > 1) {
    texts[catalogue::CoStarringField] = items[1];
  }
  return {};
}

void MovieReader::flowComments(MovieTexts& texts) const {
  std::string& first = texts[catalogue::Comments1Field];
  std::size_t width = catalogue::specOf(catalogue::Comments1Field).width;
  // The byte count is compared first, so cellWidth runs only for texts with more bytes than the
  // width.
  if (!flow_ || first.size() <= width || platform::cellWidth(first) <= width) return;
  auto lines = wrapWords(first, width);
  // Lines past the third stay joined to it, so that the long value is seen (and cut) there.
  for (std::size_t i = 3; i < lines.size(); ++i) lines[2] += " " + lines[i];
  // Fewer than three lines leaves the missing comments empty.
  lines.resize(3);
  texts[catalogue::Comments1Field] = lines[0];
  texts[catalogue::Comments2Field] = lines[1];
  texts[catalogue::Comments3Field] = lines[2];
}

void MovieReader::checkLengths(RowOutcome& outcome) const {
  for (std::size_t field = 0; field < outcome.texts.size(); ++field) {
    std::string& text = outcome.texts[field];
    std::size_t width = catalogue::MovieFields[field].width;
    // No character takes more cells than its bytes: a text of no more bytes than its field
    // fits without counting.
    if (text.size() <= width) continue;
    std::size_t length = platform::cellWidth(text);
    if (length <= width) continue;
    // A number is never cut: its first digits would be another number.
    bool number = numberRule(static_cast<MovieField>(field)) != nullptr;
    // Every long text value is counted, whether it is cut or refuses the row; a long number always
    // refuses, even when cutting.
    if (!number) ++outcome.longValues;
    if (cut_ && !number) {
      text = platform::trimRight(platform::cutToCells(text, width));
    } else if (outcome.refusal.empty()) {
      outcome.refusal = std::string(fieldName(static_cast<MovieField>(field))) + " is " +
                        std::to_string(length) + " cells wide, its field holds " +
                        std::to_string(width);
    }
  }
}

void MovieReader::read(const CsvRecord& record, RowOutcome& outcome) const {
  // The outcome is reused from row to row, so everything from the last record is reset first.
  outcome.refusal.clear();
  outcome.longValues = 0;
  for (auto& text : outcome.texts) text.clear();
  if (record.tooLong) {
    outcome.refusal =
        "the row is longer than " + std::to_string(MaxRecordBytes >> 20) + " MB (skipped unread)";
    return;
  }
  if (record.unclosedQuote) {
    outcome.refusal = "a quoted value is not closed before the end of the file";
    return;
  }
  // Fewer fields than headings are allowed; more are refused.
  if (record.count > columns_) {
    outcome.refusal =
        std::to_string(record.count) + " fields where the heading has " + std::to_string(columns_);
    return;
  }
  for (const auto& source : sources_) {
    std::string_view value = record.field(source.column);
    if (hasControl(value)) {
      outcome.refusal = "a control character in " + std::string(fieldName(source.field));
      return;
    }
    outcome.refusal = place(source, value, outcome.texts);
    if (!outcome.refusal.empty()) return;
  }
  flowComments(outcome.texts);
  // Normalised after flowing and before the width check, so widths are measured on the normalised
  // values.
  outcome.texts = catalogue::normaliseTexts(outcome.texts);
  checkLengths(outcome);
  // The title is checked last, so a row that also has a value too long reports that value instead.
  if (outcome.refusal.empty() && outcome.texts[catalogue::TitleField].empty()) {
    outcome.refusal = "no title";
  }
}

}  // namespace reelbase::importer
