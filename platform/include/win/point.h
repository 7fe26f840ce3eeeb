#pragma once
// A point of the screen in integer coordinates, as the dialogs of the
// outside applications receive it.
#include "win/wintypes.h"

class CPoint {
public:
  CPoint() = default;
  CPoint(int px, int py) : x(px), y(py) {}

  bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
  bool operator!=(const CPoint& other) const { return !(*this == other); }
  CPoint operator+(const CPoint& other) const { return CPoint(x + other.x, y + other.y); }
  CPoint operator-(const CPoint& other) const { return CPoint(x - other.x, y - other.y); }

  int x = 0;
  int y = 0;
};
