// What the support-point plugin draws at its structural point: the support
// symbol of its fixities and a spring coil per connection on the spring
// layer of its group.
#include "bePoint.h"
#include "base/assertSources.h"
#include "beSupportPoint.h"
#include "springs/symbolDraw.h"
#include "supports/nodeSupportRecord.h"

#include "KrvZeichne.h"
#include "doc.h"
#include "krv_draw.h"
#include "krvg_feder.h"

#include "SmartAssert.h"

#include <cstdlib>

namespace {
// Draws one support symbol for the point's fixities and one coil for each spring connection with a
// valid direction. onWorldDraw first leaves if nothing is set or switched on, then takes the
// position and local axes from the owning point and the global axes from the system. Both kinds of
// symbol share the colour, the size and the sink.
constexpr const char* kSource = krv::be::source::kSupportPoint;
}  // namespace

namespace krv {
namespace be {

void BEPlugin_SupportPoint::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  const krv::settings::Settings& settings = system.visSettings();
  if (!isEnabled() || (m_supports == 0 && m_springs.empty()) || (settings.isOff(3) && settings.isOff(4)))
    return;
  AcGePoint3d origin;
  AcGeVector3d gX, gY, gZ;
  system.getCoordinateSystem(origin, gX, gY, gZ);
  // A plugin without an owner is reported, while an owner that is not a point just draws nothing.
  if (!owner()) {
    KRV_REPORT_AT("elem", kSource, __LINE__).debug("");
    return;
  }
  const auto* point = dynamic_cast<const KRV_BEPoint*>(owner());
  if (!point)
    return;
  const AcGePoint3d p = point->getPosition();
  const AcGeVector3d x = point->getLocalX();
  const AcGeVector3d y = point->getLocalY();
  const AcGeVector3d z = point->getLocalZ();

  setTrueColour(draw, settings.getColour(1));
  CKrvZeichne sink(&draw.wd());
  const double size = settings.getSize(5);

  if (settings.isOn(3) && m_supports != 0) {
    tagNodeSupport record;
    fillNodeSupport(record, system, m_supports, gX, gY, gZ, size);
    placeNodeSupport(record, p, x, y, z);
    krvg_drawNodeSupport(&record, &sink);
  }

  if (settings.isOn(4) && !m_springs.empty()) {
    // One record serves all springs at the point; only the direction changes inside the loop.
    tagFeder record;
    record.type = tagFeder::T_SPRING;
    record.flags = tagFeder::F_QUIET;
    record.length = static_cast<float>(size);
    record.coilDiameter = static_cast<float>(size * 0.5);
    record.position = symbolPoint(p);
    // The order matches the direction codes: 1 to 3 are the local axes, 4 to 6 the global ones.
    const AcGeVector3d* const axes[6] = {&x, &y, &z, &gX, &gY, &gZ};
    for (const SPT::SpringConnection& connection : m_springs) {
      setSpringDrawLayer(connection.getGroup(), point->getNodDatabaseName(), system, draw);
      const int code = connection.getDirection();
      // Has to come before the table lookup, since 0 would index -1 and 7 would run past the end.
      // The bad spring is skipped and the others are still drawn.
      if (code == 0 || code < -6 || code > 6) {
        KRV_REPORT_AT("0", kSource, __LINE__)
            .printValue(code, std::string("direction"))
            .debug("unknown spring direction");
        continue;
      }
      // The size of the code picks the axis and its sign the sense: -5 gives index 4, the global y
      // axis, reversed.
      const AcGeVector3d axis = axes[std::abs(code) - 1]->normal();
      record.direction = symbolPoint(code < 0 ? -axis : axis);
      krvg_drawFeder(&record, &sink);
    }
  }
}

}  // namespace be
}  // namespace krv
