// The device's local calendar date and time as the game sees it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct LocalDateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int dayOfYear = 1;  // 1..366
  int64_t utcOffsetSeconds = 0;
};

struct CivilDate {
  int year, month, day;
};

namespace LocalDate {
// "YYYY-MM-DD" with a real calendar day; nullopt otherwise.
std::optional<CivilDate> Parse(const std::string& text);
int DayOfYear(int year, int month, int day);
bool IsLeap(int year);
// Days since 0001-01-01 in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int year, int month, int day);
CivilDate CivilFromDays(int64_t days);
// The current local date and time; with an override date, that date at the current local
// time of day.
LocalDateTime Now(const std::optional<CivilDate>& overrideDate);
}  // namespace LocalDate
