// Raised when the camera measures the screen: a tablet's wider screen (isTab) takes other touch
// sensitivity and another UI layout than a phone's.
#pragma once

struct ScreenShape {
  bool isTab;
};
