#pragma once
#include "db/dbentity.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <vector>

class AcDbAnnotationScale;
class AcDbViewport;

namespace plat {
// The host gives a viewport its number (0 and up) when it activates it in
// a layout; a negative number answers eInvalidInput.
Acad::ErrorStatus setViewportNumber(AcDbViewport* viewport, int number);
}  // namespace plat

// A paper-space window onto model space. Its rectangle (centre point,
// width, height) is in paper units; the view it shows is given by a view
// direction, target, centre (in display coordinates), twist and the view
// height in drawing units, so the scale of the view is height / viewHeight.
class AcDbViewport : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbViewport);
  AcDbViewport();
  ~AcDbViewport() override;

  // The number the host gives an active viewport; -1 while the viewport is
  // off or has none.
  int number() const;
  bool isOn() const;
  Acad::ErrorStatus setOn();
  Acad::ErrorStatus setOff();

  // The rectangle in paper space. Negative sizes answer eInvalidInput.
  AcGePoint3d centerPoint() const;
  Acad::ErrorStatus setCenterPoint(const AcGePoint3d& point);
  double width() const;
  Acad::ErrorStatus setWidth(double width);
  double height() const;
  Acad::ErrorStatus setHeight(double height);

  // The view. Zero directions and non-positive heights and lens lengths
  // answer eInvalidInput.
  AcGeVector3d viewDirection() const;
  Acad::ErrorStatus setViewDirection(const AcGeVector3d& direction);
  AcGePoint3d viewTarget() const;
  Acad::ErrorStatus setViewTarget(const AcGePoint3d& target);
  AcGePoint2d viewCenter() const;
  Acad::ErrorStatus setViewCenter(const AcGePoint2d& center);
  double twistAngle() const;
  Acad::ErrorStatus setTwistAngle(double angle);
  double viewHeight() const;
  Acad::ErrorStatus setViewHeight(double height);
  double lensLength() const;
  Acad::ErrorStatus setLensLength(double length);
  bool isPerspectiveOn() const;
  Acad::ErrorStatus setPerspectiveOn();
  Acad::ErrorStatus setPerspectiveOff();
  double frontClipDistance() const;
  Acad::ErrorStatus setFrontClipDistance(double distance);
  double backClipDistance() const;
  Acad::ErrorStatus setBackClipDistance(double distance);

  // Paper units per drawing unit: height / viewHeight (0 without a view
  // height). Setting it sets the view height.
  double customScale() const;
  Acad::ErrorStatus setCustomScale(double scale);

  // The annotation scale, a scale of the database's collection; a new copy
  // the caller deletes, null when none is set. A scale that does not stand
  // for a scale object of the database answers eInvalidInput.
  AcDbAnnotationScale* annotationScale() const;
  Acad::ErrorStatus setAnnotationScale(const AcDbAnnotationScale* scale);

  // Clipping by an entity of paper space instead of the rectangle.
  bool isNonRectClipOn() const;
  Acad::ErrorStatus setNonRectClipOn();
  Acad::ErrorStatus setNonRectClipOff();
  AcDbObjectId nonRectClipEntityId() const;
  Acad::ErrorStatus setNonRectClipEntityId(AcDbObjectId clipEntityId);

  // Layers frozen in this viewport only.
  Acad::ErrorStatus freezeLayersInViewport(const AcDbObjectIdArray& layerIds);
  Acad::ErrorStatus thawLayersInViewport(const AcDbObjectIdArray& layerIds);
  Acad::ErrorStatus thawAllLayersInViewport();
  bool isLayerFrozenInViewport(const AcDbObjectId& layerId) const;
  Acad::ErrorStatus getFrozenLayerList(AcDbObjectIdArray& layerIds) const;

  // The viewport's own coordinate system (the world system until set).
  // Axes that are zero or not perpendicular answer eInvalidInput.
  Acad::ErrorStatus getUcs(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis) const;
  Acad::ErrorStatus setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis);
  Acad::ErrorStatus setUcsToWorld();
  bool isUcsSavedWithViewport() const;

  Adesk::Boolean isPlanar() const override { return Adesk::kTrue; }
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  // Moves and scales uniformly in the plane of the sheet; other transforms
  // answer eNotApplicable. Scaling changes the rectangle, not the view.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  friend Acad::ErrorStatus plat::setViewportNumber(AcDbViewport*, int);
  struct Data {
    AcGePoint3d mCenter;
    double mWidth = 0.0;
    double mHeight = 0.0;
    Adesk::Int16 mNumber = -1;
    bool mOn = true;
    AcGePoint2d mViewCenter;
    AcGeVector3d mViewDirection = AcGeVector3d::kZAxis;
    AcGePoint3d mViewTarget;
    double mTwist = 0.0;
    double mViewHeight = 1.0;
    double mLensLength = 50.0;
    double mFrontClip = 0.0;
    double mBackClip = 0.0;
    bool mPerspective = false;
    bool mNonRectClip = false;
    AcDbObjectId mClipEntity;
    std::vector<AcDbObjectId> mFrozenLayers;
    bool mUcsSaved = false;
    AcGePoint3d mUcsOrigin;
    AcGeVector3d mUcsX = AcGeVector3d::kXAxis;
    AcGeVector3d mUcsY = AcGeVector3d::kYAxis;
    AcDbObjectId mAnnotationScale;
  };
  // Takes read values, replacing unusable ones by defaults.
  void assignRead(Data& data);
  Data mD;
};
