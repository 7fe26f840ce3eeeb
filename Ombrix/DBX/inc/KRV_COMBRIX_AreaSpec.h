#pragma once
// The carpet area entity `KRV_COMBRIX_AreaSpec`: an entity holding a reinforcement area that
// carpets are made from, with its display switches per layer and direction
// and its link to a finite-element object.
#include "KRV_COMBRIX_Area.h"
#include "KRV_COMBRIX_PaperSpaceDefinition.h"
#include "KRV_CRightClick.h"
#include "ombrix_export.h"

#include "krvrxuti_dbx.h"

#include "db/dbentity.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "rx/rxboiler.h"

class OMBRIX_EXPORT KRV_COMBRIX_AreaSpec : public AcDbEntity, public KRV_CRightClick {
public:
  ACRX_DECLARE_MEMBERS(KRV_COMBRIX_AreaSpec);
  static const Adesk::Int32 ms_dUzurOvede;

  KRV_COMBRIX_AreaSpec() : KRV_COMBRIX_AreaSpec(CString(), false) {}
  KRV_COMBRIX_AreaSpec(const CString& concreteMaterial, bool usesOldAreas)
      : KRV_COMBRIX_AreaSpec(AcGeMatrix3d::kIdentity, concreteMaterial, usesOldAreas)
  {
  }
  KRV_COMBRIX_AreaSpec(const AcGeMatrix3d& coordSystem, const CString& concreteMaterial, bool usesOldAreas)
      : m_coordSystem(coordSystem), m_area(concreteMaterial, AcDbObjectId()), m_usesOldAreas(usesOldAreas),
        m_chunk(&m_reserved)
  {
  }
  // Takes every value of the other entity; the reserved byte's chunk stays
  // bound to this entity's byte.
  KRV_COMBRIX_AreaSpec& operator=(const KRV_COMBRIX_AreaSpec& other);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  void infoEdit() override {}

  KRV_COMBRIX_Area& area() { return m_area; }
  const KRV_COMBRIX_Area& area() const { return m_area; }
  KRV_COMBRIX_Area* areaPtr() { return &m_area; }
  const KRV_COMBRIX_Area* areaPtr() const { return &m_area; }
  void setConcreteMaterial(const CString& material) { m_area.setConcreteMaterial(material); }
  // Deleting from the held area: the first reinforcement area equal to the
  // given one (never one made from finite-element results), a reinforcement
  // area by its marker (30000 + index), a hole by its marker (29000 +
  // index). A marker the area does not know changes nothing.
  void deleteArea(const KRV_COMBRIX_Area::ReinforcementArea& area);
  void deleteArea(int marker);
  void deleteHole(int marker);
  AcGeMatrix3d coordSystem() const { return m_coordSystem; }
  AcDbObjectId getFEObject() const { return m_feObject; }
  Adesk::UInt32 getFEFactor() const { return m_feFactor; }
  bool isFromFE() const { return m_feObject.isValid(); }
  bool usesOldAreas() const { return m_usesOldAreas; }
  AcGePoint3d feSelPoint() const { return m_feSelPoint; }
  bool showsLowerXsi() const { return m_showLowerXsi; }
  bool showsUpperEta() const { return m_showUpperEta; }

  void setTransform(const AcGeMatrix3d& coordSystem) { m_coordSystem = coordSystem; }
  void show(bool lowerXsi, bool lowerEta, bool upperXsi, bool upperEta)
  {
    m_showLowerXsi = lowerXsi;
    m_showLowerEta = lowerEta;
    m_showUpperXsi = upperXsi;
    m_showUpperEta = upperEta;
  }
  void showInModelSpace(bool show) { m_showInModelSpace = show; }
  void setFEObject(AcDbObjectId id) { m_feObject = id; }
  void setFEFactor(Adesk::UInt32 factor) { m_feFactor = factor; }
  void setFESelPoint(const AcGePoint3d& point) { m_feSelPoint = point; }

protected:
  // The entity carries data only: it draws no geometry, has no grips, snap
  // points or extents, and keeps its place when the host moves it.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override { return Adesk::kFalse; }
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsMarker, const AcGePoint3d& pick,
                                      const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& points,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
  void subList() const override;

private:
  // Whether the viewport's record shows one of the layers and directions
  // the entity is switched on for; record becomes that record.
  bool showMe(AcDbObjectId viewportId, KRV_COMBRIX_PaperSpaceDefinition::Def& record) const;

  AcGeMatrix3d m_coordSystem;
  KRV_COMBRIX_Area m_area;
  bool m_showLowerXsi = true;
  bool m_showLowerEta = true;
  bool m_showUpperXsi = true;
  bool m_showUpperEta = true;
  bool m_showInModelSpace = false;
  Adesk::UInt32 m_feFactor = 0;
  AcDbObjectId m_feObject;
  AcGePoint3d m_feSelPoint;
  bool m_usesOldAreas = false;
  unsigned char m_reserved = 0;
  KRV_CBinaryChunk<unsigned char> m_chunk;
};
