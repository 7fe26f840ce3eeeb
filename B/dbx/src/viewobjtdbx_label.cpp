// The layout of a view's label block: the text matrices, the label's
// measures, the block-local offsets of the six parts and the part points in
// the drawing, with the user's drag offsets of the viewport's record.
#include "KRV_CViewObject.h"

#include "KRV_CBMViewData.h"
#include "KRV_CBarMark.h"
#include "KRV_CLayingBase.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "krvb_meshdraw.h"
#include "viewobjtdbx.h"
#include "viewobjtdbx_label.h"
#include "viewobjtdbx_label_texts.h"

#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvdrawhelpers.h"
#include "krvnumeric.h"
#include "krvpolyline.h"
#include "krvvpdraw.h"

#include "ge/gemat3d.h"
#include "ge/getol.h"
#include "gi/gidraw.h"
#include "gi/gitextstyle.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A laying-line view whose block is aligned as a leader keeps it where the
// user put it.
bool leaderAligned(const KRV_CViewObject* view)
{
  // The cast gives null for views of other classes, and for a null view, so these count as not
  // leader-aligned.
  const KRV_CRcSLView* line = KRV_CRcSLView::cast(view);
  return line && line->getTBAlignment() == KRV_CRcEnums::kTBAlignLeader;
}

constexpr double kPi = 3.141592653589793;

const wchar_t* text(const CString& s) { return s.GetString(); }

}  // namespace

namespace krv {
namespace reinf {

namespace {

// The kept facts of the label helpers; the exported helpers answer with
// them, and this file's own placing asks them directly.
const KRV_CRcBMView* keptBMView(const KRV_CViewObject* view)
{
  // A bending-shape view without a bar mark is kept as null. Callers may therefore use
  // getBarMark() on a non-null answer unchecked, as keptShape() does.
  return LabelTexts::keptPointer<KRV_CRcBMView>(view, LabelTexts::kFactBMView, [view]() -> const KRV_CRcBMView* {
    const KRV_CRcBMView* bm = view ? view->asBMView() : nullptr;
    return bm && bm->getBarMark() ? bm : nullptr;
  });
}

int keptShape(const KRV_CViewObject* view)
{
  // The answer is -1 when there is no bending-shape view or it has no bar mark, so test the view
  // before reading the number as a shape.
  return LabelTexts::keptNumber(view, LabelTexts::kFactShape, [view]() {
    const KRV_CRcBMView* bm = keptBMView(view);
    return bm ? static_cast<int>(bm->getBarMark()->getShape()) : -1;
  });
}

const KRV_CRcStyle* keptStyle(const KRV_CViewObject* view)
{
  // The style may be null, and that answer passes through; callers have to check it before use.
  return LabelTexts::keptPointer<KRV_CRcStyle>(view, LabelTexts::kFactStyle,
                                               [view]() -> const KRV_CRcStyle* { return view->getRcStyle(); });
}

}  // namespace

const KRV_CRcBMView* labelBMView(const KRV_CViewObject* view) { return keptBMView(view); }

const KRV_CRcSLView* labelLayingLine(const KRV_CViewObject* view)
{
  // This is the laying line that a laying view refers to, which need not be the view itself. Views
  // of other classes give null.
  return LabelTexts::keptPointer<KRV_CRcSLView>(view, LabelTexts::kFactLayingLine, [view]() -> const KRV_CRcSLView* {
    const KRV_CLayingBase* laying = KRV_CLayingBase::cast(view);
    return laying ? laying->getRcSLView() : nullptr;
  });
}

bool setOfBarsInSetList(const KRV_CViewObject* view)
{
  // The fact is stored as a number, 1 or 0, and turned into a bool at the end. A set-of-bars view
  // without a laying line counts as 0.
  return LabelTexts::keptNumber(view, LabelTexts::kFactSetList, [view]() {
           if (!isSetOfBarsView(view)) return 0;
           const KRV_CRcSLView* line = labelLayingLine(view);
           return line && line->drawSetList() ? 1 : 0;
         }) != 0;
}

int labelShape(const KRV_CViewObject* view) { return keptShape(view); }

const KRV_CRcStyle* labelStyle(const KRV_CViewObject* view) { return keptStyle(view); }

double partWidth(const AcGiTextStyle& style, const CString& s)
{
  // The length -1 measures up to the terminating null. With the raw flag off, codes such as %%c
  // are measured as the symbol they draw.
  return style.extents(text(s), Adesk::kTrue, -1, Adesk::kFalse).x;
}

// The height is that of a capital L, whatever the text. Parts in one style thus get equal heights,
// and a descender as in "g" does not enlarge one of them.
double lHeight(const AcGiTextStyle& style) { return style.extents(L"L", Adesk::kFalse, -1, Adesk::kFalse).y; }

AcGePoint2d partSize(const AcGiTextStyle& style, const CString& s)
{
  return AcGePoint2d(partWidth(style, s), lHeight(style));
}

namespace {

// A rotation kept by its angle and axis, compared bit for bit.
struct KeptRotation {
  // Holds the angle first, then the x, y and z of the axis.
  double key[4] = {0.0, 0.0, 0.0, 0.0};
  // Tells a filled slot from one whose key still has its initial value.
  bool set = false;
  AcGeMatrix3d rotation;
};

}  // namespace

// The two rotations built last are kept and shared between calls. With rotations A, B, A the third
// call reuses the first matrix; a new C then overwrites the older slot, A.
AcGeVector3d turnedBy(const AcGeVector3d& v, double angle, const AcGeVector3d& axis)
{
  static KeptRotation kept[2];
  static int next = 0;
  const double key[4] = {angle, axis.x, axis.y, axis.z};
  // Bits are compared, not values within a tolerance, so a nearly equal angle builds its own
  // matrix and the result does not depend on earlier calls.
  for (const KeptRotation& k : kept)
    if (k.set && std::memcmp(k.key, key, sizeof key) == 0) return k.rotation * v;
  KeptRotation& k = kept[next];
  // Switches between 0 and 1, so the slot filled longest ago is the next to be replaced.
  next = 1 - next;
  std::memcpy(k.key, key, sizeof key);
  k.rotation = AcGeMatrix3d::rotation(angle, axis);
  k.set = true;
  return k.rotation * v;
}

void labelTextFlips(const AcGeVector3d& normal, const AcGeVector3d& dir, const AcGiCommonDraw* draw,
                    bool& flipNormal, bool& flipDir)
{
  // A result may be kept when it does not hang on a particular viewport: for a draw that is no
  // viewport draw, or for a viewport draw without a valid viewport id. Without a draw it is not
  // kept.
  auto keepable = [draw]() {
    if (!draw) return false;
    if (!draw->isKindOf(AcGiViewportDraw::desc())) return true;
    return !static_cast<const AcGiViewportDraw*>(draw)->viewportObjectId().isValid();
  };
  LabelTexts::flips(draw, normal, dir, flipNormal, flipDir, keepable, [&](bool& backwards, bool& upsideDown) {
    backwards = false;
    upsideDown = false;
    krv_arrangeTextDir(normal, dir, draw, backwards, upsideDown);
  });
}

// The host measures a style only once something was drawn with it.
void noteLabelStyle(AcGiCommonDraw* draw, const AcGiTextStyle& labelStyle)
{
  // The empty string leaves no visible mark, and sizes up to 0.0001 are skipped. This must run
  // before the label is measured with the style.
  if (draw && labelStyle.textSize() > 0.0001)
    krv_CommonDrawText(draw, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(), L"", -1, 0, labelStyle, false,
                       0.0);
}

}  // namespace reinf
}  // namespace krv

using namespace krv::reinf;

double getDisplAngle(double angle, const AcGiCommonDraw* draw)
{
  // Text that would read upside down is given half a turn; otherwise the angle is returned exactly
  // as it came, without wrapping.
  return turnTextDir(angle, draw) ? krv_wmod(angle + kPi) : angle;
}

namespace {

// krvGetTextMatrix with turnTextDir's answer for the angle given.
void textMatrix(AcGeVector3d& xDir, AcGeMatrix3d& matrix, double angle, int turned, const AcGeVector3d& normal,
                AcGiCommonDraw* draw)
{
  // The direction starts at the arbitrary x axis of the normal and is turned by the text angle,
  // after adding half a turn if the caller found the text reversed. The context may then still ask
  // for the opposite direction.
  xDir = krv_GetArbitraryXAxis(normal);
  if (turned) angle = krv_wmod(angle + kPi);
  xDir = turnedBy(xDir, angle, normal);
  bool flipNormal = false;
  bool flipDir = false;
  labelTextFlips(normal, xDir, draw, flipNormal, flipDir);
  if (flipDir) xDir = -xDir;
  // The y axis is derived after the flip, so the system stays right-handed. With the normal along
  // z and xDir (-1, 0, 0), it becomes (0, -1, 0).
  const AcGeVector3d yDir = normal.crossProduct(xDir).normal();
  matrix.setCoordSystem(AcGePoint3d::kOrigin, xDir, yDir, normal);
}

}  // namespace

void krvGetTextMatrix(AcGeVector3d& xDir, AcGeMatrix3d& matrix, double angle, const AcGeVector3d& normal,
                      AcGiCommonDraw* draw)
{
  // Here turnTextDir() is asked on the spot; measureInto() passes the answer it already has.
  textMatrix(xDir, matrix, angle, turnTextDir(angle, draw), normal, draw);
}

namespace krv {
namespace reinf {

// Points to the innermost placing in progress, or is null when there is none.
LabelPlacing* LabelPlacing::s_current = nullptr;

// While a placing lives, the helpers below answer from what it captured instead of asking the view
// again. The previous placing is remembered in m_outer, so placings can nest.
LabelPlacing::LabelPlacing(const KRV_CViewObject* view, const AcGiCommonDraw* draw, const LabelMeasures& m)
    : m_outer(s_current),
      m_view(view),
      m_draw(draw),
      m_record(&const_cast<KRV_CViewObject*>(view)->getTextBlockVecsNc(draw)),
      m_normal(view->normal()),
      m_objectAngle(m.objectAngle),
      m_blockAngle(m.blockAngle)
{
  s_current = this;
}

// Placings must end in the reverse order of their creation, which local variables ensure;
// otherwise s_current would return to the wrong one.
LabelPlacing::~LabelPlacing() { s_current = m_outer; }

const LabelPlacing* LabelPlacing::kept(const KRV_CViewObject* view, const AcGiCommonDraw* draw)
{
  const LabelPlacing* placing = s_current;
  // Both view and draw must match, and the innermost placing alone is looked at. During a nested
  // placing of another view, questions about the outer one go to the view itself.
  return placing && placing->m_view == view && placing->m_draw == draw ? placing : nullptr;
}

KRV_CTextBlockVecs& LabelPlacing::record(const KRV_CViewObject* view, const AcGiCommonDraw* draw)
{
  const LabelPlacing* placing = kept(view, draw);
  return placing ? *placing->m_record : const_cast<KRV_CViewObject*>(view)->getTextBlockVecsNc(draw);
}

AcGeVector3d LabelPlacing::normal(const KRV_CViewObject* view, const AcGiCommonDraw* draw)
{
  const LabelPlacing* placing = kept(view, draw);
  return placing ? placing->m_normal : view->normal();
}

double LabelPlacing::objectAngle(const KRV_CViewObject* view, const AcGiCommonDraw* draw)
{
  const LabelPlacing* placing = kept(view, draw);
  // Within a placing this is the angle from the measures, so the parts and the text matrices rest
  // on the same value.
  return placing ? placing->m_objectAngle : view->getAngle4Object();
}

double LabelPlacing::blockAngle(const KRV_CViewObject* view, const AcGiCommonDraw* draw)
{
  const LabelPlacing* placing = kept(view, draw);
  return placing ? placing->m_blockAngle : view->getAngle4TextBlock();
}

AcGeVector3d LabelPlacing::frameDrag(const KRV_CViewObject* view, const AcGiCommonDraw* draw)
{
  const LabelPlacing* placing = kept(view, draw);
  // Outside a placing the drag is worked out afresh on each call.
  if (!placing) {
    const KRV_CTextBlockVecs& vecs = const_cast<KRV_CViewObject*>(view)->getTextBlockVecsNc(draw);
    return turnedBy(vecs.getVector(0), view->getAngle4Object(), view->normal());
  }
  // The drag is turned on the first request and then kept. A change to vector 0 during the same
  // placing does not show until the next one.
  if (!placing->m_frameDragKnown) {
    placing->m_frameDrag = turnedBy(placing->m_record->getVector(0), placing->m_objectAngle, placing->m_normal);
    placing->m_frameDragKnown = true;
  }
  return placing->m_frameDrag;
}

}  // namespace reinf
}  // namespace krv

namespace {

// The label's measures and the text matrices of `view` as
// getValues4TextBlock gives them, with the angles and whether each reads
// turned; the narrowest label's extents when `withMin`.
void measureInto(const KRV_CViewObject& view, AcGiCommonDraw* draw, const AcGiTextStyle& labelStyle,
                 LabelMeasures& m, bool withMin)
{
  m.label = view.getAddLabelText();
  m.label += view.getLabel();
  const CString& label = m.label;

  AcGeVector3d normal = view.normal();
  AcGeTol tol;
  // The wide tolerance lets a normal leaning somewhat from the z axis pass as parallel. As
  // parallel also covers the opposite direction, the angle decides the sign: (0, 0, -1) lies at
  // pi, beyond pi / 2, and becomes (0, 0, 1).
  tol.setEqualVector(0.984807753012208);
  if (normal.isParallelTo(AcGeVector3d::kZAxis, tol) && normal.angleTo(AcGeVector3d::kZAxis) > kPi / 2)
    normal = -normal;
  m.normal = normal;

  m.objectAngle = view.getAngle4Object();
  m.blockAngle = view.getAngle4TextBlock();
  m.objectTurned = turnTextDir(m.objectAngle, draw);
  textMatrix(m.objectXDir, m.objectMatrix, m.objectAngle, m.objectTurned, normal, draw);
  // A block turned as its object has the object's matrix.
  if (std::memcmp(&m.objectAngle, &m.blockAngle, sizeof m.objectAngle) == 0) {
    m.blockTurned = m.objectTurned;
    m.blockXDir = m.objectXDir;
    m.blockMatrix = m.objectMatrix;
  } else {
    m.blockTurned = turnTextDir(m.blockAngle, draw);
    textMatrix(m.blockXDir, m.blockMatrix, m.blockAngle, m.blockTurned, normal, draw);
  }

  noteLabelStyle(draw, labelStyle);

  // Labels of at most one character are measured by their box, an empty one as "1". Minimum and
  // maximum are added, so the blank before the glyph counts on both sides: from 0.2 to 1.0 gives
  // 1.2, whose half, 0.6, is the glyph's middle. A failed measurement gives zero extents.
  if (label.GetLength() < 2) {
    AcGePoint2d extMin;
    AcGePoint2d extMax;
    const Acad::ErrorStatus es =
        labelStyle.extentsBox(label.IsEmpty() ? L"1" : text(label), false, -1, false, extMin, extMax);
    KRV_LABEL_CHECK(es);
    m.labelExtents = es == Acad::eOk ? AcGePoint2d(extMax.x + extMin.x, extMax.y + extMin.y) : AcGePoint2d();
  } else {
    m.labelExtents = labelStyle.extents(text(label), Adesk::kFalse, -1, Adesk::kFalse);
  }

  const KRV_CRcStyle* style = keptStyle(&view);
  if (withMin) {
    // The narrowest label is two digits wide if the style asks for the small size, and three
    // digits otherwise or without a style.
    const wchar_t* narrowest = style && style->getMinPosSize() ? L"88" : L"888";
    m.minExtents = labelStyle.extents(narrowest, Adesk::kFalse, -1, Adesk::kFalse);
  }

  // The width is at least the height, so a slim label of 1.5 by 2.5 gets 2.5. The second value is
  // the nominal text size, not the measured height.
  m.labelSize.set(std::max(m.labelExtents.x, m.labelExtents.y), labelStyle.textSize());
  const int form = style ? static_cast<int>(style->getFrameForm()) : 0;
  // At a text size of 2.5 the gap is 1.75 for form 3 and 0.625 for the others.
  m.frameGap = (form == 3 ? 0.7 : 0.25) * labelStyle.textSize();
}

}  // namespace

void KRV_CViewObject::getValues4TextBlock(AcGiCommonDraw* draw, const AcGiTextStyle& labelStyle,
                                          AcGeMatrix3d& objectMatrix, AcGeMatrix3d& blockMatrix, double& frameGap,
                                          AcGePoint2d& labelExtents, AcGePoint2d& labelSize,
                                          AcGeVector3d& objectXDir, AcGeVector3d& blockXDir, AcGeVector3d& normal,
                                          AcGePoint2d* minLabelExtents) const
{
  LabelMeasures m;
  // The narrowest label is measured on request, and the extents given out are not widened to it;
  // measureLabel() does that.
  measureInto(*this, draw, labelStyle, m, minLabelExtents != nullptr);
  objectMatrix = m.objectMatrix;
  blockMatrix = m.blockMatrix;
  frameGap = m.frameGap;
  labelExtents = m.labelExtents;
  labelSize = m.labelSize;
  objectXDir = m.objectXDir;
  blockXDir = m.blockXDir;
  normal = m.normal;
  if (minLabelExtents) *minLabelExtents = m.minExtents;
}

void KRV_CViewObject::measureLabel(AcGiCommonDraw* draw, const AcGiTextStyle& labelStyle, LabelMeasures& m) const
{
  measureInto(*this, draw, labelStyle, m, true);
  m.labelExtents.x = std::max(m.labelExtents.x, m.minExtents.x);
  // Both sides reach at least the narrowest label's width. With extents 1.5 by 2.5, text size 2.5
  // and a narrowest width of 5, the extents become 5 by 2.5 and the size 5 by 5.
  m.labelSize.set(std::max(m.labelSize.x, m.minExtents.x), std::max(m.labelExtents.y, m.minExtents.x));
}

// Laying-line and set-of-bars views align their block left or right when
// asked. Measures passed in stand for a second measuring in the same
// context: the style is applied and the empty text drawn as that would, the
// matrices and extents taken from the first.
int KRV_CViewObject::getTextBlockPts(AcGiCommonDraw* draw, AcGePoint3d pts[6], int alignLeftRight,
                                     const LabelMeasures* measured) const
{
  KRV_CTextBlockVecs& record = m_TextBlockVecs.get(draw);
  // The widths are cleared first, so a return without a style leaves none from an earlier layout.
  // calcOffsets() fills them in otherwise.
  record.setWidthToLeft(0.0);
  record.setWidthToRight(0.0);

  const KRV_CRcStyle* style = keptStyle(this);
  auto* self = const_cast<KRV_CViewObject*>(this);
  if (!style) {
    // Nothing can be measured without a style: every part sits on the
    // block point.
    const AcGePoint3d blockPoint = self->getPt4TextBlock();
    for (int i = 0; i < 6; ++i) pts[i] = blockPoint;
    return 0;
  }

  // The style is applied even when measures are passed in, because the part calculations below
  // still follow.
  const AcGiTextStyle& labelStyle = style->set_RcText(draw, getRcEnumLabel(), getNmCorrect());
  LabelMeasures own;
  if (measured)
    noteLabelStyle(draw, labelStyle);
  else
    measureLabel(draw, labelStyle, own);
  const LabelMeasures& m = measured ? *measured : own;
  const AcGeMatrix3d& objectMatrix = m.objectMatrix;
  const AcGeMatrix3d& blockMatrix = m.blockMatrix;
  // Must stand before calcOffsets(), which looks up its record through the placing, and lasts to
  // the end of the method.
  const LabelPlacing placing(this, draw, m);

  const int turned = m.blockTurned ? 1 : 0;
  // A set-of-bars view whose linear laying starts with an arc keeps its
  // frame unturned.
  const KRV_CRcSoBView* setOfBars = KRV_CRcSoBView::cast(this);
  const bool arcStart = setOfBars && setOfBars->getPartLengthType() == KRV_CRcEnums::kPLT_Arc;
  const int objectTurned = !arcStart && m.objectTurned ? 1 : 0;

  AcGePoint3d offsets[6];
  calcOffsets(draw, offsets, m.labelExtents, m.frameGap, m.labelSize);

  AcGePoint3d blockPoint = self->getPt4TextBlock();
  const KRV_CRcBMView* bm = keptBMView(this);
  if (bm) {
    // The stored vector to the block grows with the viewport correction if get152Display() is set;
    // otherwise it is used at its own length.
    const double k = KRV_CRcParam::instance(nullptr)->get152Display() ? getViewportTBCorrection() : 1.0;
    blockPoint += const_cast<KRV_CRcBMView*>(bm)->getBMViewDataNc(nullptr).getVecToBlock() * k;
  }

  if (turned && (!bm || m_ViewType == kOrig_BM || m_ViewType == kSoC_BM))
    for (int i = 0; i < 4; ++i) offsets[i] = AcGePoint3d::kOrigin - offsets[i].asVector();

  AcGePoint3d frameOrigin = objectMatrix * offsets[0] + blockPoint.asVector();
  for (int i = 0; i < 6; ++i) {
    pts[i] = blockMatrix * offsets[i];
    // Point 4 is left relative for now; it gets its base once the frame has its final place.
    if (i != 4) pts[i] += blockPoint.asVector();
  }
  if (objectTurned != turned) krv_pzzpRX(frameOrigin, blockPoint, 2.0, frameOrigin);
  const AcGeVector3d delta = pts[0] - frameOrigin;
  // The parts move together until point 0 meets the frame origin, so their spacing is kept. With
  // point 0 at (12, 5) and the origin at (10, 5), a part at (17, 5) goes to (15, 5).
  for (int i = 0; i < 6; ++i)
    if (i != 4) pts[i] -= delta;
  // Has to follow the shift, since point 4 is measured from the final frame point.
  pts[4] += pts[0].asVector();

  AcGePoint2d nrSize;
  AcGePoint2d distSize;
  AcGePoint2d textSize;
  const double s =
      krv_GetViewPortTBCorrection(draw) * (style->getAdjSize() ? getNmCorrect() : 1.0);
  calcFramePart(pts[0], objectMatrix, s, draw);
  // The order of these calls matters: this one fills nrSize for the later parts, calcDistPart()
  // gives distSize to calcTextPart(), and that gives textSize to calcMultPart().
  calcNrDiamPart(draw, nrSize, pts[1], blockMatrix, turned, s);
  calcDistPart(draw, nrSize, pts, blockMatrix, turned, s, distSize);
  calcTextPart(draw, pts[3], blockMatrix, turned, s, nrSize, distSize, textSize);
  calcMultPart(draw, pts, blockMatrix, turned, blockPoint, s, nrSize, textSize);
  calcCommentPart(draw, nrSize, pts, blockMatrix, turned, s);

  // Alignment comes last, as it works on the finished points.
  if (alignLeftRight && !leaderAligned(this)) offsetLeftRight(draw, pts);
  return turned;
}

// Laying views place their frame beside their laying line; every other
// view has it on the block point.
void KRV_CViewObject::calcOffsets(AcGiCommonDraw* draw, AcGePoint3d* offsets, const AcGePoint2d& labelExtents,
                                  double frameGap, const AcGePoint2d& labelSize) const
{
  const double w = labelExtents.x;
  const double h = labelExtents.y;
  const double g = frameGap;
  AcGePoint3d layingOffset = AcGePoint3d::kOrigin;
  AcGePoint3d o0 = AcGePoint3d::kOrigin;
  const KRV_CLayingBase* laying = KRV_CLayingBase::cast(this);
  if (laying && laying->getRcSLView() && !leaderAligned(this)) {
    layingOffset = calcOffsetsLaying(draw, labelExtents, frameGap, labelSize);
    // layingOffset keeps the value from before the frame correction, because offset 4 below needs
    // the difference between the two.
    o0 = layingOffset;
    correctPtFrame(draw, frameGap, o0);
  }

  const KRV_CRcBMView* bm = keptBMView(this);
  const int shape = keptShape(this);
  offsets[0] = o0;
  // A kCopy_BM view has this part on the frame point itself; the others have it half a label width
  // to the right.
  offsets[1] = bm && m_ViewType == kCopy_BM ? o0 : AcGePoint3d(o0.x + w / 2, o0.y, 0.0);
  offsets[2] = AcGePoint3d(o0.x + w / 2, o0.y, 0.0);
  if (bm && isSpiralShape(shape)) {
    offsets[3] = AcGePoint3d(o0.x + w / 2, o0.y, 0.0);
    offsets[4] = offsets[3];
  } else {
    // With w = 5, h = 2.5, g = 0.625 and no laying offset, part 3 lies at x = -3.125 and part 4 at
    // (-2, 3).
    offsets[3] = AcGePoint3d(o0.x - w / 2 - g, o0.y, 0.0);
    offsets[4] = AcGePoint3d(-w / 2.5, 1.2 * h + o0.y - layingOffset.y, -layingOffset.z);
  }
  offsets[5] = AcGePoint3d::kOrigin;
  // Comes after the branch so that it overrides the x of either case, and before the widths, which
  // use it.
  if (bm && isVEBar()) offsets[3].x = 0.0;

  KRV_CTextBlockVecs& record = LabelPlacing::record(this, draw);
  // The widths are taken before the shift below and do not include it. In the example above they
  // are 2.8125 to the left and 2.5 to the right.
  record.setWidthToLeft((offsets[1].x - offsets[3].x) / 2);
  record.setWidthToRight(offsets[1].x);

  const KRV_CRcStyle* style = keptStyle(this);
  const int form = style ? static_cast<int>(style->getFrameForm()) : 0;
  if (bm && getCreateVersion() >= 900 && form != 3 && form != 5 && h / 2 > kLabelEps)
    for (int i = 1; i < 6; ++i) offsets[i].x += h / 2;
}
