#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The borrower's name and the note as they are kept: composed (NFC), blanks around them
// removed, as typed otherwise (not put in capitals).
namespace reelbase::loans {

inline constexpr std::size_t BorrowerCells = 30;
inline constexpr std::size_t NoteCells = 73;

struct TextCheck {
  std::string text;                    // the text to keep, when `problem` is empty
  std::optional<std::string> problem;  // why it is refused
};

// Refuses an empty name, control characters (they would reach a terminal as commands) and a
// name longer than its cells; `what` names the value in the message.
TextCheck checkText(std::string_view typed, std::string_view what, std::size_t cells,
                    bool required);

TextCheck checkBorrower(std::string_view typed);

// Text read from the catalogue as it may be shown on a terminal: another program may have
// stored anything, so a control or invisible character shows as "?".
std::string shownText(std::string_view text);
TextCheck checkNote(std::string_view typed);

}  // namespace reelbase::loans
