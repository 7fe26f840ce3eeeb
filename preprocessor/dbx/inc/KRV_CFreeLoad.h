#pragma once
// KRV_CFreeLoad: the abstract base of the free single, line, area and volume
// loads: load case, group, load-type code, texts, reference type, flags and
// the owner of an attached load. Its record part comes first in the DWG and
// DXF record of every free load. The hooks below tell an outside
// application when an attached load is erased or unerased.
#include "KRV_CWzqLoadBase.h"
#include "krvgutildbx.h"  // LoadNature, the kind of a free load
#include "krvrxuti_dbx.h"
#include "marvexon_export.h"

#include "KRV_CEntity.h"

#include "db/dbentity.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"

#include <string>
#include <vector>

class AcDbIdMapping;
class AcGiCommonDraw;
class AcGiWorldDraw;

// One load point: its position in drawing coordinates and its load value.
struct MARVEXON_EXPORT KRV_CLoadPnt {
  AcGePoint3d point;
  double m_dLoadValue = 0.0;
};

using KRV_CLoadPntVec = std::vector<KRV_CLoadPnt>;

// Hooks that remove a load from (unlink) or add it to (link) the structural
// element `elementId`; null unless an outside application sets them.
using KRV_LoadElementLinkFn = Acad::ErrorStatus (*)(const AcDbObjectId& elementId, const AcDbObjectId& loadId);
extern MARVEXON_EXPORT KRV_LoadElementLinkFn g_unlinkLoadFromStElem;
extern MARVEXON_EXPORT KRV_LoadElementLinkFn g_linkLoadToStElem;

// The filled arrow head of a load at `tip`, with its rim lines in colour 7.
MARVEXON_EXPORT void krvg_arrowHead(const AcGePoint3d& tip, const AcGeVector3d& a, const AcGeVector3d& b,
                                    const AcGeVector3d& c, AcGiWorldDraw* draw, const wchar_t* layer, double size);
// Kept for its interface: computes no points and answers 1.0.
MARVEXON_EXPORT double krvg_calcVerts(AcGePoint3d points[9], const AcGePoint3d& pt, const AcGeVector3d& a,
                                      const AcGeVector3d& b, const AcGeVector3d& c, const wchar_t* layer,
                                      double size);

class MARVEXON_EXPORT KRV_CFreeLoad : public KRV_CWzqLoadBase, public KRV_CEntity<AcDbEntity> {
public:
  ACRX_DECLARE_MEMBERS(KRV_CFreeLoad);

  static constexpr Adesk::Int32 kVersion = 8;
  static constexpr Adesk::Int32 kEndMarker = 30071996;
  static constexpr const wchar_t* kDxfSubclass = L"KRV_CFreeLoad";

  ~KRV_CFreeLoad() override = 0;

  // The concrete load calls these first.
  void check() const override = 0;
  void infoEdit() override;
  void acdb_assertReadEnabled() const override = 0;
  void acdb_assertWriteEnabled() override = 0;
  // Takes over the free-load properties of another free load; nothing
  // while an undo or redo runs or when `other` is no free load.
  void copyPropertiesFrom(const KRV_CWzqLoadBase& other) override;
  virtual void info() const = 0;
  // Clones through the host and gives the clone this load's free-load
  // properties and owner. `entity` is not used.
  using KRV_CEntity<AcDbEntity>::deepClone;
  virtual Acad::ErrorStatus deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap, int isPrimary,
                                      const AcDbEntity* entity) const;
  virtual void commonDraw(AcGiCommonDraw* draw);
  virtual int getIsUdl() const = 0;
  virtual KRV_CLoadPntVec getLoadPntVec() const = 0;
  virtual void setIsUdl(int isUdl) = 0;
  virtual void setLoadPntVec(const KRV_CLoadPntVec& points) = 0;
  // "E" single, "L" line, "B" area, "V" volume load.
  virtual std::wstring getLayerNamePrefix() const = 0;
  virtual LoadNature getLoadNature() const = 0;

  long getLoadcase() const;
  void setLoadCase(long loadcase);
  long getGroupNb() const;
  void setGroupNb(long group);
  long getLoadType() const;
  void setLoadType(long loadType);
  std::wstring getStrLayer() const;
  void setstrLayer(const std::wstring& text);
  // The mnemonic of the stored load-type text: what stands before its
  // first " - "; empty for "Varies" and for a text without the separator.
  std::wstring getLoadTypeText() const;
  void setstrLoadType(const std::wstring& text);
  const std::wstring& getLoadName() const;
  void setLoadName(const std::wstring& name);
  void setArrowSize(double size);
  long getRefType() const;
  void setRefType(long refType);
  Adesk::Int32 getbSimpleRep() const;
  void setbSimpleRep(bool simple);
  double getWidth() const;
  void setWidth(double width);
  int getIsFreeLoad() const;
  void setIsFreeLoad(int isFree);
  AcDbObjectId getOwnerId() const;
  void setOwnerElId(const AcDbObjectId& id);
  void setLayer4Entity();

  // Draws the filled arrow head on the entity's layer.
  void krvg_arrowHead(const AcGePoint3d& tip, const AcGeVector3d& a, const AcGeVector3d& b, const AcGeVector3d& c,
                      AcGiWorldDraw* draw, double size) const;

  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override = 0;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override = 0;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override = 0;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override = 0;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override = 0;
  using KRV_CEntity<AcDbEntity>::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick,
                                      const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& points,
                                      AcDbIntArray& geomIds) const override = 0;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override = 0;
  using KRV_CEntity<AcDbEntity>::subGetGripPoints;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override = 0;
  using KRV_CEntity<AcDbEntity>::subMoveGripPointsAt;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override = 0;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override = 0;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override = 0;

protected:
  KRV_CFreeLoad();

  // True for gravity, global and projected forces and global moments.
  bool loadIsGlobal() const;
  bool showSimpleRep() const;
  // Old records of displacement, strain, rotation, curvature and prestress
  // loads held their values 1000 times larger: divides them when `convert`.
  void onPostReadIn(bool convert);
  // The outline of a projected load between its lower and upper points,
  // hidden-line type.
  void drawDashedLines(AcGiWorldDraw* draw, const KRV_CLoadPntVec& lower, const KRV_CLoadPntVec& upper) const;
  AcDbObjectId getTextStyle() const;
  // Kept for their interface only.
  void calcArrowDirVec(AcGeVector3d& v, double x) const;
  void getDbKSVecs(AcGeVector3d& a, AcGeVector3d& b, AcGeVector3d& c) const;
  void getOrientationOfGravity(AcGeVector3d& v, double x) const;
  double calcVerts(AcGePoint3d points[9], const AcGePoint3d& pt, const AcGeVector3d& a, const AcGeVector3d& b,
                   const AcGeVector3d& c, double size) const;

private:
  // The owner element read: an entity of the drawing read, none otherwise.
  void takeOwnerElement();
  bool convertsOldValue() const;
  void onPostReadFixPt(bool convert, KRV_CLoadPnt& point) const;
  void onPostReadFixPt(bool convert, KRV_CLoadPntVec& points) const;
  void onPostReadFixValue(bool convert, double& value) const;

  unsigned char m_reserved = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reserved};
  Adesk::Int32 m_iLoadcase = 1;
  Adesk::Int32 m_iGroupNb = 0;
  Adesk::Int32 m_iLoadType = 10;
  std::wstring m_strLayer;
  std::wstring m_strLoadType;
  std::wstring m_strLoadName;
  double m_dArrowSize = 0.0;
  Adesk::Int32 m_iRefType = -999;
  Adesk::Int32 m_bSimpleRep = 0;
  double m_dWidth = 0.0;
  Adesk::Int32 m_bIsFreeLoad = 1;
  AcDbObjectId m_ownerElId;
};
