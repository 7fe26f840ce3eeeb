// Trusses, cables and beams read back from drawing files. Their records
// hold the node links but not the line's points, so an element read from a
// file takes its ends from its nodes when it is first opened.
#include "DrawingFileTestSupport.h"
#include "LineElementTestSupport.h"

#include "db/dbproxy.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <memory>
#include <string>

namespace {

class LineFiles : public LineDbTest {
protected:
  // The ends and node links of the line element of the id, which must sit
  // on its nodes at the given points.
  static void expectEndsOnNodes(const AcDbObjectId& id, const AcGePoint3d& start, const AcGePoint3d& end)
  {
    AcDbObjectId startNode, endNode;
    {
      Opened<KRV_CQuilmarLinear> element(id, AcDb::kForRead);
      ASSERT_TRUE(element);
      EXPECT_EQ(element->getStartPoint(), start);
      EXPECT_EQ(element->getEndPoint(), end);
      startNode = element->getStartNodeId();
      endNode = element->getEndNodeId();
    }
    Opened<KRV_CWzqNode> first(startNode, AcDb::kForRead);
    Opened<KRV_CWzqNode> second(endNode, AcDb::kForRead);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getKnotPoint(), start);
    EXPECT_EQ(second->getKnotPoint(), end);
  }

  // A new element of class T put into the drawing as the filer reads it.
  template <class T>
  AcDbObjectId readInto(AcDbDxfFiler& filer)
  {
    auto* element = new T;
    EXPECT_EQ(element->dxfInFields(&filer), Acad::eOk);
    return append(element);
  }
};

const AcGePoint3d kA(1, 2, 0), kB(5, 2, 0), kC(5, 2, 3), kD(1, 6, 3);

}  // namespace

// In a binary file the nodes come back with their positions and every line
// element sits on them again; the element's normal stays as it is.
TEST_F(LineFiles, ElementsReadFromABinaryFileSitOnTheirNodes)
{
  addElement<KRV_CQuilmarTruss>(kA, kB);
  addElement<KRV_CQuilmarCable>(kB, kC);
  addElement<KRV_CBeam>(kC, kD);

  TempFolder dir;
  const std::wstring dwg = dir.file("lines.dwg");
  ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk);
  AcDbDatabase read(false);
  ASSERT_EQ(read.readDwgFile(dwg.c_str()), Acad::eOk);
  struct Expected {
    AcRxClass* cls;
    AcGePoint3d start, end;
  };
  const Expected expected[] = {
      {KRV_CQuilmarTruss::desc(), kA, kB}, {KRV_CQuilmarCable::desc(), kB, kC}, {KRV_CBeam::desc(), kC, kD}};
  int found = 0;
  for (const AcDbObjectId& id : modelSpaceEntities(read)) {
    AcRxClass* cls = nullptr;
    {
      Opened<KRV_CQuilmarLinear> element(id, AcDb::kForRead);
      if (!element) continue;
      cls = element->isA();
    }
    for (const Expected& e : expected) {
      if (e.cls != cls) continue;
      ++found;
      SCOPED_TRACE(cls->name());
      expectEndsOnNodes(id, e.start, e.end);
    }
  }
  EXPECT_EQ(found, 3);
}

// A DXF file gives the nodes back at the origin (their DXF record is the
// host's entity part only), so the DXF record is read here as a file reader
// hands it over, the nodes staying in the drawing. The ends are taken once:
// a node moved later leaves them to the companion module. A record read by
// a copy filer keeps the points the element has in memory.
TEST_F(LineFiles, ElementsReadFromADxfRecordOfAFileSitOnTheirNodes)
{
  const AcDbObjectId trussId = addElement<KRV_CQuilmarTruss>(kA, kB);
  const AcDbObjectId beamId = addElement<KRV_CBeam>(kC, kD);
  plat::MemoryDxfFiler truss(AcDb::kFileFiler, db), beam(AcDb::kFileFiler, db);
  ASSERT_EQ(Opened<KRV_CQuilmarTruss>(trussId, AcDb::kForRead)->dxfOutFields(&truss), Acad::eOk);
  ASSERT_EQ(Opened<KRV_CBeam>(beamId, AcDb::kForRead)->dxfOutFields(&beam), Acad::eOk);
  truss.rewindFiler();
  beam.rewindFiler();

  const AcDbObjectId trussCopy = readInto<KRV_CQuilmarTruss>(truss);
  const AcDbObjectId beamCopy = readInto<KRV_CBeam>(beam);
  expectEndsOnNodes(trussCopy, kA, kB);
  expectEndsOnNodes(beamCopy, kC, kD);
  AcDbObjectId end;
  {
    Opened<KRV_CQuilmarTruss> open(trussCopy, AcDb::kForRead);
    end = open->getEndNodeId();
  }
  Opened<KRV_CWzqNode>(end, AcDb::kForWrite)->setKnotPoint(AcGePoint3d(9, 9, 9));
  {
    Opened<KRV_CQuilmarTruss> open(trussCopy, AcDb::kForRead);
    EXPECT_EQ(open->getEndPoint(), kB);
  }

  plat::MemoryDwgFiler copy(AcDb::kCopyFiler, db);
  ASSERT_EQ(Opened<KRV_CBeam>(beamId, AcDb::kForRead)->dwgOutFields(&copy), Acad::eOk);
  copy.rewind();
  auto* element = new KRV_CBeam;
  ASSERT_EQ(element->dwgInFields(&copy), Acad::eOk);
  Opened<KRV_CBeam> back(append(element), AcDb::kForRead);
  EXPECT_EQ(back->getStartPoint(), AcGePoint3d::kOrigin);
  EXPECT_EQ(back->getEndPoint(), AcGePoint3d::kOrigin);
}

// A beam's DXF record holds the host's entity part twice: a second owner
// group that names another owner than the first (the beam itself, its node)
// refuses the record, kept as read in model space, not read into a beam
// that no block holds; the drawing is read on.
TEST_F(LineFiles, ABeamWhoseSecondOwnerGroupNamesAnotherOwnerIsRefusedAndKeptAsRead)
{
  const AcDbObjectId beam = addElement<KRV_CBeam>(kC, kD);
  AcDbObjectId node;
  {
    Opened<KRV_CBeam> open(beam, AcDb::kForRead);
    node = open->getStartNodeId();
  }
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const auto hex = [](const AcDbObjectId& id) {
    ACHAR buffer[32] = {};
    id.handle().getIntoAsciiBuffer(buffer);
    return plat::toUtf8(buffer);
  };
  const std::string owner = "330\n" + hex(db->modelSpaceId()) + "\n";
  const std::size_t second = text.find(owner, text.find("100\nKRV_CBEAM\n"));
  ASSERT_NE(second, std::string::npos);
  for (const AcDbObjectId& named : {AcDbObjectId(), beam, node}) {
    SCOPED_TRACE(named.isNull() ? std::string("the same owner") : hex(named));
    std::string changed = text;
    if (!named.isNull()) changed.replace(second, owner.size(), "330\n" + hex(named) + "\n");
    AcDbDatabase read(false);
    const Acad::ErrorStatus es = plat::readDxf(&read, changed, L"beam.dxf");
    if (named.isNull()) {
      EXPECT_EQ(es, Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
      continue;
    }
    ASSERT_EQ(es, Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find("was not read: an owner group names " + hex(named)),
              std::string::npos)
        << plat::toUtf8(plat::lastIoError().keptText(0));
    AcDbObjectId kept;
    ASSERT_EQ(read.getAcDbObjectId(kept, false, beam.handle()), Acad::eOk);
    ASSERT_NE(kept.objectClass(), nullptr);
    EXPECT_TRUE(kept.objectClass()->isDerivedFrom(AcDbProxyEntity::desc()));
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, kept, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->ownerId(), read.modelSpaceId());
    entity->close();
  }
}
