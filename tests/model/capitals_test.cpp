#include "model/capitals.h"

#include <gtest/gtest.h>

namespace reelbase::catalogue {
namespace {

TEST(Capitals, EveryLetterThatHasOneAndNothingElse) {
  struct Case {
    const char* text;
    const char* capitals;
  };
  const Case cases[] = {
      {"Amélie", "AMÉLIE"},
      {"Ångström", "ÅNGSTRÖM"},
      {"Левиафан", "ЛЕВИАФАН"},
      {"ωμέγα", "ΩΜΈΓΑ"},
      {"the thing 2011!", "THE THING 2011!"},
      {"straße", "STRAẞE"},  // one capital letter, not "SS": the length stays
      {"卧虎藏龙 🎬 pg-13", "卧虎藏龙 🎬 PG-13"},
      {"e\u0301t\u00e9", "E\u0301T\u00c9"},  // a combining mark rides on as it is
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(capitals(c.text), c.capitals) << c.text;
}

TEST(Capitals, TextWithNothingToChangeComesBackByteForByte) {
  for (std::string text : {"AMÉLIE", "卧虎藏龙 1994", "ŁÓDŹ - 10 10"}) {
    EXPECT_EQ(capitals(text), text);
  }
}

}  // namespace
}  // namespace reelbase::catalogue
