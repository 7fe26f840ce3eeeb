// The additions a view lists: opened by index, the bending symbol among
// them, and their positions following the view's vertices; and the view
// above a laying view.
#include "KRV_CViewObject.h"

#include "KRV_CAdditions.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcBending.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "krvb_drawnlinks.h"
#include "krvb_linkedas.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"

const KRV_CAdditions* KRV_CViewObject::getAddNr(int index) const
{
  if (index < 0 || index >= getNrOfAdds()) return nullptr;
  const AcDbObjectId id = m_AdditionsIdList[index];
  if (id.isNull()) return nullptr;
  // Asked for by the bending symbol's and the material's look-ups many
  // times a draw: opened once a draw.
  AcDbObject* obj = krv::reinf::DrawnLinks::object(id, true, [&id]() -> AcDbObject* {
    KRV_VUVTransactionManager trans(id.database());
    return krvGetObject<AcDbObject>(trans, id, AcDb::kForRead, true);
  });
  return krv::reinf::linkedAs<const KRV_CAdditions>(obj);
}

KRV_CAdditions* KRV_CViewObject::getAddNrNc(int index)
{
  if (index < 0 || index >= getNrOfAdds()) return nullptr;
  const AcDbObjectId& id = m_AdditionsIdList[index];
  if (id.isNull()) return nullptr;
  KRV_VUVTransactionManager trans(id.database());
  return krvGetObject<KRV_CAdditions>(trans, id, AcDb::kForWrite, false);
}

const KRV_CRcBending* KRV_CViewObject::getAdditionBendSym() const
{
  for (int i = 0; i < getNrOfAdds(); ++i)
    if (const auto* bending = dynamic_cast<const KRV_CRcBending*>(getAddNr(i))) return bending;
  return nullptr;
}

// Only the bending symbol is opened for write; the other additions are
// looked at for read.
KRV_CRcBending* KRV_CViewObject::getAdditionBendSymNc()
{
  for (int i = 0; i < getNrOfAdds(); ++i) {
    if (!dynamic_cast<const KRV_CRcBending*>(getAddNr(i))) continue;
    if (auto* bending = dynamic_cast<KRV_CRcBending*>(getAddNrNc(i))) return bending;
  }
  return nullptr;
}

// An addition belongs to the view whose id it keeps; the view is not opened
// again for that, it may be open for write here.
void KRV_CViewObject::moveAdditionPos(int vertex)
{
  const AcDbObjectId self = objectId();
  if (self.isNull()) return;
  // Each addition stays open until its change is done.
  KRV_VUVTransactionManager trans(database());
  for (int i = 0; i < getNrOfAdds(); ++i) {
    KRV_CAdditions* addition = getAddNrNc(i);
    if (!addition || addition->getViewObjId() != self) continue;
    addition->moveVertexPos(vertex);
    addition->recordGraphicsModified();
  }
}

const KRV_CViewObject* KRV_CViewObject::getParentView() const
{
  if (const auto* sl = dynamic_cast<const KRV_CRcSLView*>(this)) return sl->getParentView();
  if (const auto* sob = dynamic_cast<const KRV_CRcSoBView*>(this)) return sob->getParentView();
  if (const auto* sb = dynamic_cast<const KRV_CRcSBView*>(this)) return sb->getParentView();
  return nullptr;
}

KRV_CViewObject* KRV_CViewObject::getParentViewNc()
{
  if (auto* sl = dynamic_cast<KRV_CRcSLView*>(this)) return sl->getParentViewNc();
  if (auto* sob = dynamic_cast<KRV_CRcSoBView*>(this)) return sob->getParentViewNc();
  if (auto* sb = dynamic_cast<KRV_CRcSBView*>(this)) return sb->getParentViewNc();
  return nullptr;
}
