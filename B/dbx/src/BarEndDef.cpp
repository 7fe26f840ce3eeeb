// The bar-end pair: ownership of its ends, comparisons and queries.
#include "KRV_CBarEndDef.h"
#include "KRV_CButtBarEnd.h"
#include "KRV_CPolyAccessor.h"

#include "krv_basecheck.h"

#include "ge/gepnt3d.h"

#include <utility>

namespace {

// Holds the two ends of a bar as separately owned objects and answers questions about them as a
// pair. Queries that need both ends pass through bothEnds first and return a neutral result when
// one is missing. The setters share install, which either replaces an end or, for a hook of the
// same type, only updates the present one. Comparisons, hook codes and closed-shape detection are
// then built from what the single ends report.
constexpr const char* kSrcBarEndDef = "B/dbx/src/BarEndDef";
constexpr const char* kBothEnds = "m_start.get() != NULL && m_end.get() != NULL";
// Lengths below this add nothing to a bar.
constexpr double kNoLength = 2.220446049250313e-10;

// Installs barEnd in place of current (Algorithm of setStart and setEnd).
void install(std::unique_ptr<KRV_CBarEnd>& current, std::unique_ptr<KRV_CBarEnd> barEnd, const char* check, int line)
{
  // Either missing end raises the assertion, but only a missing new end stops the work; with no
  // current end the new one is still installed.
  if (!current || !barEnd) {
    krv::base::raiseAssert(check, kSrcBarEndDef, line);
    // A missing end given is no end to install: the current one stays.
    if (!barEnd) return;
  }
  // For hooks of equal type the current object stays and takes over just direction and length, so
  // its other data survives and pointers to it remain valid. The end passed in is destroyed on
  // return.
  if (current && current->isHook() && barEnd->isHook() && current->hookType() == barEnd->hookType()) {
    KRV_CBarEnd::HookDir dir = KRV_CBarEnd::kLeft;
    double length = 0.0;
    barEnd->hookParameters(dir, length);
    current->changeHookDirection(dir);
    current->changeHookLength(length);
    return;
  }
  // Reached when the type changes or when one of the two is no hook; the old end is deleted here.
  current = std::move(barEnd);
}

}  // namespace

// Starting with two butt ends means that a new pair already passes bothEnds.
KRV_CBarEndDef::KRV_CBarEndDef()
    : m_start(std::make_unique<KRV_CButtBarEnd>()), m_end(std::make_unique<KRV_CButtBarEnd>())
{
}

// Each end is cloned, so the copies share nothing. A missing end stays missing in the copy.
KRV_CBarEndDef::KRV_CBarEndDef(const KRV_CBarEndDef& other)
    : m_start(other.m_start ? other.m_start->clone() : nullptr), m_end(other.m_end ? other.m_end->clone() : nullptr)
{
}

KRV_CBarEndDef& KRV_CBarEndDef::operator=(const KRV_CBarEndDef& other)
{
  // Assignment replaces whole ends by clones and does not merge equal hooks as the setters do.
  if (this == &other) return *this;
  if (other.m_start) m_start = other.m_start->clone();
  if (other.m_end) m_end = other.m_end->clone();
  return *this;
}

KRV_CBarEndDef::~KRV_CBarEndDef()
{
  m_end.reset();
  m_start.reset();
}

bool KRV_CBarEndDef::bothEnds(int line) const
{
  // The caller's line goes into the assertion, so it points to the query that found the pair
  // incomplete. Callers must still handle the false result.
  if (m_start && m_end) return true;
  krv::base::raiseAssert(kBothEnds, kSrcBarEndDef, line);
  return false;
}

void KRV_CBarEndDef::setStart(std::unique_ptr<KRV_CBarEnd> barEnd)
{
  install(m_start, std::move(barEnd), "m_start.get() != NULL && barEnd.get() != NULL", __LINE__);
}

void KRV_CBarEndDef::setEnd(std::unique_ptr<KRV_CBarEnd> barEnd)
{
  install(m_end, std::move(barEnd), "m_end.get() != NULL && barEnd.get() != NULL", __LINE__);
}

// Only ownership changes hands: nothing is cloned, and the hook directions stay as stored.
void KRV_CBarEndDef::swapStartEnd() { std::swap(m_start, m_end); }

bool KRV_CBarEndDef::operator==(const KRV_CBarEndDef& other) const
{
  if (!bothEnds(__LINE__) || !other.bothEnds(__LINE__)) return false;
  return *m_start == *other.m_start && *m_end == *other.m_end;
}

bool KRV_CBarEndDef::operator!=(const KRV_CBarEndDef& other) const
{
  // An incomplete pair counts as different, matching the false of operator==. Even compared with
  // itself it is unequal.
  if (!bothEnds(__LINE__) || !other.bothEnds(__LINE__)) return true;
  return *m_start != *other.m_start || *m_end != *other.m_end;
}

bool KRV_CBarEndDef::equalOtherside(const KRV_CBarEndDef& other) const
{
  if (!bothEnds(__LINE__) || !other.bothEnds(__LINE__)) return false;
  // Start is compared with start and end with end, each by the ends' own other-side test.
  return m_start->equalOtherside(*other.m_start) && m_end->equalOtherside(*other.m_end);
}

bool KRV_CBarEndDef::equalInverse(const KRV_CBarEndDef& other) const
{
  if (!bothEnds(__LINE__) || !other.bothEnds(__LINE__)) return false;
  // The same test crosswise, for a bar described from its opposite end: this start against the
  // other's end, and this end against the other's start.
  return m_start->equalOtherside(*other.m_end) && m_end->equalOtherside(*other.m_start);
}

bool KRV_CBarEndDef::hasHooks() const
{
  if (!bothEnds(__LINE__)) return false;
  return m_start->isHook() || m_end->isHook();
}

std::size_t KRV_CBarEndDef::numberOfHooks() const
{
  if (!bothEnds(__LINE__)) return 0;
  return (m_start->isHook() ? 1u : 0u) + (m_end->isHook() ? 1u : 0u);
}

void KRV_CBarEndDef::hookParameters(KRV_CBarEnd::HookType& startType, KRV_CBarEnd::HookDir& startDir,
                                    double& startLength, KRV_CBarEnd::HookType& endType, KRV_CBarEnd::HookDir& endDir,
                                    double& endLength) const
{
  if (!bothEnds(__LINE__)) {
    // All six outputs are written here too, so callers never read unset values.
    startType = endType = KRV_CBarEnd::kNoHook;
    startDir = endDir = KRV_CBarEnd::kLeft;
    startLength = endLength = 0.0;
    return;
  }
  startType = m_start->hookType();
  m_start->hookParameters(startDir, startLength);
  endType = m_end->hookType();
  m_end->hookParameters(endDir, endLength);
}

std::vector<double> KRV_CBarEndDef::additionalBarLength() const
{
  std::vector<double> lengths;
  if (!bothEnds(__LINE__)) return lengths;
  for (const KRV_CBarEnd* end : {m_start.get(), m_end.get()}) {
    const double length = end->additionalBarLength();
    // The result holds zero to two values, start before end. Lengths of 0 and 0.15 give just
    // {0.15}, so a single value does not tell which end it belongs to.
    if (length >= kNoLength) lengths.push_back(length);
  }
  return lengths;
}

std::string KRV_CBarEndDef::getSTLIStrForType(KRV_CBarEnd::HookType type)
{
  switch (type) {
    case KRV_CBarEnd::kStandardHook: return "U";
    case KRV_CBarEnd::kAngleHook: return "L";
    case KRV_CBarEnd::kParallelHook: return "P";
    case KRV_CBarEnd::k180Hook: return "S";
    // Covers kNoHook and any type without a letter. The text must never be empty, because
    // getSTLIStr reads its first character.
    default: return "-";
  }
}

std::string KRV_CBarEndDef::getSTLIStr(bool mirror) const
{
  // Two characters per end, type then side; an end without a hook keeps its dashes. An angle hook
  // at the start and a standard hook at the end, both kLeft, give "LLUR", and with mirror "LRUL".
  std::string text = "----";
  if (!bothEnds(__LINE__)) return text;
  KRV_CBarEnd::HookDir dir = KRV_CBarEnd::kLeft;
  double length = 0.0;
  if (m_start->hookType() != KRV_CBarEnd::kNoHook) {
    m_start->hookParameters(dir, length);
    text[0] = getSTLIStrForType(m_start->hookType())[0];
    // Comparing with mirror flips the side: kLeft gives L unmirrored and R mirrored.
    text[1] = ((dir == KRV_CBarEnd::kLeft) != mirror) ? 'L' : 'R';
  }
  if (m_end->hookType() != KRV_CBarEnd::kNoHook) {
    m_end->hookParameters(dir, length);
    text[2] = getSTLIStrForType(m_end->hookType())[0];
    // The end's outward direction runs the other way.
    text[3] = ((dir == KRV_CBarEnd::kLeft) != mirror) ? 'R' : 'L';
  }
  return text;
}

void KRV_CBarEndDef::getDefaultTextValues(bool atStart, const KRV_CPolyAccessor& bar, AcGePoint3d& point,
                                          double& angle) const
{
  // Only the requested end has to exist, so bothEnds is not asked and a missing end yields the
  // origin and angle 0 without an assertion.
  const KRV_CBarEnd* end = atStart ? m_start.get() : m_end.get();
  if (!end) {
    point = AcGePoint3d(0.0, 0.0, 0.0);
    angle = 0.0;
    return;
  }
  end->getDefaultTextValues(bar, point, angle);
}

KRV_CBarEnd::HookVariants KRV_CBarEndDef::hookVariant(const KRV_CPolyAccessor& first, const KRV_CPolyAccessor& last,
                                                      bool notFormwork, bool lockVisible) const
{
  if (!bothEnds(__LINE__)) return KRV_CBarEnd::kPlain;
  // The shape can be closed only if both polylines begin at the same point, within the library's
  // default tolerance.
  if (!first.vertex(0).isEqualTo(last.vertex(0))) return KRV_CBarEnd::kPlain;
  // Standard hooks close the shape whatever the two flags say.
  if (m_start->hookType() == KRV_CBarEnd::kStandardHook && m_end->hookType() == KRV_CBarEnd::kStandardHook)
    return KRV_CBarEnd::kClosedStandardHooks;
  // Angle hooks count only with both flags set. A mixed pair, such as one standard and one angle
  // hook, falls through to kPlain.
  if (notFormwork && lockVisible && m_start->hookType() == KRV_CBarEnd::kAngleHook &&
      m_end->hookType() == KRV_CBarEnd::kAngleHook)
    return KRV_CBarEnd::kClosedAngleHooks;
  return KRV_CBarEnd::kPlain;
}
