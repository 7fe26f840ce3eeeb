#include "krvresbuf.h"

#include "AssertionRecorder.h"

#include "ap/messagesink.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ResbufTest : public ::testing::Test {
protected:
  void SetUp() override { plat::messageSink().clear(); }
  AssertionRecorder asserts;
};

resbuf* chunk(int code, short len)
{
  ads_binary b{len, nullptr};
  char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  b.buf = bytes;
  return acutBuildList(code, &b, 0);
}

}  // namespace

TEST_F(ResbufTest, DeepCopyOwnsItsStringsAndChunks)
{
  const double pt[3] = {1, 2, 3};
  resbuf* src = acutBuildList(1, L"text", 10, pt, 70, 5, 0);
  resbuf* copy = krv_rbcpy(nullptr, src);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->rbnext, nullptr);
  ASSERT_NE(copy->rbnext->rbnext, nullptr);
  EXPECT_EQ(copy->rbnext->rbnext->rbnext, nullptr);
  EXPECT_NE(copy->resval.rstring, src->resval.rstring);
  copy->resval.rstring[0] = L'X';
  EXPECT_STREQ(src->resval.rstring, L"text");
  EXPECT_EQ(copy->rbnext->resval.rpoint[2], 3.0);
  EXPECT_EQ(copy->rbnext->rbnext->resval.rint, 5);
  EXPECT_EQ(krv_relrb(copy), nullptr);
  krv_relrb(src);
  EXPECT_EQ(krv_rbcpy(nullptr, nullptr), nullptr);
  EXPECT_EQ(krv_relrb(nullptr), nullptr);
}

TEST_F(ResbufTest, ChunksShorterThanTwoBytesAreCopiedEmpty)
{
  for (int code : {310, 1004}) {
    resbuf* one = chunk(code, 1);
    resbuf* two = chunk(code, 3);
    resbuf* c1 = krv_rbcpy(nullptr, one);
    resbuf* c2 = krv_rbcpy(nullptr, two);
    EXPECT_EQ(c1->resval.rbinary.buf, nullptr);
    EXPECT_EQ(c1->resval.rbinary.clen, 0);
    ASSERT_NE(c2->resval.rbinary.buf, nullptr);
    EXPECT_NE(c2->resval.rbinary.buf, two->resval.rbinary.buf);
    EXPECT_EQ(c2->resval.rbinary.clen, 3);
    EXPECT_EQ(std::memcmp(c2->resval.rbinary.buf, two->resval.rbinary.buf, 3), 0);
    for (resbuf* rb : {one, two, c1, c2}) krv_relrb(rb);
  }
}

TEST_F(ResbufTest, AssocMatchesTypesExactly)
{
  const double pt[3] = {1, 2, 3};
  const double pt2[3] = {4, 5, 6};
  resbuf* chain = acutBuildList(1, L"a", 10, pt, 10, pt2, 0);
  EXPECT_EQ(krv_assoc(chain, 10), chain->rbnext);
  EXPECT_EQ(krv_assoc(chain, RTSTR), nullptr);
  EXPECT_EQ(krv_assoc(chain, 40), nullptr);
  krv_relrb(chain);
}

TEST_F(ResbufTest, PrintsInListNotation)
{
  struct Case {
    resbuf* chain;
    const wchar_t* expected;
  };
  const double pt[3] = {1, 2, 3};
  const Case cases[] = {
      {acutBuildList(RTLB, RTLONG, 1, RTREAL, 2.5, RTLE, 0), L"(1 2.500 )"},
      {acutBuildList(RTLB, RTSTR, L"a", RTDOTE, RTREAL, 1.0, 0), L"(\"a\" . 1.000 )"},
      {acutBuildList(RTSTR, L"\nline", RTNIL, RTVOID, RTT, 0), L"\"\\nline\" NIL   #5021 "},
      {acutBuildList(RTSHORT, 7, 10, pt, 1, L"x", 70, 3, 0),
       L"7 (10 . 1.000 2.000 3.000) (1 . \"x\") (70 . 3) "},
      {acutBuildList(RTPOINT, pt, 1040, 2.5, 0), L"(1.000 2.000 3.000) (1040 . 2.500) "},
  };
  for (const Case& c : cases) {
    plat::messageSink().clear();
    krv_printRblist(c.chain);
    EXPECT_EQ(plat::messageSink().commandLineText(), c.expected);
    krv_relrb(c.chain);
  }
  EXPECT_EQ(AssertionRecorder::raised().size(), 0u);
}

TEST_F(ResbufTest, WrapperKeepsItsOwnCopy)
{
  resbuf* src = acutBuildList(1, L"keep", 0);
  {
    KRV_CPResbuf a(src);
    EXPECT_NE(a.getValue(), src);
    KRV_CPResbuf b(a);
    EXPECT_NE(b.getValue(), a.getValue());
    EXPECT_STREQ(b.getValue()->resval.rstring, L"keep");
  }
  krv_relrb(src);
  EXPECT_EQ(AssertionRecorder::raised().size(), 0u);

  {
    KRV_CPResbuf empty;
    EXPECT_EQ(empty.getValue(), nullptr);
    KRV_CPResbuf copy(empty);  // asks the empty one for its value
  }
  ASSERT_EQ(AssertionRecorder::raised().size(), 4u);  // two getValue, two destructors
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"m_prb");
}

