#pragma once
// KRV_CQuilmarLinear: the abstract base of the straight finite-element
// elements from one node to another (beam, truss, cable) on the host line.
// Start and end point sit on the two nodes, the line's normal is the local
// z direction. The continuous beam keeps its segments as such elements and
// files them inside its own record. Editing, cloning, drawing and the curve
// queries go to the protocol extension of the concrete class; without one
// the element keeps its data and answers fixed results.
#include "quilmar_export.h"

#include "KRV_CQuilmarEntity.h"
#include "KRV_CQuilmarLinearARX.h"
#include "krvrxuti_dbx.h"

#include "db/dbline.h"
#include "rx/rxboiler.h"

#include <string>
#include <utility>

class AcDbDxfFiler;
namespace krv {
class AcadCommonDraw;
class AcadViewportDraw;
class AcadWorldDraw;
struct ColourRGBA;
namespace settings {
struct Settings;
}
}  // namespace krv

class QUILMAR_EXPORT KRV_CQuilmarLinear : public KRV_CQuilmarEntity<AcDbLine> {
public:
  ACRX_DECLARE_MEMBERS(KRV_CQuilmarLinear);

  static constexpr Adesk::UInt32 kVersion = 1;

  ~KRV_CQuilmarLinear() override;
  KRV_CQuilmarLinear(const KRV_CQuilmarLinear&) = delete;
  KRV_CQuilmarLinear& operator=(const KRV_CQuilmarLinear&) = delete;

  // Display sizes 6 (coordinate system) and 4 (labels) of the element's
  // structural system, 1.0 without one.
  virtual double getVis_RefSys_size() const;
  virtual bool getVis_text_on() const = 0;
  virtual krv::ColourRGBA getVis_text_color() const = 0;
  virtual double getVis_text_size() const;
  // Same segment in either sense, the end points compared with the given
  // tolerance.
  virtual bool isGeometricallyIdenticalTo(KRV_CQuilmarLinear* other, double tolerance) const;
  // The concrete class's extension, null when none is set.
  virtual KRV_CQuilmarLinearARX* getProtocolExtension() const = 0;
  // Forwarded; without an extension (status 3, false).
  virtual std::pair<Acad::ErrorStatus, bool> splitAt(const AcDbObjectId& nodeId, AcDbObjectId& firstNewId,
                                                     AcDbObjectId& secondNewId, short flag);
  virtual Acad::ErrorStatus orientToGravity();
  // Swaps the nodes; in a system of type 1 the normal flips as well.
  virtual Acad::ErrorStatus turnAround();
  // Turns local y and z about local x by the angle in radians.
  virtual Acad::ErrorStatus rotateAboutLocalXAxis(double angle);

  AcDbObjectId getStartNodeId() const;
  AcDbObjectId getEndNodeId() const;
  using AcDbLine::getStartPoint;
  AcGePoint3d getStartPoint() const;
  AcGePoint3d getEndPoint() const;
  // The distance between start and end point.
  double length() const;
  // start + (end - start) x ratio; a negative ratio is reported.
  AcGePoint3d getPointOnLine(double ratio) const;
  AcGeVector3d getXAxis() const;
  AcGeVector3d getYAxis() const;
  // Origin at the start point, z from the normal (a perpendicular of x
  // when the normal runs along the axis), y = z x x.
  void getLocalCoordinateSystem(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const;

  // Links the element to a node, leaving the node it had; with
  // updateGeometry the point is taken from the node. 3 for an id that is
  // not a node.
  Acad::ErrorStatus setStartNode(const AcDbObjectId& nodeId, bool updateGeometry);
  Acad::ErrorStatus setEndNode(const AcDbObjectId& nodeId, bool updateGeometry);
  // The host line's own transformation, without the extension: for owners
  // that keep line elements inside their own record.
  Acad::ErrorStatus transformLineBy(const AcGeMatrix3d& matrix);
  void visualizeLocalCoordinateSystem(bool visualize);
  bool isLocalCoordinateSystemVisualized() const;

  // Batch operations on the line elements among the ids; other ids are
  // skipped. Each answers 0.
  static Acad::ErrorStatus turnAround(const AcArray<AcDbObjectId>& ids);
  static Acad::ErrorStatus invertX(const AcArray<AcDbObjectId>& ids);
  static Acad::ErrorStatus invertY(const AcArray<AcDbObjectId>& ids);
  static Acad::ErrorStatus invertZ(const AcArray<AcDbObjectId>& ids);
  static Acad::ErrorStatus orientToGravity(const AcArray<AcDbObjectId>& ids);
  static Acad::ErrorStatus rotateAboutLocalXAxis(const AcArray<AcDbObjectId>& ids, double angle);
  // A direction along an element's axis is refused for that element: its
  // normal stays.
  static Acad::ErrorStatus setYDirection(const AcArray<AcDbObjectId>& ids, const AcGeVector3d& direction);
  static Acad::ErrorStatus setYDirectionTowardsPoint(const AcArray<AcDbObjectId>& ids, const AcGePoint3d& point);
  static Acad::ErrorStatus setZDirection(const AcArray<AcDbObjectId>& ids, const AcGeVector3d& direction);
  static Acad::ErrorStatus setZDirectionTowardsPoint(const AcArray<AcDbObjectId>& ids, const AcGePoint3d& point);

  // True while the missing-extension notice is still to be shown.
  static bool ms_displayLoadArxWarning;

  // Host entity.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // An element read from a file takes the points it lacks from its nodes here.
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& matrix) override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // Always one host line from start to end.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
  Acad::ErrorStatus extend(double newParam) override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                      AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  using AcDbLine::getFirstDeriv;
  Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& derivative) const override;
  Acad::ErrorStatus getOffsetCurves(double distance, AcDbVoidPtrArray& offsetCurves) const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  using AcDbLine::getSplitCurves;
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
  Adesk::Boolean isPlanar() const override;

  // Element base.
  void infoEdit() override;
  Acad::ErrorStatus onMoved() override;
  bool onErase() override;
  void onReplaceReferencesToNode(const AcDbObjectId& oldNodeId, const AcDbObjectId& newNodeId) override;
  Acad::ErrorStatus copyPropertiesFrom(const KRV_CQuilmarBase& other, int flags) override;
  Acad::ErrorStatus fixOnMovedNode(const AcDbObjectId& nodeId, const AcGePoint3d& point) override;

protected:
  KRV_CQuilmarLinear();

  // Called on a piece made by a split, with the element it came from: the
  // piece takes over the source's orientation.
  virtual Acad::ErrorStatus onHasBeenSplit(const AcDbObjectId& sourceId, const AcGePoint3d& splitPoint);
  // Makes the normal a unit vector perpendicular to the axis.
  void updateLocalCoordinateSystem();

  // The line element's records (for the concrete classes' filers); the
  // readers answer 301 for a record newer than their own.
  Acad::ErrorStatus linearDwgOut(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus linearDwgIn(AcDbDwgFiler* filer);
  // The node links as a record holds them; after a read from a file the
  // start and end point are taken from these nodes at the next open.
  void takeFiledNodes(const AcDbObjectId& startNode, const AcDbObjectId& endNode, AcDb::FilerType filerType);
  Acad::ErrorStatus linearDxfOut(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus linearDxfIn(AcDbDxfFiler* filer);

  // Drawing routines for the draw code of the extension and the concrete
  // classes. The coordinate system sits at the midpoint moved by offset
  // along the axis; size is display size 6, left as it is without a
  // structural system.
  void getCSParameter(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, double& size) const;
  Acad::ErrorStatus drawLocalCoordinateSystem(krv::AcadWorldDraw& draw, double offset) const;
  void drawLocalCoordinateSystemText(krv::AcadViewportDraw& draw, double offset) const;
  // The cross sections: "3-5" for a beam, the index for a truss or cable,
  // empty for other classes.
  std::wstring crossSectionText() const;
  void drawCrossSectionNumber(const krv::settings::Settings& settings, krv::AcadCommonDraw& draw,
                              double offset) const;
  // The label "number QS sections" at the midpoint moved by offset.
  void drawText(const krv::settings::Settings& settings, krv::AcadCommonDraw& draw, const std::wstring& text,
                double offset) const;

private:
  // Shows the missing-extension notice once per module run.
  static void showLoadArxNotice();
  Acad::ErrorStatus setNode(bool start, const AcDbObjectId& nodeId, bool updateGeometry);
  void storeNumber(Adesk::UInt32 number, bool fromDxf);

  AcDbObjectId m_startNode;
  AcDbObjectId m_endNode;
  bool m_visualizeLocalCoordinateSystem = false;
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
  // Bit 0 the start point, bit 1 the end point, still to be taken from its
  // node: the line's points are not filed.
  Adesk::UInt8 m_endsFromNodes = 0;
};
