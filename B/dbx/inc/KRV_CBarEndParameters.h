#pragma once
// The settings that the polyline builders of the bar ends read: bend angle
// and bending diameter of hooks, how hook lengths count, the shortest hook
// leg drawn and the stirrup-lock distances of closed bars. The builders see
// only this interface; KRV_CBarEndParametersAcad answers it from the
// drawing's reinforcement parameters.
#include "tekoralb_export.h"

class AcDbDatabase;
class KRV_CBarMark;

class TEKORALB_EXPORT KRV_CBarEndParameters {
public:
  // As the reinforcement parameters store it: 0 and 1 select their own
  // hook-length formulas, 2 the formula of drawings written before the
  // choice existed.
  enum HookLenCalcType : int {
    kHookLenCalc0 = 0,
    kHookLenCalc1 = 1,
    kHookLenCalcOld = 2,
  };

  virtual ~KRV_CBarEndParameters() = default;

  // Bend angle of the standard hook, radians.
  virtual double angleStandardHook() const = 0;
  // Hook bending (mandrel) diameter in metres for the nominal diameter d in
  // millimetres.
  virtual double hookBendingDiameter(double d) const = 0;
  virtual bool hookLenIsAdditional() const = 0;
  virtual HookLenCalcType hookLenCalcType() const = 0;
  // Metres.
  virtual double minimalDisplayHookLength() const = 0;
  virtual double stirrupLockDistStandard() const = 0;
  virtual double stirrupLockDistAngle() const = 0;
  virtual bool makeLockVisible() const = 0;
  virtual AcDbDatabase* getDatabase() const = 0;

protected:
  KRV_CBarEndParameters() = default;
  KRV_CBarEndParameters(const KRV_CBarEndParameters&) = default;
  KRV_CBarEndParameters& operator=(const KRV_CBarEndParameters&) = default;
};

// The parameters of one polyline build for a barmark's bar, read afresh
// from the working drawing's reinforcement parameters and from the barmark
// on every call. Made without a barmark, the bar's own bend radius and real
// diameter are not known and fixed values stand in for them.
class TEKORALB_EXPORT KRV_CBarEndParametersAcad : public KRV_CBarEndParameters {
public:
  // barMark (not owned) may be null.
  explicit KRV_CBarEndParametersAcad(const KRV_CBarMark* barMark = nullptr) : m_barMark(barMark) {}
  KRV_CBarEndParametersAcad(const KRV_CBarEndParametersAcad& other) = default;
  KRV_CBarEndParametersAcad& operator=(const KRV_CBarEndParametersAcad& other) = default;
  ~KRV_CBarEndParametersAcad() override { m_barMark = nullptr; }

  double angleStandardHook() const override;
  // Twice the barmark's hook bend radius; five nominal diameters without a
  // barmark.
  double hookBendingDiameter(double d) const override;
  // True unless hook lengths are entered as the extension beyond the bend.
  bool hookLenIsAdditional() const override;
  HookLenCalcType hookLenCalcType() const override;
  double minimalDisplayHookLength() const override;
  // The barmark's hook bend radius and two real diameters; 0.05 m without a
  // barmark.
  double stirrupLockDistStandard() const override;
  // Two real diameters of the barmark; 0.05 m without a barmark.
  double stirrupLockDistAngle() const override;
  // True only for the stored value 1.
  bool makeLockVisible() const override;
  // The barmark's drawing; null without a barmark.
  AcDbDatabase* getDatabase() const override;

private:
  const KRV_CBarMark* m_barMark;
};
