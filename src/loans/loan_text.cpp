/*
 * Checks the free texts of a loan before they are kept, and makes stored text fit to print on a
 * terminal.
 */
#include "loans/loan_text.h"

#include "platform/base/text.h"

namespace reelbase::loans {

TextCheck checkText(std::string_view typed, std::string_view what, std::size_t cells,
                    bool required) {
  // Every character is checked in the text as typed, before composing and trimming change it.
  auto characters = platform::decodeUtf8(typed);
  for (char32_t ch : characters) {
    if (!platform::isTypeable(ch)) {
      return {{}, std::string(what) + " holds a control or invisible character"};
    }
  }
  auto text = platform::trimBoth(platform::composed(typed));
  if (required && text.empty()) return {{}, std::string(what) + " is empty"};
  // The limit is counted in terminal cells of the kept text, after composing and trimming, not in
  // bytes.
  if (platform::cellWidth(text) > cells) {
    return {{}, std::string(what) + " is longer than " + std::to_string(cells) + " characters"};
  }
  return {text, std::nullopt};
}

std::string shownText(std::string_view text) {
  std::u32string shown;
  // Characters are replaced one at a time, so the shown text has as many characters as the stored
  // one.
  for (char32_t ch : platform::decodeUtf8(text)) shown += platform::isTypeable(ch) ? ch : U'?';
  return platform::encodeUtf8(shown);
}

TextCheck checkBorrower(std::string_view typed) {
  return checkText(typed, "the borrower's name", BorrowerCells, true);
}

TextCheck checkNote(std::string_view typed) {
  return checkText(typed, "the note", NoteCells, false);
}

}  // namespace reelbase::loans
