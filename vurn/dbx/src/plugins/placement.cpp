// The placement plugin: the axis link, station, work plane and rotations in
// the plugin's property tree, the recomputation of the work plane through
// the axis's extension, the record with its older versions, the symbol and
// the erase notice to the axis.
#include "Plugin_Axis_Placement.h"
#include "KRV_VURN_Axis.h"
#include "plugins/placement_tree.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "bePoint.h"
#include "doc/doc.h"
#include "krv_draw.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"

#include "db/cmcolor.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <boost/make_shared.hpp>

// Places a point on an axis by station and rotations, and keeps the resulting work plane beside
// them in the plugin's property tree. Setting the station asks the axis's extension for a new
// plane, stores it and moves the owning point there; drawing then uses the stored plane. Loading
// brings older records into the same tree keys, so the getters need not know which version was
// read. When the owner is erased, the axis is told to drop the placement.
#define PLACEMENT_RAISE(text, line) \
  KRV_REPORT_AT(text, "base/src/vurn/dbx/src/plugins/placement", line)

namespace krv {

namespace {

// The tree holds each value under its exact C++ type, and reading it as another type throws. A
// value put under one of these keys must therefore have the type its getter asks for, such as
// double for the station.
const char* const kAxisId = "axis_id";
const char* const kS = "s";
const char* const kXform = "xform";
const char* const kRotLocalX = "rot_local_x";
const char* const kRotLocalY = "rot_local_y";
const char* const kRotLocalZ = "rot_local_z";
const char* const kRotGravDirZ = "rot_gravdir_z";
// The dot separates path levels, so this value lies in a child node. eraseTreeValue takes a plain
// key of a direct child and would not reach it.
const char* const kTypeCode = "typeZTB_AXIS_PLC.typ";

// Values below this are no rotation.
constexpr double kAngleEpsilon = 0.0011920928955078125;

// The axis of the placement, opened through tm; null for an erased object,
// a proxy or another class.
KRV_VURN_Axis* openAxis(KRV_VUVTransactionManager& tm, const AcDbObjectId& id, AcDb::OpenMode mode)
{
  return krvGetObject<KRV_VURN_Axis>(tm, id, mode, false);
}

Adesk::UInt8 channel(double value)
{
  // Clamped first because converting a value outside the byte's range is undefined; the fraction
  // is cut off, so 0.5 gives 127 and 1.2 gives 255.
  return static_cast<Adesk::UInt8>(std::clamp(value, 0.0, 1.0) * 255.0);
}

}  // namespace

// While this is null the plugin offers no grips.
Plugin_Axis_Placement::PE* Plugin_Axis_Placement::s_pe = nullptr;

Plugin_Axis_Placement::PE::~PE() = default;

Plugin_Axis_Placement::Plugin_Axis_Placement() = default;
Plugin_Axis_Placement::~Plugin_Axis_Placement() = default;

const std::string& Plugin_Axis_Placement::static_pluginId()
{
  static const std::string id("krv.axis_placement.1");
  return id;
}

const std::string& Plugin_Axis_Placement::pluginId() const
{
  return static_pluginId();
}

boost::shared_ptr<elem::ElementBase::IPlugin> Plugin_Axis_Placement::createPlugin()
{
  return boost::make_shared<Plugin_Axis_Placement>();
}

AcDbObjectId Plugin_Axis_Placement::getAxis() const
{
  assertReadEnabled();
  return vurn::treeValue<AcDbSoftPointerId>(properties(), kAxisId).value_or(AcDbSoftPointerId());
}

void Plugin_Axis_Placement::setAxis(const AcDbObjectId& id)
{
  assertWriteEnabled();
  // The stored plane still belongs to the former axis after this; setS or recalcWorkPlane brings
  // it up to date.
  vurn::putTreeValue(properties(AcDb::kForWrite), kAxisId, AcDbSoftPointerId(id));
}

double Plugin_Axis_Placement::getS() const
{
  assertReadEnabled();
  return vurn::treeValue<double>(properties(), kS).value_or(0.0);
}

void Plugin_Axis_Placement::setS(double s)
{
  assertWriteEnabled();
  vurn::putTreeValue(properties(AcDb::kForWrite), kS, s);
  // The axis has to be set before the station, or the recomputation finds no axis, reports it and
  // keeps the old plane. The station itself is stored in either case.
  recalcWorkPlane();
}

AcGeMatrix3d Plugin_Axis_Placement::getWorkPlane() const
{
  assertReadEnabled();
  return vurn::treeValue<AcGeMatrix3d>(properties(), kXform).value_or(AcGeMatrix3d::kIdentity);
}

AcGeMatrix3d Plugin_Axis_Placement::recalcWorkPlane()
{
  assertWriteEnabled();
  // The plane is computed by an extension that may not be present; without it the last stored
  // plane is reported back unchanged.
  if (!KRV_VURN_Axis::s_pe) {
    PLACEMENT_RAISE("KRV_VURN_Axis::s_pe", 48);
    return getWorkPlane();
  }
  const AcDbObjectId axisId = getAxis();
  KRV_VUVTransactionManager tm(axisId.database(), false);
  const KRV_VURN_Axis* axis = openAxis(tm, axisId, AcDb::kForRead);
  if (!axis) {
    PLACEMENT_RAISE("axis", 55);
    return getWorkPlane();
  }
  if (!KRV_VURN_Axis::s_pe) {
    PLACEMENT_RAISE("KRV_VURN_Axis::s_pe", 60);
    throw std::runtime_error("FATAL ERROR: ARX FUNCTIONALITY USED IN DBX!");
  }
  const AcGeMatrix3d plane = KRV_VURN_Axis::s_pe->computeWorkPlane(*axis, *this);
  vurn::putTreeValue(properties(AcDb::kForWrite), kXform, plane);
  // The point follows the plane's translation: a plane moved by (2, 0, 0) puts it at (2, 0, 0).
  // With an owner of another class just the plane is stored.
  if (auto* point = dynamic_cast<be::KRV_BEPoint*>(owner())) point->setPosition(AcGePoint3d::kOrigin + plane.translation());
  return getWorkPlane();
}

double Plugin_Axis_Placement::rotationAroundLocalX() const
{
  assertReadEnabled();
  return vurn::treeValue<double>(properties(), kRotLocalX).value_or(0.0);
}

double Plugin_Axis_Placement::rotationAroundLocalY() const
{
  assertReadEnabled();
  return vurn::treeValue<double>(properties(), kRotLocalY).value_or(0.0);
}

double Plugin_Axis_Placement::rotationAroundLocalZ() const
{
  assertReadEnabled();
  return vurn::treeValue<double>(properties(), kRotLocalZ).value_or(0.0);
}

void Plugin_Axis_Placement::setRotationAroundLocalX(double angle)
{
  assertWriteEnabled();
  // Unlike setS, the rotation setters do not recompute the plane. A caller can set several angles
  // and then call recalcWorkPlane once.
  vurn::putTreeValue(properties(AcDb::kForWrite), kRotLocalX, angle);
}

void Plugin_Axis_Placement::setRotationAroundLocalY(double angle)
{
  assertWriteEnabled();
  vurn::putTreeValue(properties(AcDb::kForWrite), kRotLocalY, angle);
}

void Plugin_Axis_Placement::setRotationAroundLocalZ(double angle)
{
  assertWriteEnabled();
  vurn::putTreeValue(properties(AcDb::kForWrite), kRotLocalZ, angle);
}

boost::optional<double> Plugin_Axis_Placement::rotationAroundGravityDirection() const
{
  assertReadEnabled();
  // Stays optional, since an absent rotation differs from one of 0.0; the local rotations make no
  // such difference and read as 0.0 when absent.
  return vurn::treeValue<double>(properties(), kRotGravDirZ);
}

void Plugin_Axis_Placement::setRotationAroundGravityDirection(bool set, double angle)
{
  assertWriteEnabled();
  if (set)
    vurn::putTreeValue(properties(AcDb::kForWrite), kRotGravDirZ, angle);
  else
    vurn::eraseTreeValue(properties(AcDb::kForWrite), kRotGravDirZ);
}

int Plugin_Axis_Placement::legacyTypeCode() const
{
  assertReadEnabled();
  return vurn::treeValue<int>(properties(), kTypeCode).value_or(0);
}

const Plugin_Axis_Placement::LegacyData& Plugin_Axis_Placement::legacyData() const
{
  assertReadEnabled();
  return m_legacy;
}

bool Plugin_Axis_Placement::onSave(serialization::IOutArchive& ar) const
{
  ar & kVersion;
  IPlugin::onSave(ar);
  // Writes the old binary block back as it was loaded. The station, plane and rotations are not
  // written one by one here, and onLoad expects none of them in a record of the current version.
  ar & m_legacy.data;
  ar & kMagic;
  return true;
}

bool Plugin_Axis_Placement::loadLegacyValues()
{
  elem::PropertyTree& tree = properties(AcDb::kForWrite);
  const Blob& b = m_legacy.data;
  // A missing or short block must not reach the copy below, which would read past its end. The
  // station is then put at 0.0 and the other keys are left alone.
  if (b.len < ztbaxis::kPlacementRecordSize || !b.data) {
    PLACEMENT_RAISE("m_legacy.data.size() >= sizeof(typeZTB_AXIS_PLC)", 126);
    vurn::putTreeValue(tree, kS, 0.0);
    return false;
  }
  ztbaxis::typeZTB_AXIS_PLC record;
  // Copied into a local record because the block is plain bytes with no promise of alignment for
  // the record's fields.
  std::memcpy(&record, b.data, sizeof(record));
  // The cast fixes the type kept in the tree: getS asks for a double and would throw on anything
  // else.
  vurn::putTreeValue(tree, kS, static_cast<double>(record.s));
  const double gravity = record.rot_gravdir_z;
  // An angle of 0.001 counts as none and leaves the key unset, while 0.002 or -0.002 is stored.
  if (std::fabs(gravity) > kAngleEpsilon) vurn::putTreeValue(tree, kRotGravDirZ, gravity);
  vurn::putTreeValue(tree, kRotLocalX, static_cast<double>(record.rot_local_x));
  vurn::putTreeValue(tree, kRotLocalY, static_cast<double>(record.rot_local_y));
  vurn::putTreeValue(tree, kRotLocalZ, static_cast<double>(record.rot_local_z));
  vurn::putTreeValue(tree, kTypeCode, static_cast<int>(record.typ));
  return true;
}

bool Plugin_Axis_Placement::onLoad(serialization::IInArchive& ar, unsigned int version)
{
  unsigned int v = 0;
  ar & v;
  krv_warnOnNewVersion(static_cast<int>(v), static_cast<int>(kVersion), L"KRV_VURN");
  // Refused before anything further is read, so a newer record leaves the tree and the old block
  // untouched.
  if (v > kVersion) return false;
  if (!IPlugin::onLoad(ar, version)) return false;
  ar & m_legacy.data;
  // Older layouts grow by version: 2 adds the axis, 3 the station and plane, 4 the rotations. The
  // fields have to be read in this order, as the marker check at the end relies on the archive
  // standing right behind them.
  if (v < kVersion) {
    elem::PropertyTree& tree = properties(AcDb::kForWrite);
    if (v >= 2) {
      AcDbSoftPointerId axis;
      ar & axis;
      vurn::putTreeValue(tree, kAxisId, axis);
    } else {
      vurn::eraseTreeValue(tree, kAxisId);
    }
    if (v >= 3) {
      double s = 0.0;
      AcGeMatrix3d plane = AcGeMatrix3d::kIdentity;
      ar & s & plane;
      vurn::putTreeValue(tree, kS, s);
      vurn::putTreeValue(tree, kXform, plane);
    } else {
      // Below version 3 the station and rotations exist only inside the binary block read above;
      // the work plane is not among the values taken from it.
      loadLegacyValues();
    }
    if (v == 4) {
      bool hasGravity = false;
      ar & hasGravity;
      if (hasGravity) {
        double gravity = 0.0;
        ar & gravity;
        vurn::putTreeValue(tree, kRotGravDirZ, gravity);
      } else {
        vurn::eraseTreeValue(tree, kRotGravDirZ);
      }
      const char* const locals[] = {kRotLocalX, kRotLocalY, kRotLocalZ};
      // The three angles are filed without names, so the order of the keys decides which rotation
      // each number becomes. A negligible angle is read but not stored.
      for (const char* key : locals) {
        double angle = 0.0;
        ar & angle;
        if (std::fabs(angle) > kAngleEpsilon) vurn::putTreeValue(tree, key, angle);
      }
    }
  }
  unsigned int magic = 0;
  ar & magic;
  if (magic != kMagic) {
    PLACEMENT_RAISE("magic == kMagic", 184).printValue(magic, "magic").printValue(kMagic, "kMagic").debug("filer error");
    return false;
  }
  return true;
}

void Plugin_Axis_Placement::onGetGrips(GripManager::ScopedCreator& creator) const
{
  if (s_pe) s_pe->onGetGrips(*this, creator);
}

void Plugin_Axis_Placement::onViewportDraw(AcadViewportDraw& draw, System& system)
{
  if (system.properties().getValueNotThrow<bool>("cme_is_active").value_or(false)) return;
  const auto* point = dynamic_cast<const be::KRV_BEPoint*>(owner());
  if (!point) {
    PLACEMENT_RAISE("elem", 203).error("placements can only be attached to 'points'");
    return;
  }
  const settings::Settings& settings = system.visSettings();
  if (settings.isOff(0) || settings.isOff(272)) return;

  const AcGePoint3d position = point->getPosition();
  AcGeMatrix3d plane = getWorkPlane();
  // The symbol is placed by the point's own position further down; leaving the plane's translation
  // in would shift it a second time.
  plane.setTranslation(AcGeVector3d(0.0, 0.0, 0.0));
  // Compared with zero rather than one because the remainder of a negative odd code is -1. An
  // absent code reads as 0 and draws the even form.
  const bool odd = (legacyTypeCode() % 2) != 0;

  const ColourRGBA colour = settings.getColour(odd ? 253 : 252);
  AcGiSubEntityTraits& traits = draw.subEntityTraits();
  traits.setTrueColor(AcCmEntityColor(channel(colour.red), channel(colour.green), channel(colour.blue)));
  traits.setFillType(kAcGiFillAlways);
  traits.setTransparency(AcCmTransparency(static_cast<Adesk::UInt8>(216)));

  const double size = (odd ? 3.0 : 2.0) * system.converter().fromZtb(1.0);
  // Applied from right to left: the unit square is scaled about the origin, then turned into the
  // plane, then moved to the point. At a size of 2 the corner (0.5, 0.5, 0) becomes (1, 1, 0)
  // before turning.
  const AcGeMatrix3d symbol = AcGeMatrix3d::translation(position.asVector()) * plane *
                              AcGeMatrix3d::scaling(size, AcGePoint3d::kOrigin);
  AcGiGeometry& geometry = draw.geometry();
  geometry.pushModelTransform(symbol);
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  normal.transformBy(plane);
  // Seen edge-on, the flat square would have no visible area, so a line along its local x axis
  // stands in for it.
  if (draw.viewDir().isPerpendicularTo(normal)) {
    draw.line(AcGePoint3d(-0.5, 0, 0), AcGePoint3d(0.5, 0, 0));
  } else {
    const AcGePoint3d corners[] = {AcGePoint3d(-0.5, -0.5, 0), AcGePoint3d(0.5, -0.5, 0), AcGePoint3d(0.5, 0.5, 0),
                                   AcGePoint3d(-0.5, 0.5, 0)};
    // The first number is the face's corner count and the rest index the corners, which makes the
    // list five entries long.
    const Adesk::Int32 faces[] = {4, 0, 1, 2, 3};
    geometry.shell(4, corners, 5, faces);
  }
  // Balances the push above; an early return between the two would leave the transform in force
  // for whatever is drawn next.
  geometry.popModelTransform();
}

void Plugin_Axis_Placement::onErase(bool erasing)
{
  // The call also comes with false when an erase is undone, and the axis is not told then.
  if (!erasing) return;
  elem::ElementBase* element = owner();
  if (!element) return;
  const AcDbObjectId elementId = element->acdb_id();
  KRV_VUVTransactionManager tm(elementId.database(), false);
  KRV_VURN_Axis* axis = openAxis(tm, getAxis(), AcDb::kForWrite);
  if (!axis) {
    PLACEMENT_RAISE("axis", 283);
    return;
  }
  axis->removePlacement(elementId, false);
}

}  // namespace krv
