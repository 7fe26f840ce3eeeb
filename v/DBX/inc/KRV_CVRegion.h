/*
 * Declares a drawing entity that keeps its own name, points and cross-section name together with
 * links to other objects, and the abstract interface another application can register for it. The
 * registration is one static pointer, so all regions in the process share the same implementation.
 * The axis, the cross section, the solids and the named axes are held as object ids, so the region
 * refers to these objects and does not own them. The overrides are the hooks through which the
 * host files, draws, snaps to, erases, transforms and lists a region.
 */
#pragma once
// The region of an alignment between two stations: two bracket marks
// across the axis labelled with the region's name, the standard cross
// section in force there, its solids and its named horizontal and vertical
// axes.
#include "tekoralv_export.h"

#include "db/dbentity.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "gi/gitextstyle.h"
#include "win/cstring.h"

#include <map>
#include <vector>

class KRV_CVRegion;

// No enumerator is named, so values come from casts such as KRVV_REGION_TYP(0); the fixed
// underlying type lets the enum hold any int.
enum KRVV_REGION_TYP : int {};

// The companion application's interface of the region; the region calls
// transform, erase and list.
class TEKORALV_EXPORT KRV_CVRegion_PE_Impl {
public:
  virtual ~KRV_CVRegion_PE_Impl() = default;
  virtual Acad::ErrorStatus transformBy(KRV_CVRegion* region, const AcGeMatrix3d& xform) = 0;
  // Pure virtual like its neighbours, so an implementation has to define it as well; removing or
  // moving it would shift the virtual table slots that separately built modules rely on.
  virtual Acad::ErrorStatus reserved(KRV_CVRegion* region) = 0;
  virtual Acad::ErrorStatus erase(KRV_CVRegion* region, Adesk::Boolean erasing) = 0;
  virtual void list(const KRV_CVRegion* region) = 0;
};

class TEKORALV_EXPORT KRV_CVRegion : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KRV_CVRegion);

  using AxesMap = std::map<CString, AcDbSoftPointerId>;

  KRV_CVRegion();
  KRV_CVRegion(const AcDbSoftPointerId& axis, AcDbObjectId standardCrossSection);
  KRV_CVRegion(CString name, const AcDbSoftPointerId& axis);
  ~KRV_CVRegion() override = default;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  void subList() const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

  double getTextSize() const;
  void setTextSize(double size);
  static KRV_CVRegion_PE_Impl* getProtExt() { return ms_pProtExt; }
  // Stores the bare pointer and deletes nothing, so the registered object has to stay alive until
  // another pointer or null has been set.
  static void setProtExt(KRV_CVRegion_PE_Impl* ext) { ms_pProtExt = ext; }
  void scaleAffairs() {}
  void check() const {}

  const CString& getRegionName() const { return m_name; }
  void setRegionName(const CString& name);
  KRVV_REGION_TYP getRegionTyp() const { return m_typ; }
  void setRegionTyp(KRVV_REGION_TYP typ) { m_typ = typ; }
  void setNamePoint(const AcGePoint3d& point);
  AcGePoint3d getNamePoint() const { return m_namePoint; }
  AcGePoint3d getStartPoint() const;
  void setStartPoint(const AcGePoint3d& point);
  AcGePoint3d getPtRiwiTangenteStart() const;
  void setPtRiwiTangenteStart(const AcGePoint3d& point);
  AcGePoint3d getEndPoint() const;
  void setEndPoint(const AcGePoint3d& point);
  AcGePoint3d getPtRiwiTangenteEnd() const;
  void setPtRiwiTangenteEnd(const AcGePoint3d& point);
  AcDbObjectId getAssAxisId();
  const CString& getStCrSectName() const { return m_stcsName; }
  void setStCrSectName(const CString& name);
  AcDbObjectId getStcsId();
  void setStcsId(AcDbSoftPointerId id);
  // Returns a copy; changes to it reach the region only through set3dSolidIdVec.
  std::vector<AcDbObjectId> get3dSolidIdVec() const;
  void set3dSolidIdVec(const std::vector<AcDbObjectId>& ids);
  void setRegionModified(int modified);
  // Sorted by name with one id per name; the reference is valid only as long as the region is in
  // memory.
  const AxesMap& getAssHorAxesMap() const { return m_horAxes; }
  const AxesMap& getAssVertAxesMap() const { return m_vertAxes; }
  // Filling the axis maps (the companion application's side).
  AxesMap& horAxes() { return m_horAxes; }
  // Hands out the map itself without a call to assertWriteEnabled, so the region must already be
  // open for write when a caller changes it.
  AxesMap& vertAxes() { return m_vertAxes; }
  int getBClone() const { return m_clone; }
  void setBClone(int clone);
  int krviMachEnabled() { return 1; }

private:
  Acad::ErrorStatus osnapEnd(const AcGePoint3d& pickPoint, AcGePoint3dArray& snapPoints) const;

  CString m_name;
  KRVV_REGION_TYP m_typ = KRVV_REGION_TYP(0);
  AcGePoint3d m_namePoint;
  double m_reserved = 1.0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  AcGePoint3d m_start;
  AcGePoint3d m_startTangent;
  AcGePoint3d m_end;
  AcGePoint3d m_endTangent;
  AcDbSoftPointerId m_axisId;
  CString m_stcsName;
  AcDbSoftPointerId m_stcsId;
  std::vector<AcDbObjectId> m_solids;
  Adesk::Int32 m_modified = 0;
  // A style held by value inside the region, not an id of a text style record.
  AcGiTextStyle m_textStyle;
  AxesMap m_horAxes;
  AxesMap m_vertAxes;
  Adesk::Int32 m_clone = 0;

  static KRV_CVRegion_PE_Impl* ms_pProtExt;
};
