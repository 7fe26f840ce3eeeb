#pragma once
// The cross section of an alignment: the outline of the section as open
// polylines in section coordinates (offset from the axis, height), drawn
// upright at its insertion point and, with its copy flag, flat at its copy
// point; its cross falls, the ids of its axis, region and level marks.
#include "tekoralv_export.h"

#include "db/dbentity.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KRV_CV164CrSect;
class KRV_CV164StCrSect;

// A point record of a cross section in the project database; the module
// reads three of its fields.
struct ZTB_SECT_PPT {
  std::int32_t head[2] = {0, 0};
  std::int32_t number = 0;  // byte 8: point number
  std::int32_t pad = 0;
  float y = 0.0f;           // byte 16
  float z = 0.0f;           // byte 20
};
static_assert(offsetof(ZTB_SECT_PPT, number) == 8 && offsetof(ZTB_SECT_PPT, y) == 16 &&
                  offsetof(ZTB_SECT_PPT, z) == 20,
              "the project database's field positions");

// The companion application's editing interface of the class; only these
// operations are called, each with the entity first.
class TEKORALV_EXPORT KRV_CV164CrSect_PE_Impl {
public:
  virtual ~KRV_CV164CrSect_PE_Impl() = default;
  virtual Acad::ErrorStatus explode(const KRV_CV164CrSect* entity, AcDbVoidPtrArray& entitySet) = 0;
  virtual Acad::ErrorStatus getGripPoints(const KRV_CV164CrSect* entity, AcGePoint3dArray& gripPoints,
                                          AcDbIntArray& osnapModes, AcDbIntArray& geomIds) = 0;
  virtual Acad::ErrorStatus moveGripPointsAt(KRV_CV164CrSect* entity, const AcDbIntArray& indices,
                                             const AcGeVector3d& offset) = 0;
  virtual Acad::ErrorStatus transformBy(KRV_CV164CrSect* entity, const AcGeMatrix3d& xform) = 0;
  virtual Acad::ErrorStatus erase(KRV_CV164CrSect* entity, int erasing) = 0;
  virtual void list(const KRV_CV164CrSect* entity) = 0;
};

class TEKORALV_EXPORT KRV_CV164CrSect : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KRV_CV164CrSect);

  using Polyline = std::vector<AcGePoint2d>;

  KRV_CV164CrSect();
  KRV_CV164CrSect(const AcGePoint3d& insert, const AcGeVector3d& normal, double crossFallLeft, double crossFallRight,
                  AcDbObjectId regionId, AcDbObjectId axisId, double angle2Axis);
  KRV_CV164CrSect(KRV_CV164StCrSect* standard, double crossFallLeft, double crossFallRight);
  ~KRV_CV164CrSect() override = default;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Drawing and editing.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  void subList() const override;

  // The upright section and the flat second view; both answer 1.
  int worldDrawCsecPls(AcGiWorldDraw* worldDraw) const;
  int drawSecondViewOfCsec(AcGiWorldDraw* worldDraw) const;
  // The secondary-scale factor at a point of the current user system.
  double getNmForPoint(const AcGePoint3d& point) const;

  // 0 when the record's number follows the last one by 128 (the caller's
  // replacement point is taken), else 1 with (y, -z); either way the vertex
  // is appended and the number remembered.
  int importSTCSElem_101(ZTB_SECT_PPT record, Polyline& vertices, int& lastNumber, AcGePoint2d replacement);

  static KRV_CV164CrSect_PE_Impl* getProtExt() { return ms_pProtExt; }
  static void setProtExt(KRV_CV164CrSect_PE_Impl* ext) { ms_pProtExt = ext; }

  AcGePoint3d getPointInsert() const;
  AcGeVector3d getCsecNormal() const;
  double getCrossFallLeft() const;
  double getCrossFallRight() const;
  double getAngle2Axis() const;
  AcDbObjectId getRegionId() const;
  void setRegionID(const AcDbSoftPointerId& id);
  AcDbObjectId getAssAxisId() const;
  void setAxisId(const AcDbSoftPointerId& id);
  Adesk::UInt64 getNumberOfPolylines() { return m_polylines.size(); }
  size_t getCrSectVectorLength(size_t polyline) const { return m_polylines[polyline].size(); }
  AcGePoint2d& getVertexByIndex(size_t polyline, size_t vertex) { return m_polylines[polyline][vertex]; }
  double getNmRelationView() const;
  void setNmRelationView(double relation);
  int getBoolCopy() const;
  const AcGePoint3d& getPointCopy() const;
  void setPointCopy(AcGePoint3d point);
  Adesk::UInt64 getNumberOfLevelMarksSide() const;
  Adesk::UInt64 getNumberOfLevelMarksGround() const;

  // Filling by the creating application: the polylines, the copy flag and
  // the two level-mark lists.
  void setPolylines(const std::vector<Polyline>& polylines);
  void setBoolCopy(int copy);
  void setLevelMarks(const std::vector<AcDbObjectId>& ground, const std::vector<AcDbObjectId>& side);
  const std::vector<AcDbObjectId>& levelMarksGround() const { return m_levelMarksGround; }
  const std::vector<AcDbObjectId>& levelMarksSide() const { return m_levelMarksSide; }
  KRV_CV164StCrSect* standardCrossSection() const { return m_standard; }

private:
  AcGePoint3d m_insert;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  double m_crossFallLeft = 0.0;
  double m_crossFallRight = 0.0;
  double m_angle2Axis = 0.0;
  AcDbSoftPointerId m_regionId;
  AcDbSoftPointerId m_axisId;
  std::vector<Polyline> m_polylines;
  double m_nmRelationView = 1.0;
  Adesk::Int32 m_copy = 0;
  AcGePoint3d m_pointCopy;
  std::vector<AcDbObjectId> m_levelMarksSide;
  std::vector<AcDbObjectId> m_levelMarksGround;
  KRV_CV164StCrSect* m_standard = nullptr;

  static KRV_CV164CrSect_PE_Impl* ms_pProtExt;
};
