// Endpoint tables: registering, reading and setting points and transforms,
// listing ids, the refusals, and the protocol class.
#include "endpoint_interface.h"

#include "AssertionRecorder.h"

#include "db/dbline.h"

#include <gtest/gtest.h>

#include <boost/function.hpp>

using krv::geom::EndpointInterface;
using krv::geom::KRV_EndpointInterface_Rx;

// A failed lookup raises its assertion and goes on with a default, the origin or the identity.
// Listing the ids of an empty table raises nothing, hence two assertions and not three.
TEST(EndpointInterface, EmptyInterface)
{
  AssertionRecorder recorder;
  const EndpointInterface e;
  EXPECT_TRUE(e.getPointIds(true).empty());
  EXPECT_EQ(e.getPoint("x"), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(e.getXform("x"), AcGeMatrix3d::kIdentity);
  ASSERT_EQ(AssertionRecorder::raised().size(), 2u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"it != m_endpoints.end()");
  EXPECT_EQ(AssertionRecorder::raised()[0].values.at(L"id"), L"x");
}

TEST(EndpointInterface, PointsTransformsAndIds)
{
  AssertionRecorder recorder;
  EndpointInterface e;
  AcGePoint3d stored(1, 2, 3);
  // Count the calls of the handlers: registering, listing ids and setting a point do not run the
  // getter, so one getPoint leaves gets at 1.
  int gets = 0, sets = 0;
  e.addPointHandler(
      "label.target_point", [&] { ++gets; return stored; }, [&](const AcGePoint3d& p) { ++sets; stored = p; });
  e.addPointHandler("B", [] { return AcGePoint3d(5, 5, 5); }, EndpointInterface::PointSetter());
  e.addPointHandler("label", [] { return AcGePoint3d(); }, EndpointInterface::PointSetter());
  // An empty setter is accepted and makes the point read-only, and "label" does not clash with
  // "label.target_point".
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  EXPECT_EQ(e.getPointIds(false), (std::set<std::string>{"B", "label", "label.target_point"}));
  EXPECT_EQ(e.getPoint("label.target_point"), AcGePoint3d(1, 2, 3));
  e.setPoint("label.target_point", AcGePoint3d(7, 8, 9));
  EXPECT_EQ(stored, AcGePoint3d(7, 8, 9));
  EXPECT_EQ(gets, 1);
  EXPECT_EQ(sets, 1);

  // Read-only point: nothing set after the assertion.
  e.setPoint("B", AcGePoint3d(0, 0, 0));
  EXPECT_EQ(AssertionRecorder::raised().back().expression, L"it->second.setter_pos");
  EXPECT_EQ(e.getPoint("B"), AcGePoint3d(5, 5, 5));

  // The same id as a transform replaces the point after the assertion.
  AcGeMatrix3d applied;
  e.addXformHandler(
      "B", [] { return AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0)); },
      [&](const AcGeMatrix3d& m) { applied = m; });
  // Points and transforms share one table with one entry per id. Adding B as a transform raises
  // the assertion and then overwrites, so B leaves the point list and turns up among the
  // transforms.
  EXPECT_EQ(AssertionRecorder::raised().back().messages.size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised().back().values.at(L"id"), L"B");
  EXPECT_EQ(e.getXformIds(false), (std::set<std::string>{"B"}));
  EXPECT_EQ(e.getPointIds(true).count("B"), 0u);
  e.setXform("B", AcGeMatrix3d::scaling(2.0));
  EXPECT_EQ(applied, AcGeMatrix3d::scaling(2.0));
  // A point asked of a transform: its empty getter throws.
  EXPECT_THROW(e.getPoint("B"), boost::bad_function_call);
}

// rxInit may run twice. create answers null, so no object can be made through the descriptor; cast
// yields null for a null pointer and for a line without this protocol, and the base class returns
// an interface that tests as false.
TEST(EndpointInterface, ProtocolClass)
{
  KRV_EndpointInterface_Rx::rxInit();
  KRV_EndpointInterface_Rx::rxInit();
  ASSERT_NE(KRV_EndpointInterface_Rx::desc(), nullptr);
  EXPECT_EQ(KRV_EndpointInterface_Rx::desc()->create(), nullptr);
  EXPECT_EQ(KRV_EndpointInterface_Rx::cast(nullptr), nullptr);
  AcDbLine line;
  EXPECT_EQ(KRV_EndpointInterface_Rx::cast(&line), nullptr);
  const KRV_EndpointInterface_Rx base;
  EXPECT_FALSE(base.getEndpointInterface(line));
}

// Every refusal names the table's own source and line, so that the ignore
// lists of a user match it in any build.
TEST(EndpointInterface, RefusalsNameTheirSourceAndLine)
{
  using Point = EndpointInterface::PointGetter;
  using Xform = EndpointInterface::XformGetter;
  const Point point = [] { return AcGePoint3d(); };
  const Xform xform = [] { return AcGeMatrix3d(); };
  struct Case {
    const char* what;
    std::function<void(EndpointInterface&)> act;
    const wchar_t* expression;
    int line;
  };
  // Each act starts from a table holding point p and transform x, both without setters; n is an id
  // not in it. Asking x for a point or p for a transform raises the assertion and then also
  // throws, since the empty getter is called.
  const Case cases[] = {
      {"point twice", [&](EndpointInterface& e) { e.addPointHandler("p", point, {}); },
       L"!map_contains(m_endpoints,id)", 44},
      {"point without getter", [](EndpointInterface& e) { e.addPointHandler("n", Point(), {}); }, L"getter", 45},
      {"unknown point", [](EndpointInterface& e) { e.getPoint("n"); }, L"it != m_endpoints.end()", 55},
      {"point of a transform", [](EndpointInterface& e) { EXPECT_ANY_THROW(e.getPoint("x")); },
       L"it->second.getter_pos", 58},
      {"set unknown point", [](EndpointInterface& e) { e.setPoint("n", AcGePoint3d()); },
       L"it != m_endpoints.end()", 64},
      {"set read-only point", [](EndpointInterface& e) { e.setPoint("p", AcGePoint3d()); },
       L"it->second.setter_pos", 67},
      {"transform twice", [&](EndpointInterface& e) { e.addXformHandler("x", xform, {}); },
       L"!map_contains(m_endpoints,id)", 75},
      {"transform without getter", [](EndpointInterface& e) { e.addXformHandler("n", Xform(), {}); }, L"getter",
       76},
      {"unknown transform", [](EndpointInterface& e) { e.getXform("n"); }, L"it != m_endpoints.end()", 86},
      {"transform of a point", [](EndpointInterface& e) { EXPECT_ANY_THROW(e.getXform("p")); },
       L"it->second.getter_xform", 89},
      {"set unknown transform", [](EndpointInterface& e) { e.setXform("n", AcGeMatrix3d()); },
       L"it != m_endpoints.end()", 95},
      {"set read-only transform", [](EndpointInterface& e) { e.setXform("x", AcGeMatrix3d()); },
       L"it->second.setter_xform", 98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AssertionRecorder recorder;
    // Built anew for each case, as the acts that add a handler change the table.
    EndpointInterface e;
    e.addPointHandler("p", point, {});
    e.addXformHandler("x", xform, {});
    ASSERT_TRUE(AssertionRecorder::raised().empty());
    c.act(e);
    // Exactly one: the act must not raise a second assertion, even where it carries on after the
    // refusal.
    ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
    const RecordedAssertion& r = AssertionRecorder::raised()[0];
    EXPECT_EQ(r.expression, c.expression);
    EXPECT_EQ(r.file, "geom/dbx/endpoint_interface/endpoint_interface");
    // File and line are part of what a user's ignore list is matched against, so these numbers
    // stay the same when the source of the table is rearranged.
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.level, krv::smartassert::AL_DEBUG);
  }
}
