/*
 * Checks result-buffer lists from the outside: building them from type and value pairs,
 * classifying group codes, and creating and releasing single nodes. The first test walks one list
 * in order with a small cursor, so its checks must stay in the same order as the build arguments.
 */
#include "filer/resbuf.h"

#include "rx/acutmem.h"

#include <gtest/gtest.h>

namespace {

TEST(Resbuf, BuildListTypesValuesByTypeAndGroupCode)
{
  const ads_point pt = {1.0, 2.0, 3.0};
  const ads_name ename = {11, 22};
  char bytes[] = {1, 2, 3};
  const ads_binary chunk = {3, bytes};
  // RTLB and RTLE stand without a value, and the final 0 ends the arguments. The shifted value,
  // 1099511627776, does not fit in 32 bits, so a truncated read would show.
  resbuf* list = acutBuildList(1001, L"KRVI_NM", 1000, L"text", 1040, 2.5, 1070, 7, 1071, 100000,
                               RT3DPOINT, pt, RTENAME, ename, 310, &chunk, RTLB, RTSHORT, -3,
                               RTLE, 160, Adesk::Int64{1} << 40, 0);
  ASSERT_NE(list, nullptr);
  resbuf* rb = list;
  // Hands out the current node and then steps on, so each call consumes one node even inside an
  // EXPECT.
  auto next = [&rb]() {
    resbuf* cur = rb;
    rb = rb ? rb->rbnext : nullptr;
    return cur;
  };
  resbuf* r = next();
  EXPECT_EQ(r->restype, 1001);
  EXPECT_STREQ(r->resval.rstring, L"KRVI_NM");
  EXPECT_STREQ(next()->resval.rstring, L"text");
  EXPECT_EQ(next()->resval.rreal, 2.5);
  EXPECT_EQ(next()->resval.rint, 7);
  EXPECT_EQ(next()->resval.rlong, 100000);
  r = next();
  EXPECT_EQ(r->restype, RT3DPOINT);
  EXPECT_EQ(r->resval.rpoint[2], 3.0);
  r = next();
  EXPECT_EQ(r->resval.rlname[0], 11);
  EXPECT_EQ(r->resval.rlname[1], 22);
  r = next();
  ASSERT_EQ(r->resval.rbinary.clen, 3);
  // The node must hold its own copy of the bytes, not the caller's buffer.
  EXPECT_NE(r->resval.rbinary.buf, bytes);
  EXPECT_EQ(r->resval.rbinary.buf[2], 3);
  EXPECT_EQ(next()->restype, RTLB);
  r = next();
  EXPECT_EQ(r->restype, RTSHORT);
  EXPECT_EQ(r->resval.rint, -3);
  EXPECT_EQ(next()->restype, RTLE);
  EXPECT_EQ(next()->resval.mnLongPtr, Adesk::Int64{1} << 40);
  // Twelve nodes were consumed, so a null cursor proves the list has no extra node.
  EXPECT_EQ(rb, nullptr);
  EXPECT_EQ(acutRelRb(list), RTNORM);

  // An unknown type gives no list (and leaks nothing built so far).
  EXPECT_EQ(acutBuildList(RTSTR, L"x", 12345, 0), nullptr);
  EXPECT_EQ(acutRelRb(nullptr), RTNORM);
}

TEST(Resbuf, ValueKindsOfGroupCodes)
{
  using K = plat::ResbufValueKind;
  // Includes edges of ranges, such as 37 against 38 and 1071 against 1072.
  const std::pair<int, K> cases[] = {
      {0, K::String},    {10, K::Point},    {38, K::Real},     {40, K::Real},   {62, K::Short},
      {90, K::Long},     {100, K::String},  {160, K::Int64},   {210, K::Point}, {280, K::Short},
      {290, K::Short},   {310, K::Binary},  {330, K::Name},    {370, K::Short}, {1004, K::Binary},
      {1005, K::String}, {1010, K::Point},  {1041, K::Real},   {1070, K::Short}, {1071, K::Long},
      {RTREAL, K::Real}, {RTSTR, K::String}, {RTNIL, K::None}, {-1, K::Name},   {1072, K::Unknown},
      {9, K::String},    {37, K::Point},    {59, K::Real},     {80, K::Unknown}, {999, K::String},
  };
  for (const auto& [code, kind] : cases) {
    SCOPED_TRACE(code);
    EXPECT_EQ(plat::resbufValueKind(code), kind);
  }
}

TEST(Resbuf, NewRbIsZeroFilledAndRelRbFreesItsString)
{
  resbuf* rb = acutNewRb(RTSTR);
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->restype, RTSTR);
  EXPECT_EQ(rb->rbnext, nullptr);
  EXPECT_EQ(rb->resval.rstring, nullptr);
  rb->resval.rstring = acutNewString(L"owned");
  // Linked behind the head, so the single release below is given a chain of two.
  rb->rbnext = acutNewRb(RTREAL);
  EXPECT_EQ(acutRelRb(rb), RTNORM);
}

}  // namespace
