/*
 * Writes geometry values to a DXF filer as runs of group codes and reads them back in the same
 * order. Simple values take one group, matrices one group per entry, and curves and surfaces are
 * built from counted lists of points, reals and knots. The groups carry no names, so a reader must
 * ask for exactly the sequence its writer produced; a change of order or code on one side needs
 * the same change on the other. The public methods turn down a null filer with eInvalidInput, and
 * the readers fill local variables first, so the caller's value changes only once all its groups
 * have been read.
 */
#include "filer/gedxfio.h"

#include "gesurfacesizes.h"

#include "filer/dxffiler.h"
#include "ge/geline2d.h"
#include "ge/gelnsg2d.h"
#include "ge/gemat2d.h"
#include "ge/gemat3d.h"
#include "ge/genurb3d.h"
#include "ge/genurbsf.h"
#include "ge/gepoly3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"

namespace {

constexpr AcDb::DxfCode kPointCode = AcDb::kDxfXCoord;       // 10
constexpr AcDb::DxfCode kVectorCode = AcDb::DxfCode(11);
constexpr AcDb::DxfCode kEntryCode = AcDb::kDxfReal;         // 40

// The next group, which must have the code given.
Acad::ErrorStatus readGroup(AcDbDxfFiler* filer, int code, resbuf& rb)
{
  // The filer is used without a null check here and in the other helpers that take it directly, so
  // the public methods must test it first.
  const Acad::ErrorStatus es = filer->readResBuf(&rb);
  if (es != Acad::eOk) return es;
  if (rb.restype != code) {
    // A group with another code is put back before the error is set, so that the next read meets
    // it again. Groups accepted earlier in the same value stay consumed.
    filer->pushBackItem();
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", code);
  }
  return Acad::eOk;
}

// Entries go out row by row under one code, so only their position tells them apart: with n = 3,
// m(1, 2) is the sixth group written. n must not exceed the dimension of M.
template <class M>
Acad::ErrorStatus writeEntries(AcDbDxfFiler* filer, const M& m, unsigned n)
{
  for (unsigned r = 0; r < n; ++r)
    for (unsigned c = 0; c < n; ++c) {
      const Acad::ErrorStatus es = filer->writeDouble(kEntryCode, m(r, c));
      if (es != Acad::eOk) return es;
    }
  return Acad::eOk;
}

template <class M>
Acad::ErrorStatus readEntries(AcDbDxfFiler* filer, M& m, unsigned n)
{
  // Entries collect in a separate matrix, because a failure at, say, the tenth of sixteen would
  // otherwise leave m half old and half new.
  M read;
  for (unsigned r = 0; r < n; ++r)
    for (unsigned c = 0; c < n; ++c) {
      resbuf rb;
      const Acad::ErrorStatus es = readGroup(filer, kEntryCode, rb);
      if (es != Acad::eOk) return es;
      read(r, c) = rb.resval.rreal;
    }
  m = read;
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGePoint2d& value)
{
  return filer ? filer->writePoint2d(kPointCode, value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGePoint3d& value)
{
  return filer ? filer->writePoint3d(kPointCode, value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeVector2d& value)
{
  return filer ? filer->writeVector2d(kVectorCode, value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeVector3d& value)
{
  return filer ? filer->writeVector3d(kVectorCode, value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeMatrix2d& value)
{
  // A 2D transform is a 3 by 3 matrix, so nine groups; the 3D one below takes sixteen.
  return filer ? writeEntries(filer, value, 3) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeMatrix3d& value)
{
  return filer ? writeEntries(filer, value, 4) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGePoint2d& value)
{
  if (!filer) return Acad::eInvalidInput;
  resbuf rb;
  const Acad::ErrorStatus es = readGroup(filer, kPointCode, rb);
  // Only the first two coordinates are taken. 2D and 3D points share a group code, so the code
  // check does not tell one from the other.
  if (es == Acad::eOk) value.set(rb.resval.rpoint[0], rb.resval.rpoint[1]);
  return es;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGePoint3d& value)
{
  if (!filer) return Acad::eInvalidInput;
  resbuf rb;
  const Acad::ErrorStatus es = readGroup(filer, kPointCode, rb);
  if (es == Acad::eOk) value.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  return es;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeVector2d& value)
{
  if (!filer) return Acad::eInvalidInput;
  resbuf rb;
  // Vectors have their own code, so a point group standing here is refused and put back rather
  // than read as a vector.
  const Acad::ErrorStatus es = readGroup(filer, kVectorCode, rb);
  if (es == Acad::eOk) value.set(rb.resval.rpoint[0], rb.resval.rpoint[1]);
  return es;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeVector3d& value)
{
  if (!filer) return Acad::eInvalidInput;
  resbuf rb;
  const Acad::ErrorStatus es = readGroup(filer, kVectorCode, rb);
  if (es == Acad::eOk) value.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  return es;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeMatrix2d& value)
{
  return filer ? readEntries(filer, value, 3) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeMatrix3d& value)
{
  return filer ? readEntries(filer, value, 4) : Acad::eInvalidInput;
}

namespace {

// Two points, both read before the value changes.
Acad::ErrorStatus readTwoPoints(AcDbDxfFiler* filer, AcGePoint2d& a, AcGePoint2d& b)
{
  if (!filer) return Acad::eInvalidInput;
  // The first point may already be set when the second fails, so callers pass local points and
  // copy them on only after eOk.
  Acad::ErrorStatus es = AcGeDxfIO::inFields(filer, a);
  if (es == Acad::eOk) es = AcGeDxfIO::inFields(filer, b);
  return es;
}

Acad::ErrorStatus writeTwoPoints(AcDbDxfFiler* filer, const AcGePoint2d& a, const AcGePoint2d& b)
{
  if (!filer) return Acad::eInvalidInput;
  Acad::ErrorStatus es = AcGeDxfIO::outFields(filer, a);
  if (es == Acad::eOk) es = AcGeDxfIO::outFields(filer, b);
  return es;
}

}  // namespace

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeLine2d& value)
{
  // An unbounded line has no end points, so it is stored as two points on it, its base point and
  // the one at parameter 1. Reading sets the line through both.
  return writeTwoPoints(filer, value.pointOnLine(), value.evalPoint(1.0));
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeLineSeg2d& value)
{
  return writeTwoPoints(filer, value.startPoint(), value.endPoint());
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeLine2d& value)
{
  AcGePoint2d a, b;
  const Acad::ErrorStatus es = readTwoPoints(filer, a, b);
  if (es == Acad::eOk) value.set(a, b);
  return es;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeLineSeg2d& value)
{
  AcGePoint2d a, b;
  const Acad::ErrorStatus es = readTwoPoints(filer, a, b);
  if (es == Acad::eOk) value.set(a, b);
  return es;
}

namespace {

// Degrees, flags, properties and list counts all share this code. The code check cannot notice two
// of them swapped; only the order of the calls keeps them apart.
constexpr AcDb::DxfCode kIntCode = AcDb::DxfCode(90);
constexpr AcDb::DxfCode kKnotCode = AcDb::kDxfReal;  // 40
constexpr AcDb::DxfCode kKnotTolCode = AcDb::DxfCode(41);
constexpr AcDb::DxfCode kWeightCode = AcDb::DxfCode(42);

// Runs filing steps until one fails; es holds the first failure.
struct Steps
{
  // Starts as eOk so that the first step runs.
  Acad::ErrorStatus es = Acad::eOk;
  template <class F>
  Steps& operator()(F step)
  {
    // A step runs inside this call or not at all, so lambdas may capture locals and loop variables
    // by reference. After a failure the later steps are skipped and es keeps its value.
    if (es == Acad::eOk) es = step();
    return *this;
  }
};

Acad::ErrorStatus readInt(AcDbDxfFiler* filer, int& n)
{
  resbuf rb;
  const Acad::ErrorStatus es = readGroup(filer, kIntCode, rb);
  if (es == Acad::eOk) n = rb.resval.rlong;
  return es;
}

Acad::ErrorStatus readCount(AcDbDxfFiler* filer, int& n)
{
  const Acad::ErrorStatus es = readInt(filer, n);
  // A negative count is refused here, which the list readers rely on. Zero is valid and gives an
  // empty list.
  return es == Acad::eOk && n < 0 ? Acad::eInvalidInput : es;
}

Acad::ErrorStatus readReal(AcDbDxfFiler* filer, int code, double& d)
{
  resbuf rb;
  const Acad::ErrorStatus es = readGroup(filer, code, rb);
  if (es == Acad::eOk) d = rb.resval.rreal;
  return es;
}

Acad::ErrorStatus writePoints(AcDbDxfFiler* filer, const AcGePoint3dArray& pts)
{
  // The count goes first because the list has no end mark: three points become a 90 group holding
  // 3, then three 10 groups.
  Acad::ErrorStatus es = filer->writeInt32(kIntCode, pts.length());
  for (int i = 0; es == Acad::eOk && i < pts.length(); ++i) es = filer->writePoint3d(kPointCode, pts[i]);
  return es;
}

Acad::ErrorStatus readPoints(AcDbDxfFiler* filer, AcGePoint3dArray& pts)
{
  int n = 0;
  Acad::ErrorStatus es = readCount(filer, n);
  // The array is emptied even when the count could not be read, so old points never mix with new
  // ones.
  pts.setLogicalLength(0);
  // The array grows as groups arrive and is not sized from n beforehand. A count far larger than
  // the data therefore stops at the first group that does not match, without room being taken for
  // all of n.
  for (int i = 0; es == Acad::eOk && i < n; ++i) {
    AcGePoint3d p;
    es = AcGeDxfIO::inFields(filer, p);
    pts.append(p);
  }
  return es;
}

Acad::ErrorStatus writeReals(AcDbDxfFiler* filer, int code, const AcGeDoubleArray& v)
{
  Acad::ErrorStatus es = filer->writeInt32(kIntCode, v.length());
  for (int i = 0; es == Acad::eOk && i < v.length(); ++i) es = filer->writeDouble(AcDb::DxfCode(code), v[i]);
  return es;
}

Acad::ErrorStatus readReals(AcDbDxfFiler* filer, int code, AcGeDoubleArray& v)
{
  // Follows the same pattern as readPoints, with the caller's code for the values; that code must
  // be the one given to writeReals.
  int n = 0;
  Acad::ErrorStatus es = readCount(filer, n);
  v.setLogicalLength(0);
  for (int i = 0; es == Acad::eOk && i < n; ++i) {
    double d = 0.0;
    es = readReal(filer, code, d);
    v.append(d);
  }
  return es;
}

Acad::ErrorStatus writeKnots(AcDbDxfFiler* filer, const AcGeKnotVector& k)
{
  Acad::ErrorStatus es = filer->writeInt32(kIntCode, k.length());
  // The tolerance sits between the count and the knots under its own code. Knots 0, 0, 1, 1 give
  // 90 with 4, 41 with the tolerance, then four 40 groups.
  if (es == Acad::eOk) es = filer->writeDouble(kKnotTolCode, k.tolerance());
  for (int i = 0; es == Acad::eOk && i < k.length(); ++i) es = filer->writeDouble(kKnotCode, k[i]);
  return es;
}

Acad::ErrorStatus readKnots(AcDbDxfFiler* filer, AcGeKnotVector& k)
{
  int n = 0;
  double tol = 0.0;
  Acad::ErrorStatus es = readCount(filer, n);
  if (es == Acad::eOk) es = readReal(filer, kKnotTolCode, tol);
  AcGeDoubleArray v;
  for (int i = 0; es == Acad::eOk && i < n; ++i) {
    double d = 0.0;
    es = readReal(filer, kKnotCode, d);
    v.append(d);
  }
  // The vector is built only when the count, the tolerance and all n knots were read; otherwise k
  // keeps what it held.
  if (es == Acad::eOk) k = AcGeKnotVector(v, tol);
  return es;
}

}  // namespace

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGePolyline3d& value)
{
  if (!filer) return Acad::eInvalidInput;
  AcGePoint3dArray pts;
  // The fit points are gathered into an array first, since writePoints takes its count from one.
  for (int i = 0; i < value.numFitPoints(); ++i) pts.append(value.fitPointAt(i));
  // Points come before knots here, while the NURBS curve stores its knots first. The status is
  // copied out of the temporary Steps before it is destroyed.
  return Steps()([&] { return writePoints(filer, pts); })([&] { return writeKnots(filer, value.knots()); }).es;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGePolyline3d& value)
{
  if (!filer) return Acad::eInvalidInput;
  AcGePoint3dArray pts;
  AcGeKnotVector knots;
  const Acad::ErrorStatus es =
      Steps()([&] { return readPoints(filer, pts); })([&] { return readKnots(filer, knots); }).es;
  if (es == Acad::eOk) value = AcGePolyline3d(knots, pts);
  return es;
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeNurbCurve3d& value)
{
  if (!filer) return Acad::eInvalidInput;
  int degree = 0;
  Adesk::Boolean rational = Adesk::kFalse, periodic = Adesk::kFalse;
  AcGeKnotVector knots;
  AcGePoint3dArray pts;
  AcGeDoubleArray weights;
  value.getDefinitionData(degree, rational, periodic, knots, pts, weights);
  // The rational flag is fetched but not written. The weights always go out with their count, so
  // an empty list is stored as 0 and reads back empty.
  return Steps()([&] { return filer->writeInt32(kIntCode, degree); })(
             [&] { return filer->writeInt32(kIntCode, periodic ? 1 : 0); })([&] { return writeKnots(filer, knots); })(
             [&] { return writePoints(filer, pts); })([&] { return writeReals(filer, kWeightCode, weights); })
      .es;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeNurbCurve3d& value)
{
  if (!filer) return Acad::eInvalidInput;
  int degree = 0, periodic = 0;
  AcGeKnotVector knots;
  AcGePoint3dArray pts;
  AcGeDoubleArray weights;
  const Acad::ErrorStatus es = Steps()([&] { return readInt(filer, degree); })([&] { return readInt(filer, periodic); })(
                                   [&] { return readKnots(filer, knots); })([&] { return readPoints(filer, pts); })(
                                   [&] { return readReals(filer, kWeightCode, weights); })
                                   .es;
  // Any nonzero number counts as periodic, though the writer stores only 0 or 1.
  if (es == Acad::eOk) value.set(degree, knots, pts, weights, periodic != 0 ? Adesk::kTrue : Adesk::kFalse);
  return es;
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeNurbSurface& value)
{
  if (!filer) return Acad::eInvalidInput;
  int d[6] = {};
  AcGePoint3dArray pts;
  AcGeDoubleArray weights;
  AcGeKnotVector uKnots, vKnots;
  // The call alternates u and v, while d holds the three u sizes (degree, properties, control
  // point count) in 0 to 2 and the v sizes in 3 to 5. The indices are therefore not in sequence,
  // and the reader's set call must use the same mapping.
  value.getDefinition(d[0], d[3], d[1], d[4], d[2], d[5], pts, weights, uKnots, vKnots);
  Steps steps;
  // One Steps object serves both the loop and the chain after it, so a failed size also stops the
  // points, weights and knots.
  for (int v : d) steps([&] { return filer->writeInt32(kIntCode, v); });
  return steps([&] { return writePoints(filer, pts); })([&] { return writeReals(filer, kWeightCode, weights); })(
             [&] { return writeKnots(filer, uKnots); })([&] { return writeKnots(filer, vKnots); })
      .es;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeNurbSurface& value)
{
  if (!filer) return Acad::eInvalidInput;
  int d[6] = {};
  AcGePoint3dArray pts;
  AcGeDoubleArray weights;
  AcGeKnotVector uKnots, vKnots;
  Steps steps;
  for (int& v : d) steps([&] { return readInt(filer, v); });
  steps([&] { return readPoints(filer, pts); })([&] { return readReals(filer, kWeightCode, weights); })(
      [&] { return readKnots(filer, uKnots); })([&] { return readKnots(filer, vKnots); });
  if (steps.es != Acad::eOk) return steps.es;
  // The sizes and the arrays come from separate groups and can disagree, so they are compared
  // before the surface is built. With 4 control points in u and 3 in v the record must hold at
  // least 12 points; 11 are refused and the value stays as it was.
  if (!surfaceSizesHeld(d, pts, uKnots, vKnots))
    return filer->setError(Acad::eInvalidInput, L"a NURBS surface names sizes past its control points or knots");
  value.set(d[0], d[3], d[1], d[4], d[2], d[5], pts, weights, uKnots, vKnots);
  return Acad::eOk;
}
