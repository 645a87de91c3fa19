/*
 * Defines the shared runner pointer, which starts out null.
 */
#include "level/Runner.h"

Runner* Runner::Instance = nullptr;
