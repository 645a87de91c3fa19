// Writes MS-NRBF records into a byte string, little-endian throughout. The writer knows the
// layout of each record; which records make a message, and their order, is the caller's.
// Array records write only their header: the caller writes the values that follow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/NrbfTypes.h"

class NrbfWriter {
 public:
  // Binary type of one class member with its additional information: a primitive type for
  // Primitive and PrimitiveArray, a class name for SystemClass, nothing for the others.
  struct MemberType {
    Nrbf::BinaryType binaryType;
    Nrbf::PrimitiveType primitive = Nrbf::PrimitiveType::None;
    const char* className = nullptr;
  };
  struct Member {
    const char* name;
    MemberType type;
  };

  void SerializationHeader(int32_t rootId, int32_t headerId);
  void BinaryLibrary(int32_t libraryId, std::string_view name);
  void ClassWithMembersAndTypes(int32_t objectId, std::string_view className, const std::vector<Member>& members,
                                int32_t libraryId);
  void BinaryObjectString(int32_t objectId, std::string_view value);
  void MemberReference(int32_t idRef);
  void ObjectNull();
  void ArraySinglePrimitive(int32_t objectId, int32_t length, Nrbf::PrimitiveType type);
  void BinaryArrayRectangular(int32_t objectId, const std::vector<int32_t>& lengths, Nrbf::PrimitiveType type);
  void MessageEnd();

  void Int32(int32_t v);
  void Single(float v);
  void Boolean(bool v);

  const std::string& bytes() const { return out_; }

 private:
  void Record(Nrbf::RecordType t) { Byte(uint8_t(t)); }
  void Byte(uint8_t b) { out_.push_back(char(b)); }
  // A length-prefixed string: its UTF-8 byte count in 7-bit groups, then the bytes.
  void String(std::string_view s);
  std::string out_;
};
