// The device-context sink: the 16 palette colours as window colours, lines
// in a pen of the line colour, areas in a blue brush, each selected for the
// one call and the previous one selected again.
#include "KrvZeichneDC.h"

#include "sinkfaces.h"

#include "SmartAssert.h"

#include "win/clientdc.h"
#include "win/codepage.h"

#include <string>
#include <vector>

namespace {

constexpr int kMaxFillPoints = 20;

// 0 white, 1 black, 2 red, 3 green, 4 blue, every other index magenta.
COLORREF windowColour(int index)
{
  switch (index) {
    case 0: return RGB(255, 255, 255);
    case 1: return RGB(0, 0, 0);
    case 2: return RGB(255, 0, 0);
    case 3: return RGB(0, 255, 0);
    case 4: return RGB(0, 0, 255);
    default: return RGB(255, 0, 255);
  }
}

// Truncated towards zero; a coordinate no integer holds is held at the
// integers' ends (NaN at 0) rather than left undefined.
LONG truncated(float v)
{
  if (!(v == v)) return 0;
  if (v >= 2147483520.0f) return 2147483520;
  if (v <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<LONG>(v);
}

POINT toScreen(const KRV_Point3d& p)
{
  return POINT{truncated(p.x), truncated(p.y)};
}

}  // namespace

CKrvZeichneDC::CKrvZeichneDC(CClientDC* dc) : m_dc(dc) {}

CKrvZeichneDC::~CKrvZeichneDC() = default;

void CKrvZeichneDC::setLineColor(int colour)
{
  m_lineColour = colour;
}

void CKrvZeichneDC::setTextHeight(float height)
{
  m_textHeight = height;
}

void CKrvZeichneDC::Polyline(int n, const KRV_Point3d* points)
{
  if (!m_dc || !points || n < 1) return;
  CPen pen(PS_SOLID, 1, windowColour(m_lineColour));
  CPen* previous = m_dc->SelectObject(&pen);
  const POINT first = toScreen(points[0]);
  m_dc->MoveTo(first.x, first.y);
  for (int i = 1; i < n; ++i) {
    const POINT p = toScreen(points[i]);
    m_dc->LineTo(p.x, p.y);
  }
  m_dc->SelectObject(previous);
}

void CKrvZeichneDC::Fillarea(int n, const KRV_Point3d* points)
{
  if (!m_dc || !points || n < 1) return;
  KRV_ASSERT(n <= kMaxFillPoints)(n).debug("more than 20 points to fill");
  if (n > kMaxFillPoints) return;
  std::vector<POINT> polygon;
  for (int i = 0; i < n; ++i) polygon.push_back(toScreen(points[i]));
  CBrush brush(RGB(0, 0, 255));
  CBrush* previous = m_dc->SelectObject(&brush);
  m_dc->Polygon(polygon.data(), n);
  m_dc->SelectObject(previous);
}

void CKrvZeichneDC::Text(const KRV_Point3d& position, const char* text)
{
  if (!m_dc || !text) return;
  const POINT corner = toScreen(position);
  const int x = corner.x;
  const int y = corner.y;
  CRect box(x, y, x + 100, y + 100);
  const std::wstring wide = plat::fromAnsi(text);
  m_dc->DrawText(wide.c_str(), static_cast<int>(wide.size()), &box, 0);
}

void CKrvZeichneDC::Shell(int n, const KRV_Point3d* points, int faceListLength, const int* faces)
{
  if (!points || n <= 0) return;
  krv::sinks::fillShellFaces(*this, n, points, faceListLength, faces);
  krv::sinks::drawShellEdges(*this, n, points, faceListLength, faces);
}
