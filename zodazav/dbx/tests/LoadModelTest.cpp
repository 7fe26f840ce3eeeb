// The load model: accessors and the refresh flag, the owner's properties
// cleared by setElement, transforms and the clone check, the vertex-list
// utilities and the equality of the plain records.
#include "LoadTestSupport.h"

#include "db/dbidmap.h"

#include <gtest/gtest.h>

namespace {

using namespace loadtest;
using krv::elem::EditTwoVerticesData;
using krv::elem::GenericLoad;
using krv::elem::LoadData;
using krv::elem::VertextListUtil;

class LoadModelTest : public BaseDbTest {};

TEST_F(LoadModelTest, IndexedAccessAndTheRefreshFlag)
{
  PointLoad load;
  EXPECT_FALSE(load.refreshGraphics());
  EXPECT_EQ(load.getType(), 10);
  EXPECT_EQ(load.getClass(), 1);
  EXPECT_EQ(load.getReferenceType(), 108);
  EXPECT_EQ(load.getFreeLoadType(), krv::elem::LN_POINT);
  load.setVertices({});
  EXPECT_TRUE(load.refreshGraphics());

  load.setVertices({vertex({0, 0, 0}, 1.0, L"a"), vertex({1, 0, 0}, 2.0)});
  EXPECT_FALSE(load.getValueAt(-1));
  EXPECT_FALSE(load.getValueAt(2));
  EXPECT_EQ(*load.getValueAt(1), 2.0);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  load.setValueAt(2, 5.0);
  load.setTextAt(-1, L"x");
  AcGePoint3d pt(7, 7, 7);
  load.getPointAt(2, pt);
  EXPECT_EQ(load.getTextAt(5), L"");
  EXPECT_EQ(countRaised(L"indexInBounds"), 4);
  EXPECT_EQ(pt, AcGePoint3d(7, 7, 7));
  EXPECT_EQ(load.getVertices()[0].value, 1.0);
  EXPECT_EQ(load.getVertices()[1].value, 2.0);
  EXPECT_EQ(load.getTextAt(0), L"a");

  load.setLoadCases({1, 2});
  load.setLoadCase(5);
  EXPECT_EQ(load.getLoadCases(), (std::set<unsigned int>{5}));
}

TEST_F(LoadModelTest, SetElementClearsTheOwnersFlags)
{
  KRV_TestLoadElement owner;
  auto* load = new LineLoad;
  owner.addPlugin(load);
  owner.setProperties().addValue<bool>(1012, true);
  const AcDbObjectId element = addPoint();
  load->setElement(element);
  EXPECT_EQ(load->getElement(), element);
  EXPECT_TRUE(load->refreshGraphics());
  EXPECT_EQ(owner.getProperties().getValue<bool>(30004, true), false);
  EXPECT_EQ(owner.getProperties().getValue<bool>(1012, true), false);
  // The element load's own element is another field.
  EXPECT_TRUE(static_cast<krv::elem::ElementLoad&>(*load).getElement().isNull());
  // A property of another type throws after the id was stored.
  owner.setProperties().clear();
  owner.setProperties().addValue<int>(30004, 1);
  EXPECT_THROW(load->setElement(AcDbObjectId::kNull), krv::TypeMismatchException);
  EXPECT_TRUE(load->getElement().isNull());
}

TEST_F(LoadModelTest, TransformMovesThePointsAndTheCloneCheckAsksTheMapping)
{
  PointLoad load;
  load.setVertices({vertex({1, 2, 3}, 4.0, L"t")});
  PointLoad moved;
  moved.setVertices(load.getVertices());
  moved.onPostTransform(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0)));
  EXPECT_EQ(moved.getVertices()[0].pt, AcGePoint3d(2, 2, 3));
  EXPECT_EQ(moved.getVertices()[0].value, 4.0);
  EXPECT_EQ(moved.getVertices()[0].text, L"t");

  krv::elem::ElementCloneContext none;
  EXPECT_TRUE(load.canElementBeCloned(none));
  AcDbIdMapping map;
  krv::elem::ElementCloneContext context{&map};
  EXPECT_TRUE(load.canElementBeCloned(context));
  const AcDbObjectId element = addPoint();
  load.setElement(element);
  EXPECT_FALSE(load.canElementBeCloned(context));
  map.assign(AcDbIdPair(element, element, true));
  EXPECT_TRUE(load.canElementBeCloned(context));
}

TEST(VertexLists, UniformValuesSegmentsAndValueEdits)
{
  auto values = [](std::initializer_list<double> vs) {
    GenericLoad::Vertices out;
    for (double v : vs)
      out.push_back(vertex({0, 0, 0}, v));
    return out;
  };
  const struct {
    GenericLoad::Vertices vertices;
    bool uniform;
  } cases[] = {
      {values({}), true},          {values({3}), true},          {values({1.0, 1.0 + 1e-13}), true},
      {values({0.0, 1e-11}), true}, {values({0.0, 1e-9}), false}, {values({1e6, 1e6 + 1e-7}), true},
      {values({1, 1, 2}), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VertextListUtil::isUniform(c.vertices), c.uniform) << c.vertices.size();

  GenericLoad::Vertices three = values({0, 1, 2});
  std::deque<GenericLoad::Vertices> segments;
  VertextListUtil::splitIntoSegments(three, true, segments);
  ASSERT_EQ(segments.size(), 3u);
  const double expected[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(segments[i][0].value, expected[i][0]);
    EXPECT_EQ(segments[i][1].value, expected[i][1]);
  }
  VertextListUtil::splitIntoSegments(values({0, 1}), true, segments);
  EXPECT_EQ(segments.size(), 1u);
  VertextListUtil::splitIntoSegments(values({0}), true, segments);
  EXPECT_TRUE(segments.empty());

  VertextListUtil::negateValues(three);
  EXPECT_EQ(three[2].value, -2.0);
  VertextListUtil::setValue(4.0, three);
  EXPECT_TRUE(VertextListUtil::isUniform(three));
}

TEST(LoadRecords, EqualityOfLoadData)
{
  LoadData a;
  a.value2 = 1e-12;
  LoadData b;
  EXPECT_TRUE(a == b);
  a.value2 = 0.0;
  b.value2 = 1e-9;
  EXPECT_FALSE(a == b);
  b.value2 = 1e-10;
  EXPECT_TRUE(a == b);
  a.value2 = b.value2 = 5.0;
  a.value1 = 1e6;
  b.value1 = 1e6 + 1e-7;
  EXPECT_TRUE(a == b);
  b.name = L"other";
  EXPECT_FALSE(a == b);
  b.name.clear();
  b.distribution = 0;
  EXPECT_FALSE(a == b);

  EditTwoVerticesData g1, g2;
  g1.first.s = 0.25;
  g2.first.s = 0.25;
  g2.first.number = 9;  // not compared
  EXPECT_TRUE(g1 == g2);
  g2.second.kind = 1;
  EXPECT_FALSE(g1 == g2);
  LoadData c, d;
  c.geometryParameters = g1;
  EXPECT_FALSE(c == d);
  d.geometryParameters = g1;
  EXPECT_TRUE(c == d);
}

}  // namespace
