// The save file's content: one MS-NRBF message whose root object is a SaveData.
//
// Write produces the fixed record sequence of the format: serialization header (root 1,
// header -1, version 1.0), binary library 2, the SaveData class record with its 33 members
// and their types, the member values in order (arrays as references, a present last_day
// as an inline string, absent members as null records), the array records in member order,
// message end. Object ids come from one counter that starts after the library id and counts
// each array or string as the members meet it.
//
// Read takes untrusted bytes: any well-formed message whose root is a class named
// "SaveData", whatever its library. Members are matched by name; a member the message lacks
// keeps the SaveData default; a member of another type than its SaveData counterpart
// refuses the message. Lengths are not checked here (see GameData's validation).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "state/SaveData.h"

namespace SaveFile {

inline constexpr const char* ModuleName = "EndzoneDash";
// "<module>, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
std::string LibraryName();

std::string Write(const SaveData& save);
// nullopt and a one-line reason when the bytes are not a SaveData message.
std::optional<SaveData> Read(std::span<const uint8_t> bytes, std::string& error);

}  // namespace SaveFile
