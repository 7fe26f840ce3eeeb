// The element grouper: registration, name and selectors, record, drawing and
// extents.
#include "beGrouper.h"

#include "base/endMarkerCheck.h"
#include "frame/dorvane_resources.h"

#include "KRV_VUVTransactionManager.h"
#include "geomUtils.h"
#include "krv_versionwarn.h"

#include "acstring.h"
#include "dbextents.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "rx/rxregsvc.h"
#include "krv_versionrule.h"

namespace krv {
namespace be {

ACRX_DXF_DEFINE_MEMBERS(KRV_BEGrouper, AcDbEntity, 31, 81, 0, KRV_BEGROUPER, KRV_OE_LOADER_201)

BEGrouperPE* KRV_BEGrouper::ms_protExt = nullptr;

BEGrouperPE::~BEGrouperPE() = default;

KRV_BEGrouper::ISelector::~ISelector() = default;

namespace {

void raise(const char* expression, const char* file, int line)
{
  KRV_REPORT_AT(expression, file, line);
}

// The debug report "magicNo == kMagicSelEnd" ("filing error") when a
// selector's end marker is wrong.
void checkSelectorEnd(Adesk::Int32 version, Adesk::UInt32 magicNo, const char* file, int line)
{
  if (magicNo == KRV_BEGrouper::kMagicSelEnd)
    return;
  KRV_REPORT_AT("magicNo == kMagicSelEnd", file, line)
      .printValue(static_cast<int>(KRV_BEGrouper::kVersion), std::string("kVersion"))
      .printValue(version, std::string("version"))
      .printValue(KRV_BEGrouper::kMagicSelEnd, std::string("kMagicSelEnd"))
      .printValue(magicNo, std::string("magicNo"))
      .debug("filing error");
}

KRV_BEGrouper::ISelector* createRectangle()
{
  return new KRV_BEGrouper::AxisAlignedRectangle();
}

// The one selector kind of the module, known from library load on.
const bool rectangleRegistered =
    (KRV_BEGrouper::SelectorFactory::instance().reg(KRV_BEGrouper::AxisAlignedRectangle::desc, &createRectangle),
     true);

}  // namespace

// --- selector factory -------------------------------------------------------

KRV_BEGrouper::SelectorFactory& KRV_BEGrouper::SelectorFactory::instance()
{
  static SelectorFactory factory;
  return factory;
}

void KRV_BEGrouper::SelectorFactory::reg(unsigned long id, Creator fn)
{
  if (!fn)
    raise("fn != 0", __FILE__, __LINE__);
  m_creators[id] = fn;
}

KRV_BEGrouper::ISelector* KRV_BEGrouper::SelectorFactory::create(unsigned long id) const
{
  const auto it = m_creators.find(id);
  if (it == m_creators.end()) {
    raise("it != m_creators.end()", __FILE__, __LINE__);
    return nullptr;
  }
  if (!it->second) {
    raise("it->second != 0", __FILE__, __LINE__);
    return nullptr;
  }
  return it->second();
}

// --- axis-aligned rectangle -------------------------------------------------

KRV_BEGrouper::AxisAlignedRectangle::AxisAlignedRectangle(const AcGePoint3d& p0, const AcGePoint3d& p1,
                                                          const AcGePoint3d& p2)
    : m_p0(p0), m_p1(p1), m_p2(p2)
{
}

AcGePoint3d KRV_BEGrouper::AxisAlignedRectangle::p3() const
{
  return m_p0 + (m_p2 - m_p1);
}

void KRV_BEGrouper::AxisAlignedRectangle::getGeomExtents(AcDbExtents& ext) const
{
  ext.addPoint(m_p0);
  ext.addPoint(m_p1);
  ext.addPoint(m_p2);
  ext.addPoint(p3());
}

void KRV_BEGrouper::AxisAlignedRectangle::filter(const std::set<AcDbEntity*>&) {}

void KRV_BEGrouper::AxisAlignedRectangle::worldDraw(AcGiWorldDraw& wd)
{
  const AcGePoint3d corners[] = {m_p0, m_p1, m_p2, p3(), m_p0};
  for (int side = 0; side < 4; ++side) wd.geometry().polyline(2, corners + side, nullptr, -1);
}

Acad::ErrorStatus KRV_BEGrouper::AxisAlignedRectangle::dwgInFields(AcDbDwgFiler& filer)
{
  Adesk::UInt32 version = 0;
  filer.readUInt32(&version);
  filer.readPoint3d(&m_p0);
  filer.readPoint3d(&m_p1);
  filer.readPoint3d(&m_p2);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_BEGrouper::AxisAlignedRectangle::dwgOutFields(AcDbDwgFiler& filer) const
{
  filer.writeUInt32(kVersion);
  filer.writePoint3d(m_p0);
  filer.writePoint3d(m_p1);
  filer.writePoint3d(m_p2);
  return Acad::eOk;
}

// --- grouper ----------------------------------------------------------------

KRV_BEGrouper::KRV_BEGrouper() = default;

KRV_BEGrouper::~KRV_BEGrouper() = default;

const std::wstring& KRV_BEGrouper::getName() const
{
  assertReadEnabled();
  return m_name;
}

void KRV_BEGrouper::setName(const std::wstring& name)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive())
    return;
  assertWriteEnabled();
  m_name = name;
}

void KRV_BEGrouper::addSelector(ISelector* sel)
{
  assertWriteEnabled();
  if (!sel) {
    raise("sel", __FILE__, __LINE__);
    return;
  }
  m_selectors.insert(boost::shared_ptr<ISelector>(sel));
}

Acad::ErrorStatus KRV_BEGrouper::dwgOutFields(AcDbDwgFiler* filer) const
{
  if (!filer) {
    raise("filer", __FILE__, __LINE__);
    return Acad::eNullObjectPointer;
  }
  assertReadEnabled();
  KRV_BE_FILE(filer->writeInt32(kVersion));
  KRV_BE_FILE(AcDbEntity::dwgOutFields(filer));
  KRV_BE_FILE(filer->writeString(AcString(m_name.c_str())));
  KRV_BE_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(m_selectors.size())));
  for (const auto& sel : m_selectors) {
    KRV_BE_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(sel->uniqueClassId())));
    KRV_BE_FILE(sel->dwgOutFields(*filer));
    KRV_BE_FILE(filer->writeUInt32(kMagicSelEnd));
  }
  KRV_BE_FILE(m_reservedChunk.dwgOutFields(filer));
  KRV_BE_FILE(filer->writeInt32(kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus KRV_BEGrouper::dwgInFields(AcDbDwgFiler* filer)
{
  if (!filer) {
    raise("filer", __FILE__, __LINE__);
    return Acad::eNullObjectPointer;
  }
  assertWriteEnabled();
  Adesk::Int32 version = 0;
  KRV_BE_FILE(filer->readInt32(&version));
  if (krv::isNewerVersion(version, kVersion))
    return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kVersion, kCompanionAppName);
  KRV_BE_FILE(AcDbEntity::dwgInFields(filer));
  AcString name;
  KRV_BE_FILE(filer->readString(name));
  m_name = name.kwszPtr();
  Adesk::UInt32 count = 0;
  KRV_BE_FILE(filer->readUInt32(&count));
  // The record holds the whole set: a grouper read again (undo) must not
  // keep the selectors it had.
  m_selectors.clear();
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    Adesk::UInt32 classId = 0;
    KRV_BE_FILE(filer->readUInt32(&classId));
    boost::shared_ptr<ISelector> sel(SelectorFactory::instance().create(classId));
    if (!sel) {
      raise("sel != 0", __FILE__, __LINE__);
      return Acad::eInvalidInput;
    }
    KRV_BE_FILE(sel->dwgInFields(*filer));
    m_selectors.insert(sel);
    Adesk::UInt32 magicNo = 0;
    KRV_BE_FILE(filer->readUInt32(&magicNo));
    checkSelectorEnd(version, magicNo, __FILE__, __LINE__);
  }
  KRV_BE_FILE(m_reservedChunk.dwgInFields(filer));
  Adesk::Int32 magicNo = 0;
  KRV_BE_FILE(filer->readInt32(&magicNo));
  checkEndMarker(kVersion, version, kMagic, magicNo, __FILE__, __LINE__);
  return Acad::eOk;
}

Adesk::Boolean KRV_BEGrouper::subWorldDraw(AcGiWorldDraw* wd)
{
  if (!wd) {
    raise("mode", __FILE__, __LINE__);
    return false;
  }
  AcDbObjectId lineType;
  if (krvg_getAnyLinetypeIdFromString(CString(L"AUSGEZOGEN"), lineType) == Acad::eOk)
    wd->subEntityTraits().setLineType(lineType);
  for (const auto& sel : m_selectors) sel->worldDraw(*wd);
  return false;
}

Acad::ErrorStatus KRV_BEGrouper::subGetClassID(CLSID* clsid) const
{
  return ms_protExt ? ms_protExt->getClassID(clsid) : Acad::eNotApplicable;
}

Acad::ErrorStatus KRV_BEGrouper::subGetGeomExtents(AcDbExtents& ext) const
{
  assertReadEnabled();
  for (const auto& sel : m_selectors) {
    AcDbExtents own;
    sel->getGeomExtents(own);
    ext.addExt(own);
  }
  ext.expandBy(AcGeVector3d(1.0, 1.0, 1.0));
  return Acad::eOk;
}

}  // namespace be
}  // namespace krv
