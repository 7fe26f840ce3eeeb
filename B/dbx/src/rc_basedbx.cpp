// The bar-object base: construction, the kind of block, the per-drawing
// lists and the questions every bar object answers.
#include "KRV_CRcBase.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMView.h"

#include "krvb_drawnlinks.h"
#include "krvb_linkedas.h"
#include "krvb_isbarmark.h"
#include "krvb_layoutblock.h"
#include "rc_basedbx.h"

#include "KRV_CMDIDataManager.h"
#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_dbhelpers.h"

#include "rx/rxclass.h"
#include "rx/rxdict.h"

// Answers false for a null object and also while the barmark class has no descriptor yet.
bool krvIsBarMark(const AcRxObject* object)
{
  if (!object) return false;
  const AcRxClass* barMark = KRV_CBarMark::desc();
  return barMark && object->isKindOf(barMark);
}

KRV_CRcBase::KRV_CRcBase(KRV_CBarMark* pBarMark, KRV_CNBEnums::KindOfBlock kind)
    : m_pBarMark(pBarMark), m_KindOfBlock(kind)
{
  // kNoBlock passed in means that the kind is still to be found; any other kind is taken as given.
  if (kind == KRV_CNBEnums::kNoBlock) calcKindOfBlock();
}

KRV_CRcBase::~KRV_CRcBase() = default;

KRV_CNBEnums::KindOfBlock KRV_CRcBase::calcKindOfBlock()
{
  const wchar_t* name = krv_BlockTable(this);
  // Without a block name the present kind stands. Otherwise a layout block gives kNoBlock and any
  // other block kStdBlock.
  if (!name) return m_KindOfBlock;
  m_KindOfBlock = krv::reinf::isLayoutBlockName(name) ? KRV_CNBEnums::kNoBlock : KRV_CNBEnums::kStdBlock;
  return m_KindOfBlock;
}

int KRV_CRcBase::isToDelete() const
{
  // An object without views is to be deleted whatever else holds. With views, it is to be deleted
  // only if it has no children and is not erased yet.
  if (m_ViewIdList.isEmpty()) return 1;
  return m_ChildIdList.isEmpty() && !isErased() ? 1 : 0;
}

// Only barmarks know their diameter, grade, label and shape; other bar
// objects answer 0 and empty texts.
double KRV_CRcBase::getDiameter() const
{
  const KRV_CBarMark* barMark = dynamic_cast<const KRV_CBarMark*>(this);
  // The qualified call goes straight to the KRV_CBarMark version, without virtual dispatch.
  return barMark ? barMark->KRV_CBarMark::getDiameter() : 0.0;
}

double KRV_CRcBase::getRealDiameter() const
{
  const KRV_CBarMark* barMark = dynamic_cast<const KRV_CBarMark*>(this);
  return barMark ? barMark->KRV_CBarMark::getRealDiameter() : 0.0;
}

const CString& KRV_CRcBase::getLabel() const
{
  // The method returns a reference, so the empty text must outlive the call.
  static const CString s_none;
  const KRV_CBarMark* barMark = dynamic_cast<const KRV_CBarMark*>(this);
  return barMark ? barMark->KRV_CBarMark::getLabel() : s_none;
}

const CString& KRV_CRcBase::getMaterial() const
{
  static const CString s_none;
  const KRV_CBarMark* barMark = dynamic_cast<const KRV_CBarMark*>(this);
  return barMark ? barMark->KRV_CBarMark::getMaterial() : s_none;
}

CString KRV_CRcBase::getShapeAsStr() const
{
  const KRV_CBarMark* barMark = dynamic_cast<const KRV_CBarMark*>(this);
  return barMark ? barMark->KRV_CBarMark::getShapeAsStr() : CString();
}

namespace {

// Common path of both view getters: an index outside the list or a null id gives null before
// anything is opened. Reads go through DrawnLinks, which gets the lambda as its way to open the
// object; writes call the lambda directly. linkedAs then turns the object into the wanted view
// type.
template <class View>
View* openView(const KRV_CRcBase& object, const AcArray<AcDbObjectId>& ids, int i, AcDb::OpenMode mode)
{
  if (i < 0 || i >= ids.length() || ids[i].isNull()) return nullptr;
  const auto open = [&]() -> AcDbObject* {
    KRV_VUVTransactionManager trans(object.database());
    return krvGetObject<AcDbObject>(trans, ids[i], mode, true);
  };
  AcDbObject* obj = mode == AcDb::kForRead ? krv::reinf::DrawnLinks::object(ids[i], true, open) : open();
  return krv::reinf::linkedAs<View>(obj);
}

}  // namespace

const KRV_CRcBMView* KRV_CRcBase::getViewNr(int i) const
{
  return openView<const KRV_CRcBMView>(*this, m_ViewIdList, i, AcDb::kForRead);
}

KRV_CRcBMView* KRV_CRcBase::getViewNrNc(int i)
{
  // Opens for write, so use getViewNr where the view is only asked something.
  return openView<KRV_CRcBMView>(*this, m_ViewIdList, i, AcDb::kForWrite);
}

// An index that names no view answers 0 and the origin.
double KRV_CRcBase::getAngle(int i) const
{
  const KRV_CRcBMView* view = getViewNr(i);
  return view ? view->getAngle4Object() : 0.0;
}

const AcGePoint3d& KRV_CRcBase::getPtInsert(int i) const
{
  const KRV_CRcBMView* view = getViewNr(i);
  return view ? view->getPtInsert() : AcGePoint3d::kOrigin;
}

// ---- per-drawing lists

std::set<KRV_CRcBase*>& KRV_CRcBase::getStaticEraseList()
{
  // Built at the first call. All erase list functions below come through here and so work on the
  // same set.
  static KRV_CDocData<std::set<KRV_CRcBase*>> s_list{std::set<KRV_CRcBase*>()};
  return s_list.get(nullptr);
}

std::set<KRV_CRcBase*>* KRV_CRcBase::getEraseList() { return &getStaticEraseList(); }

// The set holds plain pointers and owns nothing: adding an object twice leaves one entry, and
// clearing the list destroys no object.
void KRV_CRcBase::addToEraseList(KRV_CRcBase* object) { getStaticEraseList().insert(object); }

int KRV_CRcBase::containEraseList(KRV_CRcBase* object) { return getStaticEraseList().count(object) ? 1 : 0; }

void KRV_CRcBase::clearEraseList() { getStaticEraseList().clear(); }

std::set<KRV_CDblStr>& KRV_CRcBase::getStaticMissingDBR()
{
  static KRV_CDocData<std::set<KRV_CDblStr>> s_set{std::set<KRV_CDblStr>()};
  return s_set.get(nullptr);
}

std::set<KRV_CDblStr>& KRV_CRcBase::getMissingDBR() { return getStaticMissingDBR(); }

// An entry equal to one already in the set is not added again.
void KRV_CRcBase::addMissingDBR(KRV_CDblStr& entry) { getStaticMissingDBR().insert(entry); }
