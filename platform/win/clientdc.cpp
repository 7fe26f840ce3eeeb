// The recording device context: selections, lines, polygons and texts.
#include "win/clientdc.h"

#include <cwchar>

namespace {

constexpr int kDefaultFontHeight = 16;

}  // namespace

CDC::CDC()
    : m_defaultPen(PS_SOLID, 1, RGB(0, 0, 0)),
      m_defaultBrush(RGB(255, 255, 255)),
      m_pen(&m_defaultPen),
      m_brush(&m_defaultBrush)
{
}

CDC::~CDC() = default;

CPen* CDC::SelectObject(CPen* pen)
{
  if (!pen || !pen->isCreated()) return nullptr;
  CPen* previous = m_pen;
  m_pen = pen;
  return previous;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
  if (!brush || !brush->isCreated()) return nullptr;
  CBrush* previous = m_brush;
  m_brush = brush;
  return previous;
}

plat::DcPen CDC::currentPen() const
{
  LOGPEN log{};
  m_pen->GetLogPen(&log);
  return plat::DcPen{static_cast<int>(log.lopnStyle), static_cast<int>(log.lopnWidth.x), log.lopnColor};
}

CPoint CDC::MoveTo(int x, int y)
{
  const CPoint previous = m_position;
  m_position = CPoint(x, y);
  return previous;
}

BOOL CDC::LineTo(int x, int y)
{
  const CPoint to(x, y);
  m_records.push_back(plat::DcLine{m_position, to, currentPen()});
  m_position = to;
  return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
  if (!points || count < 2) return FALSE;
  plat::DcPolygon polygon;
  for (int i = 0; i < count; ++i)
    polygon.points.emplace_back(points[i].x, points[i].y);
  polygon.pen = currentPen();
  LOGBRUSH brush{};
  m_brush->GetLogBrush(&brush);
  polygon.brush = brush.lbColor;
  m_records.push_back(std::move(polygon));
  return TRUE;
}

int CDC::DrawText(LPCWSTR text, int count, LPRECT rect, UINT format)
{
  if (!text || !rect) return 0;
  const std::size_t length = count < 0 ? std::wcslen(text) : static_cast<std::size_t>(count);
  if (length == 0) return 0;
  plat::DcText drawn;
  drawn.text.assign(text, length);
  drawn.rect = CRect(rect->left, rect->top, rect->right, rect->bottom);
  drawn.format = format;
  m_records.push_back(std::move(drawn));
  return kDefaultFontHeight;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
  return DrawText(static_cast<LPCWSTR>(text), text.GetLength(), rect, format);
}
