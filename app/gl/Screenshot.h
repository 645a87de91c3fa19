// Reading back the portrait picture of the frame just drawn (before the buffers are swapped).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/WindowFrame.h"

namespace Screenshot {
// RGBA8 rows from the top of the picture down (image order, not GL order).
void Read(const WindowFrame& frame, std::vector<uint8_t>& rgba);
// Writes the picture as a PNG; false with a one-line reason when the file cannot be written.
bool WritePng(const WindowFrame& frame, const std::string& path, std::string* error);
}  // namespace Screenshot
