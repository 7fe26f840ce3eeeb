// Hatch loops from boundary objects.
#include "db/dbcurve.h"
#include "ge/gemat3d.h"
#include "hatchloop.h"

namespace plat::db::hatch {
namespace {

// Pieces along a curve without an exact form here: its parameter range in
// even steps.
constexpr int kSamples = 64;

AcGePoint2d inPlane(const AcGeMatrix3d& toOcs, const AcGePoint3d& p)
{
  const AcGePoint3d q = AcGePoint3d(p).transformBy(toOcs);
  return AcGePoint2d(q.x, q.y);
}

Acad::ErrorStatus sampledPieces(const AcDbCurve* curve, const AcGeMatrix3d& toOcs, chain::Chain& pieces)
{
  double start = 0.0, end = 0.0;
  Acad::ErrorStatus es = curve->getStartParam(start);
  if (es == Acad::eOk)
    es = curve->getEndParam(end);
  if (es != Acad::eOk)
    return es;
  if (!(end > start))
    return Acad::eInvalidInput;
  AcGePoint3d p;
  if ((es = curve->getPointAtParam(start, p)) != Acad::eOk)
    return es;
  AcGePoint2d previous = inPlane(toOcs, p);
  for (int i = 1; i <= kSamples; ++i) {
    const double t = i == kSamples ? end : start + (end - start) * i / kSamples;
    if ((es = curve->getPointAtParam(t, p)) != Acad::eOk)
      return es;
    const AcGePoint2d next = inPlane(toOcs, p);
    pieces.push_back({previous, next, 0.0});
    previous = next;
  }
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus curvePieces(const AcDbEntity* entity, const AcGeVector3d& normal, chain::Chain& pieces,
                              bool& isPolyline)
{
  isPolyline = false;
  pieces.clear();
  const AcDbCurve* curve = AcDbCurve::cast(entity);
  if (curve == nullptr)
    return Acad::eInvalidInput;
  AcGeMatrix3d toOcs;
  toOcs.setToWorldToPlane(normal);
  return sampledPieces(curve, toOcs, pieces);
}

}  // namespace plat::db::hatch
