#include <gtest/gtest.h>

#include "lookup/fill_rules.h"
#include "lookup/movie_mapping.h"
#include "lookup/ranking.h"

namespace reelbase::lookup {
namespace {

FoundMovie heat() {
  FoundMovie movie;
  movie.title = "Heat";
  movie.year = 1995;
  movie.runtime = 170;
  movie.genres = {"Action", "Crime"};
  movie.rating = "R";
  movie.cast = {"Al Pacino", "Philip Seymour Hoffman"};
  movie.plot =
      "Obsessive master thief Neil McCauley leads a top-notch crew on various daring heists "
      "throughout Los Angeles while determined detective Vincent Hanna pursues him without rest.";
  return movie;
}

MovieTexts texts(std::initializer_list<std::pair<Field, std::string>> values) {
  MovieTexts result;
  for (const auto& [field, value] : values) result[index(field)] = value;
  return result;
}

TEST(Mapping, TheElevenValues) {
  MappedMovie mapped = mapMovie(heat(), {});
  EXPECT_EQ(mapped.texts, texts({{Field::Title, "HEAT"},
                                 {Field::Type, "ACTION"},
                                 {Field::Mpaa, "R"},
                                 {Field::Year, "1995"},
                                 {Field::Length, "170"},
                                 {Field::Starring, "Al Pacino"},
                                 {Field::CoStarring, "P. Seymour Hoffman"}}));
  EXPECT_EQ(mapped.plot, heat().plot);
}

TEST(Mapping, NumbersOutOfRangeFillNothing) {
  for (long long runtime : {-5LL, 0LL, 1000LL, 99999LL}) {
    FoundMovie movie = heat();
    movie.runtime = runtime;
    movie.year = runtime > 0 ? 99999 : -1;
    MappedMovie mapped = mapMovie(movie, {});
    EXPECT_EQ(mapped.texts[index(Field::Length)], "") << runtime;
    EXPECT_EQ(mapped.texts[index(Field::Year)], "") << runtime;
  }
}

TEST(Mapping, TypesFromGenres) {
  struct Case {
    std::vector<std::string> genres;
    std::vector<std::string> catalogue;
    std::string type;
  };
  const Case cases[] = {
      {{"Science Fiction"}, {}, "SCI-FI"},
      {{"Sci-Fi", "Drama"}, {}, "SCI-FI"},
      {{"science fiction film"}, {}, "SCI-FI"},
      {{"crime thriller film"}, {}, "CRIME"},
      {{"Science Fiction"}, {"DRAMA", "SCI FI"}, "SCI FI"},  // the catalogue's own spelling
      {{"Comedy"}, {"COMÉDIE", "COMEDY "}, "COMEDY"},
      {{"Documentary"}, {}, "DOCUMENT"},
      {{"Superhero Adventure Epic"}, {}, "ADVENTURE"},
      {{"Neo-noir psychological"}, {}, ""},
      {{}, {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(typeOfGenres(c.genres, c.catalogue), c.type);
}

TEST(Mapping, LongNamesGiveInitialsBeforeAnyCut) {
  struct Case {
    const char* name;
    const char* shortened;
  };
  const Case cases[] = {
      {"Al Pacino", "Al Pacino"},
      {"Philip Seymour Hoffman", "P. Seymour Hoffman"},
      {"Maria Elena Rodriguez Villanueva", "M. E. R. Villanueva"},
      {"Élodie Ångström-Bergqvist", "É. Ångström-Bergqvis"},  // 21 cells with the initial
      {"Constantinopolitanischer", "Constantinopolitanis"},   // one word: cut
      {"渡辺 謙之助太郎次郎三郎", "渡. 謙之助太郎次郎三"},
  };
  for (const Case& c : cases) EXPECT_EQ(shortenedName(c.name, 20), c.shortened) << c.name;
}

TEST(Mapping, TextFlowsAtWordBoundaries) {
  EXPECT_EQ(flowText("one two three four", 9, 3),
            (std::vector<std::string>{"one two", "three", "four"}));
  EXPECT_EQ(flowText("one two three four", 9, 2), (std::vector<std::string>{"one two", "three"}));
  EXPECT_EQ(flowText("abcdefghijkl xy", 5, 3), (std::vector<std::string>{"abcde", "xy"}));
  EXPECT_TRUE(flowText("", 9, 3).empty());
}

TEST(FillRules, AnEmptyFormTakesEverything) {
  Filled filled = fillMovie(texts({{Field::Title, "heat"}}), mapMovie(heat(), {}));
  EXPECT_EQ(filled.texts,
            texts({{Field::Title, "heat"},  // the same title, folded: kept as typed
                   {Field::Type, "ACTION"},
                   {Field::Mpaa, "R"},
                   {Field::Year, "1995"},
                   {Field::Length, "170"},
                   {Field::Starring, "Al Pacino"},
                   {Field::CoStarring, "P. Seymour Hoffman"},
                   {Field::Comments1,
                    "Obsessive master thief Neil McCauley leads a top-notch crew on various"},
                   {Field::Comments2,
                    "daring heists throughout Los Angeles while determined detective Vincent"},
                   {Field::Comments3, "Hanna pursues him without rest."}}));
  EXPECT_TRUE(filled.wouldChange.empty());
}

TEST(FillRules, FilledFieldsAreKeptAndListed) {
  MovieTexts typed = texts({{Field::Title, "HEAT (1995)"},
                            {Field::Year, "1995"},
                            {Field::Length, "165"},
                            {Field::PersonalRating, "5"},
                            {Field::CoStarring, "Robert De Niro"},
                            {Field::Comments2, "My own note"}});
  Filled filled = fillMovie(typed, mapMovie(heat(), {}));
  EXPECT_EQ(filled.texts[index(Field::Length)], "165");
  EXPECT_EQ(filled.texts[index(Field::Title)], "HEAT (1995)");
  EXPECT_EQ(filled.texts[index(Field::Starring)], "Al Pacino");
  EXPECT_EQ(filled.texts[index(Field::PersonalRating)], "5");
  EXPECT_EQ(filled.texts[index(Field::Comments2)], "My own note");
  EXPECT_EQ(filled.texts[index(Field::Comments1)],
            "Obsessive master thief Neil McCauley leads a top-notch crew on various");
  EXPECT_EQ(filled.texts[index(Field::Comments3)],
            "daring heists throughout Los Angeles while determined detective Vincent");
  EXPECT_EQ(fieldList(filled.wouldChange), "Title, Length, Co-Starring");

  Filled replaced = fillMovie(typed, mapMovie(heat(), {}), {true, true});
  EXPECT_EQ(replaced.texts[index(Field::Title)], "HEAT");
  EXPECT_EQ(replaced.texts[index(Field::Length)], "170");
  EXPECT_EQ(replaced.texts[index(Field::CoStarring)], "P. Seymour Hoffman");
  EXPECT_EQ(replaced.texts[index(Field::PersonalRating)], "5");
  EXPECT_EQ(replaced.texts[index(Field::Comments3)], "Hanna pursues him without rest.");
}

TEST(Ranking, BestMatchFirstAndOneConfidentMatch) {
  std::vector<Candidate> found = {{SourceKind::Tmdb, "1", "Heat Wave", 1995, ""},
                                  {SourceKind::Tmdb, "2", "Heat", 1986, ""},
                                  {SourceKind::Tmdb, "3", "HEAT!", 1995, ""}};
  TitleQuery query = queryOf("heat", "1995");
  rankCandidates(found, query);
  EXPECT_EQ(found[0].id, "3");
  EXPECT_EQ(found[1].id, "2");
  ASSERT_NE(confidentMatch(found, query), nullptr);
  EXPECT_EQ(confidentMatch(found, query)->id, "3");
  EXPECT_EQ(confidentMatch(found, queryOf("Heat")), nullptr);  // two titles fold the same
  EXPECT_EQ(comparableTitle("Amélie (Le Fabuleux...)"), "amelie le fabuleux");
}

}  // namespace
}  // namespace reelbase::lookup
