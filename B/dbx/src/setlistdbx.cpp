// The set lists of older drawings: registered so that such drawings load,
// read once and turned into the laying-line view they already listed, then
// erased. They never write their values.
#include "KRV_CSetList.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcSLView.h"
#include "KRV_CSetOfBars.h"
#include "krvb_filing.h"
#include "krvb_rcutils.h"
#include "rc_vwsobdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvrxuti_dbx.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "rx/rxregsvc.h"

namespace {

constexpr const char* kSrcSetList = "B/dbx/src/setlistdbx";

AcRxObject* createSetList() { return new KRV_CSetList(); }

void setListCheck(Acad::ErrorStatus es, int line) { krv::base::statusCheck(es, kSrcSetList, line); }

AcDbObjectId firstOf(const AcArray<AcDbObjectId>& ids) { return ids.isEmpty() ? AcDbObjectId::kNull : ids[0]; }

// The values of the own record, handed to the conversion.
struct SetListValues {
  double diameter = 0.0;
  int multiplier = 1;
  CString material;
  CString label;
  CString text;
  KRV_CRcEnums::LayingType layingType = KRV_CRcEnums::kUndefined;
  int drawTextBlock = 1;
};

}  // namespace

ACRX_DEFINE_MEMBERS(KRV_CSetList)

void KRV_CSetList::rxInit() { KRV_CSetList::rxInit(nullptr); }

void KRV_CSetList::rxInit(AppNameChangeFuncPtr appNameChange)
{
  if (!plat::rxClaimRegistration(gpDesc, L"KRV_CSetList")) return;
  gpDesc = newAcRxClass(L"KRV_CSetList", L"AcDbEntity", 31, 81, 0, &createSetList, L"KRV_B_VODIVE_SETLIST",
                        L"DIZAZAVU_ZAR", appNameChange);
}

KRV_CSetList::KRV_CSetList() : KRV_CRcBase(nullptr, KRV_CNBEnums::KindOfBlock(0)) {}

KRV_CSetList::~KRV_CSetList() = default;

Acad::ErrorStatus KRV_CSetList::dwgInFields(AcDbDwgFiler* filer)
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, Acad::eDwgObjectImproperlyRead, [&]() {
    assertWriteEnabled();
    Adesk::Int32 version = -1;
    const Acad::ErrorStatus es = dwgInFieldsRc(filer, version);
    if (es == Acad::eMakeMeProxy) return es;
    setListCheck(es, __LINE__);
    SetListValues v;
    krv::reinf::DwgItems in{filer, kSrcSetList};
    v.diameter = in.real(__LINE__);
    v.multiplier = in.int32(__LINE__);
    v.material = in.text(__LINE__);
    v.label = in.text(__LINE__);
    v.text = in.text(__LINE__);
    v.layingType = static_cast<KRV_CRcEnums::LayingType>(in.int32(__LINE__));
    if (version >= kVersionDrawTextBlock) v.drawTextBlock = in.boolean(__LINE__);
    if (version >= kVersionIgnoredId) {
      AcDbSoftPointerId ignored;
      setListCheck(filer->readSoftPointerId(&ignored), __LINE__);
    }
    setListCheck(KRV_CBinaryChunk<char>(&m_ReservedByte).dwgInFields(filer), __LINE__);
    in.int32(__LINE__);  // closing value
    // A record not read whole is kept as read: it converts nothing, so that
    // the barmark and the views it would change stay as the file holds them.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    const bool fromFile = filer->filerType() == AcDb::kFileFiler;
    krv::reinf::convertOnceTaken(this, s_reported, [this, v, fromFile]() mutable {
      if (m_ChildIdList.isEmpty() && fromFile && !isErased()) setListCheck(erase(), __LINE__);
      connect2Format15_2(v.diameter, v.multiplier, v.material, v.label, v.text, v.layingType, v.drawTextBlock);
    });
    return filer->filerStatus();
  });
}

// A set list read from DXF is converted as well, so that none outlives the
// reading of its drawing with its data lost.
Acad::ErrorStatus KRV_CSetList::dxfInFields(AcDbDxfFiler* filer)
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, Acad::eNotApplicable, [&]() {
    assertWriteEnabled();
    Adesk::Int32 version = -1;
    const Acad::ErrorStatus es = dxfInFieldsRc(filer, L"KRV_CSetList", version);
    if (es != Acad::eOk) return es;
    // The items in the order of the DWG record: no writer is left to name
    // the codes of the record's own items.
    SetListValues v;
    krv::reinf::DxfGroups in(filer, kSrcSetList);
    using krv::reinf::groupInt;
    using krv::reinf::groupText;
    v.diameter = krv::reinf::groupReal(in.older(__LINE__));
    v.multiplier = static_cast<Adesk::Int32>(groupInt(in.older(__LINE__)));
    v.material = groupText(in.older(__LINE__));
    v.label = groupText(in.older(__LINE__));
    v.text = groupText(in.older(__LINE__));
    v.layingType = static_cast<KRV_CRcEnums::LayingType>(static_cast<Adesk::Int32>(groupInt(in.older(__LINE__))));
    if (version >= kVersionDrawTextBlock) v.drawTextBlock = static_cast<Adesk::Int16>(groupInt(in.older(__LINE__)));
    if (version >= kVersionIgnoredId) in.older(__LINE__);
    in.chunkOf(m_ReservedByte, __LINE__);
    in.older(__LINE__);  // closing value
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();  // kept as read, not converted
    krv::reinf::convertOnceTaken(this, s_reported, [this, v]() mutable {
      connect2Format15_2(v.diameter, v.multiplier, v.material, v.label, v.text, v.layingType, v.drawTextBlock);
    });
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CSetList::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool s_reported = false;
  return krv::reinf::writeNothingOrEmpty(*this, filer, s_reported, [this](AcDbDwgFiler* f) {
    // The values of a new set list, in the fields of the current version.
    const SetListValues v;
    setListCheck(dwgOutFieldsEmptyRc(f), __LINE__);
    setListCheck(f->writeDouble(v.diameter), __LINE__);
    setListCheck(f->writeInt32(v.multiplier), __LINE__);
    setListCheck(f->writeString(v.material.GetString()), __LINE__);
    setListCheck(f->writeString(v.label.GetString()), __LINE__);
    setListCheck(f->writeString(v.text.GetString()), __LINE__);
    setListCheck(f->writeInt32(v.layingType), __LINE__);
    setListCheck(f->writeBoolean(v.drawTextBlock), __LINE__);
    setListCheck(f->writeSoftPointerId(AcDbObjectId::kNull), __LINE__);
    char reserved = m_ReservedByte;
    setListCheck(KRV_CBinaryChunk<char>(&reserved).dwgOutFields(f), __LINE__);
    setListCheck(f->writeInt32(kEndMarker), __LINE__);
  });
}

Acad::ErrorStatus KRV_CSetList::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool s_reported = false;
  return krv::reinf::writeNothing(*this, filer, s_reported);
}

void KRV_CSetList::connect2Format15_2(double diameter, int multiplier, CString& material, CString& label,
                                      CString& text, KRV_CRcEnums::LayingType layingType, int drawTextBlock)
{
  KRV_VUVTransactionManager trans(database());
  using krv::reinf::openViewAs;
  KRV_CRcSLView* view = openViewAs<KRV_CRcSLView>(trans, firstOf(m_ViewIdList), AcDb::kForWrite, true, false);
  if (view) {
    // Old numbering: an arrow laying with double shear and the two cuts of
    // the second kind, which become cuts of the first.
    KRV_CRcEnums::LayingType type = layingType;
    switch (static_cast<int>(layingType)) {
      case 4:
        type = KRV_CRcEnums::kLT_BV1;
        view->setDoubleShearNowDefined();
        break;
      case 6:
        type = KRV_CRcEnums::kLT_S1;
        KRV_CRcSLView::addConvertS2ToS1(view);
        break;
      case 8:
        type = KRV_CRcEnums::kLT_S1S;
        KRV_CRcSLView::addConvertS2ToS1(view);
        break;
      default:
        break;
    }
    view->initNonGeoSL(&diameter, &multiplier, &material, &text, &type, &drawTextBlock, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr);

    if (m_OldParentId.isNull()) {
      // No owning barmark: the view joins the barmark of its label, or the
      // laying-line views of the working drawing when there is none.
      view->getLabelNc() = label;
      KRV_CBarMark* barMark = krv_RcEnginePM()->findNextByLabel(label, 0);
      if (view->calcKindOfBlock() == KRV_CNBEnums::kNoBlock) {
        if (barMark)
          barMark->addChildDBX(view);
        else if (view->database() == acdbHostApplicationServices()->workingDatabase())
          krv_getNSPM()->add(view);
      }
    } else {
      if (KRV_CBarMark* barMark = openViewAs<KRV_CBarMark>(trans, m_OldParentId, AcDb::kForWrite, true, false)) {
        AcArray<AcDbObjectId>& children = barMark->getChildIdsNc();
        int at = -1;
        if (children.find(objectId(), at))
          children[at] = view->objectId();
        else
          children.append(view->objectId());
      }
      view->setParentIdDBX(m_OldParentId);
    }

    for (const AcDbObjectId& id : m_ChildIdList) {
      const KRV_CSetOfBars* set = openViewAs<KRV_CSetOfBars>(trans, id, AcDb::kForRead, true, false);
      if (set) view->getChildIdListNc().append(firstOf(set->getViewIds()));
    }
    if (type == KRV_CRcEnums::kLT_Harp) KRV_CRcSLView::addCalcDistTo1stBar(view);
  }
  if (!isErased()) setListCheck(erase(), __LINE__);
  // Looked at once the set list is gone, which the view's parent may name.
  if (view) view->takeTreeLinks();
}
