/*
 * Declares a bar end that has no fields of its own, so instances differ at most in what the base
 * class holds. Callers work through the KRV_CBarEnd interface: they copy with clone, add to bar
 * polylines with the addToPoly methods, and ask for hook, coupler and dimension values through the
 * const queries.
 */
#pragma once
// The free end of a bar: it adds nothing to the bar and has no parameters.
#include "KRV_CBarEnd.h"

class TEKORALB_EXPORT KRV_CButtBarEnd : public KRV_CBarEnd {
public:
  // Has to be declared, because the copy constructor below suppresses the implicit default
  // constructor.
  KRV_CButtBarEnd() = default;
  KRV_CButtBarEnd(const KRV_CButtBarEnd& other) = default;
  KRV_CButtBarEnd& operator=(const KRV_CButtBarEnd& other) = default;
  ~KRV_CButtBarEnd() override = default;

  // The caller owns the returned object. The return type stays the base pointer because unique_ptr
  // results cannot be covariant in an override.
  std::unique_ptr<KRV_CBarEnd> clone() const override;
  // Equal to every butt end and to nothing else.
  bool operator==(const KRV_CBarEnd& other) const override;
  // A separate override from the equality operator, so a change to one has to be matched in the
  // other.
  bool operator!=(const KRV_CBarEnd& other) const override;
  bool equalOtherside(const KRV_CBarEnd& other) const override;
  std::string classname() const override;
  void writeData(krv::serialization::IOutArchive& archive) const override;
  void readData(krv::serialization::IInArchive& archive, int version) override;

  void addToPolySchematic(KRV_CPolyChanger& poly, double d, double dr, const KRV_CBarEndParameters& par,
                          const KRV_CPolyAccessor& bar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                          const KRV_CDimSpec& spec, HookVariants variant) override;
  void addToPolyRounded(KRV_CPolyChanger& poly, double d, double dr, const KRV_CBarEndParameters& par,
                        const KRV_CPolyAccessor& bar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                        const KRV_CDimSpec& spec, HookVariants variant) override;
  void addToPolyOutline(KRV_CPolyChanger& edge1, KRV_CPolyChanger& edge2, double d, double dr,
                        const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar, double s, bool mirror,
                        KRV_CBarEndAddDraw* draw, const KRV_CDimSpec& spec, HookVariants variant) override;

  // This class has no field for a side, direction or length, so it cannot itself keep what these
  // three setters are given.
  void switchHookSide() override;
  void changeHookDirection(HookDir dir) override;
  void changeHookLength(double length) override;

  bool isFree() const override;
  bool isHook() const override;
  bool isCoupler() const override;
  double totalHookLength() const override;
  double userHookLength() const override;
  double additionalBarLength() const override;
  void hookParameters(HookDir& dir, double& length) const override;
  HookType hookType() const override;
  void couplerParameters(std::wstring& first, std::wstring& second, std::wstring& third, bool& leader) const override;
  CouplerType couplerType() const override;
  std::string identifier() const override;
  AcDbHardPointerId blockId() const override;
  void getDefaultTextValues(const KRV_CPolyAccessor& bar, AcGePoint3d& point, double& angle) const override;
  std::size_t numberOfDims(const KRV_CDimSpec& spec) const override;
  // Const for the bar end: a displacement can only be recorded in spec. The counter is passed by
  // reference, so its value can carry over between calls, while index is a plain input.
  void moveDim(KRV_CDimSpec& spec, std::size_t index, std::size_t& counter, const AcGeVector2d& displacement,
               const KRV_CPolyAccessor& bar, const KRV_CBarEndParameters& par, double d, double dr, double s,
               bool mirror) const override;
};
