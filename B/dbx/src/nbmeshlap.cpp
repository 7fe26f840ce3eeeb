// Lap-length texts and section-view arrows of placed meshes.
#include "krvb_meshlap.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRow.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CStyleSub.h"
#include "KRV_CTextBlockVecs.h"
#include "krvb_meshdraw.h"
#include "krvb_meshgeom.h"
#include "krvb_meshlabel.h"

#include "krv_basecheck.h"
#include "krv_dbhelpers.h"
#include "krv_setupaccess.h"
#include "krvcommondraw.h"
#include "krvpolyline.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr const char* kSrcLap = "nbmeshlap";
constexpr double kPi = 3.141592653589793;

// x and y of a row's displacement; 0 for a row the field does not have.
AcGeVector3d rowDisplacement(const KRV_CAcMeshField& field, int row)
{
  // Row 0 of a field asks drawLapLength's formulas for row - 1, so -1 arrives here as a normal
  // case and is answered before the field is indexed.
  if (row < 0) return AcGeVector3d(0.0, 0.0, 0.0);
  try {
    return field[row].getDisplacement();
  } catch (const std::out_of_range&) {
    return AcGeVector3d(0.0, 0.0, 0.0);
  }
}

}  // namespace

double setLCLapL(const KRV_CMeshStyle& style, AcGiCommonDraw* draw, const AcDbEntity* entity, int view)
{
  static const int entries[2] = {2, 10};
  // Views without an entry set no line and get 10.0, the same value that stands in for an unset
  // scale, so the caller never has to test for unset.
  if (view < 0 || view > 1) return 10.0;
  const double scale = style.set_MeshLine(draw, entity, KRV_CMSEnums::LineName(entries[view]), 0);
  return krv::reinf::isUnset(scale) ? 10.0 : scale;
}

// Unlike setLCLapL, the scale is passed on as it comes, so the caller has to test it with isUnset.
double setLCArrow(const KRV_CMeshStyle& style, AcGiCommonDraw* draw, const AcDbEntity* entity)
{
  return style.set_MeshLine(draw, entity, KRV_CMSEnums::LineName(15), 1);
}

void drawSVArrows(AcGiCommonDraw* draw, const AcGePoint3d* p, const KRV_CMeshPlaced& placed)
{
  const KRV_CAcMeshField* const field = placed.getMeshField();
  if (!field) return;
  const AcGeVector3d n = placed.getTextBlockVecs(draw).getNormal();
  const KRV_CMeshStyle* const style = field->getMS();
  double size = 0.05;
  // Without a style the scale counts as unset, so the block below can use style without testing it
  // again. A scale of 0.2 gives a size of 0.1, the half length of the cross stroke.
  const double scale = style ? setLCArrow(*style, draw, field) : krv::reinf::kUnsetValue;
  if (!krv::reinf::isUnset(scale)) {
    size = scale / 2;
    if (style->getAdjSize()) size *= field->getNmCorrect();
  }
  AcGeVector3d a[2], b[2];
  if (field->bendedSideView()) {
    for (int i = 0; i < 2; ++i) {
      a[i] = (field->getPtInsert() - p[i]).normal();
      // Turning the direction to the insertion point by a quarter gives the tangent at p[i], and
      // the sign of the radius picks its sense. b then lies along the radius; its sign does not
      // matter, as the strokes are symmetric about a.
      a[i].rotateBy(field->getRadius() > 0.0 ? -kPi / 2 : kPi / 2, n);
      b[i] = a[i];
      b[i].rotateBy(kPi / 2, n);
    }
  } else {
    a[0] = a[1] = (p[1] - p[0]).normal();
    b[0] = b[1] = a[0];
    b[0].rotateBy(kPi / 2, n);
    b[1] = b[0];
  }
  const auto line = [draw](const AcGePoint3d& from, const AcGePoint3d& to) {
    const AcGePoint3d points[2] = {from, to};
    draw->rawGeometry()->polyline(2, points);
  };
  for (int i = 0; i < 2; ++i) {
    // The head points into the section line at its start, out of it at its
    // end.
    const double sense = i == 0 ? 1.0 : -1.0;
    // With size 0.1 the cross stroke reaches 0.1 to both sides of p[i]. The two head strokes start
    // 0.075 along a and 0.0375 to either side, and meet at p[i].
    line(p[i] + size * b[i], p[i] - size * b[i]);
    line(p[i] + sense * 0.75 * size * a[i] + 0.375 * size * b[i], p[i]);
    line(p[i] + sense * 0.75 * size * a[i] - 0.375 * size * b[i], p[i]);
  }
}

// Works out the signed lap h between neighbouring meshes (dir 0 across the width, otherwise along
// the length) and writes it near pt. With a null draw the text becomes a database entity instead.
// A non-null once lets a run of calls share one minimum lap text: 0 allows it, and 1 makes later
// calls return at once.
void drawLapLength(AcGiCommonDraw* draw, const KRV_CMeshPlaced& placed, const AcGePoint3d& pt,
                   KRV_CNBEnums::CornerPT corner, int dir, int row, int* once)
{
  using krv::reinf::GL_EPS;
  KRV_CAcMeshField* const field = placed.getMeshFieldNc();
  const KRV_CMeshRow* const meshRow = placed.getMeshRow();
  if (!field || !meshRow || meshRow->getSize() == 0) return;
  if (field->getMeshView() == 2 || field->getMeshView() == KRV_CNBEnums::kMPOS) return;
  if (once && *once == 1) return;
  const AcGeVector3d fieldNormal = field->normal();
  AcGeVector3d nrm = fieldNormal;
  if (nrm.angleTo(AcGeVector3d::kZAxis) > kPi / 2) nrm.negate();

  const KRV_CMeshPlaced& first = *meshRow->getMeshPlacedArray()[0];
  const KRV_CMeshPlaced* const second = meshRow->getSize() > 1 ? meshRow->getMeshPlacedArray()[1] : nullptr;
  const bool rectangular = field->isRectangular() != 0;
  const bool displaced = field->getDisplace2nd() == 1;
  AcGePoint3d corners[4];
  placed.getCornerPts(corners);
  const AcGePoint3d& c0 = corners[0];
  const double limit = dir == 0 ? (rectangular ? field->getWidth() : first.getRealWidth())
                                : (rectangular ? field->getLength() : first.getRealLength());
  const double secondX = second ? second->getDisplacement().x : 0.0;
  double h = 0.0;
  int sideCorner = 2;
  // The lap is the start of the earlier mesh plus its size, less the start of the next: 0 + 2.4 -
  // 2.1 = 0.3. A start at 2.5 gives -0.1, a gap. Without displacement, widths are compared within
  // the row and lengths between rows; with displacement it is the other way round.
  if (!displaced && dir == 0) {
    h = first.getDisplacement().x + first.getRealWidth() - secondX;
  } else if (!displaced) {
    h = rowDisplacement(*field, row - 1).y + first.getRealLength() - rowDisplacement(*field, row).y;
    sideCorner = 1;
  } else if (dir == 0) {
    h = rowDisplacement(*field, row - 1).x + first.getRealWidth() - rowDisplacement(*field, row).x;
  } else {
    h = first.getDisplacement().x + first.getRealLength() - secondX;
    sideCorner = 1;
  }
  AcGeVector3d s = corners[sideCorner] - c0;

  if (once && *once == 0) {
    const bool rowsAlongLength = !displaced && dir == 1;
    // The field's minimum lap replaces the computed one, and s is chosen again to match. Between
    // rows along the length this happens only in fields that are not rectangular; otherwise a
    // positive lap is enough.
    if (rowsAlongLength ? !rectangular : (h > GL_EPS || !rectangular)) {
      const bool widthLap = (!displaced && dir == 0) || (displaced && dir == 1);
      h = field->getMinLapLength(widthLap ? 0 : 1);
      const bool lengthSide = (displaced && dir == 0) || (!displaced && dir == 1);
      s = corners[lengthSide ? 1 : 2] - c0;
      *once = 1;
    }
  }

  const double firstSize = dir == 0 ? first.getRealWidth() : first.getRealLength();
  // A value above half the size is no lap but the result of a missing neighbour. In row 0 with
  // length 6 and a rectangular field 10 long, h is 6 - 0 = 6, above 5, and is dropped. Negative
  // laps within the limit are kept.
  if ((rectangular && std::fabs(h) > limit / 2) || (!placed.isNrInRow(1) && std::fabs(h) > firstSize / 2)) h = 0.0;
  if (std::fabs(h) <= GL_EPS) return;

  const KRV_CMeshStyle* const style = placed.getMS();
  const KRV_CNBEnums::Units unit = style ? style->getUnit() : KRV_CNBEnums::Units(0);
  const CString text = lapLengthText(h, unit, style ? style->getLapPrecision() : 0);
  // The text shows the true h; only the offset from pt uses the scaled value, whose sign is still
  // needed for swap.
  double hn = h * field->getNmCorrect();
  const AcGiTextStyle ts = getTSLapL(&placed, draw, dir);
  if (isHiddenTextStyle(ts) || ts.textSize() < 0.0001) return;

  if (draw) krv_CommonDrawText(draw, AcGePoint3d::kOrigin, nrm, s, L"", -1, 0, ts, false, 0.0);
  const AcGePoint2d extents = ts.extents(text.GetString(), Adesk::kFalse, -1, Adesk::kFalse);

  const bool turn = turnTextDir(placed.getAngle(0) + dir * kPi / 2, draw) != 0;
  // s has to be reversed before y is derived from it, so that s, y and the field normal stay a
  // right-handed frame for the offset.
  if (turn) s.negate();
  s.normalize();
  const AcGeVector3d y = fieldNormal.crossProduct(s).normal();
  AcGeMatrix3d m;
  m.setCoordSystem(AcGePoint3d::kOrigin, s, y, fieldNormal);
  bool swap = turn;
  // A turned text and a negative lap cancel each other out. The table exchanges 0 with 3, 1 with
  // 2, 4 with 6 and 5 with 7, so applying it twice gives the same corner again.
  if (hn < 0.0) swap = !swap;
  hn = std::fabs(hn);
  int k = static_cast<int>(corner);
  if (swap) {
    static const int swapped[8] = {3, 2, 1, 0, 6, 7, 4, 5};
    if (k >= 0 && k < 8) k = swapped[k];
  }
  AcGePoint3d q = pt + lapTextOffset(k, hn, swap, rectangular, AcGeVector2d(extents.x, extents.y)).transformBy(m);

  if (!draw) {
    addLapLengthText(placed, s, q, text, dir);
    return;
  }
  // The counter ties this text to its stored offset by drawing order, so changing the order of the
  // calls would give offsets to other texts. Offsets are stored relative to the unrotated field,
  // hence the turn by its angle.
  const std::size_t counter = static_cast<std::size_t>(field->getLapLengthCounter());
  if (counter < field->getLapLengthSize()) {
    AcGeVector3d moved = field->getLapLengthVec(counter);
    q += moved.rotateBy(field->getAngle(), fieldNormal);
  } else {
    field->lapLengthVecAdd();
  }
  // A copy, because arrangeTextVectors may reverse it for reading, while q is already fixed from
  // s.
  AcGeVector3d textDir = s;
  arrangeTextVectors(draw, nrm, textDir);
  // In a field that is not rectangular, a text whose final position falls outside the outline is
  // left out, unless excess is drawn. The counter then stays where it is.
  const AcDbPolyline& outline = field->getPurePolyMesh();
  if (rectangular || outline.numVerts() < 2 || field->getPolyMeshData().getDrawExcess() ||
      krvTestPtInside(q, outline, 0)) {
    krv_CommonDrawText(draw, q, nrm, textDir, text.GetString(), -1, 0, ts, style && style->getWipeOut4Text(), 0.005);
    field->incrementLapLengthCounter();
  }
}

void addLapLengthText(const KRV_CMeshPlaced& placed, const AcGeVector3d& dir, const AcGePoint3d& pos,
                      const CString& text, int lapDir)
{
  const KRV_CAcMeshField* const field = placed.getMeshField();
  const KRV_CMeshStyle* const style = placed.getMS();
  if (!field || !style) return;
  const int view = field->getMeshView();
  if (view != 0 && view != 1) return;
  // These numbers match kLapWidth and kLapLength in nbmeshlabel_styles.cpp for views 0 and 1 and
  // must change together with them.
  const int entry = view == 0 ? (lapDir == 0 ? 5 : 6) : (lapDir == 0 ? 13 : 14);
  const KRV_CStyleText& textEntry = style->getMSText(entry);
  AcDbDatabase* const db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  AcDbTextStyleTable* table = nullptr;
  krv::base::statusCheck(db->getTextStyleTable(table, AcDb::kForRead), kSrcLap, __LINE__);
  if (!table) return;
  AcDbTextStyleTableRecord* record = nullptr;
  const Acad::ErrorStatus found = table->getAt(textEntry.m_TextStyle.GetString(), record, AcDb::kForRead);
  // The table is closed before the result is tested, so the early return leaves nothing open. The
  // record likewise stays open only until its id and width factor are copied.
  krv::base::statusCheck(table->close(), kSrcLap, __LINE__);
  if (found != Acad::eOk || !record) return;
  const AcDbObjectId styleId = record->objectId();
  const double widthFactor = record->xScale();
  krv::base::statusCheck(record->close(), kSrcLap, __LINE__);

  const AcGeVector3d normal = field->normal();
  // The angle is measured about the field normal from its perpendicular vector: 0 when dir lies
  // along that vector, pi / 2 a quarter turn further.
  const double rotation = normal.perpVector().normal().angleTo(dir, normal);
  // A style height of 2.5 at a drawing scale of 50 gives 0.125.
  const double height = krv_getDwgScaleFromSetup() * textEntry.m_Height / 1000.0;
  auto* entity = new AcDbText(pos, text.GetString(), styleId, height, rotation);
  entity->setColorIndex(static_cast<Adesk::UInt16>(textEntry.m_Color));
  entity->setWidthFactor(widthFactor);
  AcDbObjectId newId;
  // The entity is still owned here if adding it fails, so it has to be deleted.
  if (!krv_AddToDatabaseDbx(entity, newId, field->ownerId())) delete entity;
}
