#include "db/dbobjcontext.h"
#include "partread.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "dbimpl.h"
#include "dbnames.h"
#include "filer/dwgfiler.h"
#include "objectstate.h"

#include <cmath>
#include <string>
#include <vector>

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbObjectContext)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbAnnotationScale)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbScale)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbObjectContextCollection)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbObjectContextCollectionIterator)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbObjectContextManager)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbAnnotativeObjectPE)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbObjectContextInterface)

// Annotation scales.

Acad::ErrorStatus AcDbAnnotationScale::getName(AcString& name) const
{
  name = mName;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAnnotationScale::setName(const AcString& name)
{
  if (name.isEmpty())
    return Acad::eInvalidInput;
  mName = name;
  return Acad::eOk;
}

Adesk::LongPtr AcDbAnnotationScale::uniqueIdentifier() const
{
  return mScaleId.asOldId();
}

const AcString AcDbAnnotationScale::collectionName() const
{
  return AcString(ACDB_ANNOTATIONSCALES_COLLECTION);
}

Acad::ErrorStatus AcDbAnnotationScale::copyFrom(const AcRxObject* other)
{
  const auto* scale = AcDbAnnotationScale::cast(other);
  if (scale == nullptr)
    return Acad::eNotThatKindOfClass;
  mName = scale->mName;
  mPaperUnits = scale->mPaperUnits;
  mDrawingUnits = scale->mDrawingUnits;
  mTemporary = scale->mTemporary;
  mScaleId = scale->mScaleId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAnnotationScale::getPaperUnits(double& paperUnits) const
{
  paperUnits = mPaperUnits;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAnnotationScale::getDrawingUnits(double& drawingUnits) const
{
  drawingUnits = mDrawingUnits;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAnnotationScale::setPaperUnits(double paperUnits)
{
  if (!(paperUnits > 0.0))
    return Acad::eInvalidInput;
  mPaperUnits = paperUnits;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAnnotationScale::setDrawingUnits(double drawingUnits)
{
  if (!(drawingUnits > 0.0))
    return Acad::eInvalidInput;
  mDrawingUnits = drawingUnits;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAnnotationScale::getScale(double& scale) const
{
  scale = mPaperUnits / mDrawingUnits;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAnnotationScale::getIsTemporaryScale(bool& temporary) const
{
  temporary = mTemporary;
  return Acad::eOk;
}

bool AcDbAnnotationScale::matchScaleId(Adesk::LongPtr id) const
{
  return !mScaleId.isNull() && mScaleId.asOldId() == id;
}

// Scale objects.

AcDbScale::AcDbScale() = default;
AcDbScale::~AcDbScale() = default;

Acad::ErrorStatus AcDbScale::scaleName(AcString& name) const
{
  name = mName.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbScale::setScaleName(const AcString& name)
{
  if (name.isEmpty())
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mName = name.kwszPtr();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbScale::scale(double& scale) const
{
  scale = mPaperUnits / mDrawingUnits;
  return Acad::eOk;
}

double AcDbScale::paperUnits() const { return mPaperUnits; }
double AcDbScale::drawingUnits() const { return mDrawingUnits; }

Acad::ErrorStatus AcDbScale::setPaperUnits(double units)
{
  if (!(units > 0.0))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mPaperUnits = units;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbScale::setDrawingUnits(double units)
{
  if (!(units > 0.0))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mDrawingUnits = units;
  return Acad::eOk;
}

bool AcDbScale::isTemporaryScale() const { return mTemporary; }

Acad::ErrorStatus AcDbScale::setIsTemporaryScale(bool temporary)
{
  assertWriteEnabled();
  mTemporary = temporary;
  return Acad::eOk;
}

bool AcDbScale::isUnitScale() const { return mUnitScale; }

Acad::ErrorStatus AcDbScale::setIsUnitScale(bool unitScale)
{
  assertWriteEnabled();
  mUnitScale = unitScale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbScale::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    AcString name;
    filer->readString(name);
    filer->readDouble(&mPaperUnits);
    filer->readDouble(&mDrawingUnits);
    filer->readBool(&mTemporary);
    filer->readBool(&mUnitScale);
    // Units that are not positive are read as DXF reads them.
    if (!(mPaperUnits > 0.0))
      mPaperUnits = 1.0;
    if (!(mDrawingUnits > 0.0))
      mDrawingUnits = 1.0;
    mName = name.kwszPtr();
    return filer->filerStatus();
  });
}

Acad::ErrorStatus AcDbScale::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(mName.c_str());
  filer->writeDouble(mPaperUnits);
  filer->writeDouble(mDrawingUnits);
  filer->writeBool(mTemporary);
  filer->writeBool(mUnitScale);
  return filer->filerStatus();
}

// The annotation scale collection of a database: the scale objects of its
// scale list dictionary; the current one is the database's CANNOSCALE.

namespace {

AcDbAnnotationScale* contextOf(const AcDbScale* scale)
{
  auto* context = new AcDbAnnotationScale();
  AcString name;
  scale->scaleName(name);
  context->setName(name);
  context->setPaperUnits(scale->paperUnits());
  context->setDrawingUnits(scale->drawingUnits());
  context->setScaleId(scale->objectId());
  return context;
}

class ScaleIterator : public AcDbObjectContextCollectionIterator {
public:
  explicit ScaleIterator(std::vector<AcDbObjectId> ids) : mIds(std::move(ids)) {}
  Acad::ErrorStatus start() override
  {
    mPos = 0;
    return Acad::eOk;
  }
  bool next() override
  {
    if (mPos < mIds.size())
      ++mPos;
    return !done();
  }
  bool done() const override { return mPos >= mIds.size(); }
  Acad::ErrorStatus getContext(AcDbObjectContext*& context) const override
  {
    context = nullptr;
    if (done())
      return Acad::eNotApplicable;
    const auto* scale = AcDbScale::cast(plat::db::peek(mIds[mPos]));
    if (scale == nullptr)
      return Acad::ePermanentlyErased;
    context = contextOf(scale);
    return Acad::eOk;
  }

private:
  std::vector<AcDbObjectId> mIds;
  size_t mPos = 0;
};

class ScaleCollection : public AcDbObjectContextCollection {
public:
  explicit ScaleCollection(AcDbDatabase* db) : mDb(db) {}

  AcString name() const override { return AcString(ACDB_ANNOTATIONSCALES_COLLECTION); }

  AcDbObjectContext* currentContext(const AcDbObject*) const override
  {
    const auto* scale = AcDbScale::cast(plat::db::peek(plat::db::implOf(mDb).cannoscale));
    return scale != nullptr && !scale->isErased() ? contextOf(scale) : nullptr;
  }

  Acad::ErrorStatus setCurrentContext(const AcDbObjectContext* context) override
  {
    if (context == nullptr)
      return Acad::eNullObjectPointer;
    const AcDbObjectId id = find(*context);
    if (id.isNull())
      return Acad::eKeyNotFound;
    plat::db::notifyHeader(mDb, L"CANNOSCALE", true);
    plat::db::implOf(mDb).cannoscale = id;
    plat::db::notifyHeader(mDb, L"CANNOSCALE", false);
    return Acad::eOk;
  }

  Acad::ErrorStatus addContext(const AcDbObjectContext* context) override
  {
    const auto* scale = AcDbAnnotationScale::cast(context);
    if (scale == nullptr)
      return Acad::eWrongObjectType;
    AcString name;
    scale->getName(name);
    if (name.isEmpty())
      return Acad::eInvalidInput;
    if (!byName(name).isNull())
      return Acad::eDuplicateKey;
    AcDbObject* dictObj = nullptr;
    bool opened = false;
    Acad::ErrorStatus es = plat::db::openForPlatformWrite(mDb->scaleListDictionaryId(), dictObj, opened);
    if (es != Acad::eOk)
      return es;
    auto* dict = AcDbDictionary::cast(dictObj);
    double paper = 1.0, drawing = 1.0;
    scale->getPaperUnits(paper);
    scale->getDrawingUnits(drawing);
    auto* record = new AcDbScale();
    record->setScaleName(name);
    record->setPaperUnits(paper);
    record->setDrawingUnits(drawing);
    record->setIsUnitScale(paper == drawing);
    // Keys run A0, A1 ...: the first free one.
    std::wstring key;
    for (int n = 0;; ++n) {
      key = L"A" + std::to_wstring(n);
      if (dict->entries().count(plat::db::foldName(key)) == 0)
        break;
    }
    AcDbObjectId id;
    es = dict->setAt(key.c_str(), record, id);
    if (es == Acad::eOk)
      record->close();
    else
      delete record;
    if (opened)
      dictObj->close();
    return es;
  }

  Acad::ErrorStatus removeContext(const AcString& contextName) override
  {
    const AcDbObjectId id = byName(contextName);
    if (id.isNull())
      return Acad::eKeyNotFound;
    if (id == plat::db::implOf(mDb).cannoscale)
      return Acad::eInvalidInput;  // the current scale stays
    AcDbObject* scale = nullptr;
    bool opened = false;
    Acad::ErrorStatus es = plat::db::openForPlatformWrite(id, scale, opened);
    if (es != Acad::eOk)
      return es;
    es = scale->erase();
    if (opened)
      scale->close();
    return es;
  }

  bool hasContext(const AcString& contextName) const override { return !byName(contextName).isNull(); }

  AcDbObjectContext* getContext(const AcString& contextName) const override
  {
    const auto* scale = AcDbScale::cast(plat::db::peek(byName(contextName)));
    return scale != nullptr ? contextOf(scale) : nullptr;
  }

  AcDbObjectContextCollectionIterator* newIterator() const override { return new ScaleIterator(ids()); }

  AcDbDatabase* database() const override { return mDb; }

private:
  std::vector<AcDbObjectId> ids() const
  {
    std::vector<AcDbObjectId> out;
    const auto* dict = AcDbDictionary::cast(plat::db::peek(mDb->scaleListDictionaryId()));
    if (dict == nullptr)
      return out;
    for (const auto& entry : dict->entries())
      if (!entry.second.id.isErased() && AcDbScale::cast(plat::db::peek(entry.second.id)) != nullptr)
        out.push_back(entry.second.id);
    return out;
  }

  AcDbObjectId byName(const AcString& name) const
  {
    for (const AcDbObjectId& id : ids()) {
      AcString scaleName;
      AcDbScale::cast(plat::db::peek(id))->scaleName(scaleName);
      if (scaleName.compareNoCase(name) == 0)
        return id;
    }
    return AcDbObjectId::kNull;
  }

  AcDbObjectId find(const AcDbObjectContext& context) const
  {
    for (const AcDbObjectId& id : ids())
      if (id.asOldId() == context.uniqueIdentifier())
        return id;
    AcString name;
    context.getName(name);
    return byName(name);
  }

  AcDbDatabase* mDb;
};

}  // namespace

// Context manager.

struct AcDbObjectContextManager::Entry {
  AcString name;
  std::unique_ptr<AcDbObjectContextCollection> collection;
};

AcDbObjectContextManager::AcDbObjectContextManager(AcDbDatabase* db)
{
  registerContextCollection(AcString(ACDB_ANNOTATIONSCALES_COLLECTION), new ScaleCollection(db));
}

AcDbObjectContextManager::~AcDbObjectContextManager() = default;

AcDbObjectContextCollection* AcDbObjectContextManager::contextCollection(const AcString& collectionName) const
{
  for (const auto& entry : mCollections)
    if (entry->name.compareNoCase(collectionName) == 0)
      return entry->collection.get();
  return nullptr;
}

Acad::ErrorStatus AcDbObjectContextManager::registerContextCollection(const AcString& collectionName,
                                                                      AcDbObjectContextCollection* collection)
{
  if (collection == nullptr)
    return Acad::eNullObjectPointer;
  if (contextCollection(collectionName) != nullptr)
    return Acad::eDuplicateKey;
  auto entry = std::make_unique<Entry>();
  entry->name = collectionName;
  entry->collection.reset(collection);
  mCollections.push_back(std::move(entry));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObjectContextManager::unregisterContextCollection(const AcString& collectionName)
{
  for (auto it = mCollections.begin(); it != mCollections.end(); ++it) {
    if ((*it)->name.compareNoCase(collectionName) == 0) {
      mCollections.erase(it);
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

// Protocol extension bases.

Acad::ErrorStatus AcDbAnnotativeObjectPE::resetScaleDependentProperties(AcDbObject*)
{
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObjectContextInterface::addContext(AcDbObject* object, const AcDbObjectContext& context,
                                                         const AcDbObjectContext&) const
{
  return addContext(object, context);
}

// The database's CANNOSCALE.

AcDbAnnotationScale* AcDbDatabase::cannoscale() const
{
  AcDbObjectContextCollection* scales =
      objectContextManager()->contextCollection(AcString(ACDB_ANNOTATIONSCALES_COLLECTION));
  return AcDbAnnotationScale::cast(scales != nullptr ? scales->currentContext(nullptr) : nullptr);
}

Acad::ErrorStatus AcDbDatabase::setCannoscale(AcDbAnnotationScale* scale)
{
  if (scale == nullptr)
    return Acad::eNullObjectPointer;
  AcDbObjectContextCollection* scales =
      objectContextManager()->contextCollection(AcString(ACDB_ANNOTATIONSCALES_COLLECTION));
  return scales != nullptr ? scales->setCurrentContext(scale) : Acad::eNotApplicable;
}
