// How a barmark grid shows itself: the cell lines of its table, the caption
// naming its stage, proxy graphics, the duplicate grids of a stage found
// while drawing, and the geometric queries answered from what it draws.
#include "KRV_CBMGrid.h"

#include "KRV_CBMGrid2ARX.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"
#include "KRV_CViewObject.h"
#include "bmgriddbx.h"
#include "krvb_drawline.h"
#include "krvb_cmdqueries.h"
#include "krvb_companion.h"
#include "krvb_ownrecord.h"
#include "krvb_meshdraw.h"
#include "krvb_meshfieldstatics.h"
#include "krvb_proxygraphics.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_dbhelpers.h"
#include "krvcommondraw.h"
#include "krvgeomqueries.h"
#include "krvvpdraw.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbucs.h"
#include "ge/geassign.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"

using krv::base::guardCritical;
using krv::base::raiseAssert;
using krv::base::reportCriticalError;
using krv::reinf::kSrcBMGrid;

using krv::reinf::drawLine;

namespace {

// These flags belong to the file, not to one grid: all grids share the flag of an operation, while
// a failure in a different operation still has its own flag and is not hidden by the first.
bool g_viewportDrawReported = false;
bool g_saveAsReported = false;
bool g_extentsReported = false;
bool g_osnapReported = false;
bool g_intersectReported = false;
bool g_intersectPlaneReported = false;
bool g_closestReported = false;

// Alternates on every closest-point query during "BREAK".
bool g_breakToggle = false;

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

}  // namespace

// Returning kFalse makes the host call subViewportDraw for each viewport, which is needed because
// the caption is sized for the view it is drawn in.
Adesk::Boolean KRV_CBMGrid::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

void KRV_CBMGrid::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  // Lowered before the load test, so the mark is gone even when this draw is put off or throws.
  m_RedrawMarked = false;
  try {
    if (krv::reinf::MeshFieldStatics::deferDrawUntilLoaded(this)) return;
    // Lives to the end of the try block, so it spans the whole of commonDraw and is destroyed even
    // when that throws.
    KRV_CDrawScaler scaler(viewportDraw);
    commonDraw(viewportDraw);
  } catch (...) {
    reportCriticalError(g_viewportDrawReported);
  }
}

// Shared by subViewportDraw and saveAs. The tests that can end the draw come first. m_CellX and
// m_CellY must be set before the caption, which takes m_CellX as its text direction.
void KRV_CBMGrid::commonDraw(AcGiCommonDraw* draw)
{
  m_RedrawMarked = false;
  if (KRV_CViewObject2ARX* viewExt = KRV_CViewObject::getProtExt())
    if (viewExt->suppressDraw()) return;
  if (KRV_CViewObject::getExportLayoutIsActive()) return;
  // Only x is compared. A grid that was never placed leaves here, before resolveDuplicate, so it
  // does not take a place in the registry either.
  if (m_PtInsert.x <= krv::reinf::kUnsetValue) return;
  if (!resolveDuplicate(draw)) return;

  setLineValues(draw);
  int rows = 0, rest = 0;
  // Gives the complete rows and the cells left over for a partial one: with 5 cells per row, rows
  // = 2 and rest = 3 draw 13 cells.
  getNrOfExtents(rows, rest);
  m_CellX = m_BMGridCell.x * m_XDir;
  // The minus sign makes rows grow against m_YDir. With a cell of 10 by 4 and directions along X
  // and Y, m_CellY is (0, -4, 0) and the third row starts 8 below the insertion point.
  m_CellY = -m_BMGridCell.y * m_YDir;

  if (AcGiViewportDraw* viewportDraw = AcGiViewportDraw::cast(draw)) {
    const AcDbObjectId viewport = viewportDraw->viewportObjectId();
    // A null viewport id leaves the last known viewport in place, and so does a world draw coming
    // from saveAs, for which the cast gives null.
    if (!viewport.isNull()) m_IdLastDrawnViewport = viewport;
  }
  cDrawCompleteRow(draw, rows, m_CellX, m_CellY);
  // The count of complete rows doubles as the zero-based index of the partial row, which comes
  // right after them.
  if (rest > 0) cDrawLastRow(draw, rows, rest, m_CellX, m_CellY);
  tellDrawnPoint(draw, m_PtInsert);
  // A negative stage id means no stage, so the table stands without a caption.
  if (m_SoCId >= 0) cDrawSoCCaption(draw);
}

// Keeps one grid per grid type and stage id and returns whether this one may draw. When the
// registered grid is another one outside a block, this grid counts as the copy: with the companion
// it is erased, without it the grid stays in the drawing but shows nothing.
bool KRV_CBMGrid::resolveDuplicate(AcGiCommonDraw* draw)
{
  // Dragged images, grids of other databases, grids in blocks and new objects draw without being
  // compared or registered, so none of them can push out a placed grid.
  if (draw->isDragging() || database() != workingDatabase() || m_IsInABlock != 0 || isNewObject()) return true;
  KRV_CBMGrid* entry = liveEntry(registryOf(m_GridType), m_SoCId);
  if (!entry) {
    // The first grid drawn for a stage takes the place, so the order of drawing decides which of
    // two equal grids stays.
    registryOf(m_GridType)[m_SoCId] = this;
    return true;
  }
  if (entry == this) return true;

  KRV_VUVTransactionManager trans(database());
  if (entry->calcIsInABlock() != 0) {
    // The registered grid lies in a block: it gives way to this one.
    KRV_CBMGrid* other = krvGetObject<KRV_CBMGrid>(trans, entry->objectId(), AcDb::kForWrite);
    // Without the companion, or when the other grid cannot be opened for writing, nothing is
    // erased; this grid draws in either case.
    if (other && getProtExt()) KRV_GRID_CHECK(other->erase());
    return true;
  }
  // This grid is a copy of the registered one: it goes and draws nothing.
  if (!getProtExt()) return false;
  // The grid is in the middle of its own draw, so the erase goes through changeOwnRecord. The
  // isErased test keeps a second draw from erasing it again.
  krv::reinf::changeOwnRecord(trans, *this, true, [](AcDbObject& grid) {
    if (!grid.isErased()) KRV_GRID_CHECK(grid.erase());
  });
  return false;
}

// Within one draw the points arrive in a fixed order: from a partial row its bottom end and the
// top of its last cell, then the insertion point.
void KRV_CBMGrid::tellDrawnPoint(const AcGiCommonDraw* draw, const AcGePoint3d& point) const
{
  if (draw->isDragging()) return;
  if (KRV_CBMGrid2ARX* ext = getProtExt()) ext->setDrawnPoint(this, point);
}

// Traits apply to what is drawn after them, so this must run before the first line. The caption
// later replaces colour and line weight with its own.
void KRV_CBMGrid::setLineValues(AcGiCommonDraw* draw) const
{
  if (!draw) return;
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setColor(colorIndex());
  traits.setLineType(linetypeId());
  traits.setLineTypeScale(1.0);
  traits.setLineWeight(lineWeight());
}

void KRV_CBMGrid::cDrawCompleteRow(AcGiCommonDraw* draw, int rows, const AcGeVector3d& cellX,
                                   const AcGeVector3d& cellY) const
{
  if (rows <= 0) return;
  const int perRow = cellsPerRow();
  // One line more than there are rows closes the table at the bottom: 2 rows of 3 cells give 3
  // horizontal lines and, below, 2 times 4 upright ones.
  for (int i = 0; i <= rows; ++i) {
    const AcGePoint3d start = m_PtInsert + i * cellY;
    drawLine(draw, start, start + perRow * cellX);
  }
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j <= perRow; ++j) {
      const AcGePoint3d top = m_PtInsert + i * cellY + j * cellX;
      drawLine(draw, top, top + cellY);
    }
  }
}

void KRV_CBMGrid::cDrawLastRow(AcGiCommonDraw* draw, int rowIndex, int cells, const AcGeVector3d& cellX,
                               const AcGeVector3d& cellY) const
{
  const AcGePoint3d base = m_PtInsert + rowIndex * cellY;
  // Below complete rows the top edge is already there as their bottom line; only a table that
  // consists of this row alone has to draw it.
  if (rowIndex == 0) drawLine(draw, base, base + cells * cellX);
  const AcGePoint3d bottomEnd = base + cellY + cells * cellX;
  drawLine(draw, base + cellY, bottomEnd);
  tellDrawnPoint(draw, bottomEnd);
  for (int i = 0; i <= cells; ++i) {
    const AcGePoint3d top = base + i * cellX;
    drawLine(draw, top + cellY, top);
    // Reports the top left corner of the last cell: with 3 cells that is i = 2, two cell widths
    // from the row's start.
    if (i == cells - 1) tellDrawnPoint(draw, top);
  }
}

void KRV_CBMGrid::cDrawSoCCaption(AcGiCommonDraw* draw)
{
  const KRV_CRcParam* params = KRV_CRcParam::instance(nullptr);
  const KRV_CSoCList* stages = params->getSoCList();
  const CString text = params->getSoCText4Raster() + (stages ? stages->getName(m_SoCId) : CString());
  if (draw) {
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setColor(static_cast<Adesk::UInt16>(m_StyleText.m_Color));
    traits.setLineWeight(m_StyleText.m_LineWeight);
  }
  AcGiTextStyle style;
  // When the named style is not found, the text keeps the default style and still gets its size
  // below.
  if (fromAcDbTextStyle(style, m_StyleText.m_TextStyle.GetString()) == Acad::eOk) style.loadStyleRec(nullptr);
  const double size = krvGetTextSize(draw, 1.0, m_StyleText.m_Height) / ms_VPCorrect;
  style.setTextSize(size);

  // A caption never placed stands half its height above the table, in
  // every view at the size it has there; the record keeps it unset.
  const AcGeVector3d unset(krv::reinf::kUnsetValue, krv::reinf::kUnsetValue, krv::reinf::kUnsetValue);
  // A text size of 3 puts an unplaced caption 1.5 above the insertion point. The value stays
  // local, so a later draw at another size works it out again.
  const AcGeVector3d toBlock = m_vecToBlock.isEqualTo(unset) ? AcGeVector3d(0.0, size * 0.5, 0.0) : m_vecToBlock;
  // Plotting keeps the offset of the last other draw (before any, it takes
  // it as that draw would have); the graphics a save keeps take their own,
  // whatever was drawn before.
  const bool saving = draw && draw->regenType() == kAcGiSaveWorldDrawForProxy;
  AcGeVector3d offset = m_VecText4Plotting;
  // The offset is converted anew on a normal draw, on a save, and on a plot with nothing stored
  // yet. A plot after a normal draw skips this and reuses the stored offset, so a user coordinate
  // system changed in between does not shift the plotted caption.
  if (!krvIsPlotOrSave(draw) || saving || !m_VecText4PlottingSet) {
    // The last argument treats toBlock as a displacement: it is turned with the user coordinate
    // system but not moved by its origin.
    if (!acdbUcs2Wcs(asDblArray(toBlock), asDblArray(offset), true))
      raiseAssert("acdbUcs2Wcs(asDblArray(m_vecToBlock), asDblArray(m_VecText4Plotting),true)", kSrcBMGrid,
                  __LINE__);
    // A save must not overwrite the stored offset, or the next plot would use the save's value.
    if (!saving) {
      m_VecText4Plotting = offset;
      m_VecText4PlottingSet = true;
    }
  }
  krv_CommonDrawText(draw, m_PtInsert + offset, AcGeVector3d::kZAxis, m_CellX, text.GetString(), -1, 0, style, false,
                     0.0);
}

void KRV_CBMGrid::saveAs(AcGiWorldDraw* mode, AcDb::SaveType st)
{
  m_RedrawMarked = false;
  try {
    // With proxy graphics switched off, nothing is written, not even by the base class.
    if (!krv::reinf::writeProxyGraphics()) return;
    const krv::reinf::ProxyGraphicsScale scale(mode);
    AcDbEntity::saveAs(mode, st);
    commonDraw(mode);
  } catch (...) {
    reportCriticalError(g_saveAsReported);
  }
}

// ---- geometric queries

Acad::ErrorStatus KRV_CBMGrid::subGetGeomExtents(AcDbExtents& extents) const
{
  return guardCritical(g_extentsReported, [&]() {
    return krv::reinf::drawnExtents(this, extents);
  });
}

Acad::ErrorStatus KRV_CBMGrid::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                 const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                 const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                 AcDbIntArray& geomIds) const
{
  return guardCritical(g_osnapReported, [&]() {
    return krv::reinf::drawnOsnapPoints(this, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                        geomIds);
  });
}

Acad::ErrorStatus KRV_CBMGrid::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                Adesk::GsMarker otherGsMarker) const
{
  return guardCritical(g_intersectReported, [&]() {
    return krv::reinf::drawnIntersections(this, other, intType, points, thisGsMarker, otherGsMarker);
  });
}

Acad::ErrorStatus KRV_CBMGrid::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
  return guardCritical(g_intersectPlaneReported, [&]() {
    // Unlike the overload without a plane, this one relies on the base class to find the points.
    return krv::reinf::intersectUnlessTrim([&]() {
      return AcDbEntity::subIntersectWith(other, intType, projPlane, points, thisGsMarker, otherGsMarker);
    });
  });
}

Acad::ErrorStatus KRV_CBMGrid::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                 Adesk::Boolean extend) const
{
  return guardCritical(g_closestReported, [&]() {
    // The lambda supplies the insertion point as the start. The toggle is shared by all grids, so
    // its state carries over from one grid's query to the next.
    return krv::reinf::closestPointUnlessBreak(this, givenPoint, pointOnCurve, extend, g_breakToggle,
                                               [&](AcGePoint3d& start) { start = m_PtInsert; });
  });
}
