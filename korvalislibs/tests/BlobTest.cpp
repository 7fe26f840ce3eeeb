// krv::Blob: ownership, resizing, and its DWG filing through a memory filer
// (round trip, failing filers, a count the stream cannot hold).
#include "AssertionRecorder.h"
#include "KRV_CEntity.h"
#include "db/dbline.h"
#include "filer/memorydwgfiler.h"
#include "krv_blob.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

namespace {

std::string bytes(const krv::Blob& b)
{
  return b.data ? std::string(reinterpret_cast<const char*>(b.data), b.len) : std::string();
}

}  // namespace

TEST(BlobTest, OwnsCopiesAndResizes)
{
  AssertionRecorder recorder;
  krv::Blob a("abcd", 4);
  krv::Blob b(a);
  b.data[0] = 'x';
  EXPECT_EQ(bytes(a), "abcd");
  EXPECT_EQ(bytes(b), "xbcd");
  b = a;
  EXPECT_EQ(bytes(b), "abcd");

  a.resize(6);
  EXPECT_EQ(bytes(a), std::string("abcd\0\0", 6));
  a.resize(2);
  EXPECT_EQ(bytes(a), "ab");
  a.allocate(3);
  EXPECT_EQ(bytes(a), std::string(3, '\0'));
  a.clear();
  EXPECT_EQ(a.data, nullptr);
  EXPECT_EQ(a.len, 0u);
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // One of pointer and count missing: assertion, empty block.
  b.assign(nullptr, 3);
  EXPECT_EQ(b.len, 0u);
  b.assign("abc", 0);
  EXPECT_EQ(b.data, nullptr);
  ASSERT_EQ(AssertionRecorder::raised().size(), 2u);
  for (const auto& raised : AssertionRecorder::raised()) {
    EXPECT_EQ(raised.expression, L"data && len");
    EXPECT_EQ(raised.file, "korvalislibs/base/blob");
  }
}

TEST(BlobTest, DwgRoundTripAndFailures)
{
  AssertionRecorder recorder;
  plat::MemoryDwgFiler filer;
  const krv::Blob full("\x01\x00\xff", 3);
  const krv::Blob empty;
  ASSERT_EQ(full.dwgOut(&filer), Acad::eOk);
  ASSERT_EQ(empty.dwgOut(&filer), Acad::eOk);
  filer.rewind();
  krv::Blob a("old", 3), b("old", 3);
  ASSERT_EQ(a.dwgIn(&filer), Acad::eOk);
  ASSERT_EQ(b.dwgIn(&filer), Acad::eOk);
  EXPECT_EQ(bytes(a), bytes(full));
  EXPECT_EQ(b.len, 0u);
  EXPECT_EQ(b.data, nullptr);
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // A count with fewer bytes behind it than it says: the read fails with the
  // filer's status, raises the check and leaves the block empty.
  plat::MemoryDwgFiler shortFiler;
  shortFiler.writeUInt32(5);
  shortFiler.writeBytes("ab", 2);
  shortFiler.rewind();
  EXPECT_NE(a.dwgIn(&shortFiler), Acad::eOk);
  EXPECT_EQ(a.len, 0u);
  ASSERT_FALSE(AssertionRecorder::raised().empty());
  EXPECT_EQ(AssertionRecorder::raised().back().expression, L"es == es2");
  EXPECT_EQ(AssertionRecorder::raised().back().values.at(L"expression"), L"errorStatus");
  EXPECT_EQ(AssertionRecorder::raised().back().file, "korvalislibs/base/blob");

  // A count far beyond the record's block, or with no block behind it, is
  // refused before it sizes anything.
  for (bool withBlock : {true, false}) {
    plat::MemoryDwgFiler huge;
    huge.writeUInt32(4000000000u);
    if (withBlock)
      huge.writeBytes("ab", 2);
    else
      huge.writeInt32(7);
    huge.rewind();
    EXPECT_EQ(a.dwgIn(&huge), Acad::eDwgObjectImproperlyRead);
    EXPECT_EQ(a.len, 0u);
  }
}

TEST(BlobTest, EntityBaseAddsNothing)
{
  static_assert(std::is_base_of_v<AcDbLine, KRV_CEntity<AcDbLine>>);
  static_assert(sizeof(KRV_CEntity<AcDbLine>) == sizeof(AcDbLine));
  static_assert(std::has_virtual_destructor_v<KRV_CEntity<AcDbEntity>>);
  KRV_CEntity<AcDbLine> line;
  EXPECT_EQ(line.isA(), AcDbLine::desc());
}
