// The load-type side of the finite-element loads: the arrow of a value, the
// mnemonic of the code and the unit texts.
#include "KRV_CLoadRepresentation.h"

#include "KRV_CFreeLoad.h"
#include "loadhelpers.h"
#include "marvexon_strings.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "load_draw.h"
#include "system.h"
#include "usesystem.h"

#include "db/dbentity.h"
#include "rx/acutmem.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr const char* kSrc = "KRV_CLoadRepresentation";

bool among(int c, std::initializer_list<int> codes) { return std::find(codes.begin(), codes.end(), c) != codes.end(); }

}  // namespace

KRV_CLoadRepresentation::KRV_CLoadRepresentation() = default;

KRV_CLoadRepresentation::~KRV_CLoadRepresentation() = default;

// This class does not itself provide the entity. The cast goes across to the AcDbEntity part of
// the complete object and gives null if there is none.
const AcDbEntity* KRV_CLoadRepresentation::entity() const { return dynamic_cast<const AcDbEntity*>(this); }

void KRV_CLoadRepresentation::copyPropertiesFrom(const KRV_CWzqLoadBase& other)
{
  // During undo or redo the load type stays as it is. A source of another class is ignored in the
  // same way.
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  const auto* source = dynamic_cast<const KRV_CLoadRepresentation*>(&other);
  if (!source) return;
  m_iLoadType = source->m_iLoadType;
}

std::wstring KRV_CLoadRepresentation::getLoadTypeText() const
{
  const std::optional<std::wstring> text = krv::preproc::moduleString(
      static_cast<unsigned>(static_cast<int>(krv::preproc::kIdsLoadTypeFirst) + m_iLoadType % 100));
  if (!text) return L"Unknown";
  // A text without " - " is returned whole, because find then gives npos and substr takes
  // everything.
  return text->substr(0, text->find(L" - "));
}

AcDbObjectId KRV_CLoadRepresentation::getTextStyle() const { return krv::preproc::standardTextStyle(kSrc); }

void KRV_CLoadRepresentation::drawLoadTypeText(AcGiWorldDraw*, double, const AcGePoint3d&) const
{
  krv::preproc::raiseDeactivated(kSrc, __LINE__);
}

// Scales the value for display and lets calcArrowDirVec turn it into a vector. A missing system,
// or a code without a direction, gives the zero vector.
AcGeVector3d KRV_CLoadRepresentation::calcDirVec(double value) const
{
  AcGeVector3d v(0, 0, 0);
  krv::UseSystem system(entity());
  if (!system) {
    krv::base::raiseAssert("system", kSrc, __LINE__);
    return v;
  }
  calcArrowDirVec(v, krv::elem::scaleLoadValueForDisplay(*system, m_iLoadType, value));
  return v;
}

AcGeVector3d KRV_CLoadRepresentation::calcDirVecForLineLoad(double value) const { return calcDirVec(value); }

// Chooses an axis by the last two digits of the code: gravity for 10, an axis of the element for
// one group, an axis of the system for another. Other codes leave v unchanged.
void KRV_CLoadRepresentation::calcArrowDirVec(AcGeVector3d& v, double x) const
{
  const int c = m_iLoadType % 100;
  if (c == 10) {
    getOrientationOfGravity(v, x);
    // Turned round to match the minus sign used for the other codes at the end.
    v = -v;
    return;
  }
  AcGeVector3d axis;
  if (among(c, {11, 21, 30, 31, 37, 41, 47, 55, 60, 71, 81}) || among(c, {12, 22, 32, 42, 48, 52, 62, 75}) ||
      among(c, {13, 23, 33, 43, 49, 53, 56, 63, 76})) {
    AcGePoint3d origin(0, 0, 0);
    // Filled with the world axes before getLocalElementCS receives them, so they are never
    // uninitialised.
    AcGeVector3d local[3] = {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis};
    getLocalElementCS(origin, local[0], local[1], local[2]);
    axis = among(c, {11, 21, 30, 31, 37, 41, 47, 55, 60, 71, 81}) ? local[0]
           : among(c, {12, 22, 32, 42, 48, 52, 62, 75})           ? local[1]
                                                                  : local[2];
  } else if (among(c, {14, 17, 24, 15, 18, 25, 16, 19, 26})) {
    krv::UseSystem system(entity());
    if (!system) {
      krv::base::raiseAssert("system", kSrc, __LINE__);
      return;
    }
    const AcGeVector3d unit = among(c, {14, 17, 24})   ? AcGeVector3d::kXAxis
                              : among(c, {15, 18, 25}) ? AcGeVector3d::kYAxis
                                                       : AcGeVector3d::kZAxis;
    // The unit axis goes through the system's converter, and normal() brings it back to length 1
    // so that x alone sets the arrow's length.
    axis = system->converter().normalFromZtb(unit).normal();
  } else {
    return;
  }
  // The arrow points against the axis for a positive value: code 12 with x = 4 gives -4 times the
  // second local axis.
  v = -x * axis;
}

// Converts the three vectors in place; without a system they stay as the caller passed them.
void KRV_CLoadRepresentation::getDbKSVecs(AcGeVector3d& a, AcGeVector3d& b, AcGeVector3d& c) const
{
  krv::UseSystem system(entity());
  if (!system) {
    krv::base::raiseAssert("system", kSrc, __LINE__);
    return;
  }
  const krv::Converter& converter = system->converter();
  a = converter.normalFromZtb(a);
  b = converter.normalFromZtb(b);
  c = converter.normalFromZtb(c);
}

void KRV_CLoadRepresentation::getOrientationOfGravity(AcGeVector3d& v, double x) const
{
  krv::UseSystem system(entity());
  if (!system) {
    krv::base::raiseAssert("system", kSrc, __LINE__);
    return;
  }
  v = system->gravityDirectionVectorWcs() * x;
  // Normalising leaves only the sign of x: 3 gives the unit vector along gravity, -3 the one
  // against it. For x = 0 the vector is zero and cannot be normalised.
  if (!v.isZeroLength()) v.normalize();
}

std::wstring KRV_CLoadRepresentation::getUnitString(int unitClass, int kind, int mode)
{
  // Mode 0 has its own table and ignores kind: class 3 is "m" here but "%" in every other mode.
  if (mode == 0) {
    switch (unitClass) {
    case 1: return L"kN";
    case 2: return L"kNm";
    case 3: return L"m";
    case 4: return L"mRad";
    default: return std::wstring();
    }
  }
  switch (unitClass) {
  case 1:
  case 8: return L"kN";
  case 2: return L"kNm";
  case 3: return L"%";
  case 4: return L"1/km";
  // Classes 5 and 7 also depend on kind: class 5 gives "mrad" for kind 1 and "mm" for kind 2. An
  // unlisted kind or class gives an empty text.
  case 5:
    if (kind == 1) return L"mrad";
    if (among(kind, {2, 3, 5, 6})) return L"mm";
    return std::wstring();
  case 6: return L"\u00b0C";
  case 7:
    if (kind == 1) return L"kN";
    if (kind == 5 || kind == 7) return L"kNm";
    return std::wstring();
  default: return std::wstring();
  }
}

double KRV_CLoadRepresentation::get_vis_text_size() const
{
  krv::UseSystem system(entity());
  if (!system) {
    krv::base::raiseAssert("sys", kSrc, __LINE__);
    return 0.0;
  }
  return system->visSettings().getSize(4);
}

void KRV_CLoadRepresentation::krvg_arrowHead(const AcGePoint3d& tip, const AcGeVector3d& a, const AcGeVector3d& b,
                                             const AcGeVector3d& c, AcGiWorldDraw* draw, double size) const
{
  // The string from layer() must stay alive during the drawing call and is released afterwards.
  ACHAR* name = layer();
  ::krvg_arrowHead(tip, a, b, c, draw, name, size);
  acutDelBuffer(name);
}
