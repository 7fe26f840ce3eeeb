#include "fe/points_from_nodes.h"

#include "KRV_CWzqNode.h"
#include "fe/node_links.h"

#include "db/dbopen.h"

namespace krv {
namespace fe {

Adesk::UInt8 pointsFromNodesAfterRead(AcDb::FilerType filerType, int count)
{
  if (filerType != AcDb::kFileFiler || count <= 0) return 0;
  return static_cast<Adesk::UInt8>((1u << count) - 1);
}

void takePointsFromNodes(const AcDbObject& element, Adesk::UInt8& pending, const AcDbObjectId* nodes, int count,
                         const std::function<void(int, const AcGePoint3d&)>& setPoint)
{
  if (pending == 0 || element.database() == nullptr) return;
  for (int k = 0; k < count; ++k) {
    const Adesk::UInt8 bit = static_cast<Adesk::UInt8>(1u << k);
    if ((pending & bit) == 0) continue;
    // Cleared before the node is opened: a link that leads back to the
    // element opens it again, and that open no longer follows this link.
    pending = static_cast<Adesk::UInt8>(pending & ~bit);
    if (nodes[k].isNull() || isForeignNodeLink(element, nodes[k])) continue;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, nodes[k], AcDb::kForRead, true) != Acad::eOk) {
      pending = static_cast<Adesk::UInt8>(pending | bit);
      continue;
    }
    if (const KRV_CWzqNode* node = KRV_CWzqNode::cast(object)) setPoint(k, node->getKnotPoint());
    object->close();
  }
}

}  // namespace fe
}  // namespace krv
