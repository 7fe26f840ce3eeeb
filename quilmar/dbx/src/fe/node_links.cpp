#include "fe/node_links.h"

#include "KRV_CWzqNode.h"

#include "db/dbaudit.h"
#include "db/dbproxy.h"
#include "rx/rxclass.h"

#include <string>

namespace krv {
namespace fe {

bool isForeignNodeLink(const AcDbObject& element, const AcDbObjectId& link)
{
  if (link.isNull()) return false;
  if (link == element.objectId()) return true;
  const AcRxClass* cls = link.objectClass();
  return cls && !cls->isDerivedFrom(KRV_CWzqNode::desc()) && !cls->isDerivedFrom(AcDbProxyEntity::desc()) &&
         !cls->isDerivedFrom(AcDbProxyObject::desc());
}

int auditNodeLinks(AcDbObject& element, AcDbAuditInfo* info, std::initializer_list<AcDbObjectId*> links)
{
  if (!info) return 0;
  int found = 0;
  for (AcDbObjectId* link : links) {
    if (!isForeignNodeLink(element, *link)) continue;
    ++found;
    info->errorsFound(1);
    const bool fix = info->fixErrors() && element.isWriteEnabled();
    if (fix) {
      element.assertWriteEnabled();
      *link = AcDbObjectId::kNull;
      info->errorsFixed(1);
    }
    ACHAR handle[32] = {};
    element.objectId().handle().getIntoAsciiBuffer(handle);
    const std::wstring name = std::wstring(element.isA()->name()) + L"(" + handle + L")";
    info->printError(name.c_str(), L"Node link", L"Not a node", fix ? L"Cleared" : L"");
  }
  return found;
}

}  // namespace fe
}  // namespace krv
