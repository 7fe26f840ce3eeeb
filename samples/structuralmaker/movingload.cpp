// The moving load of krv_make_structural, linked both ways between the line
// along x and the point carrying the free point load.
#include "movingload.h"

#include "beCurve.h"
#include "beMovingLoad.h"
#include "bePoint.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <memory>

namespace {

// The first entity of model space of class T that `match` accepts.
template <class T, class Match>
AcDbObjectId find(AcDbDatabase* db, Match match)
{
  // Stays null until an entity matches; a null result also covers a model space that could not be
  // opened.
  AcDbObjectId found;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return found;
  AcDbBlockTableRecordIterator* raw = nullptr;
  space->newIterator(raw);
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  for (; it && !it->done() && found.isNull(); it->step()) {
    AcDbEntity* entity = nullptr;
    if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
    // The cast filters by class, derived classes included, so `match` sees only objects of type T.
    if (auto* t = dynamic_cast<T*>(entity))
      if (match(*t)) found = entity->objectId();
    entity->close();
  }
  space->close();
  return found;
}

}  // namespace

bool structuralsample::addMovingLoad(AcDbDatabase* db)
{
  // The line's end and the point share the position (10,0,0); the class given to `find` tells them
  // apart.
  const AcDbObjectId lineId = find<krv::be::KRV_BECurve>(db, [](const krv::be::KRV_BECurve& line) {
    AcGePoint3d end;
    return line.getEndPoint(end) == Acad::eOk && end.isEqualTo(AcGePoint3d(10, 0, 0));
  });
  const AcDbObjectId pointId = find<krv::be::KRV_BEPoint>(
      db, [](const krv::be::KRV_BEPoint& point) { return point.getPosition().isEqualTo(AcGePoint3d(10, 0, 0)); });
  // Both partners must exist before either is changed, as each one stores the id of the other.
  if (lineId.isNull() || pointId.isNull()) return false;

  krv::be::KRV_BECurve* line = nullptr;
  if (acdbOpenObject(line, lineId, AcDb::kForWrite) != Acad::eOk) return false;
  auto* moving = new krv::BEPlugin_MovingLoad;
  line->addPlugin(moving);
  moving->add(pointId);
  // The line is closed before the point is opened, so only one of the two is open for write at a
  // time.
  line->close();

  krv::be::KRV_BEPoint* point = nullptr;
  if (acdbOpenObject(point, pointId, AcDb::kForWrite) != Acad::eOk) return false;
  auto* source = new krv::BEPlugin_MovingLoadSource;
  point->addPlugin(source);
  // The way back: the point lists the line, as the line lists the point above.
  source->add(lineId);
  point->close();
  return true;
}
