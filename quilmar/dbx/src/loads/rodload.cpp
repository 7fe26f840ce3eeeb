// What the truss load and the cable load share: their record behind the
// common load part, the strain units of its oldest versions and their
// colour.
#include "KRV_CQuilmarRodLoad.h"

#include "fe/record_head.h"
#include "krv_basecheck.h"
#include "krvdxfitems.h"
#include "system.h"
#include "usesystem.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

// Files the record that the rod loads share and gives them their colour, taking what differs per
// load class from m_traits. Writers and readers keep one order: the common load part, a version
// number, then a reserved chunk. Both readers pass the version to onPostDwgDfxIn, which sets the
// element kind and rescales old strains, so it must run after the common part has filled the load
// values.
KRV_CQuilmarRodLoad::KRV_CQuilmarRodLoad(const Traits& traits) : KRV_CQuilmarLoad(kTruss, 0.0, 1.0), m_traits(traits)
{
}

KRV_CQuilmarRodLoad::~KRV_CQuilmarRodLoad() = default;

// Falls back to yellow when the load has no structural system, since the colour table belongs to
// the system's settings.
krv::ColourRGBA KRV_CQuilmarRodLoad::get_vis_color(krv::UseSystem& system) const
{
  return system ? system->visSettings().getColour(m_traits.colour) : krv::Colours::Yellow;
}

Acad::ErrorStatus KRV_CQuilmarRodLoad::subOpen(AcDb::OpenMode mode) { return AcDbEntity::subOpen(mode); }
Acad::ErrorStatus KRV_CQuilmarRodLoad::subClose() { return AcDbEntity::subClose(); }

// Whatever the common part held, the load sits on a truss or cable element;
// records before version 3 filed strains in thousandths.
void KRV_CQuilmarRodLoad::onPostDwgDfxIn(int version)
{
  setElementKind(kTruss, kCategoryTruss);
  // Type and values were read with the common part. With version 2 and type 37 a filed 500 becomes
  // 0.5; version 3 leaves it at 500. The division works in place, so a second call would scale
  // again.
  if (version <= 2 && m_iLoadType == 37) {
    m_startValue /= 1000.0;
    m_endValue /= 1000.0;
  }
}

Acad::ErrorStatus KRV_CQuilmarRodLoad::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(m_traits.reported.dwgOut, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    krv::base::statusCheck(KRV_CQuilmarLoad::dwgOutFields(filer), m_traits.src, __LINE__);
    krv::base::statusCheck(filer->writeUInt16(kVersion), m_traits.src, __LINE__);
    krv::base::statusCheck(m_reservedChunk.dwgOutFields(filer), m_traits.src, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CQuilmarRodLoad::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(m_traits.reported.dwgIn, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    const Acad::ErrorStatus common = KRV_CQuilmarLoad::dwgInFields(filer);
    if (common == Acad::eMakeMeProxy) return common;
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDwgVersion(filer, kVersion, m_traits.src, version);
    if (head != Acad::eOk) return head;
    onPostDwgDfxIn(version);
    // Reading into a local byte moves the filer past the chunk and leaves m_reservedChunk as it
    // was.
    char dropped = 0;
    KRV_CBinaryChunk<char> reserved(&dropped);
    krv::base::statusCheck(reserved.dwgInFields(filer), m_traits.src, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CQuilmarRodLoad::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(m_traits.reported.dxfOut, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    krv::base::statusCheck(KRV_CQuilmarLoad::dxfOutFields(filer), m_traits.src, __LINE__);
    krv::fe::writeDxfVersion(filer, m_traits.dxfMarker, kVersion, m_traits.src);
    krv::base::statusCheck(m_reservedChunk.dxfOutFields(filer), m_traits.src, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CQuilmarRodLoad::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(m_traits.reported.dxfIn, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    const Acad::ErrorStatus common = KRV_CQuilmarLoad::dxfInFields(filer);
    if (common == Acad::eMakeMeProxy) return common;
    // The marker must match the one dxfOutFields wrote, or the version would be looked for in
    // another class's data.
    if (!filer->atSubclassData(m_traits.dxfMarker)) return Acad::eBadDxfSequence;
    krv::base::DxfItemReader in(filer, m_traits.src);
    Adesk::Int32 version = 0;
    const Acad::ErrorStatus head = krv::fe::readDxfVersion(in, kVersion, version);
    if (head != Acad::eOk) return head;
    onPostDwgDfxIn(version);
    in.skip(AcDb::kDxfBinaryChunk, __LINE__);  // the reserved byte
    return filer->filerStatus();
  });
}
