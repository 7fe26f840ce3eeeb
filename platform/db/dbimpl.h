#pragma once
#include <set>
#include "db/dbdatabase.h"
#include "db/dblinks.h"
#include "db/dbplat.h"
#include "db/dbtrans.h"
#include "db/dbobjcontext.h"
#include "objectstate.h"
#include "stubstore.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class AcDbDatabaseReactor;

namespace plat::db {

struct UndoRecord {
  enum class Kind { Modify, Append, Partial };
  Kind kind = Kind::Modify;
  AcDbStub* stub = nullptr;
  Image image;
  bool erased = false;
  AcDbObjectId owner;
  Revert revert;  // Partial
};

// A link of a record read (plat::takeLink) left to check once the file is
// read: field is a member of object, the holder's object as it was read;
// for a proxy's link (plat::takeProxyLinks) field is null and group the
// place of the link among the proxy's DXF groups.
struct ReadLink {
  AcDbObjectId holder;
  const AcDbObject* object = nullptr;
  AcDbObjectId* field = nullptr;
  plat::LinkKind kind = plat::LinkKind::Layer;
  std::size_t group = 0;
  const AcRxClass* cls = nullptr;  // the class a link of kind Object takes
  const AcRxClass* orCls = nullptr;  // the other class it may take, if any
  // A link among a set of links (field null): the set and the id it holds.
  std::set<AcDbObjectId>* set = nullptr;
  // A link of a list of links (field null): the list and the place, a
  // list of ids or of soft pointers.
  AcDbObjectIdArray* list = nullptr;
  AcArray<AcDbSoftPointerId>* softList = nullptr;
  std::vector<AcDbObjectId>* vector = nullptr;
  int index = 0;
  // The list's reader leaves out null ids: a link mended leaves the list.
  bool leftOut = false;
  AcDbObjectId named;
  // A kept record's binary item (field null): its place among the items.
  bool item = false;
  // A link of an entity a record keeps as its own (field a member of it,
  // holder the record read): looked at only while the entity lives.
  const AcDbObject* embedded = nullptr;
};

// The entities a record keeps as their own whose links wait for the end of
// a file's reading (takeEmbeddedLink). An entity that goes is forgotten.
void noteEmbeddedRead(const AcDbObject* embedded, AcDbDatabase* reading);
bool embeddedReadLives(const AcDbObject* embedded, const AcDbDatabase* reading);
void forgetEmbeddedRead(const AcDbDatabase* reading);
void embeddedGone(const AcDbObject* embedded);

}  // namespace plat::db

struct AcDbDatabase::Impl {
  AcDbDatabase* self = nullptr;
  Adesk::UInt64 serial = 0;
  // The stubs by handle; they stay where they are, so ids point straight
  // at them.
  plat::db::StubStore stubs;
  // A shortcut of stubFor for the same few handles that files name again
  // and again (layers, owners); the store itself is quick for handles one
  // after the other. Stubs stay until the database goes: it never goes stale.
  struct StubCacheSlot {
    Adesk::UInt64 handle = 0;
    AcDbStub* stub = nullptr;
  };
  std::array<StubCacheSlot, 64> stubCache{};
  AcDbHandle handseed{Adesk::UInt64(1)};
  bool destroying = false;

  // Structure.
  AcDbObjectId blockTable, layerTable, linetypeTable, textStyleTable, ucsTable, dimStyleTable, viewportTable;
  // Kept where a file brought them; a new drawing has none.
  AcDbObjectId regAppTable, viewTable;
  AcDbObjectId nod, layoutDict, materialDict, scaleListDict;
  AcDbObjectId modelSpace, paperSpace, layerZero, ltByLayer, ltByBlock, ltContinuous;
  AcDbObjectId matByLayer, matByBlock, matGlobal, activeViewport;

  // Header.
  bool tilemode = true;
  AcDb::UnitsValue insunits = AcDb::kUnitsMillimeters;
  Adesk::Int16 luprec = 4;
  Adesk::Int16 lunits = 2;
  Adesk::Int16 aunits = 0;
  Adesk::Int16 auprec = 0;
  AcDb::MeasurementValue measurement = AcDb::kMetric;
  AcDbObjectId cannoscale, clayer, celtype, cmaterial, textstyle, dimstyle;
  AcCmColor cecolor;
  double celtscale = 1.0;
  double ltscale = 1.0;
  AcDb::LineWeight celweight = AcDb::kLnWtByLayer;
  AcGePoint3d ucsorg;
  AcGeVector3d ucsxdir{1.0, 0.0, 0.0};
  AcGeVector3d ucsydir{0.0, 1.0, 0.0};
  Adesk::Int16 saveproxygraphics = 1;
  AcDbObjectId xrefBlock;
  AcGePoint3d pucsorg;
  AcGeVector3d pucsxdir{1.0, 0.0, 0.0};
  AcGeVector3d pucsydir{0.0, 1.0, 0.0};
  AcCmColor dimclrd{AcCmEntityColor(AcCmEntityColor::kByBlock)};
  bool annoAllVisible = true;
  std::wstring filename;
  std::wstring originalFileName;
  bool thumbnail = false;
  std::wstring activeLayout;  // paper-space layout shown when tile mode is off

  // Undo and transactions.
  bool undoRecording = false;
  bool readingFile = false;  // a file is being read in: nothing is recorded
  std::vector<std::function<void()>> afterReading;  // run as the reading ends
  std::vector<std::function<void()>> afterRecord;  // run once the record read is taken
  std::vector<plat::db::ReadLink> readLinks;  // those of the file read to check
  // The ownership links the records read name, holder and member, but for
  // the lists the check after reading walks itself.
  std::vector<std::pair<AcDbStub*, AcDbStub*>> claimsRead;
  // The records read that name an extension dictionary.
  std::vector<AcDbStub*> extensionDictionariesRead;
  // The records whose entities kept as their own named one, cleared, and
  // what each named.
  std::vector<std::pair<AcDbStub*, AcDbObjectId>> embeddedExtensionsCleared;
  // While a file is read, the id each kind of link last named that fitted:
  // most links of a kind name the same few records (layer, linetype), which
  // then fit without a look at their object.
  std::array<AcDbObjectId, plat::kLinkKinds> fittingLinks{};
  // The record the reading made last: the holder of what the entities it
  // keeps as its own link to.
  AcDbStub* recordMade = nullptr;
  // The objects the reading of a file adds itself, by handle, and the id
  // without an object a link of the file naming that handle gets (null
  // till one does).
  std::unordered_map<Adesk::UInt64, AcDbStub*> madeWhileReading;
  std::vector<plat::db::UndoRecord> undo;
  // Raised at every undo mark: the next change of an object open across a
  // mark is recorded again.
  std::uint64_t undoEpoch = 1;
  std::unique_ptr<AcDbTransactionManager> transactions;

  mutable std::vector<AcDbDatabaseReactor*> reactors;
  std::unique_ptr<AcDbObjectContextManager> contexts;
  std::vector<AcDbObjectId> regenQueue;

  AcDbStub* stubFor(const AcDbHandle& handle, bool create);
  // The handle slot of a new object: at the seed, or, once the seed reaches the
  // limit the readers keep to and no file is being read, at the lowest free
  // handle below it; null when none is left.
  AcDbStub* freshStub();
  // The next of freeHandles (plat::takeFreeHandle).
  AcDbHandle takeFreeHandle();
  std::unique_ptr<plat::FreeHandles> freeHandles;
  Adesk::UInt64 objectsMade = 0;  // handles given to new objects
  // Whether changes are being recorded for undo or a transaction's abort.
  bool recordingChanges() const;
  void buildDefaults();
  // The linetype and text style tables with their standard records, and
  // the current linetype and text style, as buildDefaults leaves them.
  void buildNameTables();
  // The table whose records are of recordClass, made where none was read,
  // as buildDefaults makes it; none for a class of no table's records.
  AcDbObjectId ensureTableOf(const AcRxClass* recordClass);
  void ensureStandardLinetypes();
  AcDbObjectId ensureStandardTextStyle();
  // objectsRead: the objects are read, and where no dictionary is without
  // an owner, one whose owner does not hold it, or was not read, is taken.
  // everyOwnerRead: the entities too; an owner naming an object the drawing
  // lacks is none (files name none such).
  void bindRoots(bool objectsRead = false, bool everyOwnerRead = false);
};

namespace plat::db {

inline AcDbDatabase::Impl& implOf(const AcDbDatabase* db)
{
  return *db->impl();
}

// Binds a new object to a stub of db and makes db its owner.
Acad::ErrorStatus attach(AcDbDatabase* db, AcDbObject* object, AcDbStub* stub);

// Database reactor notices (dbnotify.cpp).
enum class DbEvent { Appended, UnAppended, ReAppended, OpenedForModify, Modified, Erased, Unerased };
void notifyDatabase(const AcDbDatabase* db, DbEvent event, const AcDbObject* object);
void notifyHeader(const AcDbDatabase* db, const ACHAR* name, bool before);

}  // namespace plat::db
