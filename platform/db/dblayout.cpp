#include "db/dblayout.h"
#include "partread.h"

#include "acstring.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"
#include "dbnames.h"
#include "filer/dwgfiler.h"
#include "objectstate.h"

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbLayout)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbLayoutManager)

AcDbLayout::AcDbLayout() = default;
AcDbLayout::~AcDbLayout() = default;

Acad::ErrorStatus AcDbLayout::getLayoutName(const ACHAR*& name) const
{
  name = mName.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::getLayoutName(AcString& name) const
{
  name = mName.c_str();
  return Acad::eOk;
}

const ACHAR* AcDbLayout::getLayoutName() const
{
  return mName.c_str();
}

Acad::ErrorStatus AcDbLayout::setLayoutName(const ACHAR* name)
{
  if (name == nullptr || *name == 0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mName = name;
  return Acad::eOk;
}

AcDbObjectId AcDbLayout::getBlockTableRecordId() const
{
  return mBlock;
}

Acad::ErrorStatus AcDbLayout::setBlockTableRecordId(AcDbObjectId id)
{
  assertWriteEnabled();
  mBlock = id;
  return Acad::eOk;
}

int AcDbLayout::getTabOrder() const
{
  return mTabOrder;
}

void AcDbLayout::setTabOrder(int order)
{
  assertWriteEnabled();
  mTabOrder = order;
}

bool AcDbLayout::modelType() const
{
  const AcDbDatabase* db = database();
  return db != nullptr && mBlock == db->modelSpaceId();
}

Acad::ErrorStatus AcDbLayout::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    AcString name;
    Adesk::Int32 tab = 0;
    filer->readString(name);
    filer->readHardPointerId(&mBlock);
    filer->readInt32(&tab);
    mName = name.kwszPtr();
    mTabOrder = tab;
    return filer->filerStatus();
  });
}

Acad::ErrorStatus AcDbLayout::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(mName.c_str());
  filer->writeHardPointerId(mBlock);
  filer->writeInt32(mTabOrder);
  return filer->filerStatus();
}

// Layout manager.

namespace {

AcDbDatabase* dbOrWorking(const AcDbDatabase* db)
{
  return db != nullptr ? const_cast<AcDbDatabase*>(db) : acdbHostApplicationServices()->workingDatabase();
}

const AcDbLayout* layoutAt(AcDbObjectId id)
{
  return AcDbLayout::cast(plat::db::peek(id));
}

AcDbObjectId layoutEntry(const AcDbDatabase* database, const ACHAR* name)
{
  const auto* dict = AcDbDictionary::cast(plat::db::peek(database->layoutDictionaryId()));
  AcDbObjectId id;
  if (dict != nullptr)
    dict->getAt(name, id);
  return id;
}

// The model layout: the layout of the model space's block record, whatever
// its name; a drawing whose block record names none has it under "Model".
const AcDbLayout* modelLayout(const AcDbDatabase* database)
{
  const auto* block = AcDbBlockTableRecord::cast(plat::db::peek(database->modelSpaceId()));
  if (const AcDbLayout* layout = block != nullptr ? layoutAt(block->getLayoutId()) : nullptr)
    return layout;
  return layoutAt(layoutEntry(database, L"Model"));
}

}  // namespace

const ACHAR* AcDbLayoutManager::findActiveLayout(bool allowModel, const AcDbDatabase* db)
{
  AcDbDatabase* database = dbOrWorking(db);
  if (database == nullptr)
    return nullptr;
  if (allowModel && database->tilemode()) {
    const AcDbLayout* model = modelLayout(database);
    mActiveName = model != nullptr ? model->getLayoutName() : L"Model";
    return mActiveName.c_str();
  } else {
    const std::wstring& active = plat::db::implOf(database).activeLayout;
    mActiveName = active.empty() ? L"Layout1" : active;
  }
  // The stored spelling of the layout's name.
  if (const AcDbLayout* layout = layoutAt(findLayoutNamed(mActiveName.c_str(), database)))
    mActiveName = layout->getLayoutName();
  return mActiveName.c_str();
}

Acad::ErrorStatus AcDbLayoutManager::getActiveLayoutName(AcString& name, bool allowModel, const AcDbDatabase* db)
{
  const ACHAR* active = findActiveLayout(allowModel, db);
  if (active == nullptr)
    return Acad::eNoDatabase;
  name = active;
  return Acad::eOk;
}

AcDbObjectId AcDbLayoutManager::getActiveLayoutBTRId(const AcDbDatabase* db)
{
  AcDbDatabase* database = dbOrWorking(db);
  if (database == nullptr)
    return AcDbObjectId::kNull;
  const AcDbLayout* layout = database->tilemode() ? modelLayout(database)
                                                  : layoutAt(findLayoutNamed(findActiveLayout(false, database), database));
  return layout != nullptr ? layout->getBlockTableRecordId() : AcDbObjectId::kNull;
}

AcDbObjectId AcDbLayoutManager::findLayoutNamed(const ACHAR* name, const AcDbDatabase* db)
{
  AcDbDatabase* database = dbOrWorking(db);
  if (database == nullptr || name == nullptr)
    return AcDbObjectId::kNull;
  return layoutEntry(database, name);
}

Acad::ErrorStatus AcDbLayoutManager::getLayoutNamed(const ACHAR* name, AcDbLayout*& layout, AcDb::OpenMode mode,
                                                    const AcDbDatabase* db)
{
  layout = nullptr;
  const AcDbObjectId id = findLayoutNamed(name, db);
  if (id.isNull())
    return Acad::eKeyNotFound;
  return acdbOpenObject(layout, id, mode);
}

bool AcDbLayoutManager::layoutExists(const ACHAR* name, const AcDbDatabase* db)
{
  return !findLayoutNamed(name, db).isNull();
}

Acad::ErrorStatus AcDbLayoutManager::setCurrentLayout(const ACHAR* name, AcDbDatabase* db)
{
  AcDbDatabase* database = dbOrWorking(db);
  if (database == nullptr)
    return Acad::eNoDatabase;
  const AcDbLayout* layout = layoutAt(findLayoutNamed(name, database));
  if (layout == nullptr)
    return Acad::eKeyNotFound;
  if (layout->modelType())
    return database->setTilemode(true);
  plat::db::implOf(database).activeLayout = layout->getLayoutName();
  return database->setTilemode(false);
}

int AcDbLayoutManager::countLayouts(AcDbDatabase* db)
{
  AcDbDatabase* database = dbOrWorking(db);
  if (database == nullptr)
    return 0;
  const auto* dict = AcDbDictionary::cast(plat::db::peek(database->layoutDictionaryId()));
  return dict != nullptr ? static_cast<int>(dict->numEntries()) : 0;
}
