// Raised when a teammate joins the run or falls: the running teammates take their slots again.
#pragma once

struct TeammatesChanged {};
