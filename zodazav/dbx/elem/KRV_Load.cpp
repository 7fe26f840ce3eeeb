// The older load entity: its DWG record (version 3), the erase, clone and
// audit hooks, and the vertex edits by grip, stretch and transform.
#include "KRV_Load.h"

#include "elemassert.h"

#include "GripColors.h"
#include "GripManager.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_checkstatus.h"
#include "krv_versionwarn.h"

#include "db/dbgrip.h"
#include "filer/dwgfiler.h"
#include "krv_versionrule.h"

#include <boost/bind/bind.hpp>

namespace krv {
namespace elem {
namespace legacy {

// Stored objects are matched to their class by the DXF name and application name given here, so
// changing either would leave the loads of existing drawings as proxies.
ACRX_DXF_DEFINE_MEMBERS(KRV_Load, AcDbEntity, 31, 81, 0, KRV_LOAD, KRV_OE_LOADER_201)

namespace {
const char* const kFile = "base\\src\\zodazav\\dbx\\elem\\loadbase";
#define KRV_LEGACY_ASSERT(expression) KRV_ELEM_ASSERT_AT(kFile, expression)

// Evaluates the call once and leaves the enclosing function with its status when that is not eOk,
// so it fits only functions that return Acad::ErrorStatus. The lambdas passed to forEachLoad
// return nothing, which is why a failure inside them travels as LoadFilingError instead.
#define KRV_LOAD_FILE(call)                                                                        \
  do {                                                                                             \
    const Acad::ErrorStatus errorStatus = (call);                                                  \
    if (!::krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", kFile, __LINE__)) \
      return errorStatus;                                                                          \
  } while (false)

// Every generic load plugin of the element, in plugin order.
template <class Element, class Fn>
void forEachLoad(Element& element, Fn fn)
{
  // The cast skips null entries and plugins that are not loads. Writing and reading both walk this
  // way, so the plugin order must survive filing for each curve block to reach its own load.
  for (ConstVectorIterator<ElementBase::Plugins> it = element.getConstPluginIterator(); !it.done(); it.next())
    if (auto* load = dynamic_cast<GenericLoad*>(it.current().get()))
      fn(*load);
}

void drawIcon(krv::VectorIconDraw& draw, AcDbGripOperations::DrawType type)
{
  krv::drawGripPointIcon_GripButton(draw, type, krv::getReferenceGeometryGripPointColors());
}
}  // namespace

// Stays null until setProtExt is called. The pointer is not owned here, so whoever sets it must
// keep the object alive and set null before destroying it.
LoadPE* KRV_Load::ms_protExt = nullptr;

// AcDbEntity comes first in the base list and is therefore constructed before LoadBase, which
// makes the reference passed here refer to a finished base. Swapping the two bases would break
// that.
KRV_Load::KRV_Load() : LoadBase(static_cast<AcDbObject&>(*this)) {}
KRV_Load::~KRV_Load() = default;

// Returning kFalse tells the host that the graphics depend on the viewport, so it goes on to
// subViewportDraw, which is empty: the entity shows nothing by either route.
Adesk::Boolean KRV_Load::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

void KRV_Load::subViewportDraw(AcGiViewportDraw*) {}

Acad::ErrorStatus KRV_Load::subGetClassID(CLSID*) const { return Acad::eNotImplementedYet; }

Acad::ErrorStatus KRV_Load::audit(AcDbAuditInfo* info)
{
  // Without a registered extension the audit reports success and leaves info untouched.
  return ms_protExt ? ms_protExt->audit(*this, info) : Acad::eOk;
}

Acad::ErrorStatus KRV_Load::subErase(Adesk::Boolean erasing)
{
  // During undo and redo the write check is skipped, because the host itself is then replaying the
  // erase state.
  if (!KRV_VUVTransactionManager::getUndoRedoActive())
    assertWriteEnabled(true, true);
  // The host calls this with kFalse to unerase, so the trigger gets the direction as well. It runs
  // before the base class call, and its outcome does not influence the returned status.
  triggerOnErase(erasing != 0);
  return AcDbObject::subErase(erasing);
}

Acad::ErrorStatus KRV_Load::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                         Adesk::Boolean isPrimary) const
{
  // A load with an ElementLoad plugin is not cloned on its own: clone and idMap stay as they were.
  // subWblockClone applies the same test, so both ways of copying agree.
  if (getPlugin<ElementLoad>())
    return Acad::eNotApplicable;
  return AcDbObject::subDeepClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_Load::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary) const
{
  if (getPlugin<ElementLoad>())
    return Acad::eNotApplicable;
  return AcDbObject::subWblockClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_Load::dwgOutFields(AcDbDwgFiler* filer) const
{
  if (!filer) {
    KRV_LEGACY_ASSERT("filer");
    return Acad::eNullObjectPointer;
  }
  assertReadEnabled();
  // The order of these writes is the record format, and readFields must take the parts back in the
  // same order: entity part, version, element record, element id, one curve block per load,
  // closing number. A new part needs a higher kVersion and a matching version test on reading.
  KRV_LOAD_FILE(AcDbEntity::dwgOutFields(filer));
  KRV_LOAD_FILE(filer->writeUInt32(kVersion));
  KRV_LOAD_FILE(ElementBase::dwgOutFields(*filer));
  KRV_LOAD_FILE(filer->writeSoftPointerId(getElement()));
  try {
    forEachLoad(*this, [filer](const GenericLoad& load) { writeLoadVisCurve(*filer, load); });
  } catch (const LoadFilingError& e) {
    return e.status();
  }
  // Closes the record, so that a reader which took too many or too few values before it notices
  // the shift.
  KRV_LOAD_FILE(filer->writeUInt32(kMagic));
  KRV_LOAD_FILE(filer->filerStatus());
  return Acad::eOk;
}

Acad::ErrorStatus KRV_Load::dwgInFields(AcDbDwgFiler* filer)
{
  if (!filer) {
    KRV_LEGACY_ASSERT("filer");
    return Acad::eNullObjectPointer;
  }
  assertWriteEnabled(true, true);
  // A load that turns proxy after its element part leaves that part's
  // plugins detached, before the proxy takes its place and it is freed.
  return readHostRecord([&] { return readFields(filer); });
}

Acad::ErrorStatus KRV_Load::readFields(AcDbDwgFiler* filer)
{
  KRV_LOAD_FILE(AcDbEntity::dwgInFields(filer));
  Adesk::UInt32 version = 0;
  KRV_LOAD_FILE(filer->readUInt32(&version));
  // Decided before any element data is read, since the layout after a newer version number is
  // unknown. As a proxy the object keeps its data unchanged.
  if (krv::isNewerVersion(version, kVersion))
    return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kVersion), L"ZODaZAV.ARX");
  const Acad::ErrorStatus es = ElementBase::dwgInFields(*filer);
  if (es != Acad::eOk)
    return es;
  // A visualisation-curve block follows for each load among the plugins. A
  // plugin of a drawing file whose module is not loaded may have been a load
  // with a block, which cannot be told apart from what follows: the load
  // stays a proxy and its record is kept whole.
  if (version >= 3 && filer->filerType() == AcDb::kFileFiler && !proxyPlugins().empty())
    return Acad::eMakeMeProxy;
  // The element id exists from version 2 and the curve blocks from version 3. A version 2 record
  // thus reads the id, skips the curves and goes straight to the closing number; a version 1
  // record skips both.
  if (version >= 2) {
    AcDbSoftPointerId element;
    KRV_LOAD_FILE(filer->readSoftPointerId(&element));
    setElement(element);
    takeElement(this);
  }
  if (version >= 3) {
    try {
      forEachLoad(*this, [filer](GenericLoad& load) { readLoadVisCurve(*filer, load); });
    } catch (const LoadFilingError& e) {
      return e.status();
    }
  }
  Adesk::UInt32 magicNo = 0;
  KRV_LOAD_FILE(filer->readUInt32(&magicNo));
  if (magicNo != kMagic) {
    const unsigned int current = kVersion;
    const unsigned int magic = kMagic;
    KRV_LEGACY_ASSERT("magicNo == kMagic")
        .printValue(current, "kVersion")
        .printValue(version, "version")
        .printValue(magic, "kMagic")
        .printValue(magicNo, "magicNo")
        .debug("filing error");
  }
  return filer->filerStatus();
}

void KRV_Load::geometryEdited()
{
  // Loads without a free-load plugin need no reaction, so callers need not test for one. The
  // geometry notice goes out before the request to update the visualisation.
  if (FreeLoadBase* freeLoad = getPlugin<FreeLoadBase>()) {
    freeLoad->onGeometryModified();
    freeLoad->onUpdateVisualisationGeometry();
  }
}

Acad::ErrorStatus KRV_Load::subGetGripPoints(AcDbGripDataPtrArray& grips, const double, const int,
                                             const AcGeVector3d&, const int) const
{
  assertReadEnabled();
  // Grips and stretch points are offered under the same condition, a free-load plugin; other loads
  // report eNotImplementedYet and add no points.
  if (!getPlugin<FreeLoadBase>())
    return Acad::eNotImplementedYet;
  krv::GripManager::ScopedCreator creator(objectId(), grips);
  const Vertices& vertices = getVertices();
  // Each grip keeps the index by value, not a reference to the vertex, because setVertices may
  // replace the list before the grip is moved. moveVertex looks the vertex up again in the entity
  // it is handed.
  for (std::size_t i = 0; i < vertices.size(); ++i)
    creator.createPointGrip(
        vertices[i].pt,
        [i](AcDbEntity* entity, const AcDbObjectId&, void*, const AcGeVector3d& offset) {
          moveVertex(entity, i, offset);
        },
        &drawIcon, std::wstring());
  return Acad::eOk;
}

void KRV_Load::moveVertex(AcDbEntity* entity, std::size_t index, const AcGeVector3d& offset)
{
  KRV_Load* elem = KRV_Load::cast(entity);
  if (!elem) {
    KRV_LEGACY_ASSERT("elem");
    return;
  }
  elem->assertWriteEnabled(true, true);
  // Works on a copy and hands it back through setVertices, so the load takes the change as one
  // assignment. The free-load plugin is not notified here; subMoveGripPointsAt does that once the
  // grips have been handled.
  Vertices vertices = elem->getVertices();
  // A grip of a vertex the load no longer has moves nothing.
  if (index >= vertices.size())
    return;
  if (vertices[index].posSource != PS_POINT)
    KRV_LEGACY_ASSERT("vertices[i].posSource == KRV_Load::PS_POINT");
  vertices[index].pt += offset;
  elem->setVertices(vertices);
}

Acad::ErrorStatus KRV_Load::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                const int)
{
  assertWriteEnabled(true, true);
  AcArray<void*> own, others;
  krv::GripManager& manager = krv::GripManager::instance();
  manager.filterMyAppData(database(), gripAppData, own, others);
  // Only the entries sorted into own are passed on. The notice to the plugin follows once for the
  // whole move, however many grips were selected.
  manager.onMove(this, own, offset, krv::GripManager::VoidFn());
  geometryEdited();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_Load::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                              const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                              AcDbIntArray&) const
{
  // The snap mode and pick data are ignored: every mode is offered the same vertices, and a load
  // without a free-load plugin passes on eNotImplementedYet.
  return subGetStretchPoints(snapPoints);
}

Acad::ErrorStatus KRV_Load::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  assertReadEnabled();
  if (!getPlugin<FreeLoadBase>())
    return Acad::eNotImplementedYet;
  // The position in this list is the index that subMoveStretchPointsAt gets back, so the points
  // must be appended in vertex order with none left out.
  for (const Vertex& v : getVertices())
    stretchPoints.append(v.pt);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_Load::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled(true, true);
  if (!getPlugin<FreeLoadBase>())
    return Acad::eNotImplementedYet;
  if (indices.isEmpty())
    return Acad::eOk;
  Vertices vertices = getVertices();
  // With three vertices and the indices 0, 2 and 5, vertices 0 and 2 move and 5 is passed over.
  // The sign is tested before the cast, since -1 would otherwise become a huge unsigned value.
  for (int k = 0; k < indices.length(); ++k) {
    const int index = indices[k];
    // Only indices of vertices the load has move anything.
    if (index >= 0 && static_cast<std::size_t>(index) < vertices.size())
      vertices[static_cast<std::size_t>(index)].pt += offset;
  }
  setVertices(vertices);
  geometryEdited();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_Load::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled(true, true);
  // A load bound to an element follows the element, not the transform.
  if (getElement().isNull()) {
    // Only vertices whose source is PS_POINT hold a position of their own to transform; the others
    // go back to setVertices unchanged.
    Vertices vertices = getVertices();
    for (Vertex& v : vertices)
      if (v.posSource == PS_POINT)
        v.pt.transformBy(xform);
    setVertices(vertices);
    geometryEdited();
  }
  // Done for bound loads too, so that the host regenerates the graphics even when no vertex was
  // changed here.
  recordGraphicsModified(true);
  return Acad::eOk;
}

}  // namespace legacy
}  // namespace elem
}  // namespace krv
