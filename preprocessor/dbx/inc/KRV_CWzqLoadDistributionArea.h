#pragma once
// KRV_CWzqLoadDistributionArea: a triangle or quadrilateral face with a
// number, a group, a thickness and the groups it affects. It converts itself
// to and from its project-database record; its drawing, renumbering,
// cloning and erasing belong to the protocol extension a companion
// application registers. Without one it is a plain face that keeps its data.
#include "marvexon_export.h"

#include "KRV_CEntity.h"
#include "krvrxuti_dbx.h"

#include "db/dbsimple.h"
#include "ge/gepnt2d.h"
#include "rx/rxboiler.h"

#include <cstdint>
#include <vector>

class AcDbHatch;
class AcDbIdMapping;
class KRV_CWzqLoadDistributionArea;

namespace krv {
struct Converter;
}

// The project-database record of an area (116 bytes, little-endian).
struct tagZTB_GLAR_0 {
  std::int32_t reserved0;
  std::int32_t reserved1;
  std::int32_t group;
  std::int32_t affectedGroups[3];
  unsigned char reserved2[40];
  float thickness;
  float corners[4][3];  // database coordinates; a triangle repeats corner 2
};
static_assert(sizeof(tagZTB_GLAR_0) == 116, "the area record has 116 bytes");

// What the companion application does for the areas.
class MARVEXON_EXPORT KRV_CWzqLoadDistributionAreaARX {
public:
  virtual ~KRV_CWzqLoadDistributionAreaARX();
  // True: no viewport drawing needed.
  virtual Adesk::Boolean worldDraw(KRV_CWzqLoadDistributionArea* area, AcGiWorldDraw* draw) = 0;
  virtual void viewportDraw(KRV_CWzqLoadDistributionArea* area, AcGiViewportDraw* draw) = 0;
  virtual bool setNumber(KRV_CWzqLoadDistributionArea* area, Adesk::Int32 number) = 0;
  virtual Acad::ErrorStatus deepClone(const KRV_CWzqLoadDistributionArea* area, AcDbObject* owner,
                                      AcDbObject*& clone, AcDbIdMapping& idMap, Adesk::Boolean isPrimary) = 0;
  virtual Acad::ErrorStatus wblockClone(const KRV_CWzqLoadDistributionArea* area, AcRxObject* owner,
                                        AcDbObject*& clone, AcDbIdMapping& idMap, Adesk::Boolean isPrimary) = 0;
  virtual Acad::ErrorStatus erase(KRV_CWzqLoadDistributionArea* area, Adesk::Boolean erasing) = 0;

protected:
  // The area's centred text with its box cut out of `hatch`, for the
  // extension's drawing.
  static Acad::ErrorStatus drawCenteredText(const KRV_CWzqLoadDistributionArea& area, const wchar_t* text,
                                            double height, Adesk::UInt16 colourIndex, AcGiWorldDraw* draw,
                                            AcDbHatch* hatch, const AcGeVector3d& normal, const AcGePoint3d& origin,
                                            const std::vector<AcGePoint2d>& polygon, const AcGeVector3d& xAxis,
                                            const AcGeVector3d& yAxis);
};

class MARVEXON_EXPORT KRV_CWzqLoadDistributionArea : public KRV_CEntity<AcDbFace> {
public:
  ACRX_DECLARE_MEMBERS(KRV_CWzqLoadDistributionArea);

  static constexpr Adesk::UInt16 kVersion = 1;
  static constexpr const wchar_t* kDxfSubclass = L"KRV_CWZQLOADDISTRIBUTIONAREA";
  // Corners 2 and 3 closer than this make a triangle.
  static constexpr double kTriangleTolerance = 0.0001;

  KRV_CWzqLoadDistributionArea();
  KRV_CWzqLoadDistributionArea(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2,
                               const AcGePoint3d& p3);
  ~KRV_CWzqLoadDistributionArea() override;
  // Copies number, group, thickness and the affected groups.
  KRV_CWzqLoadDistributionArea& operator=(const KRV_CWzqLoadDistributionArea& other);

  Adesk::Int32 getNumber() const;
  // Hands the number to the extension, which keeps it; false without one
  // and during undo or redo.
  bool setNumber(long number);
  Adesk::Int32 getGroup() const;
  void setGroup(long group);
  double getThickness() const;
  // A negative thickness becomes 0.
  void setThickness(double thickness);
  std::vector<Adesk::Int32> getAffectedGroups() const;
  int getNumAffectedGroups() const;
  std::size_t getAffectedGroupCount() const;
  // An index outside the list raises an assertion and changes nothing.
  void setAffectedGroup(std::size_t index, long group);
  // Appends a group the list does not hold yet.
  void addAffectedGroup(long group);
  void removeAffectedGroup(long group);
  bool isTriangle() const;
  bool isQuad() const;

  // The record of the area, corners in database coordinates.
  void createZTBTag(const krv::Converter& converter, tagZTB_GLAR_0& record) const;
  void fromZtbTag(const krv::Converter& converter, const tagZTB_GLAR_0& record);

  static void setProtExt(KRV_CWzqLoadDistributionAreaARX* extension);
  static KRV_CWzqLoadDistributionAreaARX* getProtExt();

  // For the extension: the host's base viewport drawing of the area.
  void viewportDrawARX(AcGiViewportDraw* draw);

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;

private:
  friend class KRV_CWzqLoadDistributionAreaARX;
  // A text centred in `polygon` (plane coordinates along the x and y axes
  // from `origin`), its box cut out of `hatch` as a text-box loop.
  Acad::ErrorStatus drawCenteredText(const wchar_t* text, double height, Adesk::UInt16 colourIndex,
                                     AcGiWorldDraw* draw, AcDbHatch* hatch, const AcGeVector3d& normal,
                                     const AcGePoint3d& origin, const std::vector<AcGePoint2d>& polygon,
                                     const AcGeVector3d& xAxis, const AcGeVector3d& yAxis) const;
  AcDbObjectId getTextStyle() const;
  // Pads the affected groups to three entries with -1.
  void padAffectedGroups();

  unsigned char m_reserved = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reserved};
  Adesk::Int32 m_iNumber = 0;
  Adesk::Int32 m_iGroup = 0;
  double m_dThickness = 0.0;
  std::vector<Adesk::Int32> m_affectedGroups{-1, -1, -1};

  static KRV_CWzqLoadDistributionAreaARX* ms_pProtocolExtension;
};
