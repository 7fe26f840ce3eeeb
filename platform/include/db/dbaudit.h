#pragma once
#include "adesk.h"

#include <stdexcept>
#include <string>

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

namespace plat::db {

// An object's audit threw: the database's audit closed the object and
// throws this in its place, naming the object ("object 2A (KrvWall)") and
// the text of what was thrown.
class AuditFault : public std::runtime_error {
public:
  AuditFault(const std::string& object, const std::string& text)
      : std::runtime_error(object + ": " + text), mObject(object), mText(text)
  {
  }
  const std::string& object() const { return mObject; }
  const std::string& text() const { return mText; }

private:
  std::string mObject;
  std::string mText;
};

}  // namespace plat::db
