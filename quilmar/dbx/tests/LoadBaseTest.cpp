// The load base: defaults and categories of the element kinds, setters and
// their refusals, the owner element and its attached loads, the property
// copy, the local system of the owner and what goes to the extension.
#include "ElementBaseTestSupport.h"
#include "LoadTestSupport.h"

#include "KRV_FE.h"

#include "db/dbidmap.h"

namespace {

class LoadBase : public LoadDbTest {
protected:
  KRV_CWzqElementWithLoads::LoadIds attached(const AcDbObjectId& element)
  {
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(object, element, AcDb::kForRead), Acad::eOk);
    const auto* withLoads = dynamic_cast<const KRV_CWzqElementWithLoads*>(object);
    KRV_CWzqElementWithLoads::LoadIds ids = withLoads ? withLoads->getElementLoads() : KRV_CWzqElementWithLoads::LoadIds();
    object->close();
    return ids;
  }

  // A project-database record of the extension's layout, never looked into
  // by the loads.
  template <class Record>
  Record& record()
  {
    return *reinterpret_cast<Record*>(m_recordStorage);
  }

private:
  alignas(16) unsigned char m_recordStorage[256] = {};
};

TEST_F(LoadBase, DefaultsAndCategoriesOfTheElementKinds)
{
  using L = KRV_CQuilmarLoad;
  struct Row {
    L::ElementType type;
    int category;
  } rows[] = {{L::kTruss, 3}, {L::kNode, 4}, {L::kBoundary, 2}, {L::kBeam, 6}, {L::kQuad, 5}, {L::kUndefined, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    TestLoad load(row.type, 0.25, 0.5);
    EXPECT_EQ(load.getLoadTypeCategory(), row.category);
    EXPECT_EQ(load.getCategory(), row.category);
    EXPECT_EQ(load.loadType(), 10);
    EXPECT_EQ(load.getDistribution(), L::kLineLoad);
    EXPECT_EQ(load.getLtDistribution(), krv::elem::LD_LINE);
    EXPECT_DOUBLE_EQ(load.startParam(), 0.25);
    EXPECT_DOUBLE_EQ(load.loadLength(), 0.5);
    EXPECT_DOUBLE_EQ(load.startValue(), 10.0);
    EXPECT_DOUBLE_EQ(load.endValue(), 10.0);
    EXPECT_EQ(load.loadCase(), 1);
    EXPECT_TRUE(load.isVisible());
    EXPECT_TRUE(load.getUniformDistribution());
  }
  TestLoad plain;
  EXPECT_EQ(plain.getElementType(), L::kTruss);

  // Beams and quads answer their stored category, the others their kind's.
  TestLoad beam(L::kBeam);
  TestLoad node(L::kNode);
  beam.setLoadTypeCategory(static_cast<krv::elem::LoadTypeCategory>(1));
  node.setLoadTypeCategory(static_cast<krv::elem::LoadTypeCategory>(1));
  EXPECT_EQ(beam.getCategory(), 1);
  EXPECT_EQ(node.getCategory(), 4);
  node.setDistribution(L::kSingleLoad);
  EXPECT_EQ(node.getLtDistribution(), krv::elem::LD_POINT);
}

TEST_F(LoadBase, SettersRefuseNegativeLengthsAndChangeNothingDuringUndo)
{
  TestLoad load;
  EXPECT_EQ(load.setLoadLength(0.75), Acad::eOk);
  EXPECT_EQ(load.setLoadLength(-0.5), Acad::eInvalidInput);
  EXPECT_DOUBLE_EQ(load.loadLength(), 0.75);
  {
    UndoRunning undo;
    EXPECT_EQ(load.setLoadType(21), Acad::eOk);
    EXPECT_EQ(load.setStartValue(3.0), Acad::eOk);
    EXPECT_EQ(load.setLoadCase(4), Acad::eOk);
    load.setUniformDistribution(false);
    load._setElementLength(7.5);
  }
  EXPECT_EQ(load.loadType(), 10);
  EXPECT_DOUBLE_EQ(load.startValue(), 10.0);
  EXPECT_EQ(load.loadCase(), 1);
  EXPECT_TRUE(load.getUniformDistribution());
  EXPECT_DOUBLE_EQ(load.getElementLength(), 0.0) << "recomputed without an owner";
}

TEST_F(LoadBase, OwnerElementMovesTheLoadBetweenAttachedLoads)
{
  const AcDbObjectId first = addLinear(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  const AcDbObjectId second = addLinear(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 3, 0));
  const AcDbObjectId load = addLoad(new TestLoad(KRV_CQuilmarLoad::kUndefined), first);
  EXPECT_EQ(attached(first), KRV_CWzqElementWithLoads::LoadIds({load}));
  {
    Opened<KRV_CQuilmarLoad> open(load, AcDb::kForWrite);
    EXPECT_EQ(open->getElementType(), KRV_CQuilmarLoad::kTruss);
    EXPECT_EQ(open->getLoadTypeCategory(), 3);
    EXPECT_DOUBLE_EQ(open->getElementLength(), 4.0);
    EXPECT_EQ(open->setOwnerElement(second), Acad::eOk);
    EXPECT_DOUBLE_EQ(open->getElementLength(), 3.0);
  }
  EXPECT_TRUE(attached(first).empty());
  EXPECT_EQ(attached(second), KRV_CWzqElementWithLoads::LoadIds({load}));

  // An owner that is no element is stored and lists nothing.
  const AcDbObjectId point = addPoint(kLayer);
  {
    Opened<KRV_CQuilmarLoad> open(load, AcDb::kForWrite);
    EXPECT_EQ(open->setOwnerElement(point), Acad::eOk);
    EXPECT_EQ(open->getOwnerElementId(), point);
  }
  EXPECT_TRUE(attached(second).empty());

  {
    UndoRunning undo;
    Opened<KRV_CQuilmarLoad> open(load, AcDb::kForWrite);
    EXPECT_EQ(open->setOwnerElement(first), Acad::eOk);
    EXPECT_EQ(open->getOwnerElementId(), point);
  }
}

TEST_F(LoadBase, OwnerClassGivesElementTypeAndCategory)
{
  using L = KRV_CQuilmarLoad;
  struct Row {
    const char* what;
    AcDbObjectId owner;
    L::ElementType type;
    int category;
  } rows[] = {
      {"node", addNode(AcGePoint3d(1, 2, 3)), L::kNode, 4},
      {"cable", addLinear<KRV_CQuilmarCable>(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), L::kTruss, 3},
      {"beam keeps the category", addLinear<KRV_CBeam>(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), L::kBeam, 1},
      {"quad", add(new KRV_CWzqQuad()), L::kQuad, 5},
      {"boundary", add(new KRV_CQuilmarBoundary()), L::kBoundary, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const AcDbObjectId id = addLoad(new TestLoad(L::kUndefined), row.owner);
    Opened<KRV_CQuilmarLoad> load(id, AcDb::kForRead);
    EXPECT_EQ(load->getElementType(), row.type);
    EXPECT_EQ(load->getLoadTypeCategory(), row.category);
    EXPECT_EQ(attached(row.owner), KRV_CWzqElementWithLoads::LoadIds({id}));
  }
}

TEST_F(LoadBase, CopiesCommonPropertiesButNotTheOwner)
{
  const AcDbObjectId owner = addLinear(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  TestLoad source(KRV_CQuilmarLoad::kBeam, 0.2, 0.3);
  source.setLoadType(23);
  source.setLoadCase(5);
  source.setStartValue(1.5);
  source.setEndValue(2.5);
  source.setVisible(false);
  source.setUniformDistribution(false);
  source._setElementLength(9.0);
  const AcDbObjectId id = addLoad(new TestLoad(), owner);
  Opened<KRV_CQuilmarLoad> target(id, AcDb::kForWrite);
  target->copyPropertiesFrom(source);
  EXPECT_EQ(target->loadType(), 23);
  EXPECT_EQ(target->loadCase(), 5);
  EXPECT_DOUBLE_EQ(target->startValue(), 1.5);
  EXPECT_DOUBLE_EQ(target->endValue(), 2.5);
  EXPECT_DOUBLE_EQ(target->startParam(), 0.2);
  EXPECT_DOUBLE_EQ(target->loadLength(), 0.3);
  EXPECT_EQ(target->getElementType(), KRV_CQuilmarLoad::kBeam);
  EXPECT_FALSE(target->isVisible());
  EXPECT_FALSE(target->getUniformDistribution());
  EXPECT_EQ(target->getLoadTypeCategory(), 6);
  EXPECT_EQ(target->getOwnerElementId(), owner);

  TestLoad same(KRV_CQuilmarLoad::kBeam, 0.2, 0.3);
  same.copyPropertiesFrom(source);
  EXPECT_TRUE(same.arePropertiesIdenticalTo(&source));
  same.setEndValue(2.25);
  EXPECT_FALSE(same.arePropertiesIdenticalTo(&source));
}

TEST_F(LoadBase, LocalSystemOfLineElementsBoundariesAndNodes)
{
  const AcDbObjectId truss = addLinear(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 4, 0));
  TestLoad onTruss;
  onTruss.setOwnerElement(truss);
  AcGePoint3d expectedOrigin;
  AcGeVector3d ex, ey, ez;
  {
    Opened<KRV_CQuilmarLinear> linear(truss, AcDb::kForRead);
    linear->getLocalCoordinateSystem(expectedOrigin, ex, ey, ez);
  }
  AcGePoint3d o;
  AcGeVector3d lx, ly, lz;
  onTruss.getLocalElementCS(o, lx, ly, lz);
  EXPECT_TRUE(o.isEqualTo(expectedOrigin));
  EXPECT_TRUE(lx.isEqualTo(AcGeVector3d(0, 1, 0)));
  EXPECT_TRUE(ly.isEqualTo(ey) && lz.isEqualTo(ez));

  const AcDbObjectId boundary = add(new KRV_CQuilmarBoundary());
  TestLoad onBoundary(KRV_CQuilmarLoad::kBoundary);
  onBoundary.setOwnerElement(boundary);
  // Without nodes the boundary has no start point: the outputs stay.
  AcGePoint3d origin(9, 9, 9);
  AcGeVector3d x(5, 0, 0), y(0, 5, 0), z(0, 0, 5);
  onBoundary.getLocalElementCS(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(9, 9, 9)));
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d(5, 0, 0)));
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  {
    Opened<KRV_CQuilmarBoundary> open(boundary, AcDb::kForWrite);
    open->appendNode(addNode(AcGePoint3d(2, 3, 0)));
    open->appendNode(addNode(AcGePoint3d(5, 3, 0)));
  }
  onBoundary.getLocalElementCS(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(2, 3, 0)));
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kXAxis) && z.isEqualTo(AcGeVector3d::kZAxis));
}

TEST_F(LoadBase, LocalSystemOfNodesAndQuadsAndNoneOtherwise)
{
  const AcDbObjectId node = addNode(AcGePoint3d(1, 2, 3));
  TestLoad onNode(KRV_CQuilmarLoad::kNode);
  onNode.setOwnerElement(node);
  AcGePoint3d origin(9, 9, 9);
  AcGeVector3d x(5, 0, 0), y(0, 5, 0), z(0, 0, 5);
  onNode.getLocalElementCS(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(1, 2, 3)));
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kXAxis) && y.isEqualTo(AcGeVector3d::kYAxis) &&
              z.isEqualTo(AcGeVector3d::kZAxis));

  TestLoad onPoint;
  onPoint.setOwnerElement(addPoint(kLayer));
  origin.set(9, 9, 9);
  x.set(5, 0, 0);
  onPoint.getLocalElementCS(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(9, 9, 9)));
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d(5, 0, 0)));
}

TEST_F(LoadBase, WithoutExtensionTheForwardedOperationsAreLeftUndone)
{
  TestLoad load;
  EXPECT_EQ(load.getLoadTypeText(), L"??");
  EXPECT_EQ(load.createZTBEntry(record<tagZTB_BEAM_DL>(), 1.0), Acad::eInvalidInput);
  EXPECT_EQ(load.createZTBEntry(record<tagZTB_TRUS_LOA>()), Acad::eInvalidInput);
  KRV_CQuilmarLoad* first = nullptr;
  KRV_CQuilmarLoad* second = nullptr;
  EXPECT_EQ(load.splitAt(0.5, first, second, 0, 0), Acad::eOk);
  EXPECT_FALSE(first || second);
  AcDbIdMapping map;
  AcDbObject* clone = nullptr;
  EXPECT_EQ(load.subDeepClone(nullptr, clone, map), Acad::eOk);
  EXPECT_FALSE(clone);
  EXPECT_EQ(load.subErase(true), Acad::eOk);
  load.infoEdit();
}

TEST_F(LoadBase, ForwardsToTheExtensionAndNoticesLoadCaseChanges)
{
  RecordingLoadExtension extension;
  const AcDbObjectId id = add(new TestLoad());
  Opened<KRV_CQuilmarLoad> load(id, AcDb::kForWrite);
  EXPECT_EQ(load->getLoadTypeText(), L"PZ");
  EXPECT_EQ(load->createZTBEntry(record<tagZTB_CABL_LOA>()), Acad::eInvalidIndex);
  EXPECT_EQ(load->createZTBEntry(record<tagZTB_BEAM_SL>(), 0.5), Acad::eInvalidIndex);
  EXPECT_EQ(load->subErase(true), Acad::eInvalidIndex);
  AcDbIdMapping map;
  AcDbObject* clone = nullptr;
  EXPECT_EQ(load->subWblockClone(nullptr, clone, map), Acad::eInvalidIndex);
  load->infoEdit();
  load->setLoadCase(0);
  load->setLoadCase(2);
  load->setLayer(L"0");
  load->setLoadCase(3);
  {
    UndoRunning undo;
    EXPECT_EQ(load->subErase(true), Acad::eOk);
  }
  EXPECT_EQ(extension.calls, (std::vector<std::wstring>{L"ztb cable", L"ztb beam sl", L"erase", L"wblockClone",
                                                        L"infoEdit", L"onLoadCaseChanged"}));
  EXPECT_EQ(load->loadCase(), 3);
}

}  // namespace
