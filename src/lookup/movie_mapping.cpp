/*
 * Turns a source's movie into the form's texts. mapMovie fits each value to its field's width in
 * cells, and drops a year, length or rating that cannot be used. The type comes from the first
 * genre that maps through GenreTypes, either whole or by one of its words. When that type folds to
 * the same letters and digits as a type the catalogue already uses, the catalogue's spelling is
 * kept. Names that are too wide have their leading words reduced to initials. flowText breaks text
 * such as the plot into comment lines between words; mapMovie returns the plot unflowed.
 */
#include "lookup/movie_mapping.h"

#include <array>
#include <cctype>

#include "find/fold.h"
#include "lookup/title_query.h"
#include "platform/base/text.h"

namespace reelbase::lookup {

namespace {

// One row of GenreTypes: a genre key as genreKey produces it, and the type it maps to.
struct GenreType {
  std::string_view genre;  // folded, without " film"
  std::string_view type;
};

// TMDb's and OMDb's genre names and Wikidata's genre labels ("science fiction film") to types
// of at most 10 cells.
constexpr std::array<GenreType, 33> GenreTypes = {{
    {"action", "ACTION"},
    {"adventure", "ADVENTURE"},
    {"animation", "ANIMATION"},
    {"animated", "ANIMATION"},
    {"comedy", "COMEDY"},
    {"crime", "CRIME"},
    {"documentary", "DOCUMENT"},
    {"drama", "DRAMA"},
    {"family", "FAMILY"},
    {"fantasy", "FANTASY"},
    {"history", "HISTORY"},
    {"historical", "HISTORY"},
    {"horror", "HORROR"},
    {"music", "MUSIC"},
    {"musical", "MUSICAL"},
    {"mystery", "MYSTERY"},
    {"romance", "ROMANCE"},
    {"romantic", "ROMANCE"},
    {"science fiction", "SCI-FI"},
    {"sci-fi", "SCI-FI"},
    {"tv movie", "TV MOVIE"},
    {"television", "TV MOVIE"},
    {"thriller", "THRILLER"},
    {"war", "WAR"},
    {"western", "WESTERN"},
    {"biography", "BIOGRAPHY"},
    {"biographical", "BIOGRAPHY"},
    {"sport", "SPORT"},
    {"sports", "SPORT"},
    {"film-noir", "FILM NOIR"},
    {"film noir", "FILM NOIR"},
    {"noir", "FILM NOIR"},
    {"short", "SHORT"},
}};

// At most one suffix is removed. " film" is tried before " films", and neither matches the other's
// ending.
constexpr std::string_view FilmSuffixes[] = {" film", " movie", " films"};

// Splits only on spaces; runs of spaces give no empty words.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::string genreKey(std::string_view genre) {
  std::string key = find::folded(platform::trimBoth(genre));
  for (std::string_view suffix : FilmSuffixes) {
    // The key must be longer than the suffix, so the suffix is never the whole key.
    if (key.size() > suffix.size() && key.ends_with(suffix)) {
      key.resize(key.size() - suffix.size());
      break;
    }
  }
  return key;
}

// Folded, with only letters and digits: "Sci-Fi", "SCI FI" and "scifi" are one type.
std::string typeKey(std::string_view type) {
  std::string key;
  for (char c : find::folded(type)) {
    // Bytes of 0x80 and above are kept, so letters outside ASCII still count toward the key.
    if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80)
      key += c;
  }
  return key;
}

std::string tableType(std::string_view key) {
  for (const GenreType& entry : GenreTypes) {
    if (entry.genre == key) return std::string(entry.type);
  }
  // "" means the key is not in the table.
  return {};
}

// The table's type for the genre, or for the first of its words the table knows ("crime
// thriller film" is CRIME); else its own name when it fits.
std::string mappedGenre(std::string_view genre) {
  std::string key = genreKey(genre);
  if (std::string type = tableType(key); !type.empty()) return type;
  for (const std::string& word : wordsOf(key)) {
    if (std::string type = tableType(word); !type.empty()) return type;
  }
  // The fallback is the source's own spelling in capitals, not the folded key. It is dropped
  // entirely when it is wider than the Type field.
  std::string own = platform::upperAscii(platform::trimBoth(genre));
  return platform::cellWidth(own) <= fieldWidth(Field::Type) ? own : std::string();
}

std::string fitted(std::string_view text, Field field) {
  // Trimming after the cut removes blanks left where the cut fell just after a space.
  return platform::trimRight(platform::cutToCells(text, fieldWidth(field)));
}

std::string ratingOf(const std::string& rating) {
  std::string upper = platform::upperAscii(rating);
  // Both spellings of an unrated film become "NR". Any other rating is kept in capitals only when
  // it fits the MPAA field, e.g. "PG-13".
  if (upper == "NOT RATED" || upper == "UNRATED") return "NR";
  return platform::cellWidth(upper) <= fieldWidth(Field::Mpaa) ? upper : std::string();
}

std::string initialOf(const std::string& word) {
  std::u32string chars = platform::decodeUtf8(word);
  // The initial is the first character group as groupEnd bounds it, so an accent stays with its
  // letter.
  std::size_t end = platform::groupEnd(chars, 0);
  return platform::encodeUtf8(chars.substr(0, end)) + ".";
}

}  // namespace

std::string typeOfGenres(const std::vector<std::string>& genres,
                         const std::vector<std::string>& catalogueTypes) {
  for (const std::string& genre : genres) {
    std::string type = mappedGenre(genre);
    if (type.empty()) continue;
    for (const std::string& existing : catalogueTypes) {
      // Catalogue types whose key is empty are skipped, so a blank entry never matches. For
      // example, "SCI-FI" and an existing "Sci Fi " both give "scifi", so "Sci Fi" is returned.
      if (!typeKey(existing).empty() && typeKey(existing) == typeKey(type))
        return platform::trimRight(existing);
    }
    // The first genre that maps decides even when no catalogue type matches; later genres are not
    // tried.
    return type;
  }
  return {};
}

std::string shortenedName(std::string_view name, std::size_t cells) {
  std::vector<std::string> words = wordsOf(name);
  auto joined = [&] {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
  };
  // Words are shortened from the first, one at a time, and shortening stops as soon as the name
  // fits. The last word is never shortened, so a single word that is too long is only cut.
  for (std::size_t i = 0; i + 1 < words.size() && platform::cellWidth(joined()) > cells; ++i)
    words[i] = initialOf(words[i]);
  return platform::trimRight(platform::cutToCells(joined(), cells));
}

std::vector<std::string> flowText(std::string_view text, std::size_t cells, std::size_t lines) {
  std::vector<std::string> flowed;
  std::string line;
  for (const std::string& word : wordsOf(text)) {
    std::string longer = line.empty() ? word : line + " " + word;
    if (platform::cellWidth(longer) <= cells) {
      line = longer;
      continue;
    }
    // For example, "a bb ccc" in 4 cells and 2 lines gives "a bb" and then "ccc".
    if (!line.empty()) flowed.push_back(line);
    // Stops as soon as the limit is reached, so the rest of the text is dropped.
    if (flowed.size() == lines) return flowed;
    // A word wider than a line keeps only its first cells and the remainder of it is lost.
    line = platform::trimRight(platform::cutToCells(word, cells));
  }
  if (!line.empty() && flowed.size() < lines) flowed.push_back(line);
  return flowed;
}

MappedMovie mapMovie(const FoundMovie& movie, const std::vector<std::string>& catalogueTypes) {
  MovieTexts texts;
  texts[index(Field::Title)] = fitted(movie.title, Field::Title);
  texts[index(Field::Type)] = fitted(typeOfGenres(movie.genres, catalogueTypes), Field::Type);
  texts[index(Field::Mpaa)] = ratingOf(movie.rating);
  // A year of 0, meaning not known, gives "0", which is not four digits and so fills nothing.
  if (plausibleYear(std::to_string(movie.year)))
    texts[index(Field::Year)] = std::to_string(movie.year);
  if (movie.runtime >= 1 && movie.runtime <= 999)
    texts[index(Field::Length)] = std::to_string(movie.runtime);
  // Only the first two cast names are used: the first for Starring, the second for CoStarring.
  if (!movie.cast.empty())
    texts[index(Field::Starring)] = shortenedName(movie.cast[0], fieldWidth(Field::Starring));
  if (movie.cast.size() > 1)
    texts[index(Field::CoStarring)] = shortenedName(movie.cast[1], fieldWidth(Field::CoStarring));
  // The comment lines stay empty; the plot goes back separately for whoever fills the free comment
  // lines.
  return {normalised(texts), movie.plot};
}

}  // namespace reelbase::lookup
