// What the support-line plugin draws along its structural line: end
// releases at the ends, support symbols and bedding and wall springs at
// stations spread over the line.
#include "beBeam.h"
#include "base/assertSources.h"
#include "beCurve.h"
#include "beSpringTypes.h"
#include "beSupportLine.h"
#include "springs/symbolDraw.h"
#include "supports/nodeSupportRecord.h"

#include "KrvZeichne.h"
#include "doc.h"
#include "krv_draw.h"
#include "krvg_feder.h"

#include "SmartAssert.h"

#include "gi/stepcount.h"

#include <algorithm>
#include <cmath>

namespace {
// Turns the state of a support line into symbol records and hands them to the krvg drawing
// functions through a sink on the world draw. onWorldDraw leaves early when nothing is switched on
// or nothing is set, draws the end releases, then spreads stations over the line and draws support
// symbols and springs at each of them. Display switch 2 governs the releases, 3 the support
// symbols and 4 the springs. drawSpring reuses one record for its stations, so fields set by the
// caller, such as length and coil diameter, stay in force between calls.
constexpr const char* kSource = krv::be::source::kSupportLine;
}  // namespace

namespace krv {
namespace be {

namespace {

// Shorter lines draw nothing.
constexpr double kShortest = 2.220446049250313e-10;
// A quarter turn in radians, used to place the second spring of a lateral bedding.
constexpr double kHalfPi = 1.5707963267948966;

// Empty when the property is not set. The caller treats an empty result and a code of 0 alike when
// it decides whether there is anything to draw.
boost::optional<unsigned int> hingeCode(const krv::elem::ElementBase& elem, unsigned int property)
{
  return elem.getProperties().getValueNotThrow<unsigned int>(property);
}

}  // namespace

void BEPlugin_SupportLine::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  const krv::settings::Settings& settings = system.visSettings();
  if (!isEnabled() || (settings.isOff(3) && settings.isOff(4) && settings.isOff(2)))
    return;
  if (!owner()) {
    KRV_REPORT_AT("elem", kSource, __LINE__).debug("");
    return;
  }
  const auto* line = dynamic_cast<const KRV_BECurve*>(owner());
  if (!line)
    return;

  // Walls have no entry in the bedding list, so they need their own test; otherwise a line with
  // only wall springs would leave at the next check.
  const bool wallSprings = m_lowerWall.rotational || m_lowerWall.vertical || m_upperWall.rotational;
  const boost::optional<unsigned int> startHinge = hingeCode(*line, kStartHingeProperty);
  const boost::optional<unsigned int> endHinge = hingeCode(*line, kEndHingeProperty);
  const bool hinges = (startHinge && *startHinge != 0) || (endHinge && *endHinge != 0);
  if (!hinges && m_supports == 0 && m_bedding.empty() && !wallSprings)
    return;

  const double size = settings.getSize(5);
  const krv::Converter& converter = system.converter();
  const double unit = converter.fromZtb(1.0);
  const double length = line->length();
  // Nothing is drawn for a line this short, so the step and the tangent are never worked out from
  // a vanishing length.
  if (length < kShortest)
    return;
  // At least 3 stations, so the divisor below is never less than 2. With 5 stations on a line of
  // length 8 the step is 2, and 4 intervals go to evaluateAlongElement.
  const int stationCount = std::max(3, static_cast<int>(plat::gi::stepCount(length / unit + 0.5, 10)));
  const double step = length / (stationCount - 1);
  const AcGeVector3d n = line->normal();
  const AcGeVector3d gX = converter.normalToZtb(AcGeVector3d::kXAxis);
  const AcGeVector3d gY = converter.normalToZtb(AcGeVector3d::kYAxis);
  const AcGeVector3d gZ = converter.normalToZtb(AcGeVector3d::kZAxis);

  // Comes before the stations are computed, because releases need only the two ends and may be all
  // the line has.
  if (settings.isOn(2) && (startHinge || endHinge)) {
    tagFeder record;
    record.type = tagFeder::T_LINE_ENDS;
    record.flags = tagFeder::F_QUIET;
    record.length = static_cast<float>(settings.getSize(8));
    record.position = symbolPoint(line->startPoint());
    record.endPoint = symbolPoint(line->endPoint());
    // The tangent at the start serves both ends. With the normal and their cross product it forms
    // a right-handed frame, given a tangent square to the normal.
    const AcGeVector3d tangent = line->getFirstDerivAtNormalizedDist(0.0);
    record.axes[0] = symbolPoint(converter.normalToZtb(tangent));
    record.axes[1] = symbolPoint(converter.normalToZtb(n.crossProduct(tangent)));
    record.axes[2] = symbolPoint(converter.normalToZtb(n));
    // An end without a code is written as 0 when only the other end has one.
    record.startCode = static_cast<std::int32_t>(startHinge.value_or(0));
    record.endCode = static_cast<std::int32_t>(endHinge.value_or(0));
    record.reserved4 = 0;
    record.reserved5 = 2;
    setTrueColour(draw, settings.getColour(2));
    CKrvZeichne hingeSink(&draw.wd());
    krvg_drawFeder(&record, &hingeSink);
  }

  // Sets the colour again, as the releases may have left theirs in the traits.
  setTrueColour(draw, settings.getColour(1));
  CKrvZeichne sink(&draw.wd());
  // Same test as above but without the releases: a line that has only those is finished here and
  // skips the station work.
  if (m_supports == 0 && m_bedding.empty() && !wallSprings)
    return;
  const std::deque<krv::geom::EvalAtPt> stations =
      evaluateAlongElement(*line, n, static_cast<size_t>(stationCount - 1), step, system.pointSize() * 0.001 * unit);

  if (settings.isOn(3) && m_supports != 0) {
    // Filled once, since supports, global axes and size are the same along the line; only the
    // placement changes from station to station.
    tagNodeSupport record;
    fillNodeSupport(record, system, m_supports, gX, gY, gZ, size);
    for (const krv::geom::EvalAtPt& station : stations) {
      placeNodeSupport(record, station.point, station.localX, station.localY, station.localZ);
      krvg_drawNodeSupport(&record, &sink);
    }
  }

  if (settings.isOn(4) && (!m_bedding.empty() || wallSprings)) {
    // Shared by all the springs below. drawSpring sets the type, position and end point; the
    // fields set here are not touched again.
    tagFeder record;
    record.flags = tagFeder::F_QUIET;
    record.length = static_cast<float>(size);
    record.coilDiameter = static_cast<float>(size * 0.5);
    const std::wstring& suffix = line->getNodDatabaseName();
    // The layer is set before each drawing because it depends on the group, which can differ from
    // one value to the next.
    auto drawValue = [&](int group, const SEBedding::Value& value) {
      setSpringDrawLayer(group, suffix, system, draw);
      drawSpring(&sink, record, value, stations, gX, gY, gZ, size);
    };
    for (const SEBedding::Value& value : m_bedding) drawValue(value.group, value);
    // A wall has no bedding value, so one is made up with just the type and direction that
    // drawSpring reads.
    if (m_lowerWall.vertical) {
      SEBedding::Value wall;
      wall.type = SEBedding::TYPE_AXIAL;
      wall.direction = 3;
      drawValue(m_wallVerticalGroup, wall);
    }
    // One set of symbols stands for both walls, so two rotational walls do not draw the same
    // springs twice.
    if (m_lowerWall.rotational || m_upperWall.rotational) {
      SEBedding::Value wall;
      wall.type = SEBedding::TYPE_ROTATIONAL;
      wall.direction = 1;
      drawValue(m_wallRotationalGroup, wall);
    }
  }
}

void BEPlugin_SupportLine::drawSpring(CKrvZeichne* sink, tagFeder& record, const SEBedding::Value& value,
                                      const std::deque<krv::geom::EvalAtPt>& stations, const AcGeVector3d& gX,
                                      const AcGeVector3d& gY, const AcGeVector3d& gZ, double length) const
{
  if (!sink) {
    KRV_REPORT_AT("Draw", kSource, __LINE__)
        .debug("Can't draw nothing without a Draw object...");
    return;
  }
  if (value.type == SEBedding::TYPE_LATERAL || value.type == SEBedding::TYPE_AXIAL)
    record.type = tagFeder::T_SPRING_2PT;
  else if (value.type == SEBedding::TYPE_ROTATIONAL)
    record.type = tagFeder::T_ROT_SPRING;
  for (const krv::geom::EvalAtPt& station : stations) {
    record.position = symbolPoint(station.point);
    // Worked out anew at each station, because the local axes can turn along a curved line.
    const AcGeVector3d d =
        SEBedding::getDirectionFor(value.direction, station.localX, station.localY, station.localZ, gX, gY, gZ);
    // Types other than lateral get one symbol, from the station along the direction. A rotational
    // spring is also given the vector itself as its direction.
    if (value.type != SEBedding::TYPE_LATERAL) {
      const AcGeVector3d v = d * length;
      record.endPoint = symbolPoint(station.point + v);
      if (record.type == tagFeder::T_ROT_SPRING)
        record.direction = symbolPoint(v);
      krvg_drawFeder(&record, sink);
      continue;
    }
    // A lateral bedding acts across its direction, so it is shown by two springs square to d and
    // to each other.
    AcGeVector3d v = d.perpVector().normal() * length;
    record.endPoint = symbolPoint(station.point + v);
    krvg_drawFeder(&record, sink);
    // Turns v in place about d, keeping its length: with d along z, (2, 0, 0) becomes (0, -2, 0).
    // Only the end point changes for the second spring.
    v.rotateBy(-kHalfPi, d);
    record.endPoint = symbolPoint(station.point + v);
    krvg_drawFeder(&record, sink);
  }
}

}  // namespace be
}  // namespace krv
