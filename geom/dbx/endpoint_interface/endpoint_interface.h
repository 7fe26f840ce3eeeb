#pragma once
// Named attachment points and transforms of an entity: an
// EndpointInterface maps an id to a getter and an optional setter acting on
// the live entity; KRV_EndpointInterface_Rx is the protocol extension
// through which an entity class hands out the interface of one entity.
#include "geomExport.h"

#include "db/dbentity.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "rx/rxobject.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <set>
#include <string>

namespace krv {
namespace geom {

struct KRVGEOM_EXPORT EndpointInterface {
  using PointGetter = boost::function<AcGePoint3d()>;
  using PointSetter = boost::function<void(const AcGePoint3d&)>;
  using XformGetter = boost::function<AcGeMatrix3d()>;
  using XformSetter = boost::function<void(const AcGeMatrix3d&)>;

  // The handlers of one id: either point handlers or transform handlers.
  struct EndpointHandlers {
    PointGetter getter_pos;
    PointSetter setter_pos;
    XformGetter getter_xform;
    XformSetter setter_xform;
  };

  // Register an id; an id already in use is replaced after an assertion.
  void addPointHandler(const std::string& id, const PointGetter& getter, const PointSetter& setter);
  void addXformHandler(const std::string& id, const XformGetter& getter, const XformSetter& setter);

  // (0,0,0) and the identity, after an assertion, for an unknown id.
  AcGePoint3d getPoint(const std::string& id) const;
  AcGeMatrix3d getXform(const std::string& id) const;
  // Nothing, after an assertion, for an unknown id or one without setter.
  void setPoint(const std::string& id, const AcGePoint3d& point) const;
  void setXform(const std::string& id, const AcGeMatrix3d& xform) const;

  // Ids with a getter, and with the flag also those with a setter, in
  // ascending byte order.
  std::set<std::string> getPointIds(bool withSetters) const;
  std::set<std::string> getXformIds(bool withSetters) const;

  std::map<std::string, EndpointHandlers> m_endpoints;
};

class KRVGEOM_EXPORT KRV_EndpointInterface_Rx : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_EndpointInterface_Rx);
  ~KRV_EndpointInterface_Rx() override = default;

  // The interface of one entity; none by default.
  virtual boost::shared_ptr<EndpointInterface> getEndpointInterface(const AcDbEntity& entity) const;
};

}  // namespace geom
}  // namespace krv
