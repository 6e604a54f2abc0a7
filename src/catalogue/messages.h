/*
 * The fixed texts the catalogue commands show in message boxes and yes/no questions, kept as
 * compile-time string views that callers hand straight to the kit. Within a text each '|'
 * separates the lines of the box, the same separator the restore command uses when it joins lines
 * for messageBox; a trailing '|' ends the last line.
 */
#pragma once

#include <string_view>

#include "platform/kit/types.h"

// The catalogue's notices and questions (its message boxes stand at kit::WideBox and
// kit::NarrowBox).
namespace reelbase::catalogue::messages {

inline constexpr std::string_view NewDatabase =
    "Since this is a new Data Base. Please wait while|I create it for you.|";
inline constexpr std::string_view NothingToEdit =
    "There are no Movies on file|Please Add Movies prior to Editing them!|";
inline constexpr std::string_view NothingToLookAt =
    "There are no Movies on file|Please Add Movies prior to Looking at them!|";
// Shown by keepTypeInStep when Types already holds MaxTypes rows; the number in the text is
// written out and does not follow that constant.
inline constexpr std::string_view TypeLimit =
    "You May only have 3000 different|Types. You must edit this Movie|"
    "later to put it in the right category.";
inline constexpr std::string_view AddAnother = "Do You Wish to Add Another??|";
inline constexpr std::string_view AddBusy =
    "The catalogue is busy: another program is using it.|The movie is not added yet.|"
    "Try again?";
inline constexpr std::string_view EditAnother = "Do You Wish to Edit Another??|";
inline constexpr std::string_view SaveChanges = "Do You Wish to Save the Changes??|";
inline constexpr std::string_view EditTitleMissing =
    "Movie does not exist in the list|Try Again????";
inline constexpr std::string_view DeleteWarning =
    "Deleting a Movie record is serious business|"
    "Once the Movie record is gone the only way to|"
    "get it back is to re-enter it.|"
    "Are you sure you want to do this???|";
// Shown by reportReadOnly before the user types anything, in a wide box.
inline constexpr std::string_view ReadOnly =
    "The catalogue can be looked at and printed,|but not changed: REELBASE.DB or its|"
    "directory may not be written to.|";
// Differs from DeletedElsewhere only in its last line, so a refused store and a refused delete can
// be told apart.
inline constexpr std::string_view ChangedElsewhere =
    "Another program has changed or deleted this|movie since it was shown here.|"
    "Nothing was stored.|";
inline constexpr std::string_view DeletedElsewhere =
    "Another program has changed or deleted this|movie since it was shown here.|"
    "Nothing was deleted.|";
inline constexpr std::string_view DeleteTitleMissing =
    "This movie does not exist in the|Data Base. Do you want to try another?|";

}  // namespace reelbase::catalogue::messages
