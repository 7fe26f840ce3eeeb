// Endpoint tables: registering, reading and setting points and transforms,
// listing ids, the refusals, and the protocol class.
#include "endpoint_interface.h"

#include "AssertionRecorder.h"

#include "db/dbline.h"

#include <gtest/gtest.h>

#include <boost/function.hpp>

using krv::geom::EndpointInterface;
using krv::geom::KRV_EndpointInterface_Rx;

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
  int gets = 0, sets = 0;
  e.addPointHandler(
      "label.target_point", [&] { ++gets; return stored; }, [&](const AcGePoint3d& p) { ++sets; stored = p; });
  e.addPointHandler("B", [] { return AcGePoint3d(5, 5, 5); }, EndpointInterface::PointSetter());
  e.addPointHandler("label", [] { return AcGePoint3d(); }, EndpointInterface::PointSetter());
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
  EXPECT_EQ(AssertionRecorder::raised().back().messages.size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised().back().values.at(L"id"), L"B");
  EXPECT_EQ(e.getXformIds(false), (std::set<std::string>{"B"}));
  EXPECT_EQ(e.getPointIds(true).count("B"), 0u);
  e.setXform("B", AcGeMatrix3d::scaling(2.0));
  EXPECT_EQ(applied, AcGeMatrix3d::scaling(2.0));
  // A point asked of a transform: its empty getter throws.
  EXPECT_THROW(e.getPoint("B"), boost::bad_function_call);
}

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
