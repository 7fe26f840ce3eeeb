/*
 * Checks that the in-memory DWG filers give back what was written, in order, and refuse reads that
 * do not match the item at hand. A table of value kinds, each with a writer and a checking reader,
 * drives the tests of round trips, misreads, kept statuses and truncated streams. Those tests
 * write the whole table, rewind, and read it back, since reading and writing share one position.
 * The remaining tests write single items to pin down widths, stream bytes, seeking, versions and
 * the hook that ids pass through.
 */
#include "filer/memorydwgfiler.h"

#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gescl3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"
#include "rx/acutmem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

using plat::IdKind;
using plat::MemoryDwgFiler;

namespace {

// Ids that are only compared, never followed.
AcDbObjectId fakeId(Adesk::IntPtr n)
{
  AcDbObjectId id;
  // Different n give different ids, so a mix-up of two ids shows in a comparison.
  id.setFromOldId(n * 16);
  return id;
}

// One kind of value: how to write it and how to read it back and check it.
struct Kind {
  // Printed when a check fails, to tell which entry of the table it was.
  std::string name;
  std::function<Acad::ErrorStatus(AcDbDwgFiler&)> write;
  // The reader can only lower ok and never raises it, so the caller has to set it to true first.
  std::function<Acad::ErrorStatus(AcDbDwgFiler&, bool&)> read;  // ok: the value read is the one written
};

// The order of the entries matters: the misread test pairs each with the one three places on,
// wrapping at the end, and needs the two to differ in tag. A new entry must keep such pairs apart,
// so the signed and unsigned forms of one width stand next to each other.
std::vector<Kind> everyKind()
{
  // Static, so that the lambdas can use it without a capture and after this function has returned,
  // and so that the Address entry compares the same address on each call. The zeros inside would
  // cut the block short if it were handled as a C string.
  static const char bytes[5] = {1, 0, 2, 0, 3};
  return {
      {"Int8", [](AcDbDwgFiler& f) { return f.writeInt8(-5); },
       [](AcDbDwgFiler& f, bool& ok) { Adesk::Int8 v = 0; auto es = f.readInt8(&v); ok = ok && (v) == (-5); return es; }},
      {"UInt8", [](AcDbDwgFiler& f) { return f.writeUInt8(250); },
       [](AcDbDwgFiler& f, bool& ok) { Adesk::UInt8 v = 0; auto es = f.readUInt8(&v); ok = ok && (v) == (250); return es; }},
      {"Int16", [](AcDbDwgFiler& f) { return f.writeInt16(-300); },
       [](AcDbDwgFiler& f, bool& ok) { Adesk::Int16 v = 0; auto es = f.readInt16(&v); ok = ok && (v) == (-300); return es; }},
      {"UInt16", [](AcDbDwgFiler& f) { return f.writeUInt16(65000); },
       [](AcDbDwgFiler& f, bool& ok) { Adesk::UInt16 v = 0; auto es = f.readUInt16(&v); ok = ok && (v) == (65000); return es; }},
      {"Int32", [](AcDbDwgFiler& f) { return f.writeInt32(-70000); },
       [](AcDbDwgFiler& f, bool& ok) { Adesk::Int32 v = 0; auto es = f.readInt32(&v); ok = ok && (v) == (-70000); return es; }},
      {"UInt32", [](AcDbDwgFiler& f) { return f.writeUInt32(4000000000u); },
       [](AcDbDwgFiler& f, bool& ok) { Adesk::UInt32 v = 0; auto es = f.readUInt32(&v); ok = ok && (v) == (4000000000u); return es; }},
      {"Int64", [](AcDbDwgFiler& f) { return f.writeInt64(-(1LL << 40)); },
       [](AcDbDwgFiler& f, bool& ok) { Adesk::Int64 v = 0; auto es = f.readInt64(&v); ok = ok && (v) == (-(1LL << 40)); return es; }},
      {"UInt64", [](AcDbDwgFiler& f) { return f.writeUInt64(~0ull - 1); },
       [](AcDbDwgFiler& f, bool& ok) { Adesk::UInt64 v = 0; auto es = f.readUInt64(&v); ok = ok && (v) == (~0ull - 1); return es; }},
      {"Bool", [](AcDbDwgFiler& f) { return f.writeBool(true); },
       [](AcDbDwgFiler& f, bool& ok) { bool v = false; auto es = f.readBool(&v); ok = ok && (v); return es; }},
      {"Boolean keeps its value", [](AcDbDwgFiler& f) { return f.writeBoolean(26); },
       [](AcDbDwgFiler& f, bool& ok) { Adesk::Boolean v = 0; auto es = f.readBoolean(&v); ok = ok && (v) == (26); return es; }},
      {"Double", [](AcDbDwgFiler& f) { return f.writeDouble(0.1); },
       [](AcDbDwgFiler& f, bool& ok) { double v = 0; auto es = f.readDouble(&v); ok = ok && (v) == (0.1); return es; }},
      {"Point2d", [](AcDbDwgFiler& f) { return f.writePoint2d(AcGePoint2d(1, -2)); },
       [](AcDbDwgFiler& f, bool& ok) { AcGePoint2d v; auto es = f.readPoint2d(&v); ok = ok && (v.x) == (1); ok = ok && (v.y) == (-2); return es; }},
      {"Point3d", [](AcDbDwgFiler& f) { return f.writePoint3d(AcGePoint3d(1, 2, 3)); },
       [](AcDbDwgFiler& f, bool& ok) { AcGePoint3d v; auto es = f.readPoint3d(&v); ok = ok && (v.z) == (3); ok = ok && (v.y) == (2); return es; }},
      {"Vector2d", [](AcDbDwgFiler& f) { return f.writeVector2d(AcGeVector2d(4, 5)); },
       [](AcDbDwgFiler& f, bool& ok) { AcGeVector2d v; auto es = f.readVector2d(&v); ok = ok && (v.x) == (4); ok = ok && (v.y) == (5); return es; }},
      {"Vector3d", [](AcDbDwgFiler& f) { return f.writeVector3d(AcGeVector3d(6, 7, 8)); },
       [](AcDbDwgFiler& f, bool& ok) { AcGeVector3d v; auto es = f.readVector3d(&v); ok = ok && (v.x) == (6); ok = ok && (v.z) == (8); return es; }},
      {"Scale3d", [](AcDbDwgFiler& f) { return f.writeScale3d(AcGeScale3d(2, 3, 4)); },
       [](AcDbDwgFiler& f, bool& ok) { AcGeScale3d v; auto es = f.readScale3d(&v); ok = ok && (v.sx) == (2); ok = ok && (v.sz) == (4); return es; }},
      {"String from a pointer", [](AcDbDwgFiler& f) { return f.writeString(L"B\u00fcgel \U0001D11E"); },
       [](AcDbDwgFiler& f, bool& ok) {
         ACHAR* v = nullptr;
         auto es = f.readString(&v);
         // The text mixes a Latin-1 letter with a character beyond 16 bits, which takes two units
         // in the stream.
         ok = ok && v && std::wcscmp(v, L"B\u00fcgel \U0001D11E") == 0;
         // The string handed out through a pointer belongs to the caller, who releases it with
         // acutDelBuffer.
         acutDelBuffer(v);
         return es;
       }},
      {"String from an AcString", [](AcDbDwgFiler& f) { return f.writeString(AcString(L"\U0001F600")); },
       [](AcDbDwgFiler& f, bool& ok) { AcString v(L"old"); auto es = f.readString(v); ok = ok && v.kwszPtr() && std::wcscmp(v.kwszPtr(), L"\U0001F600") == 0; return es; }},
      {"Bytes", [](AcDbDwgFiler& f) { return f.writeBytes(bytes, sizeof bytes); },
       [](AcDbDwgFiler& f, bool& ok) {
         char v[5] = {};
         auto es = f.readBytes(v, sizeof v);
         ok = ok && std::memcmp(v, bytes, sizeof v) == 0;
         return es;
       }},
      {"BChunk", [](AcDbDwgFiler& f) { ads_binary c{3, const_cast<char*>("xyz")}; return f.writeBChunk(c); },
       [](AcDbDwgFiler& f, bool& ok) {
         ads_binary c{0, nullptr};
         auto es = f.readBChunk(&c);
         ok = ok && (c.clen) == (3);
         ok = ok && c.buf && std::string(c.buf, 3) == "xyz";
         acdbFree(c.buf);  // the reader's to release
         return es;
       }},
      {"Handle", [](AcDbDwgFiler& f) { return f.writeAcDbHandle(AcDbHandle(0x1F2E3D4C5Bull)); },
       [](AcDbDwgFiler& f, bool& ok) { AcDbHandle v; auto es = f.readAcDbHandle(&v); ok = ok && (v.value()) == (0x1F2E3D4C5Bull); return es; }},
      {"HardOwnershipId", [](AcDbDwgFiler& f) { return f.writeHardOwnershipId(fakeId(1)); },
       [](AcDbDwgFiler& f, bool& ok) { AcDbHardOwnershipId v; auto es = f.readHardOwnershipId(&v); ok = ok && (v) == (fakeId(1)); return es; }},
      {"SoftOwnershipId", [](AcDbDwgFiler& f) { return f.writeSoftOwnershipId(fakeId(2)); },
       [](AcDbDwgFiler& f, bool& ok) { AcDbSoftOwnershipId v; auto es = f.readSoftOwnershipId(&v); ok = ok && (v) == (fakeId(2)); return es; }},
      {"HardPointerId", [](AcDbDwgFiler& f) { return f.writeHardPointerId(fakeId(3)); },
       [](AcDbDwgFiler& f, bool& ok) { AcDbHardPointerId v; auto es = f.readHardPointerId(&v); ok = ok && (v) == (fakeId(3)); return es; }},
      {"SoftPointerId", [](AcDbDwgFiler& f) { return f.writeSoftPointerId(AcDbObjectId::kNull); },
       [](AcDbDwgFiler& f, bool& ok) { AcDbSoftPointerId v = fakeId(9); auto es = f.readSoftPointerId(&v); ok = ok && (v.isNull()); return es; }},
      {"Address", [](AcDbDwgFiler& f) { return f.writeAddress(&bytes); },
       [](AcDbDwgFiler& f, bool& ok) { void* v = nullptr; auto es = f.readAddress(&v); ok = ok && (v) == (&bytes); return es; }},
  };
}

}  // namespace

TEST(DwgFiler, EveryKindReadsBackInOrder)
{
  const auto kinds = everyKind();
  MemoryDwgFiler filer;
  EXPECT_EQ(filer.filerType(), AcDb::kCopyFiler);
  for (const auto& k : kinds) EXPECT_EQ(k.write(filer), Acad::eOk) << k.name;
  // Positions count items, not bytes: a point or a string moves the position by one, just as a
  // bool does.
  EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(kinds.size()));
  filer.rewind();
  for (const auto& k : kinds) {
    // Set afresh for each kind, so one wrong value does not make the later ones fail as well.
    bool ok = true;
    EXPECT_EQ(k.read(filer, ok), Acad::eOk) << k.name;
    EXPECT_TRUE(ok) << k.name;
  }
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
}

TEST(DwgFiler, MisreadFailsAtThatItemAndStaysFailed)
{
  // At every position, a reader of another kind (three kinds further on in
  // the table, never one of the same tag) fails there; the items before it
  // read well.
  const auto kinds = everyKind();
  const std::size_t n = kinds.size();
  for (std::size_t at = 0; at < n; ++at) {
    // A new filer for each position, as the failed read below leaves its status behind.
    MemoryDwgFiler filer;
    for (const auto& k : kinds) k.write(filer);
    filer.rewind();
    bool ok = true;
    for (std::size_t i = 0; i < at; ++i) ASSERT_EQ(kinds[i].read(filer, ok), Acad::eOk) << kinds[i].name;
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
    // With 26 kinds, position 24 wraps to entry (24 + 3) % 26 = 1, so a soft pointer id is read as
    // a UInt8.
    EXPECT_EQ(kinds[(at + 3) % n].read(filer, ok), Acad::eDwgObjectImproperlyRead) << kinds[at].name;
    EXPECT_EQ(filer.filerStatus(), Acad::eDwgObjectImproperlyRead);
    EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(at));  // still at the item that failed
    // Every later read fails with the status kept, the right one too,
    // until the status is reset; then the right reader gets the item.
    EXPECT_EQ(kinds[at].read(filer, ok), Acad::eDwgObjectImproperlyRead) << kinds[at].name;
    // The refused read with the right reader neither cleared the status nor moved the position.
    EXPECT_EQ(filer.filerStatus(), Acad::eDwgObjectImproperlyRead);
    EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(at));
    filer.resetFilerStatus();
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
    EXPECT_EQ(kinds[at].read(filer, ok), Acad::eOk) << kinds[at].name;
  }
}

TEST(DwgFiler, AStatusAReaderSetsStaysAndEveryLaterReadFailsWithIt)
{
  // A part's reader refusing its record (here as newer) while items are
  // left: the reader that reads on gets none of them, and the refusal is
  // what every read answers, whatever is set after it.
  const auto kinds = everyKind();
  MemoryDwgFiler filer;
  for (const auto& k : kinds) k.write(filer);
  filer.rewind();
  bool ok = true;
  ASSERT_EQ(kinds[0].read(filer, ok), Acad::eOk);
  // Set from outside after one good read; no read has failed at this point.
  filer.setFilerStatus(Acad::eMakeMeProxy);
  for (std::size_t i = 1; i < kinds.size(); ++i)
    EXPECT_EQ(kinds[i].read(filer, ok), Acad::eMakeMeProxy) << kinds[i].name;
  filer.setFilerStatus(Acad::eDwgObjectImproperlyRead);
  // Setting eOk does not clear a failure; only resetFilerStatus does.
  filer.setFilerStatus(Acad::eOk);
  EXPECT_EQ(filer.filerStatus(), Acad::eMakeMeProxy);
  // Only the first item was consumed, so the refused reads did not move the position either.
  EXPECT_EQ(filer.tell(), 1);
  filer.resetFilerStatus();
  // The refused reads compared values they never received, which may have lowered ok.
  ok = true;
  EXPECT_EQ(kinds[1].read(filer, ok), Acad::eOk);
  EXPECT_TRUE(ok);
}

TEST(DwgFiler, TruncatedStreamFailsWithoutOverread)
{
  const auto kinds = everyKind();
  MemoryDwgFiler writer;
  for (const auto& k : kinds) k.write(writer);
  // A reference into the writer's stream, so the writer has to outlive the loop and must not be
  // written to again.
  const std::vector<std::uint8_t>& full = writer.stream().bytes();

  // Cuts at 0, 3, 6 and so on fall between items as well as inside tags, lengths and values.
  for (std::size_t cut = 0; cut < full.size(); cut += 3) {
    MemoryDwgFiler reader;
    // The reader owns a vector of exactly cut bytes, so a read past the cut would leave the vector
    // instead of finding the old data.
    reader.stream() = plat::ItemStream(std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
    std::size_t good = 0;
    for (const auto& k : kinds) {
      bool ok = true;
      // The first failure ends the pass; the items before it must have come back with their right
      // values.
      if (k.read(reader, ok) != Acad::eOk) break;
      EXPECT_TRUE(ok) << k.name << " before a cut at " << cut;
      ++good;
    }
    // At least one byte is missing at each cut, so the last item can never be complete.
    EXPECT_LT(good, kinds.size()) << cut;
    EXPECT_EQ(reader.filerStatus(), Acad::eDwgObjectImproperlyRead) << cut;
  }
}

TEST(DwgFiler, SignednessOfEqualWidthIsAcceptedOtherWidthsAreNot)
{
  MemoryDwgFiler filer;
  // The same bits under the other sign: 65535 is 0xFFFF and reads as -1, 0xFFFFFFFE reads as -2,
  // and the Int8 -1 reads as 255.
  filer.writeUInt16(65535);
  filer.writeUInt32(0xFFFFFFFEu);
  filer.writeInt8(-1);
  filer.writeInt16(7);
  filer.rewind();
  Adesk::Int16 i16 = 0;
  Adesk::Int32 i32 = 0;
  Adesk::UInt8 u8 = 0;
  EXPECT_EQ(filer.readInt16(&i16), Acad::eOk);
  EXPECT_EQ(i16, -1);
  EXPECT_EQ(filer.readInt32(&i32), Acad::eOk);
  EXPECT_EQ(i32, -2);
  EXPECT_EQ(filer.readUInt8(&u8), Acad::eOk);
  EXPECT_EQ(u8, 255);
  // The item left is the 16-bit 7, which a 32-bit read must refuse instead of widening.
  EXPECT_EQ(filer.readInt32(&i32), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(i32, -2);  // unchanged
}

TEST(DwgFiler, StringsAreUtf16LittleEndianInTheStream)
{
  MemoryDwgFiler filer;
  filer.writeString(L"\u00e9\U0001F600");
  // The first character takes one 16-bit unit, 00E9, and U+1F600 takes two, D83D and DE00. That
  // makes three units, each low byte first, with the 3 standing ahead of them in four bytes.
  const std::vector<std::uint8_t> expected = {17, 3, 0, 0, 0, 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE};
  EXPECT_EQ(filer.stream().bytes(), expected);

  // Starts out as a pointer that is not null, so the check below proves that the failed read set
  // it to null. A caller may then pass it on for release without having tested the status.
  ACHAR* text = reinterpret_cast<ACHAR*>(1);
  filer.rewind();
  filer.writeInt32(1);  // replaces the string
  filer.rewind();
  EXPECT_EQ(filer.readString(&text), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(text, nullptr);
}

TEST(DwgFiler, BlocksCheckSizeAndOwnership)
{
  MemoryDwgFiler filer;
  const char data[3] = {'a', 'b', 'c'};
  EXPECT_EQ(filer.writeBytes(data, 3), Acad::eOk);
  EXPECT_EQ(filer.writeBytes(nullptr, 2), Acad::eInvalidInput);
  ads_binary empty{0, nullptr};
  // An empty chunk with no buffer is valid and takes an item of its own, unlike a negative length.
  EXPECT_EQ(filer.writeBChunk(empty), Acad::eOk);
  ads_binary bad{-1, nullptr};
  EXPECT_EQ(filer.writeBChunk(bad), Acad::eInvalidInput);
  // Only the two accepted writes left items; the refused ones added nothing.
  EXPECT_EQ(filer.tell(), 2);
  filer.rewind();

  char four[4] = {};
  EXPECT_EQ(filer.readBytes(four, 4), Acad::eDwgObjectImproperlyRead);  // not the size written
  filer.resetFilerStatus();
  char three[3] = {};
  // The refused read left the block in place, so asking for the right size after the reset still
  // gets it.
  EXPECT_EQ(filer.readBytes(three, 3), Acad::eOk);
  // The length starts at 5, so that the 0 found afterwards must have come from the read.
  ads_binary chunk{5, nullptr};
  EXPECT_EQ(filer.readBChunk(&chunk), Acad::eOk);
  EXPECT_EQ(chunk.clen, 0);
  EXPECT_EQ(chunk.buf, nullptr);
}

TEST(DwgFiler, SeekAndTellCountItems)
{
  MemoryDwgFiler filer;
  // Item i holds i * 10, so a value read tells which position it came from.
  for (Adesk::Int32 i = 0; i < 5; ++i) filer.writeInt32(i * 10);
  EXPECT_EQ(filer.seek(1, AcDb::kSeekFromStart), Acad::eOk);
  Adesk::Int32 v = 0;
  filer.readInt32(&v);
  EXPECT_EQ(v, 10);
  // Reading item 1 moved the position to 2, which is the mark to come back to.
  const Adesk::Int64 mark = filer.tell();
  EXPECT_EQ(mark, 2);
  filer.readInt32(&v);
  EXPECT_EQ(filer.seek(mark, AcDb::kSeekFromStart), Acad::eOk);  // replay
  filer.readInt32(&v);
  EXPECT_EQ(v, 20);
  // One before the end of five items is item 4, which holds 40.
  EXPECT_EQ(filer.seek(-1, AcDb::kSeekFromEnd), Acad::eOk);
  filer.readInt32(&v);
  EXPECT_EQ(v, 40);
  // The last read left the position at 5, and two back from there is 3.
  EXPECT_EQ(filer.seek(-2, AcDb::kSeekFromCurrent), Acad::eOk);
  EXPECT_EQ(filer.tell(), 3);
  // Position 6 would lie past the end, 3 - 6 = -3 before the start, and 7 is not one of the
  // origins used above. Each such seek is refused and the position stays at 3.
  EXPECT_EQ(filer.seek(1, AcDb::kSeekFromEnd), Acad::eInvalidInput);
  EXPECT_EQ(filer.seek(-6, AcDb::kSeekFromCurrent), Acad::eInvalidInput);
  EXPECT_EQ(filer.seek(0, 7), Acad::eInvalidInput);
  EXPECT_EQ(filer.tell(), 3);
}

TEST(DwgFiler, TypesVersionsAndDatabase)
{
  EXPECT_EQ(plat::IdDwgFiler().filerType(), AcDb::kIdFiler);
  EXPECT_EQ(plat::PurgeDwgFiler().filerType(), AcDb::kPurgeFiler);
  MemoryDwgFiler filer(AcDb::kUndoFiler);
  EXPECT_EQ(filer.filerType(), AcDb::kUndoFiler);
  filer.setFilerType(AcDb::kPageFiler);
  EXPECT_EQ(filer.filerType(), AcDb::kPageFiler);
  EXPECT_EQ(filer.database(), nullptr);
  auto* db = reinterpret_cast<AcDbDatabase*>(0x100);  // only handed back
  filer.setDatabase(db);
  EXPECT_EQ(filer.database(), db);
  EXPECT_TRUE(filer.isKindOf(AcDbDwgFiler::desc()));
  EXPECT_EQ(AcDbDwgFiler::cast(&filer), &filer);

  AcDb::AcDbDwgVersion ver{};
  AcDb::MaintenanceReleaseVersion maint{};
  filer.dwgVersion(ver, maint);
  EXPECT_EQ(ver, 31);
  EXPECT_EQ(maint, 81);
  // A version set on the filer replaces the one it started with, for this filer alone.
  filer.setDwgVersion(AcDb::kDHL_1015, AcDb::kMRelease0);
  filer.dwgVersion(ver, maint);
  EXPECT_EQ(ver, 23);
  EXPECT_EQ(maint, 0);

  // The current version is shared by the filers made after it is set, so it is put back before the
  // test ends; otherwise later tests that expect the default would see the old one.
  plat::setCurrentDwgVersion(AcDb::kDHL_1014, AcDb::kMRelease0);
  MemoryDwgFiler older;
  older.dwgVersion(ver, maint);
  plat::setCurrentDwgVersion(AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent);
  EXPECT_EQ(ver, 21);
}

namespace {
// A clone filer as the database builds them: ids are mapped on reading.
class MappingFiler : public MemoryDwgFiler {
public:
  MappingFiler() : MemoryDwgFiler(AcDb::kDeepCloneFiler) {}
  // The kind of each id read, in reading order; writes are not recorded.
  std::vector<IdKind> seen;

protected:
  // Ids pass through here on writing too. They must go out unchanged there, or the mapping would
  // be applied before the reading side sees the id.
  AcDbObjectId translateId(const AcDbObjectId& id, IdKind kind, bool reading) override
  {
    if (!reading) return id;
    seen.push_back(kind);
    // Only id 1 has a counterpart, 100; other ids come back as they are.
    return id == fakeId(1) ? fakeId(100) : id;
  }
};
}  // namespace

TEST(DwgFiler, IdsGoThroughTheTranslationHook)
{
  MappingFiler filer;
  filer.writeHardOwnershipId(fakeId(1));
  filer.writeSoftPointerId(fakeId(2));
  filer.rewind();
  AcDbHardOwnershipId owned;
  AcDbSoftPointerId pointer;
  EXPECT_EQ(filer.readHardOwnershipId(&owned), Acad::eOk);
  EXPECT_EQ(filer.readSoftPointerId(&pointer), Acad::eOk);
  // Id 1 was mapped on its way in, while id 2 has no mapping and comes back unchanged.
  EXPECT_EQ(owned, fakeId(100));
  EXPECT_EQ(pointer, fakeId(2));
  // The hook is told which read call asked, so a subclass can treat owned ids differently from
  // pointers.
  EXPECT_EQ(filer.seen, (std::vector<IdKind>{IdKind::HardOwnership, IdKind::SoftPointer}));

  // Of five ids written, only 5 and 8 are kept: the soft pointer, the null id and the owned id are
  // left out, and the order of writing stays.
  plat::PurgeDwgFiler purge;
  purge.writeHardPointerId(fakeId(5));
  purge.writeSoftPointerId(fakeId(6));
  purge.writeHardPointerId(AcDbObjectId::kNull);
  purge.writeHardOwnershipId(fakeId(7));
  purge.writeHardPointerId(fakeId(8));
  EXPECT_EQ(purge.hardPointerIds(), (std::vector<AcDbObjectId>{fakeId(5), fakeId(8)}));

  // This filer keeps each id together with its kind, in the order written.
  plat::IdDwgFiler ids;
  ids.writeSoftOwnershipId(fakeId(3));
  ids.writeHardPointerId(fakeId(4));
  // Must hold before the entries are indexed, so it stops the test where an EXPECT would go on.
  ASSERT_EQ(ids.ids().size(), 2u);
  EXPECT_EQ(ids.ids()[0].first, fakeId(3));
  EXPECT_EQ(ids.ids()[1].second, IdKind::HardPointer);
}
