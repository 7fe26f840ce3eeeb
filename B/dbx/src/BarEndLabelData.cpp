// Labels of bar ends: hook-leg dimensions and coupler markings.
#include "KRV_CBarEndAddDraw.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "krvb_lengthtext.h"

#include "krvdrawhelpers.h"
#include "krvnumeric.h"

#include "db/dbhostapp.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"

namespace {

// Texts at or below this size are not drawn.
constexpr double kMinTextSize = 0.0001;
// Leaders need a text of at least this size.
constexpr double kLeaderTextSize = 2.220446049250313e-10;
// How far a coupler leader reaches beyond the text's end, and where it
// turns back to, in drawing units.
constexpr double kLeaderReach = 0.2;
constexpr double kLeaderBack = 0.05;

// The text kind of a dimension: the view's own kind in the barmark's
// original view and in its stage views, another kind in the others.
KRV_CRcEnums::TextName dimTextKind(int viewType)
{
  constexpr int kOrigBM = 0;
  constexpr int kSoCBM = 12;
  return (viewType == kOrigBM || viewType == kSoCBM) ? KRV_CRcEnums::kTxLapAlt : KRV_CRcEnums::kTx17;
}

// The text style of a dimension: the reinforcement style's, else the
// mesh style's dimension text.
const AcGiTextStyle& dimTextStyle(AcGiCommonDraw* draw, const KRV_CRcStyle* rcStyle, const KRV_CMeshStyle* meshStyle,
                                  int viewType, double sizeCorrection)
{
  // The reinforcement style wins when both are given. Callers must make sure that at least one is
  // non-null, because the mesh style is dereferenced without a further check.
  if (rcStyle) return rcStyle->set_RcText(draw, dimTextKind(viewType), sizeCorrection);
  return meshStyle->set_Textstyle(draw, KRV_CMSEnums::kTxDimension, sizeCorrection);
}

void setMarker(AcGiCommonDraw* draw, int marker)
{
  // A negative marker means that none is wanted, and the one currently set stays in force.
  if (marker >= 0) draw->subEntityTraits().setSelectionMarker(marker);
}

AcGeVector3d unit(const AcGeVector3d& v) { return v.normal(); }

}  // namespace

KRV_CBarEndLabelData::KRV_CBarEndLabelData(const AcGePoint3d& position, const AcGeVector3d& direction,
                                           const AcGeVector3d& normal, const AcGeVector3d& offset, int viewType)
    : m_position(position), m_direction(direction), m_normal(normal), m_offset(offset), m_viewType(viewType)
{
}

KRV_CBarEndDimData::KRV_CBarEndDimData(const AcGePoint3d& position, const AcGeVector3d& direction,
                                       const AcGeVector3d& normal, const AcGeVector3d& offset, int viewType,
                                       double value)
    : KRV_CBarEndLabelData(position, direction, normal, offset, viewType), m_value(value)
{
}

// Draws the rounded leg length as text, centred on the leg and set off to one side by the text
// size. The direction may be reversed for readability, but the side stays the same.
void KRV_CBarEndDimData::draw(int marker, const AcDbEntity*, bool, AcGiCommonDraw* draw, const KRV_CRcStyle* rcStyle,
                              const KRV_CMeshStyle* meshStyle, double sizeCorrection)
{
  if (!draw || (!rcStyle && !meshStyle)) return;
  AcGeVector3d d = unit(m_direction);
  // Taken from the offset and not from the text direction, so the flips below do not move the text
  // to the other side of the leg.
  const AcGeVector3d u = unit(m_offset);
  AcGeVector3d n = unit(m_normal);
  bool flipNormal = false, flipDirection = false;
  // Only reports which axes need turning; the two lines that follow apply it.
  krv_arrangeTextDir(n, d, draw, flipNormal, flipDirection);
  if (flipNormal) n = -n;
  if (flipDirection) d = -d;

  // The rounding step is a hundredth of the setting: a getSubLen() of 50 gives a step of 0.5.
  const double step =
      KRV_CRcParam::instance(acdbHostApplicationServices()->workingDatabase())->getSubLen() * 0.01;
  // Rounds a copy, so m_value keeps the exact length for the next draw, when the step may be
  // different.
  double value = m_value;
  specialRound(value, true, step);
  value = krv_round1(value, step);
  const KRV_CNBEnums::Units unitOfLength = rcStyle ? rcStyle->getUnit() : meshStyle->getUnit();
  const CString text = krvLenAsString(value, unitOfLength, 0, 0, &step);
  if (text.IsEmpty()) return;

  const AcGiTextStyle& style = dimTextStyle(draw, rcStyle, meshStyle, m_viewType, sizeCorrection);
  const double t = style.textSize();
  if (t <= kMinTextSize) return;
  const AcGePoint2d extents = style.extents(text.GetString(), true, -1, false);
  const double w = extents.x, h = extents.y;
  // The text's upward direction. With n along Z and d along X it is Y.
  const AcGeVector3d s = unit(n.crossProduct(d));
  // The text starts at its lower left corner, so half the width is taken back along d, and t - h/2
  // puts the middle at distance t. With t = 2.5 and h = 2 it covers 1.5 to 3.5 from the leg. If
  // the text's up direction points back to the leg, the corner moves out by h to 3.5, and the text
  // covers the same band.
  AcGePoint3d at = m_position - d * (w / 2.0) + u * (t - h / 2.0);
  // The text stands on the offset side of the leg whichever way it reads.
  if (s.dotProduct(u) < 0.0) at += u * h;
  setMarker(draw, marker);
  // The length -1 means the whole string up to its terminator.
  draw->rawGeometry()->text(at, n, d, text.GetString(), -1, false, style);
}

void KRV_CBarEndDimData::addGripPoints(const KRV_CRcStyle* rcStyle, const KRV_CMeshStyle* meshStyle,
                                       AcGiCommonDraw* draw, double sizeCorrection, std::vector<AcGePoint3d>& points)
{
  if (!rcStyle && !meshStyle) return;
  const double t = dimTextStyle(draw, rcStyle, meshStyle, m_viewType, sizeCorrection).textSize();
  // Lies at the centre height of the drawn text, one text size from the leg, so the grip sits on
  // the text.
  points.push_back(m_position + unit(m_offset) * t);
}

KRV_CBarEndCouplerTextData::KRV_CBarEndCouplerTextData(const AcGePoint3d& position, const AcGeVector3d& direction,
                                                       const AcGeVector3d& normal, const AcGeVector3d& offset,
                                                       int viewType, const std::wstring& text, bool showLeader,
                                                       const AcGePoint3d& barPoint, double angle)
    : KRV_CBarEndLabelData(position, direction, normal, offset, viewType),
      m_text(text),
      m_showLeader(showLeader ? 1 : 0),
      m_barPoint(barPoint),
      m_angle(angle)
{
}

// Draws the coupler marking and, where wanted, a leader from the bar point to it. The text
// direction comes from m_angle in the XY plane, not from m_direction, and no mesh style is used,
// so without a reinforcement style nothing appears.
void KRV_CBarEndCouplerTextData::draw(int marker, const AcDbEntity* entity, bool noLeader, AcGiCommonDraw* draw,
                                      const KRV_CRcStyle* rcStyle, const KRV_CMeshStyle*, double sizeCorrection)
{
  if (!draw || !rcStyle) return;
  const AcGiTextStyle& style = rcStyle->set_RcText(draw, KRV_CRcEnums::kTxAddition, sizeCorrection);
  const double t = style.textSize();
  if (t <= kMinTextSize) return;

  AcGeVector3d d = AcGeVector3d::kXAxis;
  d.rotateBy(m_angle, AcGeVector3d::kZAxis);
  d.normalize();
  AcGeVector3d n = AcGeVector3d::kZAxis;
  const AcGeVector3d u = unit(m_offset);
  bool flipNormal = false, flipDirection = false;
  krv_arrangeTextDir(n, d, draw, flipNormal, flipDirection);
  if (flipNormal) n = -n;
  if (flipDirection) d = -d;

  const AcGePoint2d extents = style.extents(m_text.c_str(), true, -1, false);
  const double w = extents.x, h = extents.y;
  // The text's middle, fixed before the width and height are taken off. Because those are
  // subtracted along the flipped axes, the text stays centred here whichever way it reads.
  const AcGePoint3d centre = m_position + u * t;
  setMarker(draw, marker);
  draw->rawGeometry()->text(centre - d * (w / 2.0) - n.crossProduct(d) * (h / 2.0), n, d, m_text.c_str(), -1, false,
                            style);

  // Either the caller, through noLeader, or the stored flag can suppress the leader; the text has
  // been drawn by then.
  if (noLeader || !m_showLeader || t <= kLeaderTextSize) return;
  // With a text width of 1.0, a is 0.7 and b is 0.55: the leader bends 0.2 beyond the text's end
  // and runs back 0.15, stopping 0.05 short of it.
  const double a = w / 2.0 + kLeaderReach;
  const double b = w / 2.0 + kLeaderBack;
  const AcGePoint3d before = m_position - d * a;
  const AcGePoint3d after = m_position + d * a;
  AcGePoint3d points[3] = {m_barPoint, AcGePoint3d(), AcGePoint3d()};
  // Picks the end of the text nearer to the bar point, so that the leader does not cross the text.
  // At equal distances the side before the text is taken.
  if (m_barPoint.distanceTo(before) > m_barPoint.distanceTo(after)) {
    // Adding u * t lifts the bend and the tip to the text's middle line, so the last stretch runs
    // parallel to the text.
    points[1] = after + u * t;
    points[2] = m_position + d * b + u * t;
  } else {
    points[1] = before + u * t;
    points[2] = m_position - d * b + u * t;
  }
  // Set after the text has been drawn, so the line settings apply to the leader alone.
  rcStyle->set_RcLine(draw, entity, KRV_CRcEnums::kLnTextAndLine);
  draw->rawGeometry()->polyline(3, points);
}

void KRV_CBarEndCouplerTextData::addGripPoints(const KRV_CRcStyle* rcStyle, const KRV_CMeshStyle*,
                                               AcGiCommonDraw* draw, double sizeCorrection,
                                               std::vector<AcGePoint3d>& points)
{
  constexpr int kOrigBM = 0;
  // The marking offers a grip in view type 0 only; in other views it is drawn but adds no point to
  // the list.
  if (m_viewType != kOrigBM || !rcStyle) return;
  const double t = rcStyle->set_RcText(draw, KRV_CRcEnums::kTxAddition, sizeCorrection).textSize();
  // Same point as the text's centre in draw, so it must change together with that offset.
  points.push_back(m_position + unit(m_offset) * t);
}
