// Filing of ellipses: the DWG fields and the DXF groups.
#include "db/dbellipse.h"
#include "partread.h"

#include "entityhelp.h"
#include "dxftable.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "stdenthelp.h"

#include <cmath>

namespace {

// The end parameter taken when a DXF file leaves out group 42; with a start of 0 it spans one full
// turn.
constexpr double kTwoPi = 2.0 * M_PI;

}  // namespace

Acad::ErrorStatus AcDbEllipse::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // The version goes first because dwgInFields checks it before it reads a field. The values carry
  // no names in DWG, so the order of these writes must match the order of the reads there.
  filer->writeInt16(kCurrentVersion);
  filer->writePoint3d(mCenter);
  filer->writeVector3d(mNormal);
  filer->writeVector3d(mMajor);
  filer->writeDouble(mRatio);
  filer->writeDouble(mStart);
  filer->writeDouble(mEnd);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbEllipse::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kCurrentVersion)) != Acad::eOk)
      return es;
    // Everything is read into locals, so a failed read or a refused value leaves the ellipse's own
    // fields as they were.
    AcGePoint3d center;
    AcGeVector3d normal, major;
    double ratio = 0.0, start = 0.0, end = 0.0;
    filer->readPoint3d(&center);
    filer->readVector3d(&normal);
    filer->readVector3d(&major);
    filer->readDouble(&ratio);
    filer->readDouble(&start);
    filer->readDouble(&end);
    // The status is asked once after the whole run of reads, and before the values are judged.
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    // The ratio test is written as a negation so that NaN fails too, since its comparisons are
    // false. A ratio of 0.5 or 1.0 passes; 0, 1.5 and NaN are refused.
    if (normal.isZeroLength() || !(ratio > 0.0 && ratio <= 1.0) || !std::isfinite(start) || !std::isfinite(end))
      return Acad::eDwgObjectImproperlyRead;
    mCenter = center;
    mNormal = normal;
    mMajor = major;
    mRatio = ratio;
    mStart = start;
    mEnd = end;
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbEllipse::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbEllipse");
  filer->writePoint3d(AcDb::kDxfXCoord, mCenter);
  // The major axis is a vector from the centre, but group 11 goes through the point writer. Adding
  // it to the origin changes its type and not its numbers: an axis of (3, 0, 0) is filed as 3, 0,
  // 0 wherever the centre lies.
  filer->writePoint3d(static_cast<AcDb::DxfCode>(11), AcGePoint3d::kOrigin + mMajor);
  filer->writeVector3d(AcDb::kDxfNormalX, mNormal);
  filer->writeDouble(static_cast<AcDb::DxfCode>(40), mRatio);
  filer->writeDouble(static_cast<AcDb::DxfCode>(41), mStart);
  filer->writeDouble(static_cast<AcDb::DxfCode>(42), mEnd);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbEllipse::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  namespace dxf = plat::db::dxf;
  AcGePoint3d center;
  // These values stand where the file leaves a group out: a normal along Z, a ratio of 1 and a
  // full turn.
  AcGeVector3d normal = AcGeVector3d::kZAxis, major;
  double ratio = 1.0, start = 0.0, end = kTwoPi;
  es = dxf::readSubclass(filer, L"AcDbEllipse",
                         {{10, &center}, {11, &major}, {210, &normal}, {40, &ratio}, {41, &start}, {42, &end}});
  if (es != Acad::eOk)
    return es;
  // Nothing has been stored yet at this point, so a refused ellipse keeps its old axes and
  // parameters.
  if (normal.isZeroLength() || major.isZeroLength() || !(ratio > 0.0 && ratio <= 1.0) || !std::isfinite(start) ||
      !std::isfinite(end))
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: ellipse axes, ratio or parameters invalid");
  mCenter = center;
  // The file may give a normal of any length but zero, which has no direction and was refused
  // above.
  mNormal = plat::db::ent::unitAlong(normal);
  mMajor = major;
  mRatio = ratio;
  mStart = start;
  mEnd = end;
  return filer->filerStatus();
}
