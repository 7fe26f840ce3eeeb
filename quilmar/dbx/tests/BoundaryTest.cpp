// The boundary: its node chain and registration, its name, its records with
// their versions and limits, grips per segment, what it hands to its
// extension, and its outline and number on the structural system.
#include "SupportElementTestSupport.h"
#include "LinkFieldTable.h"

#include "ap/messagesink.h"

#include <gtest/gtest.h>

namespace {

using Boundary = KRV_CQuilmarBoundary;

// The DWG record of a version-1 boundary of that number, group and name,
// without nodes or loads, ready to be read.
void writeRecord(plat::MemoryDwgFiler& f, Adesk::UInt32 number, Adesk::Int16 group, const std::wstring& name)
{
  // The entity's own fields come first, written through a temporary boundary. The reader takes
  // them before its own fields, so without them each later value would be read from the wrong
  // place.
  Boundary().AcDbEntity::dwgOutFields(&f);
  f.writeUInt16(1);
  f.writeUInt32(number);
  f.writeInt16(group);
  f.writeString(name.c_str());
  // A 16-bit node count of 0: no point and no node id follow it, and the bedding values come next.
  f.writeUInt16(0);
  f.writeUInt16(1);
  f.writeUInt16(0);
  f.writeDouble(0);
  f.writeDouble(0);
  f.writeVector3d(AcGeVector3d::kZAxis);
  // The load count has 32 bits, unlike the node count. It and the single byte behind it are the
  // part a version-0 record has too.
  f.writeInt32(0);
  char byte = 0;
  f.writeBChunk(ads_binary{1, &byte});
  // Writing leaves the filer at the end of the record. Without the rewind the reader would find
  // nothing.
  f.rewind();
}

class BoundaryTest : public SupportDrawing {
protected:
  void TearDown() override
  {
    // The sink is shared by the tests, so messages left by one would show up in the checks of the
    // next.
    plat::messageSink().clear();
    SupportDrawing::TearDown();
  }

  // Returns the chain by value, in chain order, so that it can be compared with a literal deque.
  // Entries that are bare points come back as null ids.
  std::deque<AcDbObjectId> idsOf(const Boundary& b)
  {
    std::deque<AcDbObjectId> ids;
    b.getNodeIds(ids);
    return ids;
  }
};

std::deque<AcGePoint3d> chain(std::initializer_list<AcGePoint3d> points)
{
  return std::deque<AcGePoint3d>(points);
}

}  // namespace

TEST_F(BoundaryTest, NewBoundaryHoldsTheDefaultsAndDrawsNothing)
{
  const AcDbObjectId id = add(new Boundary);
  {
    // The inner block closes the boundary again before it is shown and drawn below.
    Opened<Boundary> b(id, AcDb::kForRead);
    EXPECT_EQ(b->getBeddingType(), 1);
    EXPECT_EQ(b->getDirectionOfAddition(), 0);
    EXPECT_EQ(b->getStartBedding(), 0.0);
    EXPECT_EQ(b->getEndBedding(), 0.0);
    EXPECT_EQ(b->getBeddingNormal(), AcGeVector3d(0, 0, 1));
    EXPECT_TRUE(b->getName().empty());
    EXPECT_TRUE(b->getStartNodeId().isNull());
    EXPECT_TRUE(b->getEndNodeId().isNull());
    EXPECT_TRUE(idsOf(*b).empty());
  }
  // Switch 30 has to be on here. With it off even a boundary with points draws nothing, and the
  // empty result would prove nothing about the empty chain.
  show(id, {30});
  EXPECT_TRUE(draw(id).empty());
}

// An empty chain has no start or end point: reported, the origin.
TEST_F(BoundaryTest, EndPointsOfAnEmptyChainAreReported)
{
  Boundary b;
  EXPECT_EQ(b.getStartPoint(), AcGePoint3d::kOrigin);
  EXPECT_EQ(b.getEndPoint(), AcGePoint3d::kOrigin);
  // raised() counts the reports of one expression since the test began: one from each of the two
  // getters.
  EXPECT_EQ(raised(L"!m_nodes.empty()"), 2);
}

TEST_F(BoundaryTest, NodeOperationsRegisterAndTakeThePoints)
{
  const AcDbObjectId n1 = addNode(AcGePoint3d(0, 0, 0));
  const AcDbObjectId n2 = addNode(AcGePoint3d(5, 0, 0));
  const AcDbObjectId n3 = addNode(AcGePoint3d(5, 5, 0));
  const AcDbObjectId id = add(new Boundary);
  Opened<Boundary> b(id, AcDb::kForWrite);
  // Appending n2 and then prepending n1 gives n1, n2. The boundary is already in the drawing
  // because the nodes are asked below whether they are connected to its id.
  b->appendNode(n2);
  b->prependNode(n1);
  b->insertNode(n3, 2);  // at the end: nothing
  EXPECT_EQ(idsOf(*b), (std::deque<AcDbObjectId>{n1, n2}));
  // Index 1 lies inside the chain of two, so n3 goes in before n2. Index 2, equal to the length,
  // was ignored above; only appendNode adds at the end.
  b->insertNode(n3, 1);
  b->appendNode(n2);  // twice
  EXPECT_EQ(idsOf(*b), (std::deque<AcDbObjectId>{n1, n3, n2, n2}));
  EXPECT_EQ(b->getStartPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(b->getEndPoint(), AcGePoint3d(5, 0, 0));
  // Connection is per node and not per entry: n2 stands in the chain twice and is asked for once.
  for (const AcDbObjectId& node : {n1, n2, n3}) EXPECT_TRUE(connected(node, id));

  // A node held twice is replaced in both places.
  b->onReplaceReferencesToNode(n2, n1);
  EXPECT_EQ(idsOf(*b), (std::deque<AcDbObjectId>{n1, n3, n1, n1}));
  // No entry names n2 any more, so its connection has to be gone as well. A connection left behind
  // would tie the node to a boundary that no longer uses it.
  EXPECT_FALSE(connected(n2, id));

  // Bare points replace the whole chain. The former nodes are released, and the new entries have a
  // position but a null node id, so the end point is known while the start node is not.
  b->setPoints(chain({AcGePoint3d(1, 1, 0), AcGePoint3d(2, 1, 0)}));
  EXPECT_FALSE(connected(n1, id));
  EXPECT_FALSE(connected(n3, id));
  EXPECT_TRUE(b->getStartNodeId().isNull());
  EXPECT_EQ(b->getEndPoint(), AcGePoint3d(2, 1, 0));

  // Fills the chain and the bedding again, so that onErase has nodes to release and values to
  // reset.
  b->setNodeIds({n1, n2});
  b->setName(L"kept");
  b->setStartBedding(4.0);
  // Called directly, without erasing the object, so the boundary can still be looked at
  // afterwards. The chain is emptied, the node released and the bedding back at 0; the name alone
  // is seen to stay.
  EXPECT_TRUE(b->onErase());
  EXPECT_TRUE(idsOf(*b).empty());
  EXPECT_FALSE(connected(n1, id));
  EXPECT_EQ(b->getStartBedding(), 0.0);
  EXPECT_EQ(b->getName(), L"kept");
}

TEST_F(BoundaryTest, CopyTakesAllButNameNumberAndGroup)
{
  const AcDbObjectId n1 = addNode(AcGePoint3d(0, 0, 0));
  const AcDbObjectId n2 = addNode(AcGePoint3d(5, 0, 0));
  const AcDbObjectId from = add(new Boundary);
  const AcDbObjectId to = add(new Boundary);
  {
    Opened<Boundary> b(from, AcDb::kForWrite);
    b->setNodeIds({n1, n2});
    b->setName(L"source");
    b->setEndBedding(7.0);
    // The type is stored as a plain number, so the cast brings 4 in and the copy must return the
    // same 4.
    b->setBeddingType(static_cast<KRV_FE::Boundary::BeddingType>(4));
  }
  Opened<Boundary> source(from, AcDb::kForRead);
  Opened<Boundary> target(to, AcDb::kForWrite);
  target->setName(L"target");
  ASSERT_EQ(target->copyPropertiesFrom(*source, 0), Acad::eOk);
  EXPECT_EQ(idsOf(*target), (std::deque<AcDbObjectId>{n1, n2}));
  // The copy does more than take over ids: the target is connected to the nodes in its own right,
  // beside the source.
  EXPECT_TRUE(connected(n2, to));
  EXPECT_EQ(target->getEndBedding(), 7.0);
  EXPECT_EQ(target->getBeddingType(), 4);
  EXPECT_EQ(target->getName(), L"target");

  // A source of another class is refused with eInvalidInput, and the end bedding of 7 from the
  // first copy shows that the target was left as it was.
  KRV_CQuilmarSpring spring;
  EXPECT_EQ(target->copyPropertiesFrom(spring, 0), Acad::eInvalidInput);
  EXPECT_EQ(target->getEndBedding(), 7.0);
}

// DWG keeps exactly 32 characters, DXF the name as read.
TEST_F(BoundaryTest, NameAndValuesThroughBothRecords)
{
  const AcDbObjectId n1 = addNode(AcGePoint3d(0, 0, 0));
  const AcDbObjectId n2 = addNode(AcGePoint3d(5, 0, 0));
  const AcDbObjectId id = add(new Boundary);
  Opened<Boundary> b(id, AcDb::kForWrite);
  // The setter already cuts a name at 32 characters: 40 go in and 32 come back.
  b->setName(std::wstring(40, L'x'));
  EXPECT_EQ(b->getName(), std::wstring(32, L'x'));
  b->setName(L"0123456789");
  b->setNodeIds({n1, n2});
  // 40000 is above 32767, the largest signed 16-bit value. Read with a sign it would come back as
  // 40000 - 65536 = -25536.
  b->setBeddingType(static_cast<KRV_FE::Boundary::BeddingType>(40000));
  // A vector of length 2, which would show any scaling to unit length: both copies have to return
  // it as (0, 2, 0).
  b->setBeddingNormal(AcGeVector3d(0, 2, 0));
  b->setStartBedding(1.5);

  Boundary fromDwg;
  ASSERT_EQ(dwgCopy(*b, fromDwg), Acad::eOk);
  // Ten characters and 22 NULs make 32. The NULs count in a std::wstring, so this name does not
  // compare equal to the ten characters alone.
  EXPECT_EQ(fromDwg.getName(), std::wstring(L"0123456789") + std::wstring(22, L'\0'));
  Boundary fromDxf;
  ASSERT_EQ(dxfCopy(*b, fromDxf), Acad::eOk);
  EXPECT_EQ(fromDxf.getName(), L"0123456789");
  for (const Boundary* copy : {&fromDwg, &fromDxf}) {
    std::deque<AcDbObjectId> ids;
    copy->getNodeIds(ids);
    EXPECT_EQ(ids, (std::deque<AcDbObjectId>{n1, n2}));
    EXPECT_EQ(copy->getEndPoint(), AcGePoint3d(5, 0, 0));
    EXPECT_EQ(copy->getBeddingType(), 40000) << "16 bits without sign";
    EXPECT_EQ(copy->getBeddingNormal(), AcGeVector3d(0, 2, 0));
    EXPECT_EQ(copy->getStartBedding(), 1.5);
  }
}

// The binary reader brings a name to exactly 32 characters (a longer one
// cut, a shorter one filled up with NULs); the DXF reader takes it as read.
TEST_F(BoundaryTest, TheBinaryReaderBringsANameTo32CharactersAndTheDxfReaderTakesItAsRead)
{
  Boundary source;
  source.setName(std::wstring(32, L'n'));
  // Below the limit, exactly at it, one above it and far beyond it.
  for (const std::size_t length : {std::size_t(5), std::size_t(32), std::size_t(33), std::size_t(5000)}) {
    SCOPED_TRACE(length);
    const std::wstring name(length, L'm');
    plat::MemoryDwgFiler dwg;
    writeRecord(dwg, 1, 0, name);
    Boundary fromDwg;
    // The DXF record with the name replaced.
    plat::MemoryDxfFiler dxf;
    ASSERT_EQ(source.dxfOutFields(&dxf), Acad::eOk);
    std::vector<plat::DxfItem> items = dxf.items();
    int names = 0;
    for (plat::DxfItem& item : items)
      if (item.code == AcDb::kDxfXTextString) {
        item = plat::makeDxfItem(item.code, plat::DxfValue::ofString(name));
        ++names;
      }
    // Makes sure that exactly one text item was replaced. With none the DXF half would read back
    // the source's own name, and with several some other text would have been changed too.
    ASSERT_EQ(names, 1);
    dxf.setItems(std::move(items));
    Boundary fromDxf;
    // For length 5, substr returns the 5 characters and resize adds 27 NULs; for 33, substr cuts
    // to 32 and resize has nothing left to do.
    std::wstring exactly32 = name.substr(0, 32);
    exactly32.resize(32, L'\0');
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
    EXPECT_EQ(fromDwg.getName(), exactly32);
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(fromDxf.getName(), name);
  }
}

// The loads of a DXF record join those attached; a DWG record's replace
// them.
TEST_F(BoundaryTest, LoadsOfADxfRecordJoinThoseAttached)
{
  // Two nodes lend their ids as loads. Only the ids are compared, so it does not matter here that
  // they are nodes.
  const AcDbObjectId filed = addNode(AcGePoint3d(1, 0, 0));
  const AcDbObjectId attached = addNode(AcGePoint3d(2, 0, 0));
  Boundary source;
  source.addElementLoad(filed);
  for (bool dxf : {true, false}) {
    SCOPED_TRACE(dxf ? "DXF" : "DWG");
    Boundary read;
    // The load has to be attached before the record is read, since the two formats differ just in
    // what they do with loads already there.
    read.addElementLoad(attached);
    ASSERT_EQ(dxf ? dxfCopy(source, read) : dwgCopy(source, read), Acad::eOk);
    const KRV_CWzqElementWithLoads::LoadIds expected =
        dxf ? KRV_CWzqElementWithLoads::LoadIds{filed, attached} : KRV_CWzqElementWithLoads::LoadIds{filed};
    EXPECT_EQ(read.getElementLoads(), expected);
  }
}

TEST_F(BoundaryTest, RecordVersionsAndTheNumberInDxf)
{
  // Element number 70000 through DXF, set by a DWG record.
  Boundary numbered;
  {
    plat::MemoryDwgFiler f;
    // 70000 needs more than 16 bits: cut to 16 it would come back as 70000 - 65536 = 4464.
    writeRecord(f, 70000, 2, L"n");
    ASSERT_EQ(numbered.dwgInFields(&f), Acad::eOk);
  }
  Boundary fromDxf;
  ASSERT_EQ(dxfCopy(numbered, fromDxf), Acad::eOk);
  EXPECT_EQ(fromDxf.getNumber(), 70000u);

  // Version 0: loads and the reserved byte only.
  Boundary old;
  {
    plat::MemoryDwgFiler f;
    old.AcDbEntity::dwgOutFields(&f);
    f.writeUInt16(0);
    f.writeInt32(0);
    char byte = 0;
    f.writeBChunk(ads_binary{1, &byte});
    f.rewind();
    ASSERT_EQ(old.dwgInFields(&f), Acad::eOk);
    // The filer is still in order after the read, so the reader did not ask for fields that a
    // version-0 record lacks. They keep their defaults, as the two checks below show.
    EXPECT_EQ(f.filerStatus(), Acad::eOk);
  }
  EXPECT_EQ(old.getBeddingType(), 1);
  EXPECT_EQ(old.getNumber(), 0u);

  // Emptied first, so that the check at the end speaks of this refused read alone.
  plat::messageSink().clear();
  plat::MemoryDwgFiler newer;
  old.AcDbEntity::dwgOutFields(&newer);
  newer.writeUInt16(2);
  // A number the reader must not reach. It stays 0 below, which shows that the version was refused
  // before any field was taken over.
  newer.writeUInt32(5);
  newer.rewind();
  EXPECT_EQ(old.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(old.getNumber(), 0u);
  EXPECT_TRUE(plat::messageSink().messages().empty());
}

// A node count the record cannot hold ends with the record; one the record
// cannot carry is not written.
TEST_F(BoundaryTest, NodeCountsAreCheckedBothWays)
{
  Boundary shortRecord;
  plat::MemoryDwgFiler f;
  shortRecord.AcDbEntity::dwgOutFields(&f);
  f.writeUInt16(1);
  f.writeUInt32(1);
  f.writeInt16(0);
  f.writeString(L"");
  // The count promises 60000 nodes, but only one point with its id follows.
  f.writeUInt16(60000);
  f.writePoint3d(AcGePoint3d(1, 0, 0));
  f.writeHardPointerId(AcDbHardPointerId());
  f.rewind();
  EXPECT_NE(shortRecord.dwgInFields(&f), Acad::eOk);
  std::deque<AcDbObjectId> ids;
  shortRecord.getNodeIds(ids);
  // The one complete node is kept and the read ends with an error. The missing 59999 are not
  // filled up with empty entries.
  EXPECT_EQ(ids.size(), 1u);

  Boundary large;
  // One node more than a 16-bit count can express; cut to 16 bits, 65536 would be filed as 0. Both
  // writers refuse, which makes the two reports counted below.
  large.setPoints(std::deque<AcGePoint3d>(65536, AcGePoint3d(1, 0, 0)));
  plat::MemoryDwgFiler out;
  EXPECT_NE(large.dwgOutFields(&out), Acad::eOk);
  plat::MemoryDxfFiler dxfOut;
  EXPECT_NE(large.dxfOutFields(&dxfOut), Acad::eOk);
  EXPECT_EQ(raised(L"m_nodes.size() <= 65535"), 2);

  large.setPoints(std::deque<AcGePoint3d>(65535, AcGePoint3d(1, 0, 0)));
  Boundary copy;
  ASSERT_EQ(dwgCopy(large, copy), Acad::eOk);
  // The deque still holds the id from the short record. A length of 65535 and not 65536 shows that
  // getNodeIds replaces the content it is given.
  copy.getNodeIds(ids);
  EXPECT_EQ(ids.size(), 65535u);
}

TEST_F(BoundaryTest, WithoutExtensionFixedAnswers)
{
  const AcDbObjectId id = add(new Boundary);
  Opened<Boundary> b(id, AcDb::kForWrite);
  b->setPoints(chain({AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)}));
  GripList grips;
  EXPECT_EQ(grips.of(*b), Acad::eNotImplementedYet);
  AcGePoint3dArray points;
  AcDbIntArray modes, geomIds;
  EXPECT_EQ(b->getGripPoints(points, modes, geomIds), Acad::eNotImplementedYet);
  // Without an extension the transform answers eOk and yet moves nothing, so the status alone does
  // not tell whether the points changed.
  EXPECT_EQ(b->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), Acad::eOk);
  EXPECT_EQ(b->getStartPoint(), AcGePoint3d(0, 0, 0));
  AcDbVoidPtrArray parts;
  EXPECT_EQ(b->explode(parts), Acad::eNotApplicable);

  // From here on calls are handed to this object; creating it is enough to attach it. Its
  // eInvalidIndex differs from the fixed answers above, so seeing it shows that the extension's
  // own status is passed on.
  BoundaryExtension extension;
  EXPECT_EQ(b->explode(parts), Acad::eInvalidIndex);
  EXPECT_EQ(b->transformBy(AcGeMatrix3d::kIdentity), Acad::eInvalidIndex);
  EXPECT_EQ(extension.calls, (std::vector<std::string>{"explode", "transformBy"}));
}

// Each segment offers the grips of a line; a grip moved through a fresh
// line moves the points of its segment only.
TEST_F(BoundaryTest, SegmentGripsMoveTheirSegment)
{
  BoundaryExtension extension;
  const AcDbObjectId id = add(new Boundary);
  Opened<Boundary> b(id, AcDb::kForWrite);
  GripList none;
  // With no segment the two grip queries differ even with an extension: this one answers
  // eNotImplementedYet, while the older one below succeeds with an empty list.
  EXPECT_EQ(none.of(*b), Acad::eNotImplementedYet) << "no segment";
  AcGePoint3dArray points;
  AcDbIntArray modes, geomIds;
  EXPECT_EQ(b->getGripPoints(points, modes, geomIds), Acad::eOk);
  EXPECT_EQ(points.length(), 0);

  b->setPoints(chain({AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(5, 5, 0)}));
  GripList grips;
  ASSERT_EQ(grips.of(*b), Acad::eOk);
  // Three points make two segments with three grips each: 0 to 2 belong to segment 0 and 3 to 5 to
  // segment 1, in the order start, middle, end.
  ASSERT_EQ(grips.array.length(), 6);
  // The middle grip of segment 1 moves both its points.
  EXPECT_EQ(moveGrips(*b, {grips.array[4]->appData()}, AcGeVector3d(1, 0, 0)), Acad::eOk);
  std::deque<AcDbObjectId> ids;
  b->getNodeIds(ids);
  EXPECT_EQ(b->getStartPoint(), AcGePoint3d(0, 0, 0));
  // Segment 1 ran from (5, 0) to (5, 5) and now runs from (6, 0) to (6, 5). Its first point is
  // shared with segment 0, whose end moves along while its start stays.
  EXPECT_EQ(b->getEndPoint(), AcGePoint3d(6, 5, 0));
  EXPECT_EQ(KRV_CQuilmarBase::getMovedElementsCopy(), std::list<AcDbObjectId>{id});

  // The end of segment 0 onto its start: nothing moves.
  EXPECT_EQ(moveGrips(*b, {grips.array[2]->appData()}, AcGeVector3d(-6, 0, 0)), Acad::eOk);
  // After the move above, segment 0 ends at x 6, so -6 would give it length 0. That is answered
  // with eOk, and no second entry joins the list of moved elements.
  EXPECT_EQ(KRV_CQuilmarBase::getMovedElementsCopy().size(), 1u);

  // The address of a local variable stands for grip data that no segment of this boundary handed
  // out.
  int foreign = 0;
  EXPECT_EQ(moveGrips(*b, {&foreign}, AcGeVector3d(1, 0, 0)), Acad::eNotImplementedYet);
  EXPECT_EQ(raised(L"0"), 1);
  // The chain shrank below the grips' segment.
  b->setPoints(chain({AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)}));
  // Grip 4 belongs to segment 1, but two points leave only segment 0. The stale grip is reported
  // and refused, which brings the running count to 2.
  EXPECT_EQ(moveGrips(*b, {grips.array[4]->appData()}, AcGeVector3d(1, 0, 0)), Acad::eNotImplementedYet);
  EXPECT_EQ(raised(L"0"), 2);
}

TEST_F(BoundaryTest, DrawsOutlineAndNumberBehindSwitch30)
{
  auto* boundary = new Boundary;
  // Set before the boundary joins the drawing. Bare points need no node, so no connection is
  // involved.
  boundary->setPoints(chain({AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 3, 0)}));
  const AcDbObjectId id = add(boundary);
  show(id, {30});
  const plat::gi::DisplayList shown = draw(id);
  const auto lines = all<plat::gi::Polyline>(shown);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->points, (std::vector<AcGePoint3d>{AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0),
                                                        AcGePoint3d(4, 3, 0)}));
  EXPECT_FALSE(lines[0]->closed);
  const auto labels = all<plat::gi::Text>(shown);
  ASSERT_EQ(labels.size(), 1u);
  // The label is the element number, still 0 because nothing has numbered this boundary.
  EXPECT_EQ(labels[0]->text, L"0");
  EXPECT_NEAR(labels[0]->position.x, 2.0, 1.0);
  {
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    krv::UseSystem system(&*entity);
    // The expected colour is looked up in the settings of the system that the entity belongs to,
    // so the entity has to stay open while it is asked.
    EXPECT_EQ(shown.front().traits.color, system->visSettings().getColour(59).toEntityColor());
  }

  // The same switch set to 0: outline and number go together.
  show(id, {30}, 0);
  EXPECT_TRUE(draw(id).empty());
}

// A boundary's nodes take the class they name in both formats: any other
// object, an erased node or one the file lacks leaves its entry no node.
TEST_F(BoundaryTest, EveryNodeOfABoundaryTakesTheClassItNamesInBothFormats)
{
  // Builds the object under test anew for whoever calls it. The database argument is not used: the
  // fixture's helpers put the nodes and the boundary in place, and the returned id tells which
  // object to look at.
  const auto made = [this](AcDbDatabase&) {
    addLayer(kLayer, false);
    const AcDbObjectId n1 = addNode(AcGePoint3d(0, 0, 0));
    const AcDbObjectId n2 = addNode(AcGePoint3d(5, 0, 0));
    const AcDbObjectId id = add(new Boundary);
    Opened<Boundary> b(id, AcDb::kForWrite);
    b->appendNode(n1);
    b->appendNode(n2);
    return id;
  };
  const auto boundary = [](AcDbObject& o) { return Boundary::cast(&o); };
  // Each entry joins a name, the builder and a reader for one link. The reader gives a null id for
  // an object that is no boundary, so a failed cast counts as no node and is not dereferenced.
  const linkfields::Field fields[] = {
      {"a boundary's first node", made,
       [&](AcDbObject& o) { return boundary(o) ? boundary(o)->getStartNodeId() : AcDbObjectId(); }},
      {"a boundary's last node", made,
       [&](AcDbObject& o) { return boundary(o) ? boundary(o)->getEndNodeId() : AcDbObjectId(); }},
  };
  linkfields::expectEveryField(fields, db, newSystemDrawing);
}
