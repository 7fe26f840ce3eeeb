#pragma once
// KRV_CStructEdge: a line of the slab model (an edge of an area or a hole, a
// line support, a beam in the slab, a coupled line). It joins two structural
// points, carries beam, column and bedding data and the loads attached to
// it, and is a lightweight polyline whose vertices give its geometry unless
// it refers to a separate curve entity (m_idPolyline), which is then its
// geometry and the part the user sees. The edge draws nothing itself.
#include "tasvine_export.h"

#include "KRV_CColumnSup.h"
#include "KRV_CStructElem.h"
#include "KRV_CWzqElementWithLoads.h"
#include "T_BEDDING.h"

#include "KRV_CEntity.h"
#include "KRV_CMDIDataManager.h"
#include "krvrxuti_dbx.h"

#include "acarray.h"
#include "db/dbpline.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"

#include <string>

class AcDbAuditInfo;

// A per-drawing switch that is on until it is switched off.
struct CustomBoolT {
  bool value = true;
  CustomBoolT() = default;
  CustomBoolT(bool on) : value(on) {}
  operator bool() const { return value; }
};
class KRV_CStructEdge;
class KRV_VUVTransactionManager;

// Set from outside; the edge only asks it to update the geometry of its loads.
class TASVINE_EXPORT KRV_CStructEdgeRx {
public:
  virtual ~KRV_CStructEdgeRx();
  virtual void updateLoadGeometry(KRV_CStructEdge* edge) = 0;
};

// The 16 bytes of the edge's binary chunk.
struct KRV_StructEdgeChunk {
  Adesk::Int32 boreProfile = 0;
  Adesk::Int32 keptInteger = 0;
  Adesk::Int32 flag = 1;
  Adesk::Int32 parentEntityNr = 0;
};
static_assert(sizeof(KRV_StructEdgeChunk) == 16, "the edge chunk is filed as 16 bytes");

class TASVINE_EXPORT KRV_CStructEdge : public KRV_CEntity<AcDbPolyline>,
                                       public KRV_CStructElem,
                                       public KRV_CWzqElementWithLoads {
public:
  ACRX_DECLARE_MEMBERS(KRV_CStructEdge);

  // Kept and filed; this module gives the values no meaning.
  enum SpecialConstraint : Adesk::UInt32 { kNoSpecialConstraint = 0 };

  // The last Int32 of every DWG record.
  static constexpr Adesk::Int32 kEndValue = 0x5ED6E128;

  KRV_CStructEdge();
  ~KRV_CStructEdge() override;
  KRV_CStructEdge(const KRV_CStructEdge&) = delete;
  KRV_CStructEdge& operator=(const KRV_CStructEdge&) = delete;

  static KRV_CStructEdgeRx* getProtExt();
  static void setProtExt(KRV_CStructEdgeRx* protExt);
  static KRV_CStructEdgeRx* ms_pProtExt;
  // Of the current drawing; the stored value means "checks enabled".
  static KRV_CDocData<CustomBoolT> ms_disableWorlddrawIntegrityChecks;

  // ---- data (read or write access asserted unless said otherwise)
  AcDbObjectId GetIdPt0() const;
  AcDbObjectId GetIdPt1() const;
  void SetIdPt0(const AcDbObjectId& id);
  void SetIdPt1(const AcDbObjectId& id);
  void GetIpaIpe(long* start, long* end) const;
  void SetIpaIpe(long start, long end);
  long GetNOG() const;
  long GetNOS() const;
  long GetNOSEnd() const;
  void SetNOS(int section);
  void SetNOSEnd(int section);
  // Without access checks.
  int GetBeamType() const { return m_beamType; }
  void defineBeam(int section, int endSection, int beamType);
  int GetCheckParent() const { return m_checkParent; }
  void SetCheckParent(bool check) { m_checkParent = check ? 1 : 0; }
  int GetParentEntityNr() const { return m_chunk.parentEntityNr; }
  void SetParentEntityNr(int number) { m_chunk.parentEntityNr = number; }
  AcDbObjectId idPolyline() const { return m_idPolyline; }
  void setShowLocalCS(bool show) { m_showLocalCS = show; }
  void SetbSetProperties(bool set) { m_setProperties = set; }
  bool bSetProperties() const { return m_setProperties; }

  void SetDivisible(bool divisible);
  void setIdInnerNode(AcDbObjectId id);
  void setIdInnerNodes(AcArray<AcDbObjectId>& ids);
  AcArray<AcDbObjectId> getIdInnerNodes() const;
  SpecialConstraint getSpecialConstraint() const;
  void setSpecialConstraint(SpecialConstraint constraint);

  // Support code, group, section, property value and element bedding
  // values 2, 3 and 1; the first segment's bulge when asked for and the
  // polyline has bulges.
  void GetPropW(long& supportCode, long& group, long& section, double& value, double& spring,
                double& torsionalSpring, double& axialSupport, double* bulge) const;
  // The same seven values; a bulge other than 0 becomes the first
  // segment's. Ends with setStyle.
  void SetPropW(long supportCode, long group, long section, double value, double spring, double torsionalSpring,
                double axialSupport, double bulge);
  bool hasBeddingInZ() const;
  bool hasConstrEdgeId() const;
  // end: 0 for the start point, 1 for the end point, else -1.
  int HasPoint(AcDbObjectId id, int& end) const;

  // Setters of the data this module keeps for the modules built on it
  // (write access asserted).
  void setIdPolyline(const AcDbObjectId& id);
  void setColumnSupports(const KRV_CColumnSup& above, const KRV_CColumnSup& below);
  const KRV_CColumnSup& columnAbove() const { return m_supAbove; }
  const KRV_CColumnSup& columnBelow() const { return m_supBelow; }
  void setEdgeBedding(const T_BEDDING& bedding);
  const T_BEDDING& edgeBedding() const { return m_edgeBedding; }
  void setElementBedding(const T_BEDDING& bedding);
  const T_BEDDING& elementBedding() const { return m_bedding; }
  void setConstraint(const AcDbObjectId& id, Adesk::Int32 value);
  Adesk::Int32 constraintValue() const { return m_constrValue; }
  void setConstraintSupportCode(Adesk::Int32 code);
  Adesk::Int32 constraintSupportCode() const { return m_constrIbc; }
  void setEdgeText(const std::wstring& text);
  const std::wstring& edgeText() const { return m_edgeText; }
  void setKeptValues(Adesk::Int32 integer1, Adesk::Int32 integer2, double real, Adesk::Int32 flag);
  void setEdgeChunk(const KRV_StructEdgeChunk& chunk);
  const KRV_StructEdgeChunk& edgeChunk() const { return m_chunk; }
  double propertyValue() const { return m_propValue; }
  int divisible() const { return m_divisible; }
  int keptFlag() const { return m_keptFlag; }
  Adesk::Int32 keptInteger1() const { return m_keptInt1; }
  Adesk::Int32 keptInteger2() const { return m_keptInt2; }
  double keptReal() const { return m_keptReal; }
  Adesk::Int32 columnFlagsWord() const { return m_columnFlags; }
  Adesk::Int32 elementFlag() const { return m_elementFlag; }
  Adesk::Int32 trailingInteger() const { return m_trailing; }

  // ---- geometry
  // The carrier: the curve m_idPolyline names (opened for read through the
  // scope, erased curves included, and open while the scope lives), or the
  // edge itself; null when the named entity is no curve. A link to the edge
  // itself or to another structural edge is not followed (see carrierId).
  AcDbCurve* GetCurve(KRV_VUVTransactionManager& scope) const;
  AcGePoint3d position1() const;
  AcGePoint3d position2() const;
  // At the relative position t of the carrier's parameter range, 0 to 1.
  AcGePoint3d position(double t) const;
  AcGePoint3d ClosestPointTo(const AcGePoint3d& point, bool extend) const;
  double DistanceTo(const AcGePoint3d& point, bool extend) const;
  int IsPointOn(AcGePoint3d& point) const;
  // Raise or lower the reference counts of the two end points.
  void PointRefsPlus() const;
  void PointRefsMinus() const;
  // The coupled element number becomes the constraint element's number.
  void SetConstrEdgeId();
  // The edge's line style, and the layer, colour, lineweight and linetype
  // of the referenced curve.
  void setStyle();
  void Dump() const;
  void visualizeLocalCS(AcGiWorldDraw*) const {}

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
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus getPointAtDist(double distance, AcGePoint3d& point) const override;

  // ---- structural element base
  void acdb_assertWriteEnabled() const override;
  void acdb_assertReadEnabled() const override;
  Adesk::Boolean acdb_isWriteEnabled() const override;
  void Info() const override;
  void InfoList(int wide) const override;

  // ---- loads base
  void acdb_assertWriteEnabled() override { assertWriteEnabled(); }
  Adesk::Boolean acdb_isReadEnabled() const override { return isReadEnabled(); }
  Acad::ErrorStatus acdb_close() override { return close(); }
  AcDbObjectId acdb_id() const override { return objectId(); }
  void infoEdit() override {}
  void updateLoadGeometry() override;

private:
  // m_idPolyline, or null when it names the edge itself or another
  // structural edge: such a link could lead back here, so the edge answers
  // from its own vertices, as without a carrier, and audit clears the link.
  AcDbObjectId carrierId() const;
  void setDefaults();
  Acad::ErrorStatus readDwgRecord(AcDbDwgFiler* filer);
  Acad::ErrorStatus readDxfRecord(AcDbDxfFiler* filer);
  Acad::ErrorStatus readInnerNodes(AcDbDwgFiler* filer);
  // Has the links read checked once the drawing is read.
  void takeLinks();
  Adesk::Int32 computedColumnFlags() const;
  void takeColumnFlags(Adesk::Int32 word);

  static bool areWorlddrawIntegrityChecksEnabled();
  static void disableWorlddrawIntegrityChecks();
  static void enableWorlddrawIntegrityChecks();

  Adesk::Int32 m_startNr = 0;
  Adesk::Int32 m_endNr = 0;
  Adesk::Int32 m_group = 0;
  Adesk::Int32 m_section = 0;
  double m_propValue = 0.0;
  AcDbObjectId m_idPt0;
  AcDbObjectId m_idPt1;
  SpecialConstraint m_specialConstraint = kNoSpecialConstraint;
  Adesk::Int32 m_columnFlags = 0;
  KRV_CColumnSup m_supAbove{false};
  KRV_CColumnSup m_supBelow{false};
  AcDbObjectId m_idPolyline;
  KRV_StructEdgeChunk m_chunk;
  KRV_CBinaryChunk<KRV_StructEdgeChunk> m_chunkFiler{&m_chunk};
  Adesk::Int32 m_sectionEnd = 0;
  Adesk::Int32 m_checkParent = 1;
  Adesk::Int32 m_keptInt1 = 1;
  double m_keptReal = 0.0;
  Adesk::Int32 m_constrIbc = 0;
  T_BEDDING m_edgeBedding;
  Adesk::Int32 m_beamType = -1;
  Adesk::Int32 m_keptInt2 = 0;
  AcArray<AcDbObjectId> m_innerNodes{0, 8};
  Adesk::Int32 m_divisible = 1;
  std::wstring m_edgeText;
  Adesk::Int32 m_keptFlag = 0;
  bool m_showLocalCS = false;
  bool m_setProperties = false;
};

// The edge's local axes: x along the edge, z its polyline's normal, y = z × x.
TASVINE_EXPORT void GetLocalSystem(const KRV_CStructEdge* edge, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z);
