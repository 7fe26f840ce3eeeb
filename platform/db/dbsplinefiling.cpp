// Filing of splines: the DWG fields and the DXF groups.
#include "db/dbspline.h"

#include "dxfhelp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "ge/geplane.h"
#include "splinehelp.h"
#include "stdenthelp.h"

namespace {

constexpr Adesk::Int32 kMaxCount = 10000000;

bool countOk(Adesk::Int32 n) { return n >= 0 && n <= kMaxCount; }

bool expect(AcDbDxfFiler* filer, int code, resbuf& rb)
{
  if (plat::db::dxf::next(filer, rb) && rb.restype == code)
    return true;
  filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", code);
  return false;
}

AcGePoint3d point(const resbuf& rb)
{
  return AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
}

}  // namespace

Acad::ErrorStatus AcDbSpline::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeInt16(static_cast<Adesk::Int16>(mNurbs.degree));
  filer->writeBool(mNurbs.closed);
  filer->writeBool(mNurbs.periodic);
  filer->writeDouble(mNurbs.pointTol);
  filer->writeDouble(mNurbs.knotTol);
  filer->writeInt32(static_cast<Adesk::Int32>(mNurbs.points.size()));
  filer->writeInt32(static_cast<Adesk::Int32>(mNurbs.knots.size()));
  filer->writeInt32(static_cast<Adesk::Int32>(mNurbs.weights.size()));
  for (const auto& p : mNurbs.points)
    filer->writePoint3d(p);
  for (double k : mNurbs.knots)
    filer->writeDouble(k);
  for (double w : mNurbs.weights)
    filer->writeDouble(w);
  filer->writeBool(mFit.present);
  if (mFit.present) {
    filer->writeInt16(static_cast<Adesk::Int16>(mFit.degree));
    filer->writeDouble(mFit.tolerance);
    filer->writeBool(mFit.tangentsExist);
    filer->writeVector3d(mFit.startTangent);
    filer->writeVector3d(mFit.endTangent);
    filer->writeInt32(static_cast<Adesk::Int32>(mFit.points.size()));
    for (const auto& p : mFit.points)
      filer->writePoint3d(p);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSpline::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = plat::db::stdent::readVersion(filer, kCurrentVersion)) != Acad::eOk)
    return es;
  const auto bad = [filer]() {
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return Acad::eDwgObjectImproperlyRead;
  };
  Nurbs n;
  Fit fit;
  Adesk::Int16 degree = 0;
  Adesk::Int32 points = 0, knots = 0, weights = 0;
  filer->readInt16(&degree);
  filer->readBool(&n.closed);
  filer->readBool(&n.periodic);
  filer->readDouble(&n.pointTol);
  filer->readDouble(&n.knotTol);
  filer->readInt32(&points);
  filer->readInt32(&knots);
  filer->readInt32(&weights);
  if (filer->filerStatus() != Acad::eOk || !countOk(points) || !countOk(knots) || !countOk(weights))
    return bad();
  n.degree = degree;
  for (Adesk::Int32 i = 0; i < points && filer->filerStatus() == Acad::eOk; ++i) {
    AcGePoint3d p;
    filer->readPoint3d(&p);
    n.points.push_back(p);
  }
  for (Adesk::Int32 i = 0; i < knots && filer->filerStatus() == Acad::eOk; ++i) {
    double k = 0.0;
    filer->readDouble(&k);
    n.knots.push_back(k);
  }
  for (Adesk::Int32 i = 0; i < weights && filer->filerStatus() == Acad::eOk; ++i) {
    double w = 0.0;
    filer->readDouble(&w);
    n.weights.push_back(w);
  }
  bool hasFit = false;
  filer->readBool(&hasFit);
  if (hasFit && filer->filerStatus() == Acad::eOk) {
    fit.present = true;
    Adesk::Int32 count = 0;
    Adesk::Int16 fitDegree = 0;
    filer->readInt16(&fitDegree);
    fit.degree = fitDegree;
    filer->readDouble(&fit.tolerance);
    filer->readBool(&fit.tangentsExist);
    filer->readVector3d(&fit.startTangent);
    filer->readVector3d(&fit.endTangent);
    filer->readInt32(&count);
    if (filer->filerStatus() != Acad::eOk || !countOk(count) || fit.degree < 1 || fit.degree > 25)
      return bad();
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
      AcGePoint3d p;
      filer->readPoint3d(&p);
      fit.points.push_back(p);
    }
  }
  if ((es = filer->filerStatus()) != Acad::eOk)
    return es;
  // A null spline files no data; anything else must make a curve.
  if (!(n.points.empty() && n.knots.empty()) && !plat::db::spline::valid(n))
    return bad();
  mNurbs = std::move(n);
  mFit = std::move(fit);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbSpline");
  AcGePlane plane;
  const bool planar = !mNurbs.points.empty() && geCurve().isPlanar(plane);
  if (planar)
    filer->writeVector3d(AcDb::kDxfNormalX, plane.normal());
  Adesk::Int16 flags = 0;
  if (mNurbs.closed)
    flags |= 1;
  if (mNurbs.periodic)
    flags |= 2;
  if (!mNurbs.weights.empty())
    flags |= 4;
  if (planar)
    flags |= 8;
  filer->writeInt16(static_cast<AcDb::DxfCode>(70), flags);
  filer->writeInt16(static_cast<AcDb::DxfCode>(71), static_cast<Adesk::Int16>(mNurbs.degree));
  filer->writeInt16(static_cast<AcDb::DxfCode>(72), static_cast<Adesk::Int16>(mNurbs.knots.size()));
  filer->writeInt16(static_cast<AcDb::DxfCode>(73), static_cast<Adesk::Int16>(mNurbs.points.size()));
  filer->writeInt16(static_cast<AcDb::DxfCode>(74), static_cast<Adesk::Int16>(mFit.points.size()));
  filer->writeDouble(static_cast<AcDb::DxfCode>(42), mNurbs.knotTol);
  filer->writeDouble(static_cast<AcDb::DxfCode>(43), mNurbs.pointTol);
  filer->writeDouble(static_cast<AcDb::DxfCode>(44), mFit.tolerance);
  if (mFit.present && mFit.tangentsExist) {
    filer->writeVector3d(static_cast<AcDb::DxfCode>(12), mFit.startTangent);
    filer->writeVector3d(static_cast<AcDb::DxfCode>(13), mFit.endTangent);
  }
  for (double k : mNurbs.knots)
    filer->writeDouble(static_cast<AcDb::DxfCode>(40), k);
  for (std::size_t i = 0; i < mNurbs.points.size(); ++i) {
    filer->writePoint3d(AcDb::kDxfXCoord, mNurbs.points[i]);
    if (!mNurbs.weights.empty())
      filer->writeDouble(static_cast<AcDb::DxfCode>(41), mNurbs.weights[i]);
  }
  for (const auto& p : mFit.points)
    filer->writePoint3d(static_cast<AcDb::DxfCode>(11), p);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSpline::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = plat::db::dxf::subclass(filer, L"AcDbSpline")) != Acad::eOk)
    return es;
  const auto failed = [filer]() {
    return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eInvalidDxfCode;
  };
  resbuf rb;
  if (!plat::db::dxf::next(filer, rb))
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", 70);
  if (rb.restype == AcDb::kDxfNormalX && !expect(filer, 70, rb))
    return failed();
  if (rb.restype != 70)
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", 70);
  const int flags = rb.resval.rint;
  int counts[4] = {0, 0, 0, 0};  // degree, knots, control points, fit points
  for (int k = 0; k < 4; ++k) {
    if (!expect(filer, 71 + k, rb))
      return failed();
    counts[k] = rb.resval.rint;
    if (counts[k] < 0)
      return filer->setError(Acad::eInvalidDxfCode, L"\nError: count under group code %d out of range", 71 + k);
  }
  Nurbs n;
  Fit fit;
  n.degree = counts[0];
  n.closed = (flags & 1) != 0;
  n.periodic = (flags & 2) != 0;
  const bool rational = (flags & 4) != 0;
  double* tolerances[3] = {&n.knotTol, &n.pointTol, &fit.tolerance};
  for (int k = 0; k < 3; ++k) {
    if (!expect(filer, 42 + k, rb))
      return failed();
    *tolerances[k] = rb.resval.rreal;
  }
  if (!plat::db::dxf::next(filer, rb))
    rb.restype = AcDb::kDxfEnd;
  else if (rb.restype == 12) {
    fit.tangentsExist = true;
    fit.startTangent.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    if (!expect(filer, 13, rb))
      return failed();
    fit.endTangent.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  } else {
    filer->pushBackItem();
  }
  for (int i = 0; i < counts[1]; ++i) {
    if (!expect(filer, 40, rb))
      return failed();
    n.knots.push_back(rb.resval.rreal);
  }
  for (int i = 0; i < counts[2]; ++i) {
    if (!expect(filer, 10, rb))
      return failed();
    n.points.push_back(point(rb));
    if (rational) {
      if (!expect(filer, 41, rb))
        return failed();
      n.weights.push_back(rb.resval.rreal);
    }
  }
  for (int i = 0; i < counts[3]; ++i) {
    if (!expect(filer, 11, rb))
      return failed();
    fit.points.push_back(point(rb));
  }
  fit.present = counts[3] > 0;
  fit.degree = n.degree;
  if (!(n.points.empty() && n.knots.empty()) && !plat::db::spline::valid(n))
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: spline data do not make a curve");
  if (n.points.empty() && fit.present) {
    // Fit points alone: the curve is made through them.
    if (!plat::db::spline::interpolate(fit, n))
      return filer->setError(Acad::eInvalidDxfCode, L"\nError: spline fit points do not make a curve");
  }
  mNurbs = std::move(n);
  mFit = std::move(fit);
  return filer->filerStatus();
}
