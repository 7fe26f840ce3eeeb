// The loads of the structural sample: an older point load (a load entity
// with its point-load plugin) on the structural point at the far end of the
// line along x, which lists it in its element-load plugin.
#include "elementloads.h"

#include "beElementLoads.h"
#include "beLegacyLoads.h"
#include "bePoint.h"
#include "sampledrawing.h"

#include "KRV_Load.h"

#include "db/dbdatabase.h"
#include "db/dbobjiter.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <boost/make_shared.hpp>

namespace structuralsample {

namespace {

// The structural point of model space at that position.
AcDbObjectId findPoint(AcDbDatabase* db, const AcGePoint3d& at)
{
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
  AcDbObjectId found;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (space->newIterator(it) == Acad::eOk) {
    for (; !it->done() && found.isNull(); it->step()) {
      AcDbEntity* entity = nullptr;
      if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
      if (const auto* point = krv::be::KRV_BEPoint::cast(entity); point && point->getPosition() == at)
        found = entity->objectId();
      entity->close();
    }
    delete it;
  }
  space->close();
  return found;
}

}  // namespace

bool addElementLoads(AcDbDatabase* db)
{
  const AcGePoint3d at(10, 0, 0);
  const AcDbObjectId pointId = findPoint(db, at);
  return !pointId.isNull() && addLegacyPointLoad(db, pointId, at);
}

bool addLegacyPointLoad(AcDbDatabase* db, const AcDbObjectId& pointId, const AcGePoint3d& at)
{
  auto* load = new krv::elem::legacy::KRV_Load();
  load->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  load->setElement(pointId);
  load->setType(11);
  load->setLoadCases({1});
  krv::elem::LoadBase::Vertex vertex;
  vertex.pt = at;
  vertex.value = 5.0;
  load->setVertices({vertex});
  load->setTextAtStart(L"5 kN");
  load->addPlugin(krv::be::legacy::SEPointLoad::createPlugin());
  AcDbObjectId loadId;
  if (!docsample::addToModelSpace(db, load, &loadId)) return false;

  krv::be::KRV_BEPoint* point = nullptr;
  if (acdbOpenObject(point, pointId, AcDb::kForWrite) != Acad::eOk) return false;
  auto loads = boost::make_shared<krv::be::BEPlugin_ElementLoads2>();
  point->addPlugin(loads);
  loads->add(loadId);
  point->close();
  return true;
}

}  // namespace structuralsample
