// What every segment shares: the record's head and end marker, the filing
// entry points, the arc middle point, the curve length helper and the
// module's length conversion hook.
#include "Segments.h"
#include "segment_filing.h"

#include "krv_basecheck.h"
#include "geomTol.h"
#include "krv_versionwarn.h"
#include "marvexon_name.h"

#include "db/dbcurve.h"
#include "ge/gegbl.h"
#include "rx/acutmem.h"
#include "krv_versionrule.h"

#include <cmath>

double (*g_scaleZtbToDwg)(double) = nullptr;

namespace krv {
namespace geom {

AcGePoint3d arcMidPoint(const AcGePoint3d& center, const AcGePoint3d& start, const AcGePoint3d& end)
{
  const AcGeVector3d toStart = start - center;
  const AcGeVector3d toEnd = end - center;
  KRV_ASSERT(fabs(toStart.length() - toEnd.length()) < 0.01)(toStart.length())(toEnd.length());
  KRV_ASSERT(!toStart.isParallelTo(toEnd,geom::gTol()));
  const AcGeVector3d n = toStart.crossProduct(toEnd).normal();
  const double a = toStart.angleTo(toEnd, n);
  AcGeVector3d toMid = toStart;
  return center + toMid.rotateBy(a * 0.5, n);
}

}  // namespace geom

namespace seg {

double curveLength(const AcDbCurve& curve)
{
  double startParam = 0.0, endParam = 0.0, startDist = 0.0, endDist = 0.0;
  krv::base::statusCheck(curve.getStartParam(startParam), __FILE__, __LINE__);
  krv::base::statusCheck(curve.getEndParam(endParam), __FILE__, __LINE__);
  krv::base::statusCheck(curve.getDistAtParam(startParam, startDist), __FILE__, __LINE__);
  krv::base::statusCheck(curve.getDistAtParam(endParam, endDist), __FILE__, __LINE__);
  return std::fabs(endDist - startDist);
}

SegmentedCurve::ISegment::~ISegment() = default;

Acad::ErrorStatus SegmentedCurve::ISegment::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
  return Acad::eOk;
}

const AcDbEntity* SegmentedCurve::ISegment::entity() const
{
  return nullptr;
}

Acad::ErrorStatus SegmentedCurve::ISegment::dwgIn(AcDbDwgFiler& filer)
{
  const Acad::ErrorStatus es = onDwgIn(filer);
  krv::base::statusCheck(es, __FILE__, __LINE__);
  return es;
}

Acad::ErrorStatus SegmentedCurve::ISegment::dwgOut(AcDbDwgFiler& filer) const
{
  const Acad::ErrorStatus es = onDwgOut(filer);
  krv::base::statusCheck(es, __FILE__, __LINE__);
  return es;
}

namespace detail {

namespace {

// One version field of the head: newer than this module is refused.
Acad::ErrorStatus readVersion(AcDbDwgFiler& filer, Adesk::Int32 supported, Adesk::Int32& version)
{
  const Acad::ErrorStatus es = filer.readInt32(&version);
  krv::base::statusCheck(es, __FILE__, __LINE__);
  if (es != Acad::eOk) return es;
  if (krv::isNewerVersion(version, supported)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, supported, krv::preproc::kModuleName);
  return Acad::eOk;
}

}  // namespace

void writeHeader(AcDbDwgFiler& filer, const std::wstring& classId)
{
  krv::base::statusCheck(filer.writeInt32(kSegmentHeaderVersion), __FILE__, __LINE__);
  krv::base::statusCheck(filer.writeInt32(kSegmentVersion), __FILE__, __LINE__);
  krv::base::statusCheck(filer.writeString(classId.c_str()), __FILE__, __LINE__);
}

Acad::ErrorStatus readHeader(AcDbDwgFiler& filer, const std::wstring& classId, Adesk::Int32& segmentVersion)
{
  Adesk::Int32 headerVersion = 0;
  if (const Acad::ErrorStatus es = readVersion(filer, kSegmentHeaderVersion, headerVersion)) return es;
  if (const Acad::ErrorStatus es = readVersion(filer, kSegmentVersion, segmentVersion)) return es;

  ACHAR* t = nullptr;
  const Acad::ErrorStatus es = filer.readString(&t);
  krv::base::statusCheck(es, __FILE__, __LINE__);
  if (es != Acad::eOk) {
    acutDelBuffer(t);
    return es;
  }
  if (!t) return Acad::eOk;  // no class id to check
  const std::wstring read(t);
  acutDelBuffer(t);
  if (classId == read) return Acad::eOk;
  krv::smartassert::createSmartAssert("this->isA() == krv::string(t)")
      .setFileContext(__FILE__, __LINE__)
      .printValue(classId, "this->isA()")
      .printValue(read, "t")
      .debug("class name mismatch");
  return Acad::eMakeMeProxy;
}

void writeTrailer(AcDbDwgFiler& filer, Adesk::Int32 magic)
{
  krv::base::statusCheck(filer.writeInt32(magic), __FILE__, __LINE__);
}

std::wostream& dumpPoint(std::wostream& out, const AcGePoint3d& p)
{
  return out << L"Point3d(" << p.x << L", " << p.y << L", " << p.z << L")";
}

}  // namespace detail
}  // namespace seg
}  // namespace krv
