/*
 * Checks GUID text conversion in both directions and the creation of UUIDs. One sample value goes
 * through the COM and RPC functions, which differ in letter case and braces. Sequential UUIDs are
 * compared each with the one before, through the timestamp put together from their fields.
 */
#include "win/com.h"
#include "win/rpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

const GUID kSample = {0x0053E134, 0x2010, 0x464B, {0x8B, 0x6E, 0xE7, 0xCF, 0x50, 0x70, 0x99, 0x74}};

// The timestamp has 60 bits, its high part in Data3 below the four version bits: Data3 0x11EE
// gives 0x1EE, shifted to bit 48.
std::uint64_t timestampOf(const UUID& u)
{
  return (std::uint64_t(u.Data3 & 0x0FFF) << 48) | (std::uint64_t(u.Data2) << 32) | u.Data1;
}

}  // namespace

TEST(Guid, TextRoundTripsAndRejectsMalformedText)
{
  wchar_t text[39];
  // The braced text is 38 characters, so a buffer of 38 has no room for the terminator and the
  // result is 0.
  EXPECT_EQ(StringFromGUID2(kSample, text, 38), 0);
  ASSERT_EQ(StringFromGUID2(kSample, text, 39), 39);
  EXPECT_STREQ(text, L"{0053E134-2010-464B-8B6E-E7CF50709974}");

  GUID back{};
  EXPECT_EQ(CLSIDFromString(text, &back), S_OK);
  EXPECT_EQ(back, kSample);
  EXPECT_EQ(IIDFromString(L"{0053e134-2010-464b-8b6e-e7cf50709974}", &back), S_OK);
  EXPECT_EQ(back, kSample);
  EXPECT_TRUE(IsEqualIID(back, kSample));
  EXPECT_NE(back, GUID_NULL);

  // In order: no braces, a digit short, a hyphen out of place, a letter that is no hex digit, text
  // after the brace, and nothing.
  for (const wchar_t* bad : {L"0053E134-2010-464B-8B6E-E7CF50709974", L"{0053E134-2010-464B-8B6E-E7CF5070997}",
                             L"{0053E134-2010-464B-8B6EE-7CF50709974}", L"{0053E134-2010-464B-8B6E-E7CF5070997G}",
                             L"{0053E134-2010-464B-8B6E-E7CF50709974}x", L""}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(bad)));
    EXPECT_EQ(IIDFromString(bad, &back), E_INVALIDARG);
  }
  // The same kind of bad text gives a different error here than from IIDFromString.
  EXPECT_EQ(CLSIDFromString(L"{0053E134-2010-464B-8B6E-E7CF5070997G}", &back), CO_E_CLASSSTRING);
  // A null text is no error: it yields the null GUID, overwriting the sample left in back.
  EXPECT_EQ(CLSIDFromString(nullptr, &back), S_OK);
  EXPECT_EQ(back, CLSID_NULL);
}

TEST(Uuid, ToStringIsLowerCase8_4_4_4_12AndFreed)
{
  RPC_CSTR text = nullptr;
  ASSERT_EQ(UuidToStringA(&kSample, &text), RPC_S_OK);
  EXPECT_STREQ(reinterpret_cast<char*>(text), "0053e134-2010-464b-8b6e-e7cf50709974");
  EXPECT_EQ(RpcStringFreeA(&text), RPC_S_OK);
  EXPECT_EQ(text, nullptr);

  UUID nil = GUID_NULL;
  UUID some = kSample;
  RPC_STATUS status = -1;
  EXPECT_TRUE(UuidIsNil(&nil, &status));
  EXPECT_EQ(status, RPC_S_OK);
  EXPECT_FALSE(UuidIsNil(&some, &status));
  EXPECT_TRUE(UuidIsNil(nullptr, &status));
}

TEST(Uuid, SequentialUuidsAreUniqueVersion1AndIncreasing)
{
  std::set<std::string> seen;
  UUID previous{};
  ASSERT_EQ(UuidCreateSequential(&previous), RPC_S_OK);
  for (int i = 0; i < 2000; ++i) {
    UUID u{};
    ASSERT_EQ(UuidCreateSequential(&u), RPC_S_OK);
    EXPECT_EQ(u.Data3 >> 12, 1);            // time-based
    EXPECT_EQ(u.Data4[0] & 0xC0, 0x80);     // RFC 4122 variant
    // Strictly greater, so calls that come faster than the clock moves must still get different
    // timestamps.
    EXPECT_GT(timestampOf(u), timestampOf(previous));
    EXPECT_EQ(std::memcmp(u.Data4, previous.Data4, 8), 0);  // same clock sequence and node
    previous = u;
    seen.insert(std::string(reinterpret_cast<const char*>(&u), sizeof u));
  }
  EXPECT_EQ(seen.size(), 2000u);

  UUID a{}, b{};
  ASSERT_EQ(UuidCreate(&a), RPC_S_OK);
  ASSERT_EQ(UuidCreate(&b), RPC_S_OK);
  // Version 4, made from random bits and not from the time.
  EXPECT_EQ(a.Data3 >> 12, 4);
  EXPECT_NE(a, b);
}
