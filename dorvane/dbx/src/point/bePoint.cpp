// The structural point: registration, construction, accessors, the element
// state's access to the drawing object, cloning, audit and class id.
#include "bePoint.h"

#include "base/objectAccess.h"

#include "rx/rxregsvc.h"

namespace krv {
namespace be {

ACRX_DXF_DEFINE_MEMBERS(KRV_BEPoint, AcDbEntity, 31, 81, 0, KRV_BEPOINT, KRV_OE_LOADER_201)

BEPointPE* KRV_BEPoint::ms_protExt = nullptr;

BEPointPE::~BEPointPE() = default;

namespace {

// Local z points down: x along world x, y and z along negative world y and z.
AcGeMatrix3d defaultLocalSystem()
{
  AcGeMatrix3d m;
  m.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, -AcGeVector3d::kYAxis, -AcGeVector3d::kZAxis);
  return m;
}

}  // namespace

KRV_BEPoint::KRV_BEPoint() : KRV_BEPoint(AcGePoint3d::kOrigin) {}

KRV_BEPoint::KRV_BEPoint(const AcGePoint3d& position)
    : BEBase(static_cast<AcDbObject&>(*this)), m_position(position), m_xform(defaultLocalSystem())
{
}

KRV_BEPoint::~KRV_BEPoint() = default;

KRV_BE_DEFINE_OBJECT_ACCESS(KRV_BEPoint)

AcGePoint3d KRV_BEPoint::getPosition() const
{
  assertReadEnabled();
  return m_position;
}

const AcGeMatrix3d& KRV_BEPoint::getXform() const
{
  assertReadEnabled();
  return m_xform;
}

AcGeVector3d KRV_BEPoint::getLocalX() const
{
  assertReadEnabled();
  return m_xform * AcGeVector3d::kXAxis;
}

AcGeVector3d KRV_BEPoint::getLocalY() const
{
  assertReadEnabled();
  return m_xform * AcGeVector3d::kYAxis;
}

AcGeVector3d KRV_BEPoint::getLocalZ() const
{
  assertReadEnabled();
  return m_xform * AcGeVector3d::kZAxis;
}

KRV_BEPoint::ReferenceMode KRV_BEPoint::getReferenceMode() const
{
  assertReadEnabled();
  return m_refMode;
}

AcDbObjectId KRV_BEPoint::getRefElement() const
{
  assertReadEnabled();
  return m_refAxis;
}

double KRV_BEPoint::getRefStation() const
{
  assertReadEnabled();
  return m_refStation;
}

AcRxObject* KRV_BEPoint::clone() const
{
  if (!canBeClonedImpl(nullptr))
    return nullptr;
  return AcDbObject::clone();
}

// Whether the host may clone: eOk with a null clone when the element
// refuses, eNotImplementedYet (nothing cloned) without the companion
// application; empty when the host goes ahead.
boost::optional<Acad::ErrorStatus> KRV_BEPoint::hostCloneRefused(AcDbObject*& clone, AcDbIdMapping& idMap) const
{
  if (!canBeClonedImpl(&idMap)) {
    clone = nullptr;
    return Acad::eOk;
  }
  if (!ms_protExt)
    return Acad::eNotImplementedYet;
  return boost::none;
}

Acad::ErrorStatus KRV_BEPoint::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                            Adesk::Boolean isPrimary) const
{
  if (const auto refused = hostCloneRefused(clone, idMap))
    return *refused;
  return AcDbObject::subDeepClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_BEPoint::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                              Adesk::Boolean isPrimary) const
{
  if (const auto refused = hostCloneRefused(clone, idMap))
    return *refused;
  return AcDbObject::subWblockClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_BEPoint::audit(AcDbAuditInfo* auditInfo)
{
  // Without the companion application the host's own entity audit is not run.
  return ms_protExt ? ms_protExt->audit(this, auditInfo) : Acad::eOk;
}

Acad::ErrorStatus KRV_BEPoint::subGetClassID(CLSID* clsid) const
{
  return ms_protExt ? ms_protExt->getClassID(clsid) : Acad::eNotApplicable;
}

void KRV_BEPoint::onMoved()
{
  assertWriteEnabled();
}

}  // namespace be
}  // namespace krv
