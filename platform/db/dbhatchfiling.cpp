// Filing of hatches: the DWG fields and the DXF groups.
#include "db/dbhatch.h"
#include "partread.h"

#include "entityhelp.h"
#include "dbcurvehelp.h"
#include "dxfhelp.h"
#include "filer/dwgfiler.h"
#include "filer/dxfcount.h"
#include "filer/dxffiler.h"
#include "filer/reserveitems.h"
#include "ge/gearc2d.h"
#include "ge/geell2d.h"
#include "ge/geknotv.h"
#include "ge/genurb2d.h"
#include "ge/gelnsg2d.h"
#include "hatchloop.h"
#include "stdenthelp.h"

#include <cmath>

namespace {

// Counts beyond these are taken for damage.
constexpr Adesk::Int32 kMaxCount = 10000000;

// Negative counts are refused as well, since the filers hold counts as signed numbers. Zero is a
// good count and gives an empty list. Both readers ask this before a 32-bit count drives a loop,
// so a damaged length cannot run the loop for billions of items.
bool countOk(Adesk::Int32 n) { return n >= 0 && n <= kMaxCount; }

// An arc edge as DXF and DWG file it: centre, radius, the angle of its start
// point, its sweep and its sense.
struct ArcData {
  AcGePoint2d centre;
  double radius = 0.0;
  // Angle of the start point from the X axis, measured counterclockwise whatever the arc's sense.
  double start = 0.0;
  // How far the arc runs from its start point, positive in either sense; `ccw` alone tells the
  // direction.
  double sweep = 0.0;
  bool ccw = true;
};

// The angles of a clockwise arc count the other way round, so `start` is taken from the start
// point itself and not from startAng(). The sweep is a difference of two angles and does not
// depend on where they are counted from. arcFrom is the inverse.
ArcData arcData(const AcGeCircArc2d& arc)
{
  ArcData d;
  d.centre = arc.center();
  d.radius = arc.radius();
  const AcGeVector2d s = arc.startPoint() - arc.center();
  d.start = std::atan2(s.y, s.x);
  d.sweep = arc.endAng() - arc.startAng();
  d.ccw = !arc.isClockWise();
  return d;
}

// Builds the arc that arcData would describe with the same values; the caller owns it. The data
// must have passed validArc, as nothing is checked here.
AcGeCircArc2d* arcFrom(const ArcData& d)
{
  if (d.ccw)
    return new AcGeCircArc2d(d.centre, d.radius, d.start, d.start + d.sweep);
  // A clockwise arc counts its angles clockwise from the X axis, so the start angle changes sign
  // while the sweep is still added. With a start of 90 degrees and a sweep of 30, the arc runs
  // from -90 to -60 in its own sense, which is from 90 down to 60 in the plane.
  return new AcGeCircArc2d(d.centre, d.radius, -d.start, -d.start + d.sweep, AcGeVector2d::kXAxis, Adesk::kTrue);
}

bool validArc(const ArcData& d)
{
  // The comparisons are false for NaN, so a radius or sweep that is not a number is refused with
  // no test of its own. The small margin on the sweep lets a full circle through when its angle
  // has been rounded on the way through a file.
  return std::isfinite(d.centre.x) && std::isfinite(d.centre.y) && d.radius > 0.0 && std::isfinite(d.radius) &&
         std::isfinite(d.start) && d.sweep > 0.0 && d.sweep <= 2.0 * M_PI + 1e-12;
}

AcGeVector2d perpendicular(const AcGeVector2d& v, bool ccw)
{
  // A quarter turn to the left or to the right: (1, 0) becomes (0, 1) counterclockwise and (0, -1)
  // clockwise. DXF files only the major axis and the sense of an ellipse, so its reader gets the
  // minor axis from here.
  return ccw ? AcGeVector2d(-v.y, v.x) : AcGeVector2d(v.y, -v.x);
}

bool validEllipse(const AcGePoint2d& c, const AcGeVector2d& major, double ratio, double start, double end)
{
  // The end must lie beyond the start by at most one turn. The DXF reader therefore lifts an end
  // that is not above its start by a turn before it asks. The ratio only has to be positive and
  // finite; it may be above 1.
  return std::isfinite(c.x) && std::isfinite(c.y) && major.length() > 0.0 && std::isfinite(major.length()) &&
         ratio > 0.0 && std::isfinite(ratio) && std::isfinite(start) && std::isfinite(end) && end > start &&
         end - start <= 2.0 * M_PI + 1e-12;
}

// Whether any spline edge of the loops carries fit data, which only the
// record's second version holds.
bool anyFitData(const std::vector<std::unique_ptr<AcDbHatch::Loop>>& loops)
{
  // `edges` and `edgeTypes` run in step, one type for each edge. The type has to be tested before
  // the cast, as only a spline edge may be taken for an AcGeNurbCurve2d. Polyline loops are filed
  // by their vertices and bulges instead.
  for (const auto& loop : loops)
    for (std::size_t i = 0; i < loop->edges.size(); ++i)
      if (loop->edgeTypes[i] == AcDbHatch::kSpline && static_cast<const AcGeNurbCurve2d&>(*loop->edges[i]).numFitPoints() > 0)
        return true;
  return false;
}

// A spline edge's fit points and, with any, its start and end tangent.
struct FitData {
  AcGePoint2dArray points;
  // Filed only together with fit points; without points neither format writes them.
  AcGeVector2d start, end;
};

FitData fitDataOf(const AcGeNurbCurve2d& spline)
{
  FitData fit;
  AcGePoint2d p;
  // The number of points is not asked for: the loop ends at the first index the curve has no fit
  // point for, which is 0 for a spline without fit data.
  for (int k = 0; spline.getFitPointAt(k, p); ++k)
    fit.points.append(p);
  spline.getFitTangents(fit.start, fit.end);
  return fit;
}

// The order here is the record's layout, and readSplineDwg must take the items in the same order.
// Whether the curve is rational is not written: the reader makes a rational curve when the count
// of weights is not zero.
void writeSplineDwg(AcDbDwgFiler* filer, const AcGeNurbCurve2d& spline, bool withFitData)
{
  int degree = 0;
  Adesk::Boolean rational = false, periodic = false;
  AcGeKnotVector knots;
  AcGePoint2dArray points;
  AcGeDoubleArray weights;
  spline.getDefinitionData(degree, rational, periodic, knots, points, weights);
  filer->writeInt16(static_cast<Adesk::Int16>(degree));
  filer->writeBool(periodic != 0);
  filer->writeInt32(knots.length());
  for (int i = 0; i < knots.length(); ++i)
    filer->writeDouble(knots[i]);
  filer->writeInt32(points.length());
  for (const auto& p : points)
    filer->writePoint2d(p);
  filer->writeInt32(weights.length());
  for (double w : weights)
    filer->writeDouble(w);
  if (!withFitData)
    return;
  // In the version with fit data the count is written for every spline, also as 0, because the
  // reader expects one after each spline once the record has that version.
  const FitData fit = fitDataOf(spline);
  filer->writeInt32(fit.points.length());
  for (const auto& p : fit.points)
    filer->writePoint2d(p);
  // The tangents have no flag of their own; the reader knows from a count above zero that two
  // vectors follow.
  if (!fit.points.isEmpty()) {
    filer->writeVector2d(fit.start);
    filer->writeVector2d(fit.end);
  }
}

// A spline edge from its data; null when they do not make a curve.
AcGeNurbCurve2d* splineFrom(int degree, bool periodic, const AcGeDoubleArray& knots, const AcGePoint2dArray& points,
                            const AcGeDoubleArray& weights)
{
  // An empty list of weights selects the constructor for a curve that is not rational. The caller
  // owns the curve that comes back.
  auto* spline = weights.isEmpty() ? new AcGeNurbCurve2d(degree, AcGeKnotVector(knots), points,
                                                         periodic ? Adesk::kTrue : Adesk::kFalse)
                                   : new AcGeNurbCurve2d(degree, AcGeKnotVector(knots), points, weights,
                                                         periodic ? Adesk::kTrue : Adesk::kFalse);
  // The data are judged only once the curve is built from them, so a refused curve has to be
  // deleted here before null goes back.
  if (!spline->isValid()) {
    delete spline;
    return nullptr;
  }
  return spline;
}

// A counted list of a spline's record, each item read by `item`; false
// when the count is none a record holds or a read failed.
template <typename Array, typename ReadItem>
bool readCounted(AcDbDwgFiler* filer, Array& into, ReadItem item)
{
  Adesk::Int32 n = 0;
  filer->readInt32(&n);
  if (filer->filerStatus() != Acad::eOk || !countOk(n))
    return false;
  // The status is asked before each item, so a file that ends early stops the loop at once and not
  // after the full count. The item of the failed read may already be in the list, so a caller must
  // drop the list when this returns false.
  for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i)
    into.append(item());
  return filer->filerStatus() == Acad::eOk;
}

// Null for any failure: a bad count, a failed read, or data that do not make a curve. dwgInFields
// turns each of these into the same error for the whole record.
AcGeNurbCurve2d* readSplineDwg(AcDbDwgFiler* filer, bool withFitData)
{
  Adesk::Int16 degree = 0;
  bool periodic = false;
  AcGeDoubleArray knots, weights;
  AcGePoint2dArray points;
  filer->readInt16(&degree);
  filer->readBool(&periodic);
  // The readers below give back a zero value when the read fails; readCounted sees the failure in
  // the filer's status and not in the value.
  const auto real = [filer] {
    double v = 0.0;
    filer->readDouble(&v);
    return v;
  };
  const auto point = [filer] {
    AcGePoint2d p;
    filer->readPoint2d(&p);
    return p;
  };
  // The tests run from left to right and stop at the first failure, which keeps the reads in the
  // record's order: knots, points, weights.
  if (!readCounted(filer, knots, real) || !readCounted(filer, points, point) || !readCounted(filer, weights, real))
    return nullptr;
  FitData fit;
  if (withFitData) {
    if (!readCounted(filer, fit.points, point))
      return nullptr;
    if (!fit.points.isEmpty()) {
      filer->readVector2d(&fit.start);
      filer->readVector2d(&fit.end);
    }
  }
  // Catches a failed read of the tangents, which have no check of their own.
  if (filer->filerStatus() != Acad::eOk)
    return nullptr;
  // From a record without fit data, `fit` is still empty here and the curve is handed no points.
  AcGeNurbCurve2d* spline = splineFrom(degree, periodic, knots, points, weights);
  if (spline != nullptr)
    spline->keepFitData(fit.points, fit.start, fit.end);
  return spline;
}

// The next group, which must have the code; otherwise the filer's error 50.
bool expect(AcDbDxfFiler* filer, int code, resbuf& rb)
{
  // On success `rb` holds the group until the next read overwrites it, so callers take its value
  // before they ask for another. A group with the wrong code is not pushed back: after false the
  // reading has to end.
  if (plat::db::dxf::next(filer, rb) && rb.restype == code)
    return true;
  filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", code);
  return false;
}

// The next group if it has the code; otherwise nothing is consumed.
bool optional(AcDbDxfFiler* filer, int code, resbuf& rb)
{
  // False has two meanings here: another group comes next, or nothing could be read. Callers that
  // must tell them apart look at the filer's status.
  if (!plat::db::dxf::next(filer, rb))
    return false;
  if (rb.restype == code)
    return true;
  // Gives the group back, so that the next call of expect or optional sees it again.
  filer->pushBackItem();
  return false;
}

// The next of the groups a 16-bit count told, which must have the code:
// true with it; false past the last (a count of the largest the group holds
// goes on while the code follows) or with the filer's error.
bool nextCounted(AcDbDxfFiler* filer, int code, int index, int counted, resbuf& rb)
{
  // With a count of 3, indexes 0 to 2 must find the code and index 3 ends the loop without
  // reading. At the largest count, indexes past it read on for as long as the code matches, and
  // the first other group is pushed back. As an error also gives false, callers check the filer's
  // status after the loop.
  if (index < counted)
    return expect(filer, code, rb);
  return counted == plat::kLargestInt16Count && optional(filer, code, rb);
}

AcGePoint2d point2d(const resbuf& rb) { return AcGePoint2d(rb.resval.rpoint[0], rb.resval.rpoint[1]); }

// Both readers refuse a pattern scale or spacing the setters refuse: what
// one format holds, the other takes back.
bool patternSizesOk(double scale, double space)
{
  // NaN fails the comparisons and infinity fails isfinite. The DXF reader leaves the size its file
  // does not carry at 1.0, so that one passes.
  return scale > 0.0 && space > 0.0 && std::isfinite(scale) && std::isfinite(space);
}

}  // namespace

// The sequence of writes is the record's layout; dwgInFields reads the same items in the same
// order. A field added on one side alone shifts everything that follows it.
Acad::ErrorStatus AcDbHatch::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // The whole record takes one version, so a single spline with fit points is enough to move it to
  // the newer layout, and every spline then carries a fit count. A hatch without them is written
  // in the version before.
  const bool withFitData = anyFitData(mLoops);
  filer->writeInt16(withFitData ? kCurrentVersion : kCurrentVersion - 1);
  filer->writeVector3d(mNormal);
  filer->writeDouble(mElevation);
  filer->writeBool(mAssociative);
  filer->writeInt16(static_cast<Adesk::Int16>(mPatternType));
  filer->writeString(mPatternName.c_str());
  filer->writeDouble(mPatternAngle);
  filer->writeDouble(mPatternScale);
  filer->writeDouble(mPatternSpace);
  filer->writeBool(mPatternDouble);
  filer->writeInt16(static_cast<Adesk::Int16>(mStyle));
  filer->writeInt32(static_cast<Adesk::Int32>(mPattern.size()));
  for (const auto& p : mPattern) {
    filer->writeDouble(p.angle);
    filer->writeDouble(p.baseX);
    filer->writeDouble(p.baseY);
    filer->writeDouble(p.offsetX);
    filer->writeDouble(p.offsetY);
    filer->writeInt32(static_cast<Adesk::Int32>(p.dashes.size()));
    for (double d : p.dashes)
      filer->writeDouble(d);
  }
  filer->writeInt32(static_cast<Adesk::Int32>(mLoops.size()));
  for (const auto& loop : mLoops) {
    // The type goes out as it is held, with the polyline flag as a value of its own. The DXF
    // writer merges the two into one group.
    filer->writeInt32(loop->type);
    filer->writeBool(loop->polyline);
    if (loop->polyline) {
      filer->writeInt32(static_cast<Adesk::Int32>(loop->vertices.size()));
      // A vertex is a point and a bulge: two tags, 24 bytes.
      plat::reserveItems(filer, 26 * loop->vertices.size());
      for (std::size_t i = 0; i < loop->vertices.size(); ++i) {
        filer->writePoint2d(loop->vertices[i]);
        filer->writeDouble(loop->bulges[i]);
      }
    } else {
      filer->writeInt32(static_cast<Adesk::Int32>(loop->edges.size()));
      for (std::size_t i = 0; i < loop->edges.size(); ++i) {
        // The type comes first, since the reader has to know it to tell which fields follow.
        filer->writeInt16(static_cast<Adesk::Int16>(loop->edgeTypes[i]));
        if (loop->edgeTypes[i] == kLine) {
          const auto& line = static_cast<const AcGeLineSeg2d&>(*loop->edges[i]);
          filer->writePoint2d(line.startPoint());
          filer->writePoint2d(line.endPoint());
        } else if (loop->edgeTypes[i] == kCirArc) {
          // An arc is filed by the angle of its start point and its sweep, so a clockwise arc
          // needs only the flag at the end to be rebuilt.
          const ArcData d = arcData(static_cast<const AcGeCircArc2d&>(*loop->edges[i]));
          filer->writePoint2d(d.centre);
          filer->writeDouble(d.radius);
          filer->writeDouble(d.start);
          filer->writeDouble(d.sweep);
          filer->writeBool(d.ccw);
        } else if (loop->edgeTypes[i] == kEllArc) {
          // Both axes are written, so no flag for the sense is needed: the side on which the minor
          // axis lies gives it.
          const auto& e = static_cast<const AcGeEllipArc2d&>(*loop->edges[i]);
          filer->writePoint2d(e.center());
          filer->writeVector2d(e.majorAxis());
          filer->writeVector2d(e.minorAxis());
          filer->writeDouble(e.majorRadius());
          filer->writeDouble(e.minorRadius());
          filer->writeDouble(e.startAng());
          filer->writeDouble(e.endAng());
        } else {
          // Everything that is not a line, an arc or an elliptical arc is cast to a spline here. A
          // new edge type needs a branch of its own above this one.
          writeSplineDwg(filer, static_cast<const AcGeNurbCurve2d&>(*loop->edges[i]), withFitData);
        }
      }
    }
    filer->writeInt32(static_cast<Adesk::Int32>(loop->ids.size()));
    for (const auto& id : loop->ids)
      filer->writeSoftPointerId(id);
  }
  // The pattern lines themselves are not filed, only whether there were any. The reader computes
  // them again from the pattern and the loops.
  filer->writeBool(!mLines.empty());
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbHatch::dwgInFields(AcDbDwgFiler* filer)
{
  // All values are read into locals, and the hatch's own members are set after the last check. A
  // record refused on the way leaves them as they were.
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    Adesk::Int16 version = 0;
    if ((es = filer->readInt16(&version)) != Acad::eOk)
      return es;
    // A record of a newer version cannot be read in part, as its layout is unknown here. This
    // status asks for the object to be kept as a proxy instead.
    if (version > kCurrentVersion || version < 1)
      return Acad::eMakeMeProxy;
    const bool withFitData = version >= kCurrentVersion;
    AcGeVector3d normal;
    double elevation = 0.0, angle = 0.0, scale = 0.0, space = 0.0;
    bool associative = false, isDouble = false, evaluated = false;
    Adesk::Int16 type = 0, style = 0;
    AcString name;
    Adesk::Int32 count = 0;
    // These reads are not checked one by one. The filer keeps its failure, and the single test of
    // the status below comes before `count` is used.
    filer->readVector3d(&normal);
    filer->readDouble(&elevation);
    filer->readBool(&associative);
    filer->readInt16(&type);
    filer->readString(name);
    filer->readDouble(&angle);
    filer->readDouble(&scale);
    filer->readDouble(&space);
    filer->readBool(&isDouble);
    filer->readInt16(&style);
    filer->readInt32(&count);
    // Puts the error into the filer as well as returning it, so that code which asks only the
    // filer also learns that the record is damaged.
    const auto bad = [filer]() {
      filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
      return Acad::eDwgObjectImproperlyRead;
    };
    if (filer->filerStatus() != Acad::eOk || !countOk(count))
      return bad();
    std::vector<PatternLine> pattern;
    // A failure among a family's dashes is not tested right after them. It is found by the next
    // family's check, or after the last family by the check that follows the count of loops.
    for (Adesk::Int32 i = 0; i < count; ++i) {
      PatternLine p;
      Adesk::Int32 dashes = 0;
      filer->readDouble(&p.angle);
      // Each angle is brought into one turn on reading, as the hatch's own pattern angle is
      // further down.
      p.angle = plat::db::curve::withinTurn(p.angle);
      filer->readDouble(&p.baseX);
      filer->readDouble(&p.baseY);
      filer->readDouble(&p.offsetX);
      filer->readDouble(&p.offsetY);
      filer->readInt32(&dashes);
      if (filer->filerStatus() != Acad::eOk || !countOk(dashes))
        return bad();
      for (Adesk::Int32 k = 0; k < dashes && filer->filerStatus() == Acad::eOk; ++k) {
        double d = 0.0;
        filer->readDouble(&d);
        p.dashes.push_back(d);
      }
      pattern.push_back(std::move(p));
    }
    // The same variable now takes the number of loops.
    filer->readInt32(&count);
    if (filer->filerStatus() != Acad::eOk || !countOk(count))
      return bad();
    std::vector<std::unique_ptr<Loop>> loops;
    for (Adesk::Int32 i = 0; i < count; ++i) {
      auto loop = std::make_unique<Loop>();
      Adesk::Int32 n = 0;
      filer->readInt32(&loop->type);
      filer->readBool(&loop->polyline);
      // Counts vertices in a polyline loop and edges in any other; further down the same variable
      // takes the number of ids.
      filer->readInt32(&n);
      if (filer->filerStatus() != Acad::eOk || !countOk(n))
        return bad();
      for (Adesk::Int32 k = 0; k < n; ++k) {
        if (loop->polyline) {
          AcGePoint2d p;
          double b = 0.0;
          filer->readPoint2d(&p);
          filer->readDouble(&b);
          // A point and a bulge are always added together, because the writers index both lists
          // with the same number.
          loop->vertices.push_back(p);
          loop->bulges.push_back(b);
        } else {
          Adesk::Int16 edgeType = 0;
          filer->readInt16(&edgeType);
          if (edgeType == kLine) {
            AcGePoint2d a, b;
            filer->readPoint2d(&a);
            filer->readPoint2d(&b);
            loop->edges.emplace_back(new AcGeLineSeg2d(a, b));
          } else if (edgeType == kCirArc) {
            ArcData d;
            filer->readPoint2d(&d.centre);
            filer->readDouble(&d.radius);
            filer->readDouble(&d.start);
            filer->readDouble(&d.sweep);
            filer->readBool(&d.ccw);
            // Checked before the arc is built, as arcFrom tests nothing. The status comes first:
            // after a failed read the values mean nothing.
            if (filer->filerStatus() != Acad::eOk || !validArc(d))
              return bad();
            loop->edges.emplace_back(arcFrom(d));
          } else if (edgeType == kEllArc) {
            AcGePoint2d c;
            AcGeVector2d major, minor;
            double r1 = 0.0, r2 = 0.0, start = 0.0, end = 0.0;
            filer->readPoint2d(&c);
            filer->readVector2d(&major);
            filer->readVector2d(&minor);
            filer->readDouble(&r1);
            filer->readDouble(&r2);
            filer->readDouble(&start);
            filer->readDouble(&end);
            // The order of these tests matters: r1 must be known to be above zero before r2 is
            // divided by it, and writing it as a negated comparison also refuses NaN. Radii of 4
            // and 2 give a ratio of 0.5.
            if (filer->filerStatus() != Acad::eOk || !(r1 > 0.0) ||
                !validEllipse(c, major, r2 / r1, start, end) || minor.length() <= 0.0)
              return bad();
            loop->edges.emplace_back(new AcGeEllipArc2d(c, major, minor, r1, r2, start, end));
          } else if (edgeType == kSpline) {
            // The version decides whether a fit count is read. Passing the wrong value would shift
            // the reading of everything after this edge.
            AcGeNurbCurve2d* spline = readSplineDwg(filer, withFitData);
            if (spline == nullptr)
              return bad();
            loop->edges.emplace_back(spline);
          } else {
            // An unknown type ends the reading, since the record gives no length by which its
            // fields could be skipped.
            return bad();
          }
          // Added once per edge and after it, so that `edgeTypes[i]` keeps describing `edges[i]`.
          loop->edgeTypes.push_back(edgeType);
        }
        if (filer->filerStatus() != Acad::eOk)
          return bad();
      }
      filer->readInt32(&n);
      if (filer->filerStatus() != Acad::eOk || !countOk(n))
        return bad();
      for (Adesk::Int32 k = 0; k < n && filer->filerStatus() == Acad::eOk; ++k) {
        AcDbSoftPointerId id;
        filer->readSoftPointerId(&id);
        loop->ids.push_back(id);
      }
      loops.push_back(std::move(loop));
    }
    filer->readBool(&evaluated);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    // The numbers are held against the enum ranges before they are cast below. A zero normal has
    // no direction, so unitAlong could not make a unit vector of it.
    if (type < kUserDefined || type > kCustomDefined || style < kNormal || style > kIgnore || normal.isZeroLength() ||
        !patternSizesOk(scale, space))
      return bad();
    // A normal is kept as its direction, as the DXF reader and setNormal keep
    // it; one of unit length as it was saved.
    mNormal = plat::db::ent::unitAlong(normal);
    mElevation = elevation;
    mAssociative = associative;
    mPatternType = static_cast<HatchPatternType>(type);
    mPatternName = name.kwszPtr();
    mPatternAngle = plat::db::curve::withinTurn(angle);
    mPatternScale = scale;
    mPatternSpace = space;
    mPatternDouble = isDouble;
    mStyle = static_cast<HatchStyle>(style);
    mPattern = std::move(pattern);
    mLoops = std::move(loops);
    // Old lines would belong to the old loops. The result of the evaluation is not passed on: when
    // the pattern is too dense, evaluateHatch leaves the list empty and the hatch still counts as
    // read.
    mLines.clear();
    if (evaluated)
      evaluateHatch();
    return Acad::eOk;
  });
}

// The order of the groups is part of the format, because dxfInFields expects most of them one
// after the other. Several codes, such as 72, 73 and 97, are used with different meanings, and
// only their place tells which is meant.
Acad::ErrorStatus AcDbHatch::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // Besides the flag in group 70, this decides whether the pattern groups from 52 on are written
  // at all. The reader does not use the flag: it sees from the presence of group 52 whether a
  // pattern follows.
  const bool solid = mPatternType == kPreDefined && mPatternName == L"SOLID";
  filer->writeString(AcDb::kDxfSubclass, L"AcDbHatch");
  // The elevation travels as the Z of a point whose X and Y are zero; the reader takes nothing but
  // the Z.
  filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(0.0, 0.0, mElevation));
  filer->writeVector3d(AcDb::kDxfNormalX, mNormal);
  filer->writeString(static_cast<AcDb::DxfCode>(2), mPatternName.c_str());
  filer->writeInt16(static_cast<AcDb::DxfCode>(70), solid ? 1 : 0);
  filer->writeInt16(static_cast<AcDb::DxfCode>(71), mAssociative ? 1 : 0);
  filer->writeInt32(static_cast<AcDb::DxfCode>(91), static_cast<Adesk::Int32>(mLoops.size()));
  for (const auto& loop : mLoops) {
    // The polyline flag is added as a bit of the type here, and the reader takes it out again.
    filer->writeInt32(static_cast<AcDb::DxfCode>(92), loop->polyline ? (loop->type | kPolyline) : loop->type);
    if (loop->polyline) {
      bool hasBulge = false;
      // One bulge that is not zero makes every vertex carry a group 42. Bulges of 0, 0 and 0.5
      // give three such groups; with all at zero none is written, and the reader fills in zeros.
      for (double b : loop->bulges)
        hasBulge = hasBulge || b != 0.0;
      filer->writeInt16(static_cast<AcDb::DxfCode>(72), hasBulge ? 1 : 0);
      filer->writeInt16(static_cast<AcDb::DxfCode>(73), 1);
      filer->writeInt32(static_cast<AcDb::DxfCode>(93), static_cast<Adesk::Int32>(loop->vertices.size()));
      for (std::size_t i = 0; i < loop->vertices.size(); ++i) {
        filer->writePoint2d(AcDb::kDxfXCoord, loop->vertices[i]);
        if (hasBulge)
          filer->writeDouble(static_cast<AcDb::DxfCode>(42), loop->bulges[i]);
      }
    } else {
      filer->writeInt32(static_cast<AcDb::DxfCode>(93), static_cast<Adesk::Int32>(loop->edges.size()));
      for (std::size_t i = 0; i < loop->edges.size(); ++i) {
        // In a loop of edges, group 72 is the edge type; in a polyline loop it tells whether
        // bulges follow.
        filer->writeInt16(static_cast<AcDb::DxfCode>(72), static_cast<Adesk::Int16>(loop->edgeTypes[i]));
        if (loop->edgeTypes[i] == kLine) {
          const auto& line = static_cast<const AcGeLineSeg2d&>(*loop->edges[i]);
          filer->writePoint2d(AcDb::kDxfXCoord, line.startPoint());
          filer->writePoint2d(static_cast<AcDb::DxfCode>(11), line.endPoint());
        } else if (loop->edgeTypes[i] == kEllArc) {
          const auto& e = static_cast<const AcGeEllipArc2d&>(*loop->edges[i]);
          filer->writePoint2d(AcDb::kDxfXCoord, e.center());
          // DXF has no group for the major radius: it is the length of the axis vector. A
          // direction of (1, 0) with a radius of 5 goes out as (5, 0), and the minor radius
          // follows as a ratio.
          filer->writePoint2d(static_cast<AcDb::DxfCode>(11),
                              AcGePoint2d::kOrigin + e.majorAxis() * e.majorRadius());
          filer->writeDouble(static_cast<AcDb::DxfCode>(40), e.minorRadius() / e.majorRadius());
          filer->writeDouble(static_cast<AcDb::DxfCode>(50), plat::db::curve::dxfDegrees(e.startAng()));
          filer->writeDouble(static_cast<AcDb::DxfCode>(51), plat::db::curve::dxfDegrees(e.endAng()));
          // The minor axis is not written, so this flag is what lets the reader put it on the
          // right side of the major one.
          filer->writeInt16(static_cast<AcDb::DxfCode>(73), e.isClockWise() ? 0 : 1);
        } else if (loop->edgeTypes[i] == kSpline) {
          int degree = 0;
          Adesk::Boolean rational = false, periodic = false;
          AcGeKnotVector knots;
          AcGePoint2dArray points;
          AcGeDoubleArray weights;
          static_cast<const AcGeNurbCurve2d&>(*loop->edges[i])
              .getDefinitionData(degree, rational, periodic, knots, points, weights);
          filer->writeInt32(static_cast<AcDb::DxfCode>(94), degree);
          filer->writeInt16(static_cast<AcDb::DxfCode>(73), rational ? 1 : 0);
          filer->writeInt16(static_cast<AcDb::DxfCode>(74), periodic ? 1 : 0);
          filer->writeInt32(static_cast<AcDb::DxfCode>(95), knots.length());
          filer->writeInt32(static_cast<AcDb::DxfCode>(96), points.length());
          // All knots come first, then each point with its own weight right behind it.
          for (int k = 0; k < knots.length(); ++k)
            filer->writeDouble(static_cast<AcDb::DxfCode>(40), knots[k]);
          for (int k = 0; k < points.length(); ++k) {
            filer->writePoint2d(AcDb::kDxfXCoord, points[k]);
            if (rational)
              filer->writeDouble(static_cast<AcDb::DxfCode>(42), weights[k]);
          }
          const FitData fit = fitDataOf(static_cast<const AcGeNurbCurve2d&>(*loop->edges[i]));
          filer->writeInt32(static_cast<AcDb::DxfCode>(97), fit.points.length());
          for (const auto& p : fit.points)
            filer->writePoint2d(static_cast<AcDb::DxfCode>(11), p);
          if (!fit.points.isEmpty()) {
            // A tangent is a vector, but the filer is given a point: adding it to the origin keeps
            // its coordinates, and the reader subtracts the origin again.
            filer->writePoint2d(static_cast<AcDb::DxfCode>(12), AcGePoint2d::kOrigin + fit.start);
            filer->writePoint2d(static_cast<AcDb::DxfCode>(13), AcGePoint2d::kOrigin + fit.end);
          }
        } else {
          // Here the last branch takes a circular arc, whereas in dwgOutFields it takes a spline.
          // An edge type added later needs its own branch in both writers.
          const ArcData d = arcData(static_cast<const AcGeCircArc2d&>(*loop->edges[i]));
          filer->writePoint2d(AcDb::kDxfXCoord, d.centre);
          filer->writeDouble(static_cast<AcDb::DxfCode>(40), d.radius);
          filer->writeDouble(static_cast<AcDb::DxfCode>(50), plat::db::curve::dxfDegrees(d.start));
          // The end angle lies on the side to which the arc runs. A start of 90 degrees with a
          // sweep of 30 ends at 120 counterclockwise and at 60 clockwise; the reader gets the
          // sweep back as the distance between the two.
          filer->writeDouble(static_cast<AcDb::DxfCode>(51),
                             plat::db::curve::dxfDegrees(d.ccw ? d.start + d.sweep : d.start - d.sweep));
          filer->writeInt16(static_cast<AcDb::DxfCode>(73), d.ccw ? 1 : 0);
        }
      }
    }
    // Group 97 a second time: after a spline it counts fit points, here the ids of the loop. It is
    // written for every loop, also as 0.
    filer->writeInt32(static_cast<AcDb::DxfCode>(97), static_cast<Adesk::Int32>(loop->ids.size()));
    for (const auto& id : loop->ids)
      filer->writeObjectId(static_cast<AcDb::DxfCode>(330), id);
  }
  filer->writeInt16(static_cast<AcDb::DxfCode>(75), static_cast<Adesk::Int16>(mStyle));
  filer->writeInt16(static_cast<AcDb::DxfCode>(76), static_cast<Adesk::Int16>(mPatternType));
  if (!solid) {
    filer->writeDouble(static_cast<AcDb::DxfCode>(52), plat::db::curve::dxfDegrees(mPatternAngle));
    // One group serves both sizes: the spacing of a user-defined pattern, the scale of the others.
    // The size that is not written comes back from DXF as 1.0.
    filer->writeDouble(static_cast<AcDb::DxfCode>(41), mPatternType == kUserDefined ? mPatternSpace : mPatternScale);
    filer->writeInt16(static_cast<AcDb::DxfCode>(77), mPatternDouble ? 1 : 0);
    // Group 78 holds 16 bits, yet all families are written after it, whatever their number. The
    // reader's nextCounted goes on past the largest count for this reason; the dashes under group
    // 79 work the same way.
    filer->writeInt16(static_cast<AcDb::DxfCode>(78), plat::int16Count(mPattern.size()));
    for (const auto& p : mPattern) {
      filer->writeDouble(static_cast<AcDb::DxfCode>(53), plat::db::curve::dxfDegrees(p.angle));
      filer->writeDouble(static_cast<AcDb::DxfCode>(43), p.baseX);
      filer->writeDouble(static_cast<AcDb::DxfCode>(44), p.baseY);
      filer->writeDouble(static_cast<AcDb::DxfCode>(45), p.offsetX);
      filer->writeDouble(static_cast<AcDb::DxfCode>(46), p.offsetY);
      filer->writeInt16(static_cast<AcDb::DxfCode>(79), plat::int16Count(p.dashes.size()));
      for (double d : p.dashes)
        filer->writeDouble(static_cast<AcDb::DxfCode>(49), d);
    }
  }
  // No seed points are kept by the hatch, so their count is always zero.
  filer->writeInt32(static_cast<AcDb::DxfCode>(98), 0);
  return filer->filerStatus();
}

// The groups are read strictly in the order dxfOutFields writes them, into locals. Every check
// that refuses the data comes before the first member of the hatch is set.
Acad::ErrorStatus AcDbHatch::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = plat::db::dxf::subclass(filer, L"AcDbHatch")) != Acad::eOk)
    return es;
  // Prefers the filer's own error, which expect has set with its message; the fixed code is used
  // only when the filer shows none.
  const auto failed = [filer]() {
    return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eInvalidDxfCode;
  };
  const auto badCount = [filer](int code) {
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: count under group code %d out of range", code);
  };
  resbuf rb;
  if (!expect(filer, 10, rb))
    return failed();
  const double elevation = rb.resval.rpoint[2];
  if (!expect(filer, 210, rb))
    return failed();
  const AcGeVector3d normal(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  if (!expect(filer, 2, rb))
    return failed();
  const std::wstring name = plat::db::dxf::text(rb);
  // Group 70 is read to keep the place and then overwritten by 71. Whether the hatch is solid
  // follows from the pattern's type and name.
  if (!expect(filer, 70, rb) || !expect(filer, 71, rb))
    return failed();
  const bool associative = rb.resval.rint != 0;
  if (!expect(filer, 91, rb))
    return failed();
  const Adesk::Int32 loopCount = rb.resval.rlong;
  if (!countOk(loopCount))
    return badCount(91);
  std::vector<std::unique_ptr<Loop>> loops;
  for (Adesk::Int32 i = 0; i < loopCount; ++i) {
    auto loop = std::make_unique<Loop>();
    if (!expect(filer, 92, rb))
      return failed();
    // The bit is split from the type, so that `type` holds the rest and `polyline` alone tells how
    // the loop is stored.
    loop->polyline = (rb.resval.rlong & kPolyline) != 0;
    loop->type = rb.resval.rlong & ~kPolyline;
    if (loop->polyline) {
      if (!expect(filer, 72, rb))
        return failed();
      const bool hasBulge = rb.resval.rint != 0;
      // Group 73 must be there, but its value is not kept: `rb` already holds group 93 when it is
      // looked at.
      if (!expect(filer, 73, rb) || !expect(filer, 93, rb))
        return failed();
      const Adesk::Int32 n = rb.resval.rlong;
      if (!countOk(n))
        return badCount(93);
      for (Adesk::Int32 k = 0; k < n; ++k) {
        if (!expect(filer, 10, rb))
          return failed();
        loop->vertices.push_back(point2d(rb));
        // Stays zero, a straight segment, when the loop's flag says that no bulges are filed.
        double bulge = 0.0;
        if (hasBulge) {
          if (!expect(filer, 42, rb))
            return failed();
          bulge = rb.resval.rreal;
        }
        loop->bulges.push_back(bulge);
      }
    } else {
      if (!expect(filer, 93, rb))
        return failed();
      const Adesk::Int32 n = rb.resval.rlong;
      if (!countOk(n))
        return badCount(93);
      for (Adesk::Int32 k = 0; k < n; ++k) {
        if (!expect(filer, 72, rb))
          return failed();
        const int edgeType = rb.resval.rint;
        if (edgeType == kLine) {
          if (!expect(filer, 10, rb))
            return failed();
          const AcGePoint2d a = point2d(rb);
          if (!expect(filer, 11, rb))
            return failed();
          loop->edges.emplace_back(new AcGeLineSeg2d(a, point2d(rb)));
        } else if (edgeType == kCirArc) {
          ArcData d;
          if (!expect(filer, 10, rb))
            return failed();
          d.centre = point2d(rb);
          if (!expect(filer, 40, rb))
            return failed();
          d.radius = rb.resval.rreal;
          if (!expect(filer, 50, rb))
            return failed();
          const double start = rb.resval.rreal;
          if (!expect(filer, 51, rb))
            return failed();
          const double end = rb.resval.rreal;
          if (!expect(filer, 73, rb))
            return failed();
          d.ccw = rb.resval.rint != 0;
          d.start = plat::db::curve::radiansFromDxf(start);
          // The distance between the angles, whichever is larger; the sense comes from group 73.
          // From 90 to 60 clockwise gives 30 degrees. Equal angles give a sweep of zero, which
          // validArc refuses.
          d.sweep = std::fabs(plat::db::curve::radiansFromDxf(end) - d.start);
          if (!validArc(d))
            return filer->setError(Acad::eInvalidDxfCode, L"\nError: invalid arc edge");
          loop->edges.emplace_back(arcFrom(d));
        } else if (edgeType == kEllArc) {
          if (!expect(filer, 10, rb))
            return failed();
          const AcGePoint2d c = point2d(rb);
          if (!expect(filer, 11, rb))
            return failed();
          const AcGeVector2d major = point2d(rb) - AcGePoint2d::kOrigin;
          double values[3] = {0.0, 0.0, 0.0};  // ratio, start, end
          // The three values stand under 40, 50 and 51: f = 0 picks 40, while f = 1 and 2 give 49
          // + f.
          for (int f = 0; f < 3; ++f) {
            if (!expect(filer, f == 0 ? 40 : 49 + f, rb))
              return failed();
            values[f] = rb.resval.rreal;
          }
          if (!expect(filer, 73, rb))
            return failed();
          const bool ccw = rb.resval.rint != 0;
          const double start = plat::db::curve::radiansFromDxf(values[1]);
          double end = plat::db::curve::radiansFromDxf(values[2]);
          // An end at or below the start belongs to the next turn. From 270 to 90 degrees becomes
          // 270 to 450, a sweep of 180, and equal angles become a full ellipse. The turn is added
          // only once; an end still below the start is refused by validEllipse.
          if (end <= start)
            end += 2.0 * M_PI;
          if (!validEllipse(c, major, values[0], start, end))
            return filer->setError(Acad::eInvalidDxfCode, L"\nError: invalid elliptical edge");
          // Above zero by the check before, so it can divide. A major axis of (3, 4) with a ratio
          // of 0.5 gives a length of 5, a direction of (0.6, 0.8) and a minor radius of 2.5.
          const double r = major.length();
          loop->edges.emplace_back(new AcGeEllipArc2d(c, major / r, perpendicular(major / r, ccw), r, r * values[0],
                                                      start, end));
        } else if (edgeType == kSpline) {
          if (!expect(filer, 94, rb))
            return failed();
          const int degree = rb.resval.rlong;
          if (!expect(filer, 73, rb))
            return failed();
          const bool rational = rb.resval.rint != 0;
          if (!expect(filer, 74, rb))
            return failed();
          const bool periodic = rb.resval.rint != 0;
          if (!expect(filer, 95, rb))
            return failed();
          const Adesk::Int32 knotCount = rb.resval.rlong;
          if (!expect(filer, 96, rb))
            return failed();
          const Adesk::Int32 pointCount = rb.resval.rlong;
          if (!countOk(knotCount) || !countOk(pointCount))
            return badCount(95);
          AcGeDoubleArray knots, weights;
          AcGePoint2dArray points;
          for (Adesk::Int32 k = 0; k < knotCount; ++k) {
            if (!expect(filer, 40, rb))
              return failed();
            knots.append(rb.resval.rreal);
          }
          for (Adesk::Int32 k = 0; k < pointCount; ++k) {
            if (!expect(filer, 10, rb))
              return failed();
            points.append(point2d(rb));
            // A curve that is not rational leaves `weights` empty, which is how splineFrom tells
            // the two apart.
            if (rational) {
              if (!expect(filer, 42, rb))
                return failed();
              weights.append(rb.resval.rreal);
            }
          }
          Adesk::Int32 fitCount = 0;
          // In older files the next 97 is the loop's count of ids. Reading it here would take the
          // ids for fit points and lose the place, so the release has to be asked first.
          if (plat::db::dxf::release(filer) >= AcDb::kDHL_1024) {  // fit data came with release 2010
            if (!expect(filer, 97, rb))
              return failed();
            fitCount = rb.resval.rlong;
          }
          if (!countOk(fitCount))
            return badCount(97);
          FitData fit;
          for (Adesk::Int32 k = 0; k < fitCount; ++k) {
            if (!expect(filer, 11, rb))
              return failed();
            fit.points.append(point2d(rb));
          }
          // The tangents may be missing even with fit points, but a start tangent must be followed
          // by the end tangent.
          if (fitCount > 0 && optional(filer, 12, rb)) {
            fit.start = point2d(rb) - AcGePoint2d::kOrigin;
            if (!expect(filer, 13, rb))
              return failed();
            fit.end = point2d(rb) - AcGePoint2d::kOrigin;
          }
          AcGeNurbCurve2d* spline = splineFrom(degree, periodic, knots, points, weights);
          if (spline == nullptr)
            return filer->setError(Acad::eInvalidDxfCode, L"\nError: invalid spline edge");
          spline->keepFitData(fit.points, fit.start, fit.end);
          loop->edges.emplace_back(spline);
        } else {
          return filer->setError(Acad::eInvalidDxfCode, L"\nError: unsupported hatch edge type %d", edgeType);
        }
        loop->edgeTypes.push_back(edgeType);
      }
    }
    if (!expect(filer, 97, rb))
      return failed();
    const Adesk::Int32 ids = rb.resval.rlong;
    if (!countOk(ids))
      return badCount(97);
    for (Adesk::Int32 k = 0; k < ids; ++k) {
      if (!expect(filer, 330, rb))
        return failed();
      loop->ids.push_back(plat::db::dxf::id(rb));
    }
    loops.push_back(std::move(loop));
  }
  if (!expect(filer, 75, rb))
    return failed();
  const int style = rb.resval.rint;
  if (!expect(filer, 76, rb))
    return failed();
  const int type = rb.resval.rint;
  if (style < kNormal || style > kIgnore || type < kUserDefined || type > kCustomDefined || normal.isZeroLength())
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: hatch style, pattern type or normal invalid");
  // Defaults for a hatch without pattern groups. Scale and spacing have to be positive, or the
  // check at the end would refuse every solid hatch.
  double angle = 0.0, scale = 1.0, space = 1.0;
  bool isDouble = false;
  std::vector<PatternLine> pattern;
  // Group 52 opens the pattern part. When it is absent the whole part is skipped; when it is
  // there, the groups after it up to the families are required.
  if (optional(filer, 52, rb)) {
    angle = plat::db::curve::radiansWithinTurnFromDxf(rb.resval.rreal);
    if (!expect(filer, 41, rb))
      return failed();
    (type == kUserDefined ? space : scale) = rb.resval.rreal;
    if (!expect(filer, 77, rb))
      return failed();
    isDouble = rb.resval.rint != 0;
    if (!expect(filer, 78, rb))
      return failed();
    const int lines = rb.resval.rint;
    if (lines < 0)
      return badCount(78);
    // Ends after the counted families, or on an error, and the check of the status after the loop
    // tells which. A group 53 begins each family, so at the largest count further families are
    // known by it.
    for (int i = 0; nextCounted(filer, 53, i, lines, rb); ++i) {
      PatternLine p;
      p.angle = plat::db::curve::radiansWithinTurnFromDxf(rb.resval.rreal);
      // Codes 43 to 46 in their order, so that 43 + f always belongs to the field at index f.
      double* fields[4] = {&p.baseX, &p.baseY, &p.offsetX, &p.offsetY};
      for (int f = 0; f < 4; ++f) {
        if (!expect(filer, 43 + f, rb))
          return failed();
        *fields[f] = rb.resval.rreal;
      }
      if (!expect(filer, 79, rb))
        return failed();
      const int dashes = rb.resval.rint;
      if (dashes < 0)
        return badCount(79);
      for (int k = 0; nextCounted(filer, 49, k, dashes, rb); ++k)
        p.dashes.push_back(rb.resval.rreal);
      // The loop over the dashes also ends on an error; without this check a family cut short
      // would be kept.
      if (filer->filerStatus() != Acad::eOk)
        return failed();
      pattern.push_back(std::move(p));
    }
    if (filer->filerStatus() != Acad::eOk)
      return failed();
  }
  optional(filer, 47, rb);  // pixel size of other programs
  // Seed points are read only to get past them. Their count is still checked, since it drives the
  // loop.
  if (optional(filer, 98, rb)) {
    const Adesk::Int32 seeds = rb.resval.rlong;
    if (!countOk(seeds))
      return badCount(98);
    for (Adesk::Int32 k = 0; k < seeds; ++k)
      if (!expect(filer, 10, rb))
        return failed();
  }
  // Gradient and other groups other programs add are read over.
  while (plat::db::dxf::next(filer, rb)) {
  }
  // Checked once for both sizes, whether they came from the file or are still the defaults.
  if (!patternSizesOk(scale, space))
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: pattern scale or spacing not positive");
  // From here on the hatch changes; the loops and the pattern are moved in and not copied.
  mNormal = plat::db::ent::unitAlong(normal);
  mElevation = elevation;
  mAssociative = associative;
  mPatternType = static_cast<HatchPatternType>(type);
  mPatternName = name;
  mPatternAngle = angle;
  mPatternScale = scale;
  mPatternSpace = space;
  mPatternDouble = isDouble;
  mStyle = static_cast<HatchStyle>(style);
  mPattern = std::move(pattern);
  mLoops = std::move(loops);
  // The lines of the former boundary no longer fit. DXF does not tell whether the hatch had been
  // evaluated, so the list stays empty until evaluateHatch is called.
  mLines.clear();
  return filer->filerStatus();
}
