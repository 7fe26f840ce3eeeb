// Filing of splines: the DWG fields and the DXF groups.
#include "db/dbspline.h"
#include "partread.h"

#include "dxftable.h"
#include "filer/dwgfiler.h"
#include "filer/dxfcount.h"
#include "filer/dxffiler.h"
#include "ge/geplane.h"
#include "splinehelp.h"
#include "stdenthelp.h"

namespace {

// Largest count accepted from a DWG record: 10000000 passes, 10000001 is refused.
constexpr Adesk::Int32 kMaxCount = 10000000;

// Counts are filed as signed 32-bit numbers, so a damaged record can yield a negative one as well
// as a huge one. Zero passes, since a null spline has no points and a non-rational one has no
// weights.
bool countOk(Adesk::Int32 n) { return n >= 0 && n <= kMaxCount; }

}  // namespace

// Fields go out in exactly the order and widths dwgInFields reads them. DWG fields carry no tags,
// so a change on one side alone shifts everything after it.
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
  // All three counts precede the data, which lets the reader check them before it starts any loop.
  // A weight count of 0 marks a non-rational curve.
  filer->writeInt32(static_cast<Adesk::Int32>(mNurbs.points.size()));
  filer->writeInt32(static_cast<Adesk::Int32>(mNurbs.knots.size()));
  filer->writeInt32(static_cast<Adesk::Int32>(mNurbs.weights.size()));
  for (const auto& p : mNurbs.points)
    filer->writePoint3d(p);
  for (double k : mNurbs.knots)
    filer->writeDouble(k);
  for (double w : mNurbs.weights)
    filer->writeDouble(w);
  // The flag decides whether the reader looks for a fit block at all; when it is false, nothing
  // follows.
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

// Everything is read into locals and moved into the spline at the end, so a failed read leaves
// mNurbs and mFit as they were, though the base class part may already have been read.
Acad::ErrorStatus AcDbSpline::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kCurrentVersion)) != Acad::eOk)
      return es;
    // Sets the filer's status as well as returning the error, so that both tell of the failure.
    const auto bad = [filer]() {
      filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
      return Acad::eDwgObjectImproperlyRead;
    };
    Nurbs n;
    Fit fit;
    // The degree is filed in 16 bits and passes through a local of that width.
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
    // Testing the status on every round ends the loop at the first failed read instead of running
    // on to the full count. The list grows as points arrive, not by the promised count. The value
    // from a failed read is still appended, but the status check after the fit block returns
    // before it is used.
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
      // A fit degree of 1 to 25 is accepted; 0 or 26 rejects the whole record, even when the curve
      // itself is good.
      if (filer->filerStatus() != Acad::eOk || !countOk(count) || fit.degree < 1 || fit.degree > 25)
        return bad();
      for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        AcGePoint3d p;
        filer->readPoint3d(&p);
        fit.points.push_back(p);
      }
    }
    // Catches the loops above that stopped early, and passes on the filer's own error.
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    // A null spline files no data; anything else must make a curve.
    if (!(n.points.empty() && n.knots.empty()) && !plat::db::spline::valid(n))
      return bad();
    mNurbs = std::move(n);
    // Without a fit block this is a default Fit, so fit data from before the read does not
    // survive.
    mFit = std::move(fit);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbSpline::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbSpline");
  AcGePlane plane;
  // The point test comes first, so geCurve is not asked for a curve when the spline is null.
  const bool planar = !mNurbs.points.empty() && geCurve().isPlanar(plane);
  if (planar)
    filer->writeVector3d(AcDb::kDxfNormalX, plane.normal());
  // Bits 4 and 8 are derived here, not stored: a closed, rational, planar spline gives 1 + 4 + 8 =
  // 13.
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
  // These count groups are 16 bits wide, so sizes pass through int16Count, and dxfInFields
  // compares them with countTells instead of testing for equality.
  filer->writeInt16(static_cast<AcDb::DxfCode>(72), plat::int16Count(mNurbs.knots.size()));
  filer->writeInt16(static_cast<AcDb::DxfCode>(73), plat::int16Count(mNurbs.points.size()));
  filer->writeInt16(static_cast<AcDb::DxfCode>(74), plat::int16Count(mFit.points.size()));
  filer->writeDouble(static_cast<AcDb::DxfCode>(42), mNurbs.knotTol);
  filer->writeDouble(static_cast<AcDb::DxfCode>(43), mNurbs.pointTol);
  filer->writeDouble(static_cast<AcDb::DxfCode>(44), mFit.tolerance);
  // Tangents are written as a pair or not at all; the reader drops a single one.
  if (mFit.present && mFit.tangentsExist) {
    filer->writeVector3d(static_cast<AcDb::DxfCode>(12), mFit.startTangent);
    filer->writeVector3d(static_cast<AcDb::DxfCode>(13), mFit.endTangent);
  }
  for (double k : mNurbs.knots)
    filer->writeDouble(static_cast<AcDb::DxfCode>(40), k);
  // Each weight follows its own point. Indexing by i relies on the weights being either absent or
  // as many as the points.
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
  namespace dxf = plat::db::dxf;
  Nurbs n;
  Fit fit;
  // The tolerances a record leaves out have the values the format gives them.
  n.knotTol = 1e-7;
  n.pointTol = 1e-7;
  fit.tolerance = 1e-10;
  // Read but not kept: dxfOutFields works the normal out again from the curve.
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  int flags = 0;
  // The counts may be left out; given, they must tell their groups.
  int counts[4] = {-1, -1, -1, -1};  // knots, control points, fit points, weights (of none: -1)
  std::vector<AcGePoint3d> fitPoints;
  bool endTangent = false;
  es = dxf::readSubclass(filer, L"AcDbSpline",
                         {{AcDb::kDxfNormalX, &normal},
                          {70, &flags},
                          {71, &n.degree, dxf::kRequired},
                          {72, &counts[0]},
                          {73, &counts[1]},
                          {74, &counts[2]},
                          {42, &n.knotTol},
                          {43, &n.pointTol},
                          {44, &fit.tolerance},
                          {12, &fit.startTangent, dxf::kOptional, &fit.tangentsExist},
                          {13, &fit.endTangent, dxf::kOptional, &endTangent},
                          {40, &n.knots},
                          {41, &n.weights},
                          {10, &n.points},
                          {11, &fitPoints}});
  if (es != Acad::eOk)
    return es;
  // The order follows counts, so index k belongs to group 72 + k: a mismatch in fit points, k = 2,
  // is reported under code 74. A negative count is treated as left out.
  const std::size_t found[3] = {n.knots.size(), n.points.size(), fitPoints.size()};
  for (int k = 0; k < 3; ++k)
    if (counts[k] >= 0 && !plat::countTells(counts[k], found[k]))
      return filer->setError(Acad::eInvalidDxfCode, L"\nError: count under group code %d does not match its groups",
                             72 + k);
  // Only bits 1 and 2 are used. With flags 13 the spline is closed and not periodic, while the
  // weights themselves tell whether it is rational.
  n.closed = (flags & 1) != 0;
  n.periodic = (flags & 2) != 0;
  // Weights, whether after each control point or apart from them, belong
  // to the control points in turn; a rational flag without them reads as
  // a non-rational curve.
  if (!n.weights.empty() && n.weights.size() != n.points.size())
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: spline weights do not match its control points");
  // One tangent without the other counts as none, and both are then reset.
  fit.tangentsExist = fit.tangentsExist && endTangent;
  if (!fit.tangentsExist) {
    fit.startTangent = AcGeVector3d();
    fit.endTangent = AcGeVector3d();
  }
  fit.points = std::move(fitPoints);
  fit.present = !fit.points.empty();
  // Group 71 is the only degree in the record, so curve and fit data share it.
  fit.degree = n.degree;
  if (!(n.points.empty() && n.knots.empty()) && !plat::db::spline::valid(n))
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: spline data do not make a curve");
  // Interpolation fills n from the fit data. When control points are present they stand as read,
  // and the fit points are merely kept beside them.
  if (n.points.empty() && fit.present) {
    // Fit points alone: the curve is made through them.
    if (!plat::db::spline::interpolate(fit, n))
      return filer->setError(Acad::eInvalidDxfCode, L"\nError: spline fit points do not make a curve");
  }
  // Reached only after every check above has passed; an earlier return leaves the old curve and
  // fit data in place.
  mNurbs = std::move(n);
  mFit = std::move(fit);
  return filer->filerStatus();
}
