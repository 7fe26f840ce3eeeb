// The additions a view lists: opened by index, and the bending symbol
// among them.
#include "KRV_CViewObject.h"

#include "KRV_CAdditions.h"
#include "KRV_CRcBending.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"

const KRV_CAdditions* KRV_CViewObject::getAddNr(int index) const
{
  if (index < 0 || index >= getNrOfAdds()) return nullptr;
  const AcDbObjectId& id = m_AdditionsIdList[index];
  if (id.isNull()) return nullptr;
  KRV_VUVTransactionManager trans(id.database());
  return krvGetObject<const KRV_CAdditions>(trans, id, AcDb::kForRead, true);
}

const KRV_CRcBending* KRV_CViewObject::getAdditionBendSym() const
{
  for (int i = 0; i < getNrOfAdds(); ++i)
    if (const auto* bending = dynamic_cast<const KRV_CRcBending*>(getAddNr(i))) return bending;
  return nullptr;
}
