// The forward-point action: the cached point or transform of its read
// dependency handed to named endpoints of its target.
#include "vurn_actions.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "endpoint_interface.h"

#include "db/dbentity.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"

#include <boost/any.hpp>
#include <boost/optional.hpp>

// Hands one computed position from the action's read dependency to an entity. evaluateBody takes
// the value kept under "cached", a point or a transform, and sets it on the endpoints whose names
// setEndpointId and setXformId stored in the property tree. With neither name set, with a
// dependency list empty or with nothing cached, the evaluation ends silently; a wrong number of
// dependencies or a target that does not open is reported.
#define FORWARD_RAISE(text, line) \
  KRV_REPORT_AT(text, "base/src/vurn/dbx/src/assoc_actions/forward_point", line)

namespace krv {
namespace assoc {
namespace arx {

namespace {

const char* const kEndpointId = "endpointId";
const char* const kXformId = "xformId";

// A name of the tree; empty when absent, bad_any_cast for another type.
std::string nameOf(const PropertyTree& tree, const char* key)
{
  const auto child = tree.get_child_optional(key);
  if (!child || child->data().empty()) return std::string();
  return boost::any_cast<std::string>(child->data());
}

void putName(PropertyTree& tree, const char* key, const std::string& value)
{
  // put_child replaces a name set earlier instead of adding a second node. An empty value reads
  // back as no name and so switches that output off.
  tree.put_child(key, PropertyTree(boost::any(value)));
}

}  // namespace

Action_ForwardPoint::Action_ForwardPoint() = default;
Action_ForwardPoint::~Action_ForwardPoint() = default;

Action* Action_ForwardPoint::create()
{
  return new Action_ForwardPoint;
}

const std::string& Action_ForwardPoint::desc()
{
  static const std::string kind("Action_ForwardPoint");
  return kind;
}

const std::string& Action_ForwardPoint::isA() const
{
  return desc();
}

void Action_ForwardPoint::setEndpointId(const std::string& id)
{
  putName(properties(), kEndpointId, id);
}

void Action_ForwardPoint::setXformId(const std::string& id)
{
  putName(properties(), kXformId, id);
}

void Action_ForwardPoint::evaluateBody(EvalContext&)
{
  const std::string endpointId = nameOf(properties(), kEndpointId);
  const std::string xformId = nameOf(properties(), kXformId);
  if (endpointId.empty() && xformId.empty()) return;
  if (read_dependencies().empty() || write_dependencies().empty()) return;
  if (read_dependencies().size() != 1) FORWARD_RAISE("read_dependencies.size() == 1", 23);

  const auto cached = read_dependencies().front()->properties().get_child_optional("cached");
  if (!cached) return;
  AcGePoint3d point;
  boost::optional<AcGeMatrix3d> xform;
  // The pointer form of any_cast gives null for another type where the value form would throw, so
  // both kinds can be tried in turn and a value of neither kind ends the evaluation.
  if (const auto* p = boost::any_cast<AcGePoint3d>(&cached->data())) {
    point = *p;
  } else if (const auto* m = boost::any_cast<AcGeMatrix3d>(&cached->data())) {
    xform = *m;
    // The point is the transform's translation alone: a matrix moving by (10, 20, 5) gives (10,
    // 20, 5), whatever its rotation.
    point = AcGePoint3d::kOrigin + m->translation();
  } else {
    return;
  }

  if (write_dependencies().size() != 1) FORWARD_RAISE("write_dependencies.size() == 1", 45);
  const AcDbObjectId id = boost::any_cast<AcDbObjectId>(write_dependencies().front()->m_dependentOn);
  KRV_VUVTransactionManager tm(id.database(), false);
  AcDbEntity* entity = krvGetObject<AcDbEntity>(tm, id, AcDb::kForWrite, false);
  if (!entity) {
    FORWARD_RAISE("elem", 53);
    return;
  }
  const auto* extension = geom::KRV_EndpointInterface_Rx::cast(entity->queryX(geom::KRV_EndpointInterface_Rx::desc()));
  // An entity without the endpoint extension is passed over without a report.
  if (!extension) return;
  const boost::shared_ptr<geom::EndpointInterface> endpoints = extension->getEndpointInterface(*entity);
  if (!endpoints) {
    FORWARD_RAISE("endpoints", 64);
    return;
  }
  if (!endpointId.empty()) endpoints->setPoint(endpointId, point);
  // A cached point leaves the named transform untouched, since xform is filled from a matrix only.
  if (!xformId.empty() && xform) endpoints->setXform(xformId, *xform);
}

}  // namespace arx
}  // namespace assoc
}  // namespace krv
