// The in-memory filer of typed values: replay in order, kind mismatches,
// the 16-bit exception, byte blocks, 64-bit calls, copies, refusals.
#include "DwgBufferFiler.h"

#include "AssertionRecorder.h"

#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "rx/acutmem.h"

#include <gtest/gtest.h>

#include <functional>

using krv::DwgBufferFiler;

// Values come back in the order they were written. tell counts those still unread: 0 here after
// the last read, 1 in RefusalsAndStatus with one waiting. It raises an assertion even when it
// answers, and the recorder takes that.
TEST(DwgBufferFiler, ReplaysValuesInOrder)
{
  AssertionRecorder recorder;
  DwgBufferFiler f;
  EXPECT_EQ(f.filerStatus(), Acad::eOk);
  EXPECT_EQ(f.filerType(), AcDb::kCopyFiler);
  const AcDbSoftPointerId softId;
  EXPECT_EQ(f.writeInt16(-7), Acad::eOk);
  f.writeDouble(2.5);
  f.writeString(L"text");
  f.writePoint3d(AcGePoint3d(1, 2, 3));
  f.writeSoftPointerId(softId);
  int target = 0;
  f.writeAddress(&target);

  // Taken before the first read. f is read to its end first and copy still delivers the lot, so a
  // copy keeps values and a read position of its own.
  DwgBufferFiler copy(f);
  for (DwgBufferFiler* filer : {&f, &copy}) {
    Adesk::Int16 i = 0;
    double d = 0;
    AcString s;
    AcGePoint3d p;
    AcDbSoftPointerId id;
    void* address = nullptr;
    EXPECT_EQ(filer->readInt16(&i), Acad::eOk);
    EXPECT_EQ(filer->readDouble(&d), Acad::eOk);
    EXPECT_EQ(filer->readString(s), Acad::eOk);
    EXPECT_EQ(filer->readPoint3d(&p), Acad::eOk);
    EXPECT_EQ(filer->readSoftPointerId(&id), Acad::eOk);
    EXPECT_EQ(filer->readAddress(&address), Acad::eOk);
    EXPECT_EQ(i, -7);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(s, AcString(L"text"));
    EXPECT_EQ(p, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(address, &target);
    EXPECT_EQ(filer->tell(), 0);
  }
}

// A read of the wrong kind leaves its destination alone but uses the value up, so the next read
// meets the next value: the double fails on 4, and the Int32 then gets 9.
TEST(DwgBufferFiler, MismatchDropsTheValueAndStaysInStep)
{
  AssertionRecorder recorder;
  DwgBufferFiler f;
  f.writeInt16(4);
  f.writeInt32(9);
  double d = 1.0;
  EXPECT_EQ(f.readDouble(&d), Acad::eInvalidInput);
  EXPECT_EQ(d, 1.0);
  Adesk::Int32 n = 0;
  EXPECT_EQ(f.readInt32(&n), Acad::eOk);
  EXPECT_EQ(n, 9);

  // Pairs that look alike and are still distinct kinds to the filer: signed and unsigned, Boolean
  // and bool, hard and soft pointer ids.
  const struct {
    std::function<void(DwgBufferFiler&)> write;
    std::function<Acad::ErrorStatus(DwgBufferFiler&)> read;
  } refused[] = {
      {[](DwgBufferFiler& b) { b.writeInt16(3); }, [](DwgBufferFiler& b) { Adesk::UInt16 v; return b.readUInt16(&v); }},
      {[](DwgBufferFiler& b) { b.writeBoolean(true); }, [](DwgBufferFiler& b) { bool v; return b.readBool(&v); }},
      {[](DwgBufferFiler& b) { b.writeBool(true); }, [](DwgBufferFiler& b) { Adesk::Boolean v; return b.readBoolean(&v); }},
      {[](DwgBufferFiler& b) { b.writeHardPointerId(AcDbHardPointerId()); },
       [](DwgBufferFiler& b) { AcDbSoftPointerId v; return b.readSoftPointerId(&v); }},
  };
  for (const auto& c : refused) {
    DwgBufferFiler b;
    c.write(b);
    // A marker behind the refused value; reading 5 shows that exactly one value was dropped.
    b.writeInt8(5);
    EXPECT_EQ(c.read(b), Acad::eInvalidInput);
    Adesk::Int8 next = 0;
    EXPECT_EQ(b.readInt8(&next), Acad::eOk);  // the value was consumed
    EXPECT_EQ(next, 5);
  }

  // readInt16 takes an unsigned value as its bit pattern.
  f.writeUInt16(65535);
  // The exception runs one way: 65535 has the bits of -1 and is accepted here, while the first row
  // above refuses an Int16 read as unsigned.
  Adesk::Int16 s = 0;
  EXPECT_EQ(f.readInt16(&s), Acad::eOk);
  EXPECT_EQ(s, -1);
}

// eOk from a 64-bit call does not mean that a value was stored or read: big keeps its 77, and the
// Int32 written afterwards is the next value in the buffer.
TEST(DwgBufferFiler, SixtyFourBitCallsStoreNothing)
{
  DwgBufferFiler f;
  EXPECT_EQ(f.writeInt64(1), Acad::eOk);
  EXPECT_EQ(f.writeUInt64(2), Acad::eOk);
  f.writeInt32(3);
  Adesk::Int64 big = 77;
  EXPECT_EQ(f.readInt64(&big), Acad::eOk);
  EXPECT_EQ(big, 77);
  Adesk::Int32 n = 0;
  EXPECT_EQ(f.readInt32(&n), Acad::eOk);
  EXPECT_EQ(n, 3);
}

// Bytes and chunks are stored as one kind, so a block written by either call can be read by the
// other. readBChunk allocates chunk.buf, and the caller releases it with acutDelBuffer.
TEST(DwgBufferFiler, ByteBlocks)
{
  AssertionRecorder recorder;
  DwgBufferFiler f;
  const unsigned char bytes[3] = {1, 2, 3};
  f.writeBytes(bytes, 3);
  ads_binary chunk{0, nullptr};
  EXPECT_EQ(f.readBChunk(&chunk), Acad::eOk);
  ASSERT_EQ(chunk.clen, 3);
  EXPECT_EQ(chunk.buf[2], 3);
  acutDelBuffer(chunk.buf);

  const char data[2] = {'a', 'b'};
  f.writeBChunk(ads_binary{2, const_cast<char*>(data)});
  char out[2] = {0, 0};
  EXPECT_EQ(f.readBytes(out, 2), Acad::eOk);
  EXPECT_EQ(out[1], 'b');
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // A length of 0 with data: an empty block after "data && len".
  f.writeBChunk(ads_binary{0, const_cast<char*>(data)});
  EXPECT_EQ(AssertionRecorder::raised().at(0).expression, L"data && len");
  EXPECT_EQ(f.readBChunk(&chunk), Acad::eOk);
  EXPECT_EQ(chunk.clen, 0);
  acutDelBuffer(chunk.buf);

  // More bytes than stored, or a null destination: refused, nothing copied.
  f.writeBytes(bytes, 2);
  // Filled with 9 so that a partial copy would show.
  unsigned char wide[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(f.readBytes(wide, 8), Acad::eInvalidInput);
  EXPECT_EQ(wide[0], 9);
  f.writeBytes(bytes, 2);
  EXPECT_EQ(f.readBytes(nullptr, 2), Acad::eInvalidInput);
  EXPECT_EQ(f.readBytes(wide, 2), Acad::eOk);  // the value stayed
  EXPECT_EQ(wide[1], 2);
  // An empty buffer.
  EXPECT_EQ(f.readBytes(wide, 1), Acad::eInvalidInput);
}

TEST(DwgBufferFiler, RefusalsAndStatus)
{
  AssertionRecorder recorder;
  DwgBufferFiler f;
  f.writeDouble(1.5);
  // Unlike a wrong kind, a null destination is turned down before the value is taken, so the same
  // read succeeds afterwards with 1.5.
  EXPECT_EQ(f.readDouble(nullptr), Acad::eInvalidInput);
  EXPECT_EQ(AssertionRecorder::raised().at(0).expression, L"out");
  double d = 0;
  EXPECT_EQ(f.readDouble(&d), Acad::eOk);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(f.readString(static_cast<ACHAR**>(nullptr)), Acad::eInvalidInput);
  ACHAR* text = nullptr;
  // Even on failure the caller receives an empty string, which it has to release.
  EXPECT_EQ(f.readString(&text), Acad::eInvalidInput);  // nothing stored
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text[0], L'\0');
  acutDelBuffer(text);

  f.writeInt8(1);
  EXPECT_EQ(f.seek(0, 0), Acad::eNotImplementedYet);
  EXPECT_EQ(f.tell(), 1);
  f.setFilerStatus(Acad::eInvalidInput);
  f.writeInt8(2);
  // A write in between does not clear a status once set; resetFilerStatus does.
  EXPECT_EQ(f.filerStatus(), Acad::eInvalidInput);
  f.resetFilerStatus();
  EXPECT_EQ(f.filerStatus(), Acad::eOk);
  EXPECT_EQ(DwgBufferFiler::desc(), nullptr);  // the module does not register it
}

// The filer's refusals name its source, with the lines users know them by.
TEST(DwgBufferFilerReports, NameTheFilersSourceAndLine)
{
  DwgBufferFiler f;
  // 40000 is more than 32767, the largest short and so the greatest length that a chunk can state.
  std::vector<unsigned char> big(40000, 1);
  ads_binary chunk{0, nullptr};
  const struct {
    const char* what;
    std::function<void()> act;
    const wchar_t* expression;
    int line;
  } cases[] = {
      {"typed read", [&] { f.readDouble(nullptr); }, L"out", 10},
      {"16-bit read", [&] { f.readInt16(nullptr); }, L"out", 10},
      {"address read", [&] { f.readAddress(nullptr); }, L"out", 10},
      {"seek", [&] { f.seek(0, 0); }, L"false", 337},
      {"tell", [&] { f.tell(); }, L"false", 346},
      {"chunk read", [&] { f.readBChunk(nullptr); }, L"out", 128},
      {"long chunk",
       [&] {
         f.writeBytes(big.data(), big.size());
         f.readBChunk(&chunk);
         acutDelBuffer(chunk.buf);
       },
       L"blob.size() <= std::numeric_limits<short>::max()", 137},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One recorder for each case, so the count of one below covers this act alone.
    AssertionRecorder recorder;
    c.act();
    ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
    const RecordedAssertion& r = AssertionRecorder::raised()[0];
    EXPECT_EQ(r.expression, c.expression);
    EXPECT_EQ(r.file, "geom/dbx/src/DwgBufferFiler");
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.level, krv::smartassert::AL_DEBUG);
  }
}
