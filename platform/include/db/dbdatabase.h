#pragma once
#include "acadstrc.h"
#include "db/cmcolor.h"
#include "db/dbdefs.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxobject.h"

#include <memory>

class AcDbAnnotationScale;
class AcDbBlockTable;
class AcDbDatabaseReactor;
class AcDbDictionary;
class AcDbDimStyleTable;
class AcDbIdMapping;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbObject;
class AcDbObjectContextManager;
class AcDbTextStyleTable;
class AcDbTransactionManager;
class AcDbUCSTable;
class AcDbViewportTable;
class AcDbRegAppTable;
class AcDbViewTable;

// A drawing database: the objects of one drawing, their handles, the symbol
// tables, the named-object dictionary and the header variables. It owns its
// objects and frees them with itself.
class AcDbDatabase : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbDatabase);

  // With defaults: the tables, the standard records (layer "0", linetypes
  // ByBlock/ByLayer/Continuous, text and dimension style "Standard",
  // "*ACTIVE" viewport, model and paper space), the layouts, the materials
  // and the annotation scales. Without: an empty database a reader fills.
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~AcDbDatabase() override;

  // Objects and ids.
  Acad::ErrorStatus addAcDbObject(AcDbObject* object);
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* object);
  // The id of a handle. With createIfNotFound an id is reserved for a
  // handle no object has yet (a forward reference while reading).
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound, const AcDbHandle& objHandle,
                                    Adesk::UInt32 xRefId = 0);
  AcDbHandle handseed() const;
  Acad::ErrorStatus setHandseed(const AcDbHandle& handle);
  Acad::ErrorStatus deepCloneObjects(const AcArray<AcDbObjectId>& objectIds, const AcDbObjectId& owner,
                                     AcDbIdMapping& idMap, bool deferXlation = false);
  Acad::ErrorStatus wblockCloneObjects(const AcArray<AcDbObjectId>& objectIds, const AcDbObjectId& owner,
                                       AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc,
                                       bool deferXlation = false);
  Acad::ErrorStatus audit(class AcDbAuditInfo* info);

  // Tables and dictionaries.
  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getUCSTable(AcDbUCSTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getDimStyleTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getViewportTable(AcDbViewportTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  // The application and view tables: those a drawing file brought (a new
  // drawing has none, eNullObjectId).
  Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getViewTable(AcDbViewTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLayoutDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getMaterialDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getScaleListDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
  AcDbObjectId blockTableId() const;
  AcDbObjectId layerTableId() const;
  AcDbObjectId linetypeTableId() const;
  AcDbObjectId textStyleTableId() const;
  AcDbObjectId UCSTableId() const;
  AcDbObjectId dimStyleTableId() const;
  AcDbObjectId viewportTableId() const;
  AcDbObjectId regAppTableId() const;
  AcDbObjectId viewTableId() const;
  AcDbObjectId namedObjectsDictionaryId() const;
  AcDbObjectId layoutDictionaryId() const;
  AcDbObjectId materialDictionaryId() const;
  AcDbObjectId scaleListDictionaryId() const;
  AcDbObjectId modelSpaceId() const;
  AcDbObjectId paperSpaceId() const;
  AcDbObjectId layerZero() const;
  AcDbObjectId byLayerLinetype() const;
  AcDbObjectId byBlockLinetype() const;
  AcDbObjectId continuousLinetype() const;
  AcDbObjectId byLayerMaterial() const;
  AcDbObjectId byBlockMaterial() const;
  AcDbObjectId globalMaterial() const;
  AcDbObjectId activeViewportId() const;

  // Header variables.
  bool tilemode() const;
  Acad::ErrorStatus setTilemode(bool tilemode);
  AcDb::UnitsValue insunits() const;
  Acad::ErrorStatus setInsunits(const AcDb::UnitsValue units);
  Adesk::Int16 luprec() const;
  Acad::ErrorStatus setLuprec(Adesk::Int16 precision);
  Adesk::Int16 lunits() const;
  Acad::ErrorStatus setLunits(Adesk::Int16 units);
  Adesk::Int16 aunits() const;
  Acad::ErrorStatus setAunits(Adesk::Int16 units);
  Adesk::Int16 auprec() const;
  Acad::ErrorStatus setAuprec(Adesk::Int16 precision);
  AcDb::MeasurementValue measurement() const;
  Acad::ErrorStatus setMeasurement(AcDb::MeasurementValue value);
  // The current annotation scale: a new object the caller deletes.
  AcDbAnnotationScale* cannoscale() const;
  Acad::ErrorStatus setCannoscale(AcDbAnnotationScale* scale);
  AcDbObjectId clayer() const;
  Acad::ErrorStatus setClayer(AcDbObjectId layerId);
  AcCmColor cecolor() const;
  Acad::ErrorStatus setCecolor(const AcCmColor& color);
  AcDbObjectId celtype() const;
  Acad::ErrorStatus setCeltype(AcDbObjectId linetypeId);
  double celtscale() const;
  Acad::ErrorStatus setCeltscale(double scale);
  double ltscale() const;
  Acad::ErrorStatus setLtscale(double scale);
  AcDb::LineWeight celweight() const;
  Acad::ErrorStatus setCelweight(AcDb::LineWeight weight);
  AcDbObjectId cmaterial() const;
  Acad::ErrorStatus setCmaterial(AcDbObjectId materialId);
  AcDbObjectId textstyle() const;
  Acad::ErrorStatus setTextstyle(AcDbObjectId styleId);
  AcDbObjectId dimstyle() const;
  Acad::ErrorStatus setDimstyle(AcDbObjectId styleId);
  AcGePoint3d ucsorg() const;
  AcGeVector3d ucsxdir() const;
  AcGeVector3d ucsydir() const;
  // Sets the user coordinate system; the axes must be perpendicular.
  Acad::ErrorStatus setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis);
  Adesk::Int16 saveproxygraphics() const;
  Acad::ErrorStatus setSaveproxygraphics(Adesk::Int16 saveIt);
  AcDbObjectId xrefBlockId() const;
  // Makes the database the drawing of an external reference: id is the
  // block record that attaches it in the host drawing (null: no reference).
  void setXrefBlockId(AcDbObjectId id);
  // The paper-space user coordinate system.
  AcGePoint3d pucsorg() const;
  AcGeVector3d pucsxdir() const;
  AcGeVector3d pucsydir() const;
  Acad::ErrorStatus setPucs(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis);
  // The current dimension-line colour (DIMCLRD), ByBlock by default.
  AcCmColor dimclrd() const;
  Acad::ErrorStatus setDimclrd(const AcCmColor& color);
  // Whether model viewports show every annotative object, whatever its
  // scales (on by default).
  bool annoAllVisible() const;
  Acad::ErrorStatus setAnnoAllVisible(bool allVisible);
  bool isPartiallyOpened() const { return false; }

  // Files.
  Acad::ErrorStatus getFilename(const ACHAR*& filename) const;
  const ACHAR* originalFileName() const;
  void setFilename(const ACHAR* filename);
  void setOriginalFileName(const ACHAR* filename);
  bool thumbnailBitmapInProgress() const;
  // Drawing files (platform/io). readDwgFile reads the platform's binary
  // drawing format and dxfIn ASCII DXF, both into a database made without
  // defaults (AcDbDatabase(false)); saveAs writes the binary format, dxfOut
  // DXF 2013 with every digit a real needs (precision is not used). On
  // failure plat::lastIoError() (io/drawingfile.h) names the file and the
  // place; what was read soundly stays in the database.
  Acad::ErrorStatus readDwgFile(const ACHAR* fileName);
  Acad::ErrorStatus saveAs(const ACHAR* fileName);
  Acad::ErrorStatus dxfIn(const ACHAR* dxfFilename, const ACHAR* logFilename = nullptr);
  Acad::ErrorStatus dxfOut(const ACHAR* fileName, int precision = 16);
  void setThumbnailBitmapInProgress(bool inProgress);

  // Undo and transactions.
  bool undoRecording() const;
  void disableUndoRecording(bool disable);
  AcDbTransactionManager* transactionManager() const;

  // Reactors.
  void addReactor(AcDbDatabaseReactor* reactor) const;
  void removeReactor(AcDbDatabaseReactor* reactor) const;

  AcDbObjectContextManager* objectContextManager() const;

  // Creation order of databases; ids sort by it first.
  Adesk::UInt64 serialNumber() const;

  struct Impl;
  Impl* impl() const { return mImpl.get(); }

private:
  std::unique_ptr<Impl> mImpl;
};
