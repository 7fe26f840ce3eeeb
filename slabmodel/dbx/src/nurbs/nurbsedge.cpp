// The NURBS structural edge: the curve queries answered from its curve, its
// records in DWG and DXF through the geometry library's NURBS filing, and
// no drawing of its own.
#include "KRV_CNurbsStructuralEdge.h"

#include "elem/tasvine_checks.h"
#include "filing/tasvine_filing.h"
#include "frame/tasvine_resources.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "filer/resbuf.h"
#include "krvdxfitems.h"

using krv::tasvine::checked;
using krv::tasvine::kSrcNurbs;

ACRX_DXF_DEFINE_MEMBERS(KRV_CNurbsStructuralEdge, AcDbCurve, 31, 81, 75, KRV_CNURBSSTRUCTURALEDGE,
                        KRV_OE_LOADER_201)

namespace {

constexpr const wchar_t* kSubclass = L"KRV_CNURBSSTRUCTURALEDGE";

bool g_dwgInReported = false;
bool g_dwgOutReported = false;
bool g_dxfInReported = false;
bool g_dxfOutReported = false;

}  // namespace

KRV_CNurbsStructuralEdge::KRV_CNurbsStructuralEdge() = default;

KRV_CNurbsStructuralEdge::KRV_CNurbsStructuralEdge(const AcGeNurbCurve3d& curve) : m_curve(curve) {}

KRV_CNurbsStructuralEdge::KRV_CNurbsStructuralEdge(const KRV_CNurbsStructuralEdge& other)
    : KRV_CEntity<AcDbCurve>(), m_curve(other.m_curve)
{
}

KRV_CNurbsStructuralEdge& KRV_CNurbsStructuralEdge::operator=(const KRV_CNurbsStructuralEdge& other)
{
  if (this != &other) m_curve = other.m_curve;
  return *this;
}

KRV_CNurbsStructuralEdge::~KRV_CNurbsStructuralEdge() = default;

Adesk::Boolean KRV_CNurbsStructuralEdge::subWorldDraw(AcGiWorldDraw*)
{
  return Adesk::kTrue;
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::subOpen(AcDb::OpenMode mode)
{
  return AcDbCurve::subOpen(mode);
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::subClose()
{
  return AcDbCurve::subClose();
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    assertReadEnabled();
    checked(AcDbCurve::dwgOutFields(filer), kSrcNurbs, __LINE__);
    checked(filer->writeInt32(kRecordVersion), kSrcNurbs, __LINE__);
    checked(AcGeDwgIO::outFields(filer, m_curve), kSrcNurbs, __LINE__);
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dwgOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    assertWriteEnabled();
    checked(AcDbCurve::dwgInFields(filer), kSrcNurbs, __LINE__);
    Adesk::Int32 version = 0;
    if (checked(filer->readInt32(&version), kSrcNurbs, __LINE__) != Acad::eOk) version = 0;
    if (!krv::tasvine::acceptVersion(version, kRecordVersion)) return Acad::eMakeMeProxy;
    checked(AcGeDwgIO::inFields(filer, m_curve), kSrcNurbs, __LINE__);
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dwgInReported);
    return Acad::eMakeMeProxy;
  }
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    assertReadEnabled();
    checked(AcDbCurve::dxfOutFields(filer), kSrcNurbs, __LINE__);
    checked(filer->writeString(AcDb::kDxfSubclass, kSubclass), kSrcNurbs, __LINE__);
    checked(filer->writeInt32(AcDb::DxfCode(90), kRecordVersion), kSrcNurbs, __LINE__);
    checked(AcGeDxfIO::outFields(filer, m_curve), kSrcNurbs, __LINE__);
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    assertWriteEnabled();
    checked(AcDbCurve::dxfInFields(filer), kSrcNurbs, __LINE__);
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    // The version is signed, as the binary record holds it.
    krv::base::DxfItemReader read(filer, kSrcNurbs);
    Adesk::Int32 version = 0;
    if (!read.int32(version, AcDb::DxfCode(90), __LINE__)) return filer->filerStatus();
    if (!krv::tasvine::acceptVersion(version, kRecordVersion)) return Acad::eMakeMeProxy;
    // A curve its groups do not hold (a count below zero among them) refuses
    // the record: the edge never keeps the curve it had.
    const Acad::ErrorStatus curve = checked(AcGeDxfIO::inFields(filer, m_curve), kSrcNurbs, __LINE__);
    if (curve != Acad::eOk && filer->filerStatus() == Acad::eOk)
      filer->setError(Acad::eDxfReadFailed, L"NURBS edge: its curve could not be read");
    // The curve is the record's last: a group after it is one its lists
    // did not count.
    if (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject() && !filer->atExtendedData())
      filer->setError(Acad::eDxfReadFailed, L"NURBS edge: a group after its curve");
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfInReported);
    return Acad::eMakeMeProxy;
  }
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::getStartParam(double& param) const
{
  param = m_curve.startParam();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::getEndParam(double& param) const
{
  param = m_curve.endParam();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::getStartPoint(AcGePoint3d& point) const
{
  point = m_curve.startPoint();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::getEndPoint(AcGePoint3d& point) const
{
  point = m_curve.endPoint();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::getPointAtParam(double param, AcGePoint3d& point) const
{
  point = m_curve.evalPoint(param);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  double on = 0.0;
  if (!m_curve.isOn(point, on)) return Acad::eInvalidInput;
  param = on;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
  double param = 0.0;
  if (!m_curve.isOn(point, param)) return Acad::eInvalidInput;
  dist = m_curve.length(m_curve.startParam(), param);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::getPointAtDist(double dist, AcGePoint3d& point) const
{
  point = m_curve.evalPoint(m_curve.paramAtLength(m_curve.startParam(), dist, true));
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  double param = 0.0;
  if (!m_curve.isOn(point, param)) return Acad::eInvalidInput;
  AcGeVector3dArray derivatives;
  m_curve.evalPoint(param, 1, derivatives);
  deriv = derivatives.isEmpty() ? AcGeVector3d(0, 0, 0) : derivatives[0];
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CNurbsStructuralEdge::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                              AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
  if (extend) return Acad::eNotImplementedYet;
  pointOnCurve = m_curve.closestPointTo(givenPoint);
  return Acad::eOk;
}
