// The single bars and sets of bars of older drawings: registered so that
// such drawings load, read once and turned into the laying views they
// already listed, then erased. They never write their values.
#include "KRV_CSetList.h"
#include "KRV_CSetOfBars.h"
#include "KRV_CSingleBar.h"

#include "KRV_CRcSBView.h"
#include "KRV_CRcSoBView.h"
#include "krvb_companion.h"
#include "krvb_filing.h"
#include "rc_vwsobdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvrxuti_dbx.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "rx/rxregsvc.h"

namespace {

// Lets drawings that still hold KRV_CSingleBar and KRV_CSetOfBars entities be read, and moves what
// those entities held into the views they point to. Control goes from dwgInFields or dxfInFields,
// once the whole record is read, to connect2Format15_2, which fills the first listed view, links
// it to the view of the former parent and erases the old entity. The conversion needs a filer that
// ended without an error, so a record that fails to read is not converted. The DWG readers and the
// empty DWG records share one field order and must change together.
constexpr const char* kSrcLegacy = "B/dbx/src/sblegacydbx";

AcRxObject* createSingleBar() { return new KRV_CSingleBar(); }
AcRxObject* createSetOfBars() { return new KRV_CSetOfBars(); }

// Takes the line from the caller, since __LINE__ used in here would name this function for every
// failure.
void legacyCheck(Acad::ErrorStatus es, int line) { krv::base::statusCheck(es, kSrcLegacy, line); }

// The first id of a view list, or the null id.
AcDbObjectId firstOf(const AcArray<AcDbObjectId>& ids) { return ids.isEmpty() ? AcDbObjectId::kNull : ids[0]; }

// Erases the object unless it is already erased.
void eraseLegacy(AcDbObject* object, int line)
{
  // The DXF readers come here a second time after connect2Format15_2 has erased the object; the
  // test keeps that second call from erasing again and reporting an error.
  if (!object->isErased()) legacyCheck(object->erase(), line);
}

}  // namespace

// ---- single bar

ACRX_DEFINE_MEMBERS(KRV_CSingleBar)

void KRV_CSingleBar::rxInit() { KRV_CSingleBar::rxInit(nullptr); }

void KRV_CSingleBar::rxInit(AppNameChangeFuncPtr appNameChange)
{
  if (!plat::rxClaimRegistration(gpDesc, L"KRV_CSingleBar")) return;
  // The class registers under AcDbEntity although its C++ base is KRV_CRcBase; createSingleBar is
  // the factory the run-time system calls when a stored record needs an object.
  gpDesc = newAcRxClass(L"KRV_CSingleBar", L"AcDbEntity", 31, 81, 0, &createSingleBar, L"KRV_B_VODIVE_SINGLEBAR",
                        L"DIZAZAVU_ZAR", appNameChange);
}

KRV_CSingleBar::KRV_CSingleBar() : KRV_CRcBase(nullptr, KRV_CNBEnums::KindOfBlock(0)) {}

KRV_CSingleBar::~KRV_CSingleBar() = default;

Acad::ErrorStatus KRV_CSingleBar::dwgInFields(AcDbDwgFiler* filer)
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, Acad::eDwgObjectImproperlyRead, [&]() {
    assertWriteEnabled();
    Adesk::Int32 version = -1;
    const Acad::ErrorStatus es = dwgInFieldsRc(filer, version);
    // A proxy request goes straight back, before the record's own fields are touched. Other errors
    // are passed to the check and reading goes on; the filer status further down then decides
    // about the conversion.
    if (es == Acad::eMakeMeProxy) return es;
    legacyCheck(es, __LINE__);
    Adesk::Int16 bundle = 1;
    legacyCheck(filer->readInt16(&bundle), __LINE__);
    legacyCheck(KRV_CBinaryChunk<char>(&m_ReserveByte).dwgInFields(filer), __LINE__);
    Adesk::Int32 closing = 0;
    // The closing number is read to consume the record to its end; its value is not compared.
    legacyCheck(filer->readInt32(&closing), __LINE__);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();  // kept as read, not converted
    // The lambda takes bundle by value, because the local would be gone if the conversion ran
    // after this function has returned.
    krv::reinf::convertOnceTaken(this, s_reported, [this, bundle]() { connect2Format15_2(bundle); });
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CSingleBar::dxfInFields(AcDbDxfFiler* filer)
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, Acad::eNotApplicable, [&]() {
    assertWriteEnabled();
    Adesk::Int32 version = -1;
    const Acad::ErrorStatus es = dxfInFieldsRc(filer, L"KRV_CSingleBar", version);
    // Here an error of the common part, of whatever kind, ends the read, unlike in dwgInFields,
    // where eMakeMeProxy alone does.
    if (es != Acad::eOk) return es;
    // No writer is left to name the codes of the record's own items.
    krv::reinf::DxfItems in(filer, kSrcLegacy);
    short bundle = 1;
    const resbuf& stored = in.older(__LINE__);
    if (in.atItem()) bundle = static_cast<short>(krv::reinf::groupInt(stored));
    in.chunkOf(m_ReserveByte, __LINE__);
    in.older(__LINE__);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();  // kept as read, not converted
    krv::reinf::convertOnceTaken(this, s_reported, [this, bundle]() {
      connect2Format15_2(bundle);
      eraseLegacy(this, __LINE__);
    });
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CSingleBar::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool s_reported = false;
  // The lambda writes the fields in the order dwgInFields takes them: common part, 16-bit number,
  // chunk, closing number. The bundle number is the fixed 1, the same value dwgInFields starts
  // from.
  return krv::reinf::writeNothingOrEmpty(*this, filer, s_reported, [this](AcDbDwgFiler* f) {
    legacyCheck(dwgOutFieldsEmptyRc(f), __LINE__);
    legacyCheck(f->writeInt16(1), __LINE__);
    char reserved = m_ReserveByte;
    legacyCheck(KRV_CBinaryChunk<char>(&reserved).dwgOutFields(f), __LINE__);
    legacyCheck(f->writeInt32(kEndMarker), __LINE__);
  });
}

Acad::ErrorStatus KRV_CSingleBar::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool s_reported = false;
  return krv::reinf::writeNothing(*this, filer, s_reported);
}

// Hands the bundle count to the first listed view and hangs that view below the view of the old
// set of bars. If the view list is empty or the view does not open, nothing is handed over and
// just the old entity is erased.
void KRV_CSingleBar::connect2Format15_2(short nr4BarBundles)
{
  KRV_VUVTransactionManager trans(database());
  using krv::reinf::openViewAs;
  KRV_CRcSBView* bar = openViewAs<KRV_CRcSBView>(trans, firstOf(m_ViewIdList), AcDb::kForWrite, true, false);
  if (bar) {
    bar->setNr4BarBundles(nr4BarBundles);
    const KRV_CSetOfBars* set = openViewAs<KRV_CSetOfBars>(trans, m_OldParentId, AcDb::kForWrite, true, false);
    const AcDbObjectId setView = set ? firstOf(set->getViewIds()) : AcDbObjectId::kNull;
    // Without an opened set the bar view keeps the parent it has. With a set whose view list is
    // empty it gets the null id as parent.
    if (set) bar->setParentIdDBX(setView);
    bar->takeTreeLinks();
    // Without the companion application the bar stays, even below a set
    // of bars that shows none.
    const KRV_CRcSoBView* view = openViewAs<KRV_CRcSoBView>(trans, setView, AcDb::kForWrite, true, false);
    if (view && KRV_CViewObject::getProtExt() && KRV_CSetOfBars::showsNoBars(*view)) eraseLegacy(bar, __LINE__);
  }
  eraseLegacy(this, __LINE__);
}

// ---- set of bars

ACRX_DEFINE_MEMBERS(KRV_CSetOfBars)

void KRV_CSetOfBars::rxInit() { KRV_CSetOfBars::rxInit(nullptr); }

void KRV_CSetOfBars::rxInit(AppNameChangeFuncPtr appNameChange)
{
  if (!plat::rxClaimRegistration(gpDesc, L"KRV_CSetOfBars")) return;
  gpDesc = newAcRxClass(L"KRV_CSetOfBars", L"AcDbEntity", 31, 81, 0, &createSetOfBars, L"KRV_B_VODIVE_SETOFBARS",
                        L"DIZAZAVU_ZAR", appNameChange);
}

KRV_CSetOfBars::KRV_CSetOfBars() : KRV_CRcBase(nullptr, KRV_CNBEnums::KindOfBlock(0)) {}

KRV_CSetOfBars::~KRV_CSetOfBars() = default;

// True when the three display counts are 0 and drawing all bars is off. Counts 0, 0, 0 with
// getDrawAllBars on give false, as do 0, 2, 0 with it off.
bool KRV_CSetOfBars::showsNoBars(const KRV_CRcSoBView& view)
{
  return view.getNrBarsDispl(0) == 0 && view.getNrBarsDispl(1) == 0 && view.getNrBarsDispl(2) == 0 &&
         !view.getDrawAllBars();
}

Acad::ErrorStatus KRV_CSetOfBars::dwgInFields(AcDbDwgFiler* filer)
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, Acad::eDwgObjectImproperlyRead, [&]() {
    assertWriteEnabled();
    Adesk::Int32 version = -1;
    const Acad::ErrorStatus es = dwgInFieldsRc(filer, version);
    if (es == Acad::eMakeMeProxy) return es;
    legacyCheck(es, __LINE__);
    double length = 0.0, maxDist = 0.0;
    legacyCheck(filer->readDouble(&length), __LINE__);
    legacyCheck(filer->readDouble(&maxDist), __LINE__);
    // Only a stored chunk longer than one byte replaces the value.
    legacyCheck(KRV_CBinaryChunk<double>(&m_LegacyValue).dwgInFields(filer), __LINE__);
    Adesk::Int32 closing = 0;
    legacyCheck(filer->readInt32(&closing), __LINE__);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();  // kept as read, not converted
    krv::reinf::convertOnceTaken(this, s_reported, [this, length, maxDist]() { connect2Format15_2(length, maxDist); });
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CSetOfBars::dxfInFields(AcDbDxfFiler* filer)
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, Acad::eNotApplicable, [&]() {
    assertWriteEnabled();
    Adesk::Int32 version = -1;
    const Acad::ErrorStatus es = dxfInFieldsRc(filer, L"KRV_CSetOfBars", version);
    if (es != Acad::eOk) return es;
    // No writer is left to name the codes of the record's own items.
    krv::reinf::DxfItems in(filer, kSrcLegacy);
    double length = 0.0, maxDist = 0.0;
    const resbuf& first = in.older(__LINE__);
    if (in.atItem()) length = krv::reinf::groupReal(first);
    const resbuf& second = in.older(__LINE__);
    if (in.atItem()) maxDist = krv::reinf::groupReal(second);
    in.chunkOf(m_LegacyValue, __LINE__);
    in.older(__LINE__);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();  // kept as read, not converted
    krv::reinf::convertOnceTaken(this, s_reported, [this, length, maxDist]() {
      connect2Format15_2(length, maxDist);
      eraseLegacy(this, __LINE__);
    });
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CSetOfBars::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool s_reported = false;
  return krv::reinf::writeNothingOrEmpty(*this, filer, s_reported, [this](AcDbDwgFiler* f) {
    legacyCheck(dwgOutFieldsEmptyRc(f), __LINE__);
    legacyCheck(f->writeDouble(0.0), __LINE__);
    legacyCheck(f->writeDouble(0.0), __LINE__);
    double legacy = m_LegacyValue;
    legacyCheck(KRV_CBinaryChunk<double>(&legacy).dwgOutFields(f), __LINE__);
    legacyCheck(f->writeInt32(kEndMarker), __LINE__);
  });
}

Acad::ErrorStatus KRV_CSetOfBars::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool s_reported = false;
  return krv::reinf::writeNothing(*this, filer, s_reported);
}

void KRV_CSetOfBars::connect2Format15_2(double length, double maxDistOfBars)
{
  KRV_VUVTransactionManager trans(database());
  using krv::reinf::openViewAs;
  KRV_CRcSoBView* view = openViewAs<KRV_CRcSoBView>(trans, firstOf(m_ViewIdList), AcDb::kForWrite, true, false);
  if (view) {
    view->initGeoSoB(&length);
    view->setMaxDistOfBars(maxDistOfBars);
    // The laying-line view of the set list the object belonged to.
    if (const KRV_CSetList* list = openViewAs<KRV_CSetList>(trans, m_OldParentId, AcDb::kForWrite, true, false))
      view->setParentIdDBX(firstOf(list->getViewIds()));
    // The answer is taken once and holds for the whole loop: with no bars shown, the child bars
    // are not opened at all.
    const bool none = showsNoBars(*view);
    for (const AcDbObjectId& child : m_ChildIdList) {
      AcDbObjectId barView;
      if (!child.isNull() && !none) {
        const KRV_CSingleBar* bar = openViewAs<KRV_CSingleBar>(trans, child, AcDb::kForRead, true, false);
        if (bar) barView = firstOf(bar->getViewIds());
      }
      // One id is appended per old child, the null id included, so the positions in the list are
      // kept. Children A, null, B give the view of A, null, the view of B; if B does not open or
      // has no view, its place is null too. With a set that shows no bars the same three give
      // three nulls.
      view->getChildIdListNc().append(barView);
    }
    view->takeTreeLinks();
    if (view->getLayingType() == KRV_CRcEnums::kLT_Harp) view->setTBConnection(KRV_CRcEnums::kEnd);
  }
  eraseLegacy(this, __LINE__);
}
