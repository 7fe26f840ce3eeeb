// The quad load: its four values, its record with the common load part
// inside, its colour and its extension.
#include "KRV_CWzqQuadLoad.h"

#include "fe/record_head.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvdxfitems.h"
#include "system.h"
#include "usesystem.h"

#include "KRV_CWzqQuad.h"

#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

// Keeps the four values of a quad load and files them in two different layouts. In DWG the quad's
// own version comes first and, from version 3 on, the common part is nested inside; older records
// hold the owner link, the values and, in version 2, the load case. In DXF the common part comes
// first and a subclass section with the four values follows. The setters change nothing while undo
// or redo is active, and the first of them sets all four values, which fixes the order of calls
// when copying.
ACRX_DXF_DEFINE_MEMBERS(KRV_CWzqQuadLoad, KRV_CQuilmarLoad, 31, 81, 0, KRV_CWZQQUADLOAD, KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "quilmar/dbx/krv_cwzqquadload";
constexpr const wchar_t* kSubclass = L"KRV_CWZQQUADLOAD";
constexpr unsigned int kColourQuadLoad = 54;

bool s_dwgInReported = false;
bool s_dwgOutReported = false;
bool s_dxfInReported = false;
bool s_dxfOutReported = false;

void st(Acad::ErrorStatus status, int line) { krv::base::statusCheck(status, kSrc, line); }

bool undoRedo() { return KRV_VUVTransactionManager::getUndoRedoActive(); }

}  // namespace

// Shared by all quad loads and separate from the node load's pointer; null until setProtExt is
// called.
KRV_CQuilmarLoadARX* KRV_CWzqQuadLoad::ms_pProtocolExtension = nullptr;

KRV_CWzqQuadLoad::KRV_CWzqQuadLoad() : KRV_CQuilmarLoad(kQuad, kSingleLoad) {}

KRV_CWzqQuadLoad::~KRV_CWzqQuadLoad() = default;

double KRV_CWzqQuadLoad::loadValue1() const
{
  assertReadEnabled();
  return m_loadValue1;
}

double KRV_CWzqQuadLoad::loadValue2() const
{
  assertReadEnabled();
  return m_loadValue2;
}

double KRV_CWzqQuadLoad::loadValue3() const
{
  assertReadEnabled();
  return m_loadValue3;
}

double KRV_CWzqQuadLoad::loadValue4() const
{
  assertReadEnabled();
  return m_loadValue4;
}

// Sets all four values, so one call makes them equal: 5 on a load of 1, 2, 3, 4 gives 5, 5, 5, 5.
// Different values need the other setters afterwards.
Acad::ErrorStatus KRV_CWzqQuadLoad::setLoadValue1(double value)
{
  for (double* target : {&m_loadValue1, &m_loadValue2, &m_loadValue3, &m_loadValue4}) {
    if (undoRedo()) continue;
    assertWriteEnabled();
    *target = value;
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqQuadLoad::setLoadValue2(double value)
{
  if (undoRedo()) return Acad::eOk;
  assertWriteEnabled();
  m_loadValue2 = value;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqQuadLoad::setLoadValue3(double value)
{
  if (undoRedo()) return Acad::eOk;
  assertWriteEnabled();
  m_loadValue3 = value;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqQuadLoad::setLoadValue4(double value)
{
  if (undoRedo()) return Acad::eOk;
  assertWriteEnabled();
  m_loadValue4 = value;
  return Acad::eOk;
}

void KRV_CWzqQuadLoad::copyPropertiesFrom(const KRV_CWzqLoadBase& source)
{
  if (undoRedo()) return;
  KRV_CQuilmarLoad::copyPropertiesFrom(source);
  const auto* other = dynamic_cast<const KRV_CWzqQuadLoad*>(&source);
  if (!other) return;
  assertWriteEnabled();
  // The first value must go first because its setter overwrites the other three. Copying 1, 2, 3,
  // 4 runs through 1, 1, 1, 1, then 1, 2, 1, 1 and 1, 2, 3, 1 to 1, 2, 3, 4; called last, it would
  // leave 1 in all four.
  setLoadValue1(other->loadValue1());
  setLoadValue2(other->loadValue2());
  setLoadValue3(other->loadValue3());
  setLoadValue4(other->loadValue4());
}

krv::elem::LoadDistribution KRV_CWzqQuadLoad::getLtDistribution() const { return krv::elem::LD_POINT; }

krv::ColourRGBA KRV_CWzqQuadLoad::get_vis_color(krv::UseSystem& system) const
{
  return system ? system->visSettings().getColour(kColourQuadLoad) : krv::Colours::Yellow;
}

KRV_CQuilmarLoadARX* KRV_CWzqQuadLoad::getProtExt() { return ms_pProtocolExtension; }
void KRV_CWzqQuadLoad::setProtExt(KRV_CQuilmarLoadARX* protExt) { ms_pProtocolExtension = protExt; }
KRV_CQuilmarLoadARX* KRV_CWzqQuadLoad::getProtocolExtension() const { return ms_pProtocolExtension; }

Acad::ErrorStatus KRV_CWzqQuadLoad::subGetClassID(CLSID* classId) const
{
  return ms_pProtocolExtension ? ms_pProtocolExtension->getQuadLoadClassID(classId) : Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqQuadLoad::subOpen(AcDb::OpenMode mode) { return AcDbEntity::subOpen(mode); }
Acad::ErrorStatus KRV_CWzqQuadLoad::subClose() { return AcDbEntity::subClose(); }

Acad::ErrorStatus KRV_CWzqQuadLoad::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertReadEnabled();
    krv::fe::writeDwgHead(*this, filer, kVersion, kSrc);
    // The common part writes its own version, reserved chunk and marker inside this record, apart
    // from those of the quad load.
    st(KRV_CQuilmarLoad::dwgOutFields(filer), __LINE__);
    for (double value : {m_loadValue1, m_loadValue2, m_loadValue3, m_loadValue4})
      st(filer->writeDouble(value), __LINE__);
    st(m_reservedChunk.dwgOutFields(filer), __LINE__);
    st(filer->writeInt32(kMarker), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CWzqQuadLoad::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    st(AcDbEntity::dwgInFields(filer), __LINE__);
    setElementKind(kQuad, kCategoryQuad);
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDwgVersion(filer, kVersion, kSrc, version);
    if (head != Acad::eOk) return head;
    // The nested common part has a version of its own, independent of this one. A proxy request
    // from it ends the read at once, before the values.
    if (version >= 3) {
      const Acad::ErrorStatus common = KRV_CQuilmarLoad::dwgInFields(filer);
      if (common == Acad::eMakeMeProxy) return common;
      st(common, __LINE__);
      for (double* value : {&m_loadValue1, &m_loadValue2, &m_loadValue3, &m_loadValue4})
        st(filer->readDouble(value), __LINE__);
    } else {
      // Before version 3 there is no common part: the owner link is read here and bound to
      // KRV_CWzqQuad, and common fields that the record lacks are not read.
      AcDbHardPointerId owner;
      st(filer->readHardPointerId(&owner), __LINE__);
      m_ownerElementId = owner;
      plat::takeLink(this, m_ownerElementId, KRV_CWzqQuad::desc());
      m_elementType = kQuad;
      for (double* value : {&m_loadValue1, &m_loadValue2, &m_loadValue3, &m_loadValue4})
        st(filer->readDouble(value), __LINE__);
      // Version 2 adds two integers after the values. The second is read just to reach the
      // reserved chunk; version 1 has neither and leaves m_loadCase alone.
      if (version == 2) {
        Adesk::Int32 loadCase = 0;
        Adesk::Int32 unused = 0;
        st(filer->readInt32(&loadCase), __LINE__);
        st(filer->readInt32(&unused), __LINE__);
        m_loadCase = loadCase;
      }
    }
    char dropped = 0;
    KRV_CBinaryChunk<char> reserved(&dropped);
    st(reserved.dwgInFields(filer), __LINE__);
    Adesk::Int32 marker = 0;
    st(filer->readInt32(&marker), __LINE__);
    // The common part may have put the element type of the record into the object, so the kind is
    // set once more.
    setElementKind(kQuad, kCategoryQuad);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CWzqQuadLoad::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(s_dxfOutReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    st(KRV_CQuilmarLoad::dxfOutFields(filer), __LINE__);
    // No version, reserved chunk or marker goes out in this section; the reader goes by whether
    // the section is there and expects exactly four values.
    st(filer->writeItem(AcDb::kDxfSubclass, kSubclass), __LINE__);
    for (double value : {m_loadValue1, m_loadValue2, m_loadValue3, m_loadValue4})
      st(filer->writeDouble(AcDb::kDxfReal, value), __LINE__);
    return filer->filerStatus();
  });
}

// Records written before the quad load had a part of its own end with the
// common part and keep the values of a new load.
Acad::ErrorStatus KRV_CWzqQuadLoad::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(s_dxfInReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    const Acad::ErrorStatus common = KRV_CQuilmarLoad::dxfInFields(filer);
    // A quad load whatever the common part holds, as the binary reader has it.
    if (common == Acad::eOk) setElementKind(kQuad, kCategoryQuad);
    if (common != Acad::eOk) return common;
    if (!filer->atSubclassData(kSubclass)) {
      // An older record ends with the common part; anything else there is a
      // part this reader does not know.
      if (filer->atEndOfObject() || filer->atExtendedData()) return common;
      return filer->setError(Acad::eDxfReadFailed, L"quad load: no subclass marker after the common part");
    }
    krv::base::DxfItemReader in(filer, kSrc);
    // Read into a local copy first, so a failed read or an extra group leaves the four members as
    // they were, although the common part is already in the object by then.
    double values[4] = {m_loadValue1, m_loadValue2, m_loadValue3, m_loadValue4};
    for (double& value : values) in.real(value, AcDb::kDxfReal, __LINE__);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // After four values the object must end or go on to extended data; a fifth real, for example,
    // is an error.
    if (!filer->atEndOfObject() && !filer->atExtendedData())
      return filer->setError(Acad::eDxfReadFailed, L"quad load: a group after its last value");
    m_loadValue1 = values[0];
    m_loadValue2 = values[1];
    m_loadValue3 = values[2];
    m_loadValue4 = values[3];
    return Acad::eOk;
  });
}
