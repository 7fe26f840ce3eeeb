/*
 * Defines the platform members of the drawing interface classes and gives default bodies to their
 * optional virtuals. The traits setters drop what they get and the getters answer fixed values, so
 * a derived class has to override both halves of a property to keep it. worldLine and polypoint
 * are built on the derived class's own polyline, and viewDir on its camera queries. The two Dc
 * drawing calls do nothing and return false.
 */
#include "gi/gicontext.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "gi/giviewport.h"

// The interface classes of the drawing interfaces and the bodies of their
// non-pure members.

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcGiCommonDraw)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcGiWorldDraw)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcGiViewportDraw)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcGiGeometry)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcGiWorldGeometry)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcGiViewportGeometry)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcGiSubEntityTraits)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcGiDrawableTraits)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcGiContext)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcGiViewport)

// AcGiSubEntityTraits: the properties a traits object need not keep.

void AcGiSubEntityTraits::setVisualStyle(const AcDbObjectId) {}
void AcGiSubEntityTraits::setPlotStyleName(AcDb::PlotStyleNameType, const AcDbObjectId&) {}
void AcGiSubEntityTraits::setMaterial(const AcDbObjectId) {}
void AcGiSubEntityTraits::setMapper(const AcGiMapper*) {}
void AcGiSubEntityTraits::setSectionable(bool) {}
// Success is reported although the flags are dropped: a caller can't learn from the status whether
// they had an effect.
Acad::ErrorStatus AcGiSubEntityTraits::setDrawFlags(Adesk::UInt32) { return Acad::eOk; }
Acad::ErrorStatus AcGiSubEntityTraits::setShadowFlags(ShadowFlags) { return Acad::eOk; }
void AcGiSubEntityTraits::setSelectionGeom(bool) {}
void AcGiSubEntityTraits::setTransparency(const AcCmTransparency&) {}
void AcGiSubEntityTraits::setFill(const AcGiFill*) {}

// The getters don't reflect the setters above: after setSectionable(true), sectionable() still
// answers false.
AcDbObjectId AcGiSubEntityTraits::visualStyle() const { return AcDbObjectId::kNull; }
AcDb::PlotStyleNameType AcGiSubEntityTraits::getPlotStyleNameId(AcDbObjectId& idResult) const
{
  // The output is written even though by-layer needs no id, so the caller never reads an old value
  // from it.
  idResult = AcDbObjectId::kNull;
  return AcDb::kPlotStyleNameByLayer;
}
AcDbObjectId AcGiSubEntityTraits::materialId() const { return AcDbObjectId::kNull; }
const AcGiMapper* AcGiSubEntityTraits::mapper() const { return nullptr; }
bool AcGiSubEntityTraits::sectionable() const { return false; }
Adesk::UInt32 AcGiSubEntityTraits::drawFlags() const { return kNoDrawFlags; }
AcGiSubEntityTraits::ShadowFlags AcGiSubEntityTraits::shadowFlags() const { return kShadowsCastAndReceive; }
bool AcGiSubEntityTraits::selectionGeom() const { return false; }
AcCmTransparency AcGiSubEntityTraits::transparency() const { return AcCmTransparency(); }
const AcGiFill* AcGiSubEntityTraits::fill() const { return nullptr; }

// AcGiGeometry

Adesk::Boolean AcGiGeometry::worldLine(const AcGePoint3d pnts[2])
{
  // polyline takes model coordinates, so world points have to go through the inverse transform
  // first; passed on as they are, they would be moved by the model transform a second time.
  AcGeMatrix3d worldToModel;
  getWorldToModelTransform(worldToModel);
  const AcGePoint3d modelPoints[2] = {worldToModel * pnts[0], worldToModel * pnts[1]};
  return polyline(2, modelPoints);
}

// Draws each point as a polyline of its own through the derived class. Normals and markers are
// optional arrays which, when given, must hold nbPoints entries, as they are indexed along with
// the vertices.
Adesk::Boolean AcGiGeometry::polypoint(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                                       const AcGeVector3d* pNormal, const Adesk::LongPtr* pSubEntMarkers) const
{
  if (!pVertexList)
    return Adesk::kFalse;
  for (Adesk::UInt32 i = 0; i < nbPoints; ++i) {
    // A polyline needs two vertices, so the point is given twice, as a segment of zero length.
    const AcGePoint3d twice[2] = {pVertexList[i], pVertexList[i]};
    // A true result from polyline ends the loop at once and is handed on, so the remaining points
    // are not drawn. Without markers each point gets -1.
    if (polyline(2, twice, pNormal ? &pNormal[i] : nullptr, pSubEntMarkers ? pSubEntMarkers[i] : -1))
      return Adesk::kTrue;
  }
  return Adesk::kFalse;
}

Adesk::Boolean AcGiViewportGeometry::rasterImageDc(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&,
                                                   const AcGeMatrix2d&, AcDbObjectId, AcGiImageOrg, Adesk::UInt32,
                                                   Adesk::UInt32, Adesk::Int16, Adesk::Boolean, ImageSource,
                                                   const AcGeVector3d&, const AcGiImageOrg, const AcGeMatrix2d&,
                                                   const Adesk::UInt32, const Adesk::UInt32) const
{
  return Adesk::kFalse;
}

Adesk::Boolean AcGiViewportGeometry::ownerDrawDc(Adesk::Int32, Adesk::Int32, Adesk::Int32, Adesk::Int32,
                                                 Adesk::Int32, const void*) const
{
  return Adesk::kFalse;
}

// AcGiViewport

Adesk::Boolean AcGiViewport::layerVisible(const AcDbObjectId&) const { return Adesk::kTrue; }

// The vector runs from the target to the camera and is not normalized: a camera at (0, 0, 10)
// looking at the origin gives (0, 0, 10).
AcGeVector3d AcGiViewport::viewDir() const
{
  AcGePoint3d location;
  AcGePoint3d target;
  getCameraLocation(location);
  getCameraTarget(target);
  return location - target;
}
