// Refreshing the cached position of a node reference.
#include "KRV_FE.h"
#include "KRV_NodeHolders.h"

#include "krv_basecheck.h"

void krv::fe::updateNodePoint(const AcDbObjectId& id, AcGePoint3d& point, const char* source)
{
  krv::base::statusCheck(KRV_FE::getNodePoint(id, point), source, __LINE__);
}
