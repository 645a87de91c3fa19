// Wallet amounts as display text: groups of three from 1000 on, plain below and when negative.
#include <gtest/gtest.h>

#include <cstring>

#include "state/NumberFormat.h"

TEST(NumberFormatTest, GroupsDigitsFromOneThousandOn) {
  // The values sit on either side of 1000 and 1000000 and at both ends of int. The lowest is
  // written as -2147483647 - 1 because the literal 2147483648 does not fit an int before the minus
  // applies.
  const struct {
    int value;
    const char* text;
  } cases[] = {
      {0, "0"},           {999, "999"},           {1000, "1 000"},          {10000, "10 000"},
      {12345, "12 345"},  {100000, "100 000"},    {999999, "999 999"},      {1000000, "1 000 000"},
      {1234567, "1 234 567"}, {1000000000, "1 000 000 000"}, {2147483647, "2 147 483 647"},
      {-5, "-5"},         {-5000, "-5000"},       {-2147483647 - 1, "-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberFormat::UpdateNumber(c.value), c.text) << c.value;
}

TEST(NumberFormatTest, BufferFormCutsToFitAndStaysTerminated) {
  // Five characters and the terminator: "1 234 567" is cut after "1 234", and the result counts
  // the characters kept, not the nine of the whole text.
  char buf[6];
  EXPECT_EQ(NumberFormat::UpdateNumber(1234567, buf, sizeof buf), 5);
  EXPECT_STREQ(buf, "1 234");
  char full[16];
  EXPECT_EQ(NumberFormat::UpdateNumber(1234567, full, sizeof full), int(std::strlen("1 234 567")));
  EXPECT_STREQ(full, "1 234 567");
}
