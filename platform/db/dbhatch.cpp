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
#include "hatchloop.h"
#include "stdenthelp.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbHatch)

namespace chain = plat::db::chain;

namespace {

constexpr double kDegree = M_PI / 180.0;
// Pattern lines of one evaluation at most; denser patterns are refused.
constexpr std::size_t kMaxLines = 1000000;
// Arcs are drawn in steps of at most this angle.
constexpr double kArcStep = M_PI / 32.0;

bool sameName(const std::wstring& a, const wchar_t* b)
{
  std::size_t i = 0;
  for (; i < a.size() && b[i] != L'\0'; ++i)
    if (std::towupper(a[i]) != std::towupper(b[i]))
      return false;
  return i == a.size() && b[i] == L'\0';
}

AcGeMatrix3d ocsToWorld(const AcGeVector3d& normal, double elevation)
{
  AcGeMatrix3d m;
  m.setToPlaneToWorld(normal);
  return m * AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, elevation));
}

}  // namespace

// Loops.

chain::Chain AcDbHatch::Loop::chain() const
{
  if (pieceCacheValid)
    return pieceCache;
  chain::Chain pieces;
  if (polyline) {
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
      const AcGePoint2d& a = vertices[i];
      const AcGePoint2d& b = vertices[(i + 1) % n];
      if (a == b && n > 1)
        continue;
      pieces.push_back({a, b, i < bulges.size() ? bulges[i] : 0.0});
    }
    return pieces;
  }
  for (const auto& edge : edges)
    plat::db::hatch::appendEdgePieces(*edge, pieces);
  pieceCache = pieces;
  pieceCacheValid = true;
  return pieces;
}

double AcDbHatch::Loop::signedArea() const
{
  if (polyline)
    return chain::signedArea(chain());
  double area = 0.0;
  for (const auto& edge : edges) {
    if (edge->type() != AcGe::kEllipArc2d && edge->type() != AcGe::kNurbCurve2d) {
      chain::Chain pieces;
      plat::db::hatch::appendEdgePieces(*edge, pieces);
      area += chain::signedArea(pieces);  // the pieces' terms add up over a loop
      continue;
    }
    // Half the integral of x dy - y dx along the edge (Gauss-Legendre).
    static constexpr double gx[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                     0.9602898564975363};
    static constexpr double gw[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                     0.1012285362903763};
    AcGeInterval iv;
    edge->getInterval(iv);
    const double lo = iv.lowerBound(), hi = iv.upperBound();
    const auto f = [&edge](double t) {
      AcGeVector2dArray d;
      const AcGePoint2d p = edge->evalPoint(t, 1, d);
      return 0.5 * (p.x * d[0].y - p.y * d[0].x);
    };
    constexpr int kPieces = 256;
    for (int i = 0; i < kPieces; ++i) {
      const double a = lo + (hi - lo) * i / kPieces, b = lo + (hi - lo) * (i + 1) / kPieces;
      const double c = 0.5 * (a + b), h = 0.5 * (b - a);
      for (int k = 0; k < 4; ++k)
        area += h * gw[k] * (f(c - h * gx[k]) + f(c + h * gx[k]));
    }
  }
  return area;
}

std::unique_ptr<AcDbHatch::Loop> AcDbHatch::Loop::copy() const
{
  auto result = std::make_unique<Loop>();
  result->type = type;
  result->polyline = polyline;
  result->vertices = vertices;
  result->bulges = bulges;
  for (const auto& e : edges)
    result->edges.emplace_back(static_cast<AcGeCurve2d*>(e->copy()));
  result->edgeTypes = edgeTypes;
  result->ids = ids;
  return result;
}

namespace plat::db::hatch {

void appendEdgePieces(const AcGeCurve2d& edge, chain::Chain& pieces)
{
  if (edge.type() == AcGe::kLineSeg2d) {
    const auto& line = static_cast<const AcGeLineSeg2d&>(edge);
    pieces.push_back({line.startPoint(), line.endPoint(), 0.0});
    return;
  }
  if (edge.type() == AcGe::kEllipArc2d || edge.type() == AcGe::kNurbCurve2d) {
    // Straight steps within a ten-millionth of the edge's size.
    AcGeInterval iv;
    edge.getInterval(iv);
    AcGePoint2dArray coarse;
    edge.getSamplePoints(17, coarse);
    double size = 0.0;
    for (int i = 1; i < coarse.length(); ++i)
      size = std::max(size, coarse[0].distanceTo(coarse[i]));
    AcGePoint2dArray pts;
    AcGeDoubleArray params;
    edge.getSamplePoints(iv.lowerBound(), iv.upperBound(), std::max(size, 1e-300) * 1e-7, pts, params);
    for (int i = 0; i + 1 < pts.length(); ++i)
      if (pts[i] != pts[i + 1])
        pieces.push_back({pts[i], pts[i + 1], 0.0});
    return;
  }
  if (edge.type() != AcGe::kCircArc2d)
    return;
  const auto& arc = static_cast<const AcGeCircArc2d&>(edge);
  const double sweep = arc.endAng() - arc.startAng();
  const double sign = arc.isClockWise() ? -1.0 : 1.0;
  if (sweep >= 2.0 * M_PI - 1e-12) {
    const AcGePoint2d s = arc.startPoint();
    const AcGePoint2d m = arc.evalPoint(arc.startAng() + M_PI);
    pieces.push_back({s, m, sign});
    pieces.push_back({m, s, sign});
    return;
  }
  pieces.push_back({arc.startPoint(), arc.endPoint(), sign * std::tan(sweep / 4.0)});
}

}  // namespace plat::db::hatch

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
  const auto family = [this](double angle, double spacing) {
    PatternLine line;
    line.angle = angle;
    line.offsetX = -std::sin(angle) * spacing;
    line.offsetY = std::cos(angle) * spacing;
    mPattern.push_back(line);
  };
  if (mPatternType == kUserDefined) {
    family(mPatternAngle, mPatternSpace);
    if (mPatternDouble)
      family(mPatternAngle + M_PI / 2.0, mPatternSpace);
  } else if (mPatternType == kPreDefined && mPatternName == L"ANSI31") {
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
  dashes.setLogicalLength(0);
  for (double d : p.dashes)
    dashes.append(d);
  return Acad::eOk;
}

int AcDbHatch::numLoops() const
{
  assertReadEnabled();
  return static_cast<int>(mLoops.size());
}

Adesk::Int32 AcDbHatch::loopTypeAt(int loopIndex) const
{
  assertReadEnabled();
  if (loopIndex < 0 || loopIndex >= static_cast<int>(mLoops.size()))
    return 0;
  const Loop& loop = *mLoops[static_cast<std::size_t>(loopIndex)];
  return loop.polyline ? (loop.type | kPolyline) : loop.type;
}

namespace {

Acad::ErrorStatus makePolylineLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                   const AcGeDoubleArray& bulges, std::unique_ptr<AcDbHatch::Loop>& loop)
{
  if (vertices.length() < 2 || (bulges.length() != 0 && bulges.length() != vertices.length()))
    return Acad::eInvalidInput;
  auto result = std::make_unique<AcDbHatch::Loop>();
  result->type = loopType & ~AcDbHatch::kPolyline;
  result->polyline = true;
  for (int i = 0; i < vertices.length(); ++i) {
    const AcGePoint2d& p = vertices[i];
    const double b = bulges.length() != 0 ? bulges[i] : 0.0;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(b))
      return Acad::eInvalidInput;
    result->vertices.push_back(p);
    result->bulges.push_back(b);
  }
  // A closing vertex equal to the first is implied.
  if (result->vertices.size() > 2 && result->vertices.back() == result->vertices.front()) {
    result->vertices.pop_back();
    result->bulges.pop_back();
  }
  if (result->chain().size() < 2 && !(result->chain().size() == 1 && result->chain()[0].bulge != 0.0))
    return Acad::eInvalidInput;
  loop = std::move(result);
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                        const AcGeDoubleArray& bulges)
{
  return insertLoopAt(static_cast<int>(mLoops.size()), loopType, vertices, bulges);
}

Acad::ErrorStatus AcDbHatch::insertLoopAt(int loopIndex, Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                          const AcGeDoubleArray& bulges)
{
  if (loopIndex < 0 || loopIndex > static_cast<int>(mLoops.size()))
    return Acad::eInvalidIndex;
  std::unique_ptr<Loop> loop;
  const Acad::ErrorStatus es = makePolylineLoop(loopType, vertices, bulges, loop);
  if (es != Acad::eOk)
    return es;
  assertWriteEnabled();
  mLoops.insert(mLoops.begin() + loopIndex, std::move(loop));
  clearHatchLines();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcGeVoidPointerArray& edgePtrs,
                                        const AcGeIntArray& edgeTypes)
{
  if (edgePtrs.length() == 0 || edgePtrs.length() != edgeTypes.length())
    return Acad::eInvalidInput;
  for (int i = 0; i < edgePtrs.length(); ++i) {
    const auto* edge = static_cast<const AcGeCurve2d*>(edgePtrs[i]);
    if (edge == nullptr)
      return Acad::eInvalidInput;
    const bool matches = (edgeTypes[i] == kLine && edge->type() == AcGe::kLineSeg2d) ||
                         (edgeTypes[i] == kCirArc && edge->type() == AcGe::kCircArc2d) ||
                         (edgeTypes[i] == kEllArc && edge->type() == AcGe::kEllipArc2d) ||
                         (edgeTypes[i] == kSpline && edge->type() == AcGe::kNurbCurve2d);
    if (!matches)
      return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  auto loop = std::make_unique<Loop>();
  loop->type = loopType & ~kPolyline;
  for (int i = 0; i < edgePtrs.length(); ++i) {
    loop->edges.emplace_back(static_cast<AcGeCurve2d*>(edgePtrs[i]));
    loop->edgeTypes.push_back(edgeTypes[i]);
  }
  mLoops.push_back(std::move(loop));
  clearHatchLines();
  return Acad::eOk;
}

namespace {

// The loop that boundary objects close: a polyline loop for one closed
// polyline, otherwise edges. `entities` holds the objects in id order.
Acad::ErrorStatus loopFromObjects(const std::vector<const AcDbEntity*>& entities, const AcGeVector3d& normal,
                                  std::unique_ptr<AcDbHatch::Loop>& out)
{
  std::vector<chain::Chain> parts;
  bool singlePolyline = false;
  for (const AcDbEntity* entity : entities) {
    chain::Chain pieces;
    bool isPolyline = false;
    const Acad::ErrorStatus es = plat::db::hatch::curvePieces(entity, normal, pieces, isPolyline);
    if (es != Acad::eOk)
      return es;
    singlePolyline = isPolyline && entities.size() == 1;
    parts.push_back(std::move(pieces));
  }
  std::size_t used = 0;
  const std::vector<chain::Chain> loops = chain::closeLoops(parts, 1e-8, used);
  if (loops.size() != 1 || used != parts.size())
    return Acad::eInvalidInput;  // the objects do not form one closed loop
  auto loop = std::make_unique<AcDbHatch::Loop>();
  if (singlePolyline) {
    loop->polyline = true;
    for (const auto& p : loops[0]) {
      loop->vertices.push_back(p.a);
      loop->bulges.push_back(p.bulge);
    }
  } else {
    for (const auto& p : loops[0]) {
      if (p.bulge == 0.0) {
        loop->edges.emplace_back(new AcGeLineSeg2d(p.a, p.b));
        loop->edgeTypes.push_back(AcDbHatch::kLine);
      } else {
        loop->edges.emplace_back(new AcGeCircArc2d(p.a, p.b, p.bulge, Adesk::kFalse));
        loop->edgeTypes.push_back(AcDbHatch::kCirArc);
      }
    }
  }
  out = std::move(loop);
  return Acad::eOk;
}

// Opens the objects of ids for read, except `given` (already at hand),
// and closes them again on destruction.
class OpenedObjects {
public:
  OpenedObjects(const std::vector<AcDbObjectId>& ids, const AcDbObject* given) : mStatus(Acad::eOk)
  {
    for (const AcDbObjectId& id : ids) {
      if (given != nullptr && id == given->objectId()) {
        mEntities.push_back(AcDbEntity::cast(given));
        if (mEntities.back() == nullptr)
          mStatus = Acad::eInvalidInput;
        continue;
      }
      AcDbEntity* entity = nullptr;
      const Acad::ErrorStatus es = acdbOpenAcDbEntity(entity, id, AcDb::kForRead);
      if (es != Acad::eOk) {
        mStatus = es;
        return;
      }
      mOpened.push_back(entity);
      mEntities.push_back(entity);
    }
  }
  ~OpenedObjects()
  {
    for (AcDbEntity* e : mOpened)
      e->close();
  }
  OpenedObjects(const OpenedObjects&) = delete;
  OpenedObjects& operator=(const OpenedObjects&) = delete;

  Acad::ErrorStatus status() const { return mStatus; }
  const std::vector<const AcDbEntity*>& entities() const { return mEntities; }

private:
  Acad::ErrorStatus mStatus;
  std::vector<const AcDbEntity*> mEntities;
  std::vector<AcDbEntity*> mOpened;
};

}  // namespace

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& dbObjIds)
{
  if (dbObjIds.length() == 0)
    return Acad::eInvalidInput;
  const std::vector<AcDbObjectId> ids(dbObjIds.begin(), dbObjIds.end());
  std::unique_ptr<Loop> loop;
  {
    const OpenedObjects objects(ids, nullptr);
    if (objects.status() != Acad::eOk)
      return objects.status();
    const Acad::ErrorStatus es = loopFromObjects(objects.entities(), mNormal, loop);
    if (es != Acad::eOk)
      return es;
  }
  assertWriteEnabled();
  loop->type = loopType & ~kPolyline;
  loop->ids = ids;
  mLoops.push_back(std::move(loop));
  clearHatchLines();
  return Acad::eOk;
}

// An associative hatch follows its boundary objects: when one of them
// changes, the loops made from it are made again (pattern lines included);
// a loop the objects no longer close, or an erased boundary object, ends
// the associativity.
void AcDbHatch::modified(const AcDbObject* dbObj)
{
  AcDbEntity::modified(dbObj);
  if (!mAssociative || dbObj == nullptr)
    return;
  std::vector<std::pair<std::size_t, std::unique_ptr<Loop>>> remade;
  bool broken = false;
  for (std::size_t i = 0; i < mLoops.size(); ++i) {
    const Loop& loop = *mLoops[i];
    if (std::find(loop.ids.begin(), loop.ids.end(), dbObj->objectId()) == loop.ids.end())
      continue;
    const OpenedObjects objects(loop.ids, dbObj);
    std::unique_ptr<Loop> fresh;
    if (objects.status() != Acad::eOk || loopFromObjects(objects.entities(), mNormal, fresh) != Acad::eOk) {
      broken = true;
      continue;
    }
    fresh->type = loop.type;
    fresh->ids = loop.ids;
    remade.emplace_back(i, std::move(fresh));
  }
  if (remade.empty() && !broken)
    return;
  Adesk::Boolean wasWritable = false;
  if (upgradeFromNotify(wasWritable) != Acad::eOk)
    return;
  assertWriteEnabled();
  const bool hadLines = !mLines.empty();
  for (auto& r : remade)
    mLoops[r.first] = std::move(r.second);
  if (broken)
    mAssociative = false;
  clearHatchLines();
  if (hadLines)
    evaluateHatch();
  recordGraphicsModified();
  downgradeToNotify(wasWritable);
}

void AcDbHatch::erased(const AcDbObject* dbObj, Adesk::Boolean erasing)
{
  AcDbEntity::erased(dbObj, erasing);
  if (!mAssociative || dbObj == nullptr || !erasing)
    return;
  bool boundary = false;
  for (const auto& loop : mLoops)
    boundary = boundary || std::find(loop->ids.begin(), loop->ids.end(), dbObj->objectId()) != loop->ids.end();
  if (!boundary)
    return;
  Adesk::Boolean wasWritable = false;
  if (upgradeFromNotify(wasWritable) != Acad::eOk)
    return;
  assertWriteEnabled();
  mAssociative = false;
  downgradeToNotify(wasWritable);
}

Acad::ErrorStatus AcDbHatch::getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                                       AcGeDoubleArray& bulges) const
{
  assertReadEnabled();
  if (loopIndex < 0 || loopIndex >= static_cast<int>(mLoops.size()))
    return Acad::eInvalidIndex;
  const Loop& loop = *mLoops[static_cast<std::size_t>(loopIndex)];
  loopType = loopTypeAt(loopIndex);
  vertices.setLogicalLength(0);
  bulges.setLogicalLength(0);
  if (loop.polyline) {
    for (std::size_t i = 0; i < loop.vertices.size(); ++i) {
      vertices.append(loop.vertices[i]);
      bulges.append(loop.bulges[i]);
    }
    return Acad::eOk;
  }
  for (int type : loop.edgeTypes)
    if (type != kLine && type != kCirArc)
      return Acad::eInvalidInput;  // elliptical and spline edges have no bulge form
  for (const auto& piece : loop.chain()) {
    vertices.append(piece.a);
    bulges.append(piece.bulge);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGeVoidPointerArray& edgePtrs,
                                       AcGeIntArray& edgeTypes) const
{
  assertReadEnabled();
  if (loopIndex < 0 || loopIndex >= static_cast<int>(mLoops.size()))
    return Acad::eInvalidIndex;
  const Loop& loop = *mLoops[static_cast<std::size_t>(loopIndex)];
  loopType = loopTypeAt(loopIndex);
  edgePtrs.setLogicalLength(0);
  edgeTypes.setLogicalLength(0);
  if (!loop.polyline) {
    for (std::size_t i = 0; i < loop.edges.size(); ++i) {
      edgePtrs.append(loop.edges[i].get());
      edgeTypes.append(loop.edgeTypes[i]);
    }
    return Acad::eOk;
  }
  loop.edgeView.clear();
  for (const auto& piece : loop.chain()) {
    if (piece.bulge == 0.0) {
      loop.edgeView.emplace_back(new AcGeLineSeg2d(piece.a, piece.b));
      edgeTypes.append(kLine);
    } else {
      loop.edgeView.emplace_back(new AcGeCircArc2d(piece.a, piece.b, piece.bulge, Adesk::kFalse));
      edgeTypes.append(kCirArc);
    }
    edgePtrs.append(loop.edgeView.back().get());
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::removeLoopAt(int loopIndex)
{
  if (loopIndex < 0 || loopIndex >= static_cast<int>(mLoops.size()))
    return Acad::eInvalidIndex;
  assertWriteEnabled();
  mLoops.erase(mLoops.begin() + loopIndex);
  clearHatchLines();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getAssocObjIdsAt(int loopIndex, AcDbObjectIdArray& dbObjIds) const
{
  assertReadEnabled();
  if (loopIndex < 0 || loopIndex >= static_cast<int>(mLoops.size()))
    return Acad::eInvalidIndex;
  dbObjIds.setLogicalLength(0);
  for (const auto& id : mLoops[static_cast<std::size_t>(loopIndex)]->ids)
    dbObjIds.append(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getAssocObjIds(AcDbObjectIdArray& dbObjIds) const
{
  assertReadEnabled();
  dbObjIds.setLogicalLength(0);
  for (const auto& loop : mLoops)
    for (const auto& id : loop->ids)
      dbObjIds.append(id);
  return Acad::eOk;
}

// Evaluation.

namespace {

struct Selected {
  std::vector<chain::Chain> chains;
  std::vector<int> depth;             // how many other loops hold the loop
  std::vector<std::size_t> loopIndex;  // the loop of each chain
};

Selected selectLoops(const std::vector<std::unique_ptr<AcDbHatch::Loop>>& loops, AcDbHatch::HatchStyle style)
{
  std::vector<chain::Chain> all;
  for (const auto& loop : loops)
    all.push_back(loop->chain());
  Selected result;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].empty())
      continue;
    int depth = 0;
    // A point just inside the loop's first piece tells what holds it.
    const AcGePoint2d probe = all[i][0].a;
    for (std::size_t j = 0; j < all.size(); ++j)
      if (j != i && !all[j].empty() && chain::contains(all[j], probe))
        ++depth;
    if ((style == AcDbHatch::kIgnore && depth > 0) || (style == AcDbHatch::kOuter && depth > 1))
      continue;
    result.chains.push_back(all[i]);
    result.depth.push_back(depth);
    result.loopIndex.push_back(i);
  }
  return result;
}

using LineList = std::vector<std::pair<AcGePoint2d, AcGePoint2d>>;

Acad::ErrorStatus patternLines(const Selected& sel, const std::vector<AcDbHatch::PatternLine>& pattern,
                               LineList& out)
{
  out.clear();
  if (sel.chains.empty())
    return Acad::eOk;
  AcGePoint2d lo(1e300, 1e300), hi(-1e300, -1e300);
  for (const auto& c : sel.chains) {
    AcGePoint2d l, h;
    chain::bounds(c, l, h);
    lo.set(std::min(lo.x, l.x), std::min(lo.y, l.y));
    hi.set(std::max(hi.x, h.x), std::max(hi.y, h.y));
  }
  const AcGePoint2d corners[4] = {lo, AcGePoint2d(hi.x, lo.y), hi, AcGePoint2d(lo.x, hi.y)};
  std::vector<double> ts;
  for (const auto& family : pattern) {
    const AcGeVector2d dir(std::cos(family.angle), std::sin(family.angle));
    const AcGeVector2d n(-dir.y, dir.x);
    const AcGePoint2d base(family.baseX, family.baseY);
    const AcGeVector2d offset(family.offsetX, family.offsetY);
    const double spacing = offset.dotProduct(n);
    if (!(std::fabs(spacing) > 1e-12))
      continue;
    double dmin = 1e300, dmax = -1e300;
    for (const auto& c : corners) {
      const double d = (c - base).dotProduct(n) / spacing;
      dmin = std::min(dmin, d);
      dmax = std::max(dmax, d);
    }
    const double first = std::ceil(dmin), last = std::floor(dmax);
    if (last - first + 1.0 > static_cast<double>(kMaxLines))
      return Acad::eInvalidInput;  // far too dense to evaluate
    double period = 0.0;
    for (double d : family.dashes)
      period += std::fabs(d);
    for (double k = first; k <= last; k += 1.0) {
      const AcGePoint2d lineBase = base + offset * k;
      ts.clear();
      for (const auto& c : sel.chains)
        chain::crossings(c, lineBase, dir, ts);
      std::sort(ts.begin(), ts.end());
      for (std::size_t i = 0; i + 1 < ts.size(); i += 2) {
        const double t0 = ts[i], t1 = ts[i + 1];
        if (!(t1 > t0))
          continue;
        if (!(period > 0.0)) {
          out.emplace_back(lineBase + dir * t0, lineBase + dir * t1);
        } else {
          // Dashes repeat along the line from its base point.
          double u = std::floor(t0 / period) * period;
          while (u <= t1) {
            for (double d : family.dashes) {
              const double len = std::fabs(d);
              if (d >= 0.0) {
                const double a = std::max(u, t0), b = std::min(u + len, t1);
                if (b >= a && (len > 0.0 ? b > a : (u >= t0 && u <= t1)))
                  out.emplace_back(lineBase + dir * a, lineBase + dir * b);
              }
              u += len;
              if (u > t1)
                break;
            }
          }
        }
        if (out.size() > kMaxLines)
          return Acad::eInvalidInput;
      }
    }
  }
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AcDbHatch::evaluateHatch(bool)
{
  assertWriteEnabled(false, false);
  LineList lines;
  Acad::ErrorStatus es = Acad::eOk;
  if (!isSolidFill())
    es = patternLines(selectLoops(mLoops, mStyle), mPattern, lines);
  mLines = es == Acad::eOk ? std::move(lines) : LineList();
  return es;
}

int AcDbHatch::numHatchLines() const
{
  assertReadEnabled();
  return static_cast<int>(mLines.size());
}

Acad::ErrorStatus AcDbHatch::getHatchLineDataAt(int lineIndex, AcGePoint2d& startPoint, AcGePoint2d& endPoint) const
{
  assertReadEnabled();
  if (lineIndex < 0 || lineIndex >= static_cast<int>(mLines.size()))
    return Acad::eInvalidIndex;
  startPoint = mLines[static_cast<std::size_t>(lineIndex)].first;
  endPoint = mLines[static_cast<std::size_t>(lineIndex)].second;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getHatchLinesData(AcGePoint2dArray& startPoints, AcGePoint2dArray& endPoints) const
{
  assertReadEnabled();
  startPoints.setLogicalLength(0);
  endPoints.setLogicalLength(0);
  for (const auto& line : mLines) {
    startPoints.append(line.first);
    endPoints.append(line.second);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getArea(double& area) const
{
  assertReadEnabled();
  const Selected sel = selectLoops(mLoops, mStyle);
  double total = 0.0;
  for (std::size_t i = 0; i < sel.chains.size(); ++i) {
    const double a = std::fabs(mLoops[sel.loopIndex[i]]->signedArea());
    total += (sel.depth[i] % 2 == 0) ? a : -a;
  }
  area = std::fabs(total);
  return Acad::eOk;
}

Adesk::Boolean AcDbHatch::isPlanar() const
{
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbHatch::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane = AcGePlane(AcGePoint3d(0.0, 0.0, mElevation).transformBy(ocsToWorld(mNormal, 0.0)), mNormal);
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

void AcDbHatch::getEcs(AcGeMatrix3d& retVal) const
{
  assertReadEnabled();
  retVal.setToPlaneToWorld(mNormal);
}

Adesk::Boolean AcDbHatch::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  AcGiWorldGeometry& geometry = worldDraw->geometry();
  geometry.pushModelTransform(ocsToWorld(mNormal, mElevation));
  bool stop = false;
  if (isSolidFill()) {
    // One shell: each loop at an even depth a face, the loops right inside
    // it its holes.
    const Selected sel = selectLoops(mLoops, mStyle);
    std::vector<AcGePoint3d> vertices;
    std::vector<Adesk::Int32> faces;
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
    for (std::size_t i = 0; i < sel.chains.size(); ++i) {
      if (sel.depth[i] % 2 != 0 || outlines[i].size() < 3)
        continue;
      addLoop(i, false);
      for (std::size_t j = 0; j < sel.chains.size(); ++j)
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
  m2(0, 2) = q(0, 3) + q(0, 2) * mElevation;
  m2(1, 2) = q(1, 3) + q(1, 2) * mElevation;
  const double newElevation = q(2, 3) + q(2, 2) * mElevation;
  const double det = m2(0, 0) * m2(1, 1) - m2(0, 1) * m2(1, 0);
  const double sx = std::hypot(m2(0, 0), m2(1, 0)), sy = std::hypot(m2(0, 1), m2(1, 1));
  const double dot = m2(0, 0) * m2(0, 1) + m2(1, 0) * m2(1, 1);
  const bool similar = std::fabs(sx - sy) <= 1e-10 * std::max(sx, sy) && std::fabs(dot) <= 1e-10 * sx * sy;
  bool hasArcs = false;
  for (const auto& loop : mLoops) {
    for (const auto& piece : loop->chain())
      hasArcs = hasArcs || piece.bulge != 0.0;
    for (int type : loop->edgeTypes)
      hasArcs = hasArcs || type == kEllArc;
  }
  if (!(std::fabs(det) > 0.0) || (hasArcs && !similar))
    return Acad::eInvalidInput;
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
    dir = AcGeVector2d(m2(0, 0) * dir.x + m2(0, 1) * dir.y, m2(1, 0) * dir.x + m2(1, 1) * dir.y);
    off = AcGeVector2d(m2(0, 0) * off.x + m2(0, 1) * off.y, m2(1, 0) * off.x + m2(1, 1) * off.y);
    p.angle = std::atan2(dir.y, dir.x);
    p.baseX = base.x;
    p.baseY = base.y;
    p.offsetX = off.x;
    p.offsetY = off.y;
    for (double& d : p.dashes)
      d *= dir.length();
  }
  mPatternAngle += turn;
  mPatternScale *= scale;
  mPatternSpace *= scale;
  mNormal = newNormal;
  mElevation = newElevation;
  mLines.clear();
  if (hadLines) {
    LineList lines;
    if (patternLines(selectLoops(mLoops, mStyle), mPattern, lines) == Acad::eOk)
      mLines = std::move(lines);
  }
  return Acad::eOk;
}
