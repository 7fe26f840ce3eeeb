#pragma once
// KRV_CWzqBric: the volume element of the finite-element model, a hexahedron
// of eight corner points, each carrying the number of a finite-element
// node, with an element number and a material number. Corners 0-1-2-3 form
// the first face, 4-5-6-7 the opposite one, corner k+4 lies opposite corner
// k. It draws its twelve edges (with a closed shell in hidden and shaded
// views), grips its corners and explodes into its six faces. It keeps node
// numbers only, no link to node objects.
#include "quilmar_export.h"

#include "KRV_CEntity.h"
#include "KRV_CWzqBase.h"
#include "krvrxuti_dbx.h"

#include "db/dbentity.h"
#include "ge/gepnt3d.h"
#include "rx/rxboiler.h"

class QUILMAR_EXPORT KRV_CWzqBric : public KRV_CWzqBase, public KRV_CEntity<AcDbEntity> {
public:
  ACRX_DECLARE_MEMBERS(KRV_CWzqBric);

  static constexpr Adesk::Int16 VER_BRIC = 1;
  static constexpr int NoOfCorners = 8;
  static constexpr Adesk::Int32 kEndMarker = 30071996;
  // Corner pairs of the twelve edges; an edge's index is its selection
  // marker.
  static const int kEdges[12][2];
  // The six faces as a shell face list: a count of 4, then four corners.
  static const Adesk::Int32 kFaceList[30];

  KRV_CWzqBric();
  ~KRV_CWzqBric() override;
  KRV_CWzqBric(const KRV_CWzqBric&) = delete;
  KRV_CWzqBric& operator=(const KRV_CWzqBric&) = delete;

  // Corners 0 to 7; another index is reported and changes or answers
  // nothing (point unchanged, number 0).
  void cornerPoint(int index, AcGePoint3d& point) const;
  void setCp(int index, const AcGePoint3d& point);
  int cornerPointNumber(int index) const;
  void setCpn(int index, int number);
  int elnr() const;
  void setElnr(int number);
  int matnr() const;
  void setMatnr(int number);
  Adesk::Int16 version() const;

  // Pre-processor element base.
  void check() const override;
  void infoEdit() override {}
  void acdb_assertReadEnabled() const override { assertReadEnabled(); }
  void acdb_assertWriteEnabled() override { assertWriteEnabled(); }
  virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& point, AcGePoint3d& closest, bool extend) const;

  // Host entity.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  void subList() const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& matrix) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;

private:
  static bool validCorner(int index);
  // The node of a moved corner would follow it; the brick holds no node
  // objects, so none is found and none changes.
  void updateNodeOfCorner(int index);

  Adesk::Int16 m_lVersion = VER_BRIC;
  AcGePoint3dArray m_cp;
  AcArray<Adesk::Int32> m_cpn;
  Adesk::Int32 m_nr = 0;
  Adesk::Int32 m_mat = 0;
  unsigned char m_reservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reservedByte};
};
