// krv_make_buildingaxes: writes a drawing of the building-model axis
// module's objects in the binary format (DXF carries only the axes' host
// part): the structural system made as the document sample's, a primary
// axis A1 along x with the record of its secondary axis, the secondary axis
// B along y hanging on it, and a structural point placed on A1 at station
// 8, labelled with a leader and linked to A1 in the older graph; in the
// network a forward-point action hands the point's work plane on A1 to the
// start of B. The primary axis takes its placement list from a record of
// the older layout, as drawings made by the companion application hold it;
// the drawing is written in the current one.
//   krv_make_buildingaxes FOLDER    writes FOLDER/buildingaxes.krvdwg
#include "KRV_VURN_Axis.h"
#include "Plugin_Axis_Placement.h"
#include "beCurve.h"
#include "bePoint.h"
#include "elem/plugin_general.h"
#include "forwardpoint.h"
#include "labelsandlinks.h"
#include "sampledrawing.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "filer/memorydwgfiler.h"
#include "geomCurve.h"

#include <boost/make_shared.hpp>

#include <cstring>

namespace {

using namespace docsample;
using krv::KRV_VURN_Axis;

krv::Blob secondaryAxisRecord(std::int32_t number)
{
  unsigned char bytes[16] = {};
  const std::int32_t kind = 104;
  std::memcpy(bytes, &kind, 4);
  std::memcpy(bytes + 4, &number, 4);
  return krv::Blob(bytes, sizeof(bytes));
}

// The primary axis's name, records and placements through a record of the
// older layout; its line comes with it.
bool readPrimary(KRV_VURN_Axis& axis, const AcDbObjectId& placed)
{
  krv::be::KRV_BECurve line(boost::make_shared<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0)));
  plat::MemoryDwgFiler filer;
  filer.writeUInt32(12);
  line.dwgOutFields(&filer);
  krv::geom::KRV_GeomCurve none;
  none.dwgOutFields(&filer);
  none.dwgOutFields(&filer);
  for (int i = 0; i < 3; ++i) filer.writeDouble(0.0);
  filer.writeVector3d(AcGeVector3d::kZAxis);
  filer.writeString(AcString("A1", false));
  filer.writeInt32(0);
  filer.writeSoftPointerId(AcDbSoftPointerId());
  filer.writeUInt32(1);
  secondaryAxisRecord(2).dwgOut(&filer);
  filer.writeUInt32(2);
  filer.writePoint3d(AcGePoint3d(0, 0, 0));
  filer.writeDouble(0.0);
  filer.writePoint3d(AcGePoint3d(20, 0, 0));
  filer.writeDouble(20.0);
  filer.writeUInt32(1);
  filer.writeString(AcString("P1", false));
  filer.writeHardPointerId(AcDbHardPointerId(placed));
  filer.writeSoftPointerId(AcDbSoftPointerId());
  filer.writeInt32(KRV_VURN_Axis::GT_FOLLOW_NORMAL);
  filer.writeInt32(KRV_VURN_Axis::P_CURVE);
  filer.writeBool(false);
  filer.writeUInt32(KRV_VURN_Axis::kMagic);
  filer.rewind();
  return axis.dwgInFields(&filer) == Acad::eOk;
}

bool addAxes(AcDbDatabase* db)
{
  // The placed point first: the axis lists it.
  auto* point = new krv::be::KRV_BEPoint(AcGePoint3d(8, 0, 0));
  point->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  auto placement = boost::make_shared<krv::Plugin_Axis_Placement>();
  point->addPlugin(placement);
  auto general = boost::make_shared<krv::elem::Plugin_General>();
  point->addPlugin(general);
  general->setName(L"P1");
  AcDbObjectId pointId;
  if (!addToModelSpace(db, point, &pointId)) return false;

  auto* primary = new KRV_VURN_Axis;
  if (!readPrimary(*primary, pointId)) {
    delete primary;
    return false;
  }
  primary->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  AcDbObjectId primaryId;
  if (!addToModelSpace(db, primary, &primaryId)) return false;

  auto* secondary = new KRV_VURN_Axis;
  secondary->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  secondary->setType(KRV_VURN_Axis::T_SECONDARY);
  // Marks it as not to be cloned, as reading it does.
  secondary->setGeometryType(KRV_VURN_Axis::GT_SECONDARY);
  secondary->setSecondaryAxisName('B');
  secondary->setPrimaryAxisId(primaryId);
  secondary->appendAtStartOrEnd(
      KRV_VURN_Axis::createSegment(boost::make_shared<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 12, 0))), 3);
  AcDbObjectId secondaryId;
  if (!addToModelSpace(db, secondary, &secondaryId)) return false;

  AcDbObject* open = nullptr;
  if (acdbOpenObject(open, pointId, AcDb::kForWrite) != Acad::eOk) return false;
  auto* placed = krv::be::KRV_BEPoint::cast(open)->getPlugin<krv::Plugin_Axis_Placement>();
  placed->setAxis(primaryId);
  placed->properties(AcDb::kForWrite).put("s", boost::any(8.0));
  placed->properties(AcDb::kForWrite).put("xform", boost::any(AcGeMatrix3d::translation(AcGeVector3d(8, 0, 0))));
  open->close();
  const AcGeMatrix3d workPlane = AcGeMatrix3d::translation(AcGeVector3d(8, 0, 0));
  // The network comes last: the objects before it keep their handles.
  return addLabelsAndLink(db, pointId, primaryId,
                          {L"P1", 8.0, workPlane, AcGeVector3d(0.5, -1.0, 0), AcGePoint3d(8, -3, 0)}) &&
         addForwardPoint(db, pointId, secondaryId, workPlane);
}

}  // namespace

int main(int argc, char** argv)
{
  return makeSampleDrawing(argc, argv, L"krv_vurn201_x64.dbx", "building-model axis", "buildingaxes.krvdwg", 1.0f,
                           [](AcDbDatabase* db) { return addSystemLayer(db) && addAxes(db); });
}
