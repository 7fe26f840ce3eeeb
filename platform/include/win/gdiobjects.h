#pragma once
// What a device context draws with and into: points and rectangles of the
// screen, pens and brushes. A pen or brush is only its attributes here;
// there is no screen object behind it.
#include "win/colorref.h"
#include "win/logbrush.h"
#include "win/wintypes.h"

struct POINT {
  LONG x;
  LONG y;
};

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// A rectangle from (left, top) to (right, bottom), as the framework's.
class CRect : public RECT {
public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const RECT& other) const
  {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
  bool operator!=(const RECT& other) const { return !(*this == other); }
};

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

// Brush styles (LOGBRUSH::lbStyle).
constexpr UINT BS_SOLID = 0;

// What GetLogPen writes: style, width (in lopnWidth.x) and colour.
struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};

// A pen: made empty and created later, or created at once. Creating a pen
// that already has attributes fails (FALSE), as it does on the screen.
class CPen {
public:
  CPen() = default;
  CPen(int style, int width, COLORREF color);
  CPen(const CPen&) = delete;
  CPen& operator=(const CPen&) = delete;
  virtual ~CPen() = default;

  BOOL CreatePen(int style, int width, COLORREF color);
  // FALSE (nothing written) for a pen not yet created or a null target.
  BOOL GetLogPen(LOGPEN* logPen) const;
  bool isCreated() const { return m_created; }

private:
  bool m_created = false;
  LOGPEN m_log{};
};

// A solid brush of one colour.
class CBrush {
public:
  CBrush() = default;
  explicit CBrush(COLORREF color);
  CBrush(const CBrush&) = delete;
  CBrush& operator=(const CBrush&) = delete;
  virtual ~CBrush() = default;

  BOOL CreateSolidBrush(COLORREF color);
  // FALSE (nothing written) for a brush not yet created or a null target.
  BOOL GetLogBrush(LOGBRUSH* logBrush) const;
  bool isCreated() const { return m_created; }

private:
  bool m_created = false;
  LOGBRUSH m_log{};
};
