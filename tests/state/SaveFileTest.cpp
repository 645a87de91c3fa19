// The save file's MS-NRBF message: the exact record sequence the writer produces, checked
// against the member table byte by byte; the reader on messages of other shapes that are
// well formed; and its refusals of bad bytes, each with its reason.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "state/NrbfReader.h"
#include "state/SaveFile.h"
#include "tests/state/SaveFixtures.h"

namespace {

// Builds records byte by byte, independently of the writer under test.
struct Msg {
  std::string b;
  // The other appenders are built on this one or add to b directly, and each returns the message
  // itself, so that a record reads as one chain of its fields in file order.
  Msg& u8(int v) {
    b.push_back(char(uint8_t(v)));
    return *this;
  }
  Msg& i32(int32_t v) {
    // Lowest byte first: 1000 (0x3E8) becomes e8 03 00 00. The shift works on the unsigned value,
    // so -1 gives four ff bytes.
    for (int i = 0; i < 4; ++i) u8(int(uint32_t(v) >> (8 * i)) & 0xff);
    return *this;
  }
  // Stores the float's bit pattern, which keeps the sign of -0 and needs no rounding.
  Msg& f32(float v) { return i32(std::bit_cast<int32_t>(v)); }
  Msg& str(std::string_view s) {
    size_t n = s.size();
    // The length prefix carries seven bits per byte, low bits first, with the high bit set while
    // more follow: 300 becomes ac 02. The loop runs at least once, so an empty string still gets
    // its single 0 byte.
    do {
      u8(int((n & 0x7f) | (n > 0x7f ? 0x80 : 0)));
      n >>= 7;
    } while (n);
    b.append(s);
    return *this;
  }
  Msg& raw(std::string_view s) {
    b.append(s);
    return *this;
  }
  // Record type 0 with the root object's id, the header id -1 and format version 1.0. That makes
  // 17 bytes, a size one of the tests below relies on.
  Msg& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  // Id 2 is also the default library of typedClass, so header().library().typedClass(...) fits
  // together without naming it. The default name differs from the one the writer uses.
  Msg& library(int32_t id = 2, std::string_view name = "Other, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null") {
    return u8(12).i32(id).str(name);
  }
  // Class record with typed members: {name, binary type, primitive type or -1}.
  struct M {
    const char* name;
    int binaryType;
    int primitive;
  };
  // Record type 5 lists all names, then all binary types, then the primitive types, which is why
  // it takes three passes. A member with primitive -1 adds nothing in the third. The member values
  // are not written here: the caller appends them right after, in the same order.
  Msg& typedClass(int32_t id, std::string_view name, std::initializer_list<M> members, int32_t library = 2) {
    u8(5).i32(id).str(name).i32(int32_t(members.size()));
    for (const M& m : members) str(m.name);
    for (const M& m : members) u8(m.binaryType);
    for (const M& m : members)
      if (m.primitive >= 0) u8(m.primitive);
    return i32(library);
  }
  // Record type 15: id, length, element type 8 (Int32), then the bare values without a record type
  // of their own.
  Msg& intArray(int32_t id, std::initializer_list<int32_t> values) {
    u8(15).i32(id).i32(int32_t(values.size())).u8(8);
    for (int32_t v : values) i32(v);
    return *this;
  }
  Msg& end() { return u8(11); }
  std::vector<uint8_t> bytes() const { return SaveFixtures::Bytes(b); }
};

// Binary type codes here, primitive type codes on the next line. The two sets overlap in value
// (StringType and Boolean are both 1), and which one applies depends on the place in the record.
constexpr int Primitive = 0, StringType = 1, SystemClass = 3, PrimitiveArray = 7;
constexpr int Boolean = 1, Int32 = 8, Int64 = 9, Single = 11;

std::optional<SaveData> Read(const std::vector<uint8_t>& bytes, std::string& error) {
  return SaveFile::Read(bytes, error);
}

// A minimal SaveData message: coins only, typed Int32, then whatever `more` adds before the end.
Msg CoinsOnly(int32_t coins) {
  Msg m;
  // The end record is left out on purpose: a case either adds end() for a whole message or appends
  // the bad record it wants to test.
  m.header().library().typedClass(1, "SaveData", {{"coins", Primitive, Int32}}).i32(coins);
  return m;
}

}  // namespace

// The whole message is built a second time by hand and compared as one string, so a change in
// record order, ids or type codes fails here even when our own reader would still accept it.
TEST(SaveFileTest, WriterProducesTheDocumentedRecordSequence) {
  const SaveData s = SaveFixtures::Full();
  // Members, binary types and additional information as the format's table gives them.
  const struct {
    const char* name;
    int type;
    int info;
  } table[33] = {{"difficulty", Primitive, Int32},       {"difficulty_prev", Primitive, Int32},
                 {"coins", Primitive, Int32},            {"gems", Primitive, Int32},
                 {"keys", Primitive, Int32},             {"fires", Primitive, Int32},
                 {"stars", Primitive, Int32},            {"free_coins", Primitive, Int32},
                 {"free_gems", Primitive, Int32},        {"lvls", PrimitiveArray, Int32},
                 {"cur_rank", Primitive, Int32},         {"cur_lvl_number", Primitive, Int32},
                 {"cur_season_id", Primitive, Int32},    {"cur_season_lvl_id", Primitive, Int32},
                 {"next_season_id", Primitive, Int32},   {"seasons_done", PrimitiveArray, Boolean},
                 {"prev_seasons", PrimitiveArray, Int32}, {"prev_season_index", Primitive, Int32},
                 {"skins_unlock", SystemClass, -1},      {"cur_skin", PrimitiveArray, Int32},
                 {"cur_skin_tab", Primitive, Int32},     {"cur_reward", PrimitiveArray, Int32},
                 {"cur_reward_progress", Primitive, Int32}, {"cur_reward_count", Primitive, Int32},
                 {"results", PrimitiveArray, Single},    {"days", Primitive, Int32},
                 {"last_day", StringType, -1},           {"rate_app", Primitive, Int32},
                 {"SkinScrolBody", Primitive, Single},   {"SkinScrolBall", Primitive, Single},
                 {"ControlSensetivity", Primitive, Single}, {"EndlessBest", Primitive, Int32},
                 {"cur_version", Primitive, Int32}};
  Msg m;
  m.header(1).library(2, "EndzoneDash, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  m.u8(5).i32(1).str("SaveData").i32(33);
  for (const auto& t : table) m.str(t.name);
  for (const auto& t : table) m.u8(t.type);
  // What follows the type codes depends on the type: a class name for skins_unlock, nothing for
  // the string, one primitive type byte for the rest.
  for (const auto& t : table) {
    if (t.type == SystemClass) m.str("System.Int32[,]");
    else if (t.info >= 0) m.u8(t.info);
  }
  m.i32(2);
  // Values in member order; ids 3.. as arrays and the string are met.
  m.i32(s.difficulty).i32(s.difficulty_prev).i32(s.coins).i32(s.gems).i32(s.keys).i32(s.fires).i32(s.stars);
  // Record type 9 is a reference. The class record holds only the id 3 for lvls, and the array
  // itself comes after the last member.
  m.i32(s.free_coins).i32(s.free_gems).u8(9).i32(3);
  m.i32(s.cur_rank).i32(s.cur_lvl_number).i32(s.cur_season_id).i32(s.cur_season_lvl_id).i32(s.next_season_id);
  m.u8(9).i32(4).u8(9).i32(5).i32(s.prev_season_index).u8(9).i32(6).u8(9).i32(7).i32(s.cur_skin_tab);
  // The absent results is a null record (10) and uses up no id, so last_day gets 9 right after the
  // 8 of cur_reward.
  m.u8(9).i32(8).i32(s.cur_reward_progress).i32(s.cur_reward_count).u8(10).i32(s.days);
  // Unlike the arrays, the string is written in place, as record type 6 with its id and text.
  m.u8(6).i32(9).str(*s.last_day).i32(s.rate_app).f32(s.SkinScrolBody).f32(s.SkinScrolBall);
  m.f32(s.ControlSensetivity).i32(s.EndlessBest).i32(s.cur_version);
  // The arrays, in member order.
  m.intArray(3, {4, 17, 99});
  // Booleans take one byte each, so this array has 512 bytes of values.
  m.u8(15).i32(4).i32(512).u8(Boolean);
  for (bool v : *s.seasons_done) m.u8(v);
  m.u8(15).i32(5).i32(64).u8(Int32);
  for (int32_t v : *s.prev_seasons) m.i32(v);
  // Record type 7 describes the matrix: id 6, array kind 2 (rectangular), rank 2, lengths 2 and
  // 100, then the element's binary and primitive type. The 200 values follow row by row.
  m.u8(7).i32(6).u8(2).i32(2).i32(2).i32(100).u8(Primitive).u8(Int32);
  for (int32_t v : s.skins_unlock->values) m.i32(v);
  m.intArray(7, {14, 22}).intArray(8, {1, 33}).end();

  EXPECT_EQ(SaveFile::Write(s), m.b);
}

TEST(SaveFileTest, AbsentArraysAndStringAreNullsAndTakeNoId) {
  SaveData s = SaveFixtures::Full();
  s.lvls.reset();
  s.last_day.reset();
  std::string error;
  const auto back = Read(SaveFixtures::Bytes(SaveFile::Write(s)), error);
  ASSERT_TRUE(back) << error;
  // The members that were reset must come back absent; an empty array or string in their place
  // would not be equal.
  EXPECT_EQ(*back, s);
  // seasons_done, now the first array met, takes id 3.
  const std::string bytes = SaveFile::Write(s);
  EXPECT_NE(bytes.find(Msg().u8(15).i32(3).i32(512).b), std::string::npos);
}

TEST(SaveFileTest, RoundTripKeepsEveryMember) {
  const SaveData s = SaveFixtures::Full();
  std::string error;
  const auto back = Read(SaveFixtures::Bytes(SaveFile::Write(s)), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, s);
  EXPECT_FALSE(back->results);
}

TEST(SaveFileTest, BytesAfterTheMessageEndAreIgnored) {
  // Skipping the 17 header bytes makes the leftover begin with a library record whose id 2 is
  // already taken. A reader that went on past the end record would refuse it as a duplicate.
  const std::string message = SaveFile::Write(SaveFixtures::Full());
  // An older, longer save left behind: the rest of its bytes follow the new message end.
  std::string longer = message + std::string(message.begin() + 17, message.end()) + "\xff\x00junk";
  std::string error;
  const auto back = Read(SaveFixtures::Bytes(longer), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, SaveFixtures::Full());
}

TEST(SaveFileTest, ReadsAFileWrittenByMono) {
  // Written by tests/mono/SavePeer.cs "write": its PeerFixture, with results filled and lvls absent.
  std::ifstream in(std::string(EZ_SOURCE_DIR) + "/tests/state/data/mono_peer_fixture.dat", std::ios::binary);
  ASSERT_TRUE(in);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  const auto s = Read(bytes, error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->difficulty, 2);
  EXPECT_EQ(s->coins, 123456);
  EXPECT_EQ(s->gems, -7);
  EXPECT_FALSE(s->lvls);
  EXPECT_EQ(s->cur_season_id, 8);
  ASSERT_TRUE(s->seasons_done);
  EXPECT_EQ(s->seasons_done->size(), 512u);
  // Checks the last index and a set entry beside a clear one, which a shift by one would expose.
  EXPECT_TRUE((*s->seasons_done)[10] && (*s->seasons_done)[511] && !(*s->seasons_done)[9]);
  ASSERT_TRUE(s->skins_unlock);
  EXPECT_EQ(s->skins_unlock->rows, 2);
  EXPECT_EQ(s->skins_unlock->cols, 100);
  // With 100 columns, index 99 is row 0, column 99 and index 142 is row 1, column 42: the same
  // pair as cur_skin below.
  EXPECT_EQ(s->skins_unlock->values[99], 1);
  EXPECT_EQ(s->skins_unlock->values[142], 1);
  EXPECT_EQ(*s->cur_skin, (std::vector<int32_t>{99, 42}));
  EXPECT_EQ(*s->results, (std::vector<float>{0.5f, -2.25f, 1e-7f}));
  EXPECT_EQ(*s->last_day, "-8585477344854775808");
  EXPECT_EQ(s->SkinScrolBody, 0.1f);
  // -0 and 0 compare equal, so only the sign bit shows that the sign came through.
  EXPECT_TRUE(std::signbit(s->SkinScrolBall));
  EXPECT_EQ(s->ControlSensetivity, 2.5f);
  EXPECT_EQ(s->cur_version, 1);
}

// In the untyped case every value brings its own record: 8 is a boxed Int32 of 77, and 13 with
// count 2 is a null run that covers both lvls and cur_skin. In the string case last_day refers to
// id 5 before the string with that id has been read, so references can be resolved only once the
// whole message is in.
TEST(SaveFileTest, AcceptsOtherWellFormedShapes) {
  // In the case that reuses metadata, an object array (16) holds a first SaveData, id 8, with
  // coins 2. Record type 1 then gives the root, id 1, the class of object 8 and its own coins 40.
  // Reading 40 shows that the header's root id picks the object, not the first fitting class.
  const struct {
    const char* name;
    Msg msg;
    int32_t coins;
  } cases[] = {
      {"any library name", CoinsOnly(5).end(), 5},
      {"members without types, values as boxed primitives and null runs",
       Msg().header().library().u8(3).i32(1).str("SaveData").i32(3).str("coins").str("lvls").str("cur_skin").i32(2)
           .u8(8).u8(Int32).i32(77).u8(13).u8(2).end(), 77},
      {"system class record without a library",
       Msg().header().u8(4).i32(1).str("SaveData").i32(1).str("coins").u8(Primitive).u8(Int32).i32(9).end(), 9},
      {"root reusing the metadata of an earlier class",
       Msg().header().library().u8(16).i32(7).i32(1).u8(5).i32(8).str("SaveData").i32(1).str("coins").u8(Primitive)
           .u8(Int32).i32(2).i32(1).u8(1).i32(1).i32(8).i32(40).end(), 40},
      {"library record between values, string by reference",
       Msg().header().library().typedClass(1, "SaveData", {{"coins", Primitive, Int32}, {"last_day", StringType, -1}})
           .i32(3).u8(12).i32(4).str("Elsewhere").u8(9).i32(5).u8(6).i32(5).str("x").end(), 3},
      {"unknown members of other types",
       Msg().header().library().typedClass(1, "SaveData", {{"extra", Primitive, Int64}, {"coins", Primitive, Int32}})
           .i32(1).i32(0).i32(6).end(), 6},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto s = Read(c.msg.bytes(), error);
    ASSERT_TRUE(s) << c.name << ": " << error;
    EXPECT_EQ(s->coins, c.coins) << c.name;
    EXPECT_FALSE(s->lvls) << c.name;
  }
}

TEST(SaveFileTest, NestingAndHugeNullRunsNeedNoRecursionOrMemory) {
  // 200 000 object arrays, each holding the next in place, then a 2^31-1 element null run.
  Msg m;
  m.header();
  constexpr int Depth = 200000;
  // Each level costs 9 bytes and its single element is the next record, so a reader that called
  // itself per level would be 200 000 calls deep.
  for (int i = 0; i < Depth; ++i) m.u8(16).i32(100 + i).i32(1);
  // The innermost array claims 2^31-1 elements and fills them with one 5-byte null run. That
  // completes it and with it every array around it, so the library and class that follow stand at
  // the top level again.
  m.u8(16).i32(99).i32(INT32_MAX).u8(14).i32(INT32_MAX);
  m.library().typedClass(1, "SaveData", {{"coins", Primitive, Int32}}).i32(12).end();
  std::string error;
  const auto s = Read(m.bytes(), error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->coins, 12);
}

TEST(SaveFileTest, ObjectsSharingAWideClassCostNoMoreThanTheirBytes) {
  // One class of 2 000 untyped members, then 2 000 objects reusing it, each filled by one
  // null run: 14 bytes apiece, which must not each hold 2 000 member slots.
  constexpr int Width = 2000, Copies = 2000;
  Msg m;
  m.header().library().u8(3).i32(10).str("Wide").i32(Width);
  for (int i = 0; i < Width; ++i) m.str("m" + std::to_string(i));
  // The 2 is the library id that ends the class record; the null run then fills the first object
  // of the class.
  m.i32(2).u8(14).i32(Width);
  for (int i = 0; i < Copies; ++i) m.u8(1).i32(100 + i).i32(10).u8(14).i32(Width);
  m.typedClass(1, "SaveData", {{"coins", Primitive, Int32}}).i32(3).end();
  const auto bytes = m.bytes();
  NrbfMessage msg;
  std::string error;
  // Parses directly, because the slots kept per object cannot be seen through SaveFile::Read.
  ASSERT_TRUE(NrbfReader::Parse(bytes, msg, error)) << error;
  size_t slots = 0;
  for (const NrbfObject& o : msg.objects) slots += o.members.size();
  // One slot per member would make 2 001 x 2 000, about 4 million, from a message of some 39 000
  // bytes. The bound ties the slots kept to the size of the input.
  EXPECT_LE(slots, bytes.size());
  const auto s = Read(bytes, error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->coins, 3);
}

TEST(SaveFileTest, RefusesBadBytesWithAReason) {
  // Several cases stop right after the bad record, without an end record. They still expect their
  // own reason, such as "duplicate library id 2", so the fault must be reported where it is met
  // and not turn into "truncated" later. Cases about references or the root have an end record,
  // since those can be judged only on a whole message.
  const struct {
    const char* name;
    Msg msg;
    const char* reason;
  } cases[] = {
      {"empty", Msg(), "truncated"},
      {"no header", Msg().u8(12).i32(2).str("x"), "no serialization header"},
      {"other version", Msg().u8(0).i32(1).i32(-1).i32(2).i32(0), "unsupported format version 2.0"},
      {"no message end", CoinsOnly(1), "truncated"},
      {"unknown record type", CoinsOnly(1).u8(99), "unknown record type 99"},
      {"remoting call", CoinsOnly(1).u8(21), "unsupported record type 21"},
      {"reference outside any object", CoinsOnly(1).u8(9).i32(1), "outside any object"},
      {"string longer than the bytes left", Msg().header().u8(12).i32(2).u8(0x7f).raw("abc"), "larger than"},
      {"array longer than the bytes left", CoinsOnly(1).u8(15).i32(3).i32(100000000).u8(Int32).i32(0), "larger than"},
      {"member count larger than the bytes left", Msg().header().library().u8(5).i32(1).str("SaveData").i32(1 << 30),
       "larger than"},
      {"negative array length", CoinsOnly(1).u8(15).i32(3).i32(-1).u8(Int32), "negative"},
      {"unsupported primitive type", CoinsOnly(1).u8(15).i32(3).i32(1).u8(18), "unsupported primitive type 18"},
      {"unknown binary type", Msg().header().library().u8(5).i32(1).str("SaveData").i32(1).str("a").u8(9), "binary type 9"},
      {"reference to a missing id",
       Msg().header().library().typedClass(1, "SaveData", {{"lvls", PrimitiveArray, Int32}}).u8(9).i32(77).end(),
       "missing object id 77"},
      {"reference to a missing library", Msg().header().typedClass(1, "SaveData", {{"coins", Primitive, Int32}}, 5).i32(1).end(),
       "missing library id 5"},
      {"duplicate ids", CoinsOnly(1).intArray(3, {1}).intArray(3, {2}).end(), "duplicate object id 3"},
      {"duplicate library ids", Msg().header().library(2).library(2), "duplicate library id 2"},
      {"null run beyond its object", Msg().header().u8(16).i32(3).i32(2).u8(13).u8(3), "overruns"},
      {"root missing", Msg().header(4).library().end(), "root object id 4 is missing"},
      {"root of another class", Msg().header().library().typedClass(1, "GameData", {}).end(), "not a SaveData"},
      {"member of the wrong primitive type",
       Msg().header().library().typedClass(1, "SaveData", {{"coins", Primitive, Int64}}).i32(1).i32(0).end(),
       "member coins has the wrong type"},
      {"array member of the wrong element type",
       Msg().header().library().typedClass(1, "SaveData", {{"lvls", PrimitiveArray, Int32}}).u8(9).i32(3)
           .u8(15).i32(3).i32(3).u8(Boolean).u8(0).u8(1).u8(0).end(),
       "member lvls has the wrong type"},
      {"string member holding an array",
       Msg().header().library().typedClass(1, "SaveData", {{"last_day", StringType, -1}}).u8(9).i32(3)
           .intArray(3, {1}).end(),
       "member last_day has the wrong type"},
      {"member named twice",
       Msg().header().library().typedClass(1, "SaveData", {{"coins", Primitive, Int32}, {"coins", Primitive, Int32}})
           .i32(1).i32(2).end(),
       "member coins appears twice"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Read(c.msg.bytes(), error)) << c.name;
    // The listed reason is a part of the message, which leaves the wording around it free to
    // change. The text must stay on one line, even where it quotes something from the file.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": got \"" << error << "\"";
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
  }
}

TEST(SaveFileTest, AMemberNameFromTheFileIsQuotedEscaped) {
  // The Mono fixture with next_season_id and cur_lvl_number both renamed "next_season_\n\x1b":
  // the shape of the input the save-reader fuzzer found, whose refusal once took two log lines.
  std::ifstream in(std::string(EZ_SOURCE_DIR) + "/tests/state/data/member_name_newline.dat", std::ios::binary);
  ASSERT_TRUE(in);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  EXPECT_FALSE(Read(bytes, error));
  // The expected text holds a backslash and an n, then a backslash and x1b, as visible characters.
  // The refusal itself is the duplicate name, which also shows that names are compared after
  // reading, not after escaping alone.
  EXPECT_EQ(error, "member next_season_\\n\\x1b appears twice");
}

TEST(SaveFileTest, EveryCutOfAGoodMessageIsRefused) {
  const std::string message = SaveFile::Write(SaveFixtures::Full());
  // Runs from the empty input to the message without its last byte. That longest cut has every
  // value and lacks only the end record, and must be refused all the same.
  for (size_t n = 0; n < message.size(); ++n) {
    std::string error;
    EXPECT_FALSE(Read(SaveFixtures::Bytes(message.substr(0, n)), error)) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
}
