#pragma once
// The steel list of a production plan: a paper-space entity that draws, as
// a ruled table, one carpet's positions, belts and rolling aids with their
// weights. It keeps only its carpet, placement, text settings and size; the
// rows are built from the carpet at every draw.
#include "KRV_CRightClick.h"
#include "ombrix_export.h"

#include "krvrxuti_dbx.h"

#include "db/dbentity.h"
#include "db/dbid.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

#include <vector>

class AcDbText;
class KRV_COMBRIX_Carpet;

class OMBRIX_EXPORT KRV_COMBRIX_SteelList : public AcDbEntity, public KRV_CRightClick {
public:
  ACRX_DECLARE_MEMBERS(KRV_COMBRIX_SteelList);
  static const Adesk::Int32 ms_dUzurOvede;

  KRV_COMBRIX_SteelList();
  KRV_COMBRIX_SteelList(AcDbObjectId carpet, const AcGeMatrix3d& placement, AcDbObjectId textStyle, double textHeight,
                        double widthFactor, double obliqueAngle, double maxHeight, double width);
  ~KRV_COMBRIX_SteelList() override = default;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // A list whose carpet the drawing does not hold, which erases itself when
  // it is drawn, is found, and erased when the audit fixes.
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  void infoEdit() override {}

  AcDbObjectId carpetId() const { return m_carpetId; }
  AcGeMatrix3d placement() const { return m_matrix; }
  double width() const { return m_width; }
  double maxHeight() const { return m_maxHeight; }
  double textHeight() const { return m_textHeight; }
  // The layout values of the last calculation.
  double rowHeight() const { return m_rowHeight; }
  double tableHeight() const { return m_tableHeight; }
  double verticalScale() const { return m_verticalScale; }
  double horizontalScale() const { return m_horizontalScale; }
  const std::vector<double>& cellWidths() const { return m_cellWidths; }

  // Lays out the table for the carpet's positions: column widths stretched
  // to the width, row height and table height, compressed to the maximal
  // height.
  void calculateCellWidths(const KRV_COMBRIX_Carpet& carpet) const;
  // Draws the table with its weight lines (model transform already set).
  void drawTable(const KRV_COMBRIX_Carpet& carpet, AcGiViewportDraw* draw) const;

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override { return Adesk::kFalse; }
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& map,
                                 Adesk::Boolean primary) const override;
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
  struct Part {
    AcGePoint3d point;
    double width, textHeight, rowHeight, widthFactor;
  };
  // One table part from position index first, at most count rows; point
  // ends below the part.
  void drawTable(const KRV_COMBRIX_Carpet& carpet, AcGiViewportDraw* draw, AcGePoint3d& point, const Part& part,
                 std::size_t first, std::size_t count, bool withFooter) const;
  void drawRow(AcGiViewportDraw* draw, const AcGePoint3d& point, const std::vector<CString>& cells,
               const Part& part) const;
  void drawText(AcGiViewportDraw* draw, const CString& text, const AcGePoint3d& at, bool centred,
                const Part& part) const;
  void drawLine(AcGiViewportDraw* draw, const AcGePoint3d& from, const AcGePoint3d& to) const;
  void drawCarpetWeight(const KRV_COMBRIX_Carpet& carpet, AcGiViewportDraw* draw, AcGePoint3d& point,
                        const Part& part) const;
  // Erases the steel list from within a draw (the list is open for read).
  void eraseSelf();

  AcDbObjectId m_carpetId;
  AcGeMatrix3d m_matrix;
  AcDbObjectId m_textStyleId;
  double m_textHeight = -1.0;
  double m_widthFactor = 1.0;
  double m_obliqueAngle = 0.0;
  double m_maxHeight = 0.0;
  double m_width = -1.0;
  mutable double m_rowHeight = -1.0;
  mutable double m_tableHeight = -1.0;
  mutable std::vector<double> m_cellWidths;
  mutable double m_verticalScale = 1.0;
  mutable double m_horizontalScale = 1.0;
  unsigned char m_reserved = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reserved};
};
