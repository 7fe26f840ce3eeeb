// The drawing object that files a drawing's mesh parameters.
#include "KRV_CDictParam.h"
#include "KRV_CMeshParam.h"

#include "DIZAZAVU_ZAR.h"
#include "krvb_filing.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_CDictParam, AcDbObject, 31, 81, 0, KRV_CDictParam, DIZAZAVU_ZAR)

namespace {

constexpr const char* kSrcDictParam = "B/dbx/src/meshparamdbx_holder";

#define KRV_DP_CHECK(expr) ::krv::base::statusCheck((expr), kSrcDictParam, __LINE__)

bool g_dwgInReported = false;
bool g_dwgOutReported = false;
bool g_dxfInReported = false;
bool g_dxfOutReported = false;

// The parameters of the holder's drawing, to be read into.
KRV_CMeshParam* paramsToRead(const AcDbObject* holder)
{
  AcDbDatabase* db = holder->database();
  if (!db || db == acdbHostApplicationServices()->workingDatabase()) KRV_CMeshParam::assertWriteEnabled();
  return const_cast<KRV_CMeshParam*>(KRV_CMeshParam::instance(db));
}

}  // namespace

Acad::ErrorStatus KRV_CDictParam::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    assertReadEnabled();
    KRV_DP_CHECK(AcDbObject::dwgInFields(filer));
    krv::reinf::takeHoldersDatabase(this, filer->filerType());
    // An erased holder's record (a binary file files erased objects, a DXF
    // file does not) is read into parameters of its own, let go after: the
    // drawing keeps the parameters its DXF copy, without the holder, has.
    const std::unique_ptr<KRV_CMeshParam> own = isErased() ? KRV_CMeshParam::detached() : nullptr;
    KRV_CMeshParam* const params = own ? own.get() : paramsToRead(this);
    const Acad::ErrorStatus status = params->dwgInFields(filer, database());
    // A record of a newer module is refused: the host keeps the holder as
    // a proxy and saves the record back unchanged.
    if (status == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dwgInReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CDictParam::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    KRV_DP_CHECK(AcDbObject::dwgOutFields(filer));
    KRV_DP_CHECK(KRV_CMeshParam::instance(database())->dwgOutFields(filer));
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dwgOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CDictParam::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    if (AcDbObject::dxfInFields(filer) != Acad::eOk) return filer->filerStatus();
    if (!filer->atSubclassData(L"KRV_CDictParam")) return krv::base::passOverRecord(filer);
    // A newer record stays with a proxy holder, as in DWG, so that saving
    // the drawing does not replace it by this module's values.
    if (paramsToRead(this)->dxfInFields(filer) == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfInReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CDictParam::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    KRV_DP_CHECK(AcDbObject::dxfOutFields(filer));
    KRV_DP_CHECK(filer->writeString(AcDb::kDxfSubclass, L"KRV_CDictParam"));
    KRV_DP_CHECK(KRV_CMeshParam::instance(database())->dxfOutFields(filer));
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfOutReported);
    return Acad::eNotApplicable;
  }
}
