// Developed hook lengths and their inverse.
#include "krvb_rcutils.h"

#include "KRV_CRcParam.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// What the bend adds to the straight part of a hook (metres) under the
// working drawing's calculation type.
double bendTerm(double nominal, double real, KRV_CNBEnums::HookType type, double r)
{
  const KRV_CRcParam* param = krvGetRcParam();
  // Diameters come in millimetres, while the bend radius r and the result are in metres.
  const double ds = nominal / 1000.0;
  const double dd = real / 1000.0;
  const double angle = param->getHookAngle();
  switch (static_cast<int>(param->getHookLenCalcType())) {
    case 0: {
      double w = 0.0;
      double f = 0.0;
      switch (static_cast<int>(type)) {
        case 1:
          w = angle;
          f = 1.0;
          break;
        case 2:
          w = kPi / 2.0;
          f = 1.0;
          break;
        case 4:
          w = kPi;
          f = 1.0;
          break;
        default:
          break;
      }
      // The arc along the bar's axis less the corner piece it replaces: type 2 with dd = 0.01 and
      // r = 0.02 gives 1.5708 * 0.025 - 0.03, about 0.0093. Types without a case above give 0.
      return w * (dd / 2.0 + r) - f * (dd + r);
    }
    case 1:
      switch (static_cast<int>(type)) {
        case 1:
        case 3:
          // A hook angle of 135 degrees gives tan(45 degrees) = 1, so the term is dd + r.
          return std::tan(angle - kPi / 2.0) * (dd + r);
        case 2:
          return dd + r;
        case 4:
          return 3.0 * (dd + r);
        default:
          return 0.0;
      }
    // Takes in all remaining calculation types. These use the nominal diameter ds, and type 4
    // mixes it with the real one.
    default:
      switch (static_cast<int>(type)) {
        case 1:
          return std::tan(kPi / 3.0) * (ds + r);
        case 2:
          return ds + r;
        case 4:
          return 2.0 * (dd + r) + (ds + r);
        default:
          return 0.0;
      }
  }
}

}  // namespace

double krvRealHookLength(double factor, double nominal, double real, KRV_CNBEnums::HookType type, double bendRadius)
{
  const double base = factor * (nominal / 1000.0);
  return base + bendTerm(nominal, real, type, bendRadius);
}

double krvRealHookLengthInv(double length, double nominal, double real, KRV_CNBEnums::HookType type,
                            double bendRadius)
{
  // Solves krvRealHookLength for its factor, so nominal must not be 0 and the drawing's hook
  // settings must be the same for both. A base of 0.12 with nominal 12 gives back 10.
  return (length - bendTerm(nominal, real, type, bendRadius)) * 1000.0 / nominal;
}
