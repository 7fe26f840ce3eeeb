// The world-draw sink: primitives in double precision to the host's world
// geometry, invalid points dropped (polylines) or refused (shells) after an
// assertion, colours mapped to the host's colour indices.
#include "KrvZeichne.h"

#include "sinkfaces.h"

#include "SmartAssert.h"
#include "geomUtils.h"

#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "win/codepage.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kSource = "krvczeichne";
constexpr int kPolylineLine = 42;
constexpr int kShellLine = 65;

AcGePoint3d toDouble(const KRV_Point3d& p)
{
  return AcGePoint3d(p.x, p.y, p.z);
}

bool isValid(const AcGePoint3d& pt)
{
  return std::isfinite(pt.x) && std::isfinite(pt.y) && std::isfinite(pt.z);
}

// The point converted, or false after the invalid-point assertion.
bool checkedPoint(const KRV_Point3d& p, int line, AcGePoint3d& out)
{
  out = toDouble(p);
  if (isValid(out)) return true;
  std::ostringstream text;
  text << "(" << out.x << ", " << out.y << ", " << out.z << ")";
  KRV_REPORT_AT("isValid(pt)", kSource, line)
      .printValue(text.str(), std::string("pt"))
      .debug("invalid 3d point");
  return false;
}

}  // namespace

CKrvZeichne::CKrvZeichne(AcGiWorldDraw* worldDraw) : m_worldDraw(worldDraw) {}

CKrvZeichne::~CKrvZeichne() = default;

void CKrvZeichne::setLineColor(int colour)
{
  if (m_worldDraw) m_worldDraw->subEntityTraits().setColor(static_cast<Adesk::UInt16>(krv_MapColorVormAcad(colour)));
}

void CKrvZeichne::setTextColor(int colour)
{
  setLineColor(colour);
}

void CKrvZeichne::setFillareaColor(int colour)
{
  setLineColor(colour);
}

void CKrvZeichne::setTextHeight(float height)
{
  m_textHeight = height;
}

void CKrvZeichne::Polyline(int n, const KRV_Point3d* points)
{
  if (!m_worldDraw || !points) return;
  std::vector<AcGePoint3d> valid;
  for (int i = 0; i < n; ++i) {
    AcGePoint3d p;
    if (checkedPoint(points[i], kPolylineLine, p)) valid.push_back(p);
  }
  if (valid.size() < 2) return;
  m_worldDraw->geometry().polyline(static_cast<Adesk::UInt32>(valid.size()), valid.data(), nullptr, -1);
}

void CKrvZeichne::Text(const KRV_Point3d& position, const char* text)
{
  // A text whose place is not a point is not drawn.
  const AcGePoint3d at = toDouble(position);
  if (!m_worldDraw || !text || !isValid(at)) return;
  const std::wstring wide = plat::fromAnsi(text);
  m_worldDraw->geometry().text(at, m_textNormal, m_textDirection, m_textHeight, 0.8, 0.0,
                               wide.c_str());
}

void CKrvZeichne::Shell(int n, const KRV_Point3d* points, int faceListLength, const int* faces)
{
  if (!m_worldDraw) return;
  AcGiSubEntityTraits& traits = m_worldDraw->subEntityTraits();
  traits.setFillType(kAcGiFillAlways);
  if (n <= 0) {
    krv::smartassert::createSmartAssert("n > 0").setFileContext(kSource, 58).printValue(n, "n");
    return;
  }
  if (faceListLength <= 0) {
    krv::smartassert::createSmartAssert("numFace > 0").setFileContext(kSource, 59).printValue(faceListLength, "numFace");
    return;
  }
  if (!points || !faces) return;

  std::vector<AcGePoint3d> converted(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    if (!checkedPoint(points[i], kShellLine, converted[i])) return;
  const std::vector<Adesk::Int32> faceList(faces, faces + faceListLength);
  m_worldDraw->geometry().shell(static_cast<Adesk::UInt32>(n), converted.data(),
                                static_cast<Adesk::UInt32>(faceListLength), faceList.data(), nullptr, nullptr, nullptr,
                                nullptr, true);

  const Adesk::UInt16 colour = traits.color();
  setLineColor(1);
  krv::sinks::drawShellEdges(*this, n, points, faceListLength, faces);
  traits.setColor(colour);
}
