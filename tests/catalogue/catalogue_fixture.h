#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/schema.h"
#include "support/program/program_harness.h"

// Helpers for the catalogue scenarios: a database filled through the store, read back in an
// index's order, and the key presses that fill the movie form.
namespace reelbase::catalogue::testing {

using reelbase::testing::ProgramHarness;

// A movie row with the given values (text columns are padded by the store).
MovieRow movie(std::string_view title, std::string_view type, std::string_view actor1 = "",
               std::int16_t time = 0);

void addRows(ProgramHarness& h, const std::vector<MovieRow>& movies,
             const std::vector<std::string>& types = {});

// Every movie in the order of `index`, and every type in TypeIndex order.
std::vector<MovieRow> moviesInOrder(ProgramHarness& h, std::string_view index = ShowIndex);
std::vector<std::string> titlesInOrder(ProgramHarness& h, std::string_view index = ShowIndex);
std::vector<std::string> typesInOrder(ProgramHarness& h);  // trailing blanks removed

// Types each of the texts into a field, Tab between them (fields beyond them stay as they are).
void fillFields(ProgramHarness& h, const std::vector<std::string>& texts);
// Empties the field being edited and types `text`.
void replaceField(ProgramHarness& h, std::string_view text);
// Presses and releases the mouse at a screen position.
void click(ProgramHarness& h, int row, int column);

std::string trimmed(std::string_view text);

// The text of `count` cells of a recorded screen from (row, column) on.
std::string cellsOf(const platform::Screen& screen, int row, int column, int count);

// How many times `text` came onto the screen (waits on which it stays count once).
int timesShown(const ProgramHarness& h, std::string_view text);

}  // namespace reelbase::catalogue::testing
