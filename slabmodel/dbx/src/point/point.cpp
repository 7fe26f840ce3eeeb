// The structural point: construction, class registration, accessors and the
// building of its local coordinate system.
#include "KRV_CStructPoint.h"

#include "elem/tasvine_checks.h"
#include "frame/tasvine_resources.h"
#include "point/point_internal.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"

#include "ge/getol.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(KRV_CStructPoint, AcDbEntity, 21, 126, 0, KRV_STRUCT_POINT, KRV_OE_LOADER_201)

KRV_CStructPointRx* KRV_CStructPoint::ms_pProtExt = nullptr;

KRV_CStructPointRx::~KRV_CStructPointRx() = default;

namespace {

void assertion(const char* expression, int line)
{
  KRV_REPORT_AT(expression, krv::tasvine::kSrcPoint, line);
}

}  // namespace

void krv::tasvine::checkOrthonormal(const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z)
{
  AcGeTol tol;
  tol.setEqualPoint(0.001);
  tol.setEqualVector(0.001);
  if (!x.isUnitLength(tol)) assertion("x.isUnitLength(tol)", 52);
  if (!y.isUnitLength(tol)) assertion("y.isUnitLength(tol)", 53);
  if (!z.isUnitLength(tol)) assertion("z.isUnitLength(tol)", 54);
  if (!x.isPerpendicularTo(y, tol)) assertion("x.isPerpendicularTo( y, tol )", 55);
  if (!x.isPerpendicularTo(z, tol)) assertion("x.isPerpendicularTo( z, tol )", 56);
  if (!y.isPerpendicularTo(z, tol)) assertion("y.isPerpendicularTo( z, tol )", 57);
}

KRV_CStructPoint::KRV_CStructPoint()
{
  m_version = kRecordVersion;
  initializeCloneOptions(this);
}

KRV_CStructPoint::KRV_CStructPoint(const AcGePoint3d& position, double, const AcGeVector3d&) : KRV_CStructPoint()
{
  m_position = position;
}

KRV_CStructPoint::~KRV_CStructPoint() = default;

KRV_CStructPointRx* KRV_CStructPoint::getProtExt()
{
  return ms_pProtExt;
}

void KRV_CStructPoint::setProtExt(KRV_CStructPointRx* protExt)
{
  ms_pProtExt = protExt;
}

// ---- access of the bases

void KRV_CStructPoint::acdb_assertWriteEnabled() const
{
  const_cast<KRV_CStructPoint*>(this)->assertWriteEnabled();
}

void KRV_CStructPoint::acdb_assertWriteEnabled()
{
  assertWriteEnabled();
}

void KRV_CStructPoint::acdb_assertReadEnabled() const
{
  assertReadEnabled();
}

Adesk::Boolean KRV_CStructPoint::acdb_isWriteEnabled() const
{
  return isWriteEnabled();
}

Adesk::Boolean KRV_CStructPoint::acdb_isReadEnabled() const
{
  return isReadEnabled();
}

Acad::ErrorStatus KRV_CStructPoint::acdb_close()
{
  return close();
}

AcDbObjectId KRV_CStructPoint::acdb_id() const
{
  return objectId();
}

void KRV_CStructPoint::Info() const
{
  assertReadEnabled();
  InfoList(1);
}

void KRV_CStructPoint::InfoList(int) const {}

// ---- accessors

template <class T>
void KRV_CStructPoint::setValue(T& member, const T& value)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  acdb_assertWriteEnabled();
  member = value;
}

AcGePoint3d KRV_CStructPoint::position() const
{
  assertReadEnabled();
  return m_position;
}

void KRV_CStructPoint::setPosition(const AcGePoint3d& position)
{
  assertWriteEnabled();
  m_position = position;
}

AcGeMatrix3d KRV_CStructPoint::transformation() const
{
  assertReadEnabled();
  return m_system;
}

void KRV_CStructPoint::setTransformation(const AcGeMatrix3d& matrix)
{
  assertWriteEnabled();
  m_system = matrix;
}

AcGeVector3d KRV_CStructPoint::xAxis() const
{
  assertReadEnabled();
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  m_system.getCoordSystem(origin, x, y, z);
  return x;
}

AcGeVector3d KRV_CStructPoint::yAxis() const
{
  assertReadEnabled();
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  m_system.getCoordSystem(origin, x, y, z);
  return y;
}

AcGeVector3d KRV_CStructPoint::normal() const
{
  assertReadEnabled();
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  m_system.getCoordSystem(origin, x, y, z);
  return z;
}

void GetLocalSystem(const KRV_CStructPoint* point, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z)
{
  point->assertReadEnabled();
  AcGePoint3d origin;
  point->transformation().getCoordSystem(origin, x, y, z);
}

void KRV_CStructPoint::setAxes(const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z)
{
  krv::tasvine::checkOrthonormal(x, y, z);
  const AcGeVector3d origin = m_system.translation();
  m_system.setCoordSystem(AcGePoint3d::kOrigin + origin, x, y, z);
}

void KRV_CStructPoint::setNormal(const AcGeVector3d& axis)
{
  assertWriteEnabled();
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  m_system.getCoordSystem(origin, x, y, z);
  const AcGeVector3d v = axis.normal();
  if (v.isEqualTo(z)) return;
  z = v;
  if (x.isParallelTo(z)) {
    x = y.crossProduct(z).normal();
  } else {
    y = z.crossProduct(x).normal();
    x = y.crossProduct(z).normal();
  }
  setAxes(x, y, z);
}

void KRV_CStructPoint::setXAxis(const AcGeVector3d& axis)
{
  assertWriteEnabled();
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  m_system.getCoordSystem(origin, x, y, z);
  const AcGeVector3d v = axis.normal();
  if (v.isEqualTo(x)) return;
  x = v;
  if (x.isParallelTo(z)) {
    z = x.crossProduct(y).normal();
  } else {
    y = z.crossProduct(x).normal();
    z = x.crossProduct(y).normal();
  }
  setAxes(x, y, z);
}

void KRV_CStructPoint::setYAxis(const AcGeVector3d& axis)
{
  assertWriteEnabled();
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  m_system.getCoordSystem(origin, x, y, z);
  const AcGeVector3d v = axis.normal();
  if (v.isEqualTo(y)) return;
  y = v;
  if (y.isParallelTo(z)) z = x.crossProduct(y).normal();
  x = y.crossProduct(z).normal();
  z = x.crossProduct(y).normal();
  setAxes(x, y, z);
}

void KRV_CStructPoint::systemFromAxes(const AcGeVector3d& x, const AcGeVector3d& y)
{
  const AcGeVector3d z = x.crossProduct(y).normal();
  krv::tasvine::checkOrthonormal(x, y, z);
  m_system.setCoordSystem(AcGePoint3d::kOrigin, x, y, z);
}

void KRV_CStructPoint::systemFromAngle(double degrees, const AcGeVector3d& normal)
{
  const AcGeVector3d z = normal.normal();
  AcGeVector3d x = z.perpVector().normal();
  x.rotateBy(degrees * 3.141592653589793 / 180.0, z);
  const AcGeVector3d y = z.crossProduct(x).normal();
  krv::tasvine::checkOrthonormal(x, y, z);
  m_system.setCoordSystem(AcGePoint3d::kOrigin, x, y, z);
}

#define KRV_POINT_VALUE(GET, SET, TYPE, MEMBER) \
  TYPE KRV_CStructPoint::GET() const            \
  {                                             \
    assertReadEnabled();                        \
    return MEMBER;                              \
  }                                             \
  void KRV_CStructPoint::SET(TYPE value) { setValue(MEMBER, value); }

KRV_POINT_VALUE(getRX, setRX, double, m_rx)
KRV_POINT_VALUE(getRY, setRY, double, m_ry)
KRV_POINT_VALUE(getBX, setBX, double, m_bx)
KRV_POINT_VALUE(getBY, setBY, double, m_by)
KRV_POINT_VALUE(getBX1, setBX1, double, m_bx1)
KRV_POINT_VALUE(getBY1, setBY1, double, m_by1)
KRV_POINT_VALUE(getBX2, setBX2, double, m_bx2)
KRV_POINT_VALUE(getBY2, setBY2, double, m_by2)
KRV_POINT_VALUE(GetDepth, SetDepth, double, m_depth)

#define KRV_POINT_RECORD(GET, SET, TYPE, MEMBER) \
  const TYPE& KRV_CStructPoint::GET() const      \
  {                                              \
    assertReadEnabled();                         \
    return MEMBER;                               \
  }                                              \
  void KRV_CStructPoint::SET(const TYPE& value) { setValue(MEMBER, value); }

KRV_POINT_VALUE(getForm, setForm, int, m_form)
KRV_POINT_VALUE(getHasSpecialConstraint, setHasSpecialConstraint, int, m_hasSpecialConstraint)
KRV_POINT_VALUE(getHasHalfSpacePiles, setHasHalfSpacePiles, int, m_hasHalfSpacePiles)
KRV_POINT_VALUE(GetParentEntityNr, SetParentEntityNr, int, m_chunk.parentEntityNr)
KRV_POINT_VALUE(getCreateMacro, setCreateMacro, int, m_chunk.createMacro)
KRV_POINT_RECORD(getOben, setOben, KRV_CColumnSup, m_oben)
KRV_POINT_RECORD(getUnten, setUnten, KRV_CColumnSup, m_unten)
KRV_POINT_RECORD(getElasticX, setElasticX, KRV_CElasticSupport, m_elasticX)
KRV_POINT_RECORD(getElasticY, setElasticY, KRV_CElasticSupport, m_elasticY)
KRV_POINT_RECORD(getElasticZ, setElasticZ, KRV_CElasticSupport, m_elasticZ)
KRV_POINT_RECORD(getElasticConstr, setElasticConstr, KRV_CElasticSupport, m_elasticConstr)
KRV_POINT_RECORD(getZtbGptKin, setZtbGptKin, tagZTB_GPT_KIN, m_kin)
KRV_POINT_RECORD(getZtbGptHpi, setZtbGptHpi, tagZTB_GPT_HPI, m_hpi)
#undef KRV_POINT_VALUE
#undef KRV_POINT_RECORD

double KRV_CStructPoint::slabThickness() const
{
  assertReadEnabled();
  return m_slabThickness;
}

bool KRV_CStructPoint::GetCheckParent() const
{
  assertReadEnabled();
  return m_chunk.checkParent != 0;
}

void KRV_CStructPoint::SetCheckParent(bool check)
{
  setValue(m_chunk.checkParent, Adesk::Int32(check ? 1 : 0));
}
