#pragma once
#include "adesk.h"

// What an audit run asks of the objects and what they report back.
class AcDbAuditInfo {
public:
  explicit AcDbAuditInfo(bool fixErrors = false) : mFixErrors(fixErrors) {}
  virtual ~AcDbAuditInfo() = default;

  bool fixErrors() const { return mFixErrors; }
  void setFixErrors(bool fix) { mFixErrors = fix; }

  void errorsFound(int count) { mErrors += count; }
  void errorsFixed(int count) { mFixes += count; }
  int numErrors() const { return mErrors; }
  int numFixes() const { return mFixes; }

  void requestRegen() { mRegenRequested = true; }
  bool regenRequested() const { return mRegenRequested; }

  void resetNumEntities() { mEntities = 0; }
  void incNumEntities() { ++mEntities; }
  int numEntities() const { return mEntities; }

  // One line of the audit report on the command line.
  void printError(const ACHAR* name, const ACHAR* value, const ACHAR* validation, const ACHAR* defaultValue);

private:
  bool mFixErrors;
  int mErrors = 0;
  int mFixes = 0;
  int mEntities = 0;
  bool mRegenRequested = false;
};
