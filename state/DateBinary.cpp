/*
 * Converts between local wall-clock ticks, the 64-bit date value and its decimal text. ToBinary
 * subtracts the zone offset found with mktime, and FromBinary adds back the one found with
 * localtime_r.
 */
#include "state/DateBinary.h"

#include <charconv>
#include <ctime>

namespace DateBinary {

namespace {

constexpr uint64_t LocalMask = 0x8000000000000000ull;
constexpr uint64_t TicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr int64_t TicksCeiling = 0x4000000000000000ll;
// 1970-01-01 in days since 0001-01-01.
constexpr int64_t EpochDays = 719'162;

// Rounds down where plain division rounds towards zero: -1 over 86400 gives -1, not 0, so seconds
// of the day stay in 0..86399.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Offset of local time from UTC, in seconds, at a local wall-clock time.
int64_t OffsetAtLocal(int64_t localTicks) {
  const int64_t secs = FloorDiv(localTicks, TicksPerSecond);
  const int64_t days = FloorDiv(secs, 86'400);
  const int64_t sod = secs - days * 86'400;
  const CivilDate d = LocalDate::CivilFromDays(days);
  std::tm tm{};
  tm.tm_year = d.year - 1900;
  tm.tm_mon = d.month - 1;
  tm.tm_mday = d.day;
  tm.tm_hour = int(sod / 3600);
  tm.tm_min = int(sod / 60 % 60);
  tm.tm_sec = int(sod % 60);
  // A negative value lets mktime work out whether daylight saving applies.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == std::time_t(-1)) return 0;
  // Both terms are seconds since 1970, one read off the wall clock and one true UTC: noon at UTC+2
  // is 10:00 UTC, so the result is 7200.
  return (days - EpochDays) * 86'400 + sod - int64_t(t);
}

// Offset of local time from UTC, in seconds, at a UTC instant.
int64_t OffsetAtUtc(int64_t utcTicks) {
  const std::time_t t = std::time_t(FloorDiv(utcTicks, TicksPerSecond) - EpochDays * 86'400);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return 0;
  return tm.tm_gmtoff;
}

}  // namespace

int64_t LocalMidnight(const CivilDate& date) {
  return LocalDate::DaysFromCivil(date.year, date.month, date.day) * TicksPerDay;
}

int64_t ToBinary(int64_t localTicks) {
  int64_t utc = localTicks - OffsetAtLocal(localTicks) * TicksPerSecond;
  if (utc < 0) utc += TicksCeiling;  // an instant before year 1 in UTC wraps, as the format does
  return int64_t(uint64_t(utc) | LocalMask);
}

std::optional<int64_t> FromBinary(int64_t value) {
  int64_t ticks = int64_t(uint64_t(value) & TicksMask);
  if (uint64_t(value) & LocalMask) {
    // Undoes the wrap made in ToBinary. Valid dates end at MaxTicks, far below this last day under
    // the ceiling, so a value here can only be a negative instant.
    if (ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
    ticks += OffsetAtUtc(ticks) * TicksPerSecond;
  }
  if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
  return ticks;
}

std::string ToText(int64_t value) { return std::to_string(value); }

std::optional<int64_t> ParseText(std::string_view text) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Comparing end with the end of the text rejects trailing characters, so "12x" is no number.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

}  // namespace DateBinary
