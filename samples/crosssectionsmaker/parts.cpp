// The parts of the sample's cross section: each entity with the record of
// the cross-section program it stands for (a title at bytes 12 to 15).
#include "parts.h"

#include "KRV_YqxcircularReinforcement.h"
#include "KRV_YqxcsecPointRef99.h"
#include "KRV_YqxinsertedSteelSection.h"
#include "KRV_YqxlineReinforcement.h"
#include "KRV_YqxpointReinforcement.h"
#include "KRV_YqxsectionCircle.h"
#include "KRV_YqxsectionNonEffective.h"
#include "KRV_YqxsectionPanel.h"
#include "KRV_YqxsectionPeriphericReinforcement.h"
#include "KRV_YqxsectionPolygon.h"
#include "KRV_YqxsectionWeld.h"
#include "KRV_YqxshearCut.h"
#include "KRV_YqxstandardSection.h"
#include "KRV_YqxstressPoint.h"

#include "db/dbline.h"
#include "ge/gemat3d.h"

#include "krv_blob.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace crosssections {

namespace {

// The point (x, y) of the section, whose corner lies at `at`.
AcGePoint3d at3(const AcGeVector3d& at, double x, double y) { return AcGePoint3d(x, y, 0) + at; }
AcGePoint2d at2(const AcGeVector3d& at, double x, double y) { return AcGePoint2d(x + at.x, y + at.y); }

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

// A panel 0.2 thick from (1,4) to (5,4), a weld seam 0.1 thick from (5,4)
// to (5,6) and a shear cut from (6,0.5) to (6,3).
bool addSteelParts(const AcGeVector3d& at, const Append& append)
{
  const krv::Blob panel = record("B1", 0.2f);
  krv::Blob weld = record("W1", 0.1f);
  krv::Blob cut = record("S1");
  return append(new KRV_YqxsectionPanel(panel, at3(at, 1, 4), at3(at, 5, 4), 0.2), nullptr) &&
         append(new KRV_YqxsectionWeld(weld, at3(at, 5, 4), at3(at, 5, 6), 0.1, 0, 0, 1), nullptr) &&
         append(new KRV_YqxshearCut(cut, at3(at, 6, 0.5), at3(at, 6, 3), 0, 0, 1), nullptr);
}

// A sub-record of the steel profile's record: its type, the flag word at
// byte 8 and the floats from byte 16 on, `size` bytes in all.
std::string subRecord(std::int32_t type, std::initializer_list<float> values, std::size_t size,
                      std::uint32_t flags = 0)
{
  std::string bytes(size, '\0');
  std::memcpy(&bytes[0], &type, sizeof type);
  std::memcpy(&bytes[8], &flags, sizeof flags);
  std::size_t at = 16;
  for (float v : values) {
    std::memcpy(&bytes[at], &v, sizeof v);
    at += sizeof v;
  }
  return bytes;
}

// The record of a profile one unit square in its own coordinates: its
// outline (closed by its first point), a circle of 0.3 round its middle and
// a plate 0.05 thick across it; the count, then each sub-record after its
// length.
krv::Blob profileRecord()
{
  std::vector<std::string> subs;
  const float outline[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  for (const auto& p : outline) subs.push_back(subRecord(101, {p[0], p[1]}, 24));
  subs.push_back(subRecord(102, {0.5f, 0.5f, 0.3f}, 28));
  subs.push_back(subRecord(103, {0.2f, 0.5f, 0.8f, 0.5f, 0.05f}, 88));
  std::string out;
  const auto word = [&out](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
  word(static_cast<std::uint32_t>(subs.size()));
  for (const std::string& sub : subs) {
    word(static_cast<std::uint32_t>(sub.size()));
    out += sub;
  }
  return krv::Blob(out.data(), out.size());
}

// A thick inserted steel section on the square from (7,4) to (8,5), whose
// drawing comes from its sub-records (with `withRecord` the profile's
// record placed at (7,4), else none), and a standard section of one line
// from (6,6.5) to (8,6.5).
bool addProfiles(const AcGeVector3d& at, const Append& append, bool withRecord)
{
  AcArray<AcGePoint2d> outline;
  AcArray<AcGePoint3d> bulges;
  for (const AcGePoint2d& p : {at2(at, 7, 4), at2(at, 8, 4), at2(at, 8, 5), at2(at, 7, 5)}) {
    outline.append(p);
    bulges.append(AcGePoint3d::kOrigin);
  }
  auto* steel = new KRV_YqxinsertedSteelSection(outline, bulges, 0, 0, 8);
  steel->setSteelSectionType(L"StahlprofilDick");
  steel->setSteelSectionTitle(L"HEB 100");
  if (withRecord) {
    krv::Blob profile = profileRecord();
    steel->setBlob(profile);
    steel->setTransformation(AcGeMatrix3d::translation(at3(at, 7, 4).asVector()));
  }
  auto* standard = new KRV_YqxstandardSection();
  standard->appendElem(new AcDbLine(at3(at, 6, 6.5), at3(at, 8, 6.5)));
  return append(steel, nullptr) && append(standard, nullptr);
}

// A section circle of radius 0.5 round (7.5,2.5), circular reinforcement of
// radius 0.3 round (3,2.5), and stress point 7 titled S1 at (8,3).
bool addCirclesAndStressPoint(const AcGeVector3d& at, const Append& append)
{
  krv::Blob none;
  auto* circle = new KRV_YqxsectionCircle(none, at3(at, 7.5, 2.5), AcGeVector3d::kZAxis, 0.5, 0, 0);
  circle->addBlob(L"KreisQuerschnitt");
  auto* ring = new KRV_YqxcircularReinforcement(none, at3(at, 3, 2.5), AcGeVector3d::kZAxis, 0.3, 0, 0);
  ring->addBlob(L"KreisQuerschnitt");
  krv::Blob stress = record("S1");
  return append(circle, nullptr) && append(ring, nullptr) &&
         append(new KRV_YqxstressPoint(stress, at3(at, 8, 3), AcDbObjectId::kNull, 0, 0, 7, false, false),
                nullptr);
}

// Line reinforcement from (1,1) to (9,1), point reinforcement at (2,2), and
// peripheral reinforcement of the polygon: two line pieces along its top.
bool addReinforcement(const AcGeVector3d& at, const Append& append, const AcDbObjectId& polygon)
{
  krv::Blob line = record("L1");
  krv::Blob point = record("P1");
  AcArray<AcDbEntity*> pieces;
  pieces.append(new KRV_YqxlineReinforcement(at3(at, 1, 7), at3(at, 5, 7), 4));
  pieces.append(new KRV_YqxlineReinforcement(at3(at, 5, 7), at3(at, 9, 7), 5));
  return append(new KRV_YqxlineReinforcement(line, at3(at, 1, 1), at3(at, 9, 1), 0, 0, 2), nullptr) &&
         append(new KRV_YqxpointReinforcement(point, at3(at, 2, 2), 0, 0, 3), nullptr) &&
         append(new KRV_YqxsectionPeriphericReinforcement(pieces, kKRVYQX_SectionPeriphericLineReinf, polygon),
                nullptr);
}

// The section's outline, the rectangle from (0.5,0.5) to (9.5,7.5), as
// sub-element 1; a non-effective strip 0.5 thick across it from (1,6) to
// (9,6).
bool addAreas(const AcGeVector3d& at, const Append& append, AcDbObjectId& polygon)
{
  AcArray<AcGePoint2d> outline;
  for (const AcGePoint2d& p : {at2(at, 0.5, 0.5), at2(at, 9.5, 0.5), at2(at, 9.5, 7.5), at2(at, 0.5, 7.5)})
    outline.append(p);
  krv::Blob area = record("N1", 0.5f);
  return append(new KRV_YqxsectionPolygon(outline, 1), &polygon) &&
         append(new KRV_YqxsectionNonEffective(area, at3(at, 1, 6), at3(at, 9, 6), 0, 0, false), nullptr);
}

// A reference point at the frame's upper right corner.
bool addPointReference(const AcGeVector3d& at, const AcDbObjectId& frame, const Append& append)
{
  auto* ref = new KRV_YqxcsecPointRef99();
  ref->setPoint(at3(at, 9, 7));
  ref->setIdMainFrame(frame);
  return append(ref, nullptr);
}

}  // namespace

bool addParts(AcDbDatabase*, const AcDbObjectId& frame, const Append& append, const AcGeVector3d& at,
              bool profileRecord)
{
  AcDbObjectId polygon;
  return addAreas(at, append, polygon) && addSteelParts(at, append) && addProfiles(at, append, profileRecord) &&
         addCirclesAndStressPoint(at, append) && addReinforcement(at, append, polygon) &&
         addPointReference(at, frame, append);
}

}  // namespace crosssections
