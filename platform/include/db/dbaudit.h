#pragma once
#include "adesk.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

class AcDbAuditInfo;
class AcDbObject;
class AcDbObjectId;

namespace plat::db {

// The defects that no object's audit may repair. An audit asked to fix one
// reports it as not repairable (AcDbAuditInfo::errorNotRepairable), at
// every run; a second audit may find these and nothing else.
enum class Unrepairable {
  // A level mark whose kind's symbol block the drawing does not hold.
  LevelMarkSymbolBlock,
  // A slab outline whose repair would leave no valid outline: it is kept
  // as drawn.
  SlabOutline,
  // A carpet's defect its rules report and never repair: too many belt
  // lines, a base line outside the area, a laying's piece owned elsewhere
  // or not held by its bar.
  CarpetReportedOnly,
  // A carpet's part that no repair brings onto its rule: bars, edges, a
  // roll symbol or a base line of a carpet whose own values (definition
  // point, direction, spacing, length) lie too far out or are no numbers.
  CarpetBeyondRepair,
  // A position symbol without a style in a drawing whose style dictionary
  // is no dictionary (a record kept as read): the default style has no
  // place to go.
  PositionStyleDictionary,
  // A position symbol without a style in a drawing whose style dictionary
  // holds under the default style's name an object that is no position
  // style: the default style has no name to go under.
  PositionDefaultStyleName,
};

// "level mark without its symbol block": how reports name the defect.
const wchar_t* unrepairableName(Unrepairable defect);

// One error: counted; when the audit fixes, `fix` runs and answers what it
// did (empty when it could not), which counts it fixed; then printed as one
// line of the audit report ("AcDbLine(2A)  value  validation  what was
// done", or `notDone` where the fix ran and did nothing). The one way an
// audit counts an error it may repair.
void auditError(AcDbAuditInfo* info, const std::wstring& name, const std::wstring& value,
                const std::wstring& validation, const std::function<std::wstring()>& fix,
                const std::wstring& notDone = std::wstring());

}  // namespace plat::db

// What an audit run asks of the objects and what they report back.
class AcDbAuditInfo {
public:
  explicit AcDbAuditInfo(bool fixErrors = false) : mFixErrors(fixErrors) {}
  virtual ~AcDbAuditInfo() = default;

  bool fixErrors() const { return mFixErrors; }
  void setFixErrors(bool fix) { mFixErrors = fix; }

  int numErrors() const { return mErrors; }
  int numFixes() const { return mFixes; }

  // One error found that the audit, asked to fix it, leaves as it is: one
  // of the defects no audit repairs.
  void errorNotRepairable(plat::db::Unrepairable defect)
  {
    ++mErrors;
    ++mNotRepairable[defect];
  }
  int numNotRepairable() const;
  // Each such defect the audit found, with how often.
  const std::map<plat::db::Unrepairable, int>& notRepairable() const { return mNotRepairable; }

  void requestRegen() { mRegenRequested = true; }
  bool regenRequested() const { return mRegenRequested; }

  void resetNumEntities() { mEntities = 0; }
  void incNumEntities() { ++mEntities; }
  int numEntities() const { return mEntities; }

  // One line of the audit report on the command line.
  void printError(const ACHAR* name, const ACHAR* value, const ACHAR* validation, const ACHAR* defaultValue);

private:
  // Counted by plat::db::auditError alone, one error and its fix at a time.
  friend void plat::db::auditError(AcDbAuditInfo* info, const std::wstring& name, const std::wstring& value,
                                   const std::wstring& validation, const std::function<std::wstring()>& fix,
                                   const std::wstring& notDone);
  void errorsFound(int count) { mErrors += count; }
  void errorsFixed(int count) { mFixes += count; }

  bool mFixErrors;
  int mErrors = 0;
  int mFixes = 0;
  int mEntities = 0;
  bool mRegenRequested = false;
  std::map<plat::db::Unrepairable, int> mNotRepairable;
};

namespace plat::db {

// "2A": how audit lines give a handle.
std::wstring auditHandle(AcDbObjectId id);
// "AcDbLine(2A)": how audit lines name an object.
std::wstring auditName(const AcDbObject* object);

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
