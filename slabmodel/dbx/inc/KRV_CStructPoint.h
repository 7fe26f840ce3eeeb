#pragma once
// KRV_CStructPoint: a point of the slab model, a column or point support at
// a position with its own local coordinate system: column dimensions, two
// column supports, four elastic supports, project-database records and the
// loads attached to it. It draws nothing and offers its position as its
// only grip and snap point; explode, erase and audit go to extensions set
// from outside.
#include "tasvine_export.h"

#include "KRV_CColumnSup.h"
#include "KRV_CStructElem.h"

#include "KRV_CEntity.h"
#include "KRV_CWzqElementWithLoads.h"
#include "krvrxuti_dbx.h"

#include "db/dbentity.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"

class KRV_CStructPoint;
class AcGiWorldDraw;

// The editing extension of points, set by a companion application.
class TASVINE_EXPORT KRV_CStructPointRx {
public:
  virtual ~KRV_CStructPointRx();
  virtual Acad::ErrorStatus explode(const KRV_CStructPoint* point, AcDbVoidPtrArray& entitySet) = 0;
};

// Project-database records kept and filed whole.
struct tagZTB_GPT_KIN {
  Adesk::Int32 field[9] = {11, 0, 0, 0, 0, 0, 0, 0, 0};
};
struct tagZTB_GPT_HPI {
  Adesk::Int32 kind = 6;
  Adesk::Int32 field2 = 0;
  Adesk::Int32 field3 = 0;
  float factor = 1.0f;
  Adesk::Int32 field5 = 0;
  Adesk::Int32 field6 = 0;
  Adesk::Int32 field7 = 0;
};
static_assert(sizeof(tagZTB_GPT_KIN) == 36 && sizeof(tagZTB_GPT_HPI) == 28, "record sizes of the project database");

class TASVINE_EXPORT KRV_CStructPoint : public KRV_CEntity<AcDbEntity>,
                                        public KRV_CStructElem,
                                        public KRV_CWzqElementWithLoads {
public:
  ACRX_DECLARE_MEMBERS(KRV_CStructPoint);

  // The record's end value.
  static constexpr Adesk::Int32 kEndValue = 0x53545054;

  // The point chunk record, filed as one 24-byte binary chunk.
  struct PointChunk {
    Adesk::Int32 parentEntityNr = 0;
    Adesk::Int32 createMacro = 0;
    Adesk::Int32 checkParent = 1;
    Adesk::UInt8 upperRectangular = 1;
    Adesk::UInt8 lowerRectangular = 1;
    Adesk::UInt8 padding[2] = {0, 0};
    Adesk::Int32 upperPresent = 0;
    Adesk::Int32 lowerPresent = 0;
  };
  static_assert(sizeof(PointChunk) == 24, "point chunk layout");

  KRV_CStructPoint();
  // The angle and the vector are not used.
  KRV_CStructPoint(const AcGePoint3d& position, double, const AcGeVector3d&);
  ~KRV_CStructPoint() override;
  KRV_CStructPoint(const KRV_CStructPoint&) = delete;
  KRV_CStructPoint& operator=(const KRV_CStructPoint&) = delete;

  static KRV_CStructPointRx* getProtExt();
  static void setProtExt(KRV_CStructPointRx* protExt);
  static KRV_CStructPointRx* ms_pProtExt;

  // Geometry; the setters assert write access also during undo.
  AcGePoint3d position() const;
  void setPosition(const AcGePoint3d& position);
  AcGeMatrix3d transformation() const;
  // Stored unchanged.
  void setTransformation(const AcGeMatrix3d& matrix);
  AcGeVector3d xAxis() const;
  AcGeVector3d yAxis() const;
  AcGeVector3d normal() const;
  // Each re-derives the other two axes.
  void setXAxis(const AcGeVector3d& axis);
  void setYAxis(const AcGeVector3d& axis);
  void setNormal(const AcGeVector3d& axis);

  // The value setters change nothing while an undo or redo runs.
  double getRX() const;
  void setRX(double value);
  double getRY() const;
  void setRY(double value);
  double getBX() const;
  void setBX(double value);
  double getBY() const;
  void setBY(double value);
  double getBX1() const;
  void setBX1(double value);
  double getBY1() const;
  void setBY1(double value);
  double getBX2() const;
  void setBX2(double value);
  double getBY2() const;
  void setBY2(double value);
  double slabThickness() const;
  double GetDepth() const;
  void SetDepth(double value);
  int getForm() const;
  void setForm(int form);
  const KRV_CColumnSup& getOben() const;
  void setOben(const KRV_CColumnSup& support);
  const KRV_CColumnSup& getUnten() const;
  void setUnten(const KRV_CColumnSup& support);
  const KRV_CElasticSupport& getElasticX() const;
  void setElasticX(const KRV_CElasticSupport& support);
  const KRV_CElasticSupport& getElasticY() const;
  void setElasticY(const KRV_CElasticSupport& support);
  const KRV_CElasticSupport& getElasticZ() const;
  void setElasticZ(const KRV_CElasticSupport& support);
  const KRV_CElasticSupport& getElasticConstr() const;
  void setElasticConstr(const KRV_CElasticSupport& support);
  int getHasSpecialConstraint() const;
  void setHasSpecialConstraint(int flag);
  const tagZTB_GPT_KIN& getZtbGptKin() const;
  void setZtbGptKin(const tagZTB_GPT_KIN& record);
  int getHasHalfSpacePiles() const;
  void setHasHalfSpacePiles(int flag);
  const tagZTB_GPT_HPI& getZtbGptHpi() const;
  void setZtbGptHpi(const tagZTB_GPT_HPI& record);
  int GetParentEntityNr() const;
  void SetParentEntityNr(int number);
  int getCreateMacro() const;
  void setCreateMacro(int macro);
  bool GetCheckParent() const;
  void SetCheckParent(bool check);
  void setShowLocalCS(bool show) { m_showLocalCS = show; }

  // BX and BY; 1 when both differ from 0, else 0.
  int GetSupportDims(double& bx, double& by) const;
  // Names this point after the other's kind and copies its support code,
  // dimensions and local system.
  void SetPropW(const KRV_CStructPoint* other);
  void Dump() const;
  // Rows of count + 1 points: outlines, and one shell over all of them.
  int worldDrawEdges(AcGiWorldDraw* worldDraw, int count, const AcGePoint3dArray& points) const;
  int worldDrawFacets(AcGiWorldDraw* worldDraw, int count, const AcGePoint3dArray& points) const;
  // Disabled: raises a debug assertion.
  void wdrawPoints(AcGePoint3dArray& points, double, double, double) const;
  void visualizeLocalCS(AcGiWorldDraw*) const {}

  // Structural element base.
  void acdb_assertWriteEnabled() const override;
  void acdb_assertReadEnabled() const override;
  Adesk::Boolean acdb_isWriteEnabled() const override;
  void Info() const override;
  void InfoList(int wideLabels) const override;
  // Loads base.
  void acdb_assertWriteEnabled() override;
  Adesk::Boolean acdb_isReadEnabled() const override;
  Acad::ErrorStatus acdb_close() override;
  AcDbObjectId acdb_id() const override;
  void infoEdit() override {}

  // Host entity.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;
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

private:
  void setAxes(const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z);
  // The column supports' flags copied into the point chunk record, which
  // both writers file.
  void refreshChunk() const;
  void systemFromAxes(const AcGeVector3d& x, const AcGeVector3d& y);
  void systemFromAngle(double degrees, const AcGeVector3d& normal);
  template <class T>
  void setValue(T& member, const T& value);

  AcGePoint3d m_position;
  AcGeMatrix3d m_system;
  double m_rx = 0.0;
  double m_ry = 0.0;
  double m_bx = 0.0;
  double m_by = 0.0;
  double m_bx1 = 0.0;
  double m_by1 = 0.0;
  double m_bx2 = 0.0;
  double m_by2 = 0.0;
  double m_slabThickness = 0.0;
  double m_depth = 0.0;
  double m_legacy[3] = {0.0, 0.0, 0.0};
  Adesk::Int32 m_form = 0;
  KRV_CColumnSup m_oben{true};
  KRV_CColumnSup m_unten{true};
  KRV_CElasticSupport m_elasticX{KRV_CElasticSupport::kLocalX};
  KRV_CElasticSupport m_elasticY{KRV_CElasticSupport::kLocalY};
  KRV_CElasticSupport m_elasticZ{KRV_CElasticSupport::kLocalZ};
  Adesk::Int32 m_hasSpecialConstraint = 0;
  tagZTB_GPT_KIN m_kin;
  Adesk::Int32 m_hasHalfSpacePiles = 0;
  tagZTB_GPT_HPI m_hpi;
  KRV_CElasticSupport m_elasticConstr{KRV_CElasticSupport::kConstraint};
  PointChunk m_chunk;
  KRV_CBinaryChunk<PointChunk> m_chunkIo{&m_chunk};
  bool m_showLocalCS = false;
};

// The three axes of the point's local coordinate system.
TASVINE_EXPORT void GetLocalSystem(const KRV_CStructPoint* point, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z);
