// The spring: its defaults, its node links and registration, its records
// with their version history, its grips through a temporary line, what it
// hands to its extension, and its coil, arrow and number on the structural
// system.
#include "SupportElementTestSupport.h"
#include "LinkFieldTable.h"

#include "ap/messagesink.h"
#include "rx/rxregsvc.h"

#include <gtest/gtest.h>

namespace {

using Spring = KRV_CQuilmarSpring;

// Checks the spring as a record, as an object linked to nodes and as something drawn.
// OldSpringRecord writes the layout of a chosen version item by item, and its load functions feed
// it to a spring, so old versions can be read although the class writes only the current one.
// Tests with nodes work on springs added to the drawing, where a link also registers the spring
// with its node. A SpringExtension on the stack is in force while it lives, and several answers
// differ with and without it.
class SpringTest : public SupportDrawing {
protected:
  void TearDown() override
  {
    // The sink is shared by the tests, so messages left here would be seen by the next one that
    // looks.
    plat::messageSink().clear();
    SupportDrawing::TearDown();
  }
};

// A spring record of an older layout, as the versions before wrote it.
struct OldSpringRecord {
  // The version decides which fields are written; dwg and dxf must test the same limits in the
  // same order. The values rise within each group so that a field read from the wrong place shows:
  // 14 is the reference area, 26 the vertical stress factor, 35 the last damping exponent.
  Adesk::UInt16 version = 5;
  AcDbObjectId first;
  AcDbObjectId second;
  bool oldManualFlag = false;  // in place of the normal mode before version 3
  Adesk::Int32 type = 0;

  // The spring passed in supplies the entity part, which comes ahead of the spring's own version.
  void dwg(plat::MemoryDwgFiler& f, const Spring& s) const
  {
    s.AcDbEntity::dwgOutFields(&f);
    f.writeUInt16(version);
    // Number 12 and group number 3 are filed from version 2 on.
    if (version >= 2) {
      f.writeUInt32(12);
      f.writeInt16(3);
    }
    // A version 0 record skips this whole block and holds just the version and the closing byte.
    if (version >= 1) {
      f.writeBool(true);
      f.writePoint3d(AcGePoint3d(1, 2, 3));
      f.writePoint3d(AcGePoint3d(4, 5, 6));
      f.writeHardPointerId(AcDbHardPointerId(first));
      f.writeHardPointerId(AcDbHardPointerId(second));
      // The type is filed from version 5 on. An older record has nothing in this place, so the
      // next item follows the two node links directly.
      if (version >= 5) f.writeInt32(type);
      if (version >= 3)
        f.writeInt32(KRV_FE::NM_GLOBAL_Y);
      else
        f.writeBool(oldManualFlag);
      f.writeVector3d(AcGeVector3d(0, 1, 0));
      for (double v : {10.0, 11.0, 12.0, 13.0, 14.0}) f.writeDouble(v);
      f.writeInt32(7);
      // The second of these, 9, is read as the data source. Older records stop at the material, 7.
      if (version >= 3) {
        f.writeInt32(8);
        f.writeInt32(9);
      }
      f.writeBool(true);
      for (double v : {20.0, 21.0, 22.0, 23.0, 24.0, 25.0, 26.0}) f.writeDouble(v);
    }
    // The damping switch and its six values exist from version 4 on.
    if (version >= 4) {
      f.writeBool(true);
      for (double v : {30.0, 31.0, 32.0, 33.0, 34.0, 35.0}) f.writeDouble(v);
    }
    // A one-byte chunk closes the record in every version.
    char byte = 0x5A;
    f.writeBChunk(ads_binary{1, &byte});
  }

  void dxf(plat::MemoryDxfFiler& f, const Spring& s) const
  {
    s.AcDbEntity::dxfOutFields(&f);
    // The marker has to come directly before the version: the reader checks it and refuses the
    // record of another class.
    f.writeItem(AcDb::kDxfSubclass, L"KRV_CQUILMARSPRING");
    f.writeInt32(AcDb::kDxfInt32, version);
    if (version >= 2) {
      f.writeUInt32(AcDb::kDxfInt32, 12);
      f.writeInt16(AcDb::kDxfInt16, 3);
    }
    if (version >= 1) {
      f.writeBool(AcDb::kDxfBool, true);
      f.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(1, 2, 3));
      f.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(4, 5, 6));
      f.writeObjectId(AcDb::kDxfHardPointerId, first);
      f.writeObjectId(AcDb::kDxfHardPointerId, second);
      if (version >= 5) f.writeInt32(AcDb::kDxfInt32, type);
      if (version >= 3)
        f.writeInt32(AcDb::kDxfInt32, KRV_FE::NM_GLOBAL_Y);
      else
        f.writeBool(AcDb::kDxfBool, oldManualFlag);
      f.writeVector3d(AcDb::kDxfXCoord, AcGeVector3d(0, 1, 0));
      for (double v : {10.0, 11.0, 12.0, 13.0, 14.0}) f.writeDouble(AcDb::kDxfReal, v);
      f.writeInt32(AcDb::kDxfInt32, 7);
      if (version >= 3) {
        f.writeInt32(AcDb::kDxfInt32, 8);
        f.writeInt32(AcDb::kDxfInt32, 9);
      }
      f.writeBool(AcDb::kDxfBool, true);
      for (double v : {20.0, 21.0, 22.0, 23.0, 24.0, 25.0, 26.0}) f.writeDouble(AcDb::kDxfReal, v);
    }
    if (version >= 4) {
      f.writeBool(AcDb::kDxfBool, true);
      for (double v : {30.0, 31.0, 32.0, 33.0, 34.0, 35.0}) f.writeDouble(AcDb::kDxfReal, v);
    }
    char byte = 0x5A;
    f.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{1, &byte});
  }

  Acad::ErrorStatus loadDwg(Spring& s) const
  {
    plat::MemoryDwgFiler f;
    // The same spring gives the entity part and then receives the record. The rewind is needed
    // because writing leaves the filer at its end.
    dwg(f, s);
    f.rewind();
    return s.dwgInFields(&f);
  }
  Acad::ErrorStatus loadDxf(Spring& s) const
  {
    plat::MemoryDxfFiler f;
    dxf(f, s);
    f.rewindFiler();
    return s.dxfInFields(&f);
  }
};

}  // namespace

TEST_F(SpringTest, NewSpringHoldsTheDefaults)
{
  Spring s;
  EXPECT_TRUE(s.getFirstNodeId().isNull());
  EXPECT_TRUE(s.getSecondNodeId().isNull());
  EXPECT_EQ(s.getType(), KRV_FE::Spring::ST_BETWEEN_NODES);
  // A new spring has no nodes but is one unit long, so it has a direction before anything is set.
  EXPECT_EQ(s.getStartPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(s.getEndPoint(), AcGePoint3d(0, 0, 1));
  EXPECT_EQ(s.getNormalZtbCS(), AcGeVector3d(0, 0, 1));
  EXPECT_EQ(s.getNormalMode(), KRV_FE::NM_AUTOMATIC);
  EXPECT_EQ(s.getStiffness(), 1000.0);
  EXPECT_EQ(s.getDataSource(), 2);
  EXPECT_EQ(s.getDampingExpp(), 1.0);
  EXPECT_EQ(s.getDampingExpq(), 1.0);
  EXPECT_EQ(s.getDampingExpm(), 1.0);
  // The remaining values start at 0. Stiffness and the three damping exponents are checked above
  // because they do not.
  for (double v : {s.getTransverseStiffness(), s.getTorsionalStiffness(), s.getPrestress(), s.getReferenceArea(),
                   s.getSlip(), s.getMaxTensionForce(), s.getYieldingLoad(), s.getFrictionCross(),
                   s.getCohesionCross(), s.getDilatancyFactor(), s.getVerticalStressFactor(),
                   s.getDampingConstant(), s.getDampingShear(), s.getDampingMoment()})
    EXPECT_EQ(v, 0.0);
  EXPECT_EQ(s.getMaterial(), 0);
  EXPECT_FALSE(s.isNonlinear());
  EXPECT_FALSE(s.getDampingEnabled());
}

TEST_F(SpringTest, NodeChangesKeepTheRegistrationAndThePoints)
{
  SpringExtension extension;
  const AcDbObjectId n1 = addNode(AcGePoint3d(1, 0, 0));
  const AcDbObjectId n2 = addNode(AcGePoint3d(1, 0, 5));
  const AcDbObjectId id = add(new Spring);
  Opened<Spring> s(id, AcDb::kForWrite);

  // Linking takes the start point from the node. The normal is not updated yet.
  s->setFirstNodeId(n1);
  EXPECT_TRUE(connected(n1, id));
  EXPECT_EQ(s->getStartPoint(), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(extension.count("updateNormal"), 0) << "automatic mode, no second node";

  s->setSecondNodeId(n2);
  EXPECT_TRUE(connected(n2, id));
  EXPECT_EQ(s->getEndPoint(), AcGePoint3d(1, 0, 5));
  EXPECT_EQ(s->getType(), KRV_FE::Spring::ST_BETWEEN_NODES);
  EXPECT_EQ(extension.count("updateNormal"), 1);

  // Setting the same node again must not end in its removal from the node's list; the normal is
  // updated once more.
  s->setFirstNodeId(n1);  // the node it has: registered again, nothing removed
  EXPECT_TRUE(connected(n1, id));
  EXPECT_EQ(extension.count("updateNormal"), 2);

  // Clearing the second node does three things besides ending the registration: the end point
  // moves onto the start point, the type changes to a spring at one node, and the normal is
  // updated.
  s->setSecondNodeId(AcDbObjectId::kNull);
  EXPECT_FALSE(connected(n2, id));
  EXPECT_TRUE(connected(n1, id));
  EXPECT_EQ(s->getEndPoint(), s->getStartPoint());
  EXPECT_EQ(s->getType(), KRV_FE::Spring::ST_AT_NODE);
  EXPECT_EQ(extension.count("updateNormal"), 3);

  // Erasing leaves the node and restores every value.
  s->setStiffness(5.0);
  // The stiffness was changed just before so that the return to 1000 can be seen. The link to the
  // first node is dropped on both sides.
  EXPECT_TRUE(s->onErase());
  EXPECT_FALSE(connected(n1, id));
  EXPECT_TRUE(s->getFirstNodeId().isNull());
  EXPECT_EQ(s->getStiffness(), 1000.0);
}

TEST_F(SpringTest, SettersStandStillWhileUndoRuns)
{
  const AcDbObjectId n1 = addNode(AcGePoint3d(1, 0, 0));
  const AcDbObjectId id = add(new Spring);
  Opened<Spring> s(id, AcDb::kForWrite);
  {
    // Inside this block the setters neither store a value nor register the spring with the node,
    // so both sides are checked afterwards.
    UndoRunning undo;
    s->setFirstNodeId(n1);
    s->setStiffness(5.0);
    s->setNormalZtbCS(AcGeVector3d(1, 0, 0));
  }
  EXPECT_TRUE(s->getFirstNodeId().isNull());
  EXPECT_FALSE(connected(n1, id));
  EXPECT_EQ(s->getStiffness(), 1000.0);
  // A vector of length 3 comes back with length 1.
  s->setNormalZtbCS(AcGeVector3d(3, 0, 0));
  EXPECT_EQ(s->getNormalZtbCS(), AcGeVector3d(1, 0, 0)) << "stored normalised";
}

TEST_F(SpringTest, CurrentRecordsReadBackEveryField)
{
  OldSpringRecord record;
  // 0 reads back as ST_AT_NODE. A new spring starts as ST_BETWEEN_NODES, so the value can only
  // have come from the record.
  record.type = 0;
  Spring source;
  // The source is filled from the handwritten record and then copied through the spring's own
  // writer and reader, so an item that only one of the two handles shows up in the copy.
  ASSERT_EQ(record.loadDwg(source), Acad::eOk);
  for (int format = 0; format < 2; ++format) {
    SCOPED_TRACE(format == 0 ? "DWG" : "DXF");
    Spring copy;
    ASSERT_EQ(format == 0 ? dwgCopy(source, copy) : dxfCopy(source, copy), Acad::eOk);
    EXPECT_EQ(copy.getNumber(), 12u);
    EXPECT_EQ(copy.getGroupNumber(), 3);
    EXPECT_EQ(copy.getStartPoint(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(copy.getEndPoint(), AcGePoint3d(4, 5, 6));
    EXPECT_EQ(copy.getType(), KRV_FE::Spring::ST_AT_NODE);
    EXPECT_EQ(copy.getNormalMode(), KRV_FE::NM_GLOBAL_Y);
    EXPECT_EQ(copy.getNormalZtbCS(), AcGeVector3d(0, 1, 0));
    EXPECT_EQ(copy.getReferenceArea(), 14.0);
    EXPECT_EQ(copy.getMaterial(), 7);
    EXPECT_EQ(copy.getDataSource(), 9);
    EXPECT_TRUE(copy.isNonlinear());
    EXPECT_EQ(copy.getVerticalStressFactor(), 26.0);
    EXPECT_TRUE(copy.getDampingEnabled());
    EXPECT_EQ(copy.getDampingExpm(), 35.0);
  }
}

// Version 2 has no normal mode: DWG takes manual for a spring at one node,
// DXF the old flag in its place; before version 5 the type stays.
TEST_F(SpringTest, OlderRecordsReadWhatTheirVersionHas)
{
  // One node serves both links, since the cases depend on whether there is a second node and not
  // on where it is.
  const AcDbObjectId node = addNode(AcGePoint3d(0, 0, 0));
  struct Case {
    Adesk::UInt16 version;
    bool secondNode;
    bool flag;
    KRV_FE::NormalMode dwgMode;
    KRV_FE::NormalMode dxfMode;
  };
  // The first two rows make the formats disagree. In version 2 DWG looks at the second node: none
  // gives manual, one gives automatic, whatever the flag says. DXF follows the flag, false for
  // automatic and true for manual. Version 4 files the mode itself, so both read global Y.
  const Case cases[] = {
      {2, false, false, KRV_FE::NM_MANUAL, KRV_FE::NM_AUTOMATIC},
      {2, true, true, KRV_FE::NM_AUTOMATIC, KRV_FE::NM_MANUAL},
      {4, false, false, KRV_FE::NM_GLOBAL_Y, KRV_FE::NM_GLOBAL_Y},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " second node " << c.secondNode);
    OldSpringRecord record;
    record.version = c.version;
    record.first = node;
    record.second = c.secondNode ? node : AcDbObjectId::kNull;
    record.oldManualFlag = c.flag;
    Spring fromDwg;
    Spring fromDxf;
    ASSERT_EQ(record.loadDwg(fromDwg), Acad::eOk);
    ASSERT_EQ(record.loadDxf(fromDxf), Acad::eOk);
    EXPECT_EQ(fromDwg.getNormalMode(), c.dwgMode);
    EXPECT_EQ(fromDxf.getNormalMode(), c.dxfMode);
    for (const Spring* s : {&fromDwg, &fromDxf}) {
      EXPECT_EQ(s->getType(), KRV_FE::Spring::ST_BETWEEN_NODES) << "the type of a new spring stays";
      EXPECT_EQ(s->getReferenceArea(), 14.0);
      EXPECT_EQ(s->getVerticalStressFactor(), 26.0);
      // Where the version has no such field the default of a new spring must remain: data source 2
      // before version 3, damping constant 0 before version 4.
      EXPECT_EQ(s->getDataSource(), c.version >= 3 ? 9 : 2);
      EXPECT_EQ(s->getDampingConstant(), c.version >= 4 ? 30.0 : 0.0);
    }
  }
}

TEST_F(SpringTest, VersionZeroAndNewerRecords)
{
  OldSpringRecord record;
  record.version = 0;
  Spring empty;
  // Reading succeeds with nothing but the version and leaves the defaults.
  ASSERT_EQ(record.loadDwg(empty), Acad::eOk);
  EXPECT_EQ(empty.getStartPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(empty.getNumber(), 0u);

  plat::messageSink().clear();
  // One above the current 5. The record still carries number 12, and the 0 checked below shows
  // that the refused reads took nothing from it.
  record.version = 6;
  Spring newer;
  EXPECT_EQ(record.loadDwg(newer), Acad::eMakeMeProxy);
  EXPECT_EQ(record.loadDxf(newer), Acad::eMakeMeProxy);
  EXPECT_TRUE(plat::messageSink().messages().empty()) << "no version warning";
  EXPECT_EQ(newer.getNumber(), 0u);

  // A DXF record without the spring's marker.
  plat::MemoryDxfFiler f;
  // Built by hand because the record needs a proper entity part followed by another class's
  // marker; the version after it is valid, so the marker alone causes the refusal.
  newer.AcDbEntity::dxfOutFields(&f);
  f.writeItem(AcDb::kDxfSubclass, L"KRV_CQUILMARTRUSS");
  f.writeInt32(AcDb::kDxfInt32, 5);
  f.rewindFiler();
  EXPECT_EQ(newer.dxfInFields(&f), Acad::eBadDxfSequence);
}

TEST_F(SpringTest, WithoutExtensionNoGripsAndForwardersAnswerOk)
{
  const AcDbObjectId id = add(new Spring);
  Opened<Spring> s(id, AcDb::kForWrite);
  GripList grips;
  // Without an extension the grip calls answer eNotImplementedYet, while the plain forwarders
  // below answer eOk and do nothing: the end point is still (0, 0, 1) after the transformation.
  EXPECT_EQ(grips.of(*s), Acad::eNotImplementedYet);
  AcGePoint3dArray points;
  AcDbIntArray modes, geomIds;
  EXPECT_EQ(s->getGripPoints(points, modes, geomIds), Acad::eNotImplementedYet);
  EXPECT_EQ(moveGrips(*s, {&grips}, AcGeVector3d(1, 0, 0)), Acad::eNotImplementedYet);
  AcDbIntArray indices;
  EXPECT_EQ(s->moveGripPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_EQ(s->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), Acad::eOk);
  EXPECT_EQ(s->getEndPoint(), AcGePoint3d(0, 0, 1));
  AcDbObject* clone = nullptr;
  AcDbIdMapping idMap;
  // eOk comes with a null clone here, so a caller has to test the pointer and not just the status.
  EXPECT_EQ(s->deepClone(nullptr, clone, idMap), Acad::eOk);
  EXPECT_FALSE(clone);

  SpringExtension extension;
  // With the double set, the same calls pass on its eInvalidIndex.
  EXPECT_EQ(s->transformBy(AcGeMatrix3d::kIdentity), Acad::eInvalidIndex);
  EXPECT_EQ(s->moveGripPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eInvalidIndex);
  EXPECT_EQ(s->fixOnMovedNode(AcDbObjectId::kNull, AcGePoint3d::kOrigin), Acad::eInvalidIndex);
  EXPECT_EQ(extension.calls, (std::vector<std::string>{"transformBy", "moveGripPointsAt", "fixOnMovedNode"}));
}

// Grips come from a line between the points; a grip moved through a fresh
// line moves the points, not the nodes.
TEST_F(SpringTest, GripsMoveThePointsThroughATemporaryLine)
{
  // Needed although its calls are not checked here: with no extension the spring offers no grips.
  SpringExtension extension;
  const AcDbObjectId n1 = addNode(AcGePoint3d(0, 0, 0));
  const AcDbObjectId n2 = addNode(AcGePoint3d(10, 0, 0));
  const AcDbObjectId id = add(new Spring);
  Opened<Spring> s(id, AcDb::kForWrite);
  s->setFirstNodeId(n1);
  s->setSecondNodeId(n2);

  AcGePoint3dArray points;
  AcDbIntArray modes, geomIds;
  // The array form gives two points, while the grip list below has three entries; the two must not
  // be matched by index.
  ASSERT_EQ(s->getGripPoints(points, modes, geomIds), Acad::eOk);
  EXPECT_EQ(points.length(), 2);

  GripList grips;
  ASSERT_EQ(grips.of(*s), Acad::eOk);
  ASSERT_EQ(grips.array.length(), 3);
  // The application data identifies a grip when it is moved. Entry 2 belongs to the end point.
  void* endGrip = grips.array[2]->appData();
  // An empty selection and a zero offset both answer eOk without listing the spring as moved.
  EXPECT_EQ(moveGrips(*s, {}, AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_EQ(moveGrips(*s, {endGrip}, AcGeVector3d(0, 0, 0)), Acad::eOk);
  EXPECT_TRUE(KRV_CQuilmarBase::getMovedElementsCopy().empty());

  // Onto the other point: dropped.
  EXPECT_EQ(moveGrips(*s, {endGrip}, AcGeVector3d(-10, 0, 0)), Acad::eOk);
  EXPECT_EQ(s->getEndPoint(), AcGePoint3d(10, 0, 0));
  EXPECT_TRUE(KRV_CQuilmarBase::getMovedElementsCopy().empty());

  // The end goes from (10, 0, 0) to (10, 2, 0) and the spring is listed as moved. The link to the
  // second node stays, although the point no longer lies on that node.
  EXPECT_EQ(moveGrips(*s, {endGrip}, AcGeVector3d(0, 2, 0)), Acad::eOk);
  EXPECT_EQ(s->getStartPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(s->getEndPoint(), AcGePoint3d(10, 2, 0));
  EXPECT_EQ(KRV_CQuilmarBase::getMovedElementsCopy(), std::list<AcDbObjectId>{id});
  EXPECT_EQ(s->getSecondNodeId(), n2);

  // Application data no line handed out moves nothing.
  int foreign = 0;
  EXPECT_EQ(moveGrips(*s, {&foreign}, AcGeVector3d(0, 2, 0)), Acad::eInvalidInput);
  EXPECT_EQ(s->getEndPoint(), AcGePoint3d(10, 2, 0));
}

// Coil and number on the structural system, each behind its switch; the
// arrow of a manual normal between two nodes.
TEST_F(SpringTest, DrawsCoilNumberAndArrowBehindTheirSwitches)
{
  const AcDbObjectId node = addNode(AcGePoint3d(0, 0, 0));
  auto* spring = new Spring;
  OldSpringRecord record;
  // Loading the record before the spring is added gives it number 12 and two separate points
  // without going through the node setters, which would take both points from the one node.
  record.first = record.second = node;
  ASSERT_EQ(record.loadDwg(*spring), Acad::eOk);
  const AcDbObjectId id = add(spring);
  show(id, {0, 28, 48});
  // A last argument of 0 turns the named switches off; without it they are turned on.
  show(id, {1, 5, 69}, 0);

  const plat::gi::DisplayList shown = draw(id);
  const auto coils = all<plat::gi::Polyline>(shown);
  ASSERT_FALSE(coils.empty());
  EXPECT_GT(coils.front()->points.size(), 10u);
  EXPECT_EQ(texts(shown), std::vector<std::wstring>{L"12"});
  {
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    krv::UseSystem system(&*entity);
    EXPECT_EQ(shown.front().traits.color, system->visSettings().getColour(58).toEntityColor());
  }

  // With the number off the polylines are unchanged in count, so the two are drawn independently.
  show(id, {48}, 0);
  EXPECT_TRUE(texts(draw(id)).empty());
  EXPECT_EQ(all<plat::gi::Polyline>(draw(id)).size(), coils.size());

  // The arrow: coordinate systems on, all of them shown, manual normal.
  show(id, {1, 69});
  EXPECT_EQ(all<plat::gi::Polyline>(draw(id)).size(), coils.size()) << "automatic normal: no arrow";
  {
    Opened<Spring> s(id, AcDb::kForWrite);
    s->setNormalMode(KRV_FE::NM_MANUAL);
  }
  EXPECT_GT(draw(id).size(), coils.size());

  // This switch hides the whole spring, including the arrow whose own switches are still on.
  show(id, {28}, 0);
  EXPECT_TRUE(draw(id).empty());
}

// A spring between two nodes numbers its middle: each node draws its own
// number at its point, which the spring's would cover.
TEST_F(SpringTest, NumberBetweenTwoNodesStandsHalfwayBetweenThem)
{
  // The nodes differ in x and y so that each coordinate is halved on its own: 4 gives 2 and 6
  // gives 3.
  const AcDbObjectId first = addNode(AcGePoint3d(0, 0, 0));
  const AcDbObjectId second = addNode(AcGePoint3d(4, 6, 0));
  const AcDbObjectId id = add(new Spring);
  {
    Opened<Spring> s(id, AcDb::kForWrite);
    s->setFirstNodeId(first);
    s->setSecondNodeId(second);
  }
  show(id, {0, 28, 48});
  const plat::gi::DisplayList shown = draw(id);
  const auto numbers = all<plat::gi::Text>(shown);
  // An ASSERT, because the next line reads the first text and needs one to exist.
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_TRUE(numbers.front()->position.isEqualTo(AcGePoint3d(2, 3, 0))) << numbers.front()->position.x;
}

// An item of another kind in a field's place leaves the field as it was;
// the items after it are read in their places.
TEST_F(SpringTest, DxfItemOfAnotherKindRefusesTheRecord)
{
  Spring source;
  OldSpringRecord record;
  plat::MemoryDxfFiler written;
  record.dxf(written, source);
  std::vector<plat::DxfItem> items = written.items();
  // Finds the first item with code 40, the first real value of the spring. The loop has no end
  // check and relies on the record written above containing one.
  std::size_t stiffness = 0;
  while (items[stiffness].code != 40) ++stiffness;
  // A string takes the place of the real number. The item count stays the same, so the failure
  // comes from the kind of this one item.
  items[stiffness] = plat::makeDxfItem(1, plat::DxfValue::ofString(L"10"));
  plat::MemoryDxfFiler damaged;
  damaged.setItems(items);
  Spring read;
  EXPECT_EQ(read.dxfInFields(&damaged), Acad::eDxfReadFailed);
}

// A spring's nodes take the class they name in both formats: any other
// object, an erased node or one the file lacks leaves no node.
TEST_F(SpringTest, EveryLinkOfASpringTakesTheClassItNamesInBothFormats)
{
  // Shared by both fields: it builds a spring linked to two different nodes and returns its id.
  // The spring is closed when the lambda returns, so the caller can open it.
  const auto made = [this](AcDbDatabase&) {
    addLayer(kLayer, false);
    const AcDbObjectId n1 = addNode(AcGePoint3d(1, 0, 0));
    const AcDbObjectId n2 = addNode(AcGePoint3d(1, 0, 5));
    const AcDbObjectId id = add(new Spring);
    Opened<Spring> s(id, AcDb::kForWrite);
    s->setFirstNodeId(n1);
    s->setSecondNodeId(n2);
    return id;
  };
  // cast gives null for an object of another class, and the getters below then answer a null id
  // instead of calling through the null pointer.
  const auto spring = [](AcDbObject& o) { return Spring::cast(&o); };
  const linkfields::Field fields[] = {
      {"a spring's first node", made,
       [&](AcDbObject& o) { return spring(o) ? spring(o)->getFirstNodeId() : AcDbObjectId(); }},
      {"a spring's second node", made,
       [&](AcDbObject& o) { return spring(o) ? spring(o)->getSecondNodeId() : AcDbObjectId(); }},
  };
  linkfields::expectEveryField(fields, db, newSystemDrawing);
}
