#pragma once
// A bar end for the pair's tests: a hook of any type (or a coupler) whose
// side, length and added bar length are plain values.
#include "KRV_CBarEnd.h"
#include "KRV_CDimSpec.h"
#include "KRV_CPolyAccessor.h"

#include "ge/gepnt3d.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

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
  void addToPolySchematic(KRV_CPolyChanger& poly, double, double, const KRV_CBarEndParameters&,
                          const KRV_CPolyAccessor& bar, double, bool, KRV_CBarEndAddDraw*, const KRV_CDimSpec& spec,
                          HookVariants variant) override
  {
    build("schematic", poly, bar, spec, variant);
  }
  void addToPolyRounded(KRV_CPolyChanger& poly, double, double, const KRV_CBarEndParameters&,
                        const KRV_CPolyAccessor& bar, double, bool, KRV_CBarEndAddDraw*, const KRV_CDimSpec& spec,
                        HookVariants variant) override
  {
    build("rounded", poly, bar, spec, variant);
  }
  // Both edges get the marker point.
  void addToPolyOutline(KRV_CPolyChanger& edge1, KRV_CPolyChanger& edge2, double, double,
                        const KRV_CBarEndParameters&, const KRV_CPolyAccessor& bar, double, bool, KRV_CBarEndAddDraw*,
                        const KRV_CDimSpec& spec, HookVariants variant) override
  {
    build("outline", edge1, bar, spec, variant);
    if (log) edge2.addPointFront(edge2.vertex(0) + AcGeVector2d(0.0, marker));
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
  std::size_t numberOfDims(const KRV_CDimSpec& spec) const override { return spec.show() ? dims : 0; }
  // Moves the placement when index names one of this end's dimensions.
  void moveDim(KRV_CDimSpec& spec, std::size_t index, std::size_t& counter, const AcGeVector2d& displacement,
               const KRV_CPolyAccessor&, const KRV_CBarEndParameters&, double, double, double, bool) const override
  {
    if (!spec.show()) return;
    if (index >= counter && index < counter + dims) spec.move(displacement);
    counter += dims;
  }

  // With a log, every build writes "form variant offset.x bar.vertex(0).x"
  // under the end's name and puts a marker point before the view's vertex
  // 0, so that the order of the builds shows in the polyline.
  void build(const char* form, KRV_CPolyChanger& poly, const KRV_CPolyAccessor& bar, const KRV_CDimSpec& spec,
             HookVariants variant) const
  {
    if (!log) return;
    std::ostringstream entry;
    entry << name << " " << form << " " << variant << " " << spec.offset().x << " " << bar.vertex(0).x;
    log->push_back(entry.str());
    poly.addPointFront(poly.vertex(0) + AcGeVector2d(0.0, marker));
  }

  HookType type;
  HookDir dir;
  double length;
  double added;
  CouplerType coupler;
  std::size_t dims = 0;
  std::vector<std::string>* log = nullptr;
  std::string name;
  double marker = 0.0;
};

inline std::unique_ptr<KRV_CBarEnd> hook(KRV_CBarEnd::HookType type, KRV_CBarEnd::HookDir dir = KRV_CBarEnd::kLeft,
                                         double length = 0.0, double added = 0.0)
{
  return std::make_unique<TestBarEnd>(type, dir, length, added);
}
