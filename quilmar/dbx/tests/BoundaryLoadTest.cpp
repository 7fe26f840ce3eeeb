// The boundary load: its defaults, its two nodes and spare value through
// both record forms, the records of other versions, and its figure, text
// and class id, which only the extension gives.
#include "ElementBaseTestSupport.h"
#include "LoadKindsTestSupport.h"
#include "LinkFieldTable.h"

namespace {

// Asks for the load's text while drawing its figure, as a companion module
// would.
struct TextInFigureExtension : AllLoadsExtension {
  // Runs the recording base first, so the figure is noted before the text it asks for.
  void drawBoundaryLoad(KRV_CQuilmarLoad* load, AcGiWorldDraw* draw) override
  {
    AllLoadsExtension::drawBoundaryLoad(load, draw);
    load->drawLoadTypeText(draw, 2.0, AcGePoint3d(1, 0, 0));
  }
};

class BoundaryLoad : public LoadKindsDbTest {
protected:
  // The common part, the version and, from version 1, spare value 7 and
  // the two nodes; then the reserved byte.
  static void write(plat::MemoryDwgFiler& filer, Adesk::UInt16 version, const AcDbObjectId& start,
                    const AcDbObjectId& end)
  {
    // The common part brings load type 1000 and an end value of 2.0, which the version 0 test
    // looks for after reading.
    writeCommon(filer, KRV_CQuilmarLoad::kBoundary, 1000, 1.0, 2.0);
    filer.writeUInt16(version);
    // Version 0 has none of these fields, so the nodes passed in are ignored and the reserved byte
    // follows the version at once.
    if (version >= 1) {
      filer.writeUInt16(7);
      filer.writeSoftPointerId(AcDbSoftPointerId(start));
      filer.writeSoftPointerId(AcDbSoftPointerId(end));
    }
    writeReservedChunk(filer);
    filer.rewind();
  }

  // The spare value as the record files it.
  static Adesk::UInt16 filedSpare(const KRV_CQuilmarBoundaryLoad& load)
  {
    // The value is taken from the filed record: a TestLoad reads the common part off the filer,
    // then come version and spare value. The order matters, as the filer hands out its items one
    // after another.
    plat::MemoryDwgFiler filer;
    load.dwgOutFields(&filer);
    filer.rewind();
    TestLoad common;
    common.dwgInFields(&filer);
    Adesk::UInt16 version = 0, spare = 0;
    filer.readUInt16(&version);
    filer.readUInt16(&spare);
    return spare;
  }
};

TEST_F(BoundaryLoad, NewLoadAndItsNodes)
{
  KRV_CQuilmarBoundaryLoad load;
  EXPECT_EQ(load.getElementType(), KRV_CQuilmarLoad::kBoundary);
  EXPECT_EQ(load.getLoadTypeCategory(), 2);
  EXPECT_EQ(load.loadType(), 1000);
  EXPECT_TRUE(load.getStartNode().isNull());
  EXPECT_TRUE(load.getEndNode().isNull());
  // The load is in no drawing and so has no system, yet its colour must come out as purple.
  krv::UseSystem none(&load);
  EXPECT_EQ(krv::settings::Settings::from(load.get_vis_color(none)),
            krv::settings::Settings::from(krv::Colours::Purple));

  const AcDbObjectId node = addNode(AcGePoint3d(1, 0, 0));
  const AcDbObjectId id = add(new KRV_CQuilmarBoundaryLoad());
  {
    Opened<KRV_CQuilmarBoundaryLoad> open(id, AcDb::kForWrite);
    // With undo running the setter must neither store the node nor mark the graphics as changed.
    UndoRunning undo;
    open->setStartNode(node);
    EXPECT_FALSE(open->isModifiedGraphics());
  }
  {
    Opened<KRV_CQuilmarBoundaryLoad> open(id, AcDb::kForWrite);
    EXPECT_TRUE(open->getStartNode().isNull());
    open->setEndNode(node);
    EXPECT_TRUE(open->isModifiedGraphics());
    EXPECT_EQ(open->getEndNode(), node);
  }
}

TEST_F(BoundaryLoad, NodesAndSpareValueThroughBothRecords)
{
  const AcDbObjectId start = addNode(AcGePoint3d(0, 0, 0));
  const AcDbObjectId end = addNode(AcGePoint3d(4, 0, 0));
  plat::MemoryDwgFiler old;
  // Starting from a record brings in spare value 7, which these tests do not set on a load
  // directly; it must survive each further filing.
  write(old, 1, start, end);
  KRV_CQuilmarBoundaryLoad load;
  ASSERT_EQ(load.dwgInFields(&old), Acad::eOk);
  EXPECT_EQ(load.getStartNode(), start);
  EXPECT_EQ(load.getEndNode(), end);
  EXPECT_EQ(filedSpare(load), 7);

  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(load.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  KRV_CQuilmarBoundaryLoad fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  EXPECT_EQ(fromDwg.getStartNode(), start);
  EXPECT_EQ(fromDwg.getEndNode(), end);
  EXPECT_EQ(filedSpare(fromDwg), 7);
  EXPECT_TRUE(fromDwg.arePropertiesIdenticalTo(&load));

  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(load.dxfOutFields(&dxf), Acad::eOk);
  const std::vector<plat::DxfItem> items = dxf.items();
  // Counting starts behind the boundary load's own subclass marker: version under 90, spare value
  // under 70, the two nodes as soft pointers under 330 and the reserved chunk under 310. The size
  // check rules out further items.
  const std::size_t version = itemAfter(items, L"KRV_CQUILMARBOUNDARYLOAD");
  const int codes[] = {90, 70, 330, 330, 310};
  ASSERT_EQ(items.size(), version + std::size(codes));
  for (std::size_t i = 0; i < std::size(codes); ++i) EXPECT_EQ(items[version + i].code, codes[i]) << i;
  EXPECT_EQ(items[version + 1].value.integer, 7);
  dxf.rewindFiler();
  KRV_CQuilmarBoundaryLoad fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(fromDxf.getStartNode(), start);
  EXPECT_EQ(fromDxf.getEndNode(), end);
  EXPECT_EQ(filedSpare(fromDxf), 7);
  EXPECT_TRUE(fromDxf.arePropertiesIdenticalTo(&load));
}

TEST_F(BoundaryLoad, OtherVersionsAndAForeignDxfRecord)
{
  const AcDbObjectId node = addNode(AcGePoint3d(0, 0, 0));
  plat::MemoryDwgFiler old;
  write(old, 0, node, node);
  KRV_CQuilmarBoundaryLoad load;
  ASSERT_EQ(load.dwgInFields(&old), Acad::eOk);
  EXPECT_TRUE(load.getStartNode().isNull());
  EXPECT_TRUE(load.getEndNode().isNull());
  EXPECT_DOUBLE_EQ(load.endValue(), 2.0);
  EXPECT_EQ(load.getLoadTypeCategory(), 2);

  plat::MemoryDwgFiler newer;
  // Version 2 is one above the version that the test before reads. eMakeMeProxy has the drawing
  // keep the object as a proxy, and no message may be shown for it.
  write(newer, 2, node, node);
  KRV_CQuilmarBoundaryLoad refused;
  const std::size_t shown = messagesShown();
  EXPECT_EQ(refused.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(messagesShown(), shown);
  EXPECT_TRUE(refused.getStartNode().isNull());

  // A truss load's DXF record is no boundary load's.
  KRV_CQuilmarTrussLoad truss;
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(truss.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  KRV_CQuilmarBoundaryLoad foreign;
  // Reading must stop with a sequence error rather than take over the truss load's values.
  EXPECT_EQ(foreign.dxfInFields(&dxf), Acad::eBadDxfSequence);
}

TEST_F(BoundaryLoad, FigureTextAndClassIdOnlyThroughTheExtension)
{
  KRV_CQuilmarBoundaryLoad load;
  GUID id{};
  EXPECT_EQ(load.subGetClassID(&id), Acad::eNotImplementedYet);
  const AcDbObjectId drawnLoad = addLoad(new KRV_CQuilmarBoundaryLoad(), add(new KRV_CQuilmarBoundary()));
  EXPECT_TRUE(drawn(drawnLoad).empty());

  TextInFigureExtension extension;
  // This extension gives no class id either, so the status is unchanged and the GUID's first field
  // keeps its zero.
  EXPECT_EQ(load.subGetClassID(&id), Acad::eNotImplementedYet);
  EXPECT_EQ(id.Data1, 0u);
  drawn(drawnLoad);
  // Text is asked for twice, by the figure and here with a null draw, yet one text call may be
  // recorded.
  load.drawLoadTypeText(static_cast<AcGiWorldDraw*>(nullptr), 1.0, AcGePoint3d());
  EXPECT_EQ(extension.calls, (std::vector<std::wstring>{L"drawBoundaryLoad", L"drawBoundaryLoadTypeText"}));
  // With switch 30 at 0 the drawing adds no further call: the count stays at 2.
  settings().setSwitch(30, 0);
  drawn(drawnLoad);
  EXPECT_EQ(extension.calls.size(), 2u);
}

}  // namespace

// A boundary load's nodes take the class they name in both formats: any
// other object, an erased node or one the file lacks leaves no node.
TEST_F(BoundaryLoad, EveryNodeOfTheLoadTakesTheClassItNamesInBothFormats)
{
  const auto made = [this](AcDbDatabase&) {
    addLayer(kLayer, false);
    const AcDbObjectId start = addNode(AcGePoint3d(0, 0, 0));
    const AcDbObjectId end = addNode(AcGePoint3d(5, 0, 0));
    const AcDbObjectId id = add(new KRV_CQuilmarBoundaryLoad());
    // This handle is destroyed on return, so the load is closed again when the caller gets its id.
    Opened<KRV_CQuilmarBoundaryLoad> open(id, AcDb::kForWrite);
    open->setStartNode(start);
    open->setEndNode(end);
    return id;
  };
  // The cast gives null for an object of another class; the getters below then answer with a null
  // id instead of failing.
  const auto load = [](AcDbObject& o) { return KRV_CQuilmarBoundaryLoad::cast(&o); };
  // Both rows share one factory and differ in the getter, so each node is followed on its own.
  const linkfields::Field fields[] = {
      {"a boundary load's start node", made,
       [&](AcDbObject& o) { return load(o) ? load(o)->getStartNode() : AcDbObjectId(); }},
      {"a boundary load's end node", made,
       [&](AcDbObject& o) { return load(o) ? load(o)->getEndNode() : AcDbObjectId(); }},
  };
  linkfields::expectEveryField(fields, db, newSystemDrawing);
}
