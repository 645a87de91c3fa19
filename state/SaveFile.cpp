/*
 * Converts a save to MS-NRBF bytes and back. Write walks the members three times, for their types,
 * their values and then the array bodies; the last two passes must hand out identical ids, or
 * references would point at the wrong arrays. Read parses the whole message first, checks the root
 * and its member names, and then lets a MemberReader fill each SaveData field from the member of
 * the same name.
 */
#include "state/SaveFile.h"

#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/QuotedText.h"
#include "state/NrbfReader.h"
#include "state/NrbfWriter.h"

using Nrbf::BinaryType;
using Nrbf::PrimitiveType;

namespace SaveFile {

namespace {

constexpr int32_t RootId = 1;
constexpr int32_t LibraryId = 2;
constexpr const char* MatrixClass = "System.Int32[,]";

// Ties a C++ element type to its NRBF primitive. The general template has no definition, so a
// vector of any other element type fails to compile instead of being written with a wrong tag.
template <class T>
struct Element;
template <>
struct Element<int32_t> {
  static constexpr PrimitiveType type = PrimitiveType::Int32;
};
template <>
struct Element<bool> {
  static constexpr PrimitiveType type = PrimitiveType::Boolean;
};
template <>
struct Element<float> {
  static constexpr PrimitiveType type = PrimitiveType::Single;
};

// The TypeOf overloads look only at the declared type of a field, never at its value, so an absent
// array or string is still announced with its proper type.
NrbfWriter::MemberType TypeOf(const int32_t&) { return {BinaryType::Primitive, PrimitiveType::Int32}; }
NrbfWriter::MemberType TypeOf(const float&) { return {BinaryType::Primitive, PrimitiveType::Single}; }
template <class T>
NrbfWriter::MemberType TypeOf(const std::optional<std::vector<T>>&) {
  return {BinaryType::PrimitiveArray, Element<T>::type};
}
// The record for primitive arrays covers one dimension only, so the matrix is declared as a system
// class by its .NET type name.
NrbfWriter::MemberType TypeOf(const std::optional<IntMatrix>&) { return {BinaryType::SystemClass, PrimitiveType::None, MatrixClass}; }
NrbfWriter::MemberType TypeOf(const std::optional<std::string>&) { return {BinaryType::String}; }

void Value(NrbfWriter& w, int32_t v) { w.Int32(v); }
void Value(NrbfWriter& w, bool v) { w.Boolean(v); }
void Value(NrbfWriter& w, float v) { w.Single(v); }

// Second pass: the member values, with ids handed out as arrays and strings are met.
struct ValueWriter {
  NrbfWriter& w;
  // A reference, so the count is kept in Write's variable even if the functor is copied.
  int32_t& nextId;
  void operator()(const char*, const int32_t& v) { w.Int32(v); }
  void operator()(const char*, const float& v) { w.Single(v); }
  // This overload is preferred to the template below for strings. A string carries its text inline
  // and uses up an id, whereas an array leaves only a reference here and its body follows in the
  // next pass.
  void operator()(const char*, const std::optional<std::string>& s) {
    if (s) w.BinaryObjectString(nextId++, *s);
    else w.ObjectNull();
  }
  template <class A>
  void operator()(const char*, const std::optional<A>& a) {
    if (a) w.MemberReference(nextId++);
    else w.ObjectNull();
  }
};

// Third pass: the arrays referenced by the members, in the same order and with the same ids.
struct ArrayWriter {
  NrbfWriter& w;
  int32_t& nextId;
  void operator()(const char*, const int32_t&) {}
  void operator()(const char*, const float&) {}
  void operator()(const char*, const std::optional<std::string>& s) {
    // The string was already written, but its id must still be skipped. With an array, a string
    // and an array present, the ids are 3, 4 and 5; without this step the second array would be
    // written as 4 while its reference says 5.
    if (s) ++nextId;
  }
  template <class T>
  void operator()(const char*, const std::optional<std::vector<T>>& a) {
    // An absent array was written as a null record and took no id, so the counter stays put.
    if (!a) return;
    w.ArraySinglePrimitive(nextId++, int32_t(a->size()), Element<T>::type);
    for (T v : *a) Value(w, v);
  }
  void operator()(const char*, const std::optional<IntMatrix>& m) {
    if (!m) return;
    w.BinaryArrayRectangular(nextId++, {m->rows, m->cols}, PrimitiveType::Int32);
    for (int32_t v : m->values) w.Int32(v);
  }
};

// Maps one message member onto its SaveData counterpart, checking the value's type.
struct MemberReader {
  const NrbfMessage& msg;
  const NrbfValue& v;
  std::string& error;
  const char* name;

  bool Wrong() {
    error = std::string("member ") + name + " has the wrong type";
    return false;
  }
  bool Scalar(PrimitiveType t) { return v.kind == NrbfValue::Kind::Primitive && v.type == t; }
  // The referenced object, or nullptr for a null member; sets ok = false on a wrong kind.
  const NrbfObject* Target(NrbfObject::Kind kind, bool& ok) {
    // A nullptr result has two meanings that only ok separates: true for a null member, false for
    // a value of the wrong kind or an id that finds no object. Callers must test ok first.
    ok = true;
    if (v.kind == NrbfValue::Kind::Null) return nullptr;
    const NrbfObject* o = v.kind == NrbfValue::Kind::Reference ? msg.Find(v.idRef) : nullptr;
    if (!o || o->kind != kind) ok = false;
    return ok ? o : nullptr;
  }
  const NrbfObject* PrimitiveArray(PrimitiveType t, int rank, bool& ok) {
    const NrbfObject* a = Target(NrbfObject::Kind::Array, ok);
    // Passes on the ok that Target set, so a null array stays valid and a wrong object stays an
    // error.
    if (!a) return nullptr;
    const auto shape = rank == 1 ? Nrbf::BinaryArrayType::Single : Nrbf::BinaryArrayType::Rectangular;
    // Element type, number of dimensions and array shape must all match. The rank check is also
    // what allows the matrix reader to index lengths[0] and lengths[1].
    ok = a->elementType == BinaryType::Primitive && a->elementPrimitive == t && int(a->lengths.size()) == rank &&
         a->arrayType == shape;
    return ok ? a : nullptr;
  }

  bool operator()(int32_t& out) {
    // Nothing is converted: an Int32 stored where SaveData has a float is refused, and the reverse
    // too.
    if (!Scalar(PrimitiveType::Int32)) return Wrong();
    out = v.AsInt32();
    return true;
  }
  bool operator()(float& out) {
    if (!Scalar(PrimitiveType::Single)) return Wrong();
    out = v.AsSingle();
    return true;
  }
  bool operator()(std::optional<std::string>& out) {
    bool ok;
    const NrbfObject* s = Target(NrbfObject::Kind::String, ok);
    if (!ok) return Wrong();
    // The text is copied into a string of its own, since the message lives only as long as Read.
    out = s ? std::optional<std::string>(std::string(msg.Text(*s))) : std::nullopt;
    return true;
  }
  template <class T>
  bool operator()(std::optional<std::vector<T>>& out) {
    bool ok;
    const NrbfObject* a = PrimitiveArray(Element<T>::type, 1, ok);
    if (!ok) return Wrong();
    // Clears whatever default the field holds, so an explicit null ends up absent; only a member
    // missing from the message keeps its default.
    out.reset();
    if (!a) return true;
    std::vector<T> values(size_t(a->count));
    for (int64_t i = 0; i < a->count; ++i) values[size_t(i)] = At<T>(*a, i);
    out = std::move(values);
    return true;
  }
  bool operator()(std::optional<IntMatrix>& out) {
    bool ok;
    const NrbfObject* a = PrimitiveArray(PrimitiveType::Int32, 2, ok);
    if (!ok) return Wrong();
    out.reset();
    if (!a) return true;
    out.emplace(IntMatrix{a->lengths[0], a->lengths[1], std::vector<int32_t>(size_t(a->count))});
    for (int64_t i = 0; i < a->count; ++i) out->values[size_t(i)] = msg.Int32At(*a, i);
    return true;
  }
  template <class T>
  T At(const NrbfObject& a, int64_t i) {
    if constexpr (std::is_same_v<T, bool>) return msg.BooleanAt(a, i);
    else if constexpr (std::is_same_v<T, float>) return msg.SingleAt(a, i);
    else return msg.Int32At(a, i);
  }
};

}  // namespace

std::string LibraryName() { return std::string(ModuleName) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"; }

std::string Write(const SaveData& save) {
  NrbfWriter w;
  w.SerializationHeader(RootId, -1);
  w.BinaryLibrary(LibraryId, LibraryName());
  std::vector<NrbfWriter::Member> members;
  members.reserve(SaveData::MemberCount);
  ForEachMember(save, [&](const char* name, const auto& field) { members.push_back({name, TypeOf(field)}); });
  w.ClassWithMembersAndTypes(RootId, SaveData::ClassName, members, LibraryId);
  int32_t nextId = LibraryId + 1;
  ForEachMember(save, ValueWriter{w, nextId});
  // Restarting at 3, the value the previous pass began with, is what makes the array ids agree
  // with the references.
  nextId = LibraryId + 1;
  ForEachMember(save, ArrayWriter{w, nextId});
  w.MessageEnd();
  return w.bytes();
}

std::optional<SaveData> Read(std::span<const uint8_t> bytes, std::string& error) {
  NrbfMessage msg;
  if (!NrbfReader::Parse(bytes, msg, error)) return std::nullopt;
  const NrbfObject* root = msg.Find(msg.rootId);
  if (root->kind != NrbfObject::Kind::Class || msg.ClassOf(*root).name != SaveData::ClassName) {
    error = "the root object is not a SaveData";
    return std::nullopt;
  }
  const NrbfClassInfo& info = msg.ClassOf(*root);
  // The views point into the names held by msg, which outlives the set. Without this check, the
  // matching loop below would let the last of two equal names win.
  std::unordered_set<std::string_view> seen;
  for (const std::string& name : info.memberNames)
    if (!seen.insert(name).second) {
      error = "member " + Quoted(name) + " appears twice";
      return std::nullopt;
    }
  SaveData save;
  bool ok = true;
  ForEachMember(save, [&](const char* name, auto& field) {
    if (!ok) return;
    // The index pairs a name with its value in root->members. Names are unique by now, so at most
    // one matches; names that SaveData does not have are ignored.
    for (size_t i = 0; i < info.memberNames.size(); ++i)
      if (info.memberNames[i] == name) ok = MemberReader{msg, root->members[i], error, name}(field);
  });
  if (!ok) return std::nullopt;
  return save;
}

}  // namespace SaveFile
