// The slab object's DWG and DXF record.
#include "KRV_CSlabObject.h"
#include "rr_plugins.h"
#include "rr_filing.h"

#include "db/dblinks.h"
#include "db/dbsymtb.h"
#include "filer/gedxfio.h"

namespace {

// Writes and reads the slab's own fields behind those of its base class, in DWG and in DXF. Each
// reader takes the fields in the order its writer files them: version, coverage, border linetype,
// slab width, three directions, two grades, plugins and real border. DWG adds a closing marker,
// while DXF starts with a subclass marker. A new field therefore needs the same place in writer
// and reader, a higher record version and a branch for older records.
constexpr const char* kSrc = "SlabObject";
using krv::rr::check;

AcGeVector2d itemVector(const resbuf& rb)
{
  // An item that is not a point gives a zero vector and does not fail the read.
  if (plat::resbufValueKind(rb.restype) != plat::ResbufValueKind::Point) return AcGeVector2d(0.0, 0.0);
  return AcGeVector2d(rb.resval.rpoint[0], rb.resval.rpoint[1]);
}

}  // namespace

Acad::ErrorStatus KRV_CSlabObject::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    // The base class part comes first on both sides; the slab's version number follows directly
    // after it.
    check(KRV_CAreaObject::dwgOutFields(filer), kSrc, __LINE__);
    check(filer->writeInt32(krv::rr::kRecordVersion), kSrc, __LINE__);
    check(filer->writeDouble(m_coverage), kSrc, __LINE__);
    check(filer->writeHardPointerId(m_realBorderLinetypeId), kSrc, __LINE__);
    check(filer->writeDouble(m_slabWidth), kSrc, __LINE__);
    check(filer->writeVector2d(m_reinfMainDir), kSrc, __LINE__);
    check(filer->writeVector2d(m_reinfCrossDir), kSrc, __LINE__);
    check(filer->writeVector2d(m_reinfThirdDir), kSrc, __LINE__);
    check(filer->writeString(m_concreteGrade.GetString()), kSrc, __LINE__);
    check(filer->writeString(m_steelGrade.GetString()), kSrc, __LINE__);
    // The plugin ids are filed as hard ownership, so the plugins are saved and copied along with
    // the slab, unlike the linetype, which is only a hard pointer.
    krv::rr::dwgOutPlugins(filer, m_plugins, kSrc);
    check(m_realBorder.dwgOutFields(filer), kSrc, __LINE__);
    // Closes the DWG record; the reader has to consume it at the same place, whichever way it
    // obtained the border.
    check(filer->writeInt32(ms_dUzurOvede), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CSlabObject::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = KRV_CAreaObject::dwgInFields(filer);
    // If the base class part failed, the filer's position means nothing for the slab's fields, so
    // none of them is read.
    if (base != Acad::eOk) return base;
    Adesk::Int32 version = 0;
    check(filer->readInt32(&version), kSrc, __LINE__);
    // A newer record is refused before any slab field is read, and AutoCAD then keeps the object
    // as a proxy. With record version 3, a 4 is refused, while a 2 is read on after its notice.
    if (!krv::rr::acceptVersion(version)) return Acad::eMakeMeProxy;
    check(filer->readDouble(&m_coverage), kSrc, __LINE__);
    AcDbHardPointerId linetype;
    check(filer->readHardPointerId(&linetype), kSrc, __LINE__);
    m_realBorderLinetypeId = linetype;
    plat::takeLink(this, m_realBorderLinetypeId, AcDbLinetypeTableRecord::desc());
    check(filer->readDouble(&m_slabWidth), kSrc, __LINE__);
    check(filer->readVector2d(&m_reinfMainDir), kSrc, __LINE__);
    check(filer->readVector2d(&m_reinfCrossDir), kSrc, __LINE__);
    check(filer->readVector2d(&m_reinfThirdDir), kSrc, __LINE__);
    AcString concrete, steel;
    check(filer->readString(concrete), kSrc, __LINE__);
    check(filer->readString(steel), kSrc, __LINE__);
    m_concreteGrade = concrete.kwszPtr();
    m_steelGrade = steel.kwszPtr();
    krv::rr::dwgInPlugins(filer, this, m_plugins, KRV_CSlabObjectPlugin::desc(), kSrc);
    // A damaged plugin list ends the read here, before the border would be read from a wrong
    // position.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Records from version 3 on hold the border itself. For older ones it is computed, which needs
    // the outline and the coverage and so cannot come before they are read.
    if (version >= 3)
      check(m_realBorder.dwgInFields(filer), kSrc, __LINE__);
    else
      calcRealBorder();
    Adesk::Int32 marker = 0;
    check(filer->readInt32(&marker), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CSlabObject::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    check(KRV_CAreaObject::dxfOutFields(filer), kSrc, __LINE__);
    // dxfInFields looks for exactly this subclass name, so the two strings have to stay alike.
    check(filer->writeString(AcDb::kDxfSubclass, L"KRV_CSlabObject"), kSrc, __LINE__);
    AcDb::AcDbDwgVersion dwgVersion;
    AcDb::MaintenanceReleaseVersion release;
    check(filer->dwgVersion(dwgVersion, release), kSrc, __LINE__);
    check(filer->writeInt32(AcDb::kDxfInt32, krv::rr::kRecordVersion), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfReal, m_coverage), kSrc, __LINE__);
    check(filer->writeObjectId(AcDb::kDxfHardPointerId, m_realBorderLinetypeId), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfReal, m_slabWidth), kSrc, __LINE__);
    for (const AcGeVector2d* dir : {&m_reinfMainDir, &m_reinfCrossDir, &m_reinfThirdDir})
      check(AcGeDxfIO::outFields(filer, *dir), kSrc, __LINE__);
    check(filer->writeString(AcDb::kDxfText, m_concreteGrade.GetString()), kSrc, __LINE__);
    check(filer->writeString(AcDb::kDxfText, m_steelGrade.GetString()), kSrc, __LINE__);
    krv::rr::dxfOutPlugins(filer, m_plugins, kSrc);
    // The border's polyline files its own groups, and they come last, after the fields the reader
    // takes one by one.
    check(m_realBorder.dxfOutFields(filer), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CSlabObject::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = KRV_CAreaObject::dxfInFields(filer);
    if (base != Acad::eOk) return base;
    // The filer must stand at the slab's own marker once the base class has read its part;
    // otherwise the groups that follow are not the slab's.
    if (!filer->atSubclassData(L"KRV_CSlabObject")) return Acad::eBadDxfSequence;
    AcDb::AcDbDwgVersion dwgVersion;
    AcDb::MaintenanceReleaseVersion release;
    check(filer->dwgVersion(dwgVersion, release), kSrc, __LINE__);
    krv::rr::DxfItems items(filer, kSrc);
    const auto version = static_cast<Adesk::Int32>(items.int32(AcDb::kDxfInt32, __LINE__));
    if (!krv::rr::acceptVersion(version)) return Acad::eMakeMeProxy;
    m_coverage = items.real(AcDb::kDxfReal, __LINE__);
    m_realBorderLinetypeId = items.idOrNull(AcDb::kDxfHardPointerId, __LINE__);
    // The id is taken as a link to a linetype record, as in the DWG reader; idOrNull allows a
    // record that names none.
    plat::takeLink(this, m_realBorderLinetypeId, AcDbLinetypeTableRecord::desc());
    m_slabWidth = items.real(AcDb::kDxfReal, __LINE__);
    // The directions written under 11 each, and those of records that filed
    // them under 11, 12 and 13, read alike.
    AcGeVector2d* dirs[] = {&m_reinfMainDir, &m_reinfCrossDir, &m_reinfThirdDir};
    for (int i = 0; i < 3; ++i) {
      // The second code follows the index: for i = 1 the group is made of 11 and 12, for i = 2 of
      // 11 and 13.
      const krv::base::DxfGroup group(AcDb::DxfCode(11), AcDb::DxfCode(11 + i));
      items.skip(group, __LINE__);
      *dirs[i] = items.atItem() ? itemVector(items.item()) : AcGeVector2d(0.0, 0.0);
    }
    // A missing grade ends the read with the filer's status, since the plugin count after it could
    // no longer be found by position.
    if (!items.text(m_concreteGrade, AcDb::kDxfText, __LINE__) || !items.text(m_steelGrade, AcDb::kDxfText, __LINE__))
      return filer->filerStatus();
    if (!krv::rr::dxfInPlugins(items, this, m_plugins, KRV_CSlabObjectPlugin::desc())) return filer->filerStatus();
    if (version >= 3) {
      // The real border keeps the properties it was filed with, its own
      // linetype among them.
      check(krv::base::dxfInEmbedded(m_realBorder, filer), kSrc, __LINE__);
    } else {
      // The outline came with the base class part and the coverage was read above, so both are in
      // place for the computation.
      calcRealBorder();
    }
    return filer->filerStatus();
  });
}
