// The structural area's DWG record: the outline's record, version, element
// part, geometry-valid flag, local axes, the lists of the old records, mesh
// data, NURBS or external surface, sub-division mesh, reserved byte and end
// marker. DXF files carry the outline's form only.
#define KRV_BE_FILER_SOURCE "beArea"
#include "beArea.h"
#include "beAreaEdges.h"
#include "beElementLoads.h"

#include "base/endMarkerCheck.h"
#include "frame/dorvane_resources.h"

#include "CoordinateSystem.h"
#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "krvrxuti_dbx.h"
#include "plugin_connected_elements.h"

#include "SmartAssert.h"
#include "db/dbentity.h"
#include "db/dblinks.h"
#include "db/dbsubdmesh.h"
#include "filer/filerpeek.h"
#include "filer/gedwgio.h"
#include "ge/genurbsf.h"
#include "krv_versionrule.h"

#include <boost/make_shared.hpp>

namespace krv {
namespace be {

namespace {

// Filer items of one mesh point.
constexpr Adesk::Int64 kItemsPerPoint = 1;

bool g_readReported = false;
bool g_writeReported = false;

void raise(const char* expression, int line)
{
  KRV_REPORT_AT(expression, __FILE__, line);
}

// A list of an old record that no plugin takes over: count and hard ids.
Acad::ErrorStatus skipIdList(AcDbDwgFiler* filer)
{
  // The ids are thrown away; reading them only brings the filer to the field behind the list. A
  // count of 3 takes three ids, a count of 0 none.
  Adesk::UInt32 count = 0;
  KRV_BE_FILE(filer->readUInt32(&count));
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    AcDbHardPointerId id;
    KRV_BE_FILE(filer->readHardPointerId(&id));
  }
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus KRV_BEArea::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  if (!filer) {
    raise("filer", __LINE__);
    return Acad::eNullObjectPointer;
  }
  return krv::base::guardCritical(g_writeReported, Acad::eNotApplicable, [&] { return writeFields(filer); });
}

// Writes the current layout only; the old load and edge lists do not appear. readFields() must
// take the same fields with the same types in the same order, so a field added here also needs a
// higher kVersion and a version test there.
Acad::ErrorStatus KRV_BEArea::writeFields(AcDbDwgFiler* filer) const
{
  KRV_BE_FILE(KRV_BESegmentedCurve::dwgOutFields(filer));
  KRV_BE_FILE(filer->writeInt32(kVersion));
  KRV_BE_FILE(ElementBase::dwgOutFields(*filer));
  KRV_BE_FILE(filer->writeBool(m_geometryValid));
  // Two axes are enough, since readFields() builds the frame again with fromXZ(). A matrix applied
  // to a vector leaves out its translation, so these two lines store directions and no origin.
  KRV_BE_FILE(filer->writeVector3d(m_localXform * AcGeVector3d::kXAxis));
  KRV_BE_FILE(filer->writeVector3d(m_localXform * AcGeVector3d::kZAxis));

  const CurvedSurface& surface = m_curvedSurface;
  KRV_BE_FILE(filer->writeUInt32(surface.meshType));
  KRV_BE_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(surface.mSize)));
  KRV_BE_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(surface.nSize)));
  KRV_BE_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(surface.points.length())));
  for (int i = 0; i < surface.points.length(); ++i)
    KRV_BE_FILE(filer->writePoint3d(surface.points[i]));

  // What follows depends on the kind, which is not written as a field here. readFields() asks
  // getSurfaceType() at the same place, so the kind has to be known by then from the records read
  // earlier.
  const SurfaceType kind = getSurfaceType();
  if (kind == ST_LOOP_ON_NURB_SURFACE) {
    if (!surface.nurbSurface) {
      raise("m_curvedSurface.nurbSurface", __LINE__);
      // The flag is written even when the surface is missing, so the reader knows that no surface
      // data follows.
      KRV_BE_FILE(filer->writeBool(false));
    } else {
      KRV_BE_FILE(filer->writeBool(true));
      KRV_BE_FILE(AcGeDwgIO::outFields(filer, *surface.nurbSurface));
    }
  } else if (kind == ST_EXTERNAL_SURFACE) {
    KRV_BE_FILE(filer->writeSoftPointerId(surface.externalGeometry));
  }

  if (m_zendrixMesh) {
    KRV_BE_FILE(filer->writeBool(true));
    KRV_BE_FILE(m_zendrixMesh->dwgOut(filer));
  } else {
    KRV_BE_FILE(filer->writeBool(false));
  }

  KRV_CBinaryChunk<unsigned char> reserved(const_cast<unsigned char*>(&m_reservedByte));
  KRV_BE_FILE(reserved.dwgOutFields(filer));
  KRV_BE_FILE(filer->writeInt32(kMagic));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_BEArea::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  if (!filer) {
    raise("filer", __LINE__);
    return Acad::eNullObjectPointer;
  }
  return readHostRecord(
      [&] { return krv::base::guardCritical(g_readReported, Acad::eNotApplicable, [&] { return readFields(filer); }); });
}

// Reads older layouts as well as the current one. The mesh starts with version 5, the stored x
// axis with 6, the NURBS flag with 7 and the sub-division mesh flag with 8. Each test must match
// what that version wrote, because one field too many or too few shifts everything after it.
Acad::ErrorStatus KRV_BEArea::readFields(AcDbDwgFiler* filer)
{
  KRV_BE_FILE(KRV_BESegmentedCurve::dwgInFields(filer));
  Adesk::Int32 version = 0;
  KRV_BE_FILE(filer->readInt32(&version));
  krv_warnOnNewVersion(version, kVersion, kCompanionAppName);
  // The layout of a newer record is unknown here, so nothing after its version is read. With
  // eMakeMeProxy the object becomes a proxy that keeps its data.
  if (krv::isNewerVersion(version, kVersion))
    return Acad::eMakeMeProxy;
  KRV_BE_FILE(ElementBase::dwgInFields(*filer));
  KRV_BE_FILE(filer->readBool(&m_geometryValid));

  AcGeVector3d x = AcGeVector3d::kXAxis;
  AcGeVector3d z;
  // Older records hold only the z axis. The x axis then comes from the start of the outline, which
  // is why the base class is read first; without a segment it stays the world x axis.
  if (version < 6) {
    const krv::geom::KRV_GeomCurve* first = firstSegment();
    if (first)
      x = first->startTangent();
  } else {
    KRV_BE_FILE(filer->readVector3d(&x));
  }
  KRV_BE_FILE(filer->readVector3d(&z));
  krv::geom::CoordinateSystem cs;
  cs.fromXZ(x, z);
  m_localXform = cs.matrix();

  KRV_BE_FILE(readLegacyLists(filer, version));
  KRV_BE_FILE(readMesh(filer, version));

  const SurfaceType kind = getSurfaceType();
  CurvedSurface& surface = m_curvedSurface;
  if (kind == ST_LOOP_ON_NURB_SURFACE && version >= 7) {
    bool present = false;
    KRV_BE_FILE(filer->readBool(&present));
    if (present) {
      if (!surface.nurbSurface)
        surface.nurbSurface = boost::make_shared<AcGeNurbSurface>();
      KRV_BE_FILE(AcGeDwgIO::inFields(filer, *surface.nurbSurface));
    } else {
      surface.nurbSurface.reset();
    }
  }
  if (kind == ST_EXTERNAL_SURFACE) {
    if (version < 8)
      ::krv::smartassert::createSmartAssert("version >= 8")
          .setFileContext(__FILE__, __LINE__)
          .printValue(version, std::string("version"))
          .debug("ST_EXTERNAL_SURFACE only available as of object version 8");
    AcDbSoftPointerId external;
    KRV_BE_FILE(filer->readSoftPointerId(&external));
    surface.externalGeometry = external;
    // The object that carries the surface is a drawing's entity.
    plat::takeLink(this, surface.externalGeometry, AcDbEntity::desc());
  }

  // dwgInFields can also run on a live object, for example on undo, so a mesh from before must not
  // outlive a record that has none.
  m_zendrixMesh.reset();
  if (version >= 8) {
    bool present = false;
    KRV_BE_FILE(filer->readBool(&present));
    if (present) {
      auto mesh = boost::make_shared<AcDbSubDMesh>();
      KRV_BE_FILE(mesh->dwgIn(filer));
      m_zendrixMesh = mesh;
    }
  }

  // The stored byte is consumed; the member keeps its value.
  unsigned char reservedRead = m_reservedByte;
  KRV_CBinaryChunk<unsigned char> reserved(&reservedRead);
  KRV_BE_FILE(reserved.dwgInFields(filer));
  Adesk::Int32 magicNo = 0;
  KRV_BE_FILE(filer->readInt32(&magicNo));
  checkEndMarker(kVersion, version, kMagic, magicNo, __FILE__, __LINE__);
  return filer->filerStatus();
}

namespace {

// The element's first plugin of that kind, created and attached when it has
// none.
template <class Plugin>
Plugin* attachedPlugin(krv::elem::ElementBase& element)
{
  // Null comes back when no plugin can be created or the created one has another type, and nothing
  // is attached then, so callers must test the result. The element shares ownership of a new
  // plugin, so the plain pointer is good only while it stays attached.
  if (auto* held = dynamic_cast<Plugin*>(element.getFirstPlugin(Plugin::static_pluginId())))
    return held;
  const boost::shared_ptr<krv::elem::ElementBase::IPlugin> created = Plugin::createPlugin();
  auto* plugin = dynamic_cast<Plugin*>(created.get());
  if (plugin)
    element.addPlugin(created);
  return plugin;
}

}  // namespace

// Version 2 holds an old-style load list, version 3 a current load list followed by the edge
// properties, and no other version holds either.
Acad::ErrorStatus KRV_BEArea::readLegacyLists(AcDbDwgFiler* filer, Adesk::Int32 version)
{
  // The old load list moves into the current element-loads plugin; the old
  // plugin goes.
  if (version == 2) {
    BEPlugin_ElementLoads1* old = attachedPlugin<BEPlugin_ElementLoads1>(*this);
    if (!old) {
      raise("loads", __LINE__);
      KRV_BE_FILE(skipIdList(filer));
    } else {
      // Emptied first, so that reading into a plugin the element already had does not add to its
      // former loads.
      old->removeAll();
      KRV_BE_FILE(old->_read(filer));
      BEPlugin_ElementLoads2* loads = attachedPlugin<BEPlugin_ElementLoads2>(*this);
      if (!loads)
        raise("newLoads", __LINE__);
      else
        loads->takeFrom(*old);
      // Comes last because takeFrom() still needs the old plugin; after this the pointer must not
      // be used.
      detachPlugin(old);
    }
  }
  if (version == 3) {
    BEPlugin_ElementLoads2* loads = attachedPlugin<BEPlugin_ElementLoads2>(*this);
    if (!loads) {
      raise("newLoads", __LINE__);
      // The list is still consumed, or the edge properties behind it would be read from the wrong
      // place.
      KRV_BE_FILE(skipIdList(filer));
    } else {
      loads->removeAll();
      KRV_BE_FILE(loads->_read(filer));
    }
  }
  // Runs for every version, so reading also attaches this plugin to areas whose record holds no
  // edge list.
  BEPlugin_AreaEdgeProperties* props = attachedPlugin<BEPlugin_AreaEdgeProperties>(*this);
  if (!props)
    raise("props", __LINE__);
  if (version == 3) {
    if (props) {
      props->removeAll();
      KRV_BE_FILE(props->_read(filer));
    } else {
      KRV_BE_FILE(skipIdList(filer));
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_BEArea::readMesh(AcDbDwgFiler* filer, Adesk::Int32 version)
{
  CurvedSurface& surface = m_curvedSurface;
  // Emptied before the version test, so records before version 5 leave no rows, columns or points
  // of an earlier state.
  surface.mSize = 0;
  surface.nSize = 0;
  surface.points.setLogicalLength(0);
  if (version < 5)
    return Acad::eOk;
  Adesk::UInt32 rows = 0, columns = 0, count = 0;
  KRV_BE_FILE(filer->readUInt32(&surface.meshType));
  KRV_BE_FILE(filer->readUInt32(&rows));
  KRV_BE_FILE(filer->readUInt32(&columns));
  surface.mSize = rows;
  surface.nSize = columns;
  KRV_BE_FILE(filer->readUInt32(&count));
  // The count sizes the point list: it must fit into what the record holds.
  if (!plat::countFits(filer, count, kItemsPerPoint)) {
    raise("count <= items left", __LINE__);
    return Acad::eDwgObjectImproperlyRead;
  }
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    AcGePoint3d point;
    KRV_BE_FILE(filer->readPoint3d(&point));
    surface.points.append(point);
  }
  // The sides of the mesh replace the outline read before, but only if the points fill the grid;
  // otherwise rebuildOutlineFromMesh() leaves that outline as it is.
  if (!surface.points.isEmpty())
    rebuildOutlineFromMesh();
  return Acad::eOk;
}

}  // namespace be
}  // namespace krv
