#pragma once
#include "adesk.h"
#include "db/dbid.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxobject.h"

// The view a viewport draw draws for. Eye coordinates are the view's
// system: origin at the camera target, z toward the camera, y up on the
// screen. Device coordinates are pixels of the viewport.
class AcGiViewport : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcGiViewport);

  virtual void getModelToEyeTransform(AcGeMatrix3d& xMat) const = 0;
  virtual void getEyeToModelTransform(AcGeMatrix3d& xMat) const = 0;
  virtual void getWorldToEyeTransform(AcGeMatrix3d& xMat) const = 0;
  virtual void getEyeToWorldTransform(AcGeMatrix3d& xMat) const = 0;

  // Perspective projection of an eye point in place; false (point
  // unchanged) for a parallel view.
  virtual Adesk::Boolean isPerspective() const = 0;
  virtual Adesk::Boolean doPerspective(AcGePoint3d& point) const = 0;
  virtual Adesk::Boolean doInversePerspective(AcGePoint3d& point) const = 0;

  // Pixels per drawing unit in x and y at a world point.
  virtual void getNumPixelsInUnitSquare(const AcGePoint3d& givenWorldpt, AcGePoint2d& pixelArea,
                                        bool includePerspective = true) const = 0;

  virtual void getCameraLocation(AcGePoint3d& location) const = 0;
  virtual void getCameraTarget(AcGePoint3d& target) const = 0;
  virtual void getCameraUpVector(AcGeVector3d& upVector) const = 0;

  // The number of the viewport and of the window that shows it.
  virtual Adesk::ULongPtr viewportId() const = 0;
  virtual Adesk::Int16 acadWindowId() const = 0;
  virtual void getViewportDcCorners(AcGePoint2d& lower_left, AcGePoint2d& upper_right) const = 0;
  // Front and back clipping along the view direction; true when either is on.
  virtual Adesk::Boolean getFrontAndBackClipValues(Adesk::Boolean& clip_front, Adesk::Boolean& clip_back,
                                                   double& front, double& back) const = 0;
  virtual double linetypeScaleMultiplier() const = 0;
  virtual double linetypeGenerationCriteria() const = 0;
  // Whether a layer shows in this viewport; every layer by default.
  virtual Adesk::Boolean layerVisible(const AcDbObjectId& idLayer) const;
  // The direction from the camera target to the camera.
  virtual AcGeVector3d viewDir() const;

protected:
  AcGiViewport() = default;
};
