// Endpoint tables of entities and their protocol extension.
#include "endpoint_interface.h"

#include "SmartAssert.h"
#include "rx/rxboiler.h"

namespace krv {
namespace geom {

// Keeps a table from string ids to getter and setter functions and answers point and transform
// requests by calling the function stored under the id. Registration fills a record with either
// the point pair or the transform pair; the accessors find it through lookup and call it anew each
// time, so no value is cached here. An id has to be registered before use, otherwise the accessors
// assert and fall back to a neutral result. The base protocol extension hands out no interface, so
// an entity class has to override it.
ACRX_NO_CONS_DEFINE_MEMBERS(KRV_EndpointInterface_Rx, AcRxObject)

namespace {

// The source and lines its reports name.
constexpr const char* kSource = "geom/dbx/endpoint_interface/endpoint_interface";

template <class Map, class Key>
bool map_contains(const Map& m, const Key& k)
{
  return m.find(k) != m.end();
}

using Handlers = EndpointInterface::EndpointHandlers;
using Table = std::map<std::string, Handlers>;

// The record of the id; the end when there is none.
Table::const_iterator lookup(const Table& m_endpoints, const std::string& id)
{
  // lower_bound gives the first key not less than the id, so the key still has to be compared:
  // with keys "a" and "c", looking up "b" lands on "c" and yields the end. The map comes in by
  // reference, which lets callers compare the result with their own m_endpoints.end().
  const auto it = m_endpoints.lower_bound(id);
  return it != m_endpoints.end() && it->first == id ? it : m_endpoints.end();
}

}  // namespace

void EndpointInterface::addPointHandler(const std::string& id, const PointGetter& getter, const PointSetter& setter)
{
  // The check has to precede the assignment below, after which the id is always present.
  KRV_ASSERT_AT(!map_contains(m_endpoints,id), kSource, 44)(id).debug("id already in use");
  KRV_ASSERT_AT(getter, kSource, 45).debug("a getter is required - a setter is optional");
  // The whole record is replaced, so an id that held transform handlers loses them here.
  m_endpoints[id] = Handlers{getter, setter, XformGetter(), XformSetter()};
}

void EndpointInterface::addXformHandler(const std::string& id, const XformGetter& getter, const XformSetter& setter)
{
  KRV_ASSERT_AT(!map_contains(m_endpoints,id), kSource, 75)(id).debug("id already in use");
  KRV_ASSERT_AT(getter, kSource, 76).debug("a getter is required - a setter is optional");
  m_endpoints[id] = Handlers{PointGetter(), PointSetter(), getter, setter};
}

AcGePoint3d EndpointInterface::getPoint(const std::string& id) const
{
  const auto it = lookup(m_endpoints, id);
  KRV_ASSERT_AT(it != m_endpoints.end(), kSource, 55)(id).debug("id not found");
  // Tested again so that execution continuing past the assertion does not dereference the end
  // iterator.
  if (it == m_endpoints.end())
    return AcGePoint3d::kOrigin;
  KRV_ASSERT_AT(it->second.getter_pos, kSource, 58);
  return it->second.getter_pos();  // an empty getter throws boost::bad_function_call
}

AcGeMatrix3d EndpointInterface::getXform(const std::string& id) const
{
  const auto it = lookup(m_endpoints, id);
  KRV_ASSERT_AT(it != m_endpoints.end(), kSource, 86)(id).debug("id not found");
  if (it == m_endpoints.end())
    return AcGeMatrix3d::kIdentity;
  // An id registered with point handlers is found but has an empty transform getter; the call
  // below then throws as in getPoint.
  KRV_ASSERT_AT(it->second.getter_xform, kSource, 89);
  return it->second.getter_xform();
}

// The method is const because the table stays unchanged; the stored setter does the writing.
void EndpointInterface::setPoint(const std::string& id, const AcGePoint3d& point) const
{
  const auto it = lookup(m_endpoints, id);
  KRV_ASSERT_AT(it != m_endpoints.end(), kSource, 64)(id).debug("id not found");
  if (it == m_endpoints.end())
    return;
  KRV_ASSERT_AT(it->second.setter_pos, kSource, 67).debug("attempting to set point but no setter is available");
  // Setters are optional, so an empty one is skipped here, whereas an empty getter throws.
  if (it->second.setter_pos)
    it->second.setter_pos(point);
}

void EndpointInterface::setXform(const std::string& id, const AcGeMatrix3d& xform) const
{
  const auto it = lookup(m_endpoints, id);
  KRV_ASSERT_AT(it != m_endpoints.end(), kSource, 95)(id).debug("id not found");
  if (it == m_endpoints.end())
    return;
  KRV_ASSERT_AT(it->second.setter_xform, kSource, 98).debug("attempting to set point but no setter is available");
  if (it->second.setter_xform)
    it->second.setter_xform(xform);
}

std::set<std::string> EndpointInterface::getPointIds(bool withSetters) const
{
  std::set<std::string> ids;
  // Registration asks for a getter, so the flag changes the result only for a record that has a
  // setter alone.
  for (const auto& [id, h] : m_endpoints)
    if (h.getter_pos || (withSetters && h.setter_pos))
      ids.insert(id);
  return ids;
}

std::set<std::string> EndpointInterface::getXformIds(bool withSetters) const
{
  std::set<std::string> ids;
  for (const auto& [id, h] : m_endpoints)
    if (h.getter_xform || (withSetters && h.setter_xform))
      ids.insert(id);
  return ids;
}

// The result is an empty pointer unless a derived class overrides this, so callers have to test
// it.
boost::shared_ptr<EndpointInterface> KRV_EndpointInterface_Rx::getEndpointInterface(const AcDbEntity&) const
{
  return boost::shared_ptr<EndpointInterface>();
}

}  // namespace geom
}  // namespace krv
