#pragma once
// KRV_CQuilmarLoad: the abstract base of the finite-element loads on nodes,
// line elements, boundaries and quads. A load is an entity of its own that
// sits on one owner element and is listed in that element's attached loads;
// it keeps the load-type code, the load case, the loaded stretch as ratios
// of the element length, a start and an end value, and files this common
// part at the head of every load record. It draws its arrows from its owner;
// editing, cloning, erasing, splitting, figures and texts that need the
// companion application go to the load class's extension, and without one
// the load keeps its data and leaves them undone.
#include "quilmar_export.h"

#include "KRV_CEntity.h"
#include "KRV_CLoadRepresentation.h"
#include "krvrxuti_dbx.h"
#include "loadtypes.h"
#include "visualization_settings.h"

#include "db/dbentity.h"
#include "rx/rxboiler.h"
#include "win/guid.h"

#include <string>

class AcGiCommonDraw;
class AcGiViewportDraw;
class AcGiWorldDraw;
class KRV_CQuilmarLoad;
// Project-database records the extension fills; their layout is its own.
struct tagZTB_BEAM_DL;
struct tagZTB_BEAM_SL;
struct tagZTB_CABL_LOA;
struct tagZTB_TRUS_LOA;

namespace krv {
class UseSystem;
}

// Set per load class from outside; the loads only call it.
class QUILMAR_EXPORT KRV_CQuilmarLoadARX : public AcRxObject {
public:
  ~KRV_CQuilmarLoadARX() override;

  virtual void infoEdit(KRV_CQuilmarLoad* load) = 0;
  virtual Acad::ErrorStatus splitAt(const KRV_CQuilmarLoad* load, double at, KRV_CQuilmarLoad*& first,
                                    KRV_CQuilmarLoad*& second, double a, double b) = 0;
  virtual void drawBoundaryLoad(KRV_CQuilmarLoad* load, AcGiWorldDraw* draw) = 0;
  virtual void drawBoundaryLoadTypeText(const KRV_CQuilmarLoad* load, AcGiWorldDraw* draw, double value,
                                        const AcGePoint3d& point) = 0;
  virtual void drawLoadTypeText(const KRV_CQuilmarLoad* load, AcGiViewportDraw* draw, double value,
                                const AcGePoint3d& point) = 0;
  virtual void drawLoadTypeText(const KRV_CQuilmarLoad* load, AcGiWorldDraw* draw, double value,
                                const AcGePoint3d& point) = 0;
  virtual void drawQuadLoad(const KRV_CQuilmarLoad* load, AcGiCommonDraw* draw) = 0;
  virtual Acad::ErrorStatus createZTBEntry(const KRV_CQuilmarLoad* load, tagZTB_BEAM_DL& record, double x) = 0;
  virtual Acad::ErrorStatus createZTBEntry(const KRV_CQuilmarLoad* load, tagZTB_BEAM_SL& record, double x) = 0;
  virtual Acad::ErrorStatus createZTBEntry(const KRV_CQuilmarLoad* load, tagZTB_CABL_LOA& record) = 0;
  virtual Acad::ErrorStatus createZTBEntry(const KRV_CQuilmarLoad* load, tagZTB_TRUS_LOA& record) = 0;
  virtual Acad::ErrorStatus getNodeLoadClassID(GUID* id) = 0;
  virtual Acad::ErrorStatus getBeamLoadClassID(GUID* id) = 0;
  virtual Acad::ErrorStatus getTrussLoadClassID(GUID* id) = 0;
  virtual Acad::ErrorStatus getCableLoadClassID(GUID* id) = 0;
  virtual Acad::ErrorStatus getQuadLoadClassID(GUID* id) = 0;
  virtual std::wstring getLoadTypeText(const KRV_CQuilmarLoad* load) = 0;
  virtual void onLoadCaseChanged(KRV_CQuilmarLoad* load) = 0;
  virtual Acad::ErrorStatus erase(KRV_CQuilmarLoad* load, Adesk::Boolean erasing) = 0;
  virtual Acad::ErrorStatus deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                      Adesk::Boolean isPrimary, const KRV_CQuilmarLoad* load) = 0;
  virtual Acad::ErrorStatus wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                        Adesk::Boolean isPrimary, const KRV_CQuilmarLoad* load) = 0;
};

class QUILMAR_EXPORT KRV_CQuilmarLoad : public KRV_CEntity<AcDbEntity>, public KRV_CLoadRepresentation {
public:
  ACRX_DECLARE_MEMBERS(KRV_CQuilmarLoad);

  static constexpr Adesk::UInt16 kVersion = 4;
  static constexpr Adesk::Int32 kMarker = 40140877;

  enum ElementType : int { kTruss = 0, kNode = 1, kBoundary = 2, kBeam = 3, kQuad = 4, kUndefined = 5 };
  enum Distribution : int { kSingleLoad = 0, kLineLoad = 1 };
  // The load-type categories of the element kinds.
  enum : int {
    kCategoryOther = 1,
    kCategoryBoundary = 2,
    kCategoryTruss = 3,
    kCategoryNode = 4,
    kCategoryQuad = 5,
    kCategoryBeam = 6
  };

  explicit KRV_CQuilmarLoad(ElementType elementType = kUndefined, double startParam = 0.0, double loadLength = 1.0);
  KRV_CQuilmarLoad(ElementType elementType, Distribution distribution);
  ~KRV_CQuilmarLoad() override;
  KRV_CQuilmarLoad(const KRV_CQuilmarLoad&) = delete;
  KRV_CQuilmarLoad& operator=(const KRV_CQuilmarLoad&) = delete;

  ElementType getElementType() const;
  int elementNumber() const;
  AcDbObjectId getOwnerElementId() const;
  double startParam() const;
  double loadLength() const;
  double startValue() const;
  double endValue() const;
  int loadType() const;
  int loadCase() const;
  bool isVisible() const;
  bool getUniformDistribution() const;
  Distribution getDistribution() const;
  // Point for a single load, line for every other distribution.
  virtual krv::elem::LoadDistribution getLtDistribution() const;
  krv::elem::LoadTypeCategory getLoadTypeCategory() const;
  // By element type; the stored category for beams and quads.
  krv::elem::LoadTypeCategory getCategory() const;
  // Recomputed from the owner line element.
  double getElementLength();

  // The setters change nothing while undo or redo runs.
  Acad::ErrorStatus setLoadType(int loadType);
  Acad::ErrorStatus setLoadCase(int loadCase);
  Acad::ErrorStatus setStartParam(double startParam);
  // eInvalidInput, nothing changed, for a negative length.
  Acad::ErrorStatus setLoadLength(double loadLength);
  Acad::ErrorStatus setStartValue(double value);
  Acad::ErrorStatus setEndValue(double value);
  Acad::ErrorStatus setVisible(bool visible);
  void setUniformDistribution(bool uniform);
  void setDistribution(Distribution distribution);
  void setLoadTypeCategory(krv::elem::LoadTypeCategory category);
  // Stores also while undo or redo runs.
  void _setElementLength(double length);
  // Moves the load from its owner's attached loads to the new owner's and
  // takes the new owner's number, element type and category.
  Acad::ErrorStatus setOwnerElement(const AcDbObjectId& ownerId);

  // Owner, element type, number, category and visibility are not compared.
  bool arePropertiesIdenticalTo(KRV_CQuilmarLoad* other);

  // Through the extension; eInvalidInput without one.
  Acad::ErrorStatus createZTBEntry(tagZTB_BEAM_DL& record, double x) const;
  Acad::ErrorStatus createZTBEntry(tagZTB_BEAM_SL& record, double x) const;
  Acad::ErrorStatus createZTBEntry(tagZTB_CABL_LOA& record) const;
  Acad::ErrorStatus createZTBEntry(tagZTB_TRUS_LOA& record) const;

  // Host entity.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

  // Own operations.
  virtual void drawLoadTypeText(AcGiViewportDraw* draw, double value, AcGePoint3d position) const;
  virtual krv::ColourRGBA get_vis_color(krv::UseSystem& system) const = 0;
  // The extension's split; eOk and no parts without one.
  virtual Acad::ErrorStatus splitAt(double at, KRV_CQuilmarLoad*& first, KRV_CQuilmarLoad*& second, double a,
                                    double b) const;
  virtual KRV_CQuilmarLoadARX* getProtocolExtension() const = 0;
  // Nothing here; the boundary load draws its figure.
  virtual void drawBoundaryLoad(AcGiWorldDraw* draw);

  // Model element and load representation.
  void infoEdit() override;
  void acdb_assertReadEnabled() const override;
  void acdb_assertWriteEnabled() override;
  // Takes over the common properties of another finite-element load;
  // nothing while undo or redo runs.
  void copyPropertiesFrom(const KRV_CWzqLoadBase& source) override;
  ACHAR* layer() const override;
  // The extension's text; "??" without one.
  std::wstring getLoadTypeText() const override;
  void calcArrowDirVec(AcGeVector3d& v, double x) const override;
  void drawLoadTypeText(AcGiWorldDraw* draw, double value, const AcGePoint3d& position) const override;
  // The local system of the owner; the outputs are left alone for an owner
  // without one.
  void getLocalElementCS(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const override;

  // Exported for the companion module; nothing in the module reads it.
  static bool ms_loadArxWarning;

protected:
  void commonDraw(AcGiCommonDraw* draw);
  void drawLineLoad(AcGiCommonDraw* draw);
  void drawSingleLoad(AcGiCommonDraw* draw, const AcGePoint3d& point, const AcGeVector3d& offset);

  // The length of the owner line element, 0 for any other owner.
  void determineElementLength();
  static krv::elem::LoadTypeCategory categoryOf(ElementType elementType);

  // The element kind a subclass reader restores after the common part.
  void setElementKind(ElementType elementType, int category);
  // The class of element a load of this kind sits on.
  const AcRxClass* ownerClass() const;

  ElementType m_elementType;
  int m_elementNumber = 0;
  AcDbObjectId m_ownerElementId;
  double m_startParam = 0.0;
  double m_loadLength = 0.0;
  double m_startValue = 10.0;
  double m_endValue = 10.0;
  int m_loadCase = 1;
  int m_visible = 1;
  int m_uniformDistribution = 1;
  Distribution m_distribution = kLineLoad;
  krv::elem::LoadTypeCategory m_loadTypeCategory;
  double m_elementLength = 0.0;

private:
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
};
