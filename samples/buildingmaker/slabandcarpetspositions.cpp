// The bars of the building's carpets with their positions and labels. The
// carpet's slots lie half its basic spacing apart: the basic bars take
// every second slot over the whole width (two pieces where a hole of the
// area cuts a slot), the bars of an additional laying the slots between
// them across their field. Each bar enters its position and the position's
// label; the labels are arranged for the plan at 1:50 and the realisation
// keeps the weight of its bars.
#include "slabandcarpets.h"

#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_Reinforcement.h"
#include "KRV_COMBRIX_Steelbar.h"
#include "KRV_COMBRIX_SteelbarRealisation.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace building {

namespace {

// What a bar keeps clear of a hole's edge.
constexpr double kHoleCover = 0.05;
// The plot scale the labels are arranged for (the plan at 1:50).
constexpr double kLabelScale = 0.02;

// The pieces of [0, width] that a hole spanning [x0, x1] leaves.
std::vector<std::pair<double, double>> spans(double width, const Rect* hole, double y)
{
  if (!hole || y < hole->y0 - kHoleCover || y > hole->y1 + kHoleCover) return {{0.0, width}};
  return {{0.0, hole->x0 - kHoleCover}, {hole->x1 + kHoleCover, width}};
}

}  // namespace

void layCarpetBars(KRV_COMBRIX_Carpet& carpet, const CarpetBars& bars)
{
  KRV_COMBRIX_CarpetRealisation realisation(AcGeVector2d(0, 1));
  const double grid = bars.basicSpacing / 2.0;
  realisation.grid(grid);
  carpet.setRealisation(realisation);
  KRV_COMBRIX_CarpetRealisation& realised = carpet.getRealisation();
  realised.createSlots(bars.length);

  auto lay = [&](KRV_COMBRIX_Reinforcement& laying, double a, double b, double diameter, std::uint32_t slot) {
    const double y = slot * grid;
    auto* piece = new KRV_COMBRIX_Steelbar(&carpet, AcGePoint2d(a, y), AcGePoint2d(b, y), false, false, diameter,
                                           &laying);
    laying.appendBar(piece);
    const unsigned long d =
        realised.addBar(KRV_COMBRIX_SteelbarRealisation(KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>(piece)), slot);
    piece->descriptor(d);
    realised.bar(d).descriptor(d);
    realised.reinsertBar(d);
  };

  const auto slots = static_cast<std::uint32_t>(std::floor(bars.length / grid + 1e-9)) + 1;
  for (std::uint32_t slot = 0; slot < slots; slot += 2)
    for (const auto& [a, b] : spans(bars.width, bars.hole, slot * grid))
      lay(carpet.getBasicReinforcement(), a, b, bars.basicDiameter, slot);

  if (bars.additional) {
    const AdditionalBars& extra = *bars.additional;
    auto* laying = KRV_COMBRIX_AdditionalReinforcement::createAddLaying(KRV_COMBRIX_AdditionalReinforcement::kAddReinf);
    laying->setParameters(extra.diameter, bars.basicSpacing);
    carpet.appendAdditionalReinforcement(laying);
    for (std::uint32_t slot = 1; slot < slots; slot += 2)
      if (slot * grid >= extra.field.y0 && slot * grid <= extra.field.y1)
        lay(*laying, extra.field.x0, extra.field.x1, extra.diameter, slot);
  }

  realised.arrangePositionLabels(kLabelScale);
  realised.setCarpetWeight(realised.calculateWeight());
}

}  // namespace building
