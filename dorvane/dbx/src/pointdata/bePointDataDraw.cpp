// What the point-data and column-head plugins draw at their structural
// point: the column section, the column springs and the outlines of head
// and haunch.
#include "bePoint.h"
#include "base/assertSources.h"
#include "bePointData.h"
#include "beSpringTypes.h"
#include "springs/symbolDraw.h"

#include "KrvZeichne.h"
#include "doc.h"
#include "krv_draw.h"
#include "krvg_feder.h"

#include "SmartAssert.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

namespace {
constexpr const char* kSource = krv::be::source::kPoint;
}  // namespace

namespace krv {
namespace be {

namespace {

void report(const char* expression, const char* message = "")
{
  KRV_REPORT_AT(expression, kSource, __LINE__).debug(message);
}

// Colour 101 when switch 116 is on, else the point's own colour.
void setPointColour(krv::AcadWorldDraw& draw, const krv::System& system, const KRV_BEPoint& point)
{
  const krv::settings::Settings& settings = system.visSettings();
  if (settings.isOn(116))
    setTrueColour(draw, settings.getColour(101));
  else
    draw.subEntityTraits().setTrueColor(point.entityColor());
}

// Side w along x and h along y, centred on p: four lines, closing.
void drawRectangle(krv::AcadWorldDraw& draw, const AcGePoint3d& p, const AcGeVector3d& x, const AcGeVector3d& y,
                   double w, double h)
{
  const AcGeVector3d hx = x * (w / 2);
  const AcGeVector3d hy = y * (h / 2);
  const AcGePoint3d corners[4] = {p - hx - hy, p + hx - hy, p + hx + hy, p - hx + hy};
  for (int i = 0; i < 4; ++i) draw.line(corners[i], corners[(i + 1) % 4]);
}

void drawCircle(krv::AcadWorldDraw& draw, const AcGePoint3d& p, const AcGeVector3d& normal, double radius)
{
  draw.subEntityTraits().setFillType(kAcGiFillNever);
  draw.geometry().circle(p, radius, normal);
}

// The structural point owning a plugin; null, after the report, without one.
const KRV_BEPoint* owningPoint(const krv::elem::ElementBase* owner, const char* expression)
{
  if (!owner) {
    report("elem");
    return nullptr;
  }
  const auto* point = dynamic_cast<const KRV_BEPoint*>(owner);
  if (!point && expression)
    report(expression);
  return point;
}

}  // namespace

void BEPlugin_PointData::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  const KRV_BEPoint* point = owningPoint(owner(), "dynamic_cast<BEPoint*>(owner())");
  if (!point)
    return;
  const AcGePoint3d p = point->getPosition();
  const AcGeVector3d x = point->getLocalX();
  const AcGeVector3d y = point->getLocalY();
  const AcGeVector3d z = point->getLocalZ();
  const krv::settings::Settings& settings = system.visSettings();
  const krv::Converter& converter = system.converter();
  setPointColour(draw, system, *point);

  if (settings.isOn(122)) {
    const krv::AcadObjectProperties& props = getProperties();
    if (m_geometryType == 1) {
      const boost::optional<double> w = props.getValueNotThrow<double>(PropId_SptGeometryW);
      const boost::optional<double> h = props.getValueNotThrow<double>(PropId_SptGeometryH);
      if (!w || !h)
        report("w && h");
      else
        drawRectangle(draw, p, x, y, converter.fromZtb(*w), converter.fromZtb(*h));
    } else if (m_geometryType == 0) {
      const boost::optional<double> r = props.getValueNotThrow<double>(PropId_SptGeometryR);
      if (!r)
        report("r");
      else
        drawCircle(draw, p, z, converter.fromZtb(*r));
    }
  }

  if (m_upperColumn.vertical)
    report("!m_upperColumn.vertical", "vertical spring on upper column is not supported!");
  const bool rotational = m_lowerColumn.rotational || m_upperColumn.rotational;
  if (!m_lowerColumn.vertical && !rotational)
    return;

  setTrueColour(draw, settings.getColour(1));
  CKrvZeichne sink(&draw.wd());
  tagFeder record;
  record.flags = tagFeder::F_QUIET;
  const double s = settings.getSize(5);
  record.length = static_cast<float>(s);
  record.coilDiameter = static_cast<float>(s / 2);
  record.position = symbolPoint(p);
  const std::wstring& suffix = point->getNodDatabaseName();

  if (m_lowerColumn.vertical) {
    setSpringDrawLayer(m_columnVerticalGroup, suffix, system, draw);
    record.type = tagFeder::T_SPRING;
    record.direction = symbolPoint(system.gravityDirectionVectorWcs());
    krvg_drawFeder(&record, &sink);
  }
  if (rotational) {
    setSpringDrawLayer(m_columnRotationalGroup, suffix, system, draw);
    record.type = tagFeder::T_ROT_SPRING;
    auto drawAbout = [&](const AcGeVector3d& axis) {
      record.endPoint = symbolPoint(p + axis * s);
      record.direction = symbolPoint(axis);
      krvg_drawFeder(&record, &sink);
    };
    if (system.get_system() == krv::SYSTEM_1) {
      drawAbout(z);
    } else {
      drawAbout(x);
      drawAbout(y);
    }
  }
}

void BEPlugin_ColumnHead::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  const krv::settings::Settings& settings = system.visSettings();
  if (settings.isOff(122) || !isEnabled())
    return;
  const KRV_BEPoint* point = owningPoint(owner(), nullptr);
  if (!point)
    return;
  const BEPlugin_PointData* data = point->getPlugin<BEPlugin_PointData>();
  if (!data) {
    report("data");
    return;
  }
  const SPT::GeometryType column = data->getGeometryType();
  if (column >= 2)
    return;
  setPointColour(draw, system, *point);
  const krv::Converter& converter = system.converter();
  const AcGePoint3d p = point->getPosition();
  const AcGeVector3d x = point->getLocalX();
  const AcGeVector3d y = point->getLocalY();
  const AcGeVector3d z = point->getLocalZ();
  const bool head = m_type != HAUNCH_ONLY;
  const bool haunch = m_type != HEAD_ONLY;
  if (column == 0) {
    draw.subEntityTraits().setFillType(kAcGiFillNever);
    if (head)
      draw.geometry().circle(p, converter.fromZtb(m_head.x / 2.0), z);
    if (haunch)
      draw.geometry().circle(p, converter.fromZtb(m_haunch.x / 2.0), z);
  } else if (column == 1) {
    if (head)
      drawRectangle(draw, p, x, y, converter.fromZtb(double(m_head.x)), converter.fromZtb(double(m_head.y)));
    if (haunch)
      drawRectangle(draw, p, x, y, converter.fromZtb(double(m_haunch.x)), converter.fromZtb(double(m_haunch.y)));
  }
}

}  // namespace be
}  // namespace krv
