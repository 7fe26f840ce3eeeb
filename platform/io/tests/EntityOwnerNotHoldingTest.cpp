// An entity that names as its owner an entity that does not hold it (one
// keeping no list of entities, whose record does not name it) goes to its
// block when it is read, as the audit would put it: the block that lists
// it, else the one its file gives it, else model space. The drawing then
// audits clean and saves to the same file again.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbaudit.h"
#include "db/dbcircle.h"
#include "db/dbline.h"
#include "db/dbplat.h"
#include "db/dbsymtb.h"
#include "win/codepage.h"

#include <algorithm>

namespace {

int auditErrors(AcDbDatabase* db)
{
  AcDbAuditInfo checking(false);
  db->audit(&checking);
  return checking.numErrors();
}

}  // namespace

TEST_F(IoTest, ADxfEntityItsOwnerDoesNotHoldGoesToItsBlock)
{
  std::string base;
  ASSERT_EQ(plat::writeDxf(db, base), Acad::eOk);
  const std::string circle =
      "  0\nCIRCLE\n  5\nA0\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n";
  const std::string polyline =
      "  0\nPOLYLINE\n  5\nA1\n330\nA0\n100\nAcDbEntity\n  8\n0\n100\nAcDb2dPolyline\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n"
      " 70\n0\n  0\nVERTEX\n  5\nA2\n330\nA1\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n"
      " 10\n0\n 20\n0\n 30\n0\n  0\nSEQEND\n  5\nA3\n330\nA1\n100\nAcDbEntity\n  8\n0\n";
  const std::string lwpolyline = "  0\nLWPOLYLINE\n  5\nA4\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline\n 90\n2\n"
                                 " 70\n0\n 10\n0\n 20\n0\n 10\n1\n 20\n1\n";
  const auto line = [](const char* handle, const char* owner) {
    return std::string("  0\nLINE\n  5\n") + handle + "\n330\n" + owner +
           "\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n";
  };
  // A block of its own with a circle and a line that names it.
  const std::string block = "  0\nBLOCK\n  5\nB0\n330\nB2\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nKRV_B\n"
                            " 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\nKRV_B\n  1\n\n"
                            "  0\nCIRCLE\n  5\nB3\n330\nB2\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n"
                            " 10\n0\n 20\n0\n 30\n0\n 40\n1\n" +
                            line("B4", "B3") + "  0\nENDBLK\n  5\nB1\n330\nB2\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n";
  const std::string record = "  0\nBLOCK_RECORD\n  5\nB2\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
                             "  2\nKRV_B\n";
  struct Case {
    const char* what;
    std::string entities;  // after the circle and the light polyline
    std::uint64_t entity;
    bool inBlock;  // of its own block, else model space
  };
  const Case cases[] = {
      {"a polyline owned by a circle", polyline, 0xA1, false},
      {"a line owned by a light polyline", line("A5", "A4"), 0xA5, false},
      {"a line of a block owned by a circle there", "", 0xB4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = replaced(base, "  2\nENTITIES\n", "  2\nENTITIES\n" + circle + lwpolyline + c.entities);
    const std::size_t table = text.find("  0\nTABLE\n  2\nBLOCK_RECORD\n");
    ASSERT_NE(table, std::string::npos);
    text.insert(text.find("  0\nENDTAB\n", table), record);
    text = replaced(text, "  2\nBLOCKS\n", "  2\nBLOCKS\n" + block);
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, text, L"owned.dxf"), Acad::eOk) << errorText();
    const AcDbObjectId id = idOf(&read, c.entity);
    const AcDbObjectId expected = c.inBlock ? idOf(&read, 0xB2) : read.modelSpaceId();
    EXPECT_EQ(listingBlock(&read, id), expected);
    EXPECT_EQ(plat::ownerOf(id), expected);
    EXPECT_EQ(auditErrors(&read), 0);
    // The drawing settles: its DXF copy reads to itself.
    std::string saved;
    ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk);
    AcDbDatabase again(false);
    ASSERT_EQ(plat::readDxf(&again, saved, L"saved.dxf"), Acad::eOk) << errorText();
    std::string savedAgain;
    ASSERT_EQ(plat::writeDxf(&again, savedAgain), Acad::eOk);
    EXPECT_EQ(savedAgain, saved);
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk);
    AcDbDatabase fromBinary(false);
    ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"saved.krvdwg"), Acad::eOk) << errorText();
    EXPECT_EQ(dumpDatabase(&fromBinary, DumpKind::Binary), dumpDatabase(&read, DumpKind::Binary));
  }
}

// In the binary format, a line model space lists but that names a circle
// as its owner goes back to model space.
TEST_F(IoTest, ABinaryEntityItsOwnerDoesNotHoldGoesBackToTheBlockListingIt)
{
  auto* circle = new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 1.0);
  const AcDbObjectId circleId = addToModelSpace(circle);
  auto* line = new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0));
  const AcDbObjectId lineId = addToModelSpace(line);
  AcDbEntity* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, lineId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(opened->setOwnerId(circleId), Acad::eOk);
  opened->close();
  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(db, binary), Acad::eOk);
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, binary, L"owned.krvdwg"), Acad::eOk) << errorText();
  const AcDbObjectId id = idOf(&read, lineId.handle().value());
  EXPECT_EQ(plat::ownerOf(id), read.modelSpaceId());
  EXPECT_EQ(listingBlock(&read, id), read.modelSpaceId());
  EXPECT_EQ(auditErrors(&read), 0);
  std::vector<std::uint8_t> again;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, again), Acad::eOk);
  AcDbDatabase reopened(false);
  ASSERT_EQ(plat::readBinaryDrawing(&reopened, again, L"again.krvdwg"), Acad::eOk) << errorText();
  EXPECT_EQ(dumpDatabase(&reopened, DumpKind::Binary), dumpDatabase(&read, DumpKind::Binary));
}

// An erased entity its block still lists, and a table record its table
// lists, naming an owner that does not hold them, go back to what lists
// them, told with the others, where the drawing was refused.
TEST_F(IoTest, AnErasedEntityAndATableRecordNamingAnOwnerThatDoesNotHoldThemGoBackToTheirList)
{
  auto* circle = new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 1.0);
  const AcDbObjectId circleId = addToModelSpace(circle);
  const AcDbObjectId lineId = addToModelSpace(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)));
  AcDbEntity* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(line->erase(), Acad::eOk);
  ASSERT_EQ(line->setOwnerId(circleId), Acad::eOk);
  line->close();
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord;
  layer->setName(L"L");
  AcDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
  ASSERT_EQ(layer->setOwnerId(circleId), Acad::eOk);
  layer->close();
  layers->close();
  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(db, binary), Acad::eOk);
  AcDbDatabase read(false);
  readingTold();
  ASSERT_EQ(plat::readBinaryDrawing(&read, binary, L"owned.krvdwg"), Acad::eOk) << errorText();
  EXPECT_NE(readingTold().find("Reading: 2 objects named an owner or a layout that does not hold it and got the one "
                               "that does"),
            std::string::npos);
  EXPECT_EQ(plat::ownerOf(idOf(&read, lineId.handle().value())), read.modelSpaceId());
  EXPECT_EQ(plat::ownerOf(idOf(&read, layerId.handle().value())), read.layerTableId());
  EXPECT_EQ(auditErrors(&read), 0);
  std::vector<std::uint8_t> again;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, again), Acad::eOk);
  AcDbDatabase reopened(false);
  readingTold();
  ASSERT_EQ(plat::readBinaryDrawing(&reopened, again, L"again.krvdwg"), Acad::eOk) << errorText();
  EXPECT_EQ(readingTold(), "");
  EXPECT_EQ(dumpDatabase(&reopened, DumpKind::Binary), dumpDatabase(&read, DumpKind::Binary));
}

// A vertex that no polyline holds stays in model space, apart from any
// polyline, in every copy: read right after a polyline without vertices
// (the DXF save ends the polyline with a SEQEND before it, where a reading
// would otherwise take it for the polyline's own), or naming as its owner a
// polyline the file lacks (which a DXF save files as none).
TEST_F(IoTest, AVertexThatNoPolylineHoldsStaysInItsBlockInEveryCopy)
{
  std::string base;
  ASSERT_EQ(plat::writeDxf(db, base), Acad::eOk);
  const std::string modelSpace = hexHandle(db->modelSpaceId());
  const std::string polyline = "  0\nPOLYLINE\n  5\nA1\n100\nAcDbEntity\n  8\n0\n100\nAcDb3dPolyline\n"
                               " 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n8\n";
  const std::string vertex = "  0\nVERTEX\n  5\nA2\n330\n" + modelSpace +
                             "\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb3dPolylineVertex\n"
                             " 10\n1\n 20\n2\n 30\n0\n 70\n32\n";
  const std::string seqend = "  0\nSEQEND\n  5\nA3\n330\nA1\n100\nAcDbEntity\n  8\n0\n";
  const std::string line = "  0\nLINE\n  5\nA4\n330\n1\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
                           " 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n";
  const struct {
    const char* what;
    std::string entities;
  } cases[] = {
      {"after the polyline's SEQEND", polyline + seqend + vertex},
      {"after a line of another owner", polyline + line + vertex + seqend},
      {"naming a polyline the file lacks", replaced(vertex, "\n330\n" + modelSpace + "\n", "\n330\nA1\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = replaced(base, "  2\nENTITIES\n", "  2\nENTITIES\n" + c.entities);
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, text, L"vertex.dxf"), Acad::eOk) << errorText();
    const auto apart = [](AcDbDatabase* d) {
      const std::vector<AcDbObjectId> parts = plat::idsOwnedBy(idOf(d, 0xA1));
      EXPECT_EQ(std::count(parts.begin(), parts.end(), idOf(d, 0xA2)), 0);
      EXPECT_EQ(plat::ownerOf(idOf(d, 0xA2)), d->modelSpaceId());
    };
    apart(&read);
    std::string saved;
    ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk);
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk);
    AcDbDatabase fromDxf(false), fromBinary(false);
    ASSERT_EQ(plat::readDxf(&fromDxf, saved, L"saved.dxf"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"saved.krvdwg"), Acad::eOk) << errorText();
    apart(&fromDxf);
    apart(&fromBinary);
    // The DXF copies of either read alike.
    std::string dxfCopy, binaryCopy;
    ASSERT_EQ(plat::writeDxf(&fromDxf, dxfCopy), Acad::eOk);
    ASSERT_EQ(plat::writeDxf(&fromBinary, binaryCopy), Acad::eOk);
    EXPECT_EQ(dxfCopy, saved);
    AcDbDatabase again(false);
    ASSERT_EQ(plat::readDxf(&again, binaryCopy, L"copy.dxf"), Acad::eOk) << errorText();
    apart(&again);
  }
}
