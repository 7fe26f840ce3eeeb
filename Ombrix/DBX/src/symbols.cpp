// The symbols of the carpet definition: base line, roll arrow, roll symbol,
// the framed name label, the start-of-carpet symbol and the belts, and the
// extents of each.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetDefinition.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_filing.h"
#include "om_module.h"

#include "KRV_CMDIDataManager.h"
#include "krvdrawhelpers.h"
#include "krvnumeric.h"

#include "db/dbblkref.h"
#include "db/dbmtext.h"
#include "dbextents.h"
#include "ge/gegbl.h"
#include "ge/geline3d.h"
#include "ge/gescl3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "win/resources.h"

#include <cmath>
#include <memory>

using krv::ombrix::check;

namespace {
// Handed to check() together with __LINE__, so a failed database call can be traced to the place
// in these routines.
constexpr const char* kSrc = "CarpetDefinition";
// Sweep of the half circles that close the two ends of the name frame.
constexpr double kPi = 3.141592653589793;

// The scratch text and block reference of each drawing.
KRV_CDocData<std::shared_ptr<AcDbMText>>& scratchTexts()
{
  // The slot starts with a null pointer, and both helpers return it by reference, so the draw
  // routine that finds it null creates the object and leaves it there for the next draw.
  static KRV_CDocData<std::shared_ptr<AcDbMText>> slot{std::shared_ptr<AcDbMText>()};
  return slot;
}
KRV_CDocData<std::shared_ptr<AcDbBlockReference>>& scratchBlocks()
{
  // The reference is reused from draw to draw, so a routine that takes it must set position,
  // block, transform, colour and layer again before drawing.
  static KRV_CDocData<std::shared_ptr<AcDbBlockReference>> slot{std::shared_ptr<AcDbBlockReference>()};
  return slot;
}

// The carpet is computed in 2D, and lift() places its points and directions in the plane z = 0 for
// the 3D drawing interface.
AcGePoint3d lift(const AcGePoint2d& p) { return AcGePoint3d(p.x, p.y, 0.0); }
AcGeVector3d lift(const AcGeVector2d& v) { return AcGeVector3d(v.x, v.y, 0.0); }

// The normal of texts and blocks: -Z when the model transform turns +Z down.
AcGeVector3d drawNormal(AcGiViewportDraw* draw)
{
  // The transformed Z axis is compared with world Z by dot product. A negative value means the
  // plane is seen from behind, where text with a +Z normal would appear mirrored; zero still
  // counts as +Z.
  AcGeMatrix3d m;
  draw->geometry().getModelToWorldTransform(m);
  return (m * AcGeVector3d::kZAxis).dotProduct(AcGeVector3d::kZAxis) < 0 ? -AcGeVector3d::kZAxis
                                                                          : AcGeVector3d::kZAxis;
}

// The stop rule: a primitive's abort ends a routine only while dragging.
struct Stop {
  // Read from the draw object when a routine starts. With it false, an abort answer is ignored and
  // the symbol is drawn to its end; with it true, the routine returns true at once.
  bool dragging;
  bool operator()(Adesk::Boolean answer) const { return answer && dragging; }
};

// Returns the geometry's abort answer unfiltered. Callers that may end early pass it through Stop,
// while drawTextAtPnt drops it.
bool polyline(AcGiViewportDraw* draw, std::initializer_list<AcGePoint2d> points)
{
  std::vector<AcGePoint3d> lifted;
  for (const AcGePoint2d& p : points) lifted.push_back(lift(p));
  return draw->geometry().polyline(static_cast<Adesk::UInt32>(lifted.size()), lifted.data());
}

bool polygon(AcGiViewportDraw* draw, std::initializer_list<AcGePoint2d> points)
{
  std::vector<AcGePoint3d> lifted;
  for (const AcGePoint2d& p : points) lifted.push_back(lift(p));
  return draw->geometry().polygon(static_cast<Adesk::UInt32>(lifted.size()), lifted.data());
}

// Base unit of the roll and start symbols, whose parts are multiples of it. A plan text height of
// 3 with v = 0.01 gives 3 / 10 = 0.3, so a leg of 4 units is 1.2 long.
double symbolUnit(const KRV_COMBRIX_Properties& p, double v) { return p.definitionProductionPlanTextHeight() / (1000.0 * v); }
// Same division as symbolUnit but from a separate text height setting, so the name label can be
// sized independently of the symbols.
double nameHeight(const KRV_COMBRIX_Properties& p, double v) { return p.definitionTextHeight() / (1000.0 * v); }

// Height and width of a block reference's own extents.
void blockSize(const AcDbBlockReference& reference, double& height, double& width)
{
  // The box is aligned to the X and Y axes, so it matches the block's own height and width while
  // the reference is not yet rotated. When no extents can be had, both sizes become zero and the
  // caller lays out as if the block took no room.
  AcDbExtents extents;
  if (reference.getGeomExtents(extents) == Acad::eOk) {
    height = std::fabs(extents.maxPoint().y - extents.minPoint().y);
    width = std::fabs(extents.maxPoint().x - extents.minPoint().x);
  } else {
    height = width = 0.0;
  }
}
}  // namespace

bool KRV_COMBRIX_CarpetDefinition::drawBaseLine(AcGiViewportDraw* draw)
{
  const Stop stop{draw->isDragging() != 0};
  // The linetype drawn with is the settings' of now; the one the record
  // holds stays as it was read.
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  // Kept so that what is drawn after the base line gets the linetype that was current before it.
  const AcDbObjectId saved = traits.lineTypeId();
  traits.setLineType(getProperties().definitionLinetype());
  if (stop(polyline(draw, {m_baseLine.startPoint(), m_baseLine.endPoint()}))) return true;
  traits.setLineType(saved);
  return false;
}

// Draws shaft, filled head and a cross bar at the tip. With the roll direction (0,1), tip (0,10),
// length 3 and width 2, the head is (0,10), (-1,7), (1,7) and the bar reaches 1.5 to both sides
// along the definition direction.
bool KRV_COMBRIX_CarpetDefinition::drawArrow(AcGiViewportDraw* draw, const AcGePoint2d& from, const AcGePoint2d& to)
{
  const Stop stop{draw->isDragging() != 0};
  const KRV_COMBRIX_Properties& p = getProperties();
  // Both sizes are taken as they stand, without the division by v that symbolUnit applies to the
  // other symbols.
  const double a = p.arrowLength(), w = p.arrowWidth();
  if (stop(polyline(draw, {from, to}))) return true;
  AcGeVector2d n(-m_rollDirection.y, m_rollDirection.x);
  // A vector of almost no length has no direction to normalise. It stays as it is, and the head
  // then shrinks to practically no width.
  if (n.length() > AcGeContext::gTol.equalPoint()) n.normalize();
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const AcGiFillType fill = traits.fillType();
  traits.setFillType(kAcGiFillAlways);
  const bool head = polygon(draw, {to, to - m_rollDirection * a + n * (w / 2), to - m_rollDirection * a - n * (w / 2)});
  // The fill type is put back before the abort answer is tested, so that leaving early does not
  // hand filled drawing on to the next primitive.
  traits.setFillType(fill);
  if (stop(head)) return true;
  return stop(polyline(draw, {to + m_definitionDirection * (0.75 * w), to - m_definitionDirection * (0.75 * w)}));
}

// Returns false in every case: without a block there is nothing to draw, and the answer of the
// block's own drawing is not looked at.
bool KRV_COMBRIX_CarpetDefinition::drawRollSymbol(AcGiViewportDraw* draw, const AcGePoint2d& base, double v)
{
  if (!m_rollSymbolBlock.isValid()) return false;
  const AcGePoint3d q = lift(base + m_rollDirection * m_rollSymbolPosition);
  // A reference to the slot itself, not a copy of the pointer, so the object created below stays
  // available to later draws of this drawing.
  std::shared_ptr<AcDbBlockReference>& reference = scratchBlocks().get();
  if (reference) {
    reference->setPosition(q);
    reference->setBlockTableRecord(m_rollSymbolBlock);
  } else {
    reference = std::make_shared<AcDbBlockReference>(q, m_rollSymbolBlock);
  }
  const AcGeVector3d n = drawNormal(draw);
  // Maps the block's X axis to the definition direction and its Y axis to the roll direction, with
  // the origin at q. This has to come before the scale factors, because a block transform also
  // determines the scale and would overwrite them.
  check(reference->setBlockTransform(AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                                 AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, q,
                                                                 lift(m_definitionDirection), lift(m_rollDirection), n)),
        kSrc, __LINE__);
  const double s = symbolUnit(getProperties(), v);
  // A unit of 0.3 gives a block scale of 1.8. A unit that is not positive is skipped, since a
  // block reference cannot take a zero scale; the scale from the transform then remains.
  if (s > 0) check(reference->setScaleFactors(AcGeScale3d(6 * s)), kSrc, __LINE__);
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  // The reference is an entity with its own colour and layer, so the current ones are copied onto
  // it to make the symbol match its surroundings.
  check(reference->setColorIndex(traits.color(), true), kSrc, __LINE__);
  check(reference->setLayer(traits.layerId(), true), kSrc, __LINE__);
  // Drawing the block's entities may change the fill type, so it is saved here and restored
  // afterwards.
  const AcGiFillType fill = traits.fillType();
  draw->geometry().draw(reference.get());
  traits.setFillType(fill);
  return false;
}

bool KRV_COMBRIX_CarpetDefinition::drawText(AcGiViewportDraw* draw, double twistAngle, double v)
{
  const KRV_COMBRIX_Properties& p = getProperties();
  const double t = nameHeight(p, v);
  // Without a position set by the user, the label sits two text heights from the arrow point,
  // against the definition direction. textGeomExt repeats this formula, so the two must be changed
  // together or the extents will miss the label.
  if (!m_textPositionSet) m_drawnTextPosition = m_arrowPoint - m_definitionDirection * (2 * t);
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const Adesk::UInt16 saved = traits.color();
  const double weight = getCarpet() ? getCarpet()->getRealisation().carpetWeight() : 0.0;
  // Written as a negated "less than", so the limit itself counts as too heavy, and so does a
  // weight that is not a number. With a maximum of 1.5, a weight of 1500 is flagged and 1499 is
  // not. Without a carpet the weight is taken as 0.
  const bool tooHeavy = !(weight < 1000.0 * p.maximalCarpetWeight());
  // The colour goes into the traits, not to the text directly: drawTextAtPnt copies it from there
  // onto the label and also draws the frame with it.
  traits.setColor((tooHeavy ? p.incorrectSteelbarColor() : p.definitionTextColor()).colorIndex());
  drawTextAtPnt(draw, twistAngle, textPlace(), true, m_rollDirection, t, p.definitionTextStyle(),
                p.definitionTextLineweight(), getCarpetNameText(), true);
  traits.setColor(saved);
  return false;
}

// Draws a text in a frame with round ends over a wiped background and returns the frame's length
// along the direction, which the caller uses to place whatever follows. Unless centred is set,
// point is where the frame begins.
double KRV_COMBRIX_CarpetDefinition::drawTextAtPnt(AcGiViewportDraw* draw, double twistAngle,
                                                   const AcGePoint2d& point, bool centred,
                                                   const AcGeVector2d& direction, double height,
                                                   AcDbObjectId textStyle, AcDb::LineWeight lineWeight,
                                                   const CString& text, bool)
{
  AcGeMatrix3d m;
  draw->geometry().getModelToWorldTransform(m);
  const AcGeVector3d n = drawNormal(draw);
  // The angle is measured in world space about the transformed normal, so a turned or flipped
  // model is judged by how the text will appear rather than by its model direction.
  const double alpha = AcGeVector3d::kXAxis.angleTo(m * lift(direction), m * n);
  const double a1 = krv_wmod(alpha + twistAngle);
  const double a2 = krv_wmod(krv_ang1(a1));
  // The text is turned round when krv_ang1 changes the size of the angle. Comparing magnitudes
  // keeps a mere change of sign from counting, and the small tolerance absorbs rounding.
  const bool reversed = std::fabs(std::fabs(a1) - std::fabs(a2)) > 2.220446049250313e-10;

  std::shared_ptr<AcDbMText>& label = scratchTexts().get();
  if (!label) label = std::make_shared<AcDbMText>();
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  label->setContents(static_cast<const wchar_t*>(text));
  check(label->setTextStyle(textStyle), kSrc, __LINE__);
  check(label->setColorIndex(traits.color(), true), kSrc, __LINE__);
  // A height that is not positive is skipped, and the shared label keeps the height it had.
  if (height > 0) check(label->setTextHeight(height), kSrc, __LINE__);
  check(label->setNormal(n), kSrc, __LINE__);
  if (lineWeight != AcDb::kLnWtByLwDefault) check(label->setLineWeight(lineWeight, true), kSrc, __LINE__);
  // Only the text is reversed; the frame below keeps the given direction. As the text is attached
  // at its middle centre, it turns within the frame without moving out of it.
  check(label->setDirection(reversed ? -lift(direction) : lift(direction)), kSrc, __LINE__);
  check(label->setLayer(traits.layerId(), true), kSrc, __LINE__);
  check(label->setAttachment(AcDbMText::kMiddleCenter), kSrc, __LINE__);
  // Both sizes depend on contents, style and height, so they can be read only after those are set.
  // The wiped area, the frame and the returned length all follow from them.
  const double h = label->actualHeight(), b = label->actualWidth();
  // For b = 10 and h = 2, a label that is not centred has its centre 7.4 beyond point: half the
  // text plus the 2.4 radius of the round end.
  const AcGePoint2d c = centred ? point : point + direction * (b / 2 + 1.2 * h);
  // The two ends of the text along the direction, which are also the centres of the end arcs.
  const AcGePoint2d pa = c - direction * (b / 2), pb = c + direction * (b / 2);
  const AcGeVector2d nn(-direction.y, direction.x);

  const AcGiFillType fill = traits.fillType();
  // The full colour is saved rather than its index, because the wipe colour set below is a true
  // colour and an index could not bring every colour back.
  const AcCmEntityColor colour = traits.trueColor();
  traits.setFillType(kAcGiFillAlways);
  traits.setTrueColor(getColorForWipeOut(draw, getCarpet() ? getCarpet()->database() : nullptr).entityColor());
  // Paints the background colour over whatever lies beneath the label. It must come before frame
  // and text, or it would cover them. For b = 10 and h = 2 it reaches 6.2 along and 2.6 across
  // from the centre, while the frame reaches 7.4 and 2.4.
  polygon(draw, {pa + nn * (1.3 * h) - direction * (0.6 * h), pb + nn * (1.3 * h) + direction * (0.6 * h),
                 pb - nn * (1.3 * h) + direction * (0.6 * h), pa - nn * (1.3 * h) - direction * (0.6 * h),
                 pa + nn * (1.3 * h) - direction * (0.6 * h)});
  traits.setFillType(fill);
  traits.setTrueColor(colour);

  // Starts on the left side of the text and sweeps counterclockwise by half a turn, so it bulges
  // away from the text. The arc at pb starts on the opposite side for the same reason.
  draw->geometry().circularArc(lift(pa), 1.2 * h, AcGeVector3d::kZAxis, lift(nn), kPi);
  draw->geometry().circularArc(lift(pb), 1.2 * h, AcGeVector3d::kZAxis, -lift(nn), kPi);
  polyline(draw, {pa + nn * (1.2 * h), pb + nn * (1.2 * h)});
  polyline(draw, {pa - nn * (1.2 * h), pb - nn * (1.2 * h)});
  check(label->setLocation(lift(c)), kSrc, __LINE__);
  draw->geometry().draw(label.get());
  // Text width plus the two end radii of 1.2 h: 14.8 for b = 10 and h = 2.
  return b + 2.4 * h;
}

// Draws the corner mark with its two arrows, their lettering, the roll block, the naming
// instruction and the two notes with leaders to the ends of the start edge. Positions are built
// from the unit s and from measured text sizes, so the order of the steps matters.
bool KRV_COMBRIX_CarpetDefinition::drawStartOfCarpetSymbol(AcGiViewportDraw* draw, double twistAngle, double v)
{
  plat::ScopedResourceHandle own(krv::ombrix::moduleInstance());
  const Stop stop{draw->isDragging() != 0};
  const KRV_COMBRIX_Properties& p = getProperties();
  const double s = symbolUnit(p, v);
  const AcGeVector2d& D = m_definitionDirection;
  const AcGeVector2d& R = m_rollDirection;
  // The corner on the left edge at the full carpet length, from which both arrows and the roll
  // block are laid out.
  const AcGePoint2d S = pointOnLeftEdge() + R * m_carpetLength;
  AcGiSubEntityTraits& traits = draw->subEntityTraits();

  // The first leg goes 4 s along the roll direction, then 5 s along the definition direction. The
  // next polyline is its counterpart, going 4 s and 5 s against these directions.
  if (stop(polyline(draw, {S, S + R * (4 * s), S + R * (4 * s) + D * (5 * s)}))) return true;
  if (stop(polyline(draw, {S, S - D * (4 * s), S - D * (4 * s) - R * (5 * s)}))) return true;
  const AcGiFillType fill = traits.fillType();
  // Filled drawing is needed for the corner dot and both arrowheads, and ends before the texts.
  traits.setFillType(kAcGiFillAlways);
  if (stop(draw->geometry().circle(lift(S), s, AcGeVector3d::kZAxis))) return true;
  // End of the first leg and middle of the arrowhead's base, which is 2 s wide with its tip 1.5 s
  // further on.
  const AcGePoint2d t1 = S + R * (4 * s) + D * (5 * s);
  if (stop(polygon(draw, {t1 + R * s, t1 - R * s, t1 + D * (1.5 * s)}))) return true;
  const AcGePoint2d t2 = S - D * (4 * s) - R * (5 * s);
  if (stop(polygon(draw, {t2 + D * s, t2 - D * s, t2 - R * (1.5 * s)}))) return true;
  traits.setFillType(fill);

  // A text apart from the scratch label: drawTextAtPnt is called further down and reshapes that
  // label, while this text has to carry its settings from one write to the next.
  AcDbMText text;
  check(text.setTextStyle(p.definitionTextStyle()), kSrc, __LINE__);
  check(text.setColorIndex(traits.color(), true), kSrc, __LINE__);
  check(text.setLayer(traits.layerId(), true), kSrc, __LINE__);
  check(text.setNormal(drawNormal(draw)), kSrc, __LINE__);
  // A height of 0 or a null pointer leaves the setting of the previous write in force. Moving or
  // removing a call therefore changes the texts that follow it.
  auto write = [&](const CString& contents, double height, const AcGeVector2d* direction,
                   const AcDbMText::AttachmentPoint* attachment, const AcGePoint2d& at) {
    text.setContents(static_cast<const wchar_t*>(contents));
    if (height > 0) check(text.setTextHeight(height), kSrc, __LINE__);
    if (direction) check(text.setDirection(lift(*direction)), kSrc, __LINE__);
    if (attachment) check(text.setAttachment(*attachment), kSrc, __LINE__);
    check(text.setLocation(lift(at)), kSrc, __LINE__);
    draw->geometry().draw(&text);
  };
  const AcDbMText::AttachmentPoint bottomCenter = AcDbMText::kBottomCenter, topCenter = AcDbMText::kTopCenter,
                                   bottomLeft = AcDbMText::kBottomLeft, middleLeft = AcDbMText::kMiddleLeft,
                                   topLeft = AcDbMText::kTopLeft;
  auto res = [](int id) { return KRV_COMBRIX_ARX_Interface::getStringFromResource(id); };
  // The letter stands at 4.5 s and the next text hangs at 3.5 s, so the leg at 4 s runs between
  // them; 2.5 s is the middle of its 5 s length. The second pair does the same for the other leg.
  write(L"a", s / 1.5, &D, &bottomCenter, S + R * (4.5 * s) + D * (2.5 * s));
  write(res(1028), 0, nullptr, &topCenter, S + R * (3.5 * s) + D * (2.5 * s));
  write(L"a", 0, &R, &bottomCenter, S - D * (4.5 * s) - R * (2.5 * s));
  write(res(1029), 0, nullptr, &topCenter, S - D * (3.5 * s) - R * (2.5 * s));

  // The roll block with the roll-direction arrow.
  const AcGePoint2d B = S - D * (6 * s);
  double hb = 0.0, bw = 0.0;
  if (m_rollSymbolBlock.isValid()) {
    AcDbBlockReference block(lift(B), m_rollSymbolBlock);
    // Taken before the reference is turned, while the block's sides still lie along X and Y.
    blockSize(block, hb, bw);
    check(block.setBlockTransform(AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                              AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, lift(B),
                                                              lift(D), lift(R), drawNormal(draw))),
          kSrc, __LINE__);
    // Reflects the block about the line through B along the definition direction: its side towards
    // the roll direction changes over, while positions along the line stay.
    check(block.transformBy(AcGeMatrix3d::mirroring(AcGeLine3d(lift(B), lift(B + D)))), kSrc, __LINE__);
    if (s > 0) check(block.setScaleFactors(AcGeScale3d(6 * s)), kSrc, __LINE__);
    check(block.setColorIndex(traits.color(), true), kSrc, __LINE__);
    check(block.setLayer(traits.layerId(), true), kSrc, __LINE__);
    const AcGiFillType blockFill = traits.fillType();
    draw->geometry().draw(&block);
    traits.setFillType(blockFill);
  }
  // Not done through write, because the location depends on the width, which is known only once
  // contents and height are set.
  text.setContents(static_cast<const wchar_t*>(res(1030)));
  if (s > 0) check(text.setTextHeight(s), kSrc, __LINE__);
  check(text.setDirection(lift(R)), kSrc, __LINE__);
  check(text.setAttachment(bottomLeft), kSrc, __LINE__);
  const double b5 = text.actualWidth();
  // The text begins its own width beyond half the block height and reads towards the block. With
  // hb = 2 and b5 = 4 it covers the distances 5 to 1 from B.
  check(text.setLocation(lift(B - R * (hb / 2 + b5))), kSrc, __LINE__);
  draw->geometry().draw(&text);
  if (stop(polyline(draw, {B, B - R * (hb / 2 + b5)}))) return true;
  // Tip of the roll-direction arrow, level with the far end of the text and s to the side of its
  // line. The shaft starts at the text's middle: for hb = 2 and b5 = 4 it runs from distance 3 to
  // 5.
  const AcGePoint2d Q = B - R * (hb / 2 + b5) + D * s;
  if (stop(polyline(draw, {B - R * ((hb + b5) / 2) + D * s, Q}))) return true;
  // An open arrowhead drawn in one stroke through the tip, with barbs of 0.5 s each way.
  if (stop(polyline(draw, {Q + R * (0.5 * s) - D * (0.5 * s), Q, Q + R * (0.5 * s) + D * (0.5 * s)}))) return true;

  // The naming instruction.
  write(res(1031), s, &R, &middleLeft, pointOnLeftEdge() - D * (5.5 * s) + R * (2.5 * s));
  const double h6 = text.actualHeight();
  // The second line of the instruction lies two text heights from the first, at the same distance
  // along the roll direction.
  const AcGePoint2d n2 = pointOnLeftEdge() - D * (5.5 * s - 2 * h6) + R * (2.5 * s);
  write(res(1032), 0, nullptr, nullptr, n2);
  const double b7 = text.actualWidth();
  // The framed name sits inside the sentence. With b7 = 5 it begins 6 beyond n2, and if its frame
  // is 14.8 long, the rest of the sentence starts at 20.8. The returned length keeps the two from
  // overlapping.
  const double len = drawTextAtPnt(draw, twistAngle, n2 + R * (1.2 * b7), false, R, s, p.definitionTextStyle(),
                                   AcDb::kLnWtByLwDefault, getCarpetNameText(), false);
  write(res(1033), 0, nullptr, nullptr, n2 + R * (1.2 * b7 + len));
  const double h8 = text.actualHeight();

  // The carpet's ends on the start edge.
  double lo = m_leftEdge, hi = m_rightEdge;
  AcGePoint2d base;
  AcGeVector2d direction;
  std::vector<double> parameters;
  // A base line of no length gives no direction to intersect along. The left and right edges then
  // serve as the ends.
  if (m_baseLine.direction().length() > AcGeContext::gTol.equalPoint())
    m_area.getIntersectionPoints(AcGeLine2d(m_baseLine.startPoint(), m_baseLine.endPoint()), base, direction,
                                 parameters, false);
  // Two entries make one stretch inside the area. The first and last are used, so gaps between
  // stretches do not matter: {0, 4, 6, 10} gives the ends 0 and 10.
  if (parameters.size() >= 2) {
    lo = pointToRelPos(base + direction * parameters.front());
    hi = pointToRelPos(base + direction * parameters.back());
    // The base line may run against the direction in which relative positions grow, so the ends
    // are put in order for the left and right leaders.
    if (lo > hi) std::swap(lo, hi);
  }
  if (stop(polyline(draw, {relPosToPoint(lo), pointOnLeftEdge() + R * (2 * s) - D * (0.5 * h8 + 2.5 * s)})))
    return true;
  write(res(1034), 0, &R, &topLeft, pointOnRightEdge() + (R + D) * (2.5 * s));
  return stop(polyline(draw, {relPosToPoint(hi), pointOnRightEdge() + (R + D) * (2 * s)}));
}

bool KRV_COMBRIX_CarpetDefinition::drawInterconnects(AcGiViewportDraw* draw, double twistAngle, const Def& record,
                                                     double v)
{
  // The first belt that answers true ends the loop, and the answer is passed on so that the caller
  // stops as well.
  for (KRV_COMBRIX_Interconnect& belt : m_interconnects)
    if (belt.worldDraw(draw, false, twistAngle, record, v)) return true;
  return false;
}

// ---- extents

void KRV_COMBRIX_CarpetDefinition::baseLineGeomExt(AcDbExtents& extents, const AcGeMatrix3d& matrix) const
{
  extents.addPoint(matrix * lift(m_baseLine.startPoint()));
  extents.addPoint(matrix * lift(m_baseLine.endPoint()));
}

void KRV_COMBRIX_CarpetDefinition::arrowGeomExt(AcDbExtents& extents, const AcGeMatrix3d& matrix) const
{
  // The arrow's line is taken from its base over the full carpet length along the roll direction.
  const AcGePoint2d base = getArrowBasePoint();
  extents.addPoint(matrix * lift(base));
  extents.addPoint(matrix * lift(base + m_rollDirection * m_carpetLength));
}

void KRV_COMBRIX_CarpetDefinition::rollSymbolGeomExt(AcDbExtents& extents, const AcGeMatrix3d& matrix, double v) const
{
  if (!m_rollSymbolBlock.isValid()) return;
  const AcGePoint3d q = lift(getArrowBasePoint() + m_rollDirection * m_rollSymbolPosition);
  // A local reference placed as in drawRollSymbol, so that asking for extents leaves the scratch
  // block untouched. With no viewport to ask for the view side, the normal is +Z.
  AcDbBlockReference reference(q, m_rollSymbolBlock);
  check(reference.setBlockTransform(AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                                AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, q,
                                                                lift(m_definitionDirection), lift(m_rollDirection),
                                                                AcGeVector3d::kZAxis)),
        kSrc, __LINE__);
  const double s = symbolUnit(getProperties(), v);
  if (s > 0) check(reference.setScaleFactors(AcGeScale3d(6 * s)), kSrc, __LINE__);
  AcDbExtents own;
  // A block without extents adds nothing, and what was collected before stays.
  if (reference.getGeomExtents(own) == Acad::eOk) {
    own.transformBy(matrix);
    extents.addExt(own);
  }
}

void KRV_COMBRIX_CarpetDefinition::textGeomExt(AcDbExtents& extents, const AcGeMatrix3d& matrix, double v) const
{
  const KRV_COMBRIX_Properties& p = getProperties();
  const double t = nameHeight(p, v);
  // Set up with the same style, height and attachment as the drawn label, because the frame's size
  // follows from the measured text.
  AcDbMText text;
  text.setContents(static_cast<const wchar_t*>(getCarpetNameText()));
  check(text.setTextStyle(p.definitionTextStyle()), kSrc, __LINE__);
  if (t > 0) check(text.setTextHeight(t), kSrc, __LINE__);
  check(text.setNormal(AcGeVector3d::kZAxis), kSrc, __LINE__);
  check(text.setDirection(lift(m_rollDirection)), kSrc, __LINE__);
  check(text.setAttachment(AcDbMText::kMiddleCenter), kSrc, __LINE__);
  const double h = text.actualHeight(), b = text.actualWidth();
  const AcGePoint2d c = m_textPositionSet ? m_textPosition : m_arrowPoint - m_definitionDirection * (2 * t);
  // Half the frame's length, round ends included. For b = 10 and h = 2 the corners lie 7.4 along
  // and 2.4 across from the centre, as in drawTextAtPnt.
  const AcGePoint2d a = c - m_rollDirection * (1.2 * h + b / 2), bb = c + m_rollDirection * (1.2 * h + b / 2);
  const AcGeVector2d up = m_definitionDirection * (1.2 * h);
  for (const AcGePoint2d& q : {a + up, bb + up, a - up, bb - up}) extents.addPoint(matrix * lift(q));
}

void KRV_COMBRIX_CarpetDefinition::startOfCarpetSymbolGeomExt(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                                              double v) const
{
  const double s = symbolUnit(getProperties(), v);
  double bw = 0.0, hb = 0.0;
  if (m_rollSymbolBlock.isValid()) {
    AcDbBlockReference reference(AcGePoint3d::kOrigin, m_rollSymbolBlock);
    // The scale is set before measuring, so the width used below is that of the enlarged block.
    if (s > 0) check(reference.setScaleFactors(AcGeScale3d(6 * s)), kSrc, __LINE__);
    blockSize(reference, hb, bw);
  }
  const AcGePoint2d S = pointOnLeftEdge() + m_rollDirection * m_carpetLength;
  const AcGePoint2d B = S - m_definitionDirection * (6 * s);
  // The symbol's reach is estimated from three outer points instead of measuring its texts: the
  // far side of the roll block, 8 s beyond the corner, and the note at the right edge with 3 s
  // allowed for it. Changed offsets in the drawing routine need checking against these.
  for (const AcGePoint2d& q : {B - m_definitionDirection * bw, S + m_rollDirection * (8 * s),
                               pointOnRightEdge() + (m_definitionDirection + m_rollDirection) * (2.5 * s) +
                                   m_definitionDirection * (3 * s)})
    extents.addPoint(matrix * lift(q));
}
