// Opens a web page the way the device would: in the window, with the desktop's URL handler;
// headless (tests, servers) there is no desktop, so the address is only logged.
#pragma once

#include <string_view>

class World;

namespace Browser {
// False (with a warning) when the desktop refused the address.
bool Open(const World& world, std::string_view url);
}  // namespace Browser
