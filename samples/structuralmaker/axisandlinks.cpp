// The structural sample's axis line, built from its axis, and its two link
// lines, one elastic and one a constraint, each between two points.
#include "axisandlinks.h"

#include "beConstraintLink.h"
#include "beCurve.h"
#include "beElasticLink.h"
#include "layers.h"
#include "beLayers.h"
#include "bePoint.h"
#include "geomAxis.h"
#include "sampledrawing.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <boost/make_shared.hpp>

#include <deque>

namespace structuralsample {

namespace {

using krv::be::KRV_BECurve;
using krv::be::KRV_BEPoint;

// The structural point of model space at that position.
AcDbObjectId pointAt(AcDbDatabase* db, const AcGePoint3d& at)
{
  AcDbObjectId found;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return found;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (space->newIterator(it) == Acad::eOk) {
    for (; found.isNull() && !it->done(); it->step()) {
      AcDbEntity* entity = nullptr;
      if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
      if (const auto* point = KRV_BEPoint::cast(entity); point && point->getPosition().isEqualTo(at))
        found = entity->objectId();
      entity->close();
    }
  }
  delete it;
  space->close();
  return found;
}

// Appends the element linked to "VAVAZ" and hands it back open for write;
// null when it cannot be.
template <class T>
T* append(AcDbDatabase* db, T* element)
{
  element->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  AcDbObjectId id;
  if (!docsample::addToModelSpace(db, element, &id)) return nullptr;
  T* open = nullptr;
  if (acdbOpenObject(open, id, AcDb::kForWrite) != Acad::eOk) return nullptr;
  return open;
}

// The layers of spring and constraint link lines without a group.
bool addLinkLayers(AcDbDatabase* db)
{
  return structuralsample::addLayers(db, {L"X___ISPR_VAVAZ", L"X___ICON_VAVAZ"});
}

// Puts the line on the layer the module names for it and closes it.
bool close(KRV_BECurve* line)
{
  if (!line) return false;
  krv::be::setElementLayer(*line, krv::CreateOrUpdateLayer::UM_DRAWING, true);
  line->close();
  return true;
}

bool addAxisLine(AcDbDatabase* db)
{
  auto axis = krv::geom::KRV_GeomAxis::create();
  axis->common().setData("A", 0.0, 10.0, 10.0, AcGeVector3d::kZAxis, 0);
  std::deque<krv::geom::KRV_GeomAxis::GeomPoint> points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, -3, 0), AcGePoint3d(10, -3, 0)}) points.push_back({p, 0, 0.0});
  axis->setGeomPoints(points);
  AcDbObjectId axisId;
  if (!docsample::addToModelSpace(db, axis.release(), &axisId)) return false;

  KRV_BECurve* line = append(db, new KRV_BECurve);
  if (!line) return false;
  line->setReferenceMode(KRV_BECurve::REF_AXIS);
  line->setRefElement(axisId);
  line->setRefParameters(2, 8);
  const bool built = line->getSegmentCount() == 1;
  return close(line) && built;
}

// A link line between the two points carrying the plugin, which is set up
// once the line is in the drawing; false when the set-up finds it wrong.
template <class Link, class SetUp>
bool addLinkLine(AcDbDatabase* db, const AcDbObjectId& source, const AcGePoint3d& from, const AcDbObjectId& target,
                 const AcGePoint3d& to, SetUp setUp)
{
  if (source.isNull() || target.isNull()) return false;
  KRV_BECurve* line = append(db, new KRV_BECurve(boost::make_shared<AcDbLine>(from, to)));
  if (!line) return false;
  auto link = boost::make_shared<Link>();
  line->addPlugin(link);
  link->setType(krv::be::BEPlugin_ElementToElementLink::kPointLink);
  link->setSourceReference(source);
  link->setTargetReference(target);
  const bool linked =
      setUp(*link) && link->getSourceReference() == source && link->getTargetReference() == target;
  return close(line) && linked;
}

}  // namespace

bool addAxisLineAndLinks(AcDbDatabase* db)
{
  if (!addLinkLayers(db) || !addAxisLine(db)) return false;
  KRV_BEPoint* point = append(db, new KRV_BEPoint(AcGePoint3d(10, 6, 0)));
  if (!point) return false;
  krv::be::setElementLayer(*point, krv::CreateOrUpdateLayer::UM_DRAWING, true);
  point->close();

  const AcGePoint3d corner(10, 6, 0), onX(10, 0, 0), onY(0, 6, 0);
  const AcDbObjectId cornerId = pointAt(db, corner);
  return addElasticLinkLine(db, pointAt(db, onX), onX, cornerId, corner) &&
         addConstraintLinkLine(db, pointAt(db, onY), onY, cornerId, corner);
}

bool addElasticLinkLine(AcDbDatabase* db, const AcDbObjectId& source, const AcGePoint3d& from,
                        const AcDbObjectId& target, const AcGePoint3d& to)
{
  return addLinkLine<krv::be::BEPlugin_ElasticLink>(db, source, from, target, to,
                                                   [](krv::be::BEPlugin_ElasticLink& link) {
                                                     krv::SPT::SpringConnection spring;
                                                     spring.setGroup(1);
                                                     spring.setDirection(8);
                                                     spring.set_cp(5.0f);
                                                     link.push_back(spring);
                                                     return true;
                                                   });
}

bool addConstraintLinkLine(AcDbDatabase* db, const AcDbObjectId& source, const AcGePoint3d& from,
                           const AcDbObjectId& target, const AcGePoint3d& to)
{
  return addLinkLine<krv::be::BEPlugin_ConstraintLink>(db, source, from, target, to,
                                                      [](krv::be::BEPlugin_ConstraintLink& link) {
                                                        link.getConstraintInfo().type = 25;
                                                        return link.getConstraintInfo().elemType ==
                                                               krv::SE::CRET_SPT;
                                                      });
}

}  // namespace structuralsample
