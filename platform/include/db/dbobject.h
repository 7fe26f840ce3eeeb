#pragma once
#include "acadstrc.h"
#include "db/dbarrays.h"
#include "db/dbdefs.h"
#include "db/dbid.h"
#include "filer/filerdefs.h"
#include "gi/gidrawable.h"
#include "rx/rxclass.h"
#include "win/guid.h"

#include <memory>
#include <vector>

class AcDbAuditInfo;
class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbEntity;
class AcDbIdMapping;
class AcDbObjectReactor;
struct resbuf;

namespace plat::db {
class ObjectAccess;
struct XDataItem;
}  // namespace plat::db

// An object of a drawing database. Once added to a database the database
// owns it (and frees it with itself); in between, code reaches it through
// open and close with the usual read/write/notify protocol.
//
// Every virtual member is a point where module classes hook in; each base
// implementation does the host's work and is meant to be called by the
// overrides.
class AcDbObject : public AcGiDrawable {
public:
  ACRX_DECLARE_MEMBERS(AcDbObject);

  ~AcDbObject() override;
  AcDbObject(const AcDbObject&) = delete;
  AcDbObject& operator=(const AcDbObject&) = delete;

  // Identity and ownership.
  AcDbObjectId objectId() const;
  AcDbObjectId ownerId() const;
  virtual Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId);
  void getAcDbHandle(AcDbHandle& handle) const;
  AcDbDatabase* database() const;
  AcDbDatabase* databaseToUse() const;
  AcDbDatabase* intendedDatabase() const;
  Acad::ErrorStatus setIntendedDatabase(AcDbDatabase* db);

  Acad::ErrorStatus createExtensionDictionary();
  AcDbObjectId extensionDictionary() const;
  Acad::ErrorStatus releaseExtensionDictionary();

  // Open state.
  Acad::ErrorStatus close();
  Acad::ErrorStatus cancel();
  Acad::ErrorStatus upgradeOpen();
  Acad::ErrorStatus downgradeOpen();
  Acad::ErrorStatus upgradeFromNotify(Adesk::Boolean& wasWritable);
  Acad::ErrorStatus downgradeToNotify(Adesk::Boolean wasWritable);

  // Reading and notifying need no bookkeeping: an object is always readable.
  void assertReadEnabled() const {}
  void assertWriteEnabled(Adesk::Boolean autoUndo = true, Adesk::Boolean recordModified = true);
  void assertNotifyEnabled() const {}

  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const;
  bool isModified() const;
  bool isModifiedXData() const;
  bool isModifiedGraphics() const;
  bool isNewObject() const;
  bool isNotifying() const;
  bool isUndoing() const;
  bool isCancelling() const;
  bool isReallyClosing() const;
  bool isTransactionResident() const;
  bool isErased() const;
  bool isEraseStatusToggled() const;
  bool isAProxy() const;

  Acad::ErrorStatus erase(Adesk::Boolean erasing = true);
  Acad::ErrorStatus handOverTo(AcDbObject* newObject, Adesk::Boolean keepXData = true,
                               Adesk::Boolean keepExtDict = true);
  Acad::ErrorStatus swapIdWith(AcDbObjectId otherId, Adesk::Boolean swapXdata = false,
                               Adesk::Boolean swapExtDict = false);
  Acad::ErrorStatus setAcDbObjectIdsInFlux();
  bool isAcDbObjectIdsInFlux() const;

  // Undo.
  void disableUndoRecording(Adesk::Boolean disable);
  bool isUndoRecordingDisabled() const;
  AcDbDwgFiler* undoFiler();

  // Extended data: chains of resbufs, each application's data led by a 1001
  // item with its name. The chain handed out belongs to the caller.
  virtual resbuf* xData(const ACHAR* regappName = nullptr) const;
  virtual Acad::ErrorStatus setXData(const resbuf* xdata);

  // Reactors. reactors() lists transient reactors as their pointers and
  // persistent ones in a form acdbIsPersistentReactor recognises.
  void addReactor(AcDbObjectReactor* reactor) const;
  void removeReactor(AcDbObjectReactor* reactor) const;
  virtual void addPersistentReactor(AcDbObjectId objId);
  virtual Acad::ErrorStatus removePersistentReactor(AcDbObjectId objId);
  bool hasPersistentReactor(AcDbObjectId objId) const;
  const AcDbVoidPtrArray* reactors() const;

  // Filing. The non-virtual forms file what every object files around the
  // class's own fields.
  Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfIn(AcDbDxfFiler* filer);
  Acad::ErrorStatus dxfOut(AcDbDxfFiler* filer) const;
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  virtual Acad::ErrorStatus audit(AcDbAuditInfo* info);

  // The class of the object's automation wrapper. The platform has no
  // wrappers of its own: the base answers eNotApplicable with a null class.
  Acad::ErrorStatus getClassID(CLSID* pClsid) const;
  virtual Acad::ErrorStatus subGetClassID(CLSID* pClsid) const;

  // Cloning.
  Acad::ErrorStatus deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                              Adesk::Boolean isPrimary = true) const;
  Acad::ErrorStatus wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                Adesk::Boolean isPrimary = true) const;
  virtual Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                         Adesk::Boolean isPrimary = true) const;
  virtual Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary = true) const;
  AcRxObject* clone() const override;
  Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

  // Replacing an object by another while saving to an older format.
  virtual Acad::ErrorStatus decomposeForSave(AcDb::AcDbDwgVersion version, AcDbObject*& replaceObj, AcDbObjectId& replaceId,
                                             Adesk::Boolean& exchangeXData);

  // Hooks of the open protocol.
  virtual Acad::ErrorStatus subOpen(AcDb::OpenMode mode);
  virtual Acad::ErrorStatus subClose();
  virtual Acad::ErrorStatus subCancel();
  virtual Acad::ErrorStatus subErase(Adesk::Boolean erasing);
  virtual Acad::ErrorStatus subHandOverTo(AcDbObject* newObject);
  virtual Acad::ErrorStatus subSwapIdWith(AcDbObjectId otherId, Adesk::Boolean swapXdata,
                                          Adesk::Boolean swapExtDict);

  // Passing a change of an owned object up to its owner: the owned object
  // sends (xmit), the owner receives (recv). Both do nothing here; classes
  // that keep owned data of their own override them.
  virtual void recvPropagateModify(const AcDbObject* subObj);
  virtual void xmitPropagateModify() const;

  // Notifications an object receives as persistent reactor of another.
  virtual void cancelled(const AcDbObject* dbObj);
  virtual void copied(const AcDbObject* dbObj, const AcDbObject* newObj);
  virtual void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true);
  virtual void goodbye(const AcDbObject* dbObj);
  virtual void openedForModify(const AcDbObject* dbObj);
  virtual void modified(const AcDbObject* dbObj);
  virtual void subObjModified(const AcDbObject* dbObj, const AcDbObject* subObj);
  virtual void modifyUndone(const AcDbObject* dbObj);
  virtual void modifiedXData(const AcDbObject* dbObj);
  virtual void modifiedGraphics(const AcDbEntity* dbEnt);
  virtual void unappended(const AcDbObject* dbObj);
  virtual void reappended(const AcDbObject* dbObj);
  virtual void objectClosed(const AcDbObjectId objId);

  // Drawing. An object has no graphics of its own.
  Adesk::Boolean isPersistent() const override;
  AcDbObjectId id() const override;
  Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;

  struct State;  // the platform's bookkeeping, opaque to others

protected:
  AcDbObject();

private:
  friend class plat::db::ObjectAccess;
  // The bookkeeping is kept in the object itself rather than in a block of
  // its own: a drawing has many objects.
  static constexpr std::size_t kStateSize = 24;
  alignas(8) unsigned char mState[kStateSize];
};

// Whether an entry of AcDbObject::reactors() is a persistent reactor, and
// its object id.
bool acdbIsPersistentReactor(void* reactor);
AcDbObjectId acdbPersistentReactorObjectId(void* reactor);
