// What the line and area position symbols share: their line's accessors,
// the numbering and moves of their grips and stretch points, extents,
// snapping, the drawing entry points and their list lines.
#include "KRV_CPosLinear.h"

#include "KRV_CPosSymbol2ARX.h"
#include "gm_common.h"

#include "KRV_CGripAppData.h"
#include "KRV_CSaveProxyDbx.h"
#include "krvgeomqueries.h"

#include "ap/commandline.h"
#include "dbextents.h"
#include "ge/gelnsg3d.h"
#include "ge/getol.h"
#include "gi/gidraw.h"

#include <algorithm>

// The getters hand out a reference to the member itself. It shows later changes and is valid only
// as long as the object is, so a caller that needs the old value has to copy it.
const AcGePoint3d& KRV_CPosLinear::get_StartPoint() const
{
  assertReadEnabled();
  return StartPoint;
}
// Stores the point and nothing more. Position and the x direction follow only when
// setSymbolPosition runs, so several values can be set before one recalculation.
void KRV_CPosLinear::put_StartPoint(const AcGePoint3d& value)
{
  assertWriteEnabled();
  StartPoint = value;
}
const AcGePoint3d& KRV_CPosLinear::get_EndPoint() const
{
  assertReadEnabled();
  return EndPoint;
}
void KRV_CPosLinear::put_EndPoint(const AcGePoint3d& value)
{
  assertWriteEnabled();
  EndPoint = value;
}
const double& KRV_CPosLinear::get_SymbolDist() const
{
  assertReadEnabled();
  return SymbolDist;
}
// Measured from StartPoint along the line and not limited here; a value beyond the line's length
// is stored as given.
void KRV_CPosLinear::put_SymbolDist(double value)
{
  assertWriteEnabled();
  SymbolDist = value;
}
const Adesk::Int32& KRV_CPosLinear::get_moveSymbol() const
{
  assertReadEnabled();
  return moveSymbol;
}
void KRV_CPosLinear::put_moveSymbol(Adesk::Int32 value)
{
  assertWriteEnabled();
  moveSymbol = value;
}
const Adesk::Int32& KRV_CPosLinear::get_moveSymbolFree() const
{
  assertReadEnabled();
  return moveSymbolFree;
}
void KRV_CPosLinear::put_moveSymbolFree(const Adesk::Int32& value)
{
  assertWriteEnabled();
  moveSymbolFree = value;
}

// Both texts share one grip, so the answer is 1 as soon as either has content. The methods below
// use it to shift the indices of the grips behind it.
int KRV_CPosLinear::textLines() const { return strTxtTop.IsEmpty() && strTxtDown.IsEmpty() ? 0 : 1; }

AcGeVector3d KRV_CPosLinear::lineDirection() const
{
  AcGeVector3d d = EndPoint - StartPoint;
  // Lines no longer than the point tolerance give the zero vector, since their direction would be
  // mere rounding noise. Callers test for it with isZeroLength.
  if (d.length() <= AcGeContext::gTol.equalPoint()) return AcGeVector3d(0.0, 0.0, 0.0);
  d.normalize(AcGeContext::gTol);
  return d.normal();
}

// The meaning of an index depends on the text. With text, 0 moves the whole symbol, 1 the text, 2
// the start, 3 the end, and higher numbers the symbol along its line. Without text the last three
// groups begin at 1, 2 and 3.
Acad::ErrorStatus KRV_CPosLinear::moveGripStretchPointsAt(int index, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  assertReadEnabled();
  const int t = textLines();
  // A negative index means nothing to move and is no error.
  if (index < 0) return Acad::eOk;
  if (index == 0) {
    StartPoint += offset;
    EndPoint += offset;
    // A free symbol has to be shifted by hand, while a tied one is placed again from the shifted
    // line.
    if (moveSymbolFree)
      Position += offset;
    else
      setSymbolPosition();
  } else if (index == 1 && t == 1) {
    vecTxtTop += offset;
    vecTxtDown += offset;
  } else if (index == t + 1) {
    StartPoint += offset;
    setSymbolPosition();
  } else if (index == t + 2) {
    EndPoint += offset;
    setSymbolPosition();
  } else {
    if (moveSymbolFree) {
      Position += offset;
    } else {
      // The search is limited to the segment, so SymbolDist stays between 0 and the line's length.
      // On a line from (0,0) to (10,0), a symbol dragged to (7,3) gives 7 and one dragged to
      // (13,2) gives 10.
      const AcGePoint3d nearest = AcGeLineSeg3d(StartPoint, EndPoint).closestPointTo(Position + offset);
      SymbolDist = nearest.distanceTo(StartPoint);
    }
    setSymbolPosition();
  }
  return Acad::eOk;
}

// The order of the grips gives the indices that moveGripStretchPointsAt decodes: the base class's
// grips, the start, the end and, for a movable symbol, the symbol last. Without the extension only
// the base grips are offered.
Acad::ErrorStatus KRV_CPosLinear::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                   const int gripSize, const AcGeVector3d& curViewDir,
                                                   const int bitflags) const
{
  assertReadEnabled();
  const Acad::ErrorStatus es = KRV_CPosSymbol::subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
  KRV_CPosSymbol2ARX* extension = getProtExt();
  if (!extension) return es;
  krvAddGripPoint(grips, StartPoint, 0);
  krvAddGripPoint(grips, EndPoint, 0);
  if (moveSymbol || moveSymbolFree)
    extension->getSymbolGripPoints(const_cast<KRV_CPosLinear*>(this), grips, curViewUnitSize, gripSize, curViewDir,
                                   bitflags);
  return es;
}

// Uses the same order as the grips, with the optional point last so that its absence shifts no
// other index. subGetGeomExtents builds on this list too, so a change here also changes the
// extents.
Acad::ErrorStatus KRV_CPosLinear::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  const Acad::ErrorStatus es = KRV_CPosSymbol::subGetStretchPoints(stretchPoints);
  if (!getProtExt()) return es;
  stretchPoints.append(StartPoint);
  stretchPoints.append(EndPoint);
  if (moveSymbol || moveSymbolFree) stretchPoints.append(Position);
  return es;
}

Acad::ErrorStatus KRV_CPosLinear::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                      const int bitflags)
{
  assertWriteEnabled();
  AcDbIntArray indices;
  krvCopyAppData2IntArray(gripAppData, indices);
  // A single grip is moved here. A selection of several is left to the base call below.
  if (indices.length() == 1) moveGripStretchPointsAt(indices[0], offset);
  return AcDbEntity::subMoveGripPointsAt(gripAppData, offset, bitflags);
}

Acad::ErrorStatus KRV_CPosLinear::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  return AcDbEntity::subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus KRV_CPosLinear::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  const int t = textLines();
  // The base point, the optional text point and both line ends, plus the symbol if it can be
  // moved: with text and a movable symbol, 3 + 1 + 1 = 5.
  const int n = 3 + t + (moveSymbol || moveSymbolFree ? 1 : 0);
  const auto has = [&](int i) { return indices.contains(i); };
  int chosen = -1;
  // Index 0 stands for moving everything. It is chosen when all points are selected, or when the
  // base point is selected and neither line end is.
  if (indices.length() == n || (indices.length() == 1 && indices[0] == 0) || (has(0) && !has(t + 1) && !has(t + 2)))
    chosen = 0;
  else
    for (int i : {2, 3, 1})
      if (has(i)) {
        chosen = i;
        break;
      }
  if (chosen >= 0) moveGripStretchPointsAt(chosen, offset);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CPosLinear::subGetGeomExtents(AcDbExtents& extents) const
{
  // Static, and therefore shared by all objects of this class and not kept for each one.
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    AcGePoint3dArray points;
    subGetStretchPoints(points);
    // The box is only ever enlarged, so whatever the caller already collected in extents stays
    // inside it.
    for (int i = 0; i < points.length(); ++i) extents.addPoint(points[i]);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CPosLinear::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                    const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                    const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                    AcDbIntArray& geomIds) const
{
  assertReadEnabled();
  // This form goes to the module's own snap search, while the overload with an insertion matrix is
  // passed to AcDbEntity.
  return krv_getOsnapPoints(this, osnapMode, static_cast<int>(gsSelectionMark), pickPoint, lastPoint, viewXform,
                            snapPoints, geomIds, nullptr);
}

Acad::ErrorStatus KRV_CPosLinear::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                    const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                    const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                    AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const
{
  assertReadEnabled();
  return AcDbEntity::subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                       geomIds, insertionMat);
}

void KRV_CPosLinear::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  assertReadEnabled();
  KRV_CPosSymbol::subViewportDraw(viewportDraw);
  // The viewport's id goes along because sizes given in paper millimetres depend on the viewport's
  // scale.
  drawLine(viewportDraw, viewportDraw->viewportObjectId());
}

void KRV_CPosLinear::saveAs(AcGiWorldDraw* mode, AcDb::SaveType st)
{
  static bool reported = false;
  // Without a save proxy nothing is drawn, and the base class's part is left out as well.
  if (!krv_getSaveProxy()) return;
  try {
    KRV_CPosSymbol::saveAs(mode, st);
    // Saving belongs to no viewport, so the null id is passed.
    drawLine(mode, AcDbObjectId::kNull);
  } catch (...) {
    krv::base::reportCriticalError(reported);
  }
}

void KRV_CPosLinear::listPoints() const
{
  const std::pair<unsigned, const AcGePoint3d*> lines[] = {{krv::gm::kIdsStartPoint, &StartPoint},
                                                           {krv::gm::kIdsEndPoint, &EndPoint}};
  for (const auto& line : lines) {
    // The cast is required: a string object cannot go through the variable arguments of
    // acutPrintf, and %s expects a plain wide pointer.
    acutPrintf(L"%s", static_cast<const wchar_t*>(krv::gm::resString(line.first)));
    acutPrintf(L"    : X = %f, Y = %f, Z = %f\n", line.second->x, line.second->y, line.second->z);
  }
}
