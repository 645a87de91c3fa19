/*
 * Appends MS-NRBF records to one growing byte string. Each record method writes its type byte and
 * then its fields through Int32, String and Byte. Nothing is checked or reordered, so the caller
 * must emit records and the values that follow them in stream order.
 */
#include "state/NrbfWriter.h"


using Nrbf::BinaryType;
using Nrbf::RecordType;

// Lowest byte first: 300 becomes 2C 01 00 00.
void NrbfWriter::Int32(int32_t v) {
  const uint32_t u = uint32_t(v);
  for (int i = 0; i < 4; ++i) Byte(uint8_t(u >> (8 * i)));
}

void NrbfWriter::Single(float v) { Int32(__builtin_bit_cast(int32_t, v)); }
void NrbfWriter::Boolean(bool v) { Byte(v ? 1 : 0); }

void NrbfWriter::String(std::string_view s) {
  uint32_t n = uint32_t(s.size());
  // The loop body runs at least once, so an empty string still gets its length byte 0. For 300 it
  // writes AC, then 02.
  do {
    const uint8_t low = n & 0x7f;
    n >>= 7;
    Byte(n ? low | 0x80 : low);
  } while (n);
  out_.append(s);
}

void NrbfWriter::SerializationHeader(int32_t rootId, int32_t headerId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(headerId);
  Int32(1);  // major version
  Int32(0);  // minor version
}

void NrbfWriter::BinaryLibrary(int32_t libraryId, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(libraryId);
  String(name);
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                          const std::vector<Member>& members, int32_t libraryId) {
  Record(RecordType::ClassWithMembersAndTypes);
  Int32(objectId);
  String(className);
  Int32(int32_t(members.size()));
  for (const Member& m : members) String(m.name);
  for (const Member& m : members) Byte(uint8_t(m.type.binaryType));
  // Repeats the order of the type bytes above. For SystemClass className must be set, since a
  // string_view cannot be built from the null default.
  for (const Member& m : members) {
    switch (m.type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: Byte(uint8_t(m.type.primitive)); break;
      case BinaryType::SystemClass: String(m.type.className); break;
      default: break;
    }
  }
  Int32(libraryId);
}

void NrbfWriter::BinaryObjectString(int32_t objectId, std::string_view value) {
  Record(RecordType::BinaryObjectString);
  Int32(objectId);
  String(value);
}

void NrbfWriter::MemberReference(int32_t idRef) {
  Record(RecordType::MemberReference);
  Int32(idRef);
}

void NrbfWriter::ObjectNull() { Record(RecordType::ObjectNull); }

void NrbfWriter::ArraySinglePrimitive(int32_t objectId, int32_t length, Nrbf::PrimitiveType type) {
  Record(RecordType::ArraySinglePrimitive);
  Int32(objectId);
  Int32(length);
  Byte(uint8_t(type));
}

// The caller must follow this with the product of the lengths in values: 6 for lengths 2 and 3.
void NrbfWriter::BinaryArrayRectangular(int32_t objectId, const std::vector<int32_t>& lengths,
                                        Nrbf::PrimitiveType type) {
  Record(RecordType::BinaryArray);
  Int32(objectId);
  Byte(uint8_t(Nrbf::BinaryArrayType::Rectangular));
  Int32(int32_t(lengths.size()));
  for (int32_t n : lengths) Int32(n);
  Byte(uint8_t(BinaryType::Primitive));
  Byte(uint8_t(type));
}

void NrbfWriter::MessageEnd() { Record(RecordType::MessageEnd); }
