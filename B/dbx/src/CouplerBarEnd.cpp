// Coupler bar ends: their answers, filing, markings and symbols.
#include "KRV_CBarEndAddDraw.h"
#include "KRV_CBarEndParameters.h"
#include "KRV_CCouplerBarEnd.h"
#include "KRV_CDimSpec.h"
#include "KRV_CPolyAccessor.h"
#include "TekoralBArxInterface.h"

#include "krv_basecheck.h"
#include "krvserialization.h"

#include "ge/gearc2d.h"
#include "ge/geline2d.h"
#include "ge/gemat3d.h"

#include <cmath>
#include <typeinfo>

namespace {

// Source name that a failed tangent reports together with the line handed to endDirection.
constexpr const char* kSrcCoupler = "B/dbx/src/CouplerBarEnd";
constexpr double kPi = 3.141592653589793;
// Up to this bulge the end direction is the chord's.
constexpr double kChordBulge = 0.05;
// Length of the direction vectors handed to the marking.
constexpr double kMarkingVector = 0.1;

// The direction t into the bar at the end of poly and its normal n. line is
// the source line that a failed tangent reports.
void endDirection(const KRV_CPolyAccessor& poly, int line, AcGePoint2d& V0, AcGeVector2d& t, AcGeVector2d& n)
{
  AcGePoint2d V1;
  double b = 0.0;
  // Segment 0 starts at the bar end itself, so V1 - V0 points into the bar.
  poly.segment(0, V0, V1, b);
  t = V1 - V0;
  // Chord and end tangent differ by 2*atan(b). At the limit of 0.05 that is about 0.1 rad, or 5.7
  // degrees, and below it the chord is used. The absolute value makes arcs of both turning senses
  // follow the same rule.
  if (std::fabs(b) > kChordBulge) {
    // The kFalse flag makes b count as the tangent of a quarter of the included angle, the
    // polyline convention, and not as a height over the chord.
    const AcGeCircArc2d arc(V0, V1, b, Adesk::kFalse);
    AcGeLine2d tangent;
    if (arc.tangent(V0, tangent))
      t = tangent.direction();
    else
      krv::base::raiseAssert("0==1", kSrcCoupler, line);
  }
  t = t.normal();
  // n is t turned a quarter counterclockwise, so t = (1,0) gives n = (0,1). Offsets are stored in
  // this frame, so changing the sense would move existing markings to the other side of the bar.
  n = AcGeVector2d(-t.y, t.x);
}

// The angle of v about the Z axis, from the X axis.
double angleAboutZ(const AcGeVector3d& v) { return AcGeVector3d::kXAxis.angleTo(v, AcGeVector3d::kZAxis); }

template <class T>
const T* sameClass(const T& self, const KRV_CBarEnd& other)
{
  // The dynamic types must match exactly, which is what makes the static_cast valid. A different
  // kind of bar end yields null, and the comparison operators treat that as unequal.
  return typeid(other) == typeid(self) ? static_cast<const T*>(&other) : nullptr;
}

}  // namespace

KRV_CCouplerBarEnd::KRV_CCouplerBarEnd(const std::wstring& descriptionLeft, const std::wstring& descriptionRight,
                                       const std::wstring& extraText, bool showLeader, const std::wstring& blockName)
    : m_descriptionLeft(descriptionLeft),
      m_descriptionRight(descriptionRight),
      m_extraText(extraText),
      m_showLeader(showLeader),
      m_blockName(blockName)
{
}

// The block id is not copied. A copy starts with a null id and looks its block up by name when it
// is first drawn, in the database of the parameters it is drawn with.
KRV_CCouplerBarEnd::KRV_CCouplerBarEnd(const KRV_CCouplerBarEnd& other)
    : KRV_CBarEnd(other),
      m_descriptionLeft(other.m_descriptionLeft),
      m_descriptionRight(other.m_descriptionRight),
      m_extraText(other.m_extraText),
      m_showLeader(other.m_showLeader),
      m_blockName(other.m_blockName)
{
}

// The extra text and the leader flag take no part, so two ends that differ just in those compare
// equal.
bool KRV_CCouplerBarEnd::sameTexts(const KRV_CCouplerBarEnd& other) const
{
  return m_descriptionLeft == other.m_descriptionLeft && m_descriptionRight == other.m_descriptionRight &&
         m_blockName == other.m_blockName;
}

// The order of the fields is the storage format, and readData has to take them back in the same
// order.
void KRV_CCouplerBarEnd::writeData(krv::serialization::IOutArchive& archive) const
{
  archive & m_descriptionLeft & m_descriptionRight & m_extraText & m_showLeader & m_blockName;
}

void KRV_CCouplerBarEnd::readData(krv::serialization::IInArchive& archive, int)
{
  archive & m_descriptionLeft & m_descriptionRight & m_extraText & m_showLeader & m_blockName;
  // The block name has just been replaced, so an id found for the earlier name must not survive.
  // The next placeSymbol looks it up again.
  m_blockId = AcDbHardPointerId();
}

void KRV_CCouplerBarEnd::addToPolySchematic(KRV_CPolyChanger& poly, double, double, const KRV_CBarEndParameters& par,
                                            const KRV_CPolyAccessor&, double, bool, KRV_CBarEndAddDraw* draw,
                                            const KRV_CDimSpec& spec, HookVariants)
{
  // A coupler adds no geometry to the polyline itself. Everything goes through draw, so without it
  // there is nothing to do.
  if (!draw) return;
  AcGePoint2d P;
  AcGeVector2d t, n;
  endDirection(poly, 238, P, t, n);
  const AcGeVector2d o = spec.offset();
  // The offset is kept relative to the bar, x along t and y along n, so the marking follows when
  // the bar turns. With P at the origin, t = (0,1), n = (-1,0) and an offset of (5,2), X becomes
  // (-2,5).
  const AcGePoint2d X = P + t * o.x + n * o.y;
  const AcGeVector3d direction = poly.convertTo3d(t * kMarkingVector);
  const AcGePoint3d P3 = poly.convertTo3d(P);
  draw->createCouplerMarking(poly.convertTo3d(X), direction, poly.normal(), poly.convertTo3d(n * kMarkingVector),
                             m_descriptionLeft + L"|" + m_descriptionRight, P3, m_showLeader,
                             spec.rotationAngle());
  placeSymbol(draw, par, P3, direction);
}

void KRV_CCouplerBarEnd::addToPolyRounded(KRV_CPolyChanger& poly, double d, double dr,
                                          const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar, double s,
                                          bool mirror, KRV_CBarEndAddDraw* draw, const KRV_CDimSpec& spec,
                                          HookVariants variant)
{
  // A coupler has no bend to round, so the schematic drawing serves here as well.
  addToPolySchematic(poly, d, dr, par, bar, s, mirror, draw, spec, variant);
}

void KRV_CCouplerBarEnd::addToPolyOutline(KRV_CPolyChanger& edge1, KRV_CPolyChanger& edge2, double, double,
                                          const KRV_CBarEndParameters& par, const KRV_CPolyAccessor&, double, bool,
                                          KRV_CBarEndAddDraw* draw, const KRV_CDimSpec& spec, HookVariants)
{
  if (!draw) return;
  AcGePoint2d V0;
  AcGeVector2d t, n;
  endDirection(edge1, 306, V0, t, n);
  // The two edges bound the bar, so the point midway between their first vertices lies on its
  // axis: (0,0) and (0,20) give (0,10). The direction is taken from edge1 alone.
  const AcGePoint2d P = V0 + (edge2.vertex(0) - V0) / 2.0;
  const AcGeVector2d o = spec.offset();
  const AcGePoint2d X = P + t * o.x + n * o.y;
  const AcGeVector3d direction = edge1.convertTo3d(t * kMarkingVector);
  const AcGePoint3d P3 = edge1.convertTo3d(P);
  draw->createCouplerMarking(edge1.convertTo3d(X), direction, edge1.normal(), edge1.convertTo3d(n * kMarkingVector),
                             m_descriptionLeft + L"|" + m_descriptionRight, P3, m_showLeader,
                             spec.rotationAngle());
  placeSymbol(draw, par, P3, direction);
}

void KRV_CCouplerBarEnd::placeSymbol(KRV_CBarEndAddDraw* draw, const KRV_CBarEndParameters& par,
                                     const AcGePoint3d& P3, const AcGeVector3d& direction)
{
  // The lookup is made on first use and its result kept in m_blockId. An id that stays invalid is
  // looked up again at the next drawing, so a block that becomes available later is still picked
  // up.
  if (!m_blockId.isValid()) m_blockId = TekoralBArxInterface::getBlockId(m_blockName, par.getDatabase());
  // Without a block the symbol is left out, while the marking made by the caller stays.
  if (!m_blockId.isValid()) return;
  // The block's X axis points out of the bar.
  const AcGeMatrix3d placement =
      AcGeMatrix3d::rotation(angleAboutZ(direction) + kPi, AcGeVector3d::kZAxis, P3) *
      AcGeMatrix3d::translation(P3 - AcGePoint3d::kOrigin);
  // The matrix acts from right to left: the block is moved from the origin to P3 and then turned
  // about P3. For a bar running along +X the angle is 0 + pi, which leaves the block's X axis
  // pointing to -X.
  draw->createSymbolFromABlock(m_blockId, placement, classname());
}

// Hook requests are accepted and ignored, here and in the next two methods, so code that handles
// bar ends in general need not ask for the kind first.
void KRV_CCouplerBarEnd::switchHookSide() {}

void KRV_CCouplerBarEnd::changeHookDirection(HookDir) {}

void KRV_CCouplerBarEnd::changeHookLength(double) {}

bool KRV_CCouplerBarEnd::isFree() const { return false; }

bool KRV_CCouplerBarEnd::isHook() const { return false; }

bool KRV_CCouplerBarEnd::isCoupler() const { return true; }

double KRV_CCouplerBarEnd::totalHookLength() const { return 0.0; }

double KRV_CCouplerBarEnd::userHookLength() const { return 0.0; }

double KRV_CCouplerBarEnd::additionalBarLength() const { return 0.0; }

// Just the length is written. dir keeps whatever value the caller gave it.
void KRV_CCouplerBarEnd::hookParameters(HookDir&, double& length) const { length = 0.0; }

KRV_CBarEnd::HookType KRV_CCouplerBarEnd::hookType() const { return kNoHook; }

// The block name is not among the answers, although it does count in sameTexts.
void KRV_CCouplerBarEnd::couplerParameters(std::wstring& first, std::wstring& second, std::wstring& third,
                                           bool& leader) const
{
  first = m_descriptionLeft;
  second = m_descriptionRight;
  third = m_extraText;
  leader = m_showLeader;
}

// Null until placeSymbol has found the block, so a new, copied or freshly read end has no id
// before it is drawn.
AcDbHardPointerId KRV_CCouplerBarEnd::blockId() const { return m_blockId; }

// The default place is the bar end itself, without the offset, and the angle is that of the
// direction into the bar.
void KRV_CCouplerBarEnd::getDefaultTextValues(const KRV_CPolyAccessor& bar, AcGePoint3d& point, double& angle) const
{
  AcGePoint2d V0;
  AcGeVector2d t, n;
  endDirection(bar, 155, V0, t, n);
  point = bar.convertTo3d(V0);
  angle = angleAboutZ(bar.convertTo3d(t));
}

// Must agree with moveDim, which advances its counter by this same number.
std::size_t KRV_CCouplerBarEnd::numberOfDims(const KRV_CDimSpec& spec) const { return spec.show() ? 1 : 0; }

void KRV_CCouplerBarEnd::moveDim(KRV_CDimSpec& spec, std::size_t index, std::size_t& counter,
                                 const AcGeVector2d& displacement, const KRV_CPolyAccessor& bar,
                                 const KRV_CBarEndParameters&, double, double, double, bool) const
{
  // A hidden marking takes no index, so the counter stays as it is.
  if (!spec.show()) return;
  if (index == counter) {
    AcGePoint2d V0;
    AcGeVector2d t, n;
    endDirection(bar, 193, V0, t, n);
    // The reverse of the placing step: the displacement is projected on t and n to get it into the
    // offset's frame. With t = (0,1) and n = (-1,0), a displacement of (-2,5) becomes (5,2).
    spec.move(AcGeVector2d(displacement.dotProduct(t), displacement.dotProduct(n)));
  }
  // Raised whether or not this marking was the one moved, so the same counter can run on through
  // further markings. With index and counter both 2, the marking moves and the counter leaves as
  // 3.
  ++counter;
}

// Bodies shared by the coupler kinds, which differ in class name, coupler type and letter.
// operator!= has to remain the exact negation of operator==, including for an end of another
// class. equalOtherside is false for each kind, even against an identical end.
#define KRV_COUPLER_BAR_END_BODIES(Class, name, type, letter)                                                   \
  Class::Class() : KRV_CCouplerBarEnd(std::wstring(), std::wstring(), std::wstring(), false, std::wstring()) {} \
  Class::Class(const std::wstring& descriptionLeft, const std::wstring& descriptionRight,                      \
               const std::wstring& extraText, bool showLeader, const std::wstring& blockName)                  \
      : KRV_CCouplerBarEnd(descriptionLeft, descriptionRight, extraText, showLeader, blockName)                 \
  {                                                                                                             \
  }                                                                                                             \
  std::unique_ptr<KRV_CBarEnd> Class::clone() const { return std::make_unique<Class>(*this); }                 \
  bool Class::operator==(const KRV_CBarEnd& other) const                                                        \
  {                                                                                                             \
    const Class* same = sameClass(*this, other);                                                                \
    return same && sameTexts(*same);                                                                            \
  }                                                                                                             \
  bool Class::operator!=(const KRV_CBarEnd& other) const                                                        \
  {                                                                                                             \
    const Class* same = sameClass(*this, other);                                                                \
    return !same || !sameTexts(*same);                                                                          \
  }                                                                                                             \
  bool Class::equalOtherside(const KRV_CBarEnd&) const { return false; }                                        \
  std::string Class::classname() const { return name; }                                                         \
  KRV_CBarEnd::CouplerType Class::couplerType() const { return type; }                                          \
  std::string Class::identifier() const { return letter; }

// The quoted name must stay in step with the class, since classname() is also what placeSymbol
// hands over with the symbol.
KRV_COUPLER_BAR_END_BODIES(KRV_CCollarBarEnd, "KRV_CCollarBarEnd", kCollar, "M")
KRV_COUPLER_BAR_END_BODIES(KRV_CThreadBarEnd, "KRV_CThreadBarEnd", kThread, "G")
KRV_COUPLER_BAR_END_BODIES(KRV_CAnchorNutBarEnd, "KRV_CAnchorNutBarEnd", kAnchorNut, "A")

#undef KRV_COUPLER_BAR_END_BODIES
