// Counts the calendar days on which the menu opened and refills the daily allowance of
// free-currency videos on the first opening of each new day. Skipped days are not counted;
// a clock set back before the last counted day changes nothing until it passes that day.
// Dates are local times in ticks (see DateBinary).
#pragma once

#include <cstdint>

#include "engine/Component.h"

class DaysManager : public Component {
 public:
  static DaysManager* Instance;
  static constexpr int FreeCoinsPerDay = 3;
  static constexpr int FreeGemsPerDay = 1;

  int64_t curDateTime = 0;      // today's local midnight
  int64_t dayLastDateTime = 0;  // the last counted day
  int day_compare = 0;          // < 0 earlier than today, 0 today, > 0 later

  void Awake() override;
  // Called each time the main menu opens.
  void UpdateDays();
  void ResetFreeBonuses();
};
