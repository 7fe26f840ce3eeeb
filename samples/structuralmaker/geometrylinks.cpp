// The line along x attached by its start to the corner point: a line-end
// link on the line and the corner point's list of attached elements.
#include "geometrylinks.h"

#include "beCurve.h"
#include "beGeometryLink.h"
#include "bePoint.h"

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"

#include <boost/make_shared.hpp>

namespace structuralsample {

namespace {

// The first element of the class whose test holds, in model-space order.
template <class T, class Test>
AcDbObjectId find(AcDbDatabase* db, Test test)
{
  AcDbObjectId found;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return found;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (space->newIterator(it) == Acad::eOk) {
    for (; found.isNull() && !it->done(); it->step()) {
      AcDbObjectId id;
      if (it->getEntityId(id) != Acad::eOk || id.objectClass() != T::desc()) continue;
      T* element = nullptr;
      if (acdbOpenObject(element, id, AcDb::kForRead) != Acad::eOk) continue;
      if (test(*element)) found = id;
      element->close();
    }
  }
  delete it;
  space->close();
  return found;
}

}  // namespace

bool addGeometryLinks(AcDbDatabase* db)
{
  const AcDbObjectId corner = find<krv::be::KRV_BEPoint>(
      db, [](const krv::be::KRV_BEPoint& p) { return p.getPosition().isEqualTo(AcGePoint3d(0, 0, 0)); });
  const AcDbObjectId alongX = find<krv::be::KRV_BECurve>(
      db, [](const krv::be::KRV_BECurve& l) { return l.endPoint().isEqualTo(AcGePoint3d(10, 0, 0)); });
  if (corner.isNull() || alongX.isNull()) return false;

  krv::be::KRV_BECurve* line = nullptr;
  if (acdbOpenObject(line, alongX, AcDb::kForWrite) != Acad::eOk) return false;
  krv::be::GeometryLink_SLN_on_SPT::addTo(*line, krv::be::GeometryLink_SLN_on_SPT::kStart, corner);
  const bool attached = line->getPlugin<krv::be::GeometryLink_SLN_on_SPT>() != nullptr;
  line->close();

  krv::be::KRV_BEPoint* point = nullptr;
  if (acdbOpenObject(point, corner, AcDb::kForWrite) != Acad::eOk) return false;
  auto links = boost::make_shared<krv::be::Plugin_GeometryLinks>();
  point->addPlugin(links);
  links->add(alongX);
  point->close();
  return attached;
}

}  // namespace structuralsample
