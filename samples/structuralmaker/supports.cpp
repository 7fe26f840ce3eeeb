// The structural sample's supports and point data: plugins attached to the
// lines and points already in model space.
#include "supports.h"

#include "beCurve.h"
#include "bePoint.h"
#include "bePointData.h"
#include "beSupportLine.h"
#include "beSupportPoint.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <boost/make_shared.hpp>

#include <memory>
#include <vector>

namespace structuralsample {

using namespace krv::be;

// Expects the line open for write; the caller closes it.
void addLineSupport(KRV_BECurve& line)
{
  auto support = boost::make_shared<BEPlugin_SupportLine>();
  line.addPlugin(support);
  // 0x7 sets the three lowest bits; addPointSupport passes 0x3f, which sets six.
  support->setSupports(0x7);
  SEBedding::Value bedding;
  bedding.type = SEBedding::TYPE_AXIAL;
  bedding.direction = 3;
  bedding.group = 2;
  bedding.value = 5000.0;
  support->add(bedding);
  krv::SLN::Wall wall;
  wall.vertical = true;
  wall.height = 3.0;
  support->setLowerWall(wall);
  support->setWallVerticalGroup(3);
}

void addPointData(KRV_BEPoint& point)
{
  auto data = boost::make_shared<BEPlugin_PointData>();
  point.addPlugin(data);
  data->setGeometryType(1);
  data->setThickness(0.25);
  // Width and height go in through the property set by id, while the thickness has a setter of its
  // own.
  data->setProperties().setValue<double>(BEPlugin_PointData::PropId_SptGeometryW, 0.4);
  data->setProperties().setValue<double>(BEPlugin_PointData::PropId_SptGeometryH, 0.3);
  krv::SPT::Column column;
  column.rotational = true;
  column.length = 3.0;
  data->setLowerColumn(column);
  data->setColumnRotationalGroup(4);
  // The column head is a second plugin on the same point, next to the point data.
  auto head = boost::make_shared<BEPlugin_ColumnHead>();
  point.addPlugin(head);
  head->setHeadDimensions(AcGeVector2d(1.2, 1.0));
  head->setPlateThickness(0.3);
}

void addPointSupport(KRV_BEPoint& point)
{
  auto support = boost::make_shared<BEPlugin_SupportPoint>();
  point.addPlugin(support);
  support->setSupports(0x3f);
  krv::SPT::SpringConnection spring;
  spring.setGroup(5);
  spring.setDirection(3);
  spring.set_cp(2000.0f);
  spring.set_riss(0.5f);
  spring.setNonlinearFromValues();
  support->add(spring);
}

bool addSupportsAndPointData(AcDbDatabase* db)
{
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return false;
  // The ids are gathered first, so the iterator is gone and model space closed before any entity
  // is opened for write.
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (space->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      if (it->getEntityId(id) == Acad::eOk) ids.push_back(id);
    }
    delete it;
  }
  space->close();
  bool ok = true;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) {
      // One entity that cannot be opened makes the result false, but the others still get their
      // data.
      ok = false;
      continue;
    }
    if (auto* line = dynamic_cast<KRV_BECurve*>(entity)) {
      // The end point alone decides: the line ending at (10,0,0) has y 0 and gets the support, the
      // one ending at (0,6,0) does not.
      if (line->endPoint().y == 0.0) addLineSupport(*line);
    } else if (auto* point = dynamic_cast<KRV_BEPoint*>(entity)) {
      if (point->getPosition() == AcGePoint3d::kOrigin)
        addPointData(*point);
      else
        addPointSupport(*point);
    }
    entity->close();
  }
  return ok;
}

}  // namespace structuralsample
