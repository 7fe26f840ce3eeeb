// The segment registry: the kinds the module registers when it is loaded,
// exact class ids, replaced and removed creators and each refusal.
#include "SegTestSupport.h"
#include "SegmentRegistry.h"

#include <memory>

using krv::seg::SegmentRegistry;
using krv::seg::SegmentedCurve;

namespace {

// Creators are plain functions and carry no state of their own, so the count lives here and the
// test sets it back to 0 before use.
int made = 0;
SegmentedCurve::ISegment* makeCounted()
{
  ++made;
  return new krv::seg::LineSegment();
}
// Stands for a creator that is registered properly but fails. The registry reports the missing
// segment and hands the null on.
SegmentedCurve::ISegment* makeNothing()
{
  return nullptr;
}

}  // namespace

TEST_F(SegTest, RegistryMakesTheModulesKindsByTheirExactIds)
{
  std::unique_ptr<SegmentedCurve::ISegment> line(krv::seg::createSegment(L"line"));
  std::unique_ptr<SegmentedCurve::ISegment> arc(krv::seg::createSegment(L"arc"));
  ASSERT_TRUE(line && arc);
  EXPECT_EQ(line->isA(), L"line");
  EXPECT_EQ(arc->isA(), L"arc");
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // Ids are compared with their case. One failed lookup raises two assertions: the search finds no
  // entry, then the null result is reported as a missing segment.
  EXPECT_EQ(krv::seg::createSegment(L"Line"), nullptr);
  EXPECT_EQ(raised(L"it != creatorMap_.end()"), 1);
  EXPECT_EQ(raised(L"seg"), 1);
}

TEST_F(SegTest, RegistryReplacesRemovesAndRefuses)
{
  SegmentRegistry& registry = SegmentRegistry::instance();
  // An id of the test's own, so the line and arc kinds in the shared registry stay as they were.
  const std::wstring id = L"registry-test-kind";

  registry.reg(L"", &makeCounted);
  EXPECT_EQ(raised(L"!id.empty()"), 1);
  EXPECT_EQ(registry.create(L""), nullptr);
  EXPECT_EQ(raised(L"!id.empty()"), 2);

  registry.reg(id, nullptr);  // kept all the same
  EXPECT_EQ(raised(L"fn"), 1);
  EXPECT_EQ(registry.create(id), nullptr);
  EXPECT_EQ(raised(L"fn"), 2);

  // Registering an id again replaces its creator: the null function from above is gone, and the
  // failure now comes from the creator's result.
  registry.reg(id, &makeNothing);
  EXPECT_EQ(registry.create(id), nullptr);
  EXPECT_EQ(raised(L"seg"), 1);

  made = 0;
  registry.reg(id, &makeCounted);
  std::unique_ptr<SegmentedCurve::ISegment> seg(registry.create(id));
  EXPECT_TRUE(seg);
  EXPECT_EQ(made, 1);

  registry.unreg(id);
  EXPECT_EQ(registry.create(id), nullptr);
  // The creation just above has already raised this assertion, so the count is taken first and the
  // second removal must add exactly one.
  const int missing = raised(L"it != creatorMap_.end()");
  registry.unreg(id);
  EXPECT_EQ(raised(L"it != creatorMap_.end()"), missing + 1);
}
