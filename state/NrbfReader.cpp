/*
 * Decodes one MS-NRBF message in a single forward pass over the byte span, then checks the ids it
 * met. Parse resets the message and runs an NrbfParser, whose loop reads records while its stack
 * is empty and otherwise asks Slot for the next value of the innermost open object. ObjectRecord
 * defines an object and pushes a frame if its contents are still to be read. A helper that fails
 * sets the error text and returns false, which its callers pass straight up. Later the NrbfMessage
 * accessors read text and array values from the same bytes, by offsets stored during the pass.
 */
#include "state/NrbfReader.h"

#include <cstdarg>
#include <cstdio>
#include <unordered_set>

using Nrbf::BinaryArrayType;
using Nrbf::BinaryType;
using Nrbf::PrimitiveType;
using Nrbf::RecordType;

// Reinterprets the low 32 bits rather than converting the number: bits 0x3F800000 give 1.0f.
// Meaningful only when type is Single.
float NrbfValue::AsSingle() const { return __builtin_bit_cast(float, uint32_t(bits)); }

// The pointer goes into the objects vector, so it holds only until that vector grows. During
// parsing, use it before the next Define.
const NrbfObject* NrbfMessage::Find(int32_t id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &objects[it->second];
}

// The view aliases the parsed bytes and is not null-terminated. It is meant for String objects;
// the others keep textLength 0 and give an empty view.
std::string_view NrbfMessage::Text(const NrbfObject& s) const {
  return {reinterpret_cast<const char*>(bytes_.data() + s.textOffset), s.textLength};
}

// Assembling the value byte by byte works for any alignment and host byte order. The casts come
// before the shifts because a uint8_t promotes to signed int, where a large p[3] shifted by 24
// would reach the sign bit. Bytes 01 02 00 00 give 1 + 2 * 256 = 513.
static uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// The index is flat and is not checked against count. In a 2 x 3 array stored in row order,
// element [1][2] is i = 1 * 3 + 2 = 5 and lies at dataOffset + 20.
int32_t NrbfMessage::Int32At(const NrbfObject& a, int64_t i) const {
  return int32_t(Le32(bytes_.data() + a.dataOffset + size_t(i) * 4));
}
bool NrbfMessage::BooleanAt(const NrbfObject& a, int64_t i) const { return bytes_[a.dataOffset + size_t(i)] != 0; }
float NrbfMessage::SingleAt(const NrbfObject& a, int64_t i) const {
  return __builtin_bit_cast(float, Le32(bytes_.data() + a.dataOffset + size_t(i) * 4));
}

namespace {

// Size of a primitive value on the wire; 0 for the variable-size ones (Char in UTF-8,
// Decimal as a length-prefixed string). False for values that are no primitive value type.
bool PrimitiveSize(PrimitiveType t, size_t& size) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: size = 1; return true;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: size = 2; return true;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: size = 4; return true;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: size = 8; return true;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal: size = 0; return true;
    default: return false;
  }
}

}  // namespace

class NrbfParser {
 public:
  NrbfParser(std::span<const uint8_t> bytes, NrbfMessage& m, std::string& error) : b_(bytes), m_(m), err_(error) {}

  // Reads the stream header, then alternates between finishing open objects and reading top-level
  // records until the end record. That end record is accepted only with an empty stack; within an
  // object Slot refuses it as a value.
  bool Run() {
    uint8_t type;
    int32_t headerId, major, minor;
    if (!U8(type)) return false;
    if (RecordType(type) != RecordType::SerializedStreamHeader) return Fail("no serialization header at byte 0");
    if (!I32(m_.rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0) return Fail("unsupported format version %d.%d", major, minor);
    for (;;) {
      if (!stack_.empty()) {
        // This reference must not be used after the pop or after Slot, which may push a frame and
        // reallocate the stack.
        Frame& f = stack_.back();
        if (f.next == f.total) {
          stack_.pop_back();
          continue;
        }
        if (!Slot()) return false;
        continue;
      }
      // Remembers where the type byte stood, since U8 moves pos_ past it before an error can be
      // reported.
      const size_t at = pos_;
      if (!U8(type)) return false;
      const RecordType t = RecordType(type);
      if (t == RecordType::MessageEnd) break;
      if (t == RecordType::BinaryLibrary) {
        if (!Library()) return false;
        continue;
      }
      int32_t id;
      if (IsObjectRecord(t)) {
        if (!ObjectRecord(t, id)) return false;
        continue;
      }
      if (!Known(t, at)) return false;
      return Fail("record type %d at byte %zu stands outside any object", type, at);
    }
    return Resolve();
  }

 private:
  // One object whose contents are still being read. The object is held as an index because
  // m_.objects may reallocate while nested objects are added. The element fields serve arrays
  // only; for a class, Slot looks up the type of each member in its metadata.
  struct Frame {
    size_t object;
    int64_t next = 0, total = 0;
    bool isClass = false;
    BinaryType elementType = BinaryType::Object;
    PrimitiveType elementPrimitive = PrimitiveType::None;
  };

  // Returns false so that callers can write return Fail(...). The attribute counts the implicit
  // this as argument 1, which makes the format argument 2. Text beyond 255 characters is cut off
  // by vsnprintf.
  bool Fail(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    err_ = buf;
    return false;
  }

  // Cannot wrap below zero, because pos_ advances only after a check that the bytes are there. New
  // code that moves pos_ has to keep that order.
  size_t Left() const { return b_.size() - pos_; }
  bool Need(size_t n) {
    if (Left() >= n) return true;
    return Fail("truncated at byte %zu: %zu bytes needed, %zu left", pos_, n, Left());
  }
  bool U8(uint8_t& v) {
    if (!Need(1)) return false;
    v = b_[pos_++];
    return true;
  }
  bool I32(int32_t& v) {
    if (!Need(4)) return false;
    v = int32_t(Le32(b_.data() + pos_));
    pos_ += 4;
    return true;
  }
  // A count of things that take at least minBytes each must fit in what is left.
  bool Count(int64_t n, size_t minBytes, const char* what, size_t at) {
    // With minBytes 0 only this sign check applies; the caller then has to bound the count some
    // other way or allocate nothing for it.
    if (n < 0) return Fail("negative %s %lld at byte %zu", what, (long long)n, at);
    // Dividing the bytes left avoids the overflow that n * minBytes could have. With 10 bytes left
    // and 4 per item, 10 / 4 = 2, so a count of 3 is refused.
    if (minBytes > 0 && uint64_t(n) > Left() / minBytes)
      return Fail("%s %lld at byte %zu is larger than the %zu bytes left", what, (long long)n, at, Left());
    return true;
  }
  // Length-prefixed string: a length in 7-bit groups (at most five bytes), then the bytes.
  bool Lps(size_t& offset, size_t& length) {
    const size_t at = pos_;
    uint32_t n = 0;
    for (int i = 0;; ++i) {
      uint8_t byte;
      if (!U8(byte)) return false;
      // Four groups supply 28 bits, so the fifth byte may add just 3 more. The test also rejects a
      // continuation bit there, which guarantees the loop ends by i = 4.
      if (i == 4 && byte > 0x07) return Fail("string length at byte %zu exceeds 31 bits", at);
      // Groups come lowest first: bytes 80 01 give 0 from the first and 1 << 7 from the second, a
      // length of 128.
      n |= uint32_t(byte & 0x7f) << (7 * i);
      if (!(byte & 0x80)) break;
    }
    if (!Count(n, 1, "string length", at)) return false;
    offset = pos_;
    length = n;
    pos_ += n;
    return true;
  }
  bool LpsCopy(std::string& out) {
    size_t off = 0, len = 0;
    if (!Lps(off, len)) return false;
    out.assign(reinterpret_cast<const char*>(b_.data() + off), len);
    return true;
  }

  // Reads one value without a type byte in front. Char and Decimal values are consumed to keep the
  // position right, but their content is dropped and bits stays 0.
  bool Primitive(PrimitiveType t, NrbfValue& v) {
    const size_t at = pos_;
    size_t size;
    if (!PrimitiveSize(t, size)) return Fail("unsupported primitive type %d at byte %zu", int(t), at);
    v.kind = NrbfValue::Kind::Primitive;
    v.type = t;
    v.bits = 0;
    if (t == PrimitiveType::Decimal) {
      size_t off = 0, len = 0;
      return Lps(off, len);
    }
    if (t == PrimitiveType::Char) {
      uint8_t lead;
      if (!U8(lead)) return false;
      // The lead byte tells how many bytes follow: 0xE2 matches the 0xe0 pattern, so more is 2 and
      // the character takes three bytes. A byte from 0x80 to 0xBF cannot lead and ends up as 4,
      // the error mark.
      const size_t more = lead < 0x80 ? 0 : (lead & 0xe0) == 0xc0 ? 1 : (lead & 0xf0) == 0xe0 ? 2 : (lead & 0xf8) == 0xf0 ? 3 : 4;
      if (more == 4) return Fail("invalid UTF-8 character at byte %zu", at);
      if (!Need(more)) return false;
      pos_ += more;
      return true;
    }
    if (!Need(size)) return false;
    // The value is zero-extended to 64 bits, so an Int16 of -2 is stored as 0xFFFE and has to be
    // narrowed to its own type to get the sign back.
    for (size_t i = 0; i < size; ++i) v.bits |= uint64_t(b_[pos_ + i]) << (8 * i);
    pos_ += size;
    return true;
  }

  // Accepts only types PrimitiveSize knows, so code that uses the result may rely on the size
  // lookup succeeding.
  bool PrimitiveTypeByte(PrimitiveType& t) {
    const size_t at = pos_;
    uint8_t v;
    if (!U8(v)) return false;
    size_t size;
    t = PrimitiveType(v);
    if (!PrimitiveSize(t, size)) return Fail("unsupported primitive type %d at byte %zu", v, at);
    return true;
  }

  // Additional type information of one binary type.
  bool AdditionalInfo(BinaryType bt, PrimitiveType& prim) {
    prim = PrimitiveType::None;
    switch (bt) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: return PrimitiveTypeByte(prim);
      case BinaryType::SystemClass: {
        size_t off = 0, len = 0;
        return Lps(off, len);
      }
      case BinaryType::Class: {
        size_t off = 0, len = 0;
        int32_t lib;
        if (!Lps(off, len) || !I32(lib)) return false;
        libraryRefs_.push_back(lib);
        return true;
      }
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray: return true;
    }
    return Fail("unknown binary type %d at byte %zu", int(bt), pos_ - 1);
  }

  bool BinaryTypeByte(BinaryType& bt) {
    uint8_t v;
    if (!U8(v)) return false;
    // Checked before the cast, so an out-of-range byte never gets into metadata or a frame. U8 has
    // already advanced, hence pos_ - 1 for the byte itself.
    if (v > uint8_t(BinaryType::PrimitiveArray)) return Fail("unknown binary type %d at byte %zu", v, pos_ - 1);
    bt = BinaryType(v);
    return true;
  }

  // Keeps only the id, for the check in Resolve; the library name is skipped.
  bool Library() {
    int32_t id;
    size_t off = 0, len = 0;
    const size_t at = pos_;
    if (!I32(id) || !Lps(off, len)) return false;
    if (!libraries_.insert(id).second) return Fail("duplicate library id %d at byte %zu", id, at);
    return true;
  }

  static bool IsObjectRecord(RecordType t) {
    switch (t) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: return true;
      default: return false;
    }
  }

  // Refuses the record types this reader does not take, naming why.
  bool Known(RecordType t, size_t at) {
    if (t == RecordType::MethodCall || t == RecordType::MethodReturn)
      return Fail("unsupported record type %d (remoting call) at byte %zu", int(t), at);
    if (uint8_t(t) > uint8_t(RecordType::ArraySingleString))
      return Fail("unknown record type %d at byte %zu", int(t), at);
    return true;
  }

  // The index entry is made first, with the position the object is about to take. If the id is
  // already there, nothing is appended, so index_ and objects stay in step.
  bool Define(NrbfObject&& o, size_t at) {
    if (!m_.index_.emplace(o.id, m_.objects.size()).second) return Fail("duplicate object id %d at byte %zu", o.id, at);
    m_.objects.push_back(std::move(o));
    return true;
  }

  // A class, string or array record whose type byte was read; its id goes to `id`. Objects
  // with contents to read are pushed on the stack.
  bool ObjectRecord(RecordType t, int32_t& id) {
    const size_t at = pos_ - 1;
    NrbfObject o;
    if (!I32(o.id)) return false;
    id = o.id;
    switch (t) {
      case RecordType::BinaryObjectString:
        o.kind = NrbfObject::Kind::String;
        return Lps(o.textOffset, o.textLength) && Define(std::move(o), at);
      // Reuses the metadata of a class object defined earlier. Class defines an object before its
      // members are read, so a nested object may already name the class that encloses it.
      case RecordType::ClassWithId: {
        int32_t metadataId;
        if (!I32(metadataId)) return false;
        const NrbfObject* meta = m_.Find(metadataId);
        if (!meta || meta->kind != NrbfObject::Kind::Class)
          return Fail("class at byte %zu refers to missing metadata id %d", at, metadataId);
        // Copies the index now, because meta may dangle once Define appends to objects.
        o.classInfo = meta->classInfo;
        return Class(std::move(o), at);
      }
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: {
        NrbfClassInfo info;
        int32_t n;
        if (!LpsCopy(info.name)) return false;
        const size_t countAt = pos_;
        // Each member name takes at least its one-byte length prefix, so the count cannot exceed
        // the bytes left. This bounds the three vectors sized from n below.
        if (!I32(n) || !Count(n, 1, "member count", countAt)) return false;
        info.memberNames.resize(size_t(n));
        for (auto& name : info.memberNames)
          if (!LpsCopy(name)) return false;
        // Untyped records keep these defaults, which make Slot read each member as a record of its
        // own.
        info.types.assign(size_t(n), BinaryType::Object);
        info.primitives.assign(size_t(n), PrimitiveType::None);
        const bool typed = t == RecordType::SystemClassWithMembersAndTypes || t == RecordType::ClassWithMembersAndTypes;
        // The type bytes of all members come first, then the additional information of all members
        // in the same order. Merging the two loops would read the wrong bytes.
        if (typed) {
          for (auto& bt : info.types)
            if (!BinaryTypeByte(bt)) return false;
          for (size_t i = 0; i < info.types.size(); ++i)
            if (!AdditionalInfo(info.types[i], info.primitives[i])) return false;
        }
        if (t == RecordType::ClassWithMembers || t == RecordType::ClassWithMembersAndTypes) {
          int32_t lib;
          if (!I32(lib)) return false;
          libraryRefs_.push_back(lib);
        }
        // Taken before push_back, so it is the index the new metadata gets.
        o.classInfo = m_.classes.size();
        m_.classes.push_back(std::move(info));
        return Class(std::move(o), at);
      }
      case RecordType::ArraySinglePrimitive: {
        size_t countAt;
        if (!SingleArray(o, countAt)) return false;
        o.elementType = BinaryType::Primitive;
        if (!PrimitiveTypeByte(o.elementPrimitive)) return false;
        return PrimitiveValues(std::move(o), countAt);
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        size_t countAt;
        if (!SingleArray(o, countAt)) return false;
        // Slot separates only Primitive from the rest, so both kinds are read as records; the
        // distinction is kept for users of the message.
        o.elementType = t == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        return RecordElements(std::move(o), at);
      }
      case RecordType::BinaryArray: return BinaryArray(std::move(o), at);
      default: return Fail("record type %d at byte %zu is no object", int(t), at);
    }
  }

  // The length of a one-dimensional array and the shape it gives the object; countAt is
  // where the length stood.
  bool SingleArray(NrbfObject& o, size_t& countAt) {
    int32_t n;
    countAt = pos_;
    // Only a negative length is refused here. The size of an element is not known yet, so
    // PrimitiveValues makes the check against the bytes left.
    if (!I32(n) || !Count(n, 0, "array length", countAt)) return false;
    o.kind = NrbfObject::Kind::Array;
    o.lengths = {n};
    o.count = n;
    return true;
  }

  bool Class(NrbfObject&& o, size_t at) {
    o.kind = NrbfObject::Kind::Class;
    const size_t n = m_.classes[o.classInfo].memberNames.size();
    // Only the root's values are ever read. Keeping every object's would let many small
    // ClassWithId records that share one wide class cost width x count slots, far more
    // than the file's bytes.
    if (o.id == m_.rootId) o.members.resize(n);
    // The index has to be taken before Define appends the object. A class without members gets no
    // frame, as there is nothing to read for it.
    const size_t index = m_.objects.size();
    if (!Define(std::move(o), at)) return false;
    if (n > 0) stack_.push_back(Frame{.object = index, .total = int64_t(n), .isClass = true});
    return true;
  }

  bool BinaryArray(NrbfObject&& o, size_t at) {
    uint8_t kind;
    int32_t rank;
    if (!U8(kind)) return false;
    if (kind > uint8_t(BinaryArrayType::RectangularOffset)) return Fail("unknown array kind %d at byte %zu", kind, at);
    o.arrayType = BinaryArrayType(kind);
    const size_t rankAt = pos_;
    // With offsets each dimension has a length and a lower bound, 8 bytes in all, otherwise only a
    // 4-byte length. Count uses this to bound rank before lengths is resized.
    const bool offsets = o.arrayType == BinaryArrayType::SingleOffset || o.arrayType == BinaryArrayType::JaggedOffset ||
                         o.arrayType == BinaryArrayType::RectangularOffset;
    if (!I32(rank) || !Count(rank, offsets ? 8 : 4, "array rank", rankAt)) return false;
    if (rank == 0) return Fail("array of rank 0 at byte %zu", at);
    o.lengths.resize(size_t(rank));
    int64_t total = 1;
    for (int32_t& n : o.lengths) {
      const size_t lenAt = pos_;
      if (!I32(n) || !Count(n, 0, "array length", lenAt)) return false;
      // Before each step total and n are both at most INT32_MAX, so the product fits in int64_t,
      // and the limit is tested before the next factor. Lengths 2 and 3 take total from 1 to 2 to
      // 6.
      total *= n;
      if (total > INT32_MAX) return Fail("array at byte %zu has more than 2^31 elements", at);
    }
    // Lower bounds are read past and not kept, so element indexes in the message start at 0.
    for (int i = 0; offsets && i < rank; ++i) {
      int32_t lowerBound;
      if (!I32(lowerBound)) return false;
    }
    o.count = total;
    o.kind = NrbfObject::Kind::Array;
    if (!BinaryTypeByte(o.elementType) || !AdditionalInfo(o.elementType, o.elementPrimitive)) return false;
    if (o.elementType == BinaryType::Primitive) return PrimitiveValues(std::move(o), at);
    return RecordElements(std::move(o), at);
  }

  // Values of a primitive array follow its header in place.
  bool PrimitiveValues(NrbfObject&& o, size_t at) {
    size_t size;
    PrimitiveSize(o.elementPrimitive, size);
    // Elements of variable size take at least one byte each, so 1 serves as their minimum.
    if (!Count(o.count, size ? size : 1, "array length", at)) return false;
    o.dataOffset = pos_;
    if (size) {
      pos_ += size_t(o.count) * size;
    } else {
      // Without a fixed size the end can only be found by reading each element. The values are
      // dropped, and dataOffset then marks just the first one.
      NrbfValue ignored;
      for (int64_t i = 0; i < o.count; ++i)
        if (!Primitive(o.elementPrimitive, ignored)) return false;
    }
    return Define(std::move(o), at);
  }

  // Elements that are records are read one by one from the stack; only their references
  // are kept, for the final check.
  bool RecordElements(NrbfObject&& o, size_t at) {
    // The count is not held against the bytes left, because a null run can cover many elements in
    // a few bytes. No memory is taken per element, so a large count alone costs nothing. The frame
    // is filled before Define moves o away.
    const Frame f{.object = m_.objects.size(), .total = o.count, .elementType = o.elementType,
                  .elementPrimitive = o.elementPrimitive};
    if (!Define(std::move(o), at)) return false;
    if (f.total > 0) stack_.push_back(f);
    return true;
  }

  // Reads the next value of the object on top of the stack.
  bool Slot() {
    // The fields are copied out because ObjectRecord may push a frame and leave f dangling.
    Frame& f = stack_.back();
    const size_t object = f.object;
    const int64_t slot = f.next;
    const bool isClass = f.isClass;
    // Only the root class has members allocated, so this is true for its slots alone.
    const bool keep = isClass && !m_.objects[object].members.empty();
    BinaryType bt = f.elementType;
    PrimitiveType prim = f.elementPrimitive;
    if (isClass) {
      const NrbfClassInfo& info = m_.classes[m_.objects[object].classInfo];
      bt = info.types[size_t(slot)];
      prim = info.primitives[size_t(slot)];
    }
    NrbfValue v;
    int64_t filled = 1;
    // Reached by class members only, since arrays of primitives never get a frame. The value
    // stands bare, with no record type in front.
    if (bt == BinaryType::Primitive) {
      if (!Primitive(prim, v)) return false;
    } else {
      const size_t at = pos_;
      uint8_t type;
      if (!U8(type)) return false;
      const RecordType t = RecordType(type);
      // Returns without advancing next, so the following call reads the same slot again.
      if (t == RecordType::BinaryLibrary) return Library();  // precedes the value it serves
      if (IsObjectRecord(t)) {
        v.kind = NrbfValue::Kind::Reference;
        // Counted before the object's own contents are pushed above this frame.
        stack_.back().next += 1;
        if (!ObjectRecord(t, v.idRef)) return false;
        // Looked up afresh, as ObjectRecord may have reallocated objects. Only the id is stored;
        // the nested object's own contents are still unread if it pushed a frame.
        if (keep) m_.objects[object].members[size_t(slot)] = v;
        return true;
      }
      switch (t) {
        case RecordType::MemberPrimitiveTyped: {
          PrimitiveType pt;
          if (!PrimitiveTypeByte(pt) || !Primitive(pt, v)) return false;
          break;
        }
        case RecordType::MemberReference:
          v.kind = NrbfValue::Kind::Reference;
          if (!I32(v.idRef)) return false;
          // The target may be defined later in the stream, so the id can be checked only in
          // Resolve.
          refs_.push_back(v.idRef);
          break;
        case RecordType::ObjectNull: break;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          int32_t n;
          if (t == RecordType::ObjectNullMultiple256) {
            uint8_t small;
            if (!U8(small)) return false;
            n = small;
          } else if (!I32(n)) {
            return false;
          }
          // With total 5 and slot 2, a run of at most 3 fits. A run of 0 is refused too, as it
          // would leave next where it was.
          if (n < 1 || n > f.total - slot) return Fail("null run of %d at byte %zu overruns its object", n, at);
          filled = n;
          break;
        }
        default:
          if (!Known(t, at)) return false;
          return Fail("record type %d at byte %zu cannot stand for a value", type, at);
      }
    }
    Frame& top = stack_.back();
    if (keep)
      for (int64_t i = 0; i < filled; ++i) m_.objects[object].members[size_t(slot + i)] = v;
    top.next += filled;
    return true;
  }

  // Runs after the end record, when every id that will be defined is known. The root only has to
  // exist; its kind is left to the user of the message to check.
  bool Resolve() {
    for (int32_t id : refs_)
      if (!m_.Find(id)) return Fail("reference to missing object id %d", id);
    for (int32_t id : libraryRefs_)
      if (!libraries_.count(id)) return Fail("reference to missing library id %d", id);
    if (!m_.Find(m_.rootId)) return Fail("root object id %d is missing", m_.rootId);
    return true;
  }

  std::span<const uint8_t> b_;
  size_t pos_ = 0;
  NrbfMessage& m_;
  std::string& err_;
  std::vector<Frame> stack_;
  std::vector<int32_t> refs_;
  std::vector<int32_t> libraryRefs_;
  std::unordered_set<int32_t> libraries_;
};

bool NrbfReader::Parse(std::span<const uint8_t> bytes, NrbfMessage& out, std::string& error) {
  // Clears ids and objects of an earlier parse, which would otherwise show up as duplicates. After
  // a failure out holds whatever had been read up to that point.
  out = NrbfMessage{};
  out.bytes_ = bytes;
  NrbfParser p(bytes, out, error);
  return p.Run();
}
