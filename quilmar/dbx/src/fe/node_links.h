#pragma once
// The node links of the finite-element elements: a link that names the
// element itself or an object of another class than the node is never
// followed, and the audit reports and clears it, so that no element opens
// itself or round a loop of elements.
#include "db/dbid.h"

#include <initializer_list>

class AcDbAuditInfo;
class AcDbObject;

namespace krv {
namespace fe {

// True for a link to the element itself or to an object whose class is
// known and is neither the node's nor a proxy's.
bool isForeignNodeLink(const AcDbObject& element, const AcDbObjectId& link);

// Each foreign link is an audit error; an audit that fixes clears it. The
// element is open for write when the audit fixes. Answers the number found.
int auditNodeLinks(AcDbObject& element, AcDbAuditInfo* info, std::initializer_list<AcDbObjectId*> links);

}  // namespace fe
}  // namespace krv
