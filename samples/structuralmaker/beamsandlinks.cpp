// The plugins of the sample's structural lines: the line along x becomes
// beam "B1" of type 1, material 2 and cross sections 3 to 4 with an interface
// element on both sides; the line along y links the corner point to the
// point at its far end.
#include "beamsandlinks.h"

#include "beCurve.h"
#include "bePluginBeam.h"
#include "bePluginGeneral.h"
#include "bePluginInterfaceElement.h"
#include "bePluginLinkElement.h"
#include "bePoint.h"

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"

#include <boost/make_shared.hpp>

#include <vector>

namespace structuralsample {

namespace {

// Ids sorted by class in one pass, so that the searches below open only lines or only points.
struct ModelSpace {
  std::vector<AcDbObjectId> lines;
  std::vector<AcDbObjectId> points;
};

// Reads each class from the id alone, without opening the entity. The comparison is exact, so an
// object of a derived class lands in neither list. An id that cannot be read is skipped; only a
// failure to open model space or to get the iterator makes the result false.
bool collect(AcDbDatabase* db, ModelSpace& found)
{
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return false;
  AcDbBlockTableRecordIterator* it = nullptr;
  const bool ok = space->newIterator(it) == Acad::eOk;
  for (; ok && !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) != Acad::eOk) continue;
    if (id.objectClass() == krv::be::KRV_BECurve::desc()) found.lines.push_back(id);
    if (id.objectClass() == krv::be::KRV_BEPoint::desc()) found.points.push_back(id);
  }
  delete it;
  space->close();
  return ok;
}

// The line from the corner to `end`, open for write; null when there is none.
krv::be::KRV_BECurve* openLineTo(const ModelSpace& found, const AcGePoint3d& end)
{
  for (const AcDbObjectId& id : found.lines) {
    krv::be::KRV_BECurve* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForWrite) != Acad::eOk) continue;
    AcGePoint3d last;
    // Only the end point is compared: (10,0,0) finds the line drawn from the corner to there. The
    // match is returned still open for write and the caller must close it; lines that do not match
    // are closed here.
    if (line->getEndPoint(last) == Acad::eOk && last.isEqualTo(end)) return line;
    line->close();
  }
  return nullptr;
}

// Gives the null id when no point lies at the position, which the caller has to test before
// linking.
AcDbObjectId pointAt(const ModelSpace& found, const AcGePoint3d& at)
{
  for (const AcDbObjectId& id : found.points) {
    krv::be::KRV_BEPoint* point = nullptr;
    if (acdbOpenObject(point, id, AcDb::kForRead) != Acad::eOk) continue;
    const bool here = point->getPosition().isEqualTo(at);
    point->close();
    if (here) return id;
  }
  return AcDbObjectId::kNull;
}

}  // namespace

// Expects the line open for write and leaves closing it to the caller. The result is true on every
// path.
bool addBeamData(krv::be::KRV_BECurve& line, const wchar_t* name)
{
  auto beam = boost::make_shared<krv::be::BEPlugin_Beam>();
  beam->setType(1);
  beam->setMaterial(2);
  beam->setCrossSections(3, 4);
  line.addPlugin(beam);
  auto general = boost::make_shared<krv::be::BEPlugin_General>();
  general->setName(name);
  line.addPlugin(general);
  auto interfaces = boost::make_shared<krv::be::BEPlugin_InterfaceElement>();
  krv::be::InterfaceElement both;
  both.setGroupNumber(5);
  both.setLateralBeddingValue(500.0);
  interfaces->add(both);
  line.addPlugin(interfaces);
  return true;
}

bool addBeamDataAndLinks(AcDbDatabase* db)
{
  ModelSpace found;
  if (!collect(db, found)) return false;
  krv::be::KRV_BECurve* alongX = openLineTo(found, AcGePoint3d(10, 0, 0));
  if (!alongX) return false;
  addBeamData(*alongX, L"B1");
  // openLineTo hands the line over open. Later steps such as addGeometryLinks open it for write
  // again, which fails while it is still open here.
  alongX->close();

  const AcDbObjectId corner = pointAt(found, AcGePoint3d(0, 0, 0));
  const AcDbObjectId farEnd = pointAt(found, AcGePoint3d(0, 6, 0));
  krv::be::KRV_BECurve* alongY = openLineTo(found, AcGePoint3d(0, 6, 0));
  if (!alongY || corner.isNull() || farEnd.isNull()) return false;
  auto link = boost::make_shared<krv::be::BEPlugin_ElementToElementLink>();
  alongY->addPlugin(link);
  link->setType(krv::be::BEPlugin_ElementToElementLink::kPointLink);
  link->setSourceReference(corner);
  link->setTargetReference(farEnd);
  // Both references are read back, so the result tells whether the link holds the two ids and not
  // just that the setters ran.
  const bool linked = link->getSourceReference() == corner && link->getTargetReference() == farEnd;
  alongY->close();
  return linked;
}

}  // namespace structuralsample
