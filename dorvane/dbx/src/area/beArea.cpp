// The structural area: registration, construction and destruction, the
// surface data's accessors, the element state's access to the drawing
// object, cloning, audit and class id.
#include "beArea.h"
#include "beAreaEdges.h"

#include "base/objectAccess.h"

#include "db/dbsubdmesh.h"
#include "ge/genurbsf.h"
#include "rx/rxregsvc.h"

namespace krv {
namespace be {

// Defines the area's runtime class and keeps the state that drawing, checking and editing share:
// the surface kind as a property, the surface points with their mesh sizes, a separate mesh object
// and the local coordinate system. Accessors that hand out a member assert read access first and
// the setters assert write access, so the object must be open in the right mode before a call.
// Cloning depends on the surface kind. Audit and class id are passed to ms_protExt, one static
// pointer for all areas that starts out null.
ACRX_DXF_DEFINE_MEMBERS(KRV_BEArea, KRV_BESegmentedCurve, 31, 81, 0, KRV_BEAREA, KRV_OE_LOADER_201)

BEAreaPE* KRV_BEArea::ms_protExt = nullptr;

BEAreaPE::~BEAreaPE() = default;

KRV_BEArea::KRV_BEArea() : BEBase(static_cast<AcDbObject&>(*this))
{
  // Segment k of the outline draws with marker 2 + k; 1 is the body.
  setFirstSegmentGsMarker(2);
  // Reading gives every area an edge-properties plugin; a new one holds it
  // from the start, so that its record reads back and writes the same.
  if (boost::shared_ptr<IPlugin> props = krv::elem::ElementPluginRegistry::create(
          BEPlugin_AreaEdgeProperties::static_pluginId()))
    addPlugin(props);
}

KRV_BEArea::~KRV_BEArea()
{
  m_zendrixMesh.reset();
  m_innerLoops.clear();
  m_curvedSurface.points.setLogicalLength(0);
  m_curvedSurface.nurbSurface.reset();
}

KRV_BE_DEFINE_OBJECT_ACCESS(KRV_BEArea)

KRV_BEArea::SurfaceType KRV_BEArea::getSurfaceType() const
{
  // An area without the stored property counts as planar, so the callers that branch on the kind
  // need no case for a missing value.
  return static_cast<SurfaceType>(getProperties().getValueNotThrow<unsigned int>(PropId_SurfaceType).value_or(ST_PLANAR));
}

void KRV_BEArea::setSurfaceType(SurfaceType kind)
{
  assertWriteEnabled();
  setProperties().setValue<unsigned int>(PropId_SurfaceType, kind);
}

bool KRV_BEArea::hasNurbSurface() const
{
  assertReadEnabled();
  return static_cast<bool>(m_curvedSurface.nurbSurface);
}

std::size_t KRV_BEArea::getSurfaceMeshM() const
{
  assertReadEnabled();
  return m_curvedSurface.mSize;
}

std::size_t KRV_BEArea::getSurfaceMeshN() const
{
  assertReadEnabled();
  return m_curvedSurface.nSize;
}

const AcGePoint3dArray& KRV_BEArea::getSurfaceMeshPoints() const
{
  assertReadEnabled();
  return m_curvedSurface.points;
}

Adesk::UInt32 KRV_BEArea::getSurfaceMeshType() const
{
  assertReadEnabled();
  return m_curvedSurface.meshType;
}

AcDbObjectId KRV_BEArea::getExternalGeometry() const
{
  assertReadEnabled();
  return m_curvedSurface.externalGeometry;
}

const AcDbSubDMesh* KRV_BEArea::getZendrix() const
{
  assertReadEnabled();
  return m_zendrixMesh.get();
}

// Takes ownership: the mesh held before is released, and null just drops it. The caller must not
// delete what it has passed in.
void KRV_BEArea::setZendrix(AcDbSubDMesh* mesh)
{
  assertWriteEnabled();
  m_zendrixMesh.reset(mesh);
  recordGraphicsModified(true);
}

const AcGeMatrix3d& KRV_BEArea::getXform() const
{
  assertReadEnabled();
  return m_localXform;
}

// A vector takes only the linear part of the matrix, so the position of the local system does not
// affect the axis.
AcGeVector3d KRV_BEArea::localX() const
{
  return getXform() * AcGeVector3d::kXAxis;
}

AcGeVector3d KRV_BEArea::localY() const
{
  return getXform() * AcGeVector3d::kYAxis;
}

AcGeVector3d KRV_BEArea::normal() const
{
  return getXform() * AcGeVector3d::kZAxis;
}

bool KRV_BEArea::isGeometryValid() const
{
  assertReadEnabled();
  return m_geometryValid;
}


void KRV_BEArea::onPreMoveGrips(AcGeVector3d& offset)
{
  triggerOnPreMoveGrips(offset);
}

// Four surface kinds refuse before the general test is asked. clone, subDeepClone and
// subWblockClone all come through here with a null map, so a kind added to this list is refused by
// each of them.
bool KRV_BEArea::canBeCloned(AcDbIdMapping* idMap) const
{
  assertReadEnabled();
  switch (getSurfaceType()) {
  case ST_LOOP_ON_NURB_SURFACE:
  case ST_KIND_4:
  case ST_EXTERNAL_SURFACE:
  case ST_KIND_6:
    return false;
  default:
    return canBeClonedImpl(idMap);
  }
}

AcRxObject* KRV_BEArea::clone() const
{
  if (!canBeCloned(nullptr))
    return nullptr;
  return AcDbObject::clone();
}

Acad::ErrorStatus KRV_BEArea::audit(AcDbAuditInfo* auditInfo)
{
  // With ms_protExt null the audit reports success, whereas the class id below reports that it
  // does not apply.
  return ms_protExt ? ms_protExt->audit(this, auditInfo) : Acad::eOk;
}

Acad::ErrorStatus KRV_BEArea::subGetClassID(CLSID* clsid) const
{
  return ms_protExt ? ms_protExt->getClassID(clsid) : Acad::eNotApplicable;
}

}  // namespace be
}  // namespace krv
