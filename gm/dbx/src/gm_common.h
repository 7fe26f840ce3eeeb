#pragma once
// What the level-mark sources share: the source names their checks report,
// the tolerance of their comparisons, the module's texts, and opening
// objects through a transaction scope as a given class, and a drawing made
// the working one for a scope.
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dblinks.h"
#include "db/dbobject.h"
#include "ge/geassign.h"
#include "win/cstring.h"

namespace krv {
namespace gm {

constexpr const char* kSrcMark = "lmmark";
constexpr const char* kSrcChain = "lmchain";
constexpr const char* kSrcReactor = "lmeventr";
constexpr double kTol = 2.220446049250313e-10;
constexpr double kHalfPi = 1.5707963267948966;

// Ids of the module's string table.
enum : unsigned {
  kIdsUndefined = 2,
  kIdsFinished = 3,
  kIdsRaw = 4,
  kIdsHalf = 5,
  kIdsTopView = 6,
  kIdsUserBlock = 7,
  kIdsKindCaption = 8,
  kIdsTop = 9,
  kIdsBottom = 10,
  kIdsDirection = 11,
  kIdsRefPoint = 12,
  kIdsSymbolPoint = 13,
  kIdsDefaultTextPos = 14,
  kIdsUserTextPos = 15,
  kIdsPrefix = 16,
  kIdsSuffix = 17,
  kIdsAssociative = 18,
  kIdsNotAssociative = 19,
  kIdsDimStyle = 20,
  kIdsBlockMissing = 21,
  kIdsProxySymbol = 22,
  kIdsDamaged = 23,
  kIdsPosStyle = 24,
  kIdsPosLabel = 25,
  kIdsTextLine1 = 26,
  kIdsTextLine2 = 27,
  kIdsInsertPoint = 28,
  kIdsStartPoint = 29,
  kIdsEndPoint = 30,
};

inline void checkStatus(Acad::ErrorStatus es, const char* src, int line) { krv::base::statusCheck(es, src, line); }

// Whether a reader keeps an id it read: a live object's, or one whose
// object a file read has not reached yet (not one of an object gone).
inline bool keepsId(const AcDbObjectId& id) { return id.isValid() || (!id.isNull() && !id.isErased()); }

// The setup's small-millimetre flag; false while the drawing has no setup
// object (none is made for asking).
bool smallMmOfSetup(AcDbDatabase* db);

// The text of the module's string table (empty when missing).
CString resString(unsigned id);
// A message box (OK) with that text, the module's resources current.
void showResMessage(unsigned id);
// The module's instance handle (null until the library is attached).
void* moduleInstance();

// Puts the entity on the working drawing's layer "KRV_DAMAGED_LM", made
// when the drawing lacks it.
void moveToDamagedLayer(AcDbEntity& entity);

// Makes the drawing the working one for its scope; the one before is the
// working drawing again after it.
class WorkingDatabase {
public:
  explicit WorkingDatabase(AcDbDatabase* db) : m_previous(acdbHostApplicationServices()->workingDatabase())
  {
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  ~WorkingDatabase() { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }
  WorkingDatabase(const WorkingDatabase&) = delete;
  WorkingDatabase& operator=(const WorkingDatabase&) = delete;

private:
  AcDbDatabase* m_previous;
};

// Opens the object through the scope as a T (status in *es when given);
// null when it does not open or is of another class.
template <class T>
T* openAs(KRV_VUVTransactionManager& tm, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false,
          Acad::ErrorStatus* es = nullptr)
{
  AcDbObject* obj = nullptr;
  const Acad::ErrorStatus status = tm.getObject(obj, id, mode, openErased, true);
  if (es) *es = status;
  return obj ? T::cast(obj) : nullptr;
}

// Whether the id names a record of class T kept as read (of a newer
// version, or refused by its reader): one that does not open as a T, yet
// is a link to a T by the rule the readers take links by.
template <class T>
bool keptAsRead(const AcDbObjectId& id)
{
  return plat::linkFits(id, T::desc()) && !id.objectClass()->isDerivedFrom(T::desc());
}

}  // namespace gm
}  // namespace krv
