// The parts of the sample's cross section: each entity with the record of
// the cross-section program it stands for (a title at bytes 12 to 15).
#include "parts.h"

#include "KRV_YqxcsecPointRef99.h"
#include "KRV_YqxlineReinforcement.h"
#include "KRV_YqxpointReinforcement.h"
#include "KRV_YqxsectionNonEffective.h"
#include "KRV_YqxsectionPolygon.h"

#include "krv_blob.h"

#include <cstring>

namespace crosssections {

namespace {

// A record of 40 bytes titled `title` (four characters, blanks after),
// with the float `value` at byte 32.
krv::Blob record(const char* title, float value = 0.0f)
{
  unsigned char bytes[40] = {};
  std::memset(bytes + 12, ' ', 4);
  std::memcpy(bytes + 12, title, std::strlen(title) < 4 ? std::strlen(title) : 4);
  std::memcpy(bytes + 32, &value, sizeof value);
  return krv::Blob(bytes, sizeof bytes);
}

bool addReinforcement(const Append& append)
{
  krv::Blob line = record("L1");
  krv::Blob point = record("P1");
  return append(new KRV_YqxlineReinforcement(line, AcGePoint3d(1, 1, 0), AcGePoint3d(9, 1, 0), 0, 0, 2), nullptr) &&
         append(new KRV_YqxpointReinforcement(point, AcGePoint3d(2, 2, 0), 0, 0, 3), nullptr);
}

// The section's outline, the rectangle from (0.5,0.5) to (9.5,7.5), as
// sub-element 1; a non-effective strip 0.5 thick across it from (1,6) to
// (9,6).
bool addAreas(const Append& append)
{
  AcArray<AcGePoint2d> outline;
  for (const AcGePoint2d& p : {AcGePoint2d(0.5, 0.5), AcGePoint2d(9.5, 0.5), AcGePoint2d(9.5, 7.5),
                               AcGePoint2d(0.5, 7.5)})
    outline.append(p);
  krv::Blob area = record("N1", 0.5f);
  return append(new KRV_YqxsectionPolygon(outline, 1), nullptr) &&
         append(new KRV_YqxsectionNonEffective(area, AcGePoint3d(1, 6, 0), AcGePoint3d(9, 6, 0), 0, 0, false),
                nullptr);
}

// A reference point at the frame's upper right corner.
bool addPointReference(const AcDbObjectId& frame, const Append& append)
{
  auto* ref = new KRV_YqxcsecPointRef99();
  ref->setPoint(AcGePoint3d(9, 7, 0));
  ref->setIdMainFrame(frame);
  return append(ref, nullptr);
}

}  // namespace

bool addParts(AcDbDatabase*, const AcDbObjectId& frame, const Append& append)
{
  return addAreas(append) && addReinforcement(append) && addPointReference(frame, append);
}

}  // namespace crosssections
