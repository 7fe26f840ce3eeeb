/*
 * Checks handles as 64-bit values, hex text and old-style bytes, and how a null object id answers
 * queries.
 */
#include "db/dbhandle.h"
#include "db/dbid.h"

#include <gtest/gtest.h>

#include <string>

TEST(Handle, HexTextRoundTripsAndIncrements)
{
  struct Case {
    Adesk::UInt64 value;
    const wchar_t* text;
  };
  const Case cases[] = {{0, L"0"}, {0x1F, L"1F"}, {0xABCDEF0123456789ull, L"ABCDEF0123456789"}, {0x100000000ull, L"100000000"}};
  for (const auto& c : cases) {
    ACHAR buffer[AcDbHandle::kStrSiz];
    ASSERT_TRUE(AcDbHandle(c.value).getIntoAsciiBuffer(buffer));
    EXPECT_EQ(std::wstring(buffer), c.text);
    EXPECT_EQ(AcDbHandle(c.text).value(), c.value);
  }
  // Leading zeros and lower-case digits are accepted.
  EXPECT_EQ(AcDbHandle(L"00ff").value(), 0xFFu);
  EXPECT_TRUE(AcDbHandle(L"12G").isNull());
  EXPECT_TRUE(AcDbHandle(L"10000000000000000").isNull());  // 17 digits
  // "1F" needs three characters with its terminator; with room for two the call fails and leaves
  // an empty string.
  ACHAR tooShort[2];
  EXPECT_FALSE(AcDbHandle(0x1F).getIntoAsciiBuffer(tooShort, 2));
  EXPECT_EQ(tooShort[0], 0);

  // The low half comes first: 0xFFFFFFFF plus one carries, giving high 1 and low 0.
  AcDbHandle h(0xFFFFFFFFu, 0);
  h.increment();
  EXPECT_EQ(h.high(), 1u);
  EXPECT_EQ(h.low(), 0u);
  EXPECT_FALSE(h.isNull());
  unsigned char old[8];
  h.copyToOldType(old);
  AcDbHandle back;
  back.copyFromOldType(old);
  EXPECT_EQ(back, h);
}

TEST(ObjectId, NullIdIsNotValidAndSortsFirst)
{
  AcDbObjectId id;
  EXPECT_TRUE(id.isNull());
  EXPECT_FALSE(id.isValid());
  EXPECT_FALSE(id.isErased());
  EXPECT_EQ(id.database(), nullptr);
  EXPECT_TRUE(id.handle().isNull());
  EXPECT_EQ(id, AcDbObjectId::kNull);
  AcDbHardPointerId hard = id;
  EXPECT_TRUE(hard.isNull());
  // A null id is not less than itself, as a strict ordering requires.
  EXPECT_FALSE(id < AcDbObjectId::kNull);
}
