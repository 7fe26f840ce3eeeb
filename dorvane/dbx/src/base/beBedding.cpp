// Bedding directions, the bedding types a structural system allows, and the
// bedding record in the registry.
#include "beBedding.h"

#include "keyvalue_tree.h"

#include "SmartAssert.h"

#include <boost/lexical_cast.hpp>

#include <string>

namespace krv {
namespace be {
namespace SEBedding {

AcGeVector3d getDirectionFor(Direction direction, const AcGeVector3d& axis1, const AcGeVector3d& axis2,
                             const AcGeVector3d& axis3, const AcGeVector3d& axis4, const AcGeVector3d& axis5,
                             const AcGeVector3d& axis6)
{
  const AcGeVector3d* const axes[] = {&axis1, &axis2, &axis3, &axis4, &axis5, &axis6};
  if (direction >= 1 && direction <= 6)
    return *axes[direction - 1];
  if (direction <= -1 && direction >= -6)
    return -*axes[-direction - 1];
  return axis3;
}

namespace {

void reportUnhandled(const char* message)
{
  ::krv::smartassert::createSmartAssert("0").setFileContext(__FILE__, __LINE__).debug(message);
}

}  // namespace

void allowedTypesForDirection(int systemKind, Direction direction, std::set<Type>& types)
{
  types.clear();
  switch (systemKind) {
  case 0:
    types = {TYPE_LATERAL, TYPE_ROTATIONAL, TYPE_AXIAL};
    return;
  case 1:
    switch (direction) {
    case 1:
    case 3:
    case 4:
    case 5:
      types = {TYPE_LATERAL, TYPE_AXIAL};
      return;
    case 2:
    case 6:
      types = {TYPE_LATERAL, TYPE_ROTATIONAL};
      return;
    default:
      reportUnhandled("Unhandled bedding direction.");
      return;
    }
  case 3:
    switch (direction) {
    case 1:
      types = {TYPE_LATERAL, TYPE_ROTATIONAL};
      return;
    case 2:
    case 4:
    case 5:
      types = {TYPE_LATERAL};
      return;
    case 3:
    case 6:
      types = {TYPE_AXIAL};
      return;
    default:
      reportUnhandled("Unhandled bedding direction.");
      return;
    }
  default:
    reportUnhandled("Unhandled system type.");
    return;
  }
}

void save(KeyValueTreeReaderWriter& tree, const Value& value)
{
  using boost::lexical_cast;
  tree.keyvalue("type", lexical_cast<std::string>(static_cast<Adesk::Int32>(value.type)));
  tree.keyvalue("direction", lexical_cast<std::string>(value.direction));
  tree.keyvalue("group", lexical_cast<std::string>(value.group));
  // lexical_cast writes doubles with 17 significant digits: read back exactly.
  tree.keyvalue("value", lexical_cast<std::string>(value.value));
  tree.keyvalue("material", lexical_cast<std::string>(value.material));
  tree.keyvalue("support_width", lexical_cast<std::string>(value.support_width));
}

void load(KeyValueTreeReaderWriter& tree, Value& value)
{
  value = Value();
  value.type = static_cast<Type>(readKeyValue<Adesk::Int32>(tree, "type", value.type));
  value.direction = readKeyValue<Adesk::Int32>(tree, "direction", value.direction);
  value.group = readKeyValue<Adesk::Int32>(tree, "group", value.group);
  value.value = readKeyValue<double>(tree, "value", value.value);
  // Read as a signed number: a material above 2147483647 does not convert
  // and keeps the default.
  value.material = static_cast<Adesk::UInt32>(
      readKeyValue<Adesk::Int32>(tree, "material", static_cast<Adesk::Int32>(value.material)));
  value.support_width = readKeyValue<double>(tree, "support_width", value.support_width);
}

}  // namespace SEBedding
}  // namespace be
}  // namespace krv
