/*
 * Checks and converts calendar dates, and reads the device's local time. The two day-count
 * conversions are inverses that count years from March, which puts the leap day at the end of a
 * year. Now can replace the date but keeps the clock's time of day.
 */
#include "engine/LocalDate.h"

#include <cstdio>
#include <ctime>

namespace LocalDate {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

static int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

std::optional<CivilDate> Parse(const std::string& text) {
  int y, m, d;
  char tail;
  // Exactly three conversions means %c found nothing after the day; with the length of 10 this
  // rejects short or trailing text.
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3)
    return std::nullopt;
  if (text[4] != '-' || text[7] != '-') return std::nullopt;
  // The month is tested before DaysInMonth uses it as an index.
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
  return CivilDate{y, m, d};
}

int DayOfYear(int y, int m, int d) {
  int n = d;
  for (int i = 1; i < m; ++i) n += DaysInMonth(y, i);
  return n;
}

int64_t DaysFromCivil(int y, int m, int d) {
  // Howard Hinnant's algorithm, shifted so 0001-01-01 is day 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days since March 1. For 0001-01-01 the year becomes 0 and this gives 306, which the final
  // subtraction brings to 0.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // 0000-03-01 based, moved to 0001-01-01
}

CivilDate CivilFromDays(int64_t z) {
  z += 306;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The divisions take out leap days before dividing by 365. On the last day of an era, 146096,
  // this is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = int(doy - (153 * mp + 2) / 5 + 1);
  const int m = int(mp < 10 ? mp + 3 : mp - 9);
  return CivilDate{int(y + (m <= 2)), m, d};
}

LocalDateTime Now(const std::optional<CivilDate>& overrideDate) {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  LocalDateTime out;
  out.year = local.tm_year + 1900;
  out.month = local.tm_mon + 1;
  out.day = local.tm_mday;
  out.hour = local.tm_hour;
  out.minute = local.tm_min;
  out.second = local.tm_sec;
  out.utcOffsetSeconds = local.tm_gmtoff;
  if (overrideDate) {
    out.year = overrideDate->year;
    out.month = overrideDate->month;
    out.day = overrideDate->day;
  }
  // Computed after the override so that it matches the date returned.
  out.dayOfYear = DayOfYear(out.year, out.month, out.day);
  return out;
}

}  // namespace LocalDate
