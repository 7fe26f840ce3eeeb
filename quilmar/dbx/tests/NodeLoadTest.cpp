// The node load: its defaults, its arrow at the node with the eccentric
// offset turned into drawing axes, its colour and grip, its records of
// every version and its property copy.
#include "ElementBaseTestSupport.h"
#include "LoadTestSupport.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "ge/gemat3d.h"

#include <cmath>

namespace {

// Tests the node load as drawn, as gripped and as stored. nodeLoad() creates a load with an offset
// and hands it to addLoad with a new node as its owner, databaseX() gives the direction the
// system's converter makes of the X axis, and write() builds a binary record of a chosen version.
// The drawing tests depend on shared state: settings and converter belong to the system, so a
// change holds for loads drawn later.
class NodeLoad : public LoadDbTest {
protected:
  AcDbObjectId nodeLoad(const AcGePoint3d& at, const AcGeVector3d& offset = AcGeVector3d(0, 0, 0))
  {
    auto* load = new KRV_CQuilmarNodeLoad();
    // The offset is set while the load is still outside the database and open to the caller.
    load->setExcentricOffset(offset);
    return addLoad(load, addNode(at));
  }

  // The offset of (1, 0, 0) in database axes as the system turns it.
  AcGeVector3d databaseX()
  {
    // The system is found through an entity in the database, so a load is added just for that. The
    // result is brought to unit length and can be added to a point as the converted offset (1, 0,
    // 0).
    const AcDbObjectId probe = add(new KRV_CQuilmarNodeLoad());
    Opened<AcDbEntity> open(probe, AcDb::kForRead);
    krv::UseSystem system(&*open);
    return system->converter().normalFromZtb(AcGeVector3d::kXAxis).normal();
  }

  // A node-load record: the common part of the load, then version, offset
  // and the reserved chunk.
  static void write(plat::MemoryDwgFiler& filer, Adesk::UInt16 version, KRV_CQuilmarLoad::ElementType type)
  {
    // The type goes into the common part as given, so a test can store one that does not fit a
    // node load and see what the reader makes of it.
    TestLoad common(type);
    common.dwgOutFields(&filer);
    filer.writeUInt16(version);
    // Version 1 has no offset. From version 2 on it follows the version number, ahead of the
    // chunk.
    if (version >= 2) filer.writeVector3d(AcGeVector3d(1, 2, 3));
    char byte = 0;
    KRV_CBinaryChunk<char> chunk(&byte);
    chunk.dwgOutFields(&filer);
    // The caller reads the record from its start.
    filer.rewind();
  }
};

TEST_F(NodeLoad, NewLoadIsASingleLoadOnANode)
{
  KRV_CQuilmarNodeLoad load;
  EXPECT_EQ(load.getElementType(), KRV_CQuilmarLoad::kNode);
  EXPECT_EQ(load.getLoadTypeCategory(), 4);
  EXPECT_EQ(load.getDistribution(), KRV_CQuilmarLoad::kSingleLoad);
  EXPECT_DOUBLE_EQ(load.loadLength(), 0.0);
  EXPECT_DOUBLE_EQ(load.startValue(), 10.0);
  EXPECT_DOUBLE_EQ(load.endValue(), 10.0);
  EXPECT_EQ(load.loadType(), 10);
  EXPECT_TRUE(load.getExcentricOffset().isEqualTo(AcGeVector3d(0, 0, 0)));
  {
    // While an undo is running the setter leaves the offset as it is, so it is still zero after
    // the block.
    UndoRunning undo;
    load.setExcentricOffset(AcGeVector3d(1, 0, 0));
  }
  EXPECT_TRUE(load.getExcentricOffset().isZeroLength());
}

TEST_F(NodeLoad, ArrowAtTheNodeAndAlongTheConvertedOffset)
{
  const auto plain = lines(drawn(nodeLoad(AcGePoint3d(1, 2, 3))));
  ASSERT_EQ(plain.size(), 1u) << "no connecting line without an offset";
  EXPECT_TRUE(plain[0].points[0].isEqualTo(AcGePoint3d(1, 2, 3)));
  EXPECT_FALSE(plain[0].points[1].isEqualTo(AcGePoint3d(1, 2, 3)));

  const auto tiny = lines(drawn(nodeLoad(AcGePoint3d(1, 2, 3), AcGeVector3d(1e-10, 0, 0))));
  // An offset of 1e-10 counts as none, so no connecting line is drawn.
  EXPECT_EQ(tiny.size(), 1u);

  // Database axes turned a quarter about Z against the drawing's.
  {
    const AcDbObjectId probe = add(new KRV_CQuilmarNodeLoad());
    Opened<AcDbEntity> open(probe, AcDb::kForRead);
    krv::UseSystem system(&*open);
    AcGeMatrix3d turn;
    turn.setToRotation(M_PI / 2, AcGeVector3d::kZAxis);
    // The system only hands out its converter as const. The new turn stays in the system after
    // this block, and both databaseX() and the load drawn next work with it.
    const_cast<krv::Converter&>(system->converter()).prepare(turn, 1.0);
  }
  const AcGeVector3d x = databaseX();
  // The quarter turn takes X onto the Y axis. The parallel test accepts either direction, and the
  // checks below use x itself rather than assume a sign.
  EXPECT_TRUE(x.isParallelTo(AcGeVector3d::kYAxis));
  const auto shifted = lines(drawn(nodeLoad(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 0, 0))));
  // The first line connects the node with the shifted point, and the second is the arrow, which
  // now starts there. If x is (0, 1, 0), that point is (1, 3, 3).
  ASSERT_EQ(shifted.size(), 2u);
  EXPECT_TRUE(shifted[0].points[0].isEqualTo(AcGePoint3d(1, 2, 3)));
  EXPECT_TRUE(shifted[0].points[1].isEqualTo(AcGePoint3d(1, 2, 3) + x));
  EXPECT_TRUE(shifted[1].points[0].isEqualTo(AcGePoint3d(1, 2, 3) + x));
}

TEST_F(NodeLoad, ColourFiftyOneAndSwitchTwentyOne)
{
  settings().setColour(51, krv::ColourRGBA(1.0, 0.5, 0.0));
  const AcDbObjectId id = nodeLoad(AcGePoint3d(0, 0, 0));
  const auto list = drawn(id);
  // Without any entries the loop below would check nothing.
  ASSERT_FALSE(list.empty());
  for (const auto& entry : list) {
    EXPECT_EQ(entry.traits.color.red(), 255);
    // A share of 0.5 gives 0.5 * 255 = 127.5, which is cut to 127 and not rounded up to 128.
    EXPECT_EQ(entry.traits.color.green(), 127);
  }
  settings().setSwitch(21, 0);
  // With switch 21 off nothing of the load is drawn.
  EXPECT_TRUE(drawn(id).empty());

  // This load is in no database, so there is no system to ask for colour 51 and the colour falls
  // back to blue.
  KRV_CQuilmarNodeLoad free;
  krv::UseSystem none(&free);
  const krv::ColourRGBA fallback = free.get_vis_color(none);
  EXPECT_EQ(krv::settings::Settings::from(fallback), krv::settings::Settings::from(krv::Colours::Blue));
}

TEST_F(NodeLoad, GripAtTheNodeOrAtTheOrigin)
{
  const AcDbObjectId id = nodeLoad(AcGePoint3d(4, 5, 6));
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  {
    Opened<AcDbEntity> load(id, AcDb::kForRead);
    EXPECT_EQ(load->getGripPoints(grips, modes, ids), Acad::eOk);
  }
  ASSERT_EQ(grips.length(), 1);
  EXPECT_TRUE(grips[0].isEqualTo(AcGePoint3d(4, 5, 6)));

  // The owner cannot be read as a node: grip and arrow at the origin.
  const AcDbObjectId lost = addLoad(new KRV_CQuilmarNodeLoad(), addPoint(kLayer));
  // Emptied so that the length counts only the grips of the next call.
  grips.removeAll();
  {
    Opened<AcDbEntity> load(lost, AcDb::kForRead);
    EXPECT_EQ(load->getGripPoints(grips, modes, ids), Acad::eOk);
  }
  ASSERT_EQ(grips.length(), 1);
  EXPECT_TRUE(grips[0].isEqualTo(AcGePoint3d(0, 0, 0)));
  const auto arrow = lines(drawn(lost));
  ASSERT_EQ(arrow.size(), 1u);
  EXPECT_TRUE(arrow[0].points[0].isEqualTo(AcGePoint3d(0, 0, 0)));

  TestLoad line;
  grips.removeAll();
  EXPECT_EQ(line.getGripPoints(grips, modes, ids), Acad::eOk);
  // A load that is not a node load reports success but adds no grip.
  EXPECT_EQ(grips.length(), 0);
}

TEST_F(NodeLoad, DwgRecordsOfEveryVersion)
{
  for (Adesk::UInt16 version : {1, 2}) {
    SCOPED_TRACE(version);
    plat::MemoryDwgFiler filer;
    // The record says beam, yet the load must come out as a node load: the stored type does not
    // override the one that belongs to the class.
    write(filer, version, KRV_CQuilmarLoad::kBeam);
    KRV_CQuilmarNodeLoad load;
    ASSERT_EQ(load.dwgInFields(&filer), Acad::eOk);
    // A version 1 record leaves the offset at zero, and version 2 brings (1, 2, 3).
    EXPECT_TRUE(load.getExcentricOffset().isEqualTo(version == 2 ? AcGeVector3d(1, 2, 3) : AcGeVector3d(0, 0, 0)));
    EXPECT_EQ(load.getElementType(), KRV_CQuilmarLoad::kNode);
    EXPECT_EQ(load.getLoadTypeCategory(), 4);
  }
  plat::MemoryDwgFiler newer;
  write(newer, 3, KRV_CQuilmarLoad::kNode);
  KRV_CQuilmarNodeLoad refused;
  // A version newer than the class knows is refused with this status, which makes the host keep
  // the record as a proxy.
  EXPECT_EQ(refused.dwgInFields(&newer), Acad::eMakeMeProxy);

  // Here the load writes its own record, so writer and reader are checked against each other for
  // the offset and for a value of the common part.
  KRV_CQuilmarNodeLoad load;
  load.setExcentricOffset(AcGeVector3d(0.5, 0, -1));
  load.setStartValue(3.0);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(load.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KRV_CQuilmarNodeLoad copy;
  ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
  EXPECT_TRUE(copy.getExcentricOffset().isEqualTo(AcGeVector3d(0.5, 0, -1)));
  EXPECT_DOUBLE_EQ(copy.startValue(), 3.0);
}

TEST_F(NodeLoad, DxfRecordsOfEveryVersion)
{
  KRV_CQuilmarNodeLoad load;
  load.setExcentricOffset(AcGeVector3d(0.5, 0, -1));
  plat::MemoryDxfFiler filer;
  ASSERT_EQ(load.dxfOutFields(&filer), Acad::eOk);
  std::vector<plat::DxfItem> items = filer.items();
  // The version is found by position: it is the item right after the subclass marker with this
  // class name, and the offset follows it as group 10.
  std::size_t version = 0;
  while (!(items[version].code == 100 && items[version].value.string == L"KRV_CQUILMARNODELOAD")) ++version;
  ++version;
  ASSERT_EQ(items[version].code, 90);
  EXPECT_EQ(items[version + 1].code, 10);

  filer.rewindFiler();
  KRV_CQuilmarNodeLoad copy;
  ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk);
  EXPECT_TRUE(copy.getExcentricOffset().isEqualTo(AcGeVector3d(0.5, 0, -1)));
  EXPECT_EQ(copy.getElementType(), KRV_CQuilmarLoad::kNode);

  for (int stored : {1, 3}) {
    SCOPED_TRACE(stored);
    // Each pass alters its own copy, so the index found above stays right for the next one.
    std::vector<plat::DxfItem> changed = items;
    changed[version] = plat::makeDxfItem(90, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, stored));
    // The offset item is taken out for version 1, which had none. Version 3 keeps it, but the
    // record is refused before the offset reaches the load.
    if (stored == 1) changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(version) + 1);
    plat::MemoryDxfFiler other;
    other.setItems(changed);
    KRV_CQuilmarNodeLoad read;
    EXPECT_EQ(read.dxfInFields(&other), stored == 1 ? Acad::eOk : Acad::eMakeMeProxy);
    EXPECT_TRUE(read.getExcentricOffset().isZeroLength());
  }
}

TEST_F(NodeLoad, CopiesTheOffsetOnlyFromNodeLoads)
{
  KRV_CQuilmarNodeLoad source;
  source.setExcentricOffset(AcGeVector3d(0, 1, 0));
  source.setStartValue(4.0);
  TestLoad other(KRV_CQuilmarLoad::kBeam);
  // The source differs from the target in the start value, which both kinds of load have, so the
  // copy of the common part shows.
  other.setStartValue(6.0);

  KRV_CQuilmarNodeLoad target;
  target.setExcentricOffset(AcGeVector3d(0, 0, 2));
  target.copyPropertiesFrom(other);
  EXPECT_DOUBLE_EQ(target.startValue(), 6.0);
  // A load of another kind has no offset to give, so the target keeps (0, 0, 2) while the start
  // value becomes 6. Copying from a node load replaces both.
  EXPECT_TRUE(target.getExcentricOffset().isEqualTo(AcGeVector3d(0, 0, 2)));
  target.copyPropertiesFrom(source);
  EXPECT_DOUBLE_EQ(target.startValue(), 4.0);
  EXPECT_TRUE(target.getExcentricOffset().isEqualTo(AcGeVector3d(0, 1, 0)));
}

TEST_F(NodeLoad, ClassIdFromTheExtension)
{
  KRV_CQuilmarNodeLoad load;
  GUID id{};
  EXPECT_EQ(load.subGetClassID(&id), Acad::eOk);
  // With no extension the call succeeds and leaves the first field of the id at zero.
  EXPECT_EQ(id.Data1, 0u);
  RecordingLoadExtension extension;
  // Once the extension exists, its status and id are passed on unchanged, even though the status
  // is an error.
  EXPECT_EQ(load.subGetClassID(&id), Acad::eInvalidIndex);
  EXPECT_EQ(id.Data1, 0x1234u);
  // The extension is asked once, under the name for node loads; the call made before it existed is
  // not among them.
  EXPECT_EQ(extension.calls, std::vector<std::wstring>{L"node"});
}

}  // namespace
