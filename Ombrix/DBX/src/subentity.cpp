// The carpet part base: its defaults, the carpet accessors and the plane
// helpers.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_Properties.h"
#include "KRV_CSubEntity.h"

#include "KRV_CSScale.h"
#include "krv_basecheck.h"

#include "db/dbaudit.h"
#include "db/dbucs.h"
#include "ge/geassign.h"
#include "ge/gegbl.h"

// Gives the parts of a carpet one way to reach its area, definition, realisation, reinforcement
// and positions, and adds two geometry helpers. The accessors go through m_carpet without testing
// it, so the link must be set before they are called. The destructor drops the link and does not
// delete the carpet.
KRV_CSubEntity::~KRV_CSubEntity() { m_carpet = nullptr; }

Acad::ErrorStatus KRV_CSubEntity::audit(AcDbAuditInfo*) { return Acad::eOk; }

KRV_COMBRIX_Area& KRV_CSubEntity::carpetArea() { return m_carpet->getArea(); }
const KRV_COMBRIX_Area& KRV_CSubEntity::carpetArea() const { return m_carpet->getArea(); }
KRV_COMBRIX_CarpetDefinition& KRV_CSubEntity::carpetDefinition() { return m_carpet->getDefinition(); }
const KRV_COMBRIX_CarpetDefinition& KRV_CSubEntity::carpetDefinition() const { return m_carpet->getDefinition(); }
KRV_COMBRIX_CarpetRealisation& KRV_CSubEntity::carpetRealisation() { return m_carpet->getRealisation(); }
const KRV_COMBRIX_CarpetRealisation& KRV_CSubEntity::carpetRealisation() const { return m_carpet->getRealisation(); }
KRV_COMBRIX_BasicReinforcement& KRV_CSubEntity::carpetBasicReinforcement() { return m_carpet->getBasicReinforcement(); }
const KRV_COMBRIX_BasicReinforcement& KRV_CSubEntity::carpetBasicReinforcement() const
{
  return m_carpet->getBasicReinforcement();
}
// The carpet hands out a pointer here, so it must have a position management before this is
// called.
KRV_COMBRIX_PositionManagement& KRV_CSubEntity::carpetPositionManagement() { return *m_carpet->getPositionManagement(); }
const KRV_COMBRIX_PositionManagement& KRV_CSubEntity::carpetPositionManagement() const
{
  return *m_carpet->getPositionManagement();
}

// Returns the shared instance, even from a const part, so a change made through it reaches its
// other users.
KRV_COMBRIX_Properties& KRV_CSubEntity::getProperties() const { return KRV_COMBRIX_Properties::instance(); }

double KRV_CSubEntity::distanceLinePt(const AcGeLinearEnt2d& line, const AcGePoint2d& point,
                                      const AcGeVector2d& side) const
{
  const double d = line.distanceTo(point, AcGeContext::gTol);
  const AcGePoint2d q = line.pointOnLine();
  // The distance gets its sign from the side on which the point lies. For the x axis, side (0, 1)
  // and point (3, -2) it is -2. The side should be perpendicular to the line, or the sign depends
  // on which point of the line q is.
  const double s = (point.x - q.x) * side.x + (point.y - q.y) * side.y;
  return s < 0 ? -d : d;
}

double KRV_CSubEntity::getSecondaryScale(const AcGePoint3d& point) const
{
  AcGePoint3d converted;
  // The false converts a position, not a direction, so the origin of the UCS counts.
  if (!acdbWcs2Ucs(asDblArray(point), asDblArray(converted), false)) {
    krv::base::raiseAssert("acdbWcs2Ucs(asDblArray(pt), asDblArray(pointUCS), Adesk::kFalse) == Adesk::kTrue",
                           "Ombrix/DBX/src/SubEntity", __LINE__);
    converted = AcGePoint3d::kOrigin;
  }
  return krv_nm_checkEnt(asDblArray(converted), 0, nullptr);
}
