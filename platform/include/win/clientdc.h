#pragma once
// Device contexts without a screen: a client-area device context keeps what
// is drawn into it, in order, with the pen and brush in force at the time,
// so that tests read back what a drawing routine did.
#include "win/colorref.h"
#include "win/cstring.h"
#include "win/gdiobjects.h"
#include "win/point.h"
#include "win/wintypes.h"

#include <string>
#include <variant>
#include <vector>

class CWnd;

// Text formats of DrawText.
constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_WORDBREAK = 0x10;

namespace plat {

// A pen as it was when something was drawn with it.
struct DcPen {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = RGB(0, 0, 0);
  bool operator==(const DcPen& other) const
  {
    return style == other.style && width == other.width && color == other.color;
  }
};

// One straight line from the current position (LineTo).
struct DcLine {
  CPoint from;
  CPoint to;
  DcPen pen;
};

// A polygon filled with the brush and outlined with the pen (Polygon).
struct DcPolygon {
  std::vector<CPoint> points;
  DcPen pen;
  COLORREF brush = RGB(255, 255, 255);
};

// A text drawn into a rectangle (DrawText).
struct DcText {
  std::wstring text;
  CRect rect;
  UINT format = 0;
};

using DcRecord = std::variant<DcLine, DcPolygon, DcText>;

}  // namespace plat

// A device context starts with a black solid pen of width 1, a white solid
// brush and the current position (0, 0). Selecting a pen or brush answers the
// one selected before (the device context's own default the first time);
// selecting a null one or one not yet created changes nothing and answers
// null. A selected pen or brush must outlive its selection, as on the screen.
class CDC {
public:
  CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC();

  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CPen* GetCurrentPen() const { return m_pen; }
  CBrush* GetCurrentBrush() const { return m_brush; }

  // Moves the current position; answers the one before.
  CPoint MoveTo(int x, int y);
  CPoint GetCurrentPosition() const { return m_position; }
  // A line from the current position to (x, y), which becomes the current
  // position.
  BOOL LineTo(int x, int y);
  // A closed polygon through the points; FALSE (nothing drawn) for fewer
  // than two points.
  BOOL Polygon(const POINT* points, int count);
  // The text (count -1: up to its end) into the rectangle. The default font
  // is 16 units high: answers 16 for a drawn text, 0 when nothing is drawn
  // (no rectangle, an empty text).
  int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format);
  int DrawText(const CString& text, LPRECT rect, UINT format);

  // What was drawn, in order.
  const std::vector<plat::DcRecord>& records() const { return m_records; }
  void clearRecords() { m_records.clear(); }

private:
  plat::DcPen currentPen() const;

  CPen m_defaultPen;
  CBrush m_defaultBrush;
  CPen* m_pen;
  CBrush* m_brush;
  CPoint m_position;
  std::vector<plat::DcRecord> m_records;
};

// The device context of a window's client area; the window may be null (the
// screen's). Nothing is released when it goes.
class CClientDC : public CDC {
public:
  explicit CClientDC(CWnd* window) : m_pWnd(window) {}

  CWnd* m_pWnd;
};
