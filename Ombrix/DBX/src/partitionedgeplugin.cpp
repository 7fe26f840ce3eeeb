// The carpet's plugin on edge modifiers: the staggering length, the
// property page through the outside application, the audit's test for
// identical plugins, and the record in DWG and DXF.
#include "KRV_COMBRIX_PartitionEdgePlugin.h"
#include "KRV_COMBRIX_ARX_Interface.h"
#include "om_filing.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"

#include "win/propertypage.h"

#include <cmath>

// The DXF name is spelled as drawings already carry it, so it has to stay letter for letter,
// whatever the class is called.
ACRX_DXF_DEFINE_MEMBERS(KRV_COMBRIX_PartitionEdgePlugin, KRV_CEdgeModifierPlugin, 31, 81, 4095,
                        KRV_OMBRIX_PARTIONION_EDGE_PLUGIN, KRV_OMBRIX_DBX)

const Adesk::Int32 KRV_COMBRIX_PartitionEdgePlugin::ms_dUzurOvede = 1981394403;

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/PartitionEdgePlugin";
constexpr const wchar_t* kSubclass = L"KRV_COMBRIX_PartitionEdgePlugin";
// An absolute bound for lengths; auditDropIdentical also derives its relative bound from it.
constexpr double kEps = 2.220446049250313e-10;
bool g_reportedDwgIn = false, g_reportedDwgOut = false, g_reportedDxfIn = false, g_reportedDxfOut = false;
}  // namespace

double KRV_COMBRIX_PartitionEdgePlugin::staggeringLength() const
{
  assertReadEnabled();
  return m_staggeringLength;
}

// The page is made by the outside application. Without it the result is null, so the caller has to
// be ready for a plugin that offers no page.
std::unique_ptr<CPropertyPage> KRV_COMBRIX_PartitionEdgePlugin::infoEdit()
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  return bridge ? bridge->partitionEdgeInfoPage(this) : nullptr;
}

// The page's values are taken over by the same bridge that made the page. Without it nothing is
// transferred, though the object still has to be open for writing.
void KRV_COMBRIX_PartitionEdgePlugin::transferFromDlgToObj(CPropertyPage* page)
{
  assertWriteEnabled();
  if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance())
    bridge->transferPartitionEdgeFromDlg(this, page);
}

bool KRV_COMBRIX_PartitionEdgePlugin::auditDropIdentical(const KRV_CEdgeModifierPlugin* other) const
{
  const KRV_COMBRIX_PartitionEdgePlugin* partition = KRV_COMBRIX_PartitionEdgePlugin::cast(other);
  if (!partition) return true;
  const double a = partition->staggeringLength(), b = staggeringLength();
  // The difference of two infinities is not a number, and every comparison with it fails, so such
  // lengths are sorted out before the subtraction.
  if (!std::isfinite(a) || !std::isfinite(b)) return false;  // no tolerance holds for these
  const double d = std::fabs(a - b);
  // The absolute test comes first and settles lengths up to 100, where the relative bound below is
  // no wider than kEps.
  if (d <= kEps) return true;
  // A zero has no magnitude to relate a difference to, so against it only the absolute test
  // counts.
  if (a == 0.0 || b == 0.0) return false;
  // The relative bound matters for lengths above 100: at 1000 it is 1000 * 2.22e-10 * 0.01, about
  // 2.2e-9, ten times the absolute one.
  return d <= std::fabs(a) * kEps * 0.01;
}

// ---- record

Acad::ErrorStatus KRV_COMBRIX_PartitionEdgePlugin::dwgOutFields(AcDbDwgFiler* filer) const
{
  // Base class, version, length, test value: dwgInFields takes them in this order. Anything added
  // needs a higher version number, so that older records can still be told apart.
  return krv::base::guardCritical(g_reportedDwgOut, [&]() {
    assertReadEnabled();
    check(KRV_CEdgeModifierPlugin::dwgOutFields(filer), kSrc, __LINE__);
    check(filer->writeInt32(krv::ombrix::kRecordVersion), kSrc, __LINE__);
    check(filer->writeDouble(m_staggeringLength), kSrc, __LINE__);
    check(filer->writeInt32(ms_dUzurOvede), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_PartitionEdgePlugin::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = KRV_CEdgeModifierPlugin::dwgInFields(filer);
    check(base, kSrc, __LINE__);
    // After a failure in the base class the position in the stream is unknown, and the next number
    // must not be taken for a version.
    if (base != Acad::eOk) return base;
    krv::ombrix::DwgReader in(filer, kSrc);
    const int version = in.int32(__LINE__);
    // Leaves before the length is touched; the host keeps an object of such a version as a proxy
    // with its data.
    if (!krv::ombrix::acceptVersion(version)) return Acad::eMakeMeProxy;
    m_staggeringLength = in.real(__LINE__);
    // Takes the last number of the record off the stream, so that the filer ends where
    // dwgOutFields ended.
    in.int32(__LINE__);  // the test value, not compared
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_PartitionEdgePlugin::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, [&]() {
    assertReadEnabled();
    check(KRV_CEdgeModifierPlugin::dxfOutFields(filer), kSrc, __LINE__);
    // dxfInFields compares against this same constant, so marker and check cannot drift apart.
    check(filer->writeString(AcDb::kDxfSubclass, kSubclass), kSrc, __LINE__);
    check(filer->writeInt32(AcDb::kDxfInt32, krv::ombrix::kRecordVersion), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfReal, m_staggeringLength), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_PartitionEdgePlugin::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(g_reportedDxfIn, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = KRV_CEdgeModifierPlugin::dxfInFields(filer);
    check(base, kSrc, __LINE__);
    if (base != Acad::eOk) return base;
    // Without the marker the groups that follow belong to something else. The error is returned
    // before a member changes.
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    krv::ombrix::DxfItems in(filer, kSrc);
    int version = 0;
    const Acad::ErrorStatus versionRead = in.recordVersion(version, __LINE__);
    if (versionRead != Acad::eOk) return versionRead;
    m_staggeringLength = in.real(AcDb::kDxfReal, __LINE__);
    return filer->filerStatus();
  });
}
