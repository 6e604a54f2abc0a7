#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/movie_form.h"
#include "platform/store/table_store.h"
#include "support/temp_dir.h"

// A catalogue in a fresh directory for the import tests, read back as text.
namespace reelbase::importer::testing {

// Creates REELBASE.DB with its tables and indexes in `dir`.
void createCatalogue(const std::filesystem::path& file);

// A movie's eleven values joined with '|' (numbers as digits, texts without trailing blanks).
std::string joined(const catalogue::MovieTexts& texts, char separator = '|');
catalogue::MovieTexts split(std::string_view joinedValues);

// Stores the movies as Add Movie would, their types in Types, in one transaction.
void addMovies(store::Database& database, const std::vector<std::string>& joinedMovies);
void addMovies(store::Database& database, const std::vector<catalogue::MovieTexts>& movies);

// Every movie in title order (equal titles in the order they were added), joined.
std::vector<std::string> moviesOf(store::Database& database, char separator = '|');
std::vector<std::string> typesOf(store::Database& database);  // in TypeIndex order

}  // namespace reelbase::importer::testing
