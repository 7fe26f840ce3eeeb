// The drawing of a position label: the choice of style, the German number
// in its circle or slot with the description beside it, the English
// description, the masks behind them, the direction of the texts, and the
// leader lines to the bars with their cut marks and the laying-range symbol.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetDefinition.h"
#include "KRV_COMBRIX_CarpetRealisation.h"
#include "KRV_COMBRIX_PositionManagement.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_filing.h"

#include "KRV_CMDIDataManager.h"
#include "krvdrawhelpers.h"
#include "krvnumeric.h"
#include "krvlabeltext.h"

#include "db/dbmtext.h"
#include "ge/geline2d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <vector>

using krv::ombrix::check;

namespace {
// Draws the label in two stages that depend on their order. The text stage sets m_textDirection
// and m_textSize, lays background masks and puts outline and texts over them; the leader stage
// then clips its lines at the outline those values describe. worldDraw picks the leader style from
// the number of bars, their spacing and whether they reach the label's line, and leaves leaders
// out during dragging. A result of true means that drawing is to stop, and it is handed up through
// the calls.
constexpr const char* kSrc = "Ombrix/DBX/src/PositionLabel";
constexpr double kEps = 2.220446049250313e-10;
constexpr double kPi = 3.141592653589793;
// How far a leader line runs past the last bar it reaches.
constexpr double kOverrun = 0.05;
// Where a leader to a bar that ends short of the label's line meets it.
constexpr double kIntoShortBar = 0.25;
constexpr double kArrowAngle = 0.4363323129985824;  // 25 degrees

// The label is built in the plane z = 0 of its own coordinates; the transform held by the geometry
// places it in the world.
AcGePoint3d lift(const AcGePoint2d& p) { return AcGePoint3d(p.x, p.y, 0.0); }
AcGeVector3d lift(const AcGeVector2d& v) { return AcGeVector3d(v.x, v.y, 0.0); }
AcGeVector2d flat(const AcGeVector3d& v) { return AcGeVector2d(v.x, v.y); }

// A vector without length comes back unchanged instead of being normalised. Hence extended returns
// b itself when a and b coincide, while from (0, 0) to (2, 0) it returns (2.05, 0).
AcGeVector2d unit(AcGeVector2d v) { return v.isZeroLength() ? v : v.normalize(); }
AcGeVector3d unit(AcGeVector3d v) { return v.isZeroLength() ? v : v.normalize(); }

// The end of a leader from a to b, drawn a little past b.
AcGePoint2d extended(const AcGePoint2d& a, const AcGePoint2d& b) { return b + unit(b - a) * kOverrun; }

// A primitive's answer stops a routine only while the host drags.
struct Stop {
  bool dragging;
  // Outside dragging the answer is dropped, so a regeneration draws the label to its end.
  bool operator()(Adesk::Boolean answer) const { return answer && dragging; }
};

Adesk::Boolean polyline(AcGiViewportDraw* draw, std::initializer_list<AcGePoint2d> points)
{
  std::vector<AcGePoint3d> lifted;
  for (const AcGePoint2d& p : points) lifted.push_back(lift(p));
  // Returns the raw answer of the geometry. Callers pass it through Stop before they act on it.
  return draw->geometry().polyline(static_cast<Adesk::UInt32>(lifted.size()), lifted.data());
}

// Masks draw filled in the background colour; the traits' fill type and
// colour come back when the mask ends. Their results are not acted on.
class Mask {
public:
  // Notes the current fill and colour before the body changes them. The object works through its
  // lifetime: whatever is drawn while it exists is filled in the background colour.
  Mask(AcGiViewportDraw* draw, AcDbDatabase* database)
      : m_draw(draw), m_traits(draw->subEntityTraits()), m_fill(m_traits.fillType()), m_colour(m_traits.trueColor())
  {
    m_traits.setFillType(kAcGiFillAlways);
    m_traits.setTrueColor(getColorForWipeOut(draw, database).entityColor());
  }
  // Puts the old traits back. The drawing functions hold a mask in a block of its own, so that
  // this happens before the outline or text is drawn.
  ~Mask()
  {
    m_traits.setFillType(m_fill);
    m_traits.setTrueColor(m_colour);
  }
  // A copy would put the traits back a second time, possibly in the middle of later drawing.
  Mask(const Mask&) = delete;
  Mask& operator=(const Mask&) = delete;

  void polygon(std::initializer_list<AcGePoint2d> points) const
  {
    std::vector<AcGePoint3d> lifted;
    for (const AcGePoint2d& p : points) lifted.push_back(lift(p));
    m_draw->geometry().polygon(static_cast<Adesk::UInt32>(lifted.size()), lifted.data());
  }
  void circle(const AcGePoint2d& centre, double radius) const
  {
    m_draw->geometry().circle(lift(centre), radius, AcGeVector3d::kZAxis);
  }
  // The box from `from` along t over `length`, `half` to either side of q,
  // grown by margin along t.
  void box(const AcGePoint2d& from, const AcGeVector2d& t, const AcGeVector2d& q, double length, double margin,
           double half) const
  {
    // The first corner is repeated to close the outline. With length 2, margin 0.1 and half 0.3
    // the box runs from -0.1 to 2.1 along t and is 0.6 wide.
    polygon({from - t * margin - q * half, from + t * (length + margin) - q * half,
             from + t * (length + margin) + q * half, from - t * margin + q * half, from - t * margin - q * half});
  }

private:
  AcGiViewportDraw* m_draw;
  // Must stay declared ahead of the fill and colour, because members are initialised in order of
  // declaration and those two are read through it.
  AcGiSubEntityTraits& m_traits;
  AcGiFillType m_fill;
  AcCmEntityColor m_colour;
};

// The text objects the labels of a drawing share, one per use; none belongs
// to a database. A drawing's objects go with the drawing.
enum SharedText { kNumberText, kDescriptionText, kEnglishText };

// The enumerators index the slots, so a new use needs a further slot. An object keeps what the
// previous label set on it; each user must therefore set contents, attachment, layer and location
// as well as what setUpText covers.
AcDbMText& sharedText(SharedText use)
{
  static KRV_CDocData<std::shared_ptr<AcDbMText>> slots[3] = {
      KRV_CDocData<std::shared_ptr<AcDbMText>>{std::shared_ptr<AcDbMText>()},
      KRV_CDocData<std::shared_ptr<AcDbMText>>{std::shared_ptr<AcDbMText>()},
      KRV_CDocData<std::shared_ptr<AcDbMText>>{std::shared_ptr<AcDbMText>()}};
  std::shared_ptr<AcDbMText>& text = slots[use].get();
  // Created at the first use in a drawing and kept from then on, which spares a new text object
  // per label and redraw.
  if (!text) text = std::make_shared<AcDbMText>();
  return *text;
}

// Decimals of a spacing shown in units of factor per metre: none for
// millimetres, three for metres.
int spacingDecimals(double factor)
{
  // Rounds the power of ten up and takes it from three. Factor 1000 gives 3 and no decimals, 100
  // gives 2 and one decimal, 1 gives 0 and three decimals. Larger factors stop at none. The
  // logarithm needs a positive factor.
  return std::max(0, 3 - static_cast<int>(std::trunc(std::ceil(std::log10(factor)) + 0.5)));
}

// Count, diameter sign ("%%c" for the text object), diameter and spacing.
CString germanDescription(int count, double diameter, double spacing, double factor)
{
  CString text;
  // At factor 100, spacings above 1 stay in metres with three decimals, so 1.25 shows as 1.250
  // while 0.15 shows as 15.0. The factor is compared with a margin because it is a floating-point
  // number.
  if (std::fabs(factor - 100.0) < kEps) {
    if (spacing > 1)
      krv_labelFormat(text, L"%d%%%%c%.0f-%.3f", count, diameter, spacing);
    else if (spacing > 0)
      krv_labelFormat(text, L"%d%%%%c%.0f-%.1f", count, diameter, 100.0 * spacing);
    else
      krv_labelFormat(text, L"%d%%%%c%.0f", count, diameter);
  } else if (spacing > 0) {
    // The format is put together at run time to carry the number of decimals. At factor 1000,
    // twelve bars of diameter 10 at 0.15 give "12%%c10-150".
    const std::wstring format = L"%d%%%%c%.0f-%." + std::to_wstring(spacingDecimals(factor)) + L"f";
    krv_labelFormat(text, format.c_str(), count, diameter, factor * spacing);
  } else {
    krv_labelFormat(text, L"%d%%%%c%.0f", count, diameter);
  }
  return text;
}

CString englishDescription(int count, const CString& material, double diameter, double spacing, double factor)
{
  CString text;
  // A spacing of zero or below, such as the -1 of uneven bars, drops the last part, so the text
  // ends with the diameter.
  if (spacing > 0) {
    const std::wstring format = L"%d %s %.0f-%." + std::to_wstring(spacingDecimals(factor)) + L"f";
    // The diameter arrives already converted by the caller, while the spacing is converted here by
    // its own factor.
    krv_labelFormat(text, format.c_str(), count, static_cast<const wchar_t*>(material), diameter, factor * spacing);
  } else {
    krv_labelFormat(text, L"%d %s %.0f", count, static_cast<const wchar_t*>(material), diameter);
  }
  return text;
}

// Style, colour, height, normal and direction every label text takes.
void setUpText(AcDbMText& text, const KRV_COMBRIX_Properties& properties, Adesk::UInt16 colour, double scale,
               const AcGeVector3d& normal, const AcGeVector3d& direction)
{
  // Each call sets these again because the text object is shared with other labels. Width and
  // height may be read only after this, since they follow from style and text height.
  check(text.setTextStyle(properties.labelTextStyle()), kSrc, __LINE__);
  check(text.setColorIndex(colour, true), kSrc, __LINE__);
  check(text.setTextHeight(properties.labelTextHeight() / (scale * 1000.0)), kSrc, __LINE__);
  check(text.setNormal(normal), kSrc, __LINE__);
  check(text.setDirection(direction), kSrc, __LINE__);
}
}  // namespace

// ---- the label

bool KRV_COMBRIX_PositionLabel::worldDraw(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                                          const KRV_COMBRIX_PaperSpaceDefinition::Def&, double scale)
{
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  // The label changes the drawing colour for its texts and lines; the colour found here is put
  // back at the end of a complete pass.
  const AcCmEntityColor kept = traits.trueColor();
  traits.setColor(getProperties().labelColor().colorIndex());
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  const AcGeVector2d r = definition.rollDirection();
  const bool inside = definition.isInsideCarpetRect(m_insertPoint);
  // Has to come before the leaders. It sets the direction and size from which clipLine finds the
  // rim where a leader starts.
  if (drawPosition(draw, r, dragging, twistAngle, scale, inside)) return true;
  if (!dragging) {
    bool stop = false;
    // Bars without an even spacing get a leader each. Evenly spaced bars get the laying-range
    // symbol if one of them ends short of the label's line, and otherwise a single line cutting
    // through them. calculateDistance gives a spacing from three bars on, so two bars get single
    // leaders.
    if (m_bars.size() < 2 || m_distance < 0)
      stop = m_anchored ? drawSingleLineAnchor(draw, r, scale) : drawSingleLine(draw, r, scale, inside);
    else if (isLinearLaying(r))
      stop = drawLinear(draw, r, scale);
    else
      stop = m_anchored ? drawCuttingLineAnchor(draw, r, scale) : drawCuttingLine(draw, r, scale);
    if (stop) return true;
  }
  traits.setTrueColor(kept);
  return false;
}

bool KRV_COMBRIX_PositionLabel::drawPosition(AcGiViewportDraw* draw, const AcGeVector2d& roll, bool dragging,
                                             double twist, double scale, bool inside)
{
  if (getProperties().labelFormat() == KRV_COMBRIX_Properties::kLabelEnglish)
    return drawPositionEnglish(draw, roll, dragging, twist, scale, inside);
  return drawPositionGerman(draw, roll, dragging, twist, scale, inside);
}

// Chooses the direction in which the description runs away from the bars. If each bar crosses the
// line through the reference point along roll, the text follows that line, against roll as soon as
// one bar starts level or ahead. The first bar that does not cross decides for a text at right
// angles, pointing away from it.
AcGeVector2d KRV_COMBRIX_PositionLabel::textDirection(const AcGeVector2d& roll, bool& alongRoll) const
{
  alongRoll = true;
  const AcGePoint2d p = m_anchored ? m_anchorPoint : m_insertPoint;
  const AcGeVector2d n(-roll.y, roll.x);
  bool ahead = false;
  for (const BarEntry& entry : m_bars) {
    const AcGeLineSeg2d piece = pieceOf(entry);
    const double s1 = (piece.startPoint() - p).dotProduct(n), s2 = (piece.endPoint() - p).dotProduct(n);
    // Ends on the same side of the line, or an end on it, mean no crossing. With roll (1, 0) and a
    // bar from (0, 2) to (0, 5) seen from the origin, the values are 2 and 5, and the text goes to
    // (0, -1).
    if (s1 * s2 >= 0) {
      alongRoll = false;
      return s1 >= 0 ? -n : n;
    }
    if ((piece.startPoint() - p).dotProduct(roll) >= 0) ahead = true;
  }
  return ahead ? -roll : roll;
}

// ---- the styles

bool KRV_COMBRIX_PositionLabel::drawPositionGerman(AcGiViewportDraw* draw, const AcGeVector2d& roll, bool dragging,
                                                   double, double scale, bool inside)
{
  const bool circular = circularLabel();
  AcGeMatrix3d m;
  draw->geometry().getModelToWorldTransform(m);
  bool alongRoll = true;
  // Set ahead of the dragging return below, so the direction follows the label even when nothing
  // is drawn.
  m_textDirection = textDirection(roll, alongRoll);
  const AcGeVector3d t3 = lift(m_textDirection);
  bool flipNormal = false, flipText = false;
  krv_arrangeTextDir(m * AcGeVector3d::kZAxis, m * t3, draw, flipNormal, flipText);
  const AcGeVector3d normal = flipNormal ? -AcGeVector3d::kZAxis : AcGeVector3d::kZAxis;
  // v is the direction in which the letters run, turned if needed for reading. m_textDirection
  // stays as it is and still tells on which side of the number the description stands.
  const AcGeVector3d v = flipText ? -t3 : t3;
  // Inside the carpet the label stands beside its line across the bars.
  const AcGeVector3d o = inside ? unit(normal.crossProduct(v)) * (1.92 * m_textSize.y) : AcGeVector3d();
  // During dragging a label whose size is known stops here, and the true result makes worldDraw
  // leave out the rest. A label not yet measured goes on, so that it gets a size.
  if (dragging && m_textSize.x >= kEps) return true;

  const KRV_COMBRIX_Properties& properties = getProperties();
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const Adesk::UInt16 colour = traits.color();
  AcDbMText& number = sharedText(kNumberText);
  number.setContents(static_cast<const wchar_t*>(carpetRealisation().getPositionManagement()->formatPosition(m_position)));
  setUpText(number, properties, colour, scale, normal, v);
  AcDbObjectId layer = traits.layerId();
  // An erased layer cannot serve the text, so the carpet's own layer takes its place.
  if (layer.isErased() && getCarpet()) layer = getCarpet()->layerId();
  check(number.setLayer(layer, true, false), kSrc, __LINE__);
  check(number.setAttachment(AcDbMText::kMiddleCenter), kSrc, __LINE__);
  // Measured after style and height are set, since both change the result. The outline and the
  // leaders that follow use this size.
  m_textSize = AcGePoint2d(number.actualWidth(), number.actualHeight());
  const AcGePoint2d l1 = m_insertPoint + flat(o);
  check(number.setLocation(lift(l1)), kSrc, __LINE__);

  const double diameter = m_bars.empty() ? 0.0 : carpetRealisation().getBar(m_bars.begin()->first).diameter();
  AcDbMText& description = sharedText(kDescriptionText);
  description.setContents(static_cast<const wchar_t*>(germanDescription(
      static_cast<int>(m_bars.size()), diameter, m_distance, properties.inputUnitForWidths().factor)));
  setUpText(description, properties, colour, scale, normal, v);
  // For a turned text the right edge is the one next to the number, so either way the description
  // begins at the gap and grows away from the outline.
  check(description.setAttachment(flipText ? AcDbMText::kMiddleRight : AcDbMText::kMiddleLeft), kSrc, __LINE__);
  check(description.setLayer(traits.layerId(), true, false), kSrc, __LINE__);
  const double w = m_textSize.x, h = m_textSize.y, r = radiusLabel();
  const double width2 = description.actualWidth();
  // Distance from the centre of the number to the description. With radius 0.24, number height 0.2
  // and width 0.5, it is 0.28 for a circle and 0.53 for a slot.
  const double gap = circular ? r + 0.2 * h : r + 0.5 * w + 0.2 * h;
  const double extent = width2 + gap;
  check(description.setLocation(lift(l1 + m_textDirection * gap)), kSrc, __LINE__);

  {
    const double h2 = description.actualHeight();
    // Lives in this block alone, so the old fill and colour are back before the outline and texts
    // are drawn.
    const Mask mask(draw, getCarpet() ? getCarpet()->database() : nullptr);
    mask.box(l1, m_textDirection, flat(unit(normal.crossProduct(v))), extent, 0.3 * h2, 0.5 * h2 + 0.3 * h2);
  }
  // The outline lays a mask of its own, so the number has to follow it or it would be covered.
  const bool outline = circular ? drawCircularPosition(draw, o) : drawEllipticPosition(draw, o);
  const bool numberAnswer = draw->geometry().draw(&number) == Adesk::kTrue;
  const bool descriptionAnswer = draw->geometry().draw(&description) == Adesk::kTrue;
  // The three answers are gathered first, so each part is drawn whatever the others return.
  // Drawing stops when all of them ask for it.
  return outline && numberAnswer && descriptionAnswer;
}

bool KRV_COMBRIX_PositionLabel::drawPositionEnglish(AcGiViewportDraw* draw, const AcGeVector2d& roll, bool dragging,
                                                    double twist, double scale, bool inside)
{
  // Unlike the German style, this returns before the direction is worked out and answers false.
  // worldDraw then goes on to put the colour back, and skips the leaders because of the dragging.
  if (dragging && m_textSize.x >= kEps) return false;
  bool alongRoll = true;
  m_textDirection = textDirection(roll, alongRoll);
  const AcGeVector3d t3 = lift(m_textDirection);
  AcGeMatrix3d m;
  draw->geometry().getModelToWorldTransform(m);
  // Turns the normal to the side that points up in the world, so the text is not seen from behind
  // in a mirrored placement.
  const AcGeVector3d normal = AcGeVector3d::kZAxis.dotProduct(m * AcGeVector3d::kZAxis) < 0 ? -AcGeVector3d::kZAxis
                                                                                            : AcGeVector3d::kZAxis;
  // Angle of the text as it appears in the view, with the view's twist added. If krv_ang1 alters
  // its size, the text is turned round.
  const double alpha = AcGeVector3d::kXAxis.angleTo(m * t3, m * normal) + twist;
  const double a1 = krv_wmod(alpha);
  const double a2 = krv_wmod(krv_ang1(a1));
  const bool flip = std::fabs(std::fabs(a1) - std::fabs(a2)) > kEps;
  const AcGeVector3d v = flip ? -t3 : t3;

  const KRV_COMBRIX_Properties& properties = getProperties();
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  AcDbMText& text = sharedText(kEnglishText);
  setUpText(text, properties, traits.color(), scale, normal, v);
  check(text.setLayer(traits.layerId(), true, false), kSrc, __LINE__);
  const double diameter = m_bars.empty() ? 0.0 : carpetRealisation().getBar(m_bars.begin()->first).diameter();
  text.setContents(static_cast<const wchar_t*>(
      englishDescription(static_cast<int>(m_bars.size()), properties.englishLabelMaterialText(),
                         diameter * properties.inputUnitForDiameters().factor / 1000.0, m_distance,
                         properties.inputUnitForWidths().factor)));
  check(text.setAttachment(flip ? AcDbMText::kMiddleRight : AcDbMText::kMiddleLeft), kSrc, __LINE__);
  // The leader clipping and the dragging shortcut read this label's own
  // text as its size.
  m_textSize = AcGePoint2d(text.actualWidth(), text.actualHeight());
  const AcGeVector3d side = unit(normal.crossProduct(v));
  // Inside the carpet the text moves 0.8 of its height to the side, so the leader line does not
  // run through it.
  const AcGePoint2d l = m_insertPoint + (inside ? flat(side) * (0.8 * m_textSize.y) : AcGeVector2d());
  check(text.setLocation(lift(l)), kSrc, __LINE__);
  {
    const double height = m_textSize.y;
    const Mask mask(draw, getCarpet() ? getCarpet()->database() : nullptr);
    mask.box(l, m_textDirection, flat(side), m_textSize.x, 0.3 * height, 0.5 * height + 0.3 * height);
  }
  // The answer is not used; this style lets the leaders follow in any case.
  draw->geometry().draw(&text);
  return false;
}

// ---- outlines

bool KRV_COMBRIX_PositionLabel::drawCircularPosition(AcGiViewportDraw* draw, const AcGeVector3d& offset)
{
  const Stop stop{draw->isDragging() != 0};
  const AcGePoint2d c = m_insertPoint + flat(offset);
  {
    const Mask mask(draw, getCarpet() ? getCarpet()->database() : nullptr);
    // The mask is five per cent larger than the circle, which leaves a narrow clear rim around the
    // line drawn next.
    mask.circle(c, 1.05 * radiusLabel());
  }
  return stop(draw->geometry().circle(lift(c), radiusLabel(), AcGeVector3d::kZAxis));
}

bool KRV_COMBRIX_PositionLabel::drawEllipticPosition(AcGiViewportDraw* draw, const AcGeVector3d& offset)
{
  const Stop stop{draw->isDragging() != 0};
  AcGePoint2d c1, c2;
  // These centres know nothing of the drawing offset, so it is added to both below.
  controllPointsNonCircularLabel(c1, c2);
  c1 += flat(offset);
  c2 += flat(offset);
  const AcGeVector2d n(-m_textDirection.y, m_textDirection.x);
  const double r = radiusLabel(), masked = 1.05 * r;
  {
    const Mask mask(draw, getCarpet() ? getCarpet()->database() : nullptr);
    mask.circle(c1, masked);
    mask.circle(c2, masked);
    // Fills the part between the two masked circles; together the three shapes cover the slot with
    // the same margin.
    mask.polygon({c1 + n * masked, c2 + n * masked, c2 - n * masked, c1 - n * masked, c1 + n * masked});
  }
  AcGiGeometry& geometry = draw->geometry();
  // Half a turn counterclockwise from n. For a text along (1, 0) it runs from the top through the
  // left to the bottom; the arc at c2 starts at the bottom and closes the right side.
  if (stop(geometry.circularArc(lift(c1), r, AcGeVector3d::kZAxis, lift(n), kPi))) return true;
  if (stop(geometry.circularArc(lift(c2), r, AcGeVector3d::kZAxis, -lift(n), kPi))) return true;
  if (stop(polyline(draw, {c1 + n * r, c2 + n * r}))) return true;
  return stop(polyline(draw, {c1 - n * r, c2 - n * r}));
}

// ---- leader lines

bool KRV_COMBRIX_PositionLabel::drawSingleLine(AcGiViewportDraw* draw, const AcGeVector2d& roll, double scale,
                                               bool inside)
{
  const Stop stop{draw->isDragging() != 0};
  const AcGeLine2d line(m_insertPoint, roll);
  AcGeVector2d mark, offset;
  initializeCutMarkData(roll, scale, mark, offset);
  for (const BarEntry& entry : m_bars) {
    const AcGeLineSeg2d piece = pieceOf(entry);
    AcGePoint2d t;
    // The bar is taken with its real ends here. If it does not reach the label's line, the leader
    // aims a quarter unit into the bar from its nearer end: a bar from (0, 1) to (0, 5) is met at
    // (0, 1.25) from the origin.
    const bool endMode = !line.intersectWith(piece, t);
    if (endMode) {
      const bool startNearer =
          piece.startPoint().distanceTo(m_insertPoint) <= piece.endPoint().distanceTo(m_insertPoint);
      const AcGePoint2d s = startNearer ? piece.startPoint() : piece.endPoint();
      const AcGePoint2d e = startNearer ? piece.endPoint() : piece.startPoint();
      t = s + unit(e - s) * kIntoShortBar;
    }
    AcGePoint2d a = m_insertPoint;
    // Inside the carpet the label stands beside its line, so the leader may begin at the insertion
    // point. Outside it begins at the rim, and a target within the outline gets no leader.
    if (!inside && !clipLine(a, t)) continue;
    if (stop(polyline(draw, {a, extended(a, t)}))) return true;
    // Ends at the bar and not at the overrun, so a bar just beyond does not receive a mark.
    const AcGeLineSeg2d leader(a, t);
    // A slanted leader to a short bar marks that bar alone, since it may pass over others on its
    // way. A leader along the roll direction marks the label's bars it crosses.
    if (endMode) {
      if (drawCutMark(draw, leader, carpetRealisation().getBar(entry.first), entry.second, offset, mark)) return true;
    } else if (drawCutMarks(draw, leader, roll, scale)) {
      return true;
    }
  }
  return false;
}

// Leads each leader from the label parallel to its bar to the line through the anchor, and from
// there along that line to the bar.
bool KRV_COMBRIX_PositionLabel::drawSingleLineAnchor(AcGiViewportDraw* draw, const AcGeVector2d& roll, double scale)
{
  const Stop stop{draw->isDragging() != 0};
  const AcGeLine2d k(m_anchorPoint, roll);
  for (const BarEntry& entry : m_bars) {
    const AcGeLineSeg2d piece = pieceOf(entry);
    AcGePoint2d t;
    if (k.intersectWith(piece, t)) {
      AcGePoint2d x;
      const AcGeVector2d along = piece.endPoint() - piece.startPoint();
      // x is the bend of the leader. Without a direction for the bar, or with a bar parallel to
      // the anchor's line, there is no bend and the bar is passed over.
      if (along.isZeroLength() || !AcGeLine2d(m_insertPoint, along).intersectWith(k, x)) continue;
      AcGePoint2d a = m_insertPoint;
      if (clipLine(a, x)) {
        if (stop(polyline(draw, {a, x, extended(x, t)}))) return true;
      } else {
        // The bend lies within the outline, so the leader becomes a straight line from the rim to
        // the bar.
        a = x;
        if (!clipLine(a, t)) continue;
        if (stop(polyline(draw, {a, extended(a, t)}))) return true;
      }
      // Marks are sought from the bend to the bar, not on the part between label and bend.
      if (drawCutMarks(draw, AcGeLineSeg2d(x, t), roll, scale)) return true;
    } else {
      const bool startNearer =
          piece.startPoint().distanceTo(m_insertPoint) <= piece.endPoint().distanceTo(m_insertPoint);
      const AcGePoint2d s = startNearer ? piece.startPoint() : piece.endPoint();
      const AcGePoint2d e = startNearer ? piece.endPoint() : piece.startPoint();
      t = s + unit(e - s) * kIntoShortBar;
      AcGePoint2d a = m_insertPoint;
      if (!clipLine(a, t)) continue;
      if (stop(polyline(draw, {a, extended(a, t)}))) return true;
      if (drawCutMarks(draw, AcGeLineSeg2d(a, t), roll, scale)) return true;
    }
  }
  return false;
}

bool KRV_COMBRIX_PositionLabel::drawCuttingLine(AcGiViewportDraw* draw, const AcGeVector2d& roll, double scale)
{
  const Stop stop{draw->isDragging() != 0};
  const AcGeLine2d line(m_insertPoint, roll);
  std::list<double> distances = getIntersectionPoints(line, roll);
  // No bar line meets the label's line: there is no cut line.
  if (distances.empty()) return false;
  // Front and back must be the outermost bars on the line; the distances come in the order of the
  // entries.
  distances.sort();
  const double a = distances.front(), b = distances.back();
  // Opposite signs mean bars on both sides of the label. Distances -0.3, 0.15 and 0.6 give one
  // line from -0.35 to 0.65, including the overrun at each end.
  if (a * b < 0) {
    const AcGePoint2d p1 = m_insertPoint + roll * a, p2 = m_insertPoint + roll * b;
    if (stop(polyline(draw, {extended(p2, p1), extended(p1, p2)}))) return true;
    return drawCutMarks(draw, AcGeLineSeg2d(p1, p2), roll, scale);
  }
  // With the bars on one side, the line goes from the rim to the farthest of them and crosses the
  // others on its way. Distances 0.5, 0.65 and 0.8 choose 0.8.
  const AcGePoint2d f = m_insertPoint + roll * (std::fabs(b) > std::fabs(a) ? b : a);
  AcGePoint2d start = m_insertPoint;
  if (!clipLine(start, f)) return false;
  if (stop(polyline(draw, {start, extended(start, f)}))) return true;
  return drawCutMarks(draw, AcGeLineSeg2d(start, f), roll, scale);
}

// Draws a cut line through the anchor and joins the label to it at the foot of the perpendicular.
// What is drawn depends on whether the bars lie on both sides of the anchor and whether the foot
// falls outside the label's outline.
bool KRV_COMBRIX_PositionLabel::drawCuttingLineAnchor(AcGiViewportDraw* draw, const AcGeVector2d& roll, double scale)
{
  const Stop stop{draw->isDragging() != 0};
  const AcGeLine2d k(m_anchorPoint, roll);
  std::list<double> distances = getIntersectionPoints(k, roll);
  if (distances.empty()) return false;
  distances.sort();
  const double a = distances.front(), b = distances.back();
  AcGePoint2d x;
  if (!k.intersectWith(AcGeLine2d(m_insertPoint, AcGeVector2d(-roll.y, roll.x)), x)) x = AcGePoint2d(0, 0);
  AcGePoint2d start = m_insertPoint;
  // Also moves start to the rim when it succeeds, so the bent lines below can begin there.
  const bool footOutside = clipLine(start, x);
  if (a * b < 0) {
    const AcGePoint2d pa = m_anchorPoint + roll * a, pb = m_anchorPoint + roll * b;
    if (footOutside) {
      // One stroke goes from the label over the foot to one end; the second starts at the foot, so
      // the link to the label is not drawn twice.
      if (stop(polyline(draw, {start, x, extended(x, pa)}))) return true;
      if (drawCutMarks(draw, AcGeLineSeg2d(x, pa), roll, scale)) return true;
      if (stop(polyline(draw, {x, extended(x, pb)}))) return true;
      return drawCutMarks(draw, AcGeLineSeg2d(x, pb), roll, scale);
    }
    // The foot lies inside the outline: a line to each side from its rim.
    AcGePoint2d rim = x;
    if (clipLine(rim, pa)) {
      if (stop(polyline(draw, {rim, extended(rim, pa)}))) return true;
      // Marks are counted from the foot and not from the rim, so a bar that crosses under the
      // outline is included.
      if (drawCutMarks(draw, AcGeLineSeg2d(x, pa), roll, scale)) return true;
    }
    // clipLine has moved the point for the first side, so it is put back to the foot before the
    // other side is clipped.
    rim = x;
    if (!clipLine(rim, pb)) return false;
    if (stop(polyline(draw, {rim, extended(rim, pb)}))) return true;
    return drawCutMarks(draw, AcGeLineSeg2d(x, pb), roll, scale);
  }
  const AcGePoint2d f = m_anchorPoint + roll * (std::fabs(b) > std::fabs(a) ? b : a);
  if (footOutside) {
    if (stop(polyline(draw, {start, x, extended(x, f)}))) return true;
    return drawCutMarks(draw, AcGeLineSeg2d(x, f), roll, scale);
  }
  AcGePoint2d rim = x;
  if (!clipLine(rim, f)) return false;
  if (stop(polyline(draw, {rim, extended(rim, f)}))) return true;
  return drawCutMarks(draw, AcGeLineSeg2d(x, f), roll, scale);
}

bool KRV_COMBRIX_PositionLabel::drawLinear(AcGiViewportDraw* draw, const AcGeVector2d& roll, double scale)
{
  const AcGeVector2d p = unit(AcGeVector2d(-roll.y, roll.x));
  const double h = m_textSize.y;
  // The symbol normally lies 1.8 number heights to one side of the label, against p.
  AcGePoint2d base = m_insertPoint - p * (1.8 * h);
  const AcGeLine2d line(m_insertPoint, roll);
  double lo = 1.0, hi = 0.0;
  bool met = false;
  for (const BarEntry& entry : m_bars) {
    const AcGeLineSeg2d piece = pieceOf(entry);
    const AcGeVector2d along = piece.endPoint() - piece.startPoint();
    AcGePoint2d q;
    // The bars are extended without limit, so those ending short of the label's line still count
    // towards the laying range.
    if (along.isZeroLength() || !AcGeLine2d(piece.startPoint(), along).intersectWith(line, q)) continue;
    double e = (q - m_insertPoint).length();
    if ((q - m_insertPoint).dotProduct(roll) <= 0) e = -e;
    // The first bar met replaces the starting values, which stand for no position.
    lo = met ? std::min(lo, e) : e;
    hi = met ? std::max(hi, e) : e;
    met = true;
    if (!piece.isOn(q)) {
      // A bar ending short of the line: the symbol moves clear of the bars.
      const double away = 1.8 * h + 0.5 * getProperties().layingArrowHeadLength() * std::cos(kArrowAngle);
      // Moves the symbol to the side on which this bar starts. If several bars end short, the last
      // of them decides.
      base = m_insertPoint + p * ((piece.startPoint() - m_insertPoint).dotProduct(p) < 0 ? -away : away);
    }
  }
  // No bar line meets the label's line: no laying range to show.
  if (!met) return false;
  if (drawBV1(draw, base, roll, lo, hi)) return true;
  // Marks are looked for on the shifted line of the symbol, so they sit on the bars that this line
  // really crosses.
  return drawCutMarks(draw, AcGeLineSeg2d(base + roll * lo, base + roll * hi), roll, scale);
}

// Draws the range line with an arrow head and a limiting stroke at each end. The value from must
// not exceed to, as the heads are set to open towards the middle of the line.
bool KRV_COMBRIX_PositionLabel::drawBV1(AcGiViewportDraw* draw, const AcGePoint2d& base, const AcGeVector2d& roll,
                                        double from, double to)
{
  const Stop stop{draw->isDragging() != 0};
  const AcGePoint2d a = base + roll * from, b = base + roll * to;
  const AcGeVector2d n = unit(AcGeVector2d(-roll.y, roll.x));
  const double half = 0.5 * getProperties().layingScaleLimitingLine();
  if (stop(polyline(draw, {a, b}))) return true;
  if (drawArrowHead(draw, a, roll)) return true;
  if (drawArrowHead(draw, b, -roll)) return true;
  if (stop(polyline(draw, {a - n * half, a + n * half}))) return true;
  return stop(polyline(draw, {b - n * half, b + n * half}));
}

// The direction leads from the tip back into the line and must have unit length, because the legs
// are scaled from it. With a head length of 2 and direction (1, 0) the legs end at about (0.91,
// -0.42) and (0.91, 0.42) from the tip.
bool KRV_COMBRIX_PositionLabel::drawArrowHead(AcGiViewportDraw* draw, const AcGePoint2d& tip,
                                              const AcGeVector2d& direction)
{
  const Stop stop{draw->isDragging() != 0};
  const double leg = 0.5 * getProperties().layingArrowHeadLength();
  AcGeVector2d right = direction, left = direction;
  right.rotateBy(-kArrowAngle);
  left.rotateBy(kArrowAngle);
  if (stop(polyline(draw, {tip, tip + right * leg}))) return true;
  return stop(polyline(draw, {tip, tip + left * leg}));
}

// ---- cut marks

bool KRV_COMBRIX_PositionLabel::drawCutMarks(AcGiViewportDraw* draw, const AcGeLinearEnt2d& line,
                                             const AcGeVector2d& roll, double scale)
{
  AcGeVector2d mark, offset;
  initializeCutMarkData(roll, scale, mark, offset);
  for (const BarEntry& entry : m_bars)
    if (drawCutMark(draw, line, carpetRealisation().getBar(entry.first), entry.second, offset, mark)) return true;
  return false;
}

bool KRV_COMBRIX_PositionLabel::drawCutMark(AcGiViewportDraw* draw, const AcGeLinearEnt2d& line,
                                            const KRV_COMBRIX_SteelbarRealisation& bar, unsigned long subDescriptor,
                                            const AcGeVector2d& offset, const AcGeVector2d& markVector)
{
  const Stop stop{draw->isDragging() != 0};
  // Uses the shifted piece, the one the leaders were aimed at; with the unshifted bar the mark
  // would stand beside the drawn line.
  const AcGeLineSeg2d piece = drawnPiece(bar, subDescriptor, offset);
  AcGePoint2d x;
  // No crossing is an ordinary case, and false lets the caller go on with the next bar.
  if (!line.intersectWith(piece, x)) return false;
  return stop(polyline(draw, {x - markVector, x + markVector}));
}
