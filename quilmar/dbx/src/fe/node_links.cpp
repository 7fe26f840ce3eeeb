/*
 * Decides which node links of an element may not be followed and lets an audit clear them. The
 * audit puts its links through isForeignNodeLink, so both rest on one rule.
 */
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
  // A link whose class is unknown counts as not foreign, since nothing speaks against it yet.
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
    plat::db::auditError(info, plat::db::auditName(&element), L"Node link", L"Not a node", [&]() {
      // Without write access the link stays as it is, though it is already counted.
      if (!element.isWriteEnabled()) return std::wstring();
      element.assertWriteEnabled();
      *link = AcDbObjectId::kNull;
      return std::wstring(L"Cleared");
    });
  }
  return found;
}

}  // namespace fe
}  // namespace krv
