// Where laying views put their label block: the frame beside the laying
// line, the frame of a set of bars at the end it connects to, and the
// block moved left or right so that it reads from the connection point.
#include "KRV_CViewObject.h"

#include "KRV_CLayingBase.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CRcStyle.h"
#include "viewobjtdbx.h"
#include "viewobjtdbx_label.h"

#include "krvpolyline.h"

#include <cmath>

using namespace krv::reinf;

namespace {

constexpr KRV_CRcEnums::LineName kLineHarpTick = static_cast<KRV_CRcEnums::LineName>(20);

// The size of the harp tick line, scaled with the view when the style
// adjusts its sizes; a drawing also takes the line's properties.
double harpTickSize(const KRV_CViewObject& view, AcGiCommonDraw* draw)
{
  const KRV_CRcStyle* style = labelStyle(&view);
  // Without a style the size is 0, so the callers add no shift for the tick.
  if (!style) return 0.0;
  const double size = draw ? style->set_RcLine(draw, &view, kLineHarpTick) : style->getRcLineSize(kLineHarpTick);
  return size * (style->getAdjSize() ? view.getNmCorrect() : 1.0);
}

bool isLinedLaying(KRV_CRcEnums::LayingType type)
{
  return type == KRV_CRcEnums::kLT_BV1 || type == KRV_CRcEnums::kLT_BV2 || type == KRV_CRcEnums::kLT_Harp;
}

}  // namespace

// The offset is given in the label's own axes and has a y part alone. Views that are no laying, or
// have no laying-line view, get a zero offset.
AcGePoint3d KRV_CViewObject::calcOffsetsLaying(AcGiCommonDraw* draw, const AcGePoint2d& labelExtents, double frameGap,
                                               const AcGePoint2d& labelSize) const
{
  const KRV_CLayingBase* laying = KRV_CLayingBase::cast(this);
  const KRV_CRcSLView* line = laying ? laying->getRcSLView() : nullptr;
  if (!line) return AcGePoint3d::kOrigin;
  const KRV_CRcEnums::LayingType type = getLayingType();
  const KRV_CRcSoBView* setOfBars = KRV_CRcSoBView::cast(this);
  const bool harpSet = setOfBars && type == KRV_CRcEnums::kLT_Harp;
  double y = 0.0;
  // A harp set connected in the middle takes this branch, which leaves the second one to harp sets
  // connected elsewhere. With a label height of 4 and a gap of 1, y is 2 + 0.25 = 2.25, plus the
  // tick for a harp set.
  if ((isLinedLaying(type) && setOfBars && setOfBars->getTBConnection() == KRV_CRcEnums::kMid) ||
      (isLayingLineView(this) && line->getNrOfChildren() > 1)) {
    y = labelSize.y / 2 + frameGap / 4;
    if (harpSet) y += harpTickSize(*this, draw);
  } else if (harpSet && line->getNrOfChildren() > 1) {
    // Extents of height 4 and a gap of 1 give -2 - 2 = -4; a negative distance to the first bar
    // puts the label on the other side, at 4.
    y = -labelExtents.y / 2 - 2 * frameGap;
    if (line->getDistTo1stBar() < 0.0) y = -y;
  }
  return AcGePoint3d(0.0, y, 0.0);
}

// Changes x alone. With several children x is overwritten, with one child it is shifted, and with
// none the point stays as it came.
void KRV_CViewObject::correctPtFrame(AcGiCommonDraw* draw, double frameGap, AcGePoint3d& pt) const
{
  const KRV_CRcSoBView* setOfBars = KRV_CRcSoBView::cast(this);
  const KRV_CRcSLView* line = setOfBars ? setOfBars->getRcSLView() : nullptr;
  if (!line) return;
  if (line->getNrOfChildren() > 1) {
    pt.x = -6 * frameGap;
    return;
  }
  if (line->getNrOfChildren() != 1) return;
  const KRV_CRcEnums::TBConnection connection = setOfBars->getTBConnection();
  const long version = getCreateVersion();
  // Views created before 710 are shifted at the end connection and nowhere else; later ones are
  // shifted at the front as well, in the opposite direction.
  if (version < 710) {
    if (connection == KRV_CRcEnums::kEnd) pt.x += harpTickSize(*this, draw);
    return;
  }
  if (connection == KRV_CRcEnums::kMid) return;
  const KRV_CRcStyle* style = labelStyle(this);
  const double k = style && style->getAdjSize() ? getNmCorrect() : 1.0;
  // From 904 on, except for 1000, the shift is a fixed length scaled by k. The tick is not asked
  // for then, so the draw's line properties stay as they are.
  double d = version >= 904 && version != 1000 ? 0.1 * k : harpTickSize(*this, draw);
  if (connection == KRV_CRcEnums::kEnd) pt.x += d;
  if (connection == KRV_CRcEnums::kFront) pt.x -= d;
}

// All six points get the same shifts, so the block keeps its inner layout. The widths read here
// are gathered in the record by the part calculations, which therefore have to run first.
void KRV_CViewObject::offsetLeftRight(AcGiCommonDraw* draw, AcGePoint3d pts[6]) const
{
  const KRV_CLayingBase* laying = KRV_CLayingBase::cast(this);
  const KRV_CRcSLView* line = laying ? laying->getRcSLView() : nullptr;
  if (!laying) return;
  const KRV_CRcSoBView* setOfBars = KRV_CRcSoBView::cast(this);
  const bool lineView = isLayingLineView(this);
  const KRV_CTextBlockVecs& record = LabelPlacing::record(this, draw);
  const AcGeVector3d n = LabelPlacing::normal(this, draw);
  const AcGeVector3d x = krv_GetArbitraryXAxis(n).normal();
  const long version = getCreateVersion();

  if ((setOfBars && line && line->getNrOfChildren() == 1) || lineView) {
    // With a width to the left of 3, a set of bars created after 709 moves by 3 at the end
    // connection, by -3 at the front and not at all in the middle.
    AcGeVector3d v = x * record.getWidthToLeft();
    if (setOfBars) {
      const KRV_CRcEnums::TBConnection connection = setOfBars->getTBConnection();
      if (version > 709) {
        if (connection == KRV_CRcEnums::kMid) v = AcGeVector3d::kIdentity;
        if (connection == KRV_CRcEnums::kFront) v = -v;
      } else if (connection != KRV_CRcEnums::kEnd) {
        v = AcGeVector3d::kIdentity;
      }
    }
    v = krv::reinf::turnedBy(v, lineView && version >= 900 ? LabelPlacing::blockAngle(this, draw)
                                                             : LabelPlacing::objectAngle(this, draw),
                               n);
    for (int i = 0; i < 6; ++i) pts[i] += v;
    // Line views from 900 on are finished here; older ones go on and may get the second shift too.
    if (lineView && version >= 900) return;
  }

  if (!isLinedLaying(getLayingType())) return;
  // Half the difference of the widths centres the block: 8 to the right and 2 to the left give d =
  // 3, and moving back by 3 leaves 5 on both sides. Sets of bars not connected in the middle keep
  // their place.
  double d = (record.getWidthToRight() - record.getWidthToLeft()) / 2;
  if (setOfBars && setOfBars->getTBConnection() != KRV_CRcEnums::kMid) d = 0.0;
  AcGeVector3d v = x * d;
  v = krv::reinf::turnedBy(v, LabelPlacing::objectAngle(this, draw), n);
  const double a = getAnglePoly();
  const bool backwards = std::fabs(a - M_PI) <= 2.22e-10 || std::fabs(a - M_PI) <= 2.22e-12 * M_PI;
  // The vector is subtracted below, so reversing it here moves the block forwards. For sets of
  // bars this needs a polyline angle of pi.
  if (lineView || (setOfBars && version >= 700 && backwards)) v = -v;
  for (int i = 0; i < 6; ++i) pts[i] -= v;
}
