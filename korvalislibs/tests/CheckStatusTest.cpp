// The status check: equal statuses pass silently, others raise "es == es2"
// with the caller's context and answer false.
#include "AssertionRecorder.h"
#include "krv_checkstatus.h"

#include <gtest/gtest.h>

// The first call shows that a match stays silent, so the one assertion counted later can come only
// from the second call.
TEST(CheckStatusTest, MismatchRaisesWithContext)
{
  AssertionRecorder recorder;
  EXPECT_TRUE(krv::arx::checkErrorStatusEqual(Acad::eOk, Acad::eOk, "es", "a.cpp", 1));
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  EXPECT_FALSE(krv::arx::checkErrorStatusEqual(Acad::eInvalidInput, Acad::eOk, "errorStatus", "geom.cpp", 42));
  // A fatal check: with nothing recorded, front() on an empty list would be undefined.
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  const RecordedAssertion& a = AssertionRecorder::raised().front();
  EXPECT_EQ(a.expression, L"es == es2");
  EXPECT_EQ(a.file, "geom.cpp");
  EXPECT_EQ(a.line, 42);
  EXPECT_EQ(a.values.at(L"expression"), L"errorStatus");
  EXPECT_EQ(a.values.at(L"acadErrorStatusText(es)"), acadErrorStatusText(Acad::eInvalidInput));
  EXPECT_EQ(a.values.at(L"acadErrorStatusText(es2)"), acadErrorStatusText(Acad::eOk));
  // The caller's place is expected twice: as the assertion's own file and line (the number 42),
  // and as named wide texts (L"42").
  EXPECT_EQ(a.values.at(L"file"), L"geom.cpp");
  EXPECT_EQ(a.values.at(L"line"), L"42");
}
