/*
 * Compares today's local midnight with the stored last day and, when that day is earlier, counts
 * one more day and refills the allowance. Both sides are midnights in local ticks, so the time of
 * opening plays no part.
 */
#include "state/DaysManager.h"

#include "engine/Log.h"
#include "engine/QuotedText.h"
#include "engine/World.h"
#include "state/DateBinary.h"
#include "state/GameData.h"

DaysManager* DaysManager::Instance = nullptr;

void DaysManager::Awake() { world().RegisterSlot(Instance, this); }

void DaysManager::ResetFreeBonuses() {
  // Set, not added: unused videos do not pile up.
  GameData::data->free_coins = FreeCoinsPerDay;
  GameData::data->free_gems = FreeGemsPerDay;
}

void DaysManager::UpdateDays() {
  GameData& d = *GameData::data;
  const LocalDateTime now = world().Now();
  curDateTime = DateBinary::LocalMidnight(CivilDate{now.year, now.month, now.day});
  const std::string today = DateBinary::ToText(DateBinary::ToBinary(curDateTime));
  std::optional<int64_t> last;
  if (d.last_day && !d.last_day->empty()) {
    const auto value = DateBinary::ParseText(*d.last_day);
    if (value) last = DateBinary::FromBinary(*value);
    // An unreadable day would block the counter for ever; it counts as no day at all.
    if (!last) Log::Warning("last_day \"%s\" is no date; the days start again", Quoted(*d.last_day).c_str());
  }
  if (!last) {
    d.last_day = today;
    d.days = 0;
    ResetFreeBonuses();
    // Using today as the last day makes the comparison below give 0, so a first opening leaves
    // days at 0.
    last = curDateTime;
  }
  dayLastDateTime = *last;
  day_compare = dayLastDateTime < curDateTime ? -1 : dayLastDateTime == curDateTime ? 0 : 1;
  if (day_compare < 0) {
    // Last counted on the 10th and opened on the 13th, days rises by 1, not 3.
    d.days += 1;
    d.last_day = today;
    ResetFreeBonuses();
  }
}
