/*
 * Answers each query of the bar-end interface from a plain public field, so a test sets only the
 * values it needs before handing the object to a builder. The hook length is always reported as
 * additional, and the bending diameter is the same whatever argument is passed.
 */
#pragma once
// Bar-end parameters for the builders' tests: plain values.
#include "KRV_CBarEndParameters.h"

class TestBarEndParams : public KRV_CBarEndParameters {
public:
  double angleStandardHook() const override { return standardAngle; }
  double hookBendingDiameter(double) const override { return bendingDiameter; }
  bool hookLenIsAdditional() const override { return true; }
  HookLenCalcType hookLenCalcType() const override { return calcType; }
  double minimalDisplayHookLength() const override { return minimalLength; }
  double stirrupLockDistStandard() const override { return lockStandard; }
  double stirrupLockDistAngle() const override { return lockAngle; }
  bool makeLockVisible() const override { return lockVisible; }
  AcDbDatabase* getDatabase() const override { return database; }

  double standardAngle = 2.356194490192345;  // 135 degrees
  double bendingDiameter = 0.04;
  HookLenCalcType calcType = kHookLenCalc0;
  double minimalLength = 0.0;
  double lockStandard = 0.05;
  double lockAngle = 0.05;
  bool lockVisible = true;
  // Null until a test assigns one; this class neither creates nor deletes the database.
  AcDbDatabase* database = nullptr;
};
