// The single-member position symbol: its arrow points, the leaders from the
// outline to them, grips and stretch points, transforms that may leave the
// arrows in place, intersection and its records.
#include "KRV_CPosSingle.h"

#include "KRV_CPosSymbol2ARX.h"
#include "gm_common.h"
#include "gm_filing.h"

#include "KRV_CGripAppData.h"
#include "KRV_CSaveProxyDbx.h"
#include "krv_setupaccess.h"
#include "krvgeomqueries.h"
#include "krvrxuti_dbx.h"

#include "ap/commandline.h"
#include "dbextents.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "ge/gelnsg3d.h"
#include "ge/geplane.h"
#include "ge/getol.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "krv_versionrule.h"

#include <vector>

using krv::gm::checkStatus;

// The class name and the DXF name given here identify stored records of this type, so renaming
// either would cut existing drawings off from this class.
ACRX_DXF_DEFINE_MEMBERS(KRV_CPosSingle, KRV_CPosSymbol, 31, 81, 0, KRV_EINZELPOSITIONIERUNG, TEKORAL_DBX)

KRV_CDocData<int> KRV_CPosSingle::ms_GripOnNewObject{0};

namespace {

constexpr const char* kSrc = "gm/dbx/src/possingle";
// The DXF subclass marker that dxfOutFields writes and dxfInFields expects. Both must use the same
// text, or written records can no longer be read.
constexpr const wchar_t* kSubclass = L"KRV_CPosSingle";
const CLSID kSingleClassId = {0xB5176367, 0x2010, 0x40E8, {0xBF, 0x5D, 0xC6, 0xDA, 0xBC, 0x4B, 0x96, 0x2B}};

AcDb::DxfCode code(int c) { return static_cast<AcDb::DxfCode>(c); }
AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

bool validIndex(int index, int count) { return index >= 0 && index < count; }

}  // namespace

// The false is the base class's m_reserveLowerLine. The arrow list grows in steps of eight points.
KRV_CPosSingle::KRV_CPosSingle() : KRV_CPosSymbol(false) { m_pointAr.setGrowLength(8); }

KRV_CPosSingle::~KRV_CPosSingle() = default;

Acad::ErrorStatus KRV_CPosSingle::subGetClassID(CLSID* clsid) const
{
  if (!clsid) return Acad::eNullObjectPointer;
  *clsid = kSingleClassId;
  return Acad::eOk;
}

// Gives 1 as soon as either text is filled, even when both are. The result shifts the grip and
// stretch indices: with text, index 1 is the text and the arrows start at 3; without it, index 1
// is the position and the arrows start at 2.
int KRV_CPosSingle::textLines() const { return strTxtTop.IsEmpty() && strTxtDown.IsEmpty() ? 0 : 1; }

bool KRV_CPosSingle::addArrow(const AcGePoint3d& point)
{
  assertWriteEnabled();
  // Points are compared within the library's default tolerance, so an arrow that practically
  // coincides with an existing one is refused and false is returned.
  for (int i = 0; i < m_pointAr.length(); ++i)
    if (m_pointAr[i].isEqualTo(point)) return false;
  m_pointAr.append(point);
  return true;
}

// An index outside the list changes nothing.
void KRV_CPosSingle::removeArrow(int index)
{
  assertWriteEnabled();
  if (validIndex(index, m_pointAr.length())) m_pointAr.removeAt(index);
}

int KRV_CPosSingle::getNumberOfArrows() const { return m_pointAr.length(); }

// After the assertion of an index outside the list, the origin.
AcGePoint3d KRV_CPosSingle::get_ArrowPos(int iVal) const
{
  assertReadEnabled();
  if (!validIndex(iVal, m_pointAr.length())) {
    krv::base::raiseAssert("iVal < m_pointAr.length() && iVal >=0", kSrc, __LINE__);
    return AcGePoint3d::kOrigin;
  }
  return m_pointAr[iVal];
}

// Replaces an existing arrow point. Unlike get_ArrowPos, an index outside the list is ignored
// without an assertion, and unlike addArrow, the new point is not compared with the other arrows.
void KRV_CPosSingle::put_ArrowPos(int index, const AcGePoint3d& point)
{
  assertWriteEnabled();
  if (validIndex(index, m_pointAr.length())) m_pointAr[index] = point;
}

// Finds the leader nearest to a point, measured to the segment from Position to each arrow, and
// returns its index, or -1 when none is within reach. For a leader from (0,0) to (10,0), the point
// (4,1) has its foot at (4,0) and distance 1, so it is found if the reach is greater than 1.
int KRV_CPosSingle::getArrowNumb(const AcGePoint3d& point) const
{
  double best = 1e10;
  int result = -1;
  // The reach is a fixed length converted to the units of the working drawing, so picking behaves
  // alike in drawings with different units.
  const double reach = krv_scaleFacFromMeter(0.05, workingDb());
  for (int i = 0; i < m_pointAr.length(); ++i) {
    const AcGePoint3d c = AcGeLineSeg3d(Position, m_pointAr[i]).closestPointTo(point);
    // A foot on either end means that the point lies beside or beyond the segment, or right at an
    // end. Such a leader does not count: for the leader (0,0) to (10,0), the point (-2,0) is
    // skipped.
    if (c.isEqualTo(Position) || c.isEqualTo(m_pointAr[i])) continue;
    const double d = c.distanceTo(point);
    // The strict comparison keeps the lower index when two leaders are equally far away.
    if (d < best && d < reach) {
      result = i;
      best = d;
    }
  }
  return result;
}

// Draws a leader from the outline to each arrow. The outline is taken from symbEnt, which this
// method moves and finally deletes, so whatever else needs symbEnt must run before it. Without an
// outline the leaders start at Position. An exception ends the leaders but does not reach the
// caller.
void KRV_CPosSingle::commonDraw(AcGiCommonDraw* draw, const AcDbObjectId&)
{
  try {
    if (!m_pointAr.isEmpty()) {
      AcGiSubEntityTraits& traits = draw->subEntityTraits();
      // The leaders take a marker of their own, one above the last one used, and all leaders of
      // the symbol share it.
      ++m_markerCounter;
      traits.setColor(static_cast<Adesk::UInt16>(ColSymbol));
      traits.setSelectionMarker(m_markerCounter);
      assertReadEnabled();
      const AcGePoint3d p = Position;
      const AcGeMatrix3d toOrigin = AcGeMatrix3d::translation(-p.asVector());
      // The outline itself is shifted here, once before the loop, while each projected leader is
      // shifted inside it. The intersection thus runs on coordinates near zero, where large
      // drawing coordinates cost no precision.
      if (symbEnt) symbEnt->transformBy(toOrigin);
      for (int i = 0; i < m_pointAr.length(); ++i) {
        const AcGePoint3d a = m_pointAr[i];
        // Position is the fallback start: it stays in use when there is no outline, no projected
        // curve or no hit.
        AcGePoint3d s = p;
        if (symbEnt) {
          AcGePlane plane;
          AcDb::Planarity planarity = AcDb::kNonPlanar;
          checkStatus(symbEnt->getPlane(plane, planarity), kSrc, __LINE__);
          AcDbLine leader(p, a);
          AcDbCurve* projected = nullptr;
          // The library allocates the projected curve and hands it over, so it has to be deleted
          // here after its hits are taken.
          checkStatus(leader.getProjectedCurve(plane, krv_getSetupZDirFromSetup(workingDb()), projected), kSrc,
                      __LINE__);
          if (!projected) {
            krv::base::raiseAssert("pCurve", kSrc, __LINE__);
          } else {
            projected->transformBy(toOrigin);
            AcGePoint3dArray hits;
            intersectEntities(projected, symbEnt, AcDb::kOnBothOperands, hits);
            // The hit is relative to the position and must be shifted back. With the position at
            // (100,50,0), a hit at (4,0,0) gives a leader start of (104,50,0).
            if (!hits.isEmpty()) s = hits[0] + p.asVector();
            delete projected;
          }
        }
        const AcGePoint3d pts[2] = {s, a};
        draw->rawGeometry()->polyline(2, pts, nullptr, -1);
      }
    }
  } catch (...) {
  }
  // Stands after the try block so that it runs after an exception as well. The pointer must be
  // cleared because the base destructor deletes symbEnt too.
  delete symbEnt;
  symbEnt = nullptr;
}

// Applies one index of the grip and stretch numbering, where t is textLines(). Index 0 moves the
// position with all arrows, index 1 moves the texts if t is 1, index t + 1 moves the position
// alone, and t + 2 onwards are the arrows. With text, index 4 is therefore arrow 1, since 4 - 3 =
// 1. An index past the last arrow changes nothing, yet the result is still eOk.
Acad::ErrorStatus KRV_CPosSingle::moveGripStretchPointsAt(int index, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  assertReadEnabled();
  const int t = textLines();
  if (index >= t + 2) {
    const int arrow = index - (t + 2);
    if (validIndex(arrow, m_pointAr.length())) m_pointAr[arrow] += offset;
  } else if (index == 0) {
    Position += offset;
    for (int i = 0; i < m_pointAr.length(); ++i) m_pointAr[i] += offset;
  } else if (index == 1 && t == 1) {
    // Both text vectors take the offset together, so the upper and lower text keep their distance
    // from each other.
    vecTxtTop += offset;
    vecTxtDown += offset;
  } else {
    Position += offset;
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CPosSingle::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                   const int gripSize, const AcGeVector3d& curViewDir,
                                                   const int bitflags) const
{
  assertReadEnabled();
  const Acad::ErrorStatus es = KRV_CPosSymbol::subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
  KRV_CPosSymbol2ARX* extension = getProtExt();
  // Without the installed extension there are no arrow grips either; the caller gets just what the
  // base class added.
  if (!extension) return es;
  extension->getSymbolGripPoints(const_cast<KRV_CPosSingle*>(this), grips, curViewUnitSize, gripSize, curViewDir,
                                 bitflags);
  // The arrows follow the symbol's own grips, in list order, which is the order
  // moveGripStretchPointsAt assumes for its last indices.
  for (int i = 0; i < m_pointAr.length(); ++i) krvAddGripPoint(grips, m_pointAr[i], 0);
  return es;
}

Acad::ErrorStatus KRV_CPosSingle::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  const Acad::ErrorStatus es = KRV_CPosSymbol::subGetStretchPoints(stretchPoints);
  // The position and then the arrows are appended behind the base class's points. For the indices
  // to fit moveGripStretchPointsAt, the base class has to supply textLines() + 1 points first. A
  // point inserted here would shift all later indices.
  stretchPoints.append(Position);
  for (int i = 0; i < m_pointAr.length(); ++i) stretchPoints.append(m_pointAr[i]);
  return es;
}

Acad::ErrorStatus KRV_CPosSingle::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                      const int bitflags)
{
  assertWriteEnabled();
  AcDbIntArray indices;
  krvCopyAppData2IntArray(gripAppData, indices);
  // Must be set before the move, because subTransformBy reads it to decide whether the arrows
  // stay. The value 0 is written as well, so a flag left from an earlier grip move does not
  // linger.
  ms_GripOnNewObject.get(workingDb()) = isNewObject() ? 1 : 0;
  if (!indices.isEmpty()) moveGripStretchPointsAt(indices[0], offset);
  return AcDbEntity::subMoveGripPointsAt(gripAppData, offset, bitflags);
}

Acad::ErrorStatus KRV_CPosSingle::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  return AcDbEntity::subMoveGripPointsAt(indices, offset);
}

// Moves a set of stretch points. Points that depend on each other can be selected together, so
// indices are removed first to keep one part from receiving the offset twice; the rest goes
// through moveGripStretchPointsAt.
Acad::ErrorStatus KRV_CPosSingle::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    assertReadEnabled();
    std::vector<int> rest(indices.begin(), indices.end());
    const auto has = [&](int i) { return std::find(rest.begin(), rest.end(), i) != rest.end(); };
    const auto drop = [&](int i) { rest.erase(std::remove(rest.begin(), rest.end(), i), rest.end()); };
    const int t = textLines();
    // The text vectors stay unchanged when the position moves, so the text comes along by itself.
    // Moving index 1 as well would shift the text twice.
    if (t == 1 && has(2)) drop(1);
    if (t == 1 && has(0)) drop(1);
    // Index 0 would move the position a second time. With text and the indices 0, 1, 2 and 3, the
    // text and index 0 drop out; 2 moves the position once and 3 moves the first arrow once.
    if (has(t + 1)) drop(0);
    Acad::ErrorStatus es = Acad::eOk;
    for (auto it = rest.rbegin(); it != rest.rend(); ++it) es = moveGripStretchPointsAt(*it, offset);
    return es;
  });
}

Acad::ErrorStatus KRV_CPosSingle::subGetGeomExtents(AcDbExtents& extents) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    AcGePoint3dArray points;
    // The extents are the box around the stretch points, so a point added to subGetStretchPoints
    // enlarges them too. Position is among those points, so the box is never left empty.
    subGetStretchPoints(points);
    for (int i = 0; i < points.length(); ++i) extents.addPoint(points[i]);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CPosSingle::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                    const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                    const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                    AcDbIntArray& geomIds) const
{
  assertReadEnabled();
  return krv_getOsnapPoints(this, osnapMode, static_cast<int>(gsSelectionMark), pickPoint, lastPoint, viewXform,
                            snapPoints, geomIds, nullptr);
}

Acad::ErrorStatus KRV_CPosSingle::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                    const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                    const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                    AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const
{
  assertReadEnabled();
  return AcDbEntity::subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                       geomIds, insertionMat);
}

void KRV_CPosSingle::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  try {
    assertReadEnabled();
    KRV_CPosSymbol::subViewportDraw(viewportDraw);
    // Has to follow the base class's drawing, since commonDraw moves and deletes the outline in
    // symbEnt.
    commonDraw(viewportDraw, viewportDraw->viewportObjectId());
  } catch (...) {
  }
}

void KRV_CPosSingle::saveAs(AcGiWorldDraw* mode, AcDb::SaveType st)
{
  static bool reported = false;
  // Unless saving proxy graphics is switched on, nothing is drawn, neither the symbol nor its
  // leaders.
  if (!krv_getSaveProxy()) return;
  try {
    KRV_CPosSymbol::saveAs(mode, st);
    commonDraw(mode, AcDbObjectId::kNull);
  } catch (...) {
    krv::base::reportCriticalError(reported);
  }
}

Acad::ErrorStatus KRV_CPosSingle::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  Position.transformBy(xform);
  // Held by reference because the flag is rewritten below. While it is 1 the arrows keep their
  // place; it stays 1 as long as the object is new. The first transform of an object no longer new
  // still spares the arrows but resets the flag, so the next one moves them.
  int& gripOnNew = ms_GripOnNewObject.get(workingDb());
  if (gripOnNew == 0) {
    for (int i = 0; i < m_pointAr.length(); ++i) m_pointAr[i].transformBy(xform);
  } else {
    gripOnNew = isNewObject() ? 1 : 0;
  }
  m_Xdir.transformBy(xform);
  // A scaling transform changes the length of the direction, which has to remain a unit vector.
  m_Xdir.normalize();
  AcGePoint3d origin;
  AcGeVector3d e0, e1, e2;
  xform.getCoordSystem(origin, e0, e1, e2);
  // Detects an unscaled mirroring that keeps the y axis pointing up. Mirrored in x, e0 is (-1,0,0)
  // and e2 is (0,0,1); their cross product (0,1,0) equals e1, so left and right alignment are
  // exchanged. For the identity the product is (0,-1,0) and the alignment stays.
  if (e0.crossProduct(e2).isEqualTo(e1) && e1.y > 0.0) {
    if (TextAlignment == AcDb::kTextLeft)
      put_TextAlignment(AcDb::kTextRight);
    else if (TextAlignment == AcDb::kTextRight)
      put_TextAlignment(AcDb::kTextLeft);
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CPosSingle::subExplode(AcDbVoidPtrArray& entitySet) const
{
  KRV_CPosSymbol2ARX* extension = getProtExt();
  // Without the extension nothing is added to the set, and the call still reports success.
  if (!extension) return Acad::eOk;
  auto* self = const_cast<KRV_CPosSingle*>(this);
  return extension->explodeSymbol(self, entitySet, self);
}

// Collects the base class's intersections first, then those of each leader. The outline is built
// afresh instead of being taken from symbEnt, because commonDraw leaves that pointer null.
Acad::ErrorStatus KRV_CPosSingle::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                   AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                   Adesk::GsMarker otherGsMarker) const
{
  Acad::ErrorStatus es = KRV_CPosSymbol::subIntersectWith(other, type, points, static_cast<int>(thisGsMarker),
                                                          static_cast<int>(otherGsMarker));
  if (m_pointAr.isEmpty()) return es;
  double rad = 0.0, width = 0.0, height = 0.0, angle = 0.0;
  getRadWidthHeight(rad, width, height, angle);
  AcDbEntity* outline = nullptr;
  KRVCPositioningStyle::Shape shape = Shape;
  getSymbEnt(Position, angle, rad, width, height, outline, shape);
  // Without an outline the leaders are left out and the base class's result stands.
  if (!outline) return es;
  for (int i = 0; i < m_pointAr.length(); ++i) {
    AcDbLine toArrow(Position, m_pointAr[i]);
    AcGePoint3dArray hits;
    intersectEntities(&toArrow, outline, AcDb::kOnBothOperands, hits);
    AcDbLine leader;
    // The leader begins where the line from the position to the arrow crosses the outline, so the
    // stretch inside the symbol yields no intersections. Without a crossing it begins at the
    // position.
    checkStatus(leader.setStartPoint(hits.isEmpty() ? Position : hits[0]), kSrc, __LINE__);
    checkStatus(leader.setEndPoint(m_pointAr[i]), kSrc, __LINE__);
    es = leader.intersectWith(other, type, points, thisGsMarker, otherGsMarker);
  }
  // The outline made by getSymbEnt belongs to this method.
  delete outline;
  return es;
}

void KRV_CPosSingle::listPoints() const
{
  acutPrintf(L"%s", static_cast<const wchar_t*>(krv::gm::resString(krv::gm::kIdsInsertPoint)));
  acutPrintf(L"    : X = %f, Y = %f, Z = %f\n", Position.x, Position.y, Position.z);
}

// Writes the base part, this class's version, the arrow count, the points and the closing part.
// dwgInFields reads by order alone, so a change here needs the same change there and a new version
// number.
Acad::ErrorStatus KRV_CPosSingle::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = KRV_CPosSymbol::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  es = filer->writeUInt32(kCurrentVersionNumber);
  if (es != Acad::eOk) return es;
  checkStatus(filer->writeInt32(m_pointAr.length()), kSrc, __LINE__);
  for (int i = 0; i < m_pointAr.length(); ++i) checkStatus(filer->writePoint3d(m_pointAr[i]), kSrc, __LINE__);
  formEndOut(filer, kSrc);
  return filer->filerStatus();
}

// The stored arrow count drives the reading only when the record can hold
// that many points.
Acad::ErrorStatus KRV_CPosSingle::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = KRV_CPosSymbol::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::UInt32 version = 0;
  es = filer->readUInt32(&version);
  if (es != Acad::eOk) return es;
  // A record of a newer form is kept as a proxy instead of being read with the wrong layout.
  if (krv::isNewerVersion(version, kCurrentVersionNumber)) return Acad::eMakeMeProxy;
  Adesk::Int32 count = 0;
  checkStatus(filer->readInt32(&count), kSrc, __LINE__);
  // The object may already hold arrows, for example when an undo reads its state back, so the list
  // is emptied before the points are appended. A count of zero or less leaves it empty.
  m_pointAr.setLogicalLength(0);
  if (count > 0) {
    es = krv::gm::checkDwgCount(filer, count);
    if (es != Acad::eOk) return es;
    for (Adesk::Int32 i = 0; i < count; ++i) {
      AcGePoint3d p;
      checkStatus(filer->readPoint3d(&p), kSrc, __LINE__);
      m_pointAr.append(p);
    }
  }
  formEndIn(filer, version, m_reserved, kSrc);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPosSingle::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = KRV_CPosSymbol::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  const auto fail = [](Acad::ErrorStatus s) { return s != Acad::eOk; };
  if (fail(es = filer->writeItem(AcDb::kDxfSubclass, kSubclass))) return es;
  // The version and the arrow count both use group 90, so nothing but their order tells them apart
  // when read.
  if (fail(es = filer->writeUInt32(code(90), kCurrentVersionNumber))) return es;
  if (fail(es = filer->writeInt32(code(90), m_pointAr.length()))) return es;
  for (int i = 0; i < m_pointAr.length(); ++i)
    if (fail(es = filer->writePoint3d(code(10), m_pointAr[i]))) return es;
  formEndOut(filer, kSrc);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPosSingle::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  Adesk::UInt32 version = 0;
  Acad::ErrorStatus answer = Acad::eOk;
  // The base part is read while the arguments are evaluated, before dxfFormStart looks for this
  // class's marker. If the form does not start, answer holds the result and the arrows remain
  // untouched.
  if (!dxfFormStart(filer, KRV_CPosSymbol::dxfInFields(filer), kSubclass, kCurrentVersionNumber, version, answer))
    return answer;
  DxfItems items(filer, kSrc, krv::gm::kDxfRules);
  const Adesk::Int32 count = items.int32(code(90), __LINE__);
  // The count is checked before the list is emptied, so a refused count leaves the existing arrows
  // as they were.
  const Acad::ErrorStatus bad = krv::gm::checkDxfCount(filer, count);
  if (bad != Acad::eOk) return bad;
  m_pointAr.setLogicalLength(0);
  if (!items.entries(count, code(10), __LINE__, [&](Adesk::Int64) {
        AcGePoint3d point;
        items.point(point, code(10), __LINE__);
        m_pointAr.append(point);
      }))
    return filer->filerStatus();
  formEndIn(items, version, m_reserved);
  return filer->filerStatus();
}
