#pragma once
// The settings that the polyline builders of the bar ends read: bend angle
// and bending diameter of hooks, how hook lengths count, the shortest hook
// leg drawn and the stirrup-lock distances of closed bars. The builders see
// only this interface; KRV_CBarEndParametersAcad answers it from the
// drawing's reinforcement parameters.
#include "tekoralb_export.h"

class AcDbDatabase;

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

// The parameters of one polyline build, read afresh from the working
// drawing's reinforcement parameters on every call. Made without a barmark,
// the bar's own bend radius and real diameter are not known and the
// drawing-wide values stand in for them.
class TEKORALB_EXPORT KRV_CBarEndParametersAcad : public KRV_CBarEndParameters {
public:
  KRV_CBarEndParametersAcad() = default;
  KRV_CBarEndParametersAcad(const KRV_CBarEndParametersAcad& other) = default;
  KRV_CBarEndParametersAcad& operator=(const KRV_CBarEndParametersAcad& other) = default;
  ~KRV_CBarEndParametersAcad() override = default;

  double angleStandardHook() const override;
  // Five nominal diameters.
  double hookBendingDiameter(double d) const override;
  // True unless hook lengths are entered as the extension beyond the bend.
  bool hookLenIsAdditional() const override;
  HookLenCalcType hookLenCalcType() const override;
  double minimalDisplayHookLength() const override;
  // 0.05 m.
  double stirrupLockDistStandard() const override;
  // 0.05 m.
  double stirrupLockDistAngle() const override;
  // True only for the stored value 1.
  bool makeLockVisible() const override;
  // Null: no barmark, no database of its own.
  AcDbDatabase* getDatabase() const override;
};
