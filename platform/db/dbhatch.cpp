/*
 * Holds a hatch as 2D loops placed in the world by a normal and an elevation, and draws it as one
 * filled shell or as pattern lines. Setters that shape the pattern rebuild its line families from
 * the stored settings and drop the hatch lines made from the old ones. Drawing uses the stored
 * lines if there are some; otherwise it computes them from the loops and does not keep them. A
 * transform changes loops, families, settings, normal and elevation together, after the tests that
 * can refuse it.
 */
#include "db/dbhatch.h"

#include "db/dbopen.h"
#include "dbextents.h"
#include "dxfhelp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "ge/gearc2d.h"
#include "ge/geell2d.h"
#include "ge/geintrvl.h"
#include "ge/gelnsg2d.h"
#include "ge/gemat2d.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "chainboxes.h"
#include "hatchloop.h"
#include "stdenthelp.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbHatch)

namespace chain = plat::db::chain;

namespace {

// Arcs are drawn in steps of at most this angle.
constexpr double kArcStep = M_PI / 32.0;

// Letter case is ignored, but both strings must end together, so "SOL" does not match "SOLID".
bool sameName(const std::wstring& a, const wchar_t* b)
{
  std::size_t i = 0;
  for (; i < a.size() && b[i] != L'\0'; ++i)
    if (std::towupper(a[i]) != std::towupper(b[i]))
      return false;
  return i == a.size() && b[i] == L'\0';
}

// The elevation shift acts first, in hatch coordinates, so it runs along the normal: with normal
// (0, 0, -1) and elevation 5, the hatch origin lands at (0, 0, -5).
AcGeMatrix3d ocsToWorld(const AcGeVector3d& normal, double elevation)
{
  AcGeMatrix3d m;
  m.setToPlaneToWorld(normal);
  return m * AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, elevation));
}

}  // namespace

using plat::db::hatch::LineList;
using plat::db::hatch::Selected;
using plat::db::hatch::patternLines;
using plat::db::hatch::selectLoops;

// The hatch.

AcDbHatch::AcDbHatch()
{
  rebuildPatternLines();
}

AcDbHatch::~AcDbHatch() = default;

AcGeVector3d AcDbHatch::normal() const
{
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbHatch::setNormal(const AcGeVector3d& normal)
{
  // A zero vector has no direction to normalize. The test comes before the object is opened for
  // writing, so a refused value changes nothing; the other setters keep the same order.
  if (normal.isZeroLength() || !std::isfinite(normal.length()))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = normal.normal();
  return Acad::eOk;
}

double AcDbHatch::elevation() const
{
  assertReadEnabled();
  return mElevation;
}

Acad::ErrorStatus AcDbHatch::setElevation(double elevation)
{
  if (!std::isfinite(elevation))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mElevation = elevation;
  return Acad::eOk;
}

bool AcDbHatch::associative() const
{
  assertReadEnabled();
  return mAssociative;
}

Acad::ErrorStatus AcDbHatch::setAssociative(bool isAssociative)
{
  assertWriteEnabled();
  mAssociative = isAssociative;
  return Acad::eOk;
}

AcDbHatch::HatchPatternType AcDbHatch::patternType() const
{
  assertReadEnabled();
  return mPatternType;
}

const ACHAR* AcDbHatch::patternName() const
{
  assertReadEnabled();
  return mPatternName.c_str();
}

Acad::ErrorStatus AcDbHatch::setPattern(HatchPatternType patType, const ACHAR* patName)
{
  // The range test relies on kUserDefined being the lowest pattern type and kCustomDefined the
  // highest.
  if (patName == nullptr || patType < kUserDefined || patType > kCustomDefined)
    return Acad::eInvalidInput;
  const std::wstring name(patName);
  if (patType == kPreDefined && !sameName(name, L"SOLID") && !sameName(name, L"ANSI31"))
    return Acad::eInvalidInput;
  if (patType == kCustomDefined)
    return Acad::eInvalidInput;  // the platform reads no pattern files
  assertWriteEnabled();
  mPatternType = patType;
  mPatternName = name;
  // isSolidFill() and rebuildPatternLines() compare predefined names exactly, so "solid" must be
  // stored as "SOLID". User-defined names keep their spelling.
  if (patType == kPreDefined)
    std::transform(mPatternName.begin(), mPatternName.end(), mPatternName.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  rebuildPatternLines();
  return Acad::eOk;
}

double AcDbHatch::patternAngle() const
{
  assertReadEnabled();
  return mPatternAngle;
}

Acad::ErrorStatus AcDbHatch::setPatternAngle(double angle)
{
  if (!std::isfinite(angle))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mPatternAngle = angle;
  rebuildPatternLines();
  return Acad::eOk;
}

double AcDbHatch::patternScale() const
{
  assertReadEnabled();
  return mPatternScale;
}

Acad::ErrorStatus AcDbHatch::setPatternScale(double scale)
{
  // Written as a negated comparison so that NaN is refused as well as zero and negative scales.
  if (!(scale > 0.0) || !std::isfinite(scale))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mPatternScale = scale;
  rebuildPatternLines();
  return Acad::eOk;
}

double AcDbHatch::patternSpace() const
{
  assertReadEnabled();
  return mPatternSpace;
}

Acad::ErrorStatus AcDbHatch::setPatternSpace(double space)
{
  if (!(space > 0.0) || !std::isfinite(space))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mPatternSpace = space;
  rebuildPatternLines();
  return Acad::eOk;
}

bool AcDbHatch::patternDouble() const
{
  assertReadEnabled();
  return mPatternDouble;
}

Acad::ErrorStatus AcDbHatch::setPatternDouble(bool isDouble)
{
  assertWriteEnabled();
  mPatternDouble = isDouble;
  rebuildPatternLines();
  return Acad::eOk;
}

bool AcDbHatch::isSolidFill() const
{
  assertReadEnabled();
  // The type counts as well as the name: a user-defined pattern called SOLID is still drawn with
  // lines.
  return mPatternType == kPreDefined && mPatternName == L"SOLID";
}

AcDbHatch::HatchStyle AcDbHatch::hatchStyle() const
{
  assertReadEnabled();
  return mStyle;
}

Acad::ErrorStatus AcDbHatch::setHatchStyle(HatchStyle hstyle)
{
  if (hstyle < kNormal || hstyle > kIgnore)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mStyle = hstyle;
  // The style decides which loops are selected, so stored lines no longer fit. The line families
  // do not depend on it and stay.
  clearHatchLines();
  return Acad::eOk;
}

void AcDbHatch::clearHatchLines()
{
  mLines.clear();
}

// The line families of the pattern with the hatch's angle and scale.
void AcDbHatch::rebuildPatternLines()
{
  clearHatchLines();
  mPattern.clear();
  // The offset from one line to the next is at right angles to the line and as long as the
  // spacing: angle 0 and spacing 2 give (0, 2), a quarter turn gives (-2, 0).
  const auto family = [this](double angle, double spacing) {
    PatternLine line;
    line.angle = angle;
    line.offsetX = -std::sin(angle) * spacing;
    line.offsetY = std::cos(angle) * spacing;
    mPattern.push_back(line);
  };
  // A solid fill matches neither branch and ends with no families, so numPatternDefinitions() is 0
  // for it.
  if (mPatternType == kUserDefined) {
    family(mPatternAngle, mPatternSpace);
    if (mPatternDouble)
      family(mPatternAngle + M_PI / 2.0, mPatternSpace);
  } else if (mPatternType == kPreDefined && mPatternName == L"ANSI31") {
    // ANSI31 is one family at 45 degrees to the pattern angle; at scale 2 its lines are 0.25
    // apart. The pattern space plays no part here, just as the scale plays none for user-defined
    // patterns.
    family(mPatternAngle + M_PI / 4.0, 0.125 * mPatternScale);
  }
}

int AcDbHatch::numPatternDefinitions() const
{
  assertReadEnabled();
  return static_cast<int>(mPattern.size());
}

Acad::ErrorStatus AcDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY,
                                                    double& offsetX, double& offsetY, AcGeDoubleArray& dashes) const
{
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(mPattern.size()))
    return Acad::eInvalidIndex;
  const PatternLine& p = mPattern[static_cast<std::size_t>(index)];
  angle = p.angle;
  baseX = p.baseX;
  baseY = p.baseY;
  offsetX = p.offsetX;
  offsetY = p.offsetY;
  // Emptied first, so an array used for several calls does not gather dashes of earlier families.
  dashes.setLogicalLength(0);
  for (double d : p.dashes)
    dashes.append(d);
  return Acad::eOk;
}

Adesk::Boolean AcDbHatch::isPlanar() const
{
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbHatch::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  // The elevation is already in the point's z, so the matrix is made with 0; passing it there too
  // would count it twice.
  plane = AcGePlane(AcGePoint3d(0.0, 0.0, mElevation).transformBy(ocsToWorld(mNormal, 0.0)), mNormal);
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

void AcDbHatch::getEcs(AcGeMatrix3d& retVal) const
{
  assertReadEnabled();
  // Only the axes are given; the elevation is not part of this matrix.
  retVal.setToPlaneToWorld(mNormal);
}

Adesk::Boolean AcDbHatch::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  AcGiWorldGeometry& geometry = worldDraw->geometry();
  // From here all points are given with z = 0. The push must be matched by the pop at the end, so
  // a stop request breaks out of the loop below instead of returning.
  geometry.pushModelTransform(ocsToWorld(mNormal, mElevation));
  bool stop = false;
  if (isSolidFill()) {
    // One shell: each loop at an even depth a face, the loops right inside
    // it its holes.
    const Selected sel = selectLoops(mLoops, mStyle);
    std::vector<AcGePoint3d> vertices;
    // The shell's face list holds a vertex count and then the indices, with a negative count for a
    // hole in the face before it. A square with a triangular hole reads 4, 0, 1, 2, 3, -3, 4, 5,
    // 6.
    std::vector<Adesk::Int32> faces;
    // Kept index for index with the chains and depths, so outlines too short to draw are skipped
    // later, not removed.
    std::vector<std::vector<AcGePoint2d>> outlines(sel.chains.size());
    for (std::size_t i = 0; i < sel.chains.size(); ++i)
      chain::outline(sel.chains[i], kArcStep, outlines[i]);
    const auto addLoop = [&](std::size_t i, bool hole) {
      const auto count = static_cast<Adesk::Int32>(outlines[i].size());
      faces.push_back(hole ? -count : count);
      for (const auto& p : outlines[i]) {
        faces.push_back(static_cast<Adesk::Int32>(vertices.size()));
        vertices.emplace_back(p.x, p.y, 0.0);
      }
    };
    // Only loops starting inside a face's box can be its holes.
    const chain::ChainBoxes boxes(sel.chains);
    // With three loops nested in each other, depth 0 is a face with depth 1 as its hole, and depth
    // 2 starts a new face. Holes must follow their own face directly.
    for (std::size_t i = 0; i < sel.chains.size(); ++i) {
      if (sel.depth[i] % 2 != 0 || outlines[i].size() < 3)
        continue;
      addLoop(i, false);
      // The boxes only narrow the candidates. The exact test takes the first point of the inner
      // loop as standing for the whole loop.
      for (std::size_t j : boxes.startingWithin(i))
        if (sel.depth[j] == sel.depth[i] + 1 && outlines[j].size() >= 3 &&
            chain::contains(sel.chains[i], sel.chains[j][0].a))
          addLoop(j, true);
    }
    if (!faces.empty()) {
      AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
      const AcGiFillType oldFill = traits.fillType();
      traits.setFillType(kAcGiFillAlways);
      stop = geometry.shell(static_cast<Adesk::UInt32>(vertices.size()), vertices.data(),
                            static_cast<Adesk::UInt32>(faces.size()), faces.data());
      // Put back so that what is drawn next with these traits keeps its own fill type.
      traits.setFillType(oldFill);
    }
  } else {
    LineList computed;
    const LineList* lines = &mLines;
    if (mLines.empty() && !mLoops.empty()) {
      patternLines(selectLoops(mLoops, mStyle), mPattern, computed);
      lines = &computed;
    }
    for (const auto& line : *lines) {
      const AcGePoint3d pts[2] = {AcGePoint3d(line.first.x, line.first.y, 0.0),
                                  AcGePoint3d(line.second.x, line.second.y, 0.0)};
      // A true answer from the geometry asks for drawing to stop.
      if ((stop = geometry.polyline(2, pts)))
        break;
    }
  }
  geometry.popModelTransform();
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbHatch::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  AcDbExtents result;
  const AcGeMatrix3d toWorld = ocsToWorld(mNormal, mElevation);
  bool any = false;
  // All four corners of each loop's box are needed, since the plane's axes may be turned against
  // the world's. A unit square turned by 45 degrees has two opposite corners on one vertical line,
  // which alone would give a box without width. The result can be larger than the tightest box.
  for (const auto& loop : mLoops) {
    const chain::Chain c = loop->chain();
    if (c.empty())
      continue;
    AcGePoint2d lo, hi;
    chain::bounds(c, lo, hi);
    result.addPoint(AcGePoint3d(lo.x, lo.y, 0.0).transformBy(toWorld));
    result.addPoint(AcGePoint3d(hi.x, lo.y, 0.0).transformBy(toWorld));
    result.addPoint(AcGePoint3d(hi.x, hi.y, 0.0).transformBy(toWorld));
    result.addPoint(AcGePoint3d(lo.x, hi.y, 0.0).transformBy(toWorld));
    any = true;
  }
  // With no loop to measure, the caller's extents stay untouched.
  if (!any)
    return Acad::eInvalidExtents;
  extents = result;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::subTransformBy(const AcGeMatrix3d& xform)
{
  const AcGeMatrix3d from = ocsToWorld(mNormal, 0.0);
  const AcGeVector3d x2 = AcGeVector3d(AcGeVector3d::kXAxis).transformBy(xform * from);
  const AcGeVector3d y2 = AcGeVector3d(AcGeVector3d::kYAxis).transformBy(xform * from);
  // The new normal comes from the transformed axes, so a mirror shows up as a flipped normal:
  // negating world X takes x2 to (-1, 0, 0), and the normal turns from (0, 0, 1) to (0, 0, -1).
  // The length is zero when the plane collapses to a line or a point.
  const AcGeVector3d n2 = x2.crossProduct(y2);
  if (n2.length() <= 0.0)
    return Acad::eInvalidInput;
  const AcGeVector3d newNormal = n2.normal();
  AcGeMatrix3d toNew;
  toNew.setToWorldToPlane(newNormal);
  const AcGeMatrix3d q = toNew * xform * from;  // old hatch coordinates to new ones
  // The 2D part and the new elevation.
  AcGeMatrix2d m2;
  m2(0, 0) = q(0, 0);
  m2(0, 1) = q(0, 1);
  m2(1, 0) = q(1, 0);
  m2(1, 1) = q(1, 1);
  // The loops lie at z = mElevation, not 0, so that height's share of the third column goes into
  // the 2D shift. For the new elevation, a move by 3 along the normal takes elevation 2 to 3 + 1 *
  // 2 = 5.
  m2(0, 2) = q(0, 3) + q(0, 2) * mElevation;
  m2(1, 2) = q(1, 3) + q(1, 2) * mElevation;
  const double newElevation = q(2, 3) + q(2, 2) * mElevation;
  const double det = m2(0, 0) * m2(1, 1) - m2(0, 1) * m2(1, 0);
  const double sx = std::hypot(m2(0, 0), m2(1, 0)), sy = std::hypot(m2(0, 1), m2(1, 1));
  const double dot = m2(0, 0) * m2(0, 1) + m2(1, 0) * m2(1, 1);
  // True when both axes are stretched alike and stay at right angles. The tolerances are relative,
  // so the size of the scale does not matter.
  const bool similar = std::fabs(sx - sy) <= 1e-10 * std::max(sx, sy) && std::fabs(dot) <= 1e-10 * sx * sy;
  bool hasArcs = false;
  for (const auto& loop : mLoops) {
    for (const auto& piece : loop->chain())
      hasArcs = hasArcs || piece.bulge != 0.0;
    for (int type : loop->edgeTypes)
      hasArcs = hasArcs || type == kEllArc;
  }
  // Unequal scaling would turn a circular arc into an elliptical one, which a bulge cannot
  // express. The negated comparison also refuses a NaN determinant.
  if (!(std::fabs(det) > 0.0) || (hasArcs && !similar))
    return Acad::eInvalidInput;
  // Nothing has been changed up to here; from here on the members are rewritten one after another.
  assertWriteEnabled();
  const bool hadLines = !mLines.empty();
  for (auto& loop : mLoops) {
    for (std::size_t i = 0; i < loop->vertices.size(); ++i) {
      loop->vertices[i].transformBy(m2);
      if (det < 0.0)
        loop->bulges[i] = -loop->bulges[i];
    }
    for (auto& edge : loop->edges)
      edge->transformBy(m2);
    // The edge view and the cached pieces were made from the old coordinates and must be built
    // anew.
    loop->edgeView.clear();
    loop->pieceCacheValid = false;
  }
  // The pattern turns and scales with the hatch.
  const double scale = std::sqrt(std::fabs(det));
  const double turn = std::atan2(m2(1, 0), m2(0, 0));
  for (auto& p : mPattern) {
    const AcGePoint2d base = AcGePoint2d(p.baseX, p.baseY).transformBy(m2);
    AcGeVector2d dir(std::cos(p.angle), std::sin(p.angle));
    AcGeVector2d off(p.offsetX, p.offsetY);
    // Directions and offsets take only the 2 by 2 part; the shift applies to the base point alone.
    dir = AcGeVector2d(m2(0, 0) * dir.x + m2(0, 1) * dir.y, m2(1, 0) * dir.x + m2(1, 1) * dir.y);
    off = AcGeVector2d(m2(0, 0) * off.x + m2(0, 1) * off.y, m2(1, 0) * off.x + m2(1, 1) * off.y);
    p.angle = std::atan2(dir.y, dir.x);
    p.baseX = base.x;
    p.baseY = base.y;
    p.offsetX = off.x;
    p.offsetY = off.y;
    // The direction had length 1 before the transform, so its length now is the stretch along the
    // line: at scale 2 a dash of 0.5 becomes 1.
    for (double& d : p.dashes)
      d *= dir.length();
  }
  // Later setters rebuild the families from these settings, so they have to carry the turn and the
  // scale as well.
  mPatternAngle += turn;
  mPatternScale *= scale;
  mPatternSpace *= scale;
  mNormal = newNormal;
  mElevation = newElevation;
  mLines.clear();
  // Lines are made again only if some were stored before, and only now that loops and families are
  // both in new coordinates. If that fails, the list stays empty and drawing computes them.
  if (hadLines) {
    LineList lines;
    if (patternLines(selectLoops(mLoops, mStyle), mPattern, lines) == Acad::eOk)
      mLines = std::move(lines);
  }
  return Acad::eOk;
}
