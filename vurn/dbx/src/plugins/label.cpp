// The label plugins of structural points: the labels and their record, and
// the drawn labels with the leader to the target point.
#include "Plugin_Label.h"

#include "SmartAssert.h"
#include "bePoint.h"
#include "doc/doc.h"
#include "endpoint_interface.h"
#include "krv_draw.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"
#include "serarchives.h"
#include "krv_versionrule.h"

#include <boost/bind/bind.hpp>

#include <cstdint>

// Keeps keyed labels with text, offset and attachment in a plugin record, and draws them at the
// owning point with a leader to a target point. The derived plugin nests the base record inside
// its own: version, base part, target, marker. Loading checks the version first, then the label
// count and the marker last, and a failure of one of these ends it with false. The accessors
// assert read or write access before they touch the members, and drawing goes through the same
// accessors.
#define LABEL_RAISE(text, line) \
  KRV_REPORT_AT(text, "base/src/vurn/dbx/src/plugins/label", line)

namespace krv {

namespace {

// The fewest bytes a filed label takes: key, text length, offset and
// attachment; and what follows the labels: the flag, the id's length and
// the marker.
constexpr std::uint64_t kLabelBytes = 4 + 4 + 3 * 8 + 4;
// At 36 bytes a label and 9 after them, a record of two labels needs at least 81 bytes.
constexpr std::uint64_t kTrailerBytes = 1 + 4 + 4;

// Whether the record can hold `count` labels. Only the binary archive
// knows what is left of its record.
bool labelCountFits(const serialization::IInArchive& ar, unsigned int count)
{
  const auto* binary = dynamic_cast<const serialization::BinaryInArchive*>(&ar);
  // The product is formed in 64 bits because a 32-bit one could wrap: 119304648 * 36 would come
  // out as 32 and let an impossible count pass. A derived record holds more bytes behind this
  // part, so the test is a lower bound.
  return !binary || static_cast<std::uint64_t>(count) * kLabelBytes + kTrailerBytes <= binary->remaining();
}

bool readMarker(serialization::IInArchive& ar, unsigned int expected, int line)
{
  unsigned int magic = 0;
  ar & magic;
  if (magic == expected) return true;
  const unsigned int kMagic = expected;
  LABEL_RAISE("magic == kMagic", line).printValue(magic, "magic").printValue(kMagic, "kMagic").debug("filer error");
  return false;
}

// Reads the record version; false for a newer one.
bool readVersion(serialization::IInArchive& ar, unsigned int current)
{
  unsigned int v = 0;
  ar & v;
  krv_warnOnNewVersion(static_cast<int>(v), static_cast<int>(current), L"KRV_VURN");
  // An older number, such as 0 against the current 1, is accepted. The callers get just this yes
  // or no, so an accepted record is read with the one layout whatever its version.
  return !krv::isNewerVersion(v, current);
}

}  // namespace

const unsigned int Plugin_Label_Base::kVersion = 1;
const unsigned int Plugin_Label_Base::kMagic = 0xaffe5342u;
const unsigned int Plugin_Label_RefToAxis::kVersion = 1;
// Differs from the base marker, so that the end of the nested base part and the end of the whole
// record cannot be taken for each other.
const unsigned int Plugin_Label_RefToAxis::kMagic = 0xaffe5343u;

Plugin_Label_Base::Plugin_Label_Base() = default;
Plugin_Label_Base::~Plugin_Label_Base() = default;

const std::string& Plugin_Label_Base::static_pluginId()
{
  static const std::string id("krv.label_base.1");
  return id;
}

const std::string& Plugin_Label_Base::pluginId() const
{
  return static_pluginId();
}

boost::shared_ptr<elem::ElementBase::IPlugin> Plugin_Label_Base::createPlugin()
{
  return boost::shared_ptr<elem::ElementBase::IPlugin>(new Plugin_Label_Base);
}

boost::optional<Plugin_Label_Base::Label> Plugin_Label_Base::label(int key) const
{
  assertReadEnabled();
  const auto it = m_labels.find(key);
  if (it == m_labels.end()) return boost::none;
  // Hands out a copy, so changing the result does not change the stored label; that takes
  // setLabel.
  return it->second;
}

const Plugin_Label_Base::Labels& Plugin_Label_Base::labels() const
{
  assertReadEnabled();
  return m_labels;
}

void Plugin_Label_Base::setLabel(int key, const Label& label)
{
  assertWriteEnabled();
  // Replaces the whole label, attachment included, or adds it under a new key.
  m_labels[key] = label;
}

void Plugin_Label_Base::setLabel(int key, const std::wstring& text, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  // The existing entry is edited in place, so a label already under this key keeps its attachment;
  // a new key starts from a default Label.
  Label& label = m_labels[key];
  label.text = text;
  label.offset = offset;
}

bool Plugin_Label_Base::autoCreated() const
{
  assertReadEnabled();
  return m_autoCreated;
}

void Plugin_Label_Base::setAutoCreated(bool autoCreated)
{
  assertWriteEnabled();
  m_autoCreated = autoCreated;
}

const std::string& Plugin_Label_Base::getId() const
{
  assertReadEnabled();
  return m_id;
}

void Plugin_Label_Base::setId(const std::string& id)
{
  assertWriteEnabled();
  m_id = id;
}

bool Plugin_Label_Base::onSave(serialization::IOutArchive& ar) const
{
  ar & kVersion;
  if (!IPlugin::onSave(ar)) return false;
  // The count goes ahead of the labels because onLoad tests it against the bytes left before it
  // reads the first one.
  ar & static_cast<unsigned int>(m_labels.size());
  for (const auto& entry : m_labels)
    ar & entry.first & entry.second.text & entry.second.offset & static_cast<int>(entry.second.attachment);
  ar & m_autoCreated & m_id & kMagic;
  return true;
}

bool Plugin_Label_Base::onLoad(serialization::IInArchive& ar, unsigned int version)
{
  if (!readVersion(ar, kVersion)) return false;
  if (!IPlugin::onLoad(ar, version)) return false;
  // Cleared only after the version and the base part were accepted, so a refused newer record
  // leaves the present labels alone, while a bad count leaves none.
  m_labels.clear();
  unsigned int count = 0;
  ar & count;
  if (!labelCountFits(ar, count)) {
    LABEL_RAISE("count fits the record", 80).printValue(count, "count").debug("filer error");
    return false;
  }
  for (unsigned int i = 0; i < count; ++i) {
    Label label;
    int key = 0;
    int tmp = 0;
    ar & key & label.text & label.offset & tmp;
    if (tmp < AcDbMText::kTopLeft) {
      const int kTopLeft = AcDbMText::kTopLeft;
      LABEL_RAISE("tmp >= AcDbMText::kTopLeft", 84).printValue(tmp, "tmp").printValue(kTopLeft, "AcDbMText::kTopLeft");
    }
    label.attachment = static_cast<AcDbMText::AttachmentPoint>(tmp);
    // A key that occurs twice in the record ends up with the later label.
    m_labels[key] = label;
  }
  ar & m_autoCreated & m_id;
  return readMarker(ar, kMagic, 95);
}

Plugin_Label_RefToAxis::Plugin_Label_RefToAxis() = default;

const std::string& Plugin_Label_RefToAxis::static_pluginId()
{
  static const std::string id("krv.label_reftoaxis.1");
  return id;
}

const std::string& Plugin_Label_RefToAxis::pluginId() const
{
  return static_pluginId();
}

boost::shared_ptr<elem::ElementBase::IPlugin> Plugin_Label_RefToAxis::createPlugin()
{
  return boost::shared_ptr<elem::ElementBase::IPlugin>(new Plugin_Label_RefToAxis);
}

const AcGePoint3d& Plugin_Label_RefToAxis::getTargetPoint() const
{
  assertReadEnabled();
  return m_target;
}

void Plugin_Label_RefToAxis::setTargetPoint(const AcGePoint3d& point)
{
  assertWriteEnabled();
  m_target = point;
}

void Plugin_Label_RefToAxis::onQueryEndpointInterface(geom::EndpointInterface& endpoints) const
{
  assertReadEnabled();
  // The handlers hold a bare pointer to this plugin, so the endpoints must not be used after it is
  // gone. The setter needs the non-const pointer, and both handlers pass through the accessors and
  // their access checks.
  auto* self = const_cast<Plugin_Label_RefToAxis*>(this);
  endpoints.addPointHandler(
      "label.target_point", [self] { return self->getTargetPoint(); },
      [self](const AcGePoint3d& point) { self->setTargetPoint(point); });
}

void Plugin_Label_RefToAxis::onViewportDraw(AcadViewportDraw& draw, System& system)
{
  if (system.properties().getValueNotThrow<bool>("cme_is_active").value_or(false)) return;
  // Without an owner the cast below also yields null, so both reports are raised before the
  // return.
  if (!owner()) LABEL_RAISE("owner()", 220);
  const auto* point = dynamic_cast<const be::KRV_BEPoint*>(owner());
  if (!point) {
    LABEL_RAISE("elem", 224);
    return;
  }
  const AcGeVector3d x = point->getLocalX();
  const AcGeVector3d z = point->getLocalZ();
  const AcGePoint3d position = point->getPosition();
  for (const auto& entry : labels()) {
    draw.textAttachment(entry.second.attachment);
    draw.textSize(system.visSettings().getSize(4));
    // The offset is added as it stands, not turned into the point's local axes: a point at (10, 5,
    // 0) with offset (0, 2, 0) has its text at (10, 7, 0).
    draw.text(position + entry.second.offset, entry.second.text, x, z);
  }
  const AcGePoint3d& target = getTargetPoint();
  draw.line(position, target);
  // The direction runs from the target back to the point: with the point at the origin and the
  // target at (5, 0, 0) it is (-1, 0, 0).
  drawArrowHead2D(draw, target, (position - target).normal(), 0.1 * system.converter().fromZtb(1.0), false, true);
}

bool Plugin_Label_RefToAxis::onSave(serialization::IOutArchive& ar) const
{
  ar & kVersion;
  if (!Plugin_Label_Base::onSave(ar)) return false;
  // Must follow the complete base part, marker included, since onLoad lets the base read its part
  // before it takes the target.
  ar & m_target & kMagic;
  return true;
}

bool Plugin_Label_RefToAxis::onLoad(serialization::IInArchive& ar, unsigned int version)
{
  if (!readVersion(ar, kVersion)) return false;
  if (!Plugin_Label_Base::onLoad(ar, version)) return false;
  ar & m_target;
  return readMarker(ar, kMagic, 178);
}

}  // namespace krv
