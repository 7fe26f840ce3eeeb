// The structural edge's geometry: its carrier curve, the queries on it, and
// the reference counts of its end points and its constraint number.
#include "KRV_CStructEdge.h"
#include "KRV_CStructPoint.h"

#include "edge/stedge_checks.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"

#include "db/dbcurve.h"
#include "dbextents.h"

#include <string>

using krv::tasvine::edgeCheck;

void krv::tasvine::edgeStatusMismatch(const char* expression, Acad::ErrorStatus es, Acad::ErrorStatus es2, int line)
{
  KRV_REPORT_AT("es == es2", kSrcEdge, line)
      .printValue(std::string(expression), "expression")
      .printValue(std::wstring(acadErrorStatusText(es)), "acadErrorStatusText(es)")
      .printValue(std::wstring(acadErrorStatusText(es2)), "acadErrorStatusText(es2)")
      .printValue(std::string(kSrcEdge), "file")
      .printValue(line, "line");
}

namespace {

// The entity an id names, opened through the scope; null when it cannot be
// opened (the failure is reported) or is no entity.
AcDbEntity* openEntity(KRV_VUVTransactionManager& scope, const AcDbObjectId& id, AcDb::OpenMode mode,
                       bool openErased, Acad::ErrorStatus* status = nullptr)
{
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = edgeCheck(scope.getObject(object, id, mode, openErased, true), __LINE__);
  if (status) *status = es;
  return es == Acad::eOk ? AcDbEntity::cast(object) : nullptr;
}

// The curve the queries run on: the edge itself without a carrier, else the
// carrier (null when it is erased or no curve).
const AcDbCurve* queryCurve(const KRV_CStructEdge* edge, const AcDbObjectId& carrier,
                            KRV_VUVTransactionManager& scope)
{
  if (carrier.isNull()) return edge;
  return AcDbCurve::cast(openEntity(scope, carrier, AcDb::kForRead, false));
}

// What the reference count operations change on an end point.
void countPoint(const AcDbObjectId& id, KRV_VUVTransactionManager& scope, bool plus)
{
  if (id.isNull()) return;
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = scope.getObject(object, id, AcDb::kForWrite, true, true);
  if (es != Acad::eOk) {
    if (plus) edgeCheck(es, __LINE__);
    return;
  }
  if (KRV_CStructPoint* point = KRV_CStructPoint::cast(object)) plus ? point->CountPlus() : point->CountMinus();
}

}  // namespace

AcDbObjectId KRV_CStructEdge::carrierId() const
{
  if (m_idPolyline.isNull() || m_idPolyline == objectId()) return AcDbObjectId::kNull;
  const AcRxClass* named = m_idPolyline.objectClass();
  if (named && named->isDerivedFrom(KRV_CStructEdge::desc())) return AcDbObjectId::kNull;
  return m_idPolyline;
}

AcDbCurve* KRV_CStructEdge::GetCurve(KRV_VUVTransactionManager& scope) const
{
  const AcDbObjectId carrier = carrierId();
  if (carrier.isNull()) return const_cast<KRV_CStructEdge*>(this);
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = scope.getObject(object, carrier, AcDb::kForRead, true, true);
  if (es != Acad::eOk) {
    krv::tasvine::edgeStatusMismatch("pTrans.getObject(pObj, m_idPolyline, AcDb::kForRead,Adesk::kTrue)", es,
                                     Acad::eOk, __LINE__);
    return nullptr;
  }
  return AcDbCurve::cast(object);
}

AcGePoint3d KRV_CStructEdge::position1() const
{
  assertReadEnabled();
  AcGePoint3d point = AcGePoint3d::kOrigin;
  KRV_VUVTransactionManager scope;
  const AcDbCurve* curve = GetCurve(scope);
  if (!curve) {
    krv::smartassert::createSmartAssert("pCurve").setFileContext(krv::tasvine::kSrcEdge, __LINE__)
        .printValue(m_number, "this->m_NR");
    return point;
  }
  const Acad::ErrorStatus es = curve->getStartPoint(point);
  if (es != Acad::eOk) krv::tasvine::edgeStatusMismatch("pCurve->getStartPoint(pt)", es, Acad::eOk, __LINE__);
  return point;
}

AcGePoint3d KRV_CStructEdge::position2() const
{
  assertReadEnabled();
  AcGePoint3d point = AcGePoint3d::kOrigin;
  KRV_VUVTransactionManager scope;
  const AcDbCurve* curve = GetCurve(scope);
  if (!curve) {
    krv::smartassert::createSmartAssert("pCurve").setFileContext(krv::tasvine::kSrcEdge, __LINE__)
        .printValue(m_number, "this->m_NR");
    return point;
  }
  edgeCheck(curve->getEndPoint(point), __LINE__);
  return point;
}

AcGePoint3d KRV_CStructEdge::position(double t) const
{
  assertReadEnabled();
  AcGePoint3d point = AcGePoint3d::kOrigin;
  KRV_VUVTransactionManager scope;
  const AcDbCurve* curve = GetCurve(scope);
  if (!curve) return point;
  double s = 0.0, e = 0.0;
  edgeCheck(curve->getStartParam(s), __LINE__);
  edgeCheck(curve->getEndParam(e), __LINE__);
  double p = s + (e - s) * t;
  if (!(p < e)) p = e;
  if (p < s) p = s;
  AcGePoint3d found;
  const Acad::ErrorStatus es = p == e ? curve->getEndPoint(found) : curve->getPointAtParam(p, found);
  if (edgeCheck(es, __LINE__) == Acad::eOk) point = found;
  return point;
}

void GetLocalSystem(const KRV_CStructEdge* edge, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z)
{
  x = (edge->position2() - edge->position1()).normalize();
  z = edge->normal();
  y = z.crossProduct(x).normalize();
}

AcGePoint3d KRV_CStructEdge::ClosestPointTo(const AcGePoint3d& point, bool extend) const
{
  assertReadEnabled();
  KRV_VUVTransactionManager scope;
  const AcDbCurve* curve = queryCurve(this, carrierId(), scope);
  if (!curve) return AcGePoint3d::kOrigin;
  AcGePoint3d closest;
  if (edgeCheck(curve->getClosestPointTo(point, closest, extend), __LINE__) != Acad::eOk) return AcGePoint3d::kOrigin;
  return closest;
}

double KRV_CStructEdge::DistanceTo(const AcGePoint3d& point, bool extend) const
{
  return point.distanceTo(ClosestPointTo(point, extend));
}

int KRV_CStructEdge::IsPointOn(AcGePoint3d& point) const
{
  assertReadEnabled();
  KRV_VUVTransactionManager scope;
  const AcDbCurve* curve = queryCurve(this, carrierId(), scope);
  double param = 0.0;
  return curve && curve->getParamAtPoint(point, param) == Acad::eOk ? 1 : 0;
}

Acad::ErrorStatus KRV_CStructEdge::getPointAtDist(double distance, AcGePoint3d& point) const
{
  const AcDbObjectId carrier = carrierId();
  if (carrier.isNull()) return AcDbPolyline::getPointAtDist(distance, point);
  KRV_VUVTransactionManager scope;
  Acad::ErrorStatus es = Acad::eOk;
  AcDbEntity* entity = openEntity(scope, carrier, AcDb::kForRead, false, &es);
  if (es != Acad::eOk) return es;
  const AcDbCurve* curve = AcDbCurve::cast(entity);
  return curve ? curve->getPointAtDist(distance, point) : Acad::eNullObjectPointer;
}

Acad::ErrorStatus KRV_CStructEdge::subGetGeomExtents(AcDbExtents& extents) const
{
  const AcDbObjectId carrier = carrierId();
  if (carrier.isNull()) return AcDbPolyline::subGetGeomExtents(extents);
  KRV_VUVTransactionManager scope;
  Acad::ErrorStatus es = Acad::eOk;
  AcDbEntity* entity = openEntity(scope, carrier, AcDb::kForRead, false, &es);
  if (es != Acad::eOk) return es;
  return entity ? entity->getGeomExtents(extents) : Acad::eNullObjectPointer;
}

void KRV_CStructEdge::PointRefsPlus() const
{
  assertReadEnabled();
  KRV_VUVTransactionManager scope;
  countPoint(m_idPt0, scope, true);
  countPoint(m_idPt1, scope, true);
}

void KRV_CStructEdge::PointRefsMinus() const
{
  assertReadEnabled();
  KRV_VUVTransactionManager scope;
  countPoint(m_idPt0, scope, false);
  countPoint(m_idPt1, scope, false);
}

void KRV_CStructEdge::SetConstrEdgeId()
{
  if (m_constrId.isNull()) return;
  KRV_VUVTransactionManager scope;
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = scope.getObject(object, m_constrId, AcDb::kForRead, false, true);
  if (es == Acad::eWasErased) return;
  if (edgeCheck(es, __LINE__) != Acad::eOk || !object) return;
  if (const KRV_CStructEdge* edge = KRV_CStructEdge::cast(object))
    m_coupled = static_cast<Adesk::Int32>(edge->GetNr());
  else if (const KRV_CStructPoint* point = KRV_CStructPoint::cast(object))
    m_coupled = static_cast<Adesk::Int32>(point->GetNr());
}
