// The structural area data in the key-value storage: the plugin's fields
// and the owning area's mesh settings under their keys.
#include "beArea.h"
#include "beAreaData.h"
#include "beElementProperties.h"

#include "SmartAssert.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"

#include <boost/lexical_cast.hpp>

#include <cstdint>

namespace krv {
namespace be {

namespace {

// Above this a mesh density counts as set.
constexpr double kDensityEpsilon = 2.220446049250313e-10;

// The 64-bit handle of the x axis reference is split into two halves, because each half is filed
// as an int. onSave and onLoad both use these constants, so the two sides agree on which half is
// which.
const char* const kHandleHigh = "sar/meshing/orientation/x_axis_to_spt/element_handle/high";
const char* const kHandleLow = "sar/meshing/orientation/x_axis_to_spt/element_handle/low";

// Reads one property of the owning element and gives the fallback when it is absent or held as
// another type. The type must match exactly: a number held as int but asked for as double yields
// the fallback.
template <class T>
T ownerValue(const krv::AcadObjectProperties& props, unsigned int key, const T& fallback)
{
  const boost::shared_ptr<krv::property_base> prop = props.find(key);
  // The type is compared first because boost::any_cast by value throws when the types differ.
  if (!prop || prop->valueType() != typeid(T))
    return fallback;
  return boost::any_cast<T>(prop->toAny());
}

bool isLiveObject(const AcDbObjectId& id)
{
  return !id.isNull() && !id.isErased() && id.isValid();
}

// The mode picks the key that receives the number, and the other key is set to 0.0 so that no
// number from an earlier mode stays behind. Mode 0 with 5.0 writes factor 5.0 and value 0.0; mode
// 1 does the reverse. Any other mode asserts after the mode itself has been written.
void saveBedding(krv::KeyValueStorage& kv, const std::string& prefix, const krv::BeddingValue& bedding)
{
  kv.put(prefix + "bedding_mode", bedding.mode);
  switch (bedding.mode) {
    case 0:
      kv.put(prefix + "value", 0.0).put(prefix + "factor", bedding.value);
      break;
    case 1:
      kv.put(prefix + "value", bedding.value).put(prefix + "factor", 0.0);
      break;
    default:
      ::krv::smartassert::createSmartAssert("0").setFileContext(__FILE__, __LINE__);
  }
}

// Reads back just the key that saveBedding filled for the mode. A missing mode key counts as mode
// 0 and so reads the factor; an unknown mode is kept in the result with the value 0.0.
krv::BeddingValue loadBedding(const krv::KeyValueStorage& kv, const std::string& prefix)
{
  krv::BeddingValue bedding;
  bedding.mode = kv.getValue<int>(prefix + "bedding_mode", 0);
  switch (bedding.mode) {
    case 0:
      bedding.value = kv.getValue<double>(prefix + "factor", 0.0);
      break;
    case 1:
      bedding.value = kv.getValue<double>(prefix + "value", 0.0);
      break;
    default:
      ::krv::smartassert::createSmartAssert("0").setFileContext(__FILE__, __LINE__);
      bedding.value = 0.0;
  }
  return bedding;
}

// Builds one key per support component, so supportKey("local", 2) gives "sar/support/local/2".
std::string supportKey(const char* kind, int k)
{
  return std::string("sar/support/") + kind + "/" + boost::lexical_cast<std::string>(k);
}

bool hasOwner(const krv::elem::ElementBase* owner)
{
  if (owner)
    return true;
  ::krv::smartassert::createSmartAssert("owner").setFileContext(__FILE__, __LINE__);
  return false;
}

}  // namespace

// Collects from two sources: the plugin's own getters and the owner's property set, which holds
// the mesh densities and the x axis reference. Without an owner it returns false before the first
// put, so the storage stays untouched.
bool BEPlugin_StructuralAreaData::onSave(krv::KeyValueStorage& kv) const
{
  const krv::elem::ElementBase* area = owner();
  if (!hasOwner(area))
    return false;
  const krv::AcadObjectProperties& props = area->getProperties();
  kv.put("general/thickness", getThickness());
  kv.put("material/area", static_cast<int>(getMaterial(MATID_AREA)));
  kv.put("material/reinforcement", static_cast<int>(getMaterial(MATID_REINFORCEMENT)));
  const double global = ownerValue<double>(props, PropId_MeshDensityGlobal, 0.0);
  // The flag is derived from the value: a density of 0.25 gives true, an absent one gives 0.0 and
  // false. onLoad reads the value key and not this flag.
  kv.put("sar/meshing/density/global/enabled", global > kDensityEpsilon);
  kv.put("sar/meshing/density/global/value", global);
  const double corners = ownerValue<double>(props, PropId_MeshDensityCornerPoints, 0.0);
  kv.put("sar/meshing/density/corner_points/enabled", corners > kDensityEpsilon);
  kv.put("sar/meshing/density/corner_points/value", corners);
  kv.put("sar/meshing/create_regular_mesh", isRegularMeshEnabled());

  const AcDbObjectId reference = ownerValue<AcDbObjectId>(props, KRV_BEArea::PropId_LocalXReference, AcDbObjectId());
  // For a null, erased or invalid reference neither the enabled key nor the handle halves are
  // written.
  if (isLiveObject(reference)) {
    kv.put("sar/meshing/orientation/x_axis_to_spt/enabled", true);
    const AcDbHandle handle = reference.handle();
    if (handle.isNull()) {
      ::krv::smartassert::createSmartAssert("!handle.isNull()").setFileContext(__FILE__, __LINE__);
    } else {
      // A half with its top bit set turns into a negative int, for example 0x80000001 into
      // -2147483647. onLoad undoes this through an unsigned cast.
      kv.put(kHandleHigh, static_cast<int>(handle.high())).put(kHandleLow, static_cast<int>(handle.low()));
    }
  }

  // Bits 0 to 5 are the global conditions and bits 7 to 12 the local ones; bit 6 has no key. The
  // pattern 0x81 therefore sets global/0 and local/0.
  const unsigned int conditions = getBoundaryConditions();
  for (int k = 0; k < 6; ++k) kv.put(supportKey("global", k), (conditions & (1u << k)) != 0);
  for (int k = 0; k < 6; ++k) kv.put(supportKey("local", k), (conditions & (1u << (k + 7))) != 0);
  saveBedding(kv, "sar/support/bedding/vertical/", getVerticalBedding());
  saveBedding(kv, "sar/support/bedding/tangential/", getTangentialBedding());

  kv.put("sar/geometry/alignment", static_cast<int>(getExcentricity()));
  kv.put("sar/geometry/stiffness/plate", isPlateElement());
  kv.put("sar/geometry/stiffness/frame", isFrameElement());
  kv.put("sar/geometry/stiffness/rotational", isRotationalElement());
  const OrthotropicElement& ortho = getOrthotropicElement();
  kv.put("sar/geometry/ortho/enabled", ortho.enabled);
  kv.put("sar/geometry/ortho/tx", ortho.tx).put("sar/geometry/ortho/ty", ortho.ty);
  kv.put("sar/geometry/ortho/txy", ortho.txy).put("sar/geometry/ortho/td", ortho.td);
  kv.put("sar/geometry/ortho/tx_cross_section", ortho.tx_cross_section);
  kv.put("sar/geometry/ortho/ty_cross_section", ortho.ty_cross_section);
  return true;
}

// Missing keys mostly reset a field to 0 or false. The densities and the x axis reference differ:
// when they are missing, the owner keeps what it has. The owner is checked before the first
// setter, so a refused load changes nothing.
bool BEPlugin_StructuralAreaData::onLoad(const krv::KeyValueStorage& kv)
{
  krv::elem::ElementBase* area = owner();
  if (!hasOwner(area))
    return false;
  setThickness(kv.getValue<double>("general/thickness", 0.0));
  setMaterial(MATID_AREA, static_cast<unsigned int>(kv.getValue<int>("material/area", 0)));
  setMaterial(MATID_REINFORCEMENT, static_cast<unsigned int>(kv.getValue<int>("material/reinforcement", 0)));

  const struct {
    const char* key;
    unsigned int property;
  } densities[] = {{"sar/meshing/density/global/value", PropId_MeshDensityGlobal},
                   {"sar/meshing/density/corner_points/value", PropId_MeshDensityCornerPoints}};
  for (const auto& density : densities) {
    // The pointer form of any_cast yields null for an empty or differently typed value instead of
    // throwing, which is how a missing density is passed over.
    const boost::any value = kv.get(density.key);
    if (const double* d = boost::any_cast<double>(&value))
      area->setProperties().setValue<double>(density.property, *d);
  }
  setRegularMeshEnabled(kv.getValue<bool>("sar/meshing/create_regular_mesh", false));

  // Each half passes through uint32 before it is widened. Widening a negative low half directly
  // would fill the upper 32 bits with ones and swamp the high half in the OR below.
  const std::uint64_t high = static_cast<std::uint32_t>(kv.getValue<int>(kHandleHigh, 0));
  const std::uint64_t low = static_cast<std::uint32_t>(kv.getValue<int>(kHandleLow, 0));
  const AcDbHandle handle(static_cast<Adesk::UInt64>((high << 32) | low));
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!handle.isNull() && db) {
    // The false argument keeps the database from creating an entry for an unknown handle. The
    // property is set when the handle resolves to a live object in the working database.
    AcDbObjectId reference;
    if (db->getAcDbObjectId(reference, false, handle) == Acad::eOk && isLiveObject(reference))
      area->setProperties().setValue<AcDbObjectId>(KRV_BEArea::PropId_LocalXReference, reference);
  }

  unsigned int conditions = 0;
  for (int k = 0; k < 6; ++k)
    if (kv.getValue<bool>(supportKey("global", k), false)) conditions |= 1u << k;
  for (int k = 0; k < 6; ++k)
    if (kv.getValue<bool>(supportKey("local", k), false)) conditions |= 1u << (k + 7);
  setBoundaryConditions(conditions);
  setVerticalBedding(loadBedding(kv, "sar/support/bedding/vertical/"));
  setTangentialBedding(loadBedding(kv, "sar/support/bedding/tangential/"));

  setExcentricity(static_cast<Excentricity>(kv.getValue<int>("sar/geometry/alignment", 0)));
  setPlateElement(kv.getValue<bool>("sar/geometry/stiffness/plate", false));
  setFrameElement(kv.getValue<bool>("sar/geometry/stiffness/frame", false));
  setRotationalElement(kv.getValue<bool>("sar/geometry/stiffness/rotational", false));
  // The whole set is filled first and handed over in a single call.
  OrthotropicElement ortho;
  ortho.enabled = kv.getValue<bool>("sar/geometry/ortho/enabled", false);
  ortho.tx = kv.getValue<double>("sar/geometry/ortho/tx", 0.0);
  ortho.ty = kv.getValue<double>("sar/geometry/ortho/ty", 0.0);
  ortho.txy = kv.getValue<double>("sar/geometry/ortho/txy", 0.0);
  ortho.td = kv.getValue<double>("sar/geometry/ortho/td", 0.0);
  ortho.tx_cross_section = kv.getValue<int>("sar/geometry/ortho/tx_cross_section", 0);
  ortho.ty_cross_section = kv.getValue<int>("sar/geometry/ortho/ty_cross_section", 0);
  setOrthotropicElement(ortho);
  return true;
}

}  // namespace be
}  // namespace krv
