#include "KRV_CHookValues.h"

#include "krvb_filing.h"
#include "krvnumeric.h"
#include "krvtolerance.h"

#include "db/dbpline.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "ge/gearc3d.h"
#include "ge/gegbl.h"
#include "ge/geline3d.h"
#include "ge/gelnsg3d.h"

namespace {

constexpr const char* kSrcHooks = "B/dbx/src/hooksdbx";

// Records of this version on hold a length for each end.
constexpr long kTwoLengthsVersion = 700;

// Ten thousand times the single-precision epsilon.
constexpr double kGlEpsF = 0.0011920928955078125;

constexpr double kNoLength = -static_cast<double>(FLT_MAX);
constexpr double kPi = 3.141592653589793;

void check(Acad::ErrorStatus status, int line) { krv::base::statusCheck(status, kSrcHooks, line); }

// A length written as text loses digits; what is left of -FLT_MAX is
// -FLT_MAX again.
double snapNoLength(double value) { return krv::base::tolEqual(value, kNoLength, kGlEpsF) ? kNoLength : value; }

// The direction at the vertex along segment `seg`: back along it when the
// segment ends at the vertex, forward along it when it starts there.
AcGeVector3d directionAtVertex(const AcDbPolyline& pline, unsigned int seg, unsigned int vertex, bool endsAtVertex)
{
  if (pline.segType(seg) == AcDbPolyline::kArc) {
    AcGeCircArc3d circArcSeg3d;
    check(pline.getArcSegAt(seg, circArcSeg3d), __LINE__);
    AcGePoint3d ptVertex;
    check(pline.getPointAt(vertex, ptVertex), __LINE__);
    AcGeLine3d line3d;
    if (circArcSeg3d.tangent(ptVertex, line3d, AcGeContext::gTol)) {
      // The tangent runs the way the arc runs, from its first vertex on.
      const AcGeVector3d forward = line3d.direction();
      return endsAtVertex ? -forward : forward;
    }
    krv::base::raiseAssert("circArcSeg3d.tangent( ptVertex, line3d )", kSrcHooks, __LINE__);
    // Without a tangent the chord of the arc stands in for it.
    const unsigned int other = endsAtVertex ? seg : (seg + 1) % pline.numVerts();
    AcGePoint3d ptOther;
    check(pline.getPointAt(other, ptOther), __LINE__);
    return ptOther - ptVertex;
  }
  AcGeLineSeg3d lineSeg3d;
  check(pline.getLineSegAt(seg, lineSeg3d), __LINE__);
  return endsAtVertex ? lineSeg3d.startPoint() - lineSeg3d.endPoint() : lineSeg3d.endPoint() - lineSeg3d.startPoint();
}

}  // namespace

Acad::ErrorStatus KRV_CHookValues::dwgInFields(AcDbDwgFiler* filer, long version)
{
  Adesk::Int16 type = 0;
  check(filer->readInt16(&type), __LINE__);
  m_HookTypeStart = type;
  check(filer->readBoolean(&m_HookDirStart), __LINE__);
  type = 0;
  check(filer->readInt16(&type), __LINE__);
  m_HookTypeEnd = type;
  check(filer->readBoolean(&m_HookDirEnd), __LINE__);
  check(filer->readDouble(&m_HookLengthStart), __LINE__);
  if (version >= kTwoLengthsVersion)
    check(filer->readDouble(&m_HookLengthEnd), __LINE__);
  else
    m_HookLengthEnd = m_HookLengthStart;
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CHookValues::dxfInFields(AcDbDxfFiler* filer, long version)
{
  // Only older records hold the hook values: no writer is left to name
  // their codes.
  krv::reinf::DxfGroups groups(filer, kSrcHooks);
  const auto int16 = [&](int line) { return static_cast<Adesk::Int16>(krv::reinf::groupInt(groups.older(line))); };
  const auto real = [&](int line) { return krv::reinf::groupReal(groups.older(line)); };
  m_HookTypeStart = int16(__LINE__);
  m_HookDirStart = int16(__LINE__);
  m_HookTypeEnd = int16(__LINE__);
  m_HookDirEnd = int16(__LINE__);
  m_HookLengthStart = snapNoLength(real(__LINE__));
  if (version >= kTwoLengthsVersion)
    m_HookLengthEnd = snapNoLength(real(__LINE__));
  else
    m_HookLengthEnd = m_HookLengthStart;
  return filer->filerStatus();
}

double getAngleAtVertex(const AcDbPolyline& pline, int index)
{
  const int count = static_cast<int>(pline.numVerts());
  if (index <= 0 || index > count - 1) return kPi;
  // No segment starts at the last vertex of an open polyline.
  if (index == count - 1 && !pline.isClosed()) return kPi;
  const unsigned int vertex = static_cast<unsigned int>(index);
  const AcGeVector3d back = directionAtVertex(pline, vertex - 1, vertex, true);
  const AcGeVector3d forward = directionAtVertex(pline, vertex, vertex, false);
  return krv_wmod(back.angleTo(forward, pline.normal()));
}
