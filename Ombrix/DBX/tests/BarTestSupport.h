#pragma once
// The outside application as the bar layout asks it (weights per metre,
// a scripted choice of diameter, the bar computations of additional
// layings), and a carpet whose realisation tests fill with pieces and bars.
#include "CarpetTestSupport.h"

#include "KRV_COMBRIX_FEA_Output.h"

#include <memory>
#include <string>
#include <vector>

namespace bartest {

class BarBridge : public carpettest::Bridge {
public:
  double weightPerMeter(double diameter) override { return diameter * diameter / 100.0; }
  double selectDiameter(KRV_COMBRIX_SteelbarRealisation& bar, double diameter,
                        const KRV_COMBRIX_Properties::InputUnit&) override
  {
    asked.push_back({&bar, diameter});
    return choice;
  }
  void calculateBars(KRV_COMBRIX_AdditionalReinforcement*, const AcGeMatrix3d&, bool, bool& result) override
  {
    kinds.push_back(0);
    result = true;
  }
  void calculateBars(KRV_COMBRIX_AdditionalReinforcementTypeB*, const AcGeMatrix3d&, bool, bool& result) override
  {
    kinds.push_back(1);
    result = true;
  }
  void calculateBars(KRV_COMBRIX_AdditionalReinforcementInbetween*, const AcGeMatrix3d&, bool, bool& result) override
  {
    kinds.push_back(2);
    result = true;
  }

  double choice = -1.0;
  std::vector<std::pair<const KRV_COMBRIX_SteelbarRealisation*, double>> asked;
  std::vector<int> kinds;
};

// Records what the finite-element writer receives.
class Writer : public KRV_COMBRIX_FEA_Output {
public:
  Writer() : KRV_COMBRIX_FEA_Output(L"B500B", L"C30/37", false, AcGeVector2d(1, 0), AcGeMatrix3d()) {}
  struct Item {
    std::string kind;
    double diameter, distance, anchorage;
    std::size_t points;
  };
  void addHole(const std::vector<AcGePoint2d>& points, const std::vector<double>&) override
  {
    items.push_back({"hole", 0, 0, 0, points.size()});
  }
  void addBoundary(double d, double s, double a, const std::vector<AcGePoint2d>& points,
                   const std::vector<double>&) override
  {
    items.push_back({"boundary", d, s, a, points.size()});
  }
  void addArea(double d, double s, double a, const std::vector<AcGePoint2d>& points, const std::vector<double>&) override
  {
    items.push_back({"area", d, s, a, points.size()});
  }
  void addSingleBar(double d, double width, double a, const AcGePoint2d&, const AcGePoint2d&,
                    const AcGeVector2d&) override
  {
    items.push_back({"bar", d, width, a, 2});
  }
  std::vector<Item> items;
};

using Holder = KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>;

}  // namespace bartest

// A 4 x 6 carpet (bars along x, slots along y) with a grid of 0.15.
class BarTest : public CarpetTest {
protected:
  void SetUp() override
  {
    CarpetTest::SetUp();
    carpet.reset(carpettest::makeCarpet());
    carpet->setDiameterTables({{8, true}, {10, true}, {12, true}}, {{8, true}, {10, true}, {12, true}, {14, true}, {16, true}});
    realisation().grid(0.15);
  }

  KRV_COMBRIX_CarpetRealisation& realisation() { return carpet->getRealisation(); }
  KRV_COMBRIX_Properties& properties() { return KRV_COMBRIX_Properties::instance(); }

  // A piece along y = across from x = a to x = b, owned by the laying.
  KRV_COMBRIX_Steelbar* piece(double a, double b, double diameter, KRV_COMBRIX_Reinforcement* owner,
                              double across = 0.0, bool segmented = false)
  {
    KRV_COMBRIX_Steelbar* p =
        segmented ? new KRV_COMBRIX_SegmentedSteelbar(carpet.get(), AcGePoint2d(a, across), AcGePoint2d(b, across),
                                                      false, false, diameter, owner)
                  : new KRV_COMBRIX_Steelbar(carpet.get(), AcGePoint2d(a, across), AcGePoint2d(b, across), false, false,
                                             diameter, owner);
    if (owner) owner->appendBar(p);
    return p;
  }

  // A realised bar made of one piece, put into the slot.
  unsigned long bar(KRV_COMBRIX_Steelbar* p, std::uint32_t slot)
  {
    const unsigned long d = realisation().addBar(KRV_COMBRIX_SteelbarRealisation(bartest::Holder(p)), slot);
    p->descriptor(d);
    realisation().bar(d).descriptor(d);
    return d;
  }

  std::unique_ptr<KRV_COMBRIX_Carpet> carpet;
};
