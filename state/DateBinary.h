// The signed 64-bit date value kept as decimal text in GameData::last_day: bits 0..61 hold
// an instant as 100-nanosecond ticks since 0001-01-01 00:00:00 UTC, bit 63 marks a value to
// be read back as local time. Local times here are ticks since 0001-01-01 00:00 on the local
// wall clock; conversions use the device's time zone as it stands at the instant converted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/LocalDate.h"

namespace DateBinary {

inline constexpr int64_t TicksPerSecond = 10'000'000;
inline constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
inline constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

// Midnight of a local calendar date, in local ticks.
int64_t LocalMidnight(const CivilDate& date);
// A local time as the local-kind date value.
int64_t ToBinary(int64_t localTicks);
// The local time a date value stands for; nullopt when it is no valid date. A value without
// the local mark is taken as it stands (its clock is not converted).
std::optional<int64_t> FromBinary(int64_t value);

std::string ToText(int64_t value);
// Decimal text of a signed 64-bit value, nothing else; nullopt otherwise.
std::optional<int64_t> ParseText(std::string_view text);

}  // namespace DateBinary
