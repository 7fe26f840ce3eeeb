// The design-parameter object: its record and number, filed in DWG. The
// field reads go unchecked; only the reserved chunk is asserted. An
// exception is reported once per filing function and answered with 2.
#include "KRV_CObjDesignPar.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "marvexon_name.h"

#include "filer/dwgfiler.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_CObjDesignPar, AcDbObject, 21, 126, 0, KRV_DESIGNPAR, KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "KRV_CObjDesignPar";
using krv::preproc::kModuleName;

bool g_reportedDwgIn = false;
bool g_reportedDwgOut = false;

// The values each version holds: 1..10, 11..14 from 2, 15..26 from 4.
int valuesOfVersion(Adesk::Int16 version)
{
  if (version >= 4) return 26;
  if (version >= 2) return 14;
  return 10;
}

}  // namespace

KRV_CObjDesignPar::KRV_CObjDesignPar() = default;

KRV_CObjDesignPar::KRV_CObjDesignPar(long number, const KRV_DESIGN_PAR& record)
    : m_number(static_cast<Adesk::Int16>(static_cast<unsigned long>(number) & 0xFFFFu)), m_record(record)
{
}

KRV_CObjDesignPar::~KRV_CObjDesignPar() = default;

void KRV_CObjDesignPar::getDesignPar(KRV_DESIGN_PAR& out) const
{
  assertReadEnabled();
  out = m_record;
}

void KRV_CObjDesignPar::setDesignPar(const KRV_DESIGN_PAR& in)
{
  assertWriteEnabled();
  m_record = in;
}

Adesk::Int16 KRV_CObjDesignPar::getGnr() const { return m_number; }

Acad::ErrorStatus KRV_CObjDesignPar::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDwgOut, [&]() -> Acad::ErrorStatus {
    assertReadEnabled();
    krv::base::statusCheck(AcDbObject::dwgOutFields(filer), kSrc, __LINE__);
    filer->writeInt16(m_Version);
    filer->writeInt16(m_number);
    filer->writeBoolean(m_record.bFlag1 != 0);
    filer->writeBoolean(m_record.bFlag2 != 0);
    filer->writeBoolean(m_record.bFlag3 != 0);
    for (double value : m_record.dValues) filer->writeDouble(value);
    krv::base::statusCheck(m_reservedChunk.dwgOutFields(filer), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CObjDesignPar::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    AcDbObject::dwgInFields(filer);
    Adesk::Int16 version = 0;
    filer->readInt16(&version);
    if (version > m_Version) return Acad::eDwgObjectImproperlyRead;
    krv_warnOnNewVersion(version, m_Version, kModuleName);

    filer->readInt16(&m_number);
    for (Adesk::Int32* flag : {&m_record.bFlag1, &m_record.bFlag2, &m_record.bFlag3}) {
      Adesk::Boolean value = *flag != 0;
      filer->readBoolean(&value);
      *flag = value ? 1 : 0;
    }
    const int values = valuesOfVersion(version);
    for (int i = 0; i < values; ++i) filer->readDouble(&m_record.dValues[i]);
    if (version >= 3) krv::base::statusCheck(m_reservedChunk.dwgInFields(filer), kSrc, __LINE__);
    return filer->filerStatus();
  });
}
