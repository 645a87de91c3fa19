// Floats read and written as text: the same grammar and results with every standard library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/FloatText.h"

TEST(FloatText, ParsesOnlyWholePlainNumbers) {
  // The edges of the range matter most: 1e-40 is below the smallest normal float but is still
  // accepted, while 1e39 overflows and 1e-60 would round to zero, so both are refused. Length
  // alone is no reason to refuse: 80 zeros after the point give 1, but 80 ones overflow.
  const struct {
    std::string in;
    bool ok;
    float value;
  } cases[] = {
      {"0", true, 0.f},        {"1.5", true, 1.5f},    {"-2.25", true, -2.25f}, {".5", true, 0.5f},
      {"5.", true, 5.f},       {"1e3", true, 1000.f},  {"2E-1", true, 0.2f},    {"1e-40", true, 1e-40f},
      {"", false, 0.f},        {"-", false, 0.f},      {"+1", false, 0.f},      {" 1", false, 0.f},
      {"1 ", false, 0.f},      {"1.5x", false, 0.f},   {"0x10", false, 0.f},    {"-0x1", false, 0.f},
      {"--1", false, 0.f},     {"- 1", false, 0.f},    {"1e39", false, 0.f},    {"1e-60", false, 0.f},
      {"e5", false, 0.f},      {"1." + std::string(80, '0'), true, 1.f},
      {std::string(80, '1'), false, 0.f},
  };
  for (const auto& c : cases) {
    // The start value of -7 is in none of the cases, so any write to it shows.
    float out = -7.f;
    EXPECT_EQ(FloatText::Parse(c.in, out), c.ok) << c.in;
    const float expected = c.ok ? c.value : -7.f;  // a rejected text leaves the value
    EXPECT_EQ(out, expected) << c.in;
  }
  float inf = 0.f;
  EXPECT_TRUE(FloatText::Parse("inf", inf));
  EXPECT_TRUE(std::isinf(inf));
}

TEST(FloatText, WritesTheShortestTextThatReadsBack) {
  const struct {
    float in;
    const char* out;
  } cases[] = {
      {0.1f, "0.1"},    {1.f, "1"},     {-2.5f, "-2.5"},         {0.3f, "0.3"},
      {1e10f, "1e+10"}, {-0.f, "-0"},   {16777216.f, "16777216"}, {3.4028235e38f, "3.4028235e+38"},
      {1.17549435e-38f, "1.1754944e-38"}, {118804176.f, "118804176"}, {1.5e-5f, "1.5e-05"},
      {123456.79f, "123456.79"},
  };
  for (const auto& c : cases) {
    char buf[32];
    // The returned length leaves out the terminating zero, which must still be written for the
    // comparison below.
    EXPECT_EQ(FloatText::WriteShortest(c.in, buf), std::strlen(c.out));
    EXPECT_STREQ(buf, c.out);
  }
  // Every float of a spread of magnitudes reads back exactly.
  for (float v = 1e-30f; v < 1e30f; v *= 3.7f) {
    char buf[32];
    FloatText::WriteShortest(v, buf);
    EXPECT_EQ(std::strtof(buf, nullptr), v) << buf;
  }
}
