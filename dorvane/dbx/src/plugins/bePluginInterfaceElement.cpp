// Interface elements along a structural line: the records, their list in the
// plugin, the archive record and key/value form, and the offset edges drawn.
#include "bePluginInterfaceElement.h"
#include "base/assertSources.h"

#include "beCurve.h"
#include "plugins/recordCount.h"

#include "SmartAssert.h"
#include "doc/doc.h"
#include "geomUtils.h"
#include "krv_basecheck.h"
#include "krv_draw.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"

#include "db/cmcolor.h"
#include "gi/gidraw.h"
#include "krv_versionrule.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <boost/make_shared.hpp>

namespace {
constexpr const char* kSource = krv::be::source::kInterfaceElement;
}  // namespace

namespace krv {
namespace be {

namespace {

const krv::elem::PluginCreatorRegistration registration("krv.se.interface_element",
                                                        &BEPlugin_InterfaceElement::createPlugin);

const double GL_EPS = 2.220446049250313e-10;

// Within eps absolutely, or, both values non-zero, relative to the first.
bool EQUAL(double a, double b, double eps)
{
  // Without this line an infinite value would give an infinite relative tolerance and could pass
  // as equal to anything.
  if (!std::isfinite(a) || !std::isfinite(b)) return false;  // no tolerance holds for these
  const double diff = std::fabs(a - b);
  if (diff <= eps)
    return true;
  // The relative part matters only for |a| above 100, since eps is scaled by 0.01. For a = 1000 it
  // allows about 2.2e-9 where the absolute test allows 2.2e-10.
  return a != 0.0 && b != 0.0 && diff <= std::fabs(a) * eps * 0.01;
}

void checkNotNegative(double value, const char* expression, int line)
{
  // The condition is negated as a whole so that NaN, which fails both comparisons, is reported
  // too. Rounding noise such as -1e-12 passes as zero. The check only reports; the setters store
  // the value either way.
  if (!(EQUAL(value, 0.0, GL_EPS) || value > 0.0))
    KRV_REPORT_AT(expression, kSource, line);
}

AcCmEntityColor trueColour(const krv::ColourRGBA& colour)
{
  // Components are clamped to 0..1 and then cut, not rounded: 0.5 gives 127 and 2.0 gives 255.
  // Without the clamp the conversion to a byte could overflow.
  const auto channel = [](double c) { return static_cast<Adesk::UInt8>(std::min(1.0, std::max(0.0, c)) * 255.0); };
  AcCmEntityColor result;
  result.setRGB(channel(colour.red), channel(colour.green), channel(colour.blue));
  return result;
}

}  // namespace

InterfaceElement::InterfaceElement() = default;

bool InterfaceElement::operator==(const InterfaceElement& other) const
{
  // Whole numbers must match exactly, the measured values only within the tolerance. Two records
  // that compare equal can therefore still differ slightly in their stored values.
  return m_groupNumber == other.m_groupNumber && m_side == other.m_side && m_beddingType == other.m_beddingType &&
         m_constraint == other.m_constraint && m_materialNumber == other.m_materialNumber &&
         EQUAL(m_axialBedding, other.m_axialBedding, GL_EPS) &&
         EQUAL(m_lateralBedding, other.m_lateralBedding, GL_EPS) && EQUAL(m_distance, other.m_distance, GL_EPS) &&
         EQUAL(m_supportWidth, other.m_supportWidth, GL_EPS);
}

void InterfaceElement::setGroupNumber(int nr)
{
  if (!(0 <= nr && nr <= MAX_GROUP_NR))
    KRV_REPORT_AT("0 <= nr && nr <= MAX_GROUP_NR", kSource, __LINE__);
  // Unlike the other setters, this one corrects what it reports: -3 is stored as 0, and a number
  // above the maximum as the maximum.
  m_groupNumber = std::min(MAX_GROUP_NR, std::max(0, nr));
}

void InterfaceElement::setBeddingMaterialNumber(int nr)
{
  if (!(nr > 0 || nr == kMaterialFromSAR))
    KRV_REPORT_AT("nr > 0 || nr == kMaterialFromSAR", kSource, __LINE__);
  // A number outside the rule is reported above and then stored unchanged.
  m_materialNumber = nr;
}

void InterfaceElement::setAxialBeddingValue(double val)
{
  // The line is passed on so that the report points to this setter and not to the shared check.
  checkNotNegative(val, "EQUAL(val, 0.0, GL_EPS) || val > 0.0", __LINE__);
  m_axialBedding = val;
}

void InterfaceElement::setLateralBeddingValue(double val)
{
  checkNotNegative(val, "EQUAL(val, 0.0, GL_EPS) || val > 0.0", __LINE__);
  m_lateralBedding = val;
}

void InterfaceElement::setDistance(double distance)
{
  checkNotNegative(distance, "EQUAL(distance, 0.0, GL_EPS) || distance > 0.0", __LINE__);
  m_distance = distance;
}

void InterfaceElement::setSupportWidth(double width)
{
  checkNotNegative(width, "EQUAL(width, 0.0, GL_EPS) || width > 0.0", __LINE__);
  m_supportWidth = width;
}

bool InterfaceElement::onSave(krv::serialization::IOutArchive& ar) const
{
  // The order is the layout of one record and must match onLoad. A record has no version or marker
  // of its own, so a changed field has to be covered by the version of the plugin, and
  // kRecordBytes has to follow it.
  ar & m_groupNumber & m_side & m_beddingType & m_constraint & m_materialNumber & m_axialBedding &
      m_lateralBedding & m_distance & m_supportWidth;
  return true;
}

bool InterfaceElement::onLoad(krv::serialization::IInArchive& ar)
{
  ar & m_groupNumber & m_side & m_beddingType & m_constraint & m_materialNumber & m_axialBedding &
      m_lateralBedding & m_distance & m_supportWidth;
  return true;
}

bool InterfaceElement::onSave(krv::KeyValueStorage& kv, const std::string& prefix) const
{
  // The prefix is expected to end in a slash, as the plugin passes it: "sln/interface_element/0/"
  // gives "sln/interface_element/0/group".
  kv.put(prefix + "group", m_groupNumber);
  kv.put(prefix + "side", m_side);
  kv.put(prefix + "bedding_type", m_beddingType);
  kv.put(prefix + "constraint", static_cast<int>(m_constraint));
  kv.put(prefix + "material_no", m_materialNumber);
  kv.put(prefix + "axial_bedding_value", m_axialBedding);
  kv.put(prefix + "lateral_bedding_value", m_lateralBedding);
  kv.put(prefix + "distance", m_distance);
  kv.put(prefix + "support_width", m_supportWidth);
  return true;
}

bool InterfaceElement::onLoad(const krv::KeyValueStorage& kv, const std::string& prefix)
{
  m_groupNumber = kv.getValue<int>(prefix + "group", 0);
  // A missing side falls back to 7, which draws both edges, and a missing bedding type to 2, which
  // is one of the two standard types in onWorldDraw.
  m_side = kv.getValue<int>(prefix + "side", 7);
  m_beddingType = kv.getValue<int>(prefix + "bedding_type", 2);
  m_constraint = static_cast<unsigned int>(kv.getValue<int>(prefix + "constraint", 0));
  m_materialNumber = kv.getValue<int>(prefix + "material_no", 0);
  m_axialBedding = kv.getValue<double>(prefix + "axial_bedding_value", 0.0);
  m_lateralBedding = kv.getValue<double>(prefix + "lateral_bedding_value", 0.0);
  m_distance = kv.getValue<double>(prefix + "distance", 0.0);
  m_supportWidth = kv.getValue<double>(prefix + "support_width", 0.0);
  return true;
}

void InterfaceElement::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system, const KRV_BECurve& line)
{
  const krv::settings::Settings& settings = system.visSettings();
  // Bedding types 0 and 2 share one visibility switch and one colour; every other type uses the
  // second pair.
  const bool standard = m_beddingType == 0 || m_beddingType == 2;
  if (settings.isOff(standard ? 120 : 6))
    return;
  draw.subEntityTraits().setTrueColor(trueColour(settings.getColour(standard ? 107 : 108)));
  AcDbObjectId linetype;
  // If the line type cannot be found, the edges are still drawn, with the line type already in
  // force.
  if (::krvg_getAnyLinetypeIdFromString(CString(L"STRICHLINIE"), linetype) == Acad::eOk)
    draw.subEntityTraits().setLineType(linetype);
  // The offset is a display size from the settings and not m_distance, so the picture does not
  // show the real distance of the record.
  const double d = settings.getSize(101);
  // Side 5 draws along the line's normal, 6 against it and 7 on both sides. Any other value draws
  // nothing.
  if (m_side == 5 || m_side == 7)
    drawOneInterfaceEdge(draw, line, line.normal(), d);
  if (m_side == 6 || m_side == 7)
    drawOneInterfaceEdge(draw, line, -line.normal(), d);
}

// Asks the line for its offset curve, draws it and deletes it again. The curves handed back in the
// array belong to this method.
void InterfaceElement::drawOneInterfaceEdge(krv::AcadWorldDraw& draw, const KRV_BECurve& line,
                                            const AcGeVector3d& direction, double d)
{
  AcDbVoidPtrArray curves;
  const Acad::ErrorStatus stat = line.getOffsetCurvesGivenDirection(direction, d, curves);
  krv::base::statusCheck(stat, kSource, __LINE__);
  if (curves.length() != 1)
    KRV_REPORT_AT("offsetCurves.length() == 1", kSource, __LINE__);
  // Several curves are reported above and none of them is drawn; only a single result counts as
  // the edge.
  if (stat == Acad::eOk && curves.length() == 1) {
    auto* segmentedCrv = krv::geom::KRV_SegmentedCurve::cast(static_cast<AcRxObject*>(curves[0]));
    if (segmentedCrv)
      segmentedCrv->worldDraw(&draw.wd());
    else
      KRV_REPORT_AT("segmentedCrv", kSource, __LINE__);
  }
  // This runs after success and failure alike, since curves may have been returned in either case.
  // A return placed above this loop would leak them.
  for (int i = 0; i < curves.length(); ++i)
    delete static_cast<AcDbObject*>(curves[i]);
}

BEPlugin_InterfaceElement::BEPlugin_InterfaceElement() = default;
BEPlugin_InterfaceElement::~BEPlugin_InterfaceElement() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_InterfaceElement::createPlugin()
{
  return boost::make_shared<BEPlugin_InterfaceElement>();
}

const std::string& BEPlugin_InterfaceElement::static_pluginId()
{
  static const std::string id("krv.se.interface_element");
  return id;
}

const std::string& BEPlugin_InterfaceElement::pluginId() const { return static_pluginId(); }

// Reports a bad index and also returns the result. setAt and removeAt use it to leave the list
// unchanged, while at() only wants the report and leaves the index to the container's own at().
bool BEPlugin_InterfaceElement::checkIndex(std::size_t idx) const
{
  const bool ok = idx < m_interfaceElements.size();
  if (!ok)
    KRV_REPORT_AT("ok", kSource, __LINE__)
        .printValue(idx, std::string("idx"))
        .printValue(m_interfaceElements.size(), std::string("m_interfaceElements.size()"))
        .debug("out of range");
  return ok;
}

std::size_t BEPlugin_InterfaceElement::size() const
{
  assertReadEnabled();
  return m_interfaceElements.size();
}

// The reference points into the list, so a later add, removeAt or clear can make it invalid.
const InterfaceElement& BEPlugin_InterfaceElement::at(std::size_t idx) const
{
  assertReadEnabled();
  checkIndex(idx);
  return m_interfaceElements.at(idx);
}

void BEPlugin_InterfaceElement::add(const InterfaceElement& element)
{
  assertWriteEnabled();
  m_interfaceElements.push_back(element);
}

void BEPlugin_InterfaceElement::clear()
{
  assertWriteEnabled();
  m_interfaceElements.clear();
}

void BEPlugin_InterfaceElement::setAt(std::size_t idx, const InterfaceElement& element)
{
  assertWriteEnabled();
  if (checkIndex(idx))
    m_interfaceElements[idx] = element;
}

void BEPlugin_InterfaceElement::removeAt(std::size_t idx)
{
  assertWriteEnabled();
  if (!checkIndex(idx))
    return;
  // The last record takes the freed place, so nothing else has to move but the order is not kept:
  // removing index 1 from A, B, C, D leaves A, D, C. When several indices are to be removed, go
  // from the highest to the lowest, or a moved record is missed or the wrong one removed.
  m_interfaceElements[idx] = m_interfaceElements.back();
  m_interfaceElements.pop_back();
}

void BEPlugin_InterfaceElement::onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw&) { assertReadEnabled(); }

void BEPlugin_InterfaceElement::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  assertReadEnabled();
  const auto* line = dynamic_cast<const KRV_BECurve*>(owner());
  // A missing owner and an owner that is no structural line both end here, as the edges are
  // offsets of that line.
  if (!line) {
    KRV_REPORT_AT("false", kSource, __LINE__);
    return;
  }
  for (InterfaceElement& element : m_interfaceElements) element.onWorldDraw(draw, system, *line);
}

bool BEPlugin_InterfaceElement::onSave(krv::serialization::IOutArchive& ar) const
{
  assertReadEnabled();
  // The enabled flag's block comes first, then version, count, the records and the marker. onLoad
  // reads in exactly this order.
  BEDataPlugin_Base::onSave(ar);
  // The count is written as unsigned int because onLoad reads that type; the container's own size
  // type may be wider.
  ar & kVersion & static_cast<unsigned int>(m_interfaceElements.size());
  for (const InterfaceElement& element : m_interfaceElements) element.onSave(ar);
  ar & kMagic;
  return true;
}

bool BEPlugin_InterfaceElement::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  assertWriteEnabled();
  BEDataPlugin_Base::onLoad(ar, version);
  unsigned int recordVersion = 0;
  ar & recordVersion;
  if (krv::isNewerVersion(recordVersion, kVersion))
    KRV_REPORT_AT("version <= kVersion", kSource, __LINE__)
        .printValue(recordVersion, std::string("version"))
        .printValue(kVersion, std::string("kVersion"))
        .debug("version mismatch");
  krv_warnOnNewVersion(static_cast<int>(recordVersion), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
  unsigned int count = 0;
  ar & count;
  // The count is tested before the loop, so a count that does not fit ends the load with no record
  // added.
  if (!countFitsRecord(ar, count, InterfaceElement::kRecordBytes, kSource, __LINE__))
    return false;
  for (unsigned int i = 0; i < count; ++i) {
    InterfaceElement element;
    element.onLoad(ar);
    m_interfaceElements.push_back(element);
  }
  unsigned int magic = 0;
  // The records carry no marks of their own, so this is the one place where a read that got out of
  // step in the loop is noticed. They are already in the list at this point, even if the result is
  // false.
  ar & magic;
  if (magic == kMagic)
    return true;
  KRV_REPORT_AT("magic == kMagic", kSource, __LINE__)
      .printValue(magic, std::string("magic"))
      .printValue(kMagic, std::string("kMagic"))
      .debug("filing error");
  return false;
}

bool BEPlugin_InterfaceElement::onSave(krv::KeyValueStorage& kv) const
{
  assertReadEnabled();
  // The size is stored beside the records, which are numbered from 0. Two records use the prefixes
  // "sln/interface_element/0/" and "sln/interface_element/1/".
  kv.put("sln/interface_element/size", static_cast<int>(m_interfaceElements.size()));
  for (std::size_t i = 0; i < m_interfaceElements.size(); ++i)
    m_interfaceElements[i].onSave(kv, "sln/interface_element/" + std::to_string(i) + "/");
  return true;
}

bool BEPlugin_InterfaceElement::onLoad(const krv::KeyValueStorage&)
{
  // The records are not taken back from the key/value form.
  assertWriteEnabled();
  // The list stays as it was, and the result still counts as success.
  return true;
}

}  // namespace be
}  // namespace krv
