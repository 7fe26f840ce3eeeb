// The network of the building-axes sample.
#include "forwardpoint.h"

#include "KRV_AssocNetwork.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_assoc_builtin.h"
#include "vurn_actions.h"
#include "vurn_dependencies.h"

#include <boost/any.hpp>

#include <memory>

bool addForwardPoint(AcDbDatabase* db, const AcDbObjectId& placed, const AcDbObjectId& follower,
                     const AcGeMatrix3d& workPlane)
{
  using namespace krv::assoc;
  KRV_VUVTransactionManager tm(db, false);
  Manager* network = arx::getMgr(tm, AcDb::kForWrite);
  if (!network) return false;
  // The factory result is cast down to the concrete type, whose setters are needed next, and the
  // shared pointer takes ownership of it at once because both dependencies are created from it.
  std::shared_ptr<arx::Action_ForwardPoint> action(
      static_cast<arx::Action_ForwardPoint*>(arx::Action_ForwardPoint::create()));
  action->setEndpointId("start");
  action->setXformId("start_plane");
  const DependencyPtr read = arx::DependsOn_PlacementXform::create(action, boost::any(placed));
  // The plane is stored with the dependency as its last seen value, so it must match the placement
  // of `placed`; the sample passes the same translation by 8 along x to both.
  read->properties().put("cached", boost::any(workPlane));
  action->add_read_dependency(read);
  action->add_write_dependency(WriteDependency::create(action, Node(follower)));
  network->topLevelNetwork.add(action);
  return true;
}
