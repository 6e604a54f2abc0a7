#pragma once

#include <string_view>

#include "platform/kit/types.h"

// The texts of the reports' message boxes.
namespace reelbase::reports::messages {

inline constexpr std::string_view ListChoice =
    "This option allows you to print a list of |all Movies in your database.|"
    "What would you like to do???|";
inline constexpr std::string_view CompleteChoice =
    "This option allows you to print a complete list|of all Movies in your database.|"
    "What would you like to do???|";
inline constexpr std::string_view NoPrinter =
    "You Have Not Defined a printer yet!!!|Please Define your printer, then come|"
    "back here and print!!";
inline constexpr std::string_view NoMovies =
    "There are no Movies in this Table|Please Add Movies prior to printing them!|";
// The type list with an empty `Types` table (only a database changed from outside can have
// movies without types): told in the words of the no-movies notice.
inline constexpr std::string_view NoTypes =
    "There are no Movie Types in this Table|Please Add Movies prior to printing them!|";
inline constexpr std::string_view TypeMissing =
    "Movie Type does not exist in the|File!!!  Try Again??";
inline constexpr std::string_view TypeDone = "Movie Type was completed.|Do Another???";
// Follows the refused name in the box.
inline constexpr std::string_view OwnFileRefused =
    " is one of Reelbase's own files.|Writing the list there would destroy it.|"
    "Please choose another name.|";

}  // namespace reelbase::reports::messages
