// The point-data plugin: its fields, its archive record after the data
// block, and its key/value form with the properties of column and pile.
#include "bePointData.h"
#include "base/assertSources.h"

#include "areaplugins/pluginRecordChecks.h"

#include "keyvalue_storage.h"

#include "SmartAssert.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"
#include "krv_versionrule.h"

#include <boost/make_shared.hpp>

namespace {
constexpr const char* kSource = krv::be::source::kPoint;
}  // namespace

namespace krv {
namespace be {

namespace {

const krv::elem::PluginCreatorRegistration s_registration(BEPlugin_PointData::static_pluginId(),
                                                          &BEPlugin_PointData::createPlugin);

void reportNegativeGroup(int grp, int line)
{
  KRV_REPORT_AT("grp >= 0", kSource, line)
      .printValue(grp, std::string("grp"))
      .debug("");
}

}  // namespace

BEPlugin_PointData::BEPlugin_PointData() = default;
BEPlugin_PointData::~BEPlugin_PointData() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_PointData::createPlugin()
{
  return boost::make_shared<BEPlugin_PointData>();
}

const std::string& BEPlugin_PointData::static_pluginId()
{
  static const std::string id = "krv.se.point.data.1";
  return id;
}

const std::string& BEPlugin_PointData::pluginId() const { return static_pluginId(); }

SPT::GeometryType BEPlugin_PointData::getGeometryType() const
{
  assertReadEnabled();
  return m_geometryType;
}

void BEPlugin_PointData::setGeometryType(SPT::GeometryType type)
{
  assertWriteEnabled();
  m_geometryType = type;
}

double BEPlugin_PointData::getThickness() const
{
  assertReadEnabled();
  return m_thickness;
}

void BEPlugin_PointData::setThickness(double thickness)
{
  assertWriteEnabled();
  m_thickness = thickness;
}

const SPT::Column& BEPlugin_PointData::getLowerColumn() const
{
  assertReadEnabled();
  return m_lowerColumn;
}

const SPT::Column& BEPlugin_PointData::getUpperColumn() const
{
  assertReadEnabled();
  return m_upperColumn;
}

void BEPlugin_PointData::setLowerColumn(const SPT::Column& column)
{
  assertWriteEnabled();
  m_lowerColumn = column;
}

void BEPlugin_PointData::setUpperColumn(const SPT::Column& column)
{
  assertWriteEnabled();
  m_upperColumn = column;
}

void BEPlugin_PointData::setColumnVerticalGroup(int grp)
{
  if (grp < 0)
    reportNegativeGroup(grp, __LINE__);
  m_columnVerticalGroup = grp;
}

void BEPlugin_PointData::setColumnRotationalGroup(int grp)
{
  if (grp < 0)
    reportNegativeGroup(grp, __LINE__);
  m_columnRotationalGroup = grp;
}

bool BEPlugin_PointData::save(const SPT::Column& column, krv::serialization::IOutArchive& ar) const
{
  ar & static_cast<unsigned int>(column.geometryType) & column.w & column.h & column.r & column.vertical &
      column.rotational & column.endFixity & column.length & column.material;
  return true;
}

bool BEPlugin_PointData::load(SPT::Column& column, krv::serialization::IInArchive& ar, unsigned int)
{
  unsigned int type = 0;
  ar & type & column.w & column.h & column.r & column.vertical & column.rotational & column.endFixity &
      column.length & column.material;
  column.geometryType = static_cast<SPT::GeometryType>(type);
  return true;
}

bool BEPlugin_PointData::onSave(krv::serialization::IOutArchive& ar) const
{
  BEDataPlugin_Base::onSave(ar);
  ar & kVersion & static_cast<unsigned short>(m_geometryType) & m_thickness;
  save(m_lowerColumn, ar);
  save(m_upperColumn, ar);
  ar & m_columnVerticalGroup & m_columnRotationalGroup & kMagic;
  return true;
}

bool BEPlugin_PointData::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  // The fields follow whatever the block's reader answered.
  BEDataPlugin_Base::onLoad(ar, version);
  unsigned int recordVersion = 0;
  ar & recordVersion;
  krv_warnOnNewVersion(static_cast<int>(recordVersion), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
  if (krv::isNewerVersion(recordVersion, kVersion))
    return false;
  unsigned short type = 0;
  ar & type;
  m_geometryType = type;
  m_thickness = 0.0;
  if (recordVersion >= 2)
    ar & m_thickness;
  if (recordVersion >= 3) {
    load(m_lowerColumn, ar, recordVersion);
    load(m_upperColumn, ar, recordVersion);
  }
  if (recordVersion >= 4)
    ar & m_columnVerticalGroup & m_columnRotationalGroup;
  unsigned int magic = 0;
  ar & magic;
  return checkPluginMagic(magic, kMagic, kSource, __LINE__);
}

namespace {

void putColumn(krv::KeyValueStorage& kv, const std::string& prefix, const SPT::Column& column)
{
  kv.put(prefix + "geometry/type", static_cast<int>(column.geometryType));
  kv.put(prefix + "geometry/w", column.w);
  kv.put(prefix + "geometry/h", column.h);
  kv.put(prefix + "geometry/r", column.r);
  kv.put(prefix + "vertical", column.vertical);
  kv.put(prefix + "rotational", column.rotational);
  kv.put(prefix + "length", column.length);
  kv.put(prefix + "endfixity", column.endFixity);
  kv.put(prefix + "material", static_cast<int>(column.material));
}

// The property under the key when it is there (and of its type).
template <class T>
void putProperty(krv::KeyValueStorage& kv, const krv::AcadObjectProperties& props, unsigned int id,
                 const char* key)
{
  if (const boost::optional<T> value = props.getValueNotThrow<T>(id))
    kv.put(key, *value);
}

}  // namespace

bool BEPlugin_PointData::onSave(krv::KeyValueStorage& kv) const
{
  kv.put("spt/geometry/type", static_cast<int>(m_geometryType));
  kv.put("general/thickness", m_thickness);
  putColumn(kv, "spt/data/lower_column/", m_lowerColumn);
  putColumn(kv, "spt/data/upper_column/", m_upperColumn);
  kv.put("spt/data/column_group/vertical", m_columnVerticalGroup);
  kv.put("spt/data/column_group/rotational", m_columnRotationalGroup);
  const krv::AcadObjectProperties& props = getProperties();
  putProperty<double>(kv, props, PropId_SptGeometryW, "spt/geometry/w");
  putProperty<double>(kv, props, PropId_SptGeometryH, "spt/geometry/h");
  putProperty<double>(kv, props, PropId_SptGeometryR, "spt/geometry/r");
  putProperty<bool>(kv, props, PropId_SptCreateColumnMacro, "spt/createcolumnmacro");
  putProperty<bool>(kv, props, PropId_HalfSpacePileEnabled, "spt/halfspacepile/enabled");
  putProperty<double>(kv, props, PropId_HalfSpacePileLength, "spt/halfspacepile/length");
  putProperty<double>(kv, props, PropId_HalfSpacePileSkinFriction, "spt/halfspacepile/skinfriction");
  putProperty<double>(kv, props, PropId_HalfSpacePileInactiveLength, "spt/halfspacepile/inactivelength");
  putProperty<double>(kv, props, PropId_HalfSpacePileMaxSkinFriction, "spt/halfspacepile/maxskinfriction");
  putProperty<double>(kv, props, PropId_HalfSpacePileMaxLoad, "spt/halfspacepile/maxload");
  const boost::optional<unsigned int> section =
      props.getValueNotThrow<unsigned int>(PropId_HalfSpacePileCrossSection);
  kv.put("spt/halfspacepile/crosssection", static_cast<int>(section ? *section : 0u));
  kv.put("spt/halfspacepile/geometrysource", section && *section != 0 ? 1 : 0);
  return true;
}

}  // namespace be
}  // namespace krv
