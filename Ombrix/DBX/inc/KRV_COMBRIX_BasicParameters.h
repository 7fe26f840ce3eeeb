#pragma once
// The carpet information block of a production plan: a paper-space entity
// that lists, for every carpet the layout's viewports show, its name, basic
// laying, largest required steel area and weight, and the total weight
// below. It keeps the carpets it may report on and the viewports of its
// layout; the outside application refreshes both at every draw.
#include "KRV_COMBRIX_PaperSpaceDefinition.h"
#include "KRV_CRightClick.h"
#include "ombrix_export.h"

#include "krvrxuti_dbx.h"

#include "db/dbentity.h"
#include "db/dbid.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

#include <vector>

class AcDbMText;

class OMBRIX_EXPORT KRV_COMBRIX_BasicParameters : public AcDbEntity, public KRV_CRightClick {
public:
  ACRX_DECLARE_MEMBERS(KRV_COMBRIX_BasicParameters);
  static const Adesk::Int32 ms_dUzurOvede;

  KRV_COMBRIX_BasicParameters() = default;
  KRV_COMBRIX_BasicParameters(const AcGeMatrix3d& matrix, AcDbObjectId textStyle, double textHeight,
                              double parameter2, double parameter3, double parameter4, double parameter5);
  ~KRV_COMBRIX_BasicParameters() override = default;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  void infoEdit() override {}

  AcGeMatrix3d placement() const { return m_matrix; }
  AcDbObjectId textStyle() const { return m_textStyleId; }
  const std::vector<AcDbObjectId>& carpetIds() const { return m_carpetIds; }
  const std::vector<AcDbObjectId>& viewportIds() const { return m_viewportIds; }
  void setCarpetIds(const std::vector<AcDbObjectId>& ids) { m_carpetIds = ids; }
  void setViewportIds(const std::vector<AcDbObjectId>& ids) { m_viewportIds = ids; }

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override { return Adesk::kFalse; }
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents&) const override { return Acad::eOk; }
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity*, AcDb::Intersect, AcGePoint3dArray&, Adesk::GsMarker,
                                     Adesk::GsMarker) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray&) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&, const AcGePoint3d&,
                                      const AcGeMatrix3d&, AcGePoint3dArray&, AcDbIntArray&) const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray&) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&) override;

private:
  // Has the lists read checked once the drawing is read.
  void takeListLinks();
  // The records of the layout's viewports that carry one of their own.
  std::vector<KRV_COMBRIX_PaperSpaceDefinition::Def> getDefsOfViewports();
  void drawCarpetInfo(AcDbObjectId carpet, AcGiViewportDraw* draw, AcGePoint3d& pen, AcDbMText& text) const;
  void drawSumWeight(double weight, AcGiViewportDraw* draw, AcGePoint3d& pen, AcDbMText& text) const;
  // Style, colour, height, normal, layer and attachment of a first line.
  void setUp(AcDbMText& text, AcGiViewportDraw* draw) const;

  AcGeMatrix3d m_matrix;
  AcDbObjectId m_textStyleId;
  double m_textHeight = -1.0;
  double m_parameter2 = 0.0;
  double m_parameter3 = 0.0;
  double m_parameter4 = 0.0;
  double m_parameter5 = -1.0;
  std::vector<AcDbObjectId> m_carpetIds;
  std::vector<AcDbObjectId> m_viewportIds;
  unsigned char m_reserved = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reserved};
};
