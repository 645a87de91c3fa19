// The inspector's JSON: a dump reads back to the same record; bad objects are refused by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>

#include "state/SaveDataJson.h"
#include "tests/state/SaveFixtures.h"

TEST(SaveDataJsonTest, DumpReadsBackToTheSameRecord) {
  SaveData s = SaveFixtures::Full();
  s.SkinScrolBody = 0.1f;  // a float with no short exact decimal
  s.results = std::vector<float>{1e-7f, -3.5f};
  std::string error;
  // The float members must come back as the same floats, so the dump has to print enough digits
  // for 1e-7f and 0.1f to be told from their neighbours.
  const auto back = SaveDataJson::Parse(SaveDataJson::Dump(s), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, s);
  // The text must also stay short: 0.1, not the 0.10000000149011612 that widening the float to
  // double would show.
  EXPECT_NE(SaveDataJson::Dump(s).find("\"SkinScrolBody\": 0.1,"), std::string::npos);
}

TEST(SaveDataJsonTest, EmptyMatrixOfManyRowsDumpsAsNoRows) {
  SaveData s = SaveFixtures::Full();
  // With 0 columns the matrix needs no values, however many rows it claims. Writing one "[]" per
  // row would take over two billion of them.
  s.skins_unlock = IntMatrix{INT32_MAX, 0, {}};
  EXPECT_NE(SaveDataJson::Dump(s).find("\"skins_unlock\": [],"), std::string::npos);
}

TEST(SaveDataJsonTest, RefusesUnknownMissingMistypedAndMisSizedMembers) {
  const nlohmann::json good = nlohmann::json::parse(SaveDataJson::Dump(SaveFixtures::Full()));
  const struct {
    const char* member;
    nlohmann::json value;  // null json with erase = true: the member is removed
    bool erase;
    const char* reason;
  } cases[] = {
      {"bogus", 1, false, "unknown member bogus"},
      {"coins", nullptr, true, "member coins is missing"},
      {"coins", 1.5, false, "member coins is not a 32-bit integer"},
      {"coins", 4294967296LL, false, "member coins is not a 32-bit integer"},
      {"lvls", {1, 2}, false, "member lvls needs 3 entries"},
      {"seasons_done", std::vector<int>(512, 0), false, "member seasons_done holds a value that is not true or false"},
      {"skins_unlock", {std::vector<int>(100, 0)}, false, "member skins_unlock needs 2 rows"},
      {"last_day", 5, false, "member last_day is not a string or null"},
  };
  // Each case changes a single member of a fresh copy of a good dump, so the reason can be
  // compared in full. 4294967296 is 2^32, which would become 0 if it were cut to 32 bits instead
  // of refused.
  for (const auto& c : cases) {
    nlohmann::json j = good;
    if (c.erase) j.erase(c.member);
    else j[c.member] = c.value;
    std::string error;
    EXPECT_FALSE(SaveDataJson::Parse(j.dump(), error)) << c.member;
    EXPECT_EQ(error, c.reason) << c.member;
  }
  std::string error;
  // Valid JSON whose top level is an array is refused before any member is looked up.
  EXPECT_FALSE(SaveDataJson::Parse("[1, 2]", error));
  EXPECT_EQ(error, "not a JSON object");
}
