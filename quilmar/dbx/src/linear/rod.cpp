// The values, the record, the drawing and the property take-over the truss
// and the cable share.
#include "KRV_CQuilmarRod.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "fe/record_head.h"
#include "linear/rod_record.h"
#include "system.h"
#include "usesystem.h"
#include "visualization_settings.h"

#include "filer/dxffiler.h"

namespace {

bool undoRedoActive()
{
  return KRV_VUVTransactionManager::getUndoRedoActive();
}

}  // namespace

KRV_CQuilmarRod::KRV_CQuilmarRod(const Traits& traits) : m_traits(traits) {}

KRV_CQuilmarRod::~KRV_CQuilmarRod() = default;

Adesk::UInt32 KRV_CQuilmarRod::getCrossSectionIndex() const
{
  assertReadEnabled();
  return m_crossSectionIndex;
}

void KRV_CQuilmarRod::setCrossSectionIndex(Adesk::UInt32 index)
{
  if (undoRedoActive()) return;
  assertWriteEnabled();
  m_crossSectionIndex = index;
}

double KRV_CQuilmarRod::getPrestressForce() const
{
  assertReadEnabled();
  return m_prestressForce;
}

void KRV_CQuilmarRod::setPrestressForce(double force)
{
  if (undoRedoActive()) return;
  assertWriteEnabled();
  m_prestressForce = force;
}

bool KRV_CQuilmarRod::getVis_text_on() const
{
  krv::UseSystem system(this);
  if (system) return system->visSettings().isOn(m_traits.labelSwitch);
  krv::base::raiseAssert("system", m_traits.src, __LINE__);
  return true;
}

krv::ColourRGBA KRV_CQuilmarRod::getVis_text_color() const
{
  krv::UseSystem system(this);
  if (system) return system->visSettings().getColour(m_traits.labelColour);
  krv::base::raiseAssert("system", m_traits.src, __LINE__);
  return krv::Colours::Yellow;
}

Adesk::Boolean KRV_CQuilmarRod::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  Adesk::Boolean result = Adesk::kTrue;
  krv::base::guardCritical(m_traits.reported.worldDraw, [&] {
    KRV_CQuilmarLinearARX* protExt = getProtocolExtension();
    result = protExt ? protExt->worldDraw(this, worldDraw) : KRV_CQuilmarLinear::subWorldDraw(worldDraw);
    return Acad::eOk;
  });
  return result;
}

void KRV_CQuilmarRod::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  krv::base::guardCritical(m_traits.reported.viewportDraw, [&] {
    if (KRV_CQuilmarLinearARX* protExt = getProtocolExtension())
      protExt->viewportDraw(this, viewportDraw);
    else
      KRV_CQuilmarLinear::subViewportDraw(viewportDraw);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CQuilmarRod::subGetClassID(CLSID* classId) const
{
  KRV_CQuilmarLinearARX* protExt = getProtocolExtension();
  return protExt ? protExt->getClassID(classId) : Acad::eOk;
}

bool KRV_CQuilmarRod::isSameClass(const AcRxObject* object) const
{
  return object && object->isKindOf(m_traits.desc());
}

void KRV_CQuilmarRod::takeValuesOf(const KRV_CQuilmarRod& source)
{
  m_crossSectionIndex = source.getCrossSectionIndex();
  m_prestressForce = source.getPrestressForce();
}

Acad::ErrorStatus KRV_CQuilmarRod::copyPropertiesFrom(const KRV_CQuilmarBase& other, int flags)
{
  if (undoRedoActive()) return Acad::eOk;
  krv::base::statusCheck(KRV_CQuilmarLinear::copyPropertiesFrom(other, flags), m_traits.src, __LINE__);
  const KRV_CQuilmarRod* source = dynamic_cast<const KRV_CQuilmarRod*>(&other);
  if (!source || !isSameClass(source)) return Acad::eInvalidInput;
  assertWriteEnabled();
  takeValuesOf(*source);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarRod::onHasBeenSplit(const AcDbObjectId& sourceId, const AcGePoint3d& splitPoint)
{
  if (undoRedoActive()) return Acad::eOk;
  assertWriteEnabled();
  krv::base::statusCheck(KRV_CQuilmarLinear::onHasBeenSplit(sourceId, splitPoint), m_traits.src, __LINE__);
  KRV_VUVTransactionManager tm;
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = tm.getObject(object, sourceId, AcDb::kForRead, false, false);
  krv::base::statusCheck(es, m_traits.src, __LINE__);
  const KRV_CQuilmarRod* source = dynamic_cast<const KRV_CQuilmarRod*>(object);
  if (es != Acad::eOk || !source || !isSameClass(source)) return Acad::eInvalidInput;
  takeValuesOf(*source);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarRod::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(m_traits.reported.dwgOut, [&] {
    assertReadEnabled();
    krv::base::statusCheck(linearDwgOut(filer), m_traits.src, __LINE__);
    return krv::fe::writeRodRecord(filer, kVersion, m_crossSectionIndex, m_prestressForce, m_reservedChunk,
                                   m_traits.src);
  });
}

// A refused line-element part leaves the filer inside that record: the rod
// answers 301 as well and reads nothing of its own.
Acad::ErrorStatus KRV_CQuilmarRod::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(m_traits.reported.dwgIn, [&] {
    assertWriteEnabled();
    const Acad::ErrorStatus es = linearDwgIn(filer);
    krv::base::statusCheck(es, m_traits.src, __LINE__);
    if (es == Acad::eMakeMeProxy) return es;
    return krv::fe::readRodRecord(filer, kVersion, {m_crossSectionIndex, m_prestressForce, m_reservedChunk},
                                  m_traits.src);
  });
}

Acad::ErrorStatus KRV_CQuilmarRod::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(m_traits.reported.dxfOut, [&] {
    assertReadEnabled();
    const char* src = m_traits.src;
    krv::base::statusCheck(linearDxfOut(filer), src, __LINE__);
    krv::base::statusCheck(filer->writeItem(AcDb::kDxfSubclass, m_traits.dxfMarker), src, __LINE__);
    krv::base::statusCheck(filer->writeInt32(AcDb::kDxfInt32, kVersion), src, __LINE__);
    krv::base::statusCheck(filer->writeUInt32(AcDb::kDxfInt32, m_crossSectionIndex), src, __LINE__);
    krv::base::statusCheck(filer->writeDouble(AcDb::kDxfReal, m_prestressForce), src, __LINE__);
    krv::base::statusCheck(m_reservedChunk.dxfOutFields(filer), src, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CQuilmarRod::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(m_traits.reported.dxfIn, [&] {
    assertWriteEnabled();
    const char* src = m_traits.src;
    const Acad::ErrorStatus es = linearDxfIn(filer);
    krv::base::statusCheck(es, src, __LINE__);
    if (es == Acad::eMakeMeProxy) return es;
    if (!filer->atSubclassData(m_traits.dxfMarker)) return Acad::eBadDxfSequence;
    krv::base::DxfItemReader items(filer, src);
    if (!items.groupFollows(AcDb::kDxfInt32, __LINE__))
      return filer->setError(Acad::eInvalidDxfCode, L"rod element: no version");
    Adesk::Int32 version = 0;
    if (m_traits.signedDxfVersion) {
      // The cable's test is signed: a negative version is read as its own
      // value and given the notice.
      items.int32(version, AcDb::kDxfInt32, __LINE__);
      if (version > static_cast<Adesk::Int32>(kVersion)) return Acad::eMakeMeProxy;
      krv_warnOnNewVersion(version, kVersion, L"KRVQUILMAR.ARX");
    } else {
      const Acad::ErrorStatus es = krv::fe::readDxfVersion(items, static_cast<Adesk::Int32>(kVersion), version);
      if (es != Acad::eOk) return es;
    }
    items.uint32(m_crossSectionIndex, AcDb::kDxfInt32, __LINE__);
    items.real(m_prestressForce, AcDb::kDxfReal, __LINE__);
    krv::fe::readDxfChunk(items, m_reservedChunk, __LINE__);
    return filer->filerStatus();
  });
}
