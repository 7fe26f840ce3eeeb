#pragma once
#include "acstring.h"
#include "db/dbobject.h"

#include <string>

class AcDbObjectContextCollectionIterator;

// A context an object can be shown in, such as an annotation scale.
class AcDbObjectContext : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbObjectContext);
  ~AcDbObjectContext() override = default;

  virtual Acad::ErrorStatus getName(AcString& name) const = 0;
  virtual Acad::ErrorStatus setName(const AcString& name) = 0;
  virtual Adesk::LongPtr uniqueIdentifier() const = 0;
  virtual const AcString collectionName() const = 0;

protected:
  AcDbObjectContext() = default;
};

#define ACDB_ANNOTATIONSCALES_COLLECTION L"ACDB_ANNOTATIONSCALES"

// An annotation scale: paper units per drawing units under a name. A scale
// taken from a database's collection is identified by the scale object it
// stands for (uniqueIdentifier, matchScaleId).
class AcDbAnnotationScale : public AcDbObjectContext {
public:
  ACRX_DECLARE_MEMBERS(AcDbAnnotationScale);
  AcDbAnnotationScale() = default;
  ~AcDbAnnotationScale() override = default;

  Acad::ErrorStatus getName(AcString& name) const override;
  Acad::ErrorStatus setName(const AcString& name) override;
  Adesk::LongPtr uniqueIdentifier() const override;
  const AcString collectionName() const override;
  Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

  Acad::ErrorStatus getPaperUnits(double& paperUnits) const;
  Acad::ErrorStatus getDrawingUnits(double& drawingUnits) const;
  Acad::ErrorStatus setPaperUnits(double paperUnits);
  Acad::ErrorStatus setDrawingUnits(double drawingUnits);
  // paper units / drawing units.
  Acad::ErrorStatus getScale(double& scale) const;
  Acad::ErrorStatus getIsTemporaryScale(bool& temporary) const;
  bool matchScaleId(Adesk::LongPtr id) const;

  // The scale object this context stands for (null for a free scale).
  AcDbObjectId scaleId() const { return mScaleId; }
  void setScaleId(AcDbObjectId id) { mScaleId = id; }

private:
  AcString mName;
  double mPaperUnits = 1.0;
  double mDrawingUnits = 1.0;
  bool mTemporary = false;
  AcDbObjectId mScaleId;
};

// A scale object of the scale list dictionary.
class AcDbScale : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbScale);
  AcDbScale();
  ~AcDbScale() override;

  Acad::ErrorStatus scaleName(AcString& name) const;
  Acad::ErrorStatus setScaleName(const AcString& name);
  Acad::ErrorStatus scale(double& scale) const;
  double paperUnits() const;
  double drawingUnits() const;
  Acad::ErrorStatus setPaperUnits(double units);
  Acad::ErrorStatus setDrawingUnits(double units);
  bool isTemporaryScale() const;
  Acad::ErrorStatus setIsTemporaryScale(bool temporary);
  bool isUnitScale() const;
  Acad::ErrorStatus setIsUnitScale(bool unitScale);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::wstring mName;
  double mPaperUnits = 1.0;
  double mDrawingUnits = 1.0;
  bool mTemporary = false;
  bool mUnitScale = false;
};

// The contexts of one kind in one database.
class AcDbObjectContextCollection : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbObjectContextCollection);
  ~AcDbObjectContextCollection() override = default;

  virtual AcString name() const = 0;
  // A new copy of the current context; the caller deletes it.
  virtual AcDbObjectContext* currentContext(const AcDbObject* requestingObject) const = 0;
  virtual Acad::ErrorStatus setCurrentContext(const AcDbObjectContext* context) = 0;
  virtual Acad::ErrorStatus addContext(const AcDbObjectContext* context) = 0;
  virtual Acad::ErrorStatus removeContext(const AcString& contextName) = 0;
  virtual bool hasContext(const AcString& contextName) const = 0;
  // A new copy of the named context (null if there is none).
  virtual AcDbObjectContext* getContext(const AcString& contextName) const = 0;
  virtual AcDbObjectContextCollectionIterator* newIterator() const = 0;
  virtual AcDbDatabase* database() const = 0;

protected:
  AcDbObjectContextCollection() = default;
};

class AcDbObjectContextCollectionIterator : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbObjectContextCollectionIterator);
  ~AcDbObjectContextCollectionIterator() override = default;

  virtual Acad::ErrorStatus start() = 0;
  virtual bool next() = 0;
  virtual bool done() const = 0;
  // A new copy of the context at the position; the caller deletes it.
  virtual Acad::ErrorStatus getContext(AcDbObjectContext*& context) const = 0;

protected:
  AcDbObjectContextCollectionIterator() = default;
};

// The context collections of a database by name.
class AcDbObjectContextManager : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbObjectContextManager);
  explicit AcDbObjectContextManager(AcDbDatabase* db);
  ~AcDbObjectContextManager() override;

  AcDbObjectContextCollection* contextCollection(const AcString& collectionName) const;
  // The manager takes ownership of a registered collection.
  Acad::ErrorStatus registerContextCollection(const AcString& collectionName,
                                              AcDbObjectContextCollection* collection);
  Acad::ErrorStatus unregisterContextCollection(const AcString& collectionName);

private:
  struct Entry;
  std::vector<std::unique_ptr<Entry>> mCollections;
};

// Protocol extensions a module provides for its annotative classes.
class AcDbAnnotativeObjectPE : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbAnnotativeObjectPE);
  ~AcDbAnnotativeObjectPE() override = default;
  virtual bool annotative(AcDbObject* object) const = 0;
  virtual Acad::ErrorStatus setAnnotative(AcDbObject* object, const bool annotative) = 0;
  virtual Acad::ErrorStatus resetScaleDependentProperties(AcDbObject* object);

protected:
  AcDbAnnotativeObjectPE() = default;
};

class AcDbObjectContextInterface : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbObjectContextInterface);
  ~AcDbObjectContextInterface() override = default;
  virtual bool supportsCollection(const AcDbObject* object, const AcString& collectionName) const = 0;
  virtual bool hasContext(const AcDbObject* object, const AcDbObjectContext& context) const = 0;
  virtual Acad::ErrorStatus addContext(AcDbObject* object, const AcDbObjectContext& context) const = 0;
  virtual Acad::ErrorStatus addContext(AcDbObject* object, const AcDbObjectContext& context,
                                       const AcDbObjectContext& contextToCopy) const;
  virtual Acad::ErrorStatus removeContext(AcDbObject* object, const AcDbObjectContext& context) const = 0;

protected:
  AcDbObjectContextInterface() = default;
};
