// The abstract bar end and the butt end.
#include "KRV_CButtBarEnd.h"

#include "ge/gepnt3d.h"

// Supplies the bar end that has nothing on it, so that a pair can hold a real object where there
// is neither hook nor coupler. Its drawing and editing methods do nothing, its lengths are 0, and
// its queries return neutral values. Callers can thus treat it like any other end without a
// special case.
KRV_CBarEnd::~KRV_CBarEnd() = default;

std::unique_ptr<KRV_CBarEnd> KRV_CButtBarEnd::clone() const { return std::make_unique<KRV_CButtBarEnd>(*this); }

bool KRV_CButtBarEnd::operator==(const KRV_CBarEnd& other) const
{
  // The class has no fields to compare, so being a butt end is enough. The pointer form of the
  // cast yields null for another kind of end instead of throwing.
  return dynamic_cast<const KRV_CButtBarEnd*>(&other) != nullptr;
}

bool KRV_CButtBarEnd::operator!=(const KRV_CBarEnd& other) const { return !(*this == other); }

// A butt end has no side that could be mirrored, so this is plain equality.
bool KRV_CButtBarEnd::equalOtherside(const KRV_CBarEnd& other) const { return *this == other; }

// This string is stored in drawings and looked up again when an end is recreated; changing it
// would make existing records unreadable.
std::string KRV_CButtBarEnd::classname() const { return "KRV_CButtBarEnd"; }

// Writes no fields, and readData reads none. The two must stay in step, or the data that follows
// would be read from the wrong place.
void KRV_CButtBarEnd::writeData(krv::serialization::IOutArchive&) const {}

void KRV_CButtBarEnd::readData(krv::serialization::IInArchive&, int) {}

void KRV_CButtBarEnd::addToPolySchematic(KRV_CPolyChanger&, double, double, const KRV_CBarEndParameters&,
                                         const KRV_CPolyAccessor&, double, bool, KRV_CBarEndAddDraw*,
                                         const KRV_CDimSpec&, HookVariants)
{
}

void KRV_CButtBarEnd::addToPolyRounded(KRV_CPolyChanger&, double, double, const KRV_CBarEndParameters&,
                                       const KRV_CPolyAccessor&, double, bool, KRV_CBarEndAddDraw*,
                                       const KRV_CDimSpec&, HookVariants)
{
}

void KRV_CButtBarEnd::addToPolyOutline(KRV_CPolyChanger&, KRV_CPolyChanger&, double, double,
                                       const KRV_CBarEndParameters&, const KRV_CPolyAccessor&, double, bool,
                                       KRV_CBarEndAddDraw*, const KRV_CDimSpec&, HookVariants)
{
}

void KRV_CButtBarEnd::switchHookSide() {}

void KRV_CButtBarEnd::changeHookDirection(HookDir) {}

void KRV_CButtBarEnd::changeHookLength(double) {}

bool KRV_CButtBarEnd::isFree() const { return true; }

bool KRV_CButtBarEnd::isHook() const { return false; }

bool KRV_CButtBarEnd::isCoupler() const { return false; }

double KRV_CButtBarEnd::totalHookLength() const { return 0.0; }

double KRV_CButtBarEnd::userHookLength() const { return 0.0; }

double KRV_CButtBarEnd::additionalBarLength() const { return 0.0; }

void KRV_CButtBarEnd::hookParameters(HookDir& dir, double& length) const
{
  // Both outputs are set, so a caller gets left and 0 whatever its variables held before.
  dir = kLeft;
  length = 0.0;
}

KRV_CBarEnd::HookType KRV_CButtBarEnd::hookType() const { return kNoHook; }

void KRV_CButtBarEnd::couplerParameters(std::wstring& first, std::wstring& second, std::wstring& third,
                                        bool& leader) const
{
  // Clears all outputs, so texts from a previous coupler do not survive in the caller's data.
  first.clear();
  second.clear();
  third.clear();
  leader = false;
}

KRV_CBarEnd::CouplerType KRV_CButtBarEnd::couplerType() const { return kNoCoupler; }

std::string KRV_CButtBarEnd::identifier() const { return std::string(); }

AcDbHardPointerId KRV_CButtBarEnd::blockId() const { return AcDbHardPointerId(); }

void KRV_CButtBarEnd::getDefaultTextValues(const KRV_CPolyAccessor&, AcGePoint3d& point, double& angle) const
{
  point = AcGePoint3d(0.0, 0.0, 0.0);
  angle = 0.0;
}

std::size_t KRV_CButtBarEnd::numberOfDims(const KRV_CDimSpec&) const { return 0; }

// Leaves the counter alone, which agrees with numberOfDims returning 0: the other end's dimensions
// keep their numbers.
void KRV_CButtBarEnd::moveDim(KRV_CDimSpec&, std::size_t, std::size_t&, const AcGeVector2d&, const KRV_CPolyAccessor&,
                              const KRV_CBarEndParameters&, double, double, double, bool) const
{
}
