#pragma once
// The carpet area entity `KRV_COMBRIX_AreaSpec`: an entity holding a reinforcement area that
// carpets are made from, with its display switches per layer and direction
// and its link to a finite-element object.
#include "KRV_COMBRIX_Area.h"
#include "ombrix_export.h"

#include "krvrxuti_dbx.h"

#include "db/dbentity.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "rx/rxboiler.h"

class OMBRIX_EXPORT KRV_COMBRIX_AreaSpec : public AcDbEntity {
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

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  KRV_COMBRIX_Area& area() { return m_area; }
  const KRV_COMBRIX_Area& area() const { return m_area; }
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
  // Deletions in the held area, on an entity open for write.
  void deleteArea(const KRV_COMBRIX_Area::ReinforcementArea& area);
  void deleteArea(int marker);
  void deleteHole(int marker);

protected:
  // The area entity shows itself through the carpets made from it.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override { return Adesk::kTrue; }

private:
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
