#pragma once
#include "db/cmcolor.h"
#include "db/dbobject.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <memory>
#include <string>
#include <vector>

class AcDbEntity;
class AcDbSymbolTableIterator;
class AcDbBlockTableRecordIterator;
class AcString;

namespace plat {
// Block references call this when they start or stop referring to a block.
Acad::ErrorStatus registerBlockReference(AcDbObjectId blockId, AcDbObjectId referenceId, bool add);
// While a drawing file is read: an entity made for reading joins the end of
// its block's entity list. Result, owner and notifications are those of
// opening the block for write, appending the entity (its owner cleared
// first) and closing the block; a block nobody watches or holds open takes
// the entity without the work of an open.
Acad::ErrorStatus appendToBlockWhileReading(AcDbObjectId blockId, AcDbEntity* entity);
// While a drawing file is read: a record that names the table as its owner
// but that the table does not list joins the end of its list; a record of
// another kind, one without a name or a live one whose name a live record
// of the table has stays out (eWrongObjectType, eInvalidInput,
// eDuplicateRecordName); eAlreadyInDb for one the table lists.
Acad::ErrorStatus joinTableWhileReading(AcDbObjectId tableId, AcDbObjectId recordId);
// While a drawing file is read: the live entities of the block `from` (an
// erased one's) leave its list for the end of the list of `to`, which
// becomes their owner; erased ones stay. Answers those moved, in order.
std::vector<AcDbObjectId> moveEntitiesWhileReading(AcDbObjectId from, AcDbObjectId to);
// The handles of the records that open and close a block in DXF (BLOCK and
// ENDBLK), as a file gave them; null where none was read. They are no
// objects of the database but stay taken: a block is written back with them.
void blockFramingHandles(AcDbObjectId blockId, AcDbHandle& begin, AcDbHandle& end);
void setBlockFramingHandles(AcDbObjectId blockId, const AcDbHandle& begin, const AcDbHandle& end);
}  // namespace plat

#define ACDB_MODEL_SPACE L"*Model_Space"
#define ACDB_PAPER_SPACE L"*Paper_Space"
#define ACDB_NAMED_OBJECTS_DICTIONARY_NAME L"ACAD_NAMED_OBJECTS"
#define ACDB_LAYOUT_DICTIONARY L"ACAD_LAYOUT"
#define ACDB_MATERIAL_DICTIONARY L"ACAD_MATERIAL"
#define ACDB_SCALE_LIST_DICTIONARY L"ACAD_SCALELIST"

// A named record of a symbol table. Names compare without case.
class AcDbSymbolTableRecord : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);

  ~AcDbSymbolTableRecord() override;

  Acad::ErrorStatus getName(ACHAR*& name) const;  // a copy, freed with acutDelBuffer
  Acad::ErrorStatus getName(const ACHAR*& name) const;
  Acad::ErrorStatus getName(AcString& name) const;
  const ACHAR* getName() const;
  // Fails with eDuplicateRecordName when the table holds another live
  // record of that name, eInvalidInput for an empty name.
  Acad::ErrorStatus setName(const ACHAR* name);
  bool isDependent() const;
  bool isResolved() const;

  // The standard records (layer "0", the current layer, the ByLayer,
  // ByBlock and Continuous linetypes, model and paper space, the current
  // styles) refuse to be erased.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
  AcDbSymbolTableRecord();
  // The name as read from a filer, without the checks of setName.
  void setFiledName(const ACHAR* name);

private:
  // Takes the name and tells the record's table.
  void rename(std::wstring name);
  std::wstring mName;
};

// A table of named records in the order they were added.
class AcDbSymbolTable : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTable);

  ~AcDbSymbolTable() override;

  // The live record of the name; with getErased also an erased record when
  // no live one has it.
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& recordId, bool getErased = false) const;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                          bool openErased = false) const;
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId id) const;
  Acad::ErrorStatus add(AcDbSymbolTableRecord* record);
  Acad::ErrorStatus add(AcDbObjectId& recordId, AcDbSymbolTableRecord* record);
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Every record, also erased ones, in table order.
  const std::vector<AcDbObjectId>& recordIds() const;
  // The record class the table accepts.
  virtual AcRxClass* recordClass() const;

protected:
  AcDbSymbolTable();

private:
  friend class AcDbSymbolTableRecord;
  friend Acad::ErrorStatus plat::joinTableWhileReading(AcDbObjectId, AcDbObjectId);
  struct NameIndex;
  // The name index, made afresh when something it cannot follow changed.
  NameIndex& index() const;
  // The records that bear a name, in table order; null for none.
  const std::vector<AcDbObjectId>* recordsNamed(const ACHAR* name) const;
  // A record of the table has changed its name.
  void renamed(const AcDbObjectId& id, const std::wstring& before, const std::wstring& after) const;
  std::vector<AcDbObjectId> mRecords;
  mutable std::unique_ptr<NameIndex> mIndex;
};

// Walks a table's records; the table is read when the iterator is made.
class AcDbSymbolTableIterator {
public:
  virtual ~AcDbSymbolTableIterator() = default;

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode = AcDb::kForRead,
                              bool openErased = false) const;
  Acad::ErrorStatus seek(AcDbObjectId id);
  Acad::ErrorStatus seek(const AcDbSymbolTableRecord* record);

protected:
  friend class AcDbSymbolTable;
  explicit AcDbSymbolTableIterator(const AcDbSymbolTable* table);

private:
  void skip(bool forward);
  std::vector<AcDbObjectId> mIds;
  long mPos = 0;
};

// One table, its record and its iterator with typed members.
#define ACDB_DECLARE_SYMBOL_TABLE(TABLE, RECORD, ITERATOR)                                                  \
  class RECORD;                                                                                            \
  class ITERATOR;                                                                                          \
  class TABLE : public AcDbSymbolTable {                                                                   \
  public:                                                                                                  \
    ACRX_DECLARE_MEMBERS(TABLE);                                                                           \
    TABLE();                                                                                               \
    ~TABLE() override;                                                                                     \
    using AcDbSymbolTable::add;                                                                            \
    using AcDbSymbolTable::getAt;                                                                          \
    using AcDbSymbolTable::newIterator;                                                                    \
    Acad::ErrorStatus getAt(const ACHAR* name, RECORD*& record, AcDb::OpenMode mode,                       \
                            bool openErased = false) const;                                                \
    Acad::ErrorStatus add(RECORD* record);                                                                 \
    Acad::ErrorStatus add(AcDbObjectId& recordId, RECORD* record);                                         \
    Acad::ErrorStatus newIterator(ITERATOR*& iterator, bool atBeginning = true, bool skipDeleted = true) const; \
    AcRxClass* recordClass() const override;                                                               \
  };                                                                                                       \
  class ITERATOR : public AcDbSymbolTableIterator {                                                        \
  public:                                                                                                  \
    using AcDbSymbolTableIterator::getRecord;                                                              \
    Acad::ErrorStatus getRecord(RECORD*& record, AcDb::OpenMode mode = AcDb::kForRead,                     \
                                bool openErased = false) const;                                            \
                                                                                                           \
  private:                                                                                                 \
    friend class TABLE;                                                                                    \
    explicit ITERATOR(const TABLE* table) : AcDbSymbolTableIterator(table) {}                              \
  };

ACDB_DECLARE_SYMBOL_TABLE(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbUCSTable, AcDbUCSTableRecord, AcDbUCSTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbDimStyleTable, AcDbDimStyleTableRecord, AcDbDimStyleTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbViewportTable, AcDbViewportTableRecord, AcDbViewportTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbRegAppTable, AcDbRegAppTableRecord, AcDbRegAppTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbViewTable, AcDbViewTableRecord, AcDbViewTableIterator)

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
  AcDbLayerTableRecord();
  ~AcDbLayerTableRecord() override;

  bool isFrozen() const;
  Acad::ErrorStatus setIsFrozen(bool frozen);
  bool isOff() const;
  void setIsOff(bool off);
  bool isLocked() const;
  void setIsLocked(bool locked);
  bool isPlottable() const;
  Acad::ErrorStatus setIsPlottable(bool plot);
  bool isHidden() const;
  Acad::ErrorStatus setIsHidden(bool hidden);
  AcCmColor color() const;
  void setColor(const AcCmColor& color);
  AcDbObjectId linetypeObjectId() const;
  void setLinetypeObjectId(AcDbObjectId id);
  AcDb::LineWeight lineWeight() const;
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);
  AcDbObjectId materialId() const;
  Acad::ErrorStatus setMaterialId(AcDbObjectId id);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  bool mFrozen = false;
  bool mOff = false;
  bool mLocked = false;
  bool mPlottable = true;
  bool mHidden = false;
  AcCmColor mColor;
  AcDbHardPointerId mLinetype;
  AcDb::LineWeight mLineWeight = AcDb::kLnWtByLwDefault;
  AcDbHardPointerId mMaterial;
};

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
public:
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);
  AcDbLinetypeTableRecord();
  ~AcDbLinetypeTableRecord() override;

  Acad::ErrorStatus comments(ACHAR*& comments) const;
  Acad::ErrorStatus comments(const ACHAR*& comments) const;
  Acad::ErrorStatus setComments(const ACHAR* comments);

  // The dash pattern, repeated along a line: a positive length a dash, a
  // negative one a gap, zero a dot. No dashes: a continuous line. Indices
  // out of range answer 0 and eInvalidIndex.
  double patternLength() const;
  Acad::ErrorStatus setPatternLength(double length);
  int numDashes() const;
  Acad::ErrorStatus setNumDashes(int count);
  double dashLengthAt(int index) const;
  Acad::ErrorStatus setDashLengthAt(int index, double length);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::wstring mComments;
  double mPatternLength = 0.0;
  std::vector<double> mDashes;
};

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
public:
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);
  AcDbTextStyleTableRecord();
  ~AcDbTextStyleTableRecord() override;

  Acad::ErrorStatus fileName(ACHAR*& fileName) const;
  Acad::ErrorStatus fileName(const ACHAR*& fileName) const;
  Acad::ErrorStatus setFileName(const ACHAR* fileName);
  Acad::ErrorStatus bigFontFileName(ACHAR*& fileName) const;
  Acad::ErrorStatus bigFontFileName(const ACHAR*& fileName) const;
  Acad::ErrorStatus setBigFontFileName(const ACHAR* fileName);
  double textSize() const;
  Acad::ErrorStatus setTextSize(double size);
  double xScale() const;
  Acad::ErrorStatus setXScale(double xScale);
  double obliquingAngle() const;
  Acad::ErrorStatus setObliquingAngle(double angle);
  double priorSize() const;
  Acad::ErrorStatus setPriorSize(double size);
  Adesk::Boolean isVertical() const;
  void setIsVertical(Adesk::Boolean vertical);
  Acad::ErrorStatus font(ACHAR*& typeface, Adesk::Boolean& bold, Adesk::Boolean& italic, int& charset,
                         int& pitchAndFamily) const;
  Acad::ErrorStatus setFont(const ACHAR* typeface, Adesk::Boolean bold, Adesk::Boolean italic, int charset,
                            int pitchAndFamily);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::wstring mFileName;
  std::wstring mBigFontFileName;
  std::wstring mTypeface;
  double mTextSize = 0.0;
  double mXScale = 1.0;
  double mObliquingAngle = 0.0;
  double mPriorSize = 2.5;
  bool mVertical = false;
  bool mBold = false;
  bool mItalic = false;
  int mCharset = 0;
  int mPitchAndFamily = 0;
};

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
  AcDbBlockTableRecord();
  ~AcDbBlockTableRecord() override;

  // Adds the entity to the database (if needed) and to this block.
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& entityId, AcDbEntity* entity);
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

  AcDbObjectId getLayoutId() const;
  Acad::ErrorStatus setLayoutId(AcDbObjectId layoutId);
  Adesk::Boolean isLayout() const;
  Adesk::Boolean isAnonymous() const;
  Adesk::Boolean isFromExternalReference() const;
  Adesk::Boolean isFromOverlayReference() const;
  Adesk::Boolean hasAttributeDefinitions() const;
  AcGePoint3d origin() const;
  Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);
  Acad::ErrorStatus pathName(const ACHAR*& path) const;
  Acad::ErrorStatus setPathName(const ACHAR* path);
  Acad::ErrorStatus comments(const ACHAR*& comments) const;
  Acad::ErrorStatus setComments(const ACHAR* comments);
  // The live block references of this block.
  Acad::ErrorStatus getBlockReferenceIds(AcArray<AcDbObjectId>& ids, bool directOnly = true,
                                         bool forceValidity = false) const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Erasing a block erases its entities.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

  // Every entity, also erased ones, in order.
  const std::vector<AcDbObjectId>& entityIds() const;

private:
  friend class AcDbBlockTableRecordIterator;
  std::vector<AcDbObjectId> mEntities;
  std::vector<AcDbObjectId> mReferences;
  AcDbObjectId mLayout;
  AcGePoint3d mOrigin;
  std::wstring mPathName;
  std::wstring mComments;
  AcDbHandle mBeginHandle;
  AcDbHandle mEndHandle;
  friend void plat::blockFramingHandles(AcDbObjectId, AcDbHandle&, AcDbHandle&);
  friend void plat::setBlockFramingHandles(AcDbObjectId, const AcDbHandle&, const AcDbHandle&);
  friend Acad::ErrorStatus plat::registerBlockReference(AcDbObjectId, AcDbObjectId, bool);
  friend Acad::ErrorStatus plat::appendToBlockWhileReading(AcDbObjectId, AcDbEntity*);
  friend std::vector<AcDbObjectId> plat::moveEntitiesWhileReading(AcDbObjectId, AcDbObjectId);
};

// Walks the entities of a block.
class AcDbBlockTableRecordIterator {
public:
  virtual ~AcDbBlockTableRecordIterator() = default;

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getEntityId(AcDbObjectId& entityId) const;
  Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode mode = AcDb::kForRead,
                              bool openErasedEntity = false) const;
  Acad::ErrorStatus seek(AcDbObjectId id);
  Acad::ErrorStatus seek(const AcDbEntity* entity);
  AcDbBlockTableRecord* blockTableRecord() const { return mBlock; }

private:
  friend class AcDbBlockTableRecord;
  explicit AcDbBlockTableRecordIterator(const AcDbBlockTableRecord* block);
  void skip(bool forward);
  AcDbBlockTableRecord* mBlock;
  std::vector<AcDbObjectId> mIds;
  long mPos = 0;
};

class AcDbUCSTableRecord : public AcDbSymbolTableRecord {
public:
  ACRX_DECLARE_MEMBERS(AcDbUCSTableRecord);
  AcDbUCSTableRecord();
  ~AcDbUCSTableRecord() override;

  AcGePoint3d origin() const;
  void setOrigin(const AcGePoint3d& origin);
  AcGeVector3d xAxis() const;
  void setXAxis(const AcGeVector3d& xAxis);
  AcGeVector3d yAxis() const;
  void setYAxis(const AcGeVector3d& yAxis);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  AcGePoint3d mOrigin;
  AcGeVector3d mXAxis;
  AcGeVector3d mYAxis;
};

class AcDbDimStyleTableRecord : public AcDbSymbolTableRecord {
public:
  ACRX_DECLARE_MEMBERS(AcDbDimStyleTableRecord);
  AcDbDimStyleTableRecord();
  ~AcDbDimStyleTableRecord() override;

  double dimtxt() const { return mDimtxt; }
  Acad::ErrorStatus setDimtxt(double v);
  double dimscale() const { return mDimscale; }
  Acad::ErrorStatus setDimscale(double v);
  AcDbObjectId dimtxsty() const { return mDimtxsty; }
  Acad::ErrorStatus setDimtxsty(AcDbObjectId v);
  AcCmColor dimclrd() const { return mDimclrd; }
  Acad::ErrorStatus setDimclrd(const AcCmColor& v);
  AcCmColor dimclrt() const { return mDimclrt; }
  Acad::ErrorStatus setDimclrt(const AcCmColor& v);
  AcDb::LineWeight dimlwd() const { return mDimlwd; }
  Acad::ErrorStatus setDimlwd(AcDb::LineWeight v);
  int dimtfill() const { return mDimtfill; }
  Acad::ErrorStatus setDimtfill(int v);
  AcCmColor dimtfillclr() const { return mDimtfillclr; }
  Acad::ErrorStatus setDimtfillclr(const AcCmColor& v);
  int dimaltd() const { return mDimaltd; }
  Acad::ErrorStatus setDimaltd(int v);
  int dimdec() const { return mDimdec; }
  Acad::ErrorStatus setDimdec(int v);
  ACHAR dimdsep() const { return mDimdsep; }
  Acad::ErrorStatus setDimdsep(ACHAR v);
  double dimlfac() const { return mDimlfac; }
  Acad::ErrorStatus setDimlfac(double v);
  double dimrnd() const { return mDimrnd; }
  Acad::ErrorStatus setDimrnd(double v);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  double mDimtxt = 2.5;
  double mDimscale = 1.0;
  AcDbHardPointerId mDimtxsty;
  AcCmColor mDimclrd{AcCmEntityColor(AcCmEntityColor::kByBlock)};
  AcCmColor mDimclrt{AcCmEntityColor(AcCmEntityColor::kByBlock)};
  AcDb::LineWeight mDimlwd = AcDb::kLnWtByBlock;
  int mDimtfill = 0;
  AcCmColor mDimtfillclr{AcCmEntityColor(AcCmEntityColor::kByBlock)};
  int mDimaltd = 3;
  int mDimdec = 2;
  ACHAR mDimdsep = L'.';
  double mDimlfac = 1.0;
  double mDimrnd = 0.0;
};

// What a viewport record and a view record share: the view of model space
// they keep. Its fields come first in their binary records.
class AcDbAbstractViewTableRecord : public AcDbSymbolTableRecord {
public:
  AcGePoint2d centerPoint() const;
  void setCenterPoint(const AcGePoint2d& point);
  double height() const;
  void setHeight(double height);
  double width() const;
  void setWidth(double width);
  AcGePoint3d target() const;
  void setTarget(const AcGePoint3d& target);
  AcGeVector3d viewDirection() const;
  void setViewDirection(const AcGeVector3d& direction);
  double viewTwist() const;
  void setViewTwist(double angle);
  double lensLength() const;
  void setLensLength(double length);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
  AcDbAbstractViewTableRecord();
  // After a reading: an endless or undefined number of the view, which no
  // drawing's view has, reads as a new record's.
  void keepFiniteView();

  AcGePoint2d mCenter;
  double mHeight = 1.0;
  double mWidth = 1.0;
  AcGePoint3d mTarget;
  AcGeVector3d mViewDirection;
  double mViewTwist = 0.0;
  double mLensLength = 50.0;
};

class AcDbViewportTableRecord : public AcDbAbstractViewTableRecord {
public:
  ACRX_DECLARE_MEMBERS(AcDbViewportTableRecord);
  AcDbViewportTableRecord();
  ~AcDbViewportTableRecord() override;

  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};

// A registered application: the name extended data is filed under.
class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
public:
  ACRX_DECLARE_MEMBERS(AcDbRegAppTableRecord);
  AcDbRegAppTableRecord();
  ~AcDbRegAppTableRecord() override;

  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};

// A named view of model space.
class AcDbViewTableRecord : public AcDbAbstractViewTableRecord {
public:
  ACRX_DECLARE_MEMBERS(AcDbViewTableRecord);
  AcDbViewTableRecord();
  ~AcDbViewTableRecord() override;

  double frontClipDistance() const;
  void setFrontClipDistance(double distance);
  double backClipDistance() const;
  void setBackClipDistance(double distance);
  bool isPaperspaceView() const;
  void setIsPaperspaceView(bool paper);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  double mFrontClip = 0.0;
  double mBackClip = 0.0;
  Adesk::Int16 mViewMode = 0;
  bool mPaperspace = false;
};
