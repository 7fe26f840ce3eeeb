#pragma once
#include "acadstrc.h"
#include "acarray.h"
#include "db/dbdefs.h"
#include "db/dbid.h"
#include "rx/rxobject.h"

#include <memory>
#include <vector>

class AcDbDatabase;
class AcDbObject;
class AcDbTransactionManager;

// One level of a transaction stack. Objects obtained through it stay open
// until it ends: commit hands them to the enclosing transaction (or closes
// them at the outermost level), abort restores what they held when the
// transaction started.
class AcTransaction : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcTransaction);

  ~AcTransaction() override;

  // 251 (eWrongDatabase) for an object of another database than the
  // manager's; 80 for an erased object without openErased.
  virtual Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                      bool openErased = false);
  virtual Acad::ErrorStatus getAllObjects(AcArray<AcDbObject*>& objs);
  AcDbTransactionManager* transactionManager() const { return mManager; }

private:
  friend class AcDbTransactionManager;
  AcTransaction(AcDbTransactionManager* manager, size_t undoMark);
  AcDbTransactionManager* mManager;
  size_t mUndoMark;
  std::vector<AcDbObjectId> mObjects;  // objects first obtained in this transaction
};

class AcDbTransactionManager : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbTransactionManager);

  explicit AcDbTransactionManager(AcDbDatabase* db);
  ~AcDbTransactionManager() override;

  virtual AcTransaction* startTransaction();
  // Ends (commits) the innermost transaction.
  virtual Acad::ErrorStatus endTransaction();
  // Ends the innermost transaction and rolls back its changes.
  virtual Acad::ErrorStatus abortTransaction();
  virtual int numActiveTransactions();
  virtual AcTransaction* topTransaction();
  virtual Acad::ErrorStatus addNewlyCreatedDBRObject(AcDbObject* obj, bool add = true);
  virtual Acad::ErrorStatus getAllObjects(AcArray<AcDbObject*>& objs);
  virtual Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                      bool openErased = false);
  virtual Acad::ErrorStatus queueForGraphicsFlush();
  virtual Acad::ErrorStatus flushGraphics();

  AcDbDatabase* database() const { return mDb; }

  // Whether an undo or redo is being played back; set by the host.
  static void setUndoRedoActiveFlag(bool active);
  static bool undoRedoActiveFlag();

private:
  friend class AcTransaction;
  Acad::ErrorStatus finishTop(bool commit);
  AcDbDatabase* mDb;
  std::vector<std::unique_ptr<AcTransaction>> mStack;
  // Transactions ended, kept with their lists' room for the next ones.
  std::vector<std::unique_ptr<AcTransaction>> mSpare;
};

// The transaction manager of the working database.
AcDbTransactionManager* acdbTransactionManagerOfWorkingDatabase();
#define acdbTransactionManager (acdbTransactionManagerOfWorkingDatabase())
