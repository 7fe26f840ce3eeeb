// Bar pieces: construction, record, hand-over to the realised bar their
// descriptor names, drawing and the end of their life.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_Properties.h"
#include "KRV_COMBRIX_Steelbar.h"
#include "om_filing.h"

#include "dbextents.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <cmath>

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/Steelbar";
constexpr const char* kSrcSegmented = "Ombrix/DBX/src/SegmentedSteelbar";
// Slack for comparing lengths and for taking a dot product as zero.
constexpr double kTol = 2.220446049250313e-10;

// Draws in the plane z = 0. The result is that of polyline(), which the callers treat as a request
// to abort the drawing.
bool drawLine(AcGiViewportDraw* draw, const AcGePoint2d& a, const AcGePoint2d& b)
{
  const AcGePoint3d points[2] = {AcGePoint3d(a.x, a.y, 0.0), AcGePoint3d(b.x, b.y, 0.0)};
  return draw->geometry().polyline(2, points, nullptr, -1);
}
}  // namespace

KRV_COMBRIX_Steelbar::KRV_COMBRIX_Steelbar(KRV_COMBRIX_Carpet* carpet, const AcGePoint2d& start, const AcGePoint2d& end,
                                           bool staggered1, bool staggered2, double diameter,
                                           KRV_COMBRIX_Reinforcement* owner)
    : m_point1(start), m_point2(end), m_diameter(diameter), m_is1Staggered(staggered1), m_is2Staggered(staggered2),
      m_owner(owner)
{
  setCarpet(carpet);
}

// Type 1 gives a segmented bar, any other number a plain one. The bar records below do not hold
// the type, so a reader must know it before it creates the object and has it read its fields.
KRV_COMBRIX_Steelbar* KRV_COMBRIX_Steelbar::createBarType(unsigned long type)
{
  if (type == 1) return new KRV_COMBRIX_SegmentedSteelbar();
  return new KRV_COMBRIX_Steelbar();
}

// The owner is told first, while the piece still exists. Afterwards the pointer used for the call
// is invalid, and the piece must have been created with new.
void KRV_COMBRIX_Steelbar::harakiri()
{
  if (m_owner) m_owner->eraseBar(this);
  // No holder holds the piece any more: nothing can reach it.
  delete this;
}

// readCommon() takes the items back in exactly this order. The casts fix the descriptor at 32 bits
// in the file, whatever the width of unsigned long.
void KRV_COMBRIX_Steelbar::dwgOutFields(AcDbDwgFiler* filer) const
{
  check(AcGeDwgIO::outFields(filer, m_point1), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_point2), kSrc, __LINE__);
  check(filer->writeDouble(m_diameter), kSrc, __LINE__);
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_descriptor)), kSrc, __LINE__);
  check(filer->writeBoolean(m_is1Staggered ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(m_is2Staggered ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(m_containsAnchorage ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(m_capped ? 1 : 0), kSrc, __LINE__);
}

void KRV_COMBRIX_Steelbar::dxfOutFields(AcDbDxfFiler* filer) const
{
  check(AcGeDxfIO::outFields(filer, m_point1), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_point2), kSrc, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_diameter), kSrc, __LINE__);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_descriptor)), kSrc, __LINE__);
  check(filer->writeBoolean(AcDb::kDxfBool, m_is1Staggered ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(AcDb::kDxfBool, m_is2Staggered ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(AcDb::kDxfBool, m_containsAnchorage ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(AcDb::kDxfBool, m_capped ? 1 : 0), kSrc, __LINE__);
}

// Reads only what plain and segmented bars share and does not connect, so that a derived class can
// read its own items before the bar is handed over.
void KRV_COMBRIX_Steelbar::readCommon(AcDbDwgFiler* filer, int version)
{
  krv::ombrix::DwgReader in(filer, kSrc);
  check(AcGeDwgIO::inFields(filer, m_point1), kSrc, __LINE__);
  check(AcGeDwgIO::inFields(filer, m_point2), kSrc, __LINE__);
  m_diameter = in.real(__LINE__);
  m_descriptor = in.uint32(__LINE__);
  // Flags missing from an older record keep the values the object already has. A version 18
  // record, for example, supplies both stagger flags but neither the anchorage flag nor the cap.
  if (version >= 17) {
    m_is1Staggered = in.boolean(__LINE__);
    m_is2Staggered = in.boolean(__LINE__);
  }
  if (version >= 20) {
    m_containsAnchorage = in.boolean(__LINE__);
    m_capped = in.boolean(__LINE__);
  }
}

// The DXF twin of the reading above: same order, same version limits, with each group code
// matching the one dxfOutFields() writes.
void KRV_COMBRIX_Steelbar::readCommon(AcDbDxfFiler* filer, int version)
{
  krv::ombrix::DxfItems in(filer, kSrc);
  krv::ombrix::DxfGeometry geom(filer, kSrc);
  geom.point2d(m_point1, __LINE__);
  geom.point2d(m_point2, __LINE__);
  m_diameter = in.real(AcDb::kDxfXReal, __LINE__);
  m_descriptor = in.uint32(AcDb::kDxfInt32, __LINE__);
  if (version >= 17) {
    m_is1Staggered = in.boolean(AcDb::kDxfBool, __LINE__);
    m_is2Staggered = in.boolean(AcDb::kDxfBool, __LINE__);
  }
  if (version >= 20) {
    m_containsAnchorage = in.boolean(AcDb::kDxfBool, __LINE__);
    m_capped = in.boolean(AcDb::kDxfBool, __LINE__);
  }
}

// Hands the piece to the realised bar that carries its descriptor. The descriptor must have been
// read by then and the realised bars must already be in place; without a carpet the piece stays
// unconnected and connected becomes false.
void KRV_COMBRIX_Steelbar::connect(bool& connected)
{
  connected = getCarpet() && getCarpet()->getRealisation().reconnectBar(m_descriptor, KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>(this));
}

void KRV_COMBRIX_Steelbar::dwgInFields(AcDbDwgFiler* filer, int version, bool& connected)
{
  readCommon(filer, version);
  connect(connected);
}

void KRV_COMBRIX_Steelbar::dxfInFields(AcDbDxfFiler* filer, int version, bool& connected)
{
  readCommon(filer, version);
  connect(connected);
}

// A piece that already contains its anchorage needs none added, and without a carpet there is
// nothing to compute it from. The sign is dropped because a negative diameter is only a mark; -12
// goes in as 0.012.
double KRV_COMBRIX_Steelbar::anchorageLength() const
{
  if (m_containsAnchorage || !getCarpet()) return 0.0;
  return getCarpet()->anchorageLength(std::fabs(m_diameter) / 1000.0);
}

bool KRV_COMBRIX_Steelbar::worldDraw(AcGiViewportDraw* draw, bool dragging, double,
                                     const KRV_COMBRIX_PaperSpaceDefinition::Def&, double)
{
  return drawBarAs(m_point1, m_point2, m_diameter, draw, dragging, true);
}

void KRV_COMBRIX_Steelbar::getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                          const KRV_COMBRIX_PaperSpaceDefinition::Def&, double) const
{
  AcGeVector2d offset;
  // The offset is the one the plain drawing adds, so the extents follow the displayed line and not
  // the stored points.
  if (getCarpet()) offset = carpetDefinition().visualBarOffsetVector();
  extents.addPoint(matrix * rewritePoint(m_point1 + offset));
  extents.addPoint(matrix * rewritePoint(m_point2 + offset));
}

// Decides between normal and damaged drawing. A negative diameter is damaged in any case; the
// other tests need a carpet. The caller's colour is put back at the end, since both ways of
// drawing may change it.
bool KRV_COMBRIX_Steelbar::drawBarAs(const AcGePoint2d& p1, const AcGePoint2d& p2, double d, AcGiViewportDraw* draw,
                                     bool dragging, bool)
{
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const AcCmEntityColor colour = traits.trueColor();
  bool damaged = d < 0;
  if (getCarpet()) {
    const KRV_COMBRIX_Carpet* carpet = getCarpet();
    const bool automatic = carpet->isAutomaticLaying();
    const KRV_COMBRIX_CarpetRealisation& realisation = carpet->getRealisation();
    // The gap is examined only for bars that are thick for the grid. With a grid of 0.02 the limit
    // is 20: a diameter of 12 gives 24 and is examined, one of 8 gives 16 and is not.
    const bool tooClose = d * 2.0 > realisation.grid() * 1000.0 && !realisation.isGapBetweenBarsOk(m_descriptor);
    damaged = damaged || tooClose || p1.distanceTo(p2) > getProperties().maxSteelbarLength(automatic) + kTol;
    // The connection and belt tests apply to manual laying only, and are skipped once the bar is
    // known to be damaged.
    if (!damaged && !automatic) {
      const KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
      damaged = !definition.barConnected(p1, p2) || definition.barToNearToBelt(p1, p2);
    }
  }
  const bool aborted = damaged ? drawDamagedBar(p1, p2, d, draw, dragging) : drawNormalBar(p1, p2, d, draw);
  traits.setTrueColor(colour);
  return aborted;
}

// Without a carpet, or with colouring per diameter switched off, the line takes the colour already
// set in the traits.
bool KRV_COMBRIX_Steelbar::drawNormalBar(const AcGePoint2d& p1, const AcGePoint2d& p2, double d,
                                         AcGiViewportDraw* draw)
{
  AcGeVector2d offset;
  if (getCarpet()) {
    offset = carpetDefinition().visualBarOffsetVector();
    KRV_COMBRIX_Properties& properties = getProperties();
    if (properties.usePerDiameterColoring())
      draw->subEntityTraits().setColor(properties.barColorForDiameter(d).colorIndex());
  }
  return drawLine(draw, p1 + offset, p2 + offset);
}

// Unlike the colour, which drawBarAs() restores, the linetype is saved and put back here.
bool KRV_COMBRIX_Steelbar::drawDamagedBar(const AcGePoint2d& p1, const AcGePoint2d& p2, double d,
                                          AcGiViewportDraw* draw, bool dragging)
{
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  AcGeVector2d offset;
  const AcDbObjectId linetype = traits.lineTypeId();
  if (getCarpet()) {
    offset = carpetDefinition().visualBarOffsetVector();
    const KRV_COMBRIX_Properties& properties = getProperties();
    // A negative diameter has its own colour, to tell a missing diameter from a bar that is too
    // long, too close or badly placed.
    traits.setColor((d < 0 ? properties.nonExistingDiameterColor() : properties.incorrectSteelbarColor()).colorIndex());
    traits.setLineType(properties.defectiveSteelbarLinetype());
  } else {
    traits.setColor(1);
  }
  const bool aborted = drawLine(draw, p1 + offset, p2 + offset);
  traits.setLineType(linetype);
  // An abort is not passed on while dragging, so the caller goes on with what is left to draw.
  return aborted && !dragging;
}

void KRV_COMBRIX_SegmentedSteelbar::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_COMBRIX_Steelbar::dwgOutFields(filer);
  // The strategy comes after the whole common record; both readers below rely on that place.
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_strategy)), kSrcSegmented, __LINE__);
}

void KRV_COMBRIX_SegmentedSteelbar::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_COMBRIX_Steelbar::dxfOutFields(filer);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_strategy)), kSrcSegmented, __LINE__);
}

// Does not call the base class's dwgInFields(), which would connect the bar before its strategy is
// read and leave the strategy item behind in the filer.
void KRV_COMBRIX_SegmentedSteelbar::dwgInFields(AcDbDwgFiler* filer, int version, bool& connected)
{
  readCommon(filer, version);
  m_strategy = krv::ombrix::DwgReader(filer, kSrcSegmented).uint32(__LINE__);
  connect(connected);
}

void KRV_COMBRIX_SegmentedSteelbar::dxfInFields(AcDbDxfFiler* filer, int version, bool& connected)
{
  readCommon(filer, version);
  m_strategy = krv::ombrix::DxfItems(filer, kSrcSegmented).uint32(AcDb::kDxfInt32, __LINE__);
  connect(connected);
}

// Returns distances from the first point along u, taken in pairs as start and end of a segment.
// Without a carpet the whole length is one segment.
std::vector<double> KRV_COMBRIX_SegmentedSteelbar::segmentPositions(double length, const AcGeVector2d& u) const
{
  if (!getCarpet()) return {0.0, length};
  bool negative = u.dotProduct(AcGeVector2d(1, 0)) < 0;
  // A bar at right angles to the x axis is judged by y instead, so that opposite directions are
  // still told apart: (-1, 0) and (0, -1) are negative, (1, 0) and (0, 1) are not.
  if (std::fabs(u.dotProduct(AcGeVector2d(1, 0))) < kTol) negative = u.dotProduct(AcGeVector2d(0, 1)) < 0;
  return carpetBasicReinforcement().segment(m_strategy, length, negative);
}

namespace {
// The display offset and the side step of the segments of a piece.
void segmentOffsets(const AcGeVector2d& offset, const AcGeVector2d& u, AcGeVector2d& side)
{
  // Without a display offset the side step goes to the left of the bar: for u = (1, 0) it becomes
  // (0, 0.02).
  AcGeVector2d n = offset.length() > 0.0 ? offset.normal() : AcGeVector2d(-u.y, u.x);
  side = n * 0.02;
}
}  // namespace

// Draws each segment as a bar of its own through the base class, so the length limit is applied to
// the segment and not to the whole piece. Pieces shorter than 10.0, and calls without
// drawSegments, are drawn in one line.
bool KRV_COMBRIX_SegmentedSteelbar::drawBarAs(const AcGePoint2d& p1, const AcGePoint2d& p2, double d,
                                              AcGiViewportDraw* draw, bool dragging, bool drawSegments)
{
  const double length = p1.distanceTo(p2);
  if (!drawSegments || length < 10.0) return KRV_COMBRIX_Steelbar::drawBarAs(p1, p2, d, draw, dragging, drawSegments);
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const AcCmEntityColor colour = traits.trueColor();
  const AcGeVector2d offset = getCarpet() ? carpetDefinition().visualBarOffsetVector() : AcGeVector2d();
  const AcGeVector2d u = (p2 - p1).normal();
  AcGeVector2d w;
  segmentOffsets(offset, u, w);
  const std::vector<double> positions = segmentPositions(length, u);
  // Each segment's ends carry the visual offset, and the plain drawing of
  // the segment (with its damage and belt tests) adds it once more.
  for (size_t i = 0; i + 1 < positions.size(); i += 2) {
    // As i grows by two, the test alternates: i = 0 and 4 take w, i = 2 and 6 take -w.
    // Neighbouring segments thus lie on opposite sides and their overlap can be seen.
    const AcGeVector2d side = (i & 2) ? -w : w;
    const AcGePoint2d start = p1 + u * positions[i] + offset + side;
    const AcGePoint2d end = p1 + u * positions[i + 1] + offset + side;
    if (KRV_COMBRIX_Steelbar::drawBarAs(start, end, d, draw, dragging, drawSegments)) {
      traits.setTrueColor(colour);
      return true;
    }
  }
  traits.setTrueColor(colour);
  return false;
}

// Gives start and end of each segment in turn, so segment k, counted from 1, has the points 2k - 2
// and 2k - 1. The realised bar relies on this layout.
std::vector<AcGePoint2d> KRV_COMBRIX_SegmentedSteelbar::pointsForSegments(bool withoutOffsets) const
{
  std::vector<AcGePoint2d> points;
  const double length = this->length();
  // A piece without length has no direction to normalise, so the x direction stands in.
  const AcGeVector2d u = length > 0.0 ? (m_point2 - m_point1).normal() : AcGeVector2d(1, 0);
  AcGeVector2d offset = getCarpet() ? carpetDefinition().visualBarOffsetVector() : AcGeVector2d();
  AcGeVector2d w;
  segmentOffsets(offset, u, w);
  // With both vectors zero the points lie on the bar's axis.
  if (withoutOffsets) offset = w = AcGeVector2d();
  const std::vector<double> positions = segmentPositions(length, u);
  for (size_t i = 0; i < positions.size(); ++i) {
    // Both ends of a segment must get the same side: indices 0 and 1 give 0 and take w, 2 and 3
    // give 2 and take -w, as in drawBarAs().
    const size_t pair = i - i % 2;
    points.push_back(m_point1 + u * positions[i] + offset + ((pair & 2) ? -w : w));
  }
  return points;
}
