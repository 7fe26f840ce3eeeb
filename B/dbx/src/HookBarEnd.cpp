// Hook bar ends: what every hook answers, their filing, and the four hook
// forms with their bend angles and older length rules.
#include "KRV_CDimSpec.h"
#include "KRV_CHookBarEnd.h"
#include "KRV_CPolyAccessor.h"

#include "krvserialization.h"

#include "ge/gepnt3d.h"

#include <cmath>
#include <typeinfo>

namespace {

constexpr double kPi = 3.141592653589793;
// Hook lengths closer than this (in bar diameters) are equal.
constexpr double kSameLength = 0.001;

template <class T>
const T* sameClass(const T& self, const KRV_CBarEnd& other)
{
  // The exact class counts, so a standard hook and an angle hook are unequal even when side and
  // length agree.
  return typeid(other) == typeid(self) ? static_cast<const T*>(&other) : nullptr;
}

}  // namespace

// ---- KRV_CHookBarEnd

KRV_CHookBarEnd::KRV_CHookBarEnd(HookDir dir, double length) : m_hookDir(dir), m_hookLength(length) {}

void KRV_CHookBarEnd::writeData(krv::serialization::IOutArchive& archive) const
{
  // The side is stored as 0 or 1 and not as the enumerator's own value, so the stored form does
  // not depend on how HookDir is numbered.
  const int dir = m_hookDir != kLeft ? 1 : 0;
  archive & dir & m_hookLength;
}

void KRV_CHookBarEnd::readData(krv::serialization::IInArchive& archive, int)
{
  int dir = 0;
  archive & dir & m_hookLength;
  // Any value other than 0 reads as right, which matches what writeData produces.
  m_hookDir = dir != 0 ? kRight : kLeft;
  // The total is not part of the archive. It is cleared so that a figure from the earlier state
  // cannot be taken for that of the hook just read.
  m_totalHookLength = 0.0;
}

void KRV_CHookBarEnd::switchHookSide() { m_hookDir = m_hookDir == kLeft ? kRight : kLeft; }

void KRV_CHookBarEnd::changeHookDirection(HookDir dir) { m_hookDir = dir; }

// Changes the user's length alone; m_totalHookLength keeps its value.
void KRV_CHookBarEnd::changeHookLength(double length) { m_hookLength = length; }

bool KRV_CHookBarEnd::isFree() const { return false; }

bool KRV_CHookBarEnd::isHook() const { return true; }

bool KRV_CHookBarEnd::isCoupler() const { return false; }

double KRV_CHookBarEnd::totalHookLength() const { return m_totalHookLength; }

double KRV_CHookBarEnd::userHookLength() const { return m_hookLength; }

// The whole hook counts as extra bar, so this follows the total and not the length the user
// entered.
double KRV_CHookBarEnd::additionalBarLength() const { return totalHookLength(); }

void KRV_CHookBarEnd::hookParameters(HookDir& dir, double& length) const
{
  dir = m_hookDir;
  length = m_hookLength;
}

void KRV_CHookBarEnd::couplerParameters(std::wstring& first, std::wstring& second, std::wstring& third,
                                        bool& leader) const
{
  // The answers are emptied so that a caller reusing its variables does not keep the texts of a
  // coupler asked before.
  first.clear();
  second.clear();
  third.clear();
  leader = false;
}

KRV_CBarEnd::CouplerType KRV_CHookBarEnd::couplerType() const { return kNoCoupler; }

std::string KRV_CHookBarEnd::identifier() const { return std::string(); }

AcDbHardPointerId KRV_CHookBarEnd::blockId() const { return AcDbHardPointerId(); }

// A hook offers no text position of its own and answers with the origin and a zero angle, whatever
// the bar.
void KRV_CHookBarEnd::getDefaultTextValues(const KRV_CPolyAccessor&, AcGePoint3d& point, double& angle) const
{
  point = AcGePoint3d(0.0, 0.0, 0.0);
  angle = 0.0;
}

std::size_t KRV_CHookBarEnd::numberOfDims(const KRV_CDimSpec& spec) const { return spec.show() ? 1 : 0; }

// Compares side and length but not the class, which the callers settle first through sameClass.
// Lengths of 8.0 and 8.0005 are equal, 8.0 and 8.002 are not. Because of the tolerance, equality
// does not carry over: 8.0 matches 8.0006 and that matches 8.0012, yet the outer two differ.
bool KRV_CHookBarEnd::sameParameters(const KRV_CHookBarEnd& other) const
{
  return m_hookDir == other.m_hookDir && std::fabs(m_hookLength - other.m_hookLength) < kSameLength;
}

// True for mirror images: the same length within the tolerance, but on opposite sides. Two hooks
// can therefore satisfy this or sameParameters, not both.
bool KRV_CHookBarEnd::sameParametersInverted(const KRV_CHookBarEnd& other) const
{
  return m_hookDir != other.m_hookDir && std::fabs(m_hookLength - other.m_hookLength) < kSameLength;
}

// ---- the four forms

#define KRV_HOOK_COMMON(Class, name)                                                                      \
  Class::Class() : KRV_CSingleBendHookBarEnd(kLeft, 0.0) {}                                              \
  Class::Class(HookDir dir, double length) : KRV_CSingleBendHookBarEnd(dir, length) {}                   \
  std::unique_ptr<KRV_CBarEnd> Class::clone() const { return std::make_unique<Class>(*this); }           \
  bool Class::operator==(const KRV_CBarEnd& other) const                                                 \
  {                                                                                                      \
    const Class* same = sameClass(*this, other);                                                         \
    return same && sameParameters(*same);                                                                \
  }                                                                                                      \
  bool Class::operator!=(const KRV_CBarEnd& other) const                                                 \
  {                                                                                                      \
    const Class* same = sameClass(*this, other);                                                         \
    return !same || !sameParameters(*same);                                                              \
  }                                                                                                      \
  bool Class::equalOtherside(const KRV_CBarEnd& other) const                                             \
  {                                                                                                      \
    const Class* same = sameClass(*this, other);                                                         \
    return same && sameParametersInverted(*same);                                                        \
  }                                                                                                      \
  std::string Class::classname() const { return name; }

// These three forms share construction, cloning, comparison and class name. What sets them apart
// is written out below for each: hook type, bend angle and older length rule. The parallel hook
// stays outside because it carries a segment index as well.
KRV_HOOK_COMMON(KRV_CStandardHookBarEnd, "KRV_CStandardHookBarEnd")
KRV_HOOK_COMMON(KRV_CAngleHookBarEnd, "KRV_CAngleHookBarEnd")
KRV_HOOK_COMMON(KRV_C180HookBarEnd, "KRV_C180HookBarEnd")

#undef KRV_HOOK_COMMON

KRV_CBarEnd::HookType KRV_CStandardHookBarEnd::hookType() const { return kStandardHook; }

// The one form whose angle comes from the parameters, so the same hook can bend differently under
// other parameters.
double KRV_CStandardHookBarEnd::bendAngle(const KRV_CBarEndParameters& par, const KRV_CPolyAccessor&) const
{
  return par.angleStandardHook();
}

double KRV_CStandardHookBarEnd::getOldAddLen(KRV_CBarEndParameters::HookLenCalcType type, double x, double y,
                                             double z, const KRV_CBarEndParameters& par,
                                             const KRV_CPolyAccessor&) const
{
  // For 135 degrees the tangent is that of 22.5 degrees, 0.4142, and the factor 1.8284; x = 4 and
  // z = 10 then give 12 * 1.8284 = 21.94. At 90 degrees the factor is 1 and the result equals that
  // of the angle hook.
  if (type == KRV_CBarEndParameters::kHookLenCalc1)
    return (x / 2.0 + z) * (1.0 + 2.0 * std::tan((par.angleStandardHook() - kPi / 2.0) / 2.0));
  // This rule takes y in place of z and ignores the bend angle: x = 4 and y = 10 give 12 * 1.732 =
  // 20.78.
  return (x / 2.0 + y) * 1.73205080757;
}

KRV_CBarEnd::HookType KRV_CAngleHookBarEnd::hookType() const { return kAngleHook; }

double KRV_CAngleHookBarEnd::bendAngle(const KRV_CBarEndParameters&, const KRV_CPolyAccessor&) const
{
  return kPi / 2.0;
}

double KRV_CAngleHookBarEnd::getOldAddLen(KRV_CBarEndParameters::HookLenCalcType type, double x, double y, double z,
                                          const KRV_CBarEndParameters&, const KRV_CPolyAccessor&) const
{
  // The rule decides which of z and y is added to half of x. With x = 4, y = 5 and z = 10 the
  // results are 12 and 7.
  return type == KRV_CBarEndParameters::kHookLenCalc1 ? x / 2.0 + z : x / 2.0 + y;
}

KRV_CBarEnd::HookType KRV_C180HookBarEnd::hookType() const { return k180Hook; }

double KRV_C180HookBarEnd::bendAngle(const KRV_CBarEndParameters&, const KRV_CPolyAccessor&) const { return kPi; }

double KRV_C180HookBarEnd::getOldAddLen(KRV_CBarEndParameters::HookLenCalcType type, double x, double y, double z,
                                        const KRV_CBarEndParameters&, const KRV_CPolyAccessor&) const
{
  // With x = 4, y = 5 and z = 10 this gives 3 * 12 = 36, while the rule below gives 2 * 12 + 7 =
  // 31.
  if (type == KRV_CBarEndParameters::kHookLenCalc1) return 3.0 * (x / 2.0 + z);
  return 2.0 * (x / 2.0 + z) + (x / 2.0 + y);
}

// ---- parallel hook

KRV_CParallelHookBarEnd::KRV_CParallelHookBarEnd() : KRV_CSingleBendHookBarEnd(kLeft, 0.0), m_parallelSegment(1) {}

// segment is the zero-based index of the bar segment that the hook runs parallel to. It is stored
// unchecked, so it has to exist in the bar by the time bendAngle is called.
KRV_CParallelHookBarEnd::KRV_CParallelHookBarEnd(HookDir dir, double length, std::size_t segment)
    : KRV_CSingleBendHookBarEnd(dir, length), m_parallelSegment(segment)
{
}

std::unique_ptr<KRV_CBarEnd> KRV_CParallelHookBarEnd::clone() const
{
  return std::make_unique<KRV_CParallelHookBarEnd>(*this);
}

bool KRV_CParallelHookBarEnd::operator==(const KRV_CBarEnd& other) const
{
  const KRV_CParallelHookBarEnd* same = sameClass(*this, other);
  // The segment index counts too, because it decides the bend angle.
  return same && sameParameters(*same) && m_parallelSegment == same->m_parallelSegment;
}

bool KRV_CParallelHookBarEnd::operator!=(const KRV_CBarEnd& other) const
{
  const KRV_CParallelHookBarEnd* same = sameClass(*this, other);
  return !same || !sameParameters(*same) || m_parallelSegment != same->m_parallelSegment;
}

bool KRV_CParallelHookBarEnd::equalOtherside(const KRV_CBarEnd& other) const
{
  const KRV_CParallelHookBarEnd* same = sameClass(*this, other);
  // The segment index is left out of this comparison, unlike in operator==.
  return same && sameParametersInverted(*same);
}

std::string KRV_CParallelHookBarEnd::classname() const { return "KRV_CParallelHookBarEnd"; }

KRV_CBarEnd::HookType KRV_CParallelHookBarEnd::hookType() const { return kParallelHook; }

void KRV_CParallelHookBarEnd::writeData(krv::serialization::IOutArchive& archive) const
{
  // The common hook data comes first and the segment index after it; readData relies on that
  // order.
  KRV_CHookBarEnd::writeData(archive);
  archive & m_parallelSegment;
}

void KRV_CParallelHookBarEnd::readData(krv::serialization::IInArchive& archive, int version)
{
  KRV_CHookBarEnd::readData(archive, version);
  archive & m_parallelSegment;
}

double KRV_CParallelHookBarEnd::bendAngle(const KRV_CBarEndParameters&, const KRV_CPolyAccessor& bar) const
{
  AcGePoint2d start, end;
  double bulge = 0.0;
  // The bulge is fetched but not used, so an arc segment counts by its chord.
  bar.segment(static_cast<std::size_t>(m_parallelSegment), start, end, bulge);
  // out leaves the bar at its end, along follows the chosen segment. For vertices (0,0), (10,0),
  // (10,5) and segment 1 they are (-10,0) and (0,5).
  const AcGeVector2d out = bar.vertex(0) - bar.vertex(1);
  const AcGeVector2d along = end - start;
  // Taking the absolute cross product gives an unsigned angle from 0 to pi, and neither vector
  // needs unit length. The example above has a cross product of 50 and a dot product of 0, so
  // theta is pi/2.
  const double theta = std::atan2(std::fabs(out.crossProduct(along)), out.dotProduct(along));
  // A segment pointing the same way as out needs no turn from theta's view and gives pi, a full
  // reversal as in a U-shaped bar; one at right angles gives pi/2.
  return kPi - theta;
}

double KRV_CParallelHookBarEnd::getOldAddLen(KRV_CBarEndParameters::HookLenCalcType type, double x, double,
                                             double z, const KRV_CBarEndParameters& par,
                                             const KRV_CPolyAccessor& poly) const
{
  // The older rule is defined for kHookLenCalc1 alone; other types add nothing.
  if (type != KRV_CBarEndParameters::kHookLenCalc1) return 0.0;
  // A bend of 90 degrees adds 0. At 135 degrees the tangent is 1, so x = 4 and z = 10 add 12.
  return std::tan(bendAngle(par, poly) - kPi / 2.0) * (x / 2.0 + z);
}
