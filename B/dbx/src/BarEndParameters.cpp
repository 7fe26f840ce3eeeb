// Bar-end parameters from the working drawing's reinforcement parameters
// and the barmark of the bar.
#include "KRV_CBarEndParameters.h"
#include "KRV_CBarMark.h"
#include "KRV_CRcParam.h"

namespace {

// Passes no database, so the settings asked for do not depend on the drawing the barmark sits in.
const KRV_CRcParam& rc() { return *KRV_CRcParam::instance(nullptr); }

// Stirrup-lock distance where the bar's own diameters are not known.
constexpr double kDefaultLockDist = 0.05;

}  // namespace

double KRV_CBarEndParametersAcad::angleStandardHook() const { return rc().getHookAngle(); }

double KRV_CBarEndParametersAcad::hookBendingDiameter(double d) const
{
  // With a barmark the argument d is ignored and twice its hook value counts. Without one the
  // result is five times d, divided by 1000: d = 12 gives 0.06.
  return m_barMark ? 2.0 * m_barMark->getDBRHook() : d * 5.0 / 1000.0;
}

bool KRV_CBarEndParametersAcad::hookLenIsAdditional() const { return rc().getHookLenInputExtension() == 0; }

KRV_CBarEndParameters::HookLenCalcType KRV_CBarEndParametersAcad::hookLenCalcType() const
{
  return rc().getHookLenCalcType();
}

double KRV_CBarEndParametersAcad::minimalDisplayHookLength() const { return rc().getMinimumDisplayHookLength(); }

double KRV_CBarEndParametersAcad::stirrupLockDistStandard() const
{
  // The diameter is divided by 1000 before it joins the hook value, so a real diameter of 10 adds
  // 0.02.
  return m_barMark ? m_barMark->getDBRHook() + 2.0 * m_barMark->getRealDiameter() / 1000.0 : kDefaultLockDist;
}

double KRV_CBarEndParametersAcad::stirrupLockDistAngle() const
{
  // The same two diameters as in the standard distance, but without the hook value: a real
  // diameter of 10 gives 0.02.
  return m_barMark ? 2.0 * m_barMark->getRealDiameter() / 1000.0 : kDefaultLockDist;
}

bool KRV_CBarEndParametersAcad::makeLockVisible() const { return rc().getB2LockVisible() == 1; }

AcDbDatabase* KRV_CBarEndParametersAcad::getDatabase() const { return m_barMark ? m_barMark->database() : nullptr; }
