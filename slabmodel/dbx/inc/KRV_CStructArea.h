#pragma once
// KRV_CStructArea: a slab region of the slab model: a plate with number,
// support code, group and material numbers, element type, thicknesses,
// bedding, one dead and one live area load, a boundary of structural edges
// with optional edge properties, an optional external surface and the loads
// attached to it. A multi-line text entity whose text is the area's name;
// it draws nothing. Editing that needs a user interface is forwarded to the
// extensions companion modules register.
#include "tasvine_export.h"

#include "KRV_CStructBound.h"
#include "KRV_CStructElem.h"
#include "KRV_CWzqElementWithLoads.h"

#include "KRV_CEntity.h"
#include "krvrxuti_dbx.h"

#include "db/dbmtext.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"

#include <string>

class AcDbAuditInfo;
class AcDbExtents;
class AcDbPolygonMesh;
class AcGiWorldDraw;
class KRV_CStructArea;

// Set from outside; the area forwards its explode and its load geometry.
class TASVINE_EXPORT KRV_CStructAreaRx {
public:
  virtual ~KRV_CStructAreaRx();
  virtual Acad::ErrorStatus explode(const KRV_CStructArea* area, AcDbVoidPtrArray& entities) = 0;
  virtual void updateLoadGeometry(KRV_CStructArea* area) = 0;
};

class TASVINE_EXPORT KRV_CStructArea : public KRV_CEntity<AcDbMText>,
                                       public KRV_CStructBound,
                                       public KRV_CStructElem,
                                       public KRV_CWzqElementWithLoads {
public:
  ACRX_DECLARE_MEMBERS(KRV_CStructArea);

  // The last Int32 of every DWG record from version 4 on.
  static constexpr Adesk::Int32 kEndValue = 0x5EA4E128;

  KRV_CStructArea();
  ~KRV_CStructArea() override;
  KRV_CStructArea(const KRV_CStructArea&) = delete;
  KRV_CStructArea& operator=(const KRV_CStructArea&) = delete;

  static KRV_CStructAreaRx* getProtExt();
  static void setProtExt(KRV_CStructAreaRx* protExt);
  static KRV_CStructAreaRx* ms_pProtExt;

  // ---- data
  double GetThickness() const;
  // Sets the thickness and the four directional thicknesses.
  void SetThickness(double thickness);
  long GetITP() const;
  void SetITP(long type);
  long GetNOG() const { return m_nog; }
  long GetNOM() const { return m_nom; }
  void SetNOM(long material);
  long GetNOR() const { return m_nor; }
  void SetNOR(long material);
  double GetCB() const { return m_cb; }
  void SetCB(double bedding);
  double GetCQ() const { return m_cq; }
  void SetCQ(double bedding);
  long DeadLc() const { return m_deadLc; }
  double DeadLoad() const { return m_deadLoad; }
  double DeadTemp() const { return m_deadTemp; }
  long LiveLc() const { return m_liveLc; }
  double LiveLoad() const { return m_liveLoad; }
  double LiveTemp() const { return m_liveTemp; }
  int IsCoon() const { return m_coon; }
  void SetCoon(int coon) { m_coon = coon; }
  bool hasExtSurface() const { return !m_extSurface.isNull(); }
  AcDbObjectId idExtSurface() const { return m_extSurface; }
  void setExtSurfaceId(AcDbObjectId id) { m_extSurface = id; }
  void setShowLocalCS(bool show) { m_showLocalCS = show; }
  double thicknessX() const { return m_tx; }
  double thicknessY() const { return m_ty; }
  double thicknessXY() const { return m_txy; }
  double thicknessD() const { return m_td; }
  Adesk::Int32 chunkValue() const { return m_chunkValue; }
  Adesk::Int32 coonInteger() const { return m_coonInteger; }

  // The text up to its first paragraph break, at most 32 characters.
  std::wstring GetName1() const;
  // x the text's direction, z the negated z axis of its coordinate system,
  // y = z × x; the origin is the text's location.
  void GetLocalSystem(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, AcGePoint3d& origin) const;
  void GetLocalSystem(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const;
  void Dump() const;
  // One closed polyline per loop: loopStarts holds the first point of each
  // loop and, last, the end of the points. The last polyline's answer.
  static bool worldDrawEdges(AcGiWorldDraw* worldDraw, const AcArray<AcGePoint3d>& points,
                             const AcArray<int>& loopStarts);
  static bool worldDrawFacets(AcGiWorldDraw*, const AcArray<AcGePoint3d>&, const AcArray<int>&) { return true; }
  void visualizeLocalCS(AcGiWorldDraw*) const {}
  // Without an extension status 2, the extents untouched.
  virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents);

  // ---- host entity
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;
  void subList() const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& matrix) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

  // ---- structural element base
  void acdb_assertWriteEnabled() const override;
  void acdb_assertReadEnabled() const override;
  Adesk::Boolean acdb_isWriteEnabled() const override;
  void Info() const override;
  void InfoList(int wideLabels) const override;
  // An empty name leaves the name as it is.
  void SetName(const std::wstring& name) override;

  // ---- loads base
  void acdb_assertWriteEnabled() override { assertWriteEnabled(); }
  Adesk::Boolean acdb_isReadEnabled() const override { return isReadEnabled(); }
  Acad::ErrorStatus acdb_close() override { return close(); }
  AcDbObjectId acdb_id() const override { return objectId(); }
  void infoEdit() override {}
  void updateLoadGeometry() override;

private:
  Acad::ErrorStatus readDwgRecord(AcDbDwgFiler* filer);
  Acad::ErrorStatus readDxfRecord(AcDbDxfFiler* filer);
  void afterRead();

  Adesk::Int32 m_nog = 0;
  Adesk::Int32 m_nom = 1;
  Adesk::Int32 m_nor = 2;
  Adesk::Int32 m_itp = 7;
  double m_thickness = 0.2;
  double m_tx = 0.2;
  double m_ty = 0.2;
  double m_txy = 0.2;
  double m_td = 0.2;
  double m_cb = 0.0;
  double m_cq = 0.0;
  Adesk::Int32 m_deadLc = 0;
  double m_deadLoad = 0.0;
  double m_deadTemp = 0.0;
  Adesk::Int32 m_liveLc = 0;
  double m_liveLoad = 0.0;
  double m_liveTemp = 0.0;
  AcDbObjectId m_extSurface;
  Adesk::Int32 m_chunkValue = 0;
  KRV_CBinaryChunk<Adesk::Int32> m_chunkFiler{&m_chunkValue};
  Adesk::Boolean m_coon = 0;
  Adesk::Int32 m_coonInteger = 0;
  bool m_showLocalCS = false;
};

// The size of a polygon mesh (its surface densities when it is no simple
// mesh) and the positions of its vertices other than control vertices.
TASVINE_EXPORT bool krvi_scanMesh(const AcDbPolygonMesh* mesh, int& n, int& m, AcArray<AcGePoint3d>& points);
