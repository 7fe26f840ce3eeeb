/*
 * Holds the plain state of a text style and measures text with it. The constructor and setters
 * copy the given strings into the style's members, font() hands them out again, and both extents
 * calls end in plat::gi::textExtents with the style's size, width factor and tracking. Nothing
 * here opens a database.
 */
#include "gi/gitextstyle.h"

#include "gi/textmetric.h"
#include "rx/acutmem.h"

AcGiTextStyle::AcGiTextStyle(AcDbDatabase*) {}

AcGiTextStyle::AcGiTextStyle(const ACHAR* fontName, const ACHAR* bigFontName, double textSize, double xScale,
                             double obliqueAngle, double trPercent, Adesk::Boolean isBackward,
                             Adesk::Boolean isUpsideDown, Adesk::Boolean isVertical, Adesk::Boolean isOverlined,
                             Adesk::Boolean isUnderlined, const ACHAR* styleName)
    : mTextSize(textSize), mXScale(xScale), mOblique(obliqueAngle), mTracking(trPercent)
{
  setFileName(fontName);
  setBigFontFileName(bigFontName);
  setBackward(isBackward);
  setUpsideDown(isUpsideDown);
  setVertical(isVertical);
  setOverlined(isOverlined);
  setUnderlined(isUnderlined);
  // A null name becomes an empty one here, whereas setStyleName refuses null and keeps the old
  // name.
  mStyleName = styleName ? styleName : L"";
}

int AcGiTextStyle::loadStyleRec(AcDbDatabase*) const { return 0; }

Acad::ErrorStatus AcGiTextStyle::setStyleName(const ACHAR* styleName)
{
  if (!styleName)
    return Acad::eInvalidInput;
  mStyleName = styleName;
  return Acad::eOk;
}

Acad::ErrorStatus AcGiTextStyle::setFont(const ACHAR* pTypeface, bool bold, bool italic, int charset,
                                         int pitchAndFamily)
{
  if (!pTypeface)
    return Acad::eInvalidInput;
  mTypeface = pTypeface;
  mBold = bold;
  mItalic = italic;
  mCharset = charset;
  mPitchAndFamily = pitchAndFamily;
  return Acad::eOk;
}

Acad::ErrorStatus AcGiTextStyle::font(ACHAR*& pTypeface, bool& bold, bool& italic, int& charset,
                                      int& pitchAndFamily) const
{
  // The caller gets its own copy of the typeface and must free it with acutDelBuffer.
  pTypeface = acutNewString(mTypeface.c_str());
  bold = mBold;
  italic = mItalic;
  charset = mCharset;
  pitchAndFamily = mPitchAndFamily;
  return Acad::eOk;
}

AcGePoint2d AcGiTextStyle::extents(const ACHAR* pStr, Adesk::Boolean, int len, Adesk::Boolean raw,
                                   AcGiWorldDraw*) const
{
  // The pen-up flag and the draw context have no influence on the result.
  return plat::gi::textExtents(pStr, len, raw != 0, mTextSize, mXScale, mTracking);
}

Acad::ErrorStatus AcGiTextStyle::extentsBox(const ACHAR* pStr, bool bPenups, int iLen, bool bRaw,
                                            AcGePoint2d& extMin, AcGePoint2d& extMax, AcGiWorldDraw* ctxt) const
{
  // On a null string both corners are left as the caller had them.
  if (!pStr)
    return Acad::eInvalidInput;
  // The box starts at the origin, so its upper corner equals the extents.
  extMin.set(0.0, 0.0);
  extMax = extents(pStr, bPenups, iLen, bRaw, ctxt);
  return Acad::eOk;
}
