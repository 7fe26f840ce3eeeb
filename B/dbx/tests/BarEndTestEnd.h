#pragma once
// A bar end for the pair's tests: a hook of any type (or a coupler) whose
// side, length and added bar length are plain values.
#include "KRV_CBarEnd.h"
#include "KRV_CPolyAccessor.h"

#include "ge/gepnt3d.h"

#include <memory>
#include <string>

class TestBarEnd : public KRV_CBarEnd {
public:
  explicit TestBarEnd(HookType type, HookDir dir = kLeft, double length = 0.0, double added = 0.0,
                      CouplerType coupler = kNoCoupler)
      : type(type), dir(dir), length(length), added(added), coupler(coupler)
  {
  }
  TestBarEnd(const TestBarEnd&) = default;

  std::unique_ptr<KRV_CBarEnd> clone() const override { return std::make_unique<TestBarEnd>(*this); }
  bool operator==(const KRV_CBarEnd& other) const override
  {
    const TestBarEnd* o = dynamic_cast<const TestBarEnd*>(&other);
    return o && o->type == type && o->dir == dir && o->length == length && o->coupler == coupler;
  }
  bool operator!=(const KRV_CBarEnd& other) const override { return !(*this == other); }
  // At the opposite end of a bar the same hook stands on the other side.
  bool equalOtherside(const KRV_CBarEnd& other) const override
  {
    const TestBarEnd* o = dynamic_cast<const TestBarEnd*>(&other);
    return o && o->type == type && o->dir != dir && o->length == length && o->coupler == coupler;
  }
  std::string classname() const override { return "TestBarEnd"; }
  void writeData(krv::serialization::IOutArchive&) const override {}
  void readData(krv::serialization::IInArchive&, int) override {}
  void addToPolySchematic(KRV_CPolyChanger&, double, double, const KRV_CBarEndParameters&, const KRV_CPolyAccessor&,
                          double, bool, KRV_CBarEndAddDraw*, const KRV_CDimSpec&, HookVariants) override
  {
  }
  void addToPolyRounded(KRV_CPolyChanger&, double, double, const KRV_CBarEndParameters&, const KRV_CPolyAccessor&,
                        double, bool, KRV_CBarEndAddDraw*, const KRV_CDimSpec&, HookVariants) override
  {
  }
  void addToPolyOutline(KRV_CPolyChanger&, KRV_CPolyChanger&, double, double, const KRV_CBarEndParameters&,
                        const KRV_CPolyAccessor&, double, bool, KRV_CBarEndAddDraw*, const KRV_CDimSpec&,
                        HookVariants) override
  {
  }
  void switchHookSide() override { dir = dir == kLeft ? kRight : kLeft; }
  void changeHookDirection(HookDir d) override { dir = d; }
  void changeHookLength(double l) override { length = l; }
  bool isFree() const override { return type == kNoHook && coupler == kNoCoupler; }
  bool isHook() const override { return type != kNoHook; }
  bool isCoupler() const override { return coupler != kNoCoupler; }
  double totalHookLength() const override { return added; }
  double userHookLength() const override { return length; }
  double additionalBarLength() const override { return added; }
  void hookParameters(HookDir& d, double& l) const override
  {
    d = dir;
    l = length;
  }
  HookType hookType() const override { return type; }
  void couplerParameters(std::wstring& a, std::wstring& b, std::wstring& c, bool& leader) const override
  {
    a = b = c = L"";
    leader = false;
  }
  CouplerType couplerType() const override { return coupler; }
  std::string identifier() const override { return ""; }
  AcDbHardPointerId blockId() const override { return AcDbHardPointerId(); }
  // The bar's first vertex as the view presents it, at an angle that tells
  // the ends apart.
  void getDefaultTextValues(const KRV_CPolyAccessor& bar, AcGePoint3d& point, double& angle) const override
  {
    point = bar.convertTo3d(bar.vertex(0));
    angle = static_cast<double>(type);
  }
  std::size_t numberOfDims(const KRV_CDimSpec&) const override { return 0; }
  void moveDim(KRV_CDimSpec&, std::size_t, std::size_t&, const AcGeVector2d&, const KRV_CPolyAccessor&,
               const KRV_CBarEndParameters&, double, double, double, bool) const override
  {
  }

  HookType type;
  HookDir dir;
  double length;
  double added;
  CouplerType coupler;
};

inline std::unique_ptr<KRV_CBarEnd> hook(KRV_CBarEnd::HookType type, KRV_CBarEnd::HookDir dir = KRV_CBarEnd::kLeft,
                                         double length = 0.0, double added = 0.0)
{
  return std::make_unique<TestBarEnd>(type, dir, length, added);
}
