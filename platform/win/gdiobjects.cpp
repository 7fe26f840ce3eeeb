// Pens and brushes: their attributes, created once.
#include "win/gdiobjects.h"

CPen::CPen(int style, int width, COLORREF color)
{
  CreatePen(style, width, color);
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
  // A pen takes its attributes once. A second call returns FALSE and leaves the first attributes
  // in place.
  if (m_created) return FALSE;
  m_log.lopnStyle = static_cast<UINT>(style);
  // The width travels in the x member of the POINT; y is set to 0.
  m_log.lopnWidth = POINT{width, 0};
  m_log.lopnColor = color;
  m_created = true;
  return TRUE;
}

BOOL CPen::GetLogPen(LOGPEN* logPen) const
{
  // On failure the caller's structure is left untouched.
  if (!m_created || !logPen) return FALSE;
  *logPen = m_log;
  return TRUE;
}

CBrush::CBrush(COLORREF color)
{
  CreateSolidBrush(color);
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
  // A brush built from a colour has already used its one creation, so calling this on it returns
  // FALSE.
  if (m_created) return FALSE;
  m_log.lbStyle = BS_SOLID;
  m_log.lbColor = color;
  m_log.lbHatch = 0;
  m_created = true;
  return TRUE;
}

BOOL CBrush::GetLogBrush(LOGBRUSH* logBrush) const
{
  if (!m_created || !logBrush) return FALSE;
  *logBrush = m_log;
  return TRUE;
}
