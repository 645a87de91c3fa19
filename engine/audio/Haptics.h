// Haptic pulses. (Being built.)
#pragma once

class Haptics {};
