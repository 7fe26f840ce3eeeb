// Entities that own a long list read from DXF, one record after another
// (the vertices of a polyline, the attributes of a block reference): each
// record joins its owner's list in constant time, so that reading grows
// with the records, not with their square, and the list holds every record
// once, in file order.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbattr.h"
#include "db/dbblkref.h"
#include "db/dbobjiter.h"
#include "db/dbopen.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbsymtb.h"
#include "db/dbvertex.h"
#include "win/codepage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// One owner of `count` records: its kind, how its records are written and
// where its owned entities stand.
struct ListKind {
  const char* name;
  // The owner's record (handle 0x100), each owned record i (handle 0x200 + i)
  // and the record closing the list.
  std::string (*owner)();
  std::string (*owned)(int i);
  // The positions the owner holds, in order.
  std::vector<AcGePoint3d> (*positions)(AcDbObjectId owner);
  bool rising;  // the records' positions rise along z
};

std::string hex(int value)
{
  char text[16];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

AcGePoint3d expected(int i, bool rising)
{
  return AcGePoint3d(i, i % 3, rising ? 0.5 * i : 0.0);
}

std::string coordinates(int i, bool rising)
{
  const AcGePoint3d p = expected(i, rising);
  char text[96];
  std::snprintf(text, sizeof text, " 10\n%g\n 20\n%g\n 30\n%g\n", p.x, p.y, p.z);
  return text;
}

template <class Vertex, class Polyline>
std::vector<AcGePoint3d> vertexPositions(AcDbObjectId owner)
{
  std::vector<AcGePoint3d> out;
  Polyline* polyline = nullptr;
  if (acdbOpenObject(polyline, owner, AcDb::kForRead) != Acad::eOk)
    return out;
  AcDbObjectIterator* it = polyline->vertexIterator();
  for (; !it->done(); it->step())
    if (const auto* vertex = Vertex::cast(it->entity()))
      out.push_back(vertex->position());
  delete it;
  polyline->close();
  return out;
}

std::vector<AcGePoint3d> attributePositions(AcDbObjectId owner)
{
  std::vector<AcGePoint3d> out;
  AcDbBlockReference* reference = nullptr;
  if (acdbOpenObject(reference, owner, AcDb::kForRead) != Acad::eOk)
    return out;
  AcDbObjectIterator* it = reference->attributeIterator();
  for (; !it->done(); it->step())
    if (const auto* attribute = AcDbAttribute::cast(it->entity()))
      out.push_back(attribute->position());
  delete it;
  reference->close();
  return out;
}

const ListKind kKinds[] = {
    {"2D polyline, vertices naming it",
     [] { return std::string("  0\nPOLYLINE\n  5\n100\n100\nAcDbEntity\n  8\n0\n100\nAcDb2dPolyline\n 66\n1\n"
                             " 10\n0\n 20\n0\n 30\n0\n 70\n0\n"); },
     [](int i) {
       return "  0\nVERTEX\n  5\n" + hex(0x200 + i) + "\n330\n100\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n"
              "100\nAcDb2dVertex\n" + coordinates(i, false) + " 70\n0\n";
     },
     &vertexPositions<AcDb2dVertex, AcDb2dPolyline>, false},
    {"2D polyline, vertices without owner",
     [] { return std::string("  0\nPOLYLINE\n  5\n100\n100\nAcDbEntity\n  8\n0\n100\nAcDb2dPolyline\n 66\n1\n"
                             " 10\n0\n 20\n0\n 30\n0\n 70\n0\n"); },
     [](int i) {
       return "  0\nVERTEX\n  5\n" + hex(0x200 + i) + "\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n"
              "100\nAcDb2dVertex\n" + coordinates(i, false) + " 70\n0\n";
     },
     &vertexPositions<AcDb2dVertex, AcDb2dPolyline>, false},
    {"3D polyline",
     [] { return std::string("  0\nPOLYLINE\n  5\n100\n100\nAcDbEntity\n  8\n0\n100\nAcDb3dPolyline\n 66\n1\n"
                             " 10\n0\n 20\n0\n 30\n0\n 70\n8\n"); },
     [](int i) {
       return "  0\nVERTEX\n  5\n" + hex(0x200 + i) + "\n330\n100\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n"
              "100\nAcDb3dPolylineVertex\n" + coordinates(i, true) + " 70\n32\n";
     },
     &vertexPositions<AcDb3dPolylineVertex, AcDb3dPolyline>, true},
    {"block reference with attributes",
     [] { return std::string("  0\nINSERT\n  5\n100\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 66\n1\n"
                             "  2\nTAG\n 10\n0\n 20\n0\n 30\n0\n"); },
     [](int i) {
       return "  0\nATTRIB\n  5\n" + hex(0x200 + i) + "\n330\n100\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n" +
              coordinates(i, false) + " 40\n1\n  1\nV\n100\nAcDbAttribute\n  2\nT" + std::to_string(i) +
              "\n 70\n0\n";
     },
     &attributePositions, false},
};

const std::string kBlocks =
    "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nTAG\n"
    " 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\nTAG\n  0\nENDBLK\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n"
    "  0\nENDSEC\n";

std::string drawing(const ListKind& kind, int count)
{
  std::string text = kBlocks + "  0\nSECTION\n  2\nENTITIES\n" + kind.owner();
  for (int i = 0; i < count; ++i)
    text += kind.owned(i);
  return text + "  0\nSEQEND\n  5\n" + hex(0x200 + count) + "\n100\nAcDbEntity\n  8\n0\n  0\nENDSEC\n  0\nEOF\n";
}

// Reads the drawing and checks that the owner holds every record in order;
// the quickest of three readings, in seconds.
double secondsToRead(const ListKind& kind, int count)
{
  const std::string text = drawing(kind, count);
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    AcDbDatabase read(false);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(plat::readDxf(&read, text, L"list.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    AcDbObjectId owner;
    read.getAcDbObjectId(owner, false, AcDbHandle(0x100));
    const std::vector<AcGePoint3d> positions = kind.positions(owner);
    EXPECT_EQ(positions.size(), static_cast<std::size_t>(count));
    bool inOrder = positions.size() == static_cast<std::size_t>(count);
    for (int i = 0; inOrder && i < count; ++i)
      inOrder = positions[static_cast<std::size_t>(i)].isEqualTo(expected(i, kind.rising));
    EXPECT_TRUE(inOrder) << "the records are not held once each in file order";
  }
  return best;
}

}  // namespace

TEST_F(IoTest, ALongOwnedListReadFromDxfTakesTimeInProportionToItsRecords)
{
  for (const ListKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    // Eight times the records: about eight times the time (sixty-four when
    // each record copied the list before it; the bound leaves room for a
    // machine busy with other work).
    const double small = secondsToRead(kind, 2500);
    const double large = secondsToRead(kind, 20000);
    EXPECT_LT(large, 24.0 * small) << small << " s for 2500 records, " << large << " s for 20000";
  }
}
