#pragma once

#include "model/movie_fields.h"
#include "platform/kit/kit.h"

// The movie form: the window in which a movie's eleven values are shown and typed, each label and
// field where the fields' table places it. Add and Edit
// use it whole; Look puts the same labels and fields into its own taller window.
namespace reelbase::catalogue {

// Forgets the kit's windows, buttons and fields (the screen stays), opens the form window and
// prints the labels, opens the eleven fields with `texts` in yellow on the screen colour and the
// default "OK" button.
void openMovieForm(kit::Kit& kit, const MovieTexts& texts, int screenColour);

// The labels of the form, printed into the current window (Look uses them in its own window).
void printMovieLabels(kit::Kit& kit);
// The eleven fields, opened in the current window.
void openMovieFields(kit::Kit& kit, const MovieTexts& texts, int screenColour);

MovieTexts readMovieFields(const kit::Kit& kit);

}  // namespace reelbase::catalogue
