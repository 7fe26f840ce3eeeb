// The parts of the sample's cross section: each entity with the record of
// the cross-section program it stands for (a title at bytes 12 to 15).
#include "parts.h"

#include "KRV_YqxcsecPointRef99.h"
#include "KRV_YqxlineReinforcement.h"
#include "KRV_YqxpointReinforcement.h"

#include "krv_blob.h"

#include <cstring>

namespace crosssections {

namespace {

// A record of 32 bytes titled `title` (four characters, blanks after).
krv::Blob record(const char* title)
{
  unsigned char bytes[32] = {};
  std::memset(bytes + 12, ' ', 4);
  std::memcpy(bytes + 12, title, std::strlen(title) < 4 ? std::strlen(title) : 4);
  return krv::Blob(bytes, sizeof bytes);
}

bool addReinforcement(const Append& append)
{
  krv::Blob line = record("L1");
  krv::Blob point = record("P1");
  return append(new KRV_YqxlineReinforcement(line, AcGePoint3d(1, 1, 0), AcGePoint3d(9, 1, 0), 0, 0, 2), nullptr) &&
         append(new KRV_YqxpointReinforcement(point, AcGePoint3d(2, 2, 0), 0, 0, 3), nullptr);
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
  return addReinforcement(append) && addPointReference(frame, append);
}

}  // namespace crosssections
