/*
 * Gives an entity the AcGi interfaces it expects to draw into and keeps the results in memory.
 * Both draw classes are built alike: each owns a geometry recorder and a KRV_CGiCommonDraw, which
 * owns the traits and the context; the viewport draw adds a KRV_CGiViewport. The entity sets
 * traits through subEntityTraits() and draws through geometry(), and the caller then reads the
 * concrete objects through myTraits() and myGeometry(). The draw owns them all, so references to
 * them end with it.
 */
#pragma once
// Recording draw contexts: world and viewport draw contexts that display
// nothing and record what an entity draws into them (see
// KRV_CGiCommonGeometry). A caller creates one for one computation, lets an
// entity draw into it and reads the recorded lists through myGeometry().
#include "krvibase_export.h"

#include "KRV_CGiCommonGeometry.h"
#include "KRV_CProtExt.h"
#include "KRV_CGiSubEntityTraits.h"

#include "gi/gicontext.h"
#include "gi/gidraw.h"
#include "gi/giviewport.h"

#include <memory>

class AcDbObject;
class KRV_VUVTransactionManager;

// KRV_CGiCommonDraw owns one of these and hands out a raw pointer, which must not be kept or
// deleted by the receiver.
class KRVIBASE_EXPORT KRV_CGiContext : public AcGiContext {
public:
  ACRX_DECLARE_MEMBERS(KRV_CGiContext);
  Adesk::Boolean isPsOut() const override;
  Adesk::Boolean isPlotGeneration() const override;
  AcDbDatabase* database() const override;  // the working database
  bool isBoundaryClipping() const override;
};

// The draw state shared by both recording contexts.
class KRVIBASE_EXPORT KRV_CGiCommonDraw {
public:
  // The marker to draw that records the primitives of every selection marker.
  static constexpr Adesk::LongPtr kAllMarkers = -2147483648LL;

  KRV_CGiCommonDraw();
  KRV_CGiCommonDraw(AcGiRegenType regenType, Adesk::LongPtr markerToDraw);
  ~KRV_CGiCommonDraw();
  KRV_CGiCommonDraw(const KRV_CGiCommonDraw&) = delete;
  KRV_CGiCommonDraw& operator=(const KRV_CGiCommonDraw&) = delete;

  // Const, yet the traits it returns can be changed: the unique_ptr is const here, not its target.
  // The const subEntityTraits() of the draws relies on this.
  KRV_CGiSubEntityTraits& subEntityTraits() const { return *m_traits; }
  AcGiContext* context() const { return m_context.get(); }
  AcGiRegenType regenType() const { return m_regenType; }
  Adesk::LongPtr markerToDraw() const { return m_markerToDraw; }
  // Constant false, so drawing code that polls this state is never told to break off halfway
  // through a recording.
  Adesk::Boolean regenAbort() const { return Adesk::kFalse; }
  Adesk::Boolean isDragging() const { return Adesk::kFalse; }
  Adesk::UInt32 numberOfIsolines() const { return 0; }
  // 1.0 for deviation type 1, else 0.0.
  double deviation(AcGiDeviationType type, const AcGePoint3d& point) const;

private:
  std::unique_ptr<KRV_CGiSubEntityTraits> m_traits;
  std::unique_ptr<KRV_CGiContext> m_context;
  AcGiRegenType m_regenType;
  // Either one selection marker or kAllMarkers. Fresh traits start with marker 0, so 0 is an
  // ordinary value to filter on and cannot mean "every marker"; -2147483648 is set aside for that.
  Adesk::LongPtr m_markerToDraw;
};

// The viewport of a recording viewport draw: the viewport entity opened for
// read through a document transaction manager on the working database.
class KRVIBASE_EXPORT KRV_CGiViewport : public AcGiViewport {
public:
  ACRX_DECLARE_MEMBERS(KRV_CGiViewport);

  explicit KRV_CGiViewport(AcDbObjectId viewportId);
  ~KRV_CGiViewport() override;
  KRV_CGiViewport(const KRV_CGiViewport&) = delete;
  KRV_CGiViewport& operator=(const KRV_CGiViewport&) = delete;

  void getModelToEyeTransform(AcGeMatrix3d& xMat) const override;
  void getEyeToModelTransform(AcGeMatrix3d& xMat) const override;
  void getWorldToEyeTransform(AcGeMatrix3d& xMat) const override;
  void getEyeToWorldTransform(AcGeMatrix3d& xMat) const override;
  Adesk::Boolean isPerspective() const override;
  Adesk::Boolean doPerspective(AcGePoint3d& point) const override;
  Adesk::Boolean doInversePerspective(AcGePoint3d& point) const override;
  void getNumPixelsInUnitSquare(const AcGePoint3d& givenWorldpt, AcGePoint2d& pixelArea,
                                bool includePerspective = true) const override;
  void getCameraLocation(AcGePoint3d& location) const override;
  void getCameraTarget(AcGePoint3d& target) const override;
  void getCameraUpVector(AcGeVector3d& upVector) const override;
  Adesk::ULongPtr viewportId() const override;
  Adesk::Int16 acadWindowId() const override;
  void getViewportDcCorners(AcGePoint2d& lower_left, AcGePoint2d& upper_right) const override;
  Adesk::Boolean getFrontAndBackClipValues(Adesk::Boolean& clip_front, Adesk::Boolean& clip_back, double& front,
                                           double& back) const override;
  double linetypeScaleMultiplier() const override;
  double linetypeGenerationCriteria() const override;
  Adesk::Boolean layerVisible(const AcDbObjectId& idLayer) const override;
  AcGeVector3d viewDir() const override;

private:
  // Must live as long as m_viewport is used, since the viewport was opened through it. The type is
  // only forward-declared here, so the constructor and destructor have to be defined where it is
  // complete.
  std::unique_ptr<KRV_VUVTransactionManager> m_trans;
  // Not owned, so never delete it. It is held as the common base AcDbObject: a tiled model-space
  // viewport is a table record and a layout viewport is an entity, so code must check the class
  // before reading from it.
  AcDbObject* m_viewport = nullptr;
};

// Expand this in a public section of a class that has a KRV_CGiCommonDraw member named m_state;
// the inline bodies may use it although it is declared further down. Each line but the last needs
// its backslash, and a // comment inside would swallow the lines after it.
#define KRV_CGI_DRAW_MEMBERS                                                                   \
  AcGiRegenType regenType() const override;                                                    \
  Adesk::Boolean regenAbort() const override;                                                  \
  AcGiSubEntityTraits& subEntityTraits() const override;                                       \
  AcGiGeometry* rawGeometry() const override;                                                  \
  Adesk::Boolean isDragging() const override;                                                  \
  double deviation(const AcGiDeviationType type, const AcGePoint3d& point) const override;     \
  Adesk::UInt32 numberOfIsolines() const override;                                             \
  AcGiContext* context() override;                                                             \
  bool secondaryCall() const override;                                                         \
  Adesk::LongPtr markerToDraw() const { return m_state.markerToDraw(); }                       \
  KRV_CGiSubEntityTraits& myTraits() const { return m_state.subEntityTraits(); }

class KRVIBASE_EXPORT KRV_CGiWorldDraw : public AcGiWorldDraw {
public:
  ACRX_DECLARE_MEMBERS(KRV_CGiWorldDraw);

  KRV_CGiWorldDraw();
  KRV_CGiWorldDraw(AcGiRegenType regenType, int collect, Adesk::LongPtr markerToDraw);
  ~KRV_CGiWorldDraw() override;
  KRV_CGiWorldDraw(const KRV_CGiWorldDraw&) = delete;
  KRV_CGiWorldDraw& operator=(const KRV_CGiWorldDraw&) = delete;

  KRV_CGI_DRAW_MEMBERS
  AcGiWorldGeometry& geometry() const override;
  // From here to torus() the members carry no override: they extend AcGiWorldDraw, and code that
  // holds only an AcGiWorldDraw pointer draws through geometry() instead.
  virtual AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior behavior, const AcGeVector3d& vec);
  virtual Adesk::Boolean box(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint) const;
  virtual Adesk::Boolean cone(const AcGePoint3d& base, double radius, double height) const;
  virtual Adesk::Boolean cylinder(const AcGePoint3d& base, double radius, double height) const;
  virtual Adesk::Boolean edge(const AcArray<AcGeCurve2d*>& edges) const;
  virtual Adesk::Boolean sphere(const AcGePoint3d& center, double radius) const;
  virtual Adesk::Boolean spline(Adesk::UInt32 count, const AcGePoint3d* points) const;
  virtual Adesk::Boolean torus(const AcGePoint3d& center, double majorRadius, double minorRadius) const;

  KRV_CGiWorldGeometry& myGeometry() const { return *m_geometry; }

private:
  // Declared before m_state, so it is constructed first and destroyed last; its initialiser must
  // not read the traits or context, which do not exist yet.
  std::unique_ptr<KRV_CGiWorldGeometry> m_geometry;
  KRV_CGiCommonDraw m_state;
};

class KRVIBASE_EXPORT KRV_CGiViewportDraw : public AcGiViewportDraw {
public:
  ACRX_DECLARE_MEMBERS(KRV_CGiViewportDraw);

  // The working database's current viewport.
  KRV_CGiViewportDraw();
  // A viewport id given while the working database is in model space is dropped.
  KRV_CGiViewportDraw(AcDbObjectId viewportId, AcGiRegenType regenType, int collect, Adesk::LongPtr markerToDraw);
  ~KRV_CGiViewportDraw() override;
  KRV_CGiViewportDraw(const KRV_CGiViewportDraw&) = delete;
  KRV_CGiViewportDraw& operator=(const KRV_CGiViewportDraw&) = delete;

  KRV_CGI_DRAW_MEMBERS
  AcGiViewport& viewport() const override;
  AcGiViewportGeometry& geometry() const override;
  Adesk::UInt32 sequenceNumber() const override;
  Adesk::Boolean isValidId(const Adesk::ULongPtr acgiId) const override;
  AcDbObjectId viewportObjectId() const override;

  KRV_CGiViewportGeometry& myGeometry() const { return *m_geometry; }

  // The viewport the bridge reports as current, or without a bridge the
  // host's current viewport of db.
  static AcDbObjectId getCurrentViewportId(AcDbDatabase* db);
  static void setProtExt(KRV_CGiViewportDraw2ARX* bridge);
  static KRV_CGiViewportDraw2ARX* getProtExt();

private:
  // Shared by all viewport draws and not owned. Its currentViewportId() takes no database, so with
  // a bridge installed the db given to getCurrentViewportId() does not reach it.
  static KRV_CGiViewportDraw2ARX* ms_pProtExt;
  std::unique_ptr<KRV_CGiViewportGeometry> m_geometry;
  // Constructed after the recorder and before m_state, and destroyed in the reverse order, so the
  // recorder's initialiser cannot use the viewport.
  std::unique_ptr<KRV_CGiViewport> m_viewport;
  KRV_CGiCommonDraw m_state;
};
