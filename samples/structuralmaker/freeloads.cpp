// The free loads of krv_make_structural, on two of the sample's points.
#include "freeloads.h"

#include "bePoint.h"
#include "freePointLoad.h"
#include "freeVolumeLoad.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <memory>

namespace {

// The text is passed separately and not formed from the value, so a caller changing 5.0 must
// change "5 kN" too.
krv::elem::GenericLoad::Vertex vertexAt(const AcGePoint3d& pt, double value, const wchar_t* text)
{
  krv::elem::GenericLoad::Vertex v;
  v.pt = pt;
  v.value = value;
  v.text = text;
  return v;
}

// Hands the structural point at `at`, open for write, to `attach`.
bool onPointAt(AcDbDatabase* db, const AcGePoint3d& at,
               bool (*attach)(krv::be::KRV_BEPoint& point))
{
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return false;
  AcDbBlockTableRecordIterator* raw = nullptr;
  space->newIterator(raw);
  // Frees the iterator on leaving the function; when none was made the loop does not run and the
  // result is false.
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  bool done = false;
  for (; it && !it->done() && !done; it->step()) {
    AcDbEntity* entity = nullptr;
    // Opened for write from the start, since `attach` changes the point. Entities that cannot be
    // opened are passed over.
    if (it->getEntity(entity, AcDb::kForWrite) != Acad::eOk) continue;
    auto* point = dynamic_cast<krv::be::KRV_BEPoint*>(entity);
    // The search ends only when `attach` returns true, so false means either no such point or a
    // failed attachment.
    if (point && point->getPosition().isEqualTo(at)) done = attach(*point);
    entity->close();
  }
  space->close();
  return done;
}

}  // namespace

// The point must be open for write; the result is that of the load's visualisation update.
bool structuralsample::attachPointLoad(krv::be::KRV_BEPoint& point)
{
  auto* load = new krv::elem::FreePointLoad;
  point.addPlugin(load);
  load->setLoadCase(1);
  load->setVertices({vertexAt(point.getPosition(), 5.0, L"5 kN")});
  return load->onUpdateVisualisationGeometry();
}

namespace {

bool attachVolumeLoad(krv::be::KRV_BEPoint& point)
{
  auto* load = new krv::elem::FreeVolumeLoad;
  point.addPlugin(load);
  load->setDistribution(krv::elem::LD_VOLUME);
  load->setLoadCase(1);
  load->setLoadIncrementDirection(krv::elem::FreeVolumeLoadData::ID_NEG_X);
  load->setVertices({vertexAt(point.getPosition(), 2.0, L"2 kN/m3")});
  return true;
}

}  // namespace

bool structuralsample::addFreeLoads(AcDbDatabase* db)
{
  // The volume load is tried only after the point load succeeded.
  return onPointAt(db, AcGePoint3d(10, 0, 0), &structuralsample::attachPointLoad) && onPointAt(db, AcGePoint3d(0, 6, 0), &attachVolumeLoad);
}
