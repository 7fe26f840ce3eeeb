#pragma once
#include "adesk.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "gi/gidefs.h"
#include "rx/rxobject.h"

class AcGiContext;
class AcGiGeometry;
class AcGiSubEntityTraits;
class AcGiViewport;
class AcGiViewportGeometry;
class AcGiWorldGeometry;

// What a drawable draws into: its traits, its geometry and the state of the
// regeneration. A drawable first draws into a world draw (view-independent
// graphics); when its worldDraw answers false, it is asked again through
// viewportDraw, once per viewport, with a viewport draw.
class AcGiCommonDraw : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcGiCommonDraw);

  virtual AcGiRegenType regenType() const = 0;
  // True when drawing should stop.
  virtual Adesk::Boolean regenAbort() const = 0;
  virtual AcGiSubEntityTraits& subEntityTraits() const = 0;
  virtual AcGiGeometry* rawGeometry() const = 0;
  virtual Adesk::Boolean isDragging() const = 0;
  // The largest deviation of tessellated curves from the true ones, in
  // drawing units at the point.
  virtual double deviation(const AcGiDeviationType type, const AcGePoint3d& point) const = 0;
  virtual Adesk::UInt32 numberOfIsolines() const = 0;
  virtual AcGiContext* context() = 0;
  // True while the drawable is drawn a second time in one regeneration.
  virtual bool secondaryCall() const { return false; }

protected:
  AcGiCommonDraw() = default;
};

class AcGiWorldDraw : public AcGiCommonDraw {
public:
  ACRX_DECLARE_MEMBERS(AcGiWorldDraw);

  virtual AcGiWorldGeometry& geometry() const = 0;

protected:
  AcGiWorldDraw() = default;
};

class AcGiViewportDraw : public AcGiCommonDraw {
public:
  ACRX_DECLARE_MEMBERS(AcGiViewportDraw);

  virtual AcGiViewport& viewport() const = 0;
  virtual AcGiViewportGeometry& geometry() const = 0;
  // Counts the viewport regenerations; changes when the view changes.
  virtual Adesk::UInt32 sequenceNumber() const = 0;
  // Whether an id of viewportId() belongs to a viewport of this session.
  virtual Adesk::Boolean isValidId(const Adesk::ULongPtr acgiId) const = 0;
  // The viewport entity drawn for; null in model space.
  virtual AcDbObjectId viewportObjectId() const = 0;

protected:
  AcGiViewportDraw() = default;
};
