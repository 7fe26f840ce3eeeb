#pragma once
// The level mark: a symbol from a block of the drawing at the symbol base
// point, an optional stroke, an extension line to the reference point and
// a height text formatted from a dimension style. Its height comes from its
// chain (KRV_CHoehenKotenKette) or is an absolute value kept in the mark.
#include "tekoral_export.h"

#include "KRV_CMDIDataManager.h"
#include "krvrxuti_dbx.h"

#include "acstring.h"
#include "db/dbentity.h"
#include "db/dbline.h"
#include "db/dbmtext.h"
#include "db/dbsymtb.h"
#include "ge/gemat3d.h"
#include "win/cstring.h"

#include <cstdint>
#include <list>
#include <map>
#include <set>

class AcDbAnnotationScale;
class AcGiCommonDraw;
class KRV_CHoehenKotenKette;

class TEKORAL_EXPORT KRV_CHoehenKote : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KRV_CHoehenKote);

  // A direction as filed, any value of its 16 bits as a kind is (below).
  enum Richtung : Adesk::Int32 { kUnten = 0, kOben = 1 };
  // A kind as filed: a record may hold any value of its 16 bits, which the
  // mark keeps until its audit resets it.
  enum KotenArt : Adesk::Int32 { kRoh = 0, kFertig = 1, kHalbhalb = 2, kDraufsicht = 3, kUserDefined = 4 };
  enum SuppressSuperScript { kSetupChoice = 0, kFullStack = 1, kSmallStack = 2 };

  static const Adesk::Int32 ms_dUzurOvede;
  static constexpr Adesk::Int32 kCurrentVersion = 9;
  static KRV_CDocData<std::set<KRV_CHoehenKote*>> m_loadedLevelmarks;
  static KRV_CDocData<std::list<CString>> ms_userDefinedBlocks;
  // What the DWG reader of a file found missing in a mark, by the mark's id:
  // the reader adds nothing to the drawing while the file is read, so the
  // emergency chain and the layer of damaged marks are made afterwards: at
  // the drawing load for the working drawing, and as the reading ends for
  // any other drawing (one read aside, an external reference), which gets
  // no drawing-load message.
  enum ReadRepair : unsigned { kRepairChain = 1, kRepairDamaged = 2 };
  static KRV_CDocData<std::map<AcDbObjectId, unsigned>> ms_readRepairs;
  // The repairs queued for the working drawing.
  static void repairMarksAfterRead();
  // The repairs queued for the drawing, made while it is the working one.
  static void repairMarksAfterRead(AcDbDatabase* db);

  explicit KRV_CHoehenKote(KRV_CHoehenKotenKette* kette = nullptr);
  KRV_CHoehenKote(const KRV_CHoehenKote& other);
  KRV_CHoehenKote& operator=(const KRV_CHoehenKote& other);
  ~KRV_CHoehenKote() override;

  // ---- links and data
  void move(const AcGeVector3d& offset);
  KRV_CHoehenKotenKette* getKotenKette() const;
  KRV_CHoehenKotenKette* getKotenKetteForWrite() const;
  AcDbObjectId getKotenKettenId() const;
  void setKotenKette(const AcDbObjectId& chainId);
  AcDbDimStyleTableRecord* openDimStyle() const;
  AcGeMatrix3d getBlockTransform() const { return m_blockTransform; }
  Richtung direction() const;
  void direction(Richtung richtung);
  void setIamInXref();
  void renormalize() { m_renormalize = true; }
  bool renormalizeRequested() const { return m_renormalize; }
  static bool addUserDefinedBlock(const CString& name);
  static std::list<CString>& userDefinedBlocks();
  void check() const {}
  void normalizeChainReference() {}

  AcGeVector3d normal() const;
  void normal(const AcGeVector3d& n);
  AcGePoint3d refPoint() const;
  void refPoint(const AcGePoint3d& p);
  AcGePoint3d symbolBasePoint() const;
  void symbolBasePoint(const AcGePoint3d& p);
  AcGePoint3d textBasePoint() const;
  void textBasePoint(const AcGePoint3d& p);
  CString prefixText() const;
  void prefixText(const CString& text);
  CString suffixText() const;
  void suffixText(const CString& text);
  bool showHeight() const;
  void showHeight(bool on);
  bool showFirstExtensionSegment() const;
  void showFirstExtensionSegment(bool on);
  bool zeichneStrich() const;
  void zeichneStrich(bool on);
  bool turnText() const;
  void turnText(bool on);
  bool hoeheAbsolut() const;
  void hoeheAbsolut(bool on, double height);
  double absoluteHeight() const { return m_absoluteHeight; }
  double cachedHeight() const { return m_cachedHeight; }
  double secondaryScale() const { return m_secondaryScale; }
  double drawingScale() const { return m_drawingScale; }
  double symbolSize() const { return m_symbolSize; }
  AcGeMatrix3d symbolMatrix() const { return m_symbolMatrix; }
  AcDbObjectId symbolBlockId() const { return m_symbolBlockId; }
  AcGePoint3d refSideExtensionPoint() const { return m_refExtPoint; }
  AcGePoint3d symbolSideExtensionPoint() const { return m_symExtPoint; }
  bool refSideExtensionPointMoved() const { return m_refExtMoved != 0; }
  bool symbolSideExtensionPointMoved() const { return m_symExtMoved != 0; }
  bool userTextPosition() const { return m_userTextPos != 0; }
  int textAttachment() const { return m_textAttachment; }

  // ---- height text and dimension style
  void dimStyle(AcDbObjectId id);
  AcDbObjectId dimStyle() const;
  CString getDimStyleName() const;
  static int dimdecAdd(AcDbObjectId dimStyleId);
  static CString formatForLMMark(AcDbObjectId dimStyleId, double height, const CString& prefix,
                                 const CString& suffix, bool plusSign, SuppressSuperScript sss);
  double getHoehe(double& secondaryScale) const;

  // ---- kinds and symbol blocks
  KotenArt kind() const;
  void kind(KotenArt art);
  CString userDefinedBlock() const;
  void userDefinedBlock(const CString& name);
  CString kindToBlockname(KotenArt art) const;

  // ---- annotation scales
  bool annotative() const;
  void annotative(bool on);
  const std::set<std::int64_t>& getAnnoScales() const;
  void setAnnoScales(const std::set<std::int64_t>& scales);
  void addContext(std::int64_t id);
  void removeContext(std::int64_t id);
  bool hasContext(AcDbAnnotationScale* scale) const;
  const std::set<AcString>& recordedScaleNames() const { return m_recordedScaleNames; }
  void recordClonedAnnoScales(const std::set<AcString>& names);
  void attachClonedAnnoScales();
  static void handleAnnoScalesForDXF();
  CString lastSeenAnnoScale() const { return m_lastSeenAnnoScale; }
  double viewportScale() const;
  void viewportScale(double scale);
  void adjustToChangedScale();

  // ---- editing
  int infoEditMultiEnabled(const AcDbObjectIdArray& ids);
  bool initializeAttributes(bool& result, bool flag);
  void initializeAttributesFrom(const KRV_CHoehenKote& other);

  // ---- host overrides
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  void saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) override;

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
  void subViewportDraw(AcGiViewportDraw* mode) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subGetClassID(CLSID* id) const override;
  void subList() const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& m) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& subId, const Adesk::Boolean highlightAll) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;

private:
  friend class KRV_CLevelMarkContext;

  // Drawing (the piece routines draw into the context, or append new
  // entities to the array in explode mode).
  void commonDraw(AcGiCommonDraw* draw);
  void drawMark(AcGiCommonDraw* draw, bool explode, AcDbVoidPtrArray* entities);
  void drawSymbolLine(AcGiCommonDraw* draw, bool explode, AcDbVoidPtrArray* entities);
  void drawExtensionLine(AcGiCommonDraw* draw, bool explode, AcDbVoidPtrArray* entities);
  void drawSymbol(AcGiCommonDraw* draw, double factor, bool explode, AcDbVoidPtrArray* entities);
  void drawSymbolItemForProxy(AcGiCommonDraw* draw, AcDbEntity* item);
  void drawText(AcGiCommonDraw* draw, bool explode, AcDbVoidPtrArray* entities);
  void refreshMassstab();
  void setDisplayParameters(double factor);
  AcGeMatrix3d setGeometryOfBlock(double factor);
  AcGePoint3d getAndAdjustTextPos(double textHeight, bool flipped);
  Adesk::UInt16 lineColorIndex(const AcDbDimStyleTableRecord* dim) const;
  Adesk::UInt16 textColorIndex(const AcDbDimStyleTableRecord* dim) const;
  bool chainAxes(AcGeMatrix3d& align) const;

  // Kinds.
  void kindInternal(const CString& blockName);
  void ensureBlockId();
  AcDbObjectId blockOfKind() const;
  void getAndAdjustTextPosUserDefined(double textHeight, double sign, AcGeVector3d& offset,
                                      AcDbMText::AttachmentPoint& attachment);
  void lookUpKind();

  // Annotation scales.
  bool noDrawForAnnoScale(AcGiCommonDraw* draw) const;

  // Audit.
  bool auditAnno() const;
  void moveObjectToLayerForDamagedObjects();
  void createEmergencyChainObject();
  void markDamaged();
  void queueReadRepair(ReadRepair repair);
  static bool namesNoChainObject(AcDbObjectId mark);

  // Record.
  Acad::ErrorStatus dwgInBody(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOutBody(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInBody(AcDbDxfFiler* filer);
  Acad::ErrorStatus dxfOutBody(AcDbDxfFiler* filer) const;
  void readScaleNames(AcDbDwgFiler* filer, AcDb::FilerType type, Adesk::UInt32 count);

  void* operator new[](size_t) noexcept { return nullptr; }
  void operator delete[](void*) {}

  // What the audit looks at in every mark lies together at the front: an
  // audit of a long chain reads it from memory mark by mark.
  AcDbObjectId m_chainId;
  AcDbObjectId m_dimStyleId;
  AcDbObjectId m_symbolBlockId;
  Adesk::Int32 m_direction = 0;
  Adesk::Int32 m_kind = 0;
  Adesk::Int32 m_annotative = 0;
  AcGeVector3d m_normal;
  AcGePoint3d m_symbolBasePoint;
  AcGePoint3d m_bezugsPunkt;
  AcGePoint3d m_textBasePoint;
  Adesk::Int32 m_userTextPos = 0;
  CString m_prefixText;
  CString m_suffixText;
  Adesk::Int32 m_showHeight = 1;
  CString m_userDefinedBlock;
  double m_drawingScale = 0.0;
  // A new mark's secondary-scale factor: no secondary scale.
  static constexpr double kNewSecondaryScale = 1.0;
  double m_secondaryScale = kNewSecondaryScale;
  Adesk::Int32 m_zeichneStrich = 1;
  Adesk::Int32 m_showFirstExtSeg = 1;
  AcGePoint3d m_refExtPoint;
  Adesk::Int32 m_refExtMoved = 0;
  AcGePoint3d m_symExtPoint;
  Adesk::Int32 m_symExtMoved = 0;
  Adesk::Int32 m_hoeheAbsolut = 0;
  mutable double m_absoluteHeight = 0.0;
  mutable double m_cachedHeight = 0.0;
  double m_viewportScale = 1.0;
  // Computed by the drawing from the dimension style; a mark drawn without
  // one keeps this size.
  double m_symbolSize = 1.0;
  Adesk::Int32 m_textAttachment = 8;
  AcGeMatrix3d m_symbolMatrix;
  AcGeMatrix3d m_blockTransform;
  bool m_renormalize = false;
  bool m_inXref = false;
  mutable CString m_lastSeenAnnoScale;
  std::set<std::int64_t> m_annoScales;
  std::set<AcString> m_recordedScaleNames;
  AcDbLine m_strokeLine;
  AcDbLine m_extLine1;
  AcDbLine m_extLine2;
  AcDbLine m_extLine3;
  AcDbMText m_text;
  Adesk::Int32 m_turnText = 0;
  KRV_CBinaryChunk<Adesk::Int32> m_turnTextChunk;
};
