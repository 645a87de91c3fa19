// Reads one MS-NRBF message from untrusted bytes into a flat table of objects.
//
// Contract: Parse never throws, never recurses (nested objects are read with an explicit
// stack) and allocates in proportion to the bytes it was given: every count is checked
// against the bytes left before anything is reserved. It accepts every well-formed message
// (any libraries, classes with or without member types, metadata reuse, strings, single,
// jagged and rectangular arrays, boxed primitives, null runs) and stops at the message end;
// bytes after it are ignored. Everything else is refused with a one-line reason: truncation,
// an unknown or unsupported record type, a length larger than the bytes left, a reference
// to an id that no record defines, an id defined twice.
//
// The message refers into the parsed bytes (strings and array values are read in place):
// keep them alive and unchanged while the message is used.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "state/NrbfTypes.h"

struct NrbfValue {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  Nrbf::PrimitiveType type = Nrbf::PrimitiveType::None;
  uint64_t bits = 0;   // a fixed-size primitive, little-endian value bits
  int32_t idRef = 0;   // a reference, or the id of an object written in place

  int32_t AsInt32() const { return int32_t(uint32_t(bits)); }
  float AsSingle() const;
};

struct NrbfClassInfo {
  std::string name;
  std::vector<std::string> memberNames;
  // Without member types (the *WithMembers records) every member is an Object.
  std::vector<Nrbf::BinaryType> types;
  std::vector<Nrbf::PrimitiveType> primitives;
};

struct NrbfObject {
  enum class Kind : uint8_t { Class, String, Array };
  Kind kind = Kind::Class;
  int32_t id = 0;
  // Class: its metadata (shared by ClassWithId records) and, for the root object only, its
  // member values in member order; other objects' values are read and dropped.
  size_t classInfo = 0;
  std::vector<NrbfValue> members;
  // String: its UTF-8 bytes in the message.
  size_t textOffset = 0, textLength = 0;
  // Array: shape, element type; values of fixed-size primitives lie at dataOffset.
  Nrbf::BinaryArrayType arrayType = Nrbf::BinaryArrayType::Single;
  std::vector<int32_t> lengths;
  Nrbf::BinaryType elementType = Nrbf::BinaryType::Primitive;
  Nrbf::PrimitiveType elementPrimitive = Nrbf::PrimitiveType::None;
  size_t dataOffset = 0;
  int64_t count = 0;
};

class NrbfMessage {
 public:
  int32_t rootId = 0;
  std::vector<NrbfObject> objects;
  std::vector<NrbfClassInfo> classes;

  const NrbfObject* Find(int32_t id) const;
  const NrbfClassInfo& ClassOf(const NrbfObject& o) const { return classes[o.classInfo]; }
  std::string_view Text(const NrbfObject& s) const;
  // Element i of a primitive array of that element type (the caller checks the type).
  int32_t Int32At(const NrbfObject& a, int64_t i) const;
  bool BooleanAt(const NrbfObject& a, int64_t i) const;
  float SingleAt(const NrbfObject& a, int64_t i) const;

 private:
  friend class NrbfReader;
  friend class NrbfParser;
  std::span<const uint8_t> bytes_;
  std::unordered_map<int32_t, size_t> index_;
};

class NrbfReader {
 public:
  // On failure returns false and sets error to a one-line reason.
  static bool Parse(std::span<const uint8_t> bytes, NrbfMessage& out, std::string& error);
};
