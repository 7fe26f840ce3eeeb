// Diameter and spacing dimensions of a drawing mesh, laid out at the first
// placed mesh of the mesh field; their distances and text offsets are the
// field's stored dimension places, one per dimension in drawing order.
#include "KRV_CDrawingMesh.h"

#include "nbdrawmb_draw.h"

#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRow.h"
#include "krvb_lengthtext.h"
#include "krvb_meshdraw.h"

#include "KRV_VUVTransactionManager.h"
#include "krvcommondraw.h"
#include "krvlabeltext.h"
#include "krvnumeric.h"
#include "krvtolerance.h"

#include "gi/gidraw.h"

#include <cmath>
#include <stdexcept>

using namespace krv::reinf::drawmesh;
using krv::reinf::drawLine;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kEps = krv::base::kGlEps;
constexpr double kTextMargin = 0.005;

const KRV_CAcMeshField& needField(const KRV_CAcMeshField* field)
{
  if (!field) throw std::logic_error("drawing mesh without a mesh field");
  return *field;
}

// Dimension places are stored with the mesh field, so drawing changes their kind only outside undo
// and redo and while transactions are allowed.
bool mayChangeRecords()
{
  return !KRV_VUVTransactionManager::getUndoRedoActive() && KRV_VUVTransactionManager::getTransactionsAllowed();
}

// The stored place of dimension k, appended when missing; its kind follows
// what is drawn there now.
const KRV_CPosZMDim& dimRecord(const KRV_CAcMeshField& field, std::size_t k, int kind)
{
  auto& writable = const_cast<KRV_CAcMeshField&>(field);
  // One append is enough because callers count k up by one from zero, so k is at most the current
  // size. It does not wait for mayChangeRecords(), since the return below needs element k. A later
  // append can move the elements, which is why callers copy the record instead of keeping the
  // reference.
  if (k >= field.getVecPosZMDim().size()) writable.getVecPosZMDimNc().push_back(KRV_CPosZMDim());
  if (field.getVecPosZMDim()[k].m_PartKind != kind && mayChangeRecords())
    writable.getVecPosZMDimNc()[k].m_PartKind = kind;
  return field.getVecPosZMDim()[k];
}

// The size of ticks and strokes: the linetype scale of the style's
// dimension line. A style that leaves it unset gets none, rather than
// lines of the unset value's length.
double dimLineSize(const KRV_CMeshStyle* style, AcGiCommonDraw* draw, const KRV_CAcMeshField& field)
{
  const double size = style ? style->set_MeshLine(draw, &field, KRV_CMSEnums::kLnDrawingMeshDim, 0) : 0.0;
  return krv::reinf::isUnset(size) ? 0.0 : size;
}

double barLength(const KRV_CPtsDiam& bar) { return bar.m_start.distanceTo(bar.m_end); }

double extentsWidth(const AcGiTextStyle& style, const CString& text, bool penups)
{
  return style.extents(text.GetString(), penups, -1, false).x;
}

void drawText(AcGiCommonDraw* draw, const KRV_CAcMeshField& field, const AcGePoint3d& pt, const AcGeVector3d& dir,
              const CString& text, const AcGiTextStyle& textStyle, bool wipeOut, double margin)
{
  krv_CommonDrawText(draw, pt, field.normal(), dir, text.GetString(), -1, 0, textStyle, wipeOut, margin);
}

}  // namespace

// Gathers neighbouring bars for as long as equalBar() matches them with the first of their group,
// and draws one dimension per group. Bars A A B A give three dimensions, as the last A is not
// joined to the first two. cDrawDimDiamPart() empties the group, so the bar that ended a run opens
// the next. The map of text points lives for one direction only.
void KRV_CDrawingMesh::cDrawDimDiam(AcGiCommonDraw* draw, int dir, std::size_t& dimIndex,
                                    const AcGeVector3d& xAxis) const
{
  std::vector<const KRV_CPtsDiam*> group;
  std::map<AcGePoint3d, double, KRV_CDimPts> texts;
  for (const KRV_CPtsDiam& bar : m_bars[dir]) {
    if (!group.empty() && !equalBar(*group.front(), bar)) cDrawDimDiamPart(draw, dir, group, dimIndex++, xAxis, texts);
    group.push_back(&bar);
  }
  if (!group.empty()) cDrawDimDiamPart(draw, dir, group, dimIndex++, xAxis, texts);
}

void KRV_CDrawingMesh::cDrawDimDiamPart(AcGiCommonDraw* draw, int dir, std::vector<const KRV_CPtsDiam*>& group,
                                        std::size_t dimIndex, const AcGeVector3d& xAxis,
                                        std::map<AcGePoint3d, double, KRV_CDimPts>& texts) const
{
  const KRV_CAcMeshField& field = needField(m_pMeshField);
  // Diameter dimensions store the direction, 0 or 1, as their kind; spacing dimensions store dir |
  // 2, that is 2 or 3.
  const KRV_CPosZMDim record = dimRecord(field, dimIndex, dir);
  const KRV_CMeshStyle* style = dimStyle(field);
  const double size = dimLineSize(style, draw, field);
  const KRV_CNBEnums::Units unit = style ? style->getUnit() : KRV_CNBEnums::Units(0);

  const KRV_CPtsDiam& first = *group.front();
  // The length is converted here, and krvLenAsString() is told so by its fourth argument. It then
  // neither converts again nor adds decoration: 2.5 in centimetres becomes 250 and gives "250",
  // with "cm" appended below.
  double len = barLength(first);
  CString unitText;
  krvGetLengthInUnit(unit, len, unitText);
  const CString lengthText = krvLenAsString(len, unit, 0, 1, nullptr);

  AcGePoint3d pts[2];
  AcGeVector3d out, along;
  getDimBLPts(group, dir, pts, record.m_DimLineDist, 1, out, along);
  if (draw) {
    // out points from the mesh edge to the dimension line, so subtracting t draws the end ticks
    // back towards the edge.
    const AcGeVector3d t = out.normal() * size / 100.0;
    drawLine(draw, pts[0], pts[1]);
    drawLine(draw, pts[0], pts[0] - t);
    drawLine(draw, pts[1], pts[1] - t);
  }

  // A diameter or length that has no place in a label draws no text.
  CString text;
  // An empty length text skips the formatting. The doubled percent signs leave "%%c" in the
  // result, the text code for the diameter sign; a diameter of 0.008 with length text "250" gives
  // "%%c8 l=250". The layout below still runs when nothing is shown.
  const bool shown = !lengthText.IsEmpty() &&
                     krv_labelFormat(text, L"%%%%c%.3g l=%s", first.m_diameter * 1000.0, lengthText.GetString());
  if (first.m_doubleBar) text += L"/" + lengthText;
  text += unitText;

  const AcGiTextStyle& textStyle = dimTextStyle(style, draw, getNmCorrect());
  AcGePoint3d textPt;
  getDimTextPt(pts, along, dir, out, textPt, record.m_TextOffset, textStyle);

  // Texts that would land on one point are set apart outward, and the
  // stored offset keeps them apart from now on.
  text += L" ";
  // The width includes the space just added, which becomes the gap between texts set side by side.
  const double width = extentsWidth(textStyle, text, true);
  // lower_bound() gives the first key not below textPt. If textPt is not below that key either,
  // the two are equal within the tolerance of KRV_CDimPts and the spot is taken.
  auto found = texts.lower_bound(textPt);
  if (found == texts.end() || texts.key_comp()(textPt, found->first)) {
    texts.emplace(textPt, width);
  } else {
    // The entry keeps the spot's original point and the total width already used there. Texts 0.3,
    // 0.2 and 0.4 wide that meet on one point are moved by 0, 0.3 and 0.5. The shift is turned
    // back by the field's angle before it is stored, because getDimTextPt() turns stored offsets
    // forward by that angle.
    const AcGeVector3d shift = out.normal() * found->second;
    textPt += shift;
    found->second += width;
    const_cast<KRV_CAcMeshField&>(field).getVecPosZMDimNc()[dimIndex].m_TextOffset +=
        turned(field, shift, -field.getAngle());
  }

  AcGeVector3d textDir = out;
  correctTextAngle(textPt, textDir, draw, text, xAxis, textStyle);
  if (draw && shown)
    drawText(draw, field, textPt, textDir, text, textStyle, style && style->getWipeOut4Text(), kTextMargin);
  group.clear();
}

// Draws a chain of spacings: mesh edge to first bar, each run of equal gaps, last bar to far edge.
// Bars at 0.10, 0.25, 0.40 and 0.60 in a mesh 0.70 wide give "10", "2*15", "20" and "10".
// m_bars[dir] must not be empty, since its front is used unchecked. overhangs, when given, needs
// room for four values: the near edge goes to dir and the far edge to dir + 2.
void KRV_CDrawingMesh::cDrawDimDist(AcGiCommonDraw* draw, int dir, std::size_t& dimIndex, const AcGeVector3d& xAxis,
                                    double* overhangs) const
{
  const KRV_CAcMeshField& field = needField(m_pMeshField);
  const double angle = dir == 0 ? field.getAngle() : krv_wmod(field.getAngle() + kHalfPi);
  // Decided once for the direction and handed to every part, so that all spacing texts of the
  // chain are placed for the same reading direction.
  const int turn = turnTextDir(angle, draw);

  // The group holds pointers to these two locals, so they must live until the last part is drawn.
  KRV_CPtsDiam first, last;
  std::vector<const KRV_CPtsDiam*> group;
  double spacing = 0.0;
  getDimDistFirstLast(dir, first, last, group, spacing);
  if (overhangs) overhangs[dir] = spacing * 1000.0;
  cDrawDimDistPart(draw, dir, group, dimIndex++, spacing, xAxis, turn);

  std::vector<const KRV_CPtsDiam*> bars;
  copyNonZero(m_bars[dir], bars);
  for (std::size_t i = 1; i < bars.size(); ++i) {
    // The group starts with the one bar left over from the part before, so there is no gap to
    // compare until a second bar has joined it.
    if (group.size() > 1 && !equalDist(*bars[i - 1], *bars[i], spacing))
      cDrawDimDistPart(draw, dir, group, dimIndex++, spacing, xAxis, turn);
    group.push_back(bars[i]);
    // Called for the value it leaves in spacing, not for its result: when a run has just been
    // drawn, cDrawDimDistPart() has set spacing to zero, and the new run needs its own.
    equalDist(*bars[i - 1], *bars[i], spacing);
  }

  // The last run; a single bar is compared with itself.
  equalDist(*group[0], *group[group.size() > 1 ? 1 : 0], spacing);
  cDrawDimDistPart(draw, dir, group, dimIndex++, spacing, xAxis, turn);

  group.push_back(&last);
  equalDist(*group[0], *group[1], spacing);
  if (overhangs) overhangs[dir + 2] = spacing * 1000.0;
  cDrawDimDistPart(draw, dir, group, dimIndex++, spacing, xAxis, turn);
}

void KRV_CDrawingMesh::cDrawDimDistPart(AcGiCommonDraw* draw, int dir, std::vector<const KRV_CPtsDiam*>& group,
                                        std::size_t dimIndex, double& spacing, const AcGeVector3d& xAxis,
                                        int turn) const
{
  const KRV_CAcMeshField& field = needField(m_pMeshField);
  const KRV_CPosZMDim record = dimRecord(field, dimIndex, dir | 2);
  const KRV_CMeshStyle* style = dimStyle(field);
  const double size = dimLineSize(style, draw, field);

  // The spacing in centimetres to a tenth: its whole centimetres, and the
  // tenth as a raised digit. A spacing beyond the drawing's reach has no
  // text.
  const double c = krv_round1(spacing * 100.0, 0.1);
  double whole = std::trunc(c);
  if (whole == 0.0) whole = 0.0;  // no "-0"
  CString text, decimal;
  const bool shown = krv_labelFormat(text, L"%.0f", whole);
  if (shown && group.size() > 2) {
    CString count;
    // The count is of gaps, not bars: four bars 15 apart read "3*15".
    count.Format(L"%d*", static_cast<int>(group.size() - 1));
    text = count + text;
  }
  const double fraction = c - whole;
  if (shown && fraction > kEps) {
    // The fraction prints as "0.3", so the character at index 2 is the digit alone.
    decimal = krv_labelText(L"%.1f", fraction).Mid(2, 1);
  }

  AcGePoint3d pts[2];
  AcGeVector3d out, along;
  // Spacing lines lie 0.2 further out than their stored distance, and the 0 selects the edge
  // opposite the one used for diameters.
  getDimBLPts(group, dir, pts, record.m_DimLineDist + 0.2, 0, out, along);
  const AcGeVector3d e = (pts[1] - pts[0]).normal() * size / 100.0;
  if (draw) drawLine(draw, pts[0] - e, pts[1] + e);
  AcGePoint3d marks[8];
  getDimBLMarkerPts(out, size, pts, marks, 0);
  if (draw)
    for (int i = 0; i < 8; i += 2) drawLine(draw, marks[i], marks[i + 1]);

  const AcGiTextStyle& textStyle = dimTextStyle(style, draw, getNmCorrect());
  AcGePoint3d textPt, decimalPt;
  getDistTextPt(pts, along, dir, textPt, decimalPt, record.m_TextOffset, textStyle, text, decimal, turn);

  const AcGeVector3d textDir = turned(field, out, dir == 0 ? kHalfPi : -kHalfPi);
  AcGeVector3d shownDir = textDir;
  correctTextAngle(textPt, shownDir, draw, text, xAxis, textStyle);
  // A zero spacing gets a blank text.
  if (text == L"0") text = L" ";
  if (draw && shown)
    drawText(draw, field, textPt, shownDir, text, textStyle, style && style->getWipeOut4Text(), kTextMargin);

  if (!decimal.IsEmpty() && (!draw || draw->regenType() < 35)) {
    // Starts again from textDir, not from shownDir, which may already be reversed. The digit is
    // turned by its own extents.
    AcGeVector3d decimalDir = textDir;
    correctTextAngle(decimalPt, decimalDir, draw, decimal, xAxis, textStyle);
    if (draw) drawText(draw, field, decimalPt, decimalDir, decimal, textStyle, false, 0.0);
  }

  spacing = 0.0;
  // The last bar stays behind as the start of the next gap, which makes the chain continuous. The
  // group must hold at least one bar on entry.
  group.erase(group.begin(), group.end() - 1);
}

// Describes the two mesh edges as bars, so that the overhangs can be measured like any other gap.
// Only first enters the group here, together with the first real bar; the caller adds last at the
// end of the chain.
void KRV_CDrawingMesh::getDimDistFirstLast(int dir, KRV_CPtsDiam& first, KRV_CPtsDiam& last,
                                           std::vector<const KRV_CPtsDiam*>& group, double& spacing) const
{
  const KRV_CMesh& mesh = needField(m_pMeshField).getMesh();
  const double l = mesh.getMaxLength();
  const double w = mesh.getMaxWidth();
  if (dir == 0) {
    first.m_start.set(0, l, 0);
    first.m_end.set(0, 0, 0);
    last.m_start.set(w, l, 0);
    last.m_end.set(w, 0, 0);
  } else {
    first.m_start.set(0, 0, 0);
    first.m_end.set(w, 0, 0);
    last.m_start.set(0, l, 0);
    last.m_end.set(w, l, 0);
  }
  spacing = 0.0;
  group.clear();
  group.push_back(&first);
  group.push_back(&m_bars[dir].front());
  equalDist(first, m_bars[dir].front(), spacing);
}

void KRV_CDrawingMesh::getDimBLPts(const std::vector<const KRV_CPtsDiam*>& group, int dir, AcGePoint3d* pts,
                                   double dist, int diameterKind, AcGeVector3d& out, AcGeVector3d& along) const
{
  const KRV_CAcMeshField& field = needField(m_pMeshField);
  const KRV_CMeshPlaced& ref = *field[0].getMeshPlacedArray().at(0);
  // For diameters the edge runs from corner 1 to 3 in direction 0 and from 2 to 3 in direction 1;
  // for spacings from 0 to 2 and from 0 to 1. Both edges of a direction are followed the same way,
  // so bar coordinates count from p0 on either one.
  const int c0 = diameterKind ? (dir ? 2 : 1) : 0;
  const int c1 = diameterKind ? 3 : (dir ? 1 : 2);
  const AcGePoint3d p0 = ref.getCornerPt(static_cast<KRV_CNBEnums::CornerPT>(c0));
  const AcGePoint3d p1 = ref.getCornerPt(static_cast<KRV_CNBEnums::CornerPT>(c1));

  const double s = getNmCorrect();
  // Bars are stored in the mesh's own coordinates, x for direction 0 and y for direction 1, and
  // need the field's scale before they are set off along the placed edge.
  const double first = s * (dir == 0 ? group.front()->m_start.x : group.front()->m_start.y);
  const double lastC = s * (dir == 0 ? group.back()->m_start.x : group.back()->m_start.y);
  const AcGeVector3d e = p1 - p0;
  along = e.normal() * first;
  const AcGeVector3d end = e.normal() * lastC;
  out = turned(field, e, dir == 0 ? kHalfPi : -kHalfPi);
  // The spacing edge lies on the other side of the mesh, so its outward direction is reversed.
  if (diameterKind == 0) out = -out;
  out = out.normal() * s * dist;
  pts[0] = p0 + along + out;
  pts[1] = p0 + end + out;
  out.normalize();
  // A first bar at coordinate 0 leaves along without a direction, and the text placement needs
  // one. The points are already set, so replacing it by the edge moves nothing.
  if (along.isZeroLength()) along = e;
}

// Fills marks in pairs, each pair one line. With ticksOnly just the first four points are set;
// otherwise the ticks reach v outward and 1.5 v inward, and two slanted strokes of length v fill
// the other four.
void KRV_CDrawingMesh::getDimBLMarkerPts(AcGeVector3d out, double size, AcGePoint3d* pts, AcGePoint3d* marks,
                                         int ticksOnly) const
{
  const AcGeVector3d v = out.normal() * size / 100.0;
  marks[0] = pts[0];
  marks[1] = pts[0] - v;
  marks[2] = pts[1];
  marks[3] = pts[1] - v;
  if (ticksOnly) return;
  marks[0] = pts[0] + v;
  marks[2] = pts[1] + v;
  marks[1] = pts[0] - 1.5 * v;
  marks[3] = pts[1] - 1.5 * v;
  const AcGeVector3d stroke = turned(needField(m_pMeshField), v / 2.0, -kPi / 4.0);
  marks[4] = pts[0] + stroke;
  marks[5] = pts[0] - stroke;
  marks[6] = pts[1] + stroke;
  marks[7] = pts[1] - stroke;
}

void KRV_CDrawingMesh::getDimTextPt(const AcGePoint3d* pts, AcGeVector3d& along, int dir, AcGeVector3d out,
                                    AcGePoint3d& textPt, AcGeVector3d offset, const AcGiTextStyle& style) const
{
  const KRV_CAcMeshField& field = needField(m_pMeshField);
  // The text runs along out, across the dimension line, so moving it by half the text size along
  // that line centres its height on the middle. Seen along the line, the text's upper side differs
  // between the directions, hence the change of sign.
  AcGeVector3d a = along.normal() * style.textSize() / 2.0;
  if (dir == 0) a = -a;
  const AcGePoint3d mid = pts[0] + (pts[1] - pts[0]) / 2.0;
  textPt = mid - a + 0.2 * out + getNmCorrect() * turned(field, offset, field.getAngle());
}

void KRV_CDrawingMesh::getDistTextPt(const AcGePoint3d* pts, AcGeVector3d& along, int, AcGePoint3d& textPt,
                                     AcGePoint3d& decimalPt, AcGeVector3d offset, const AcGiTextStyle& style,
                                     const CString& text, const CString& decimal, int turn) const
{
  const KRV_CAcMeshField& field = needField(m_pMeshField);
  const AcGePoint2d t = style.extents(text.GetString(), false, -1, false);
  const AcGePoint2d d = style.extents(decimal.GetString(), false, -1, false);
  const double w1 = t.x, h1 = t.y, w2 = d.x, h2 = d.y;
  const AcGeVector3d u = along.normal();
  const AcGeVector3d p = turned(field, u, kHalfPi).normal();

  const AcGePoint3d mid = pts[0] + (pts[1] - pts[0]) / 2.0;
  // Text and digit are centred together. With widths 0.3 and 0.1, the text runs from 0.2 before
  // the middle to 0.1 after it, and the digit starts at 0.15, a gap of half its width.
  textPt = mid - u * (w1 + w2) / 2.0;
  decimalPt = mid + u * w1 / 2.0;
  if (turn) decimalPt -= u * (h2 + w1);
  // Both texts stand off the line by a fifth of the text height, and the digit is raised by
  // another half. For turned text up is the other way, so sigma reverses these moves.
  const double sigma = turn ? -1.0 : 1.0;
  if (!decimal.IsEmpty()) decimalPt += sigma * p * h1 / 2.0;
  textPt += sigma * p * h1 / 5.0;
  decimalPt += sigma * p * h1 / 5.0;
  const AcGeVector3d o = getNmCorrect() * turned(field, offset, field.getAngle());
  textPt += o;
  decimalPt += o;
  if (turn) {
    textPt -= p * h1;
    decimalPt -= p * h1;
  }
}

void KRV_CDrawingMesh::correctTextAngle(AcGePoint3d& pt, AcGeVector3d& textDir, AcGiCommonDraw* draw,
                                        const CString& text, const AcGeVector3d& xAxis,
                                        const AcGiTextStyle& style) const
{
  const KRV_CAcMeshField& field = needField(m_pMeshField);
  const double a = xAxis.angleTo(textDir, field.normal());
  if (!turnTextDir(a, draw)) return;
  const AcGePoint2d ext = style.extents(text.GetString(), false, -1, false);
  // Moves the insertion point to the opposite corner of the text's box before the direction is
  // reversed. The text then fills the same rectangle, only turned by half a circle.
  pt += turned(field, AcGeVector3d(ext.x, ext.y, xAxis.z), a);
  textDir = -textDir;
}
