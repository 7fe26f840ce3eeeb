#pragma once
#include "acadstrc.h"
#include "adesk.h"
#include "ge/gepnt2d.h"

#include <string>

class AcDbDatabase;
class AcGiWorldDraw;

namespace plat::gi::detail {
class ProxyEncoder;
}

// The look of a text drawn with AcGiGeometry::text: font files, size, width
// factor, obliquing angle, tracking and the direction flags. A value type.
// Its measures (extents, extentsBox) come from the platform's text metric
// (gi/textmetric.h), not from font files.
class AcGiTextStyle {
public:
  explicit AcGiTextStyle(AcDbDatabase* pDb = nullptr);
  AcGiTextStyle(const ACHAR* fontName, const ACHAR* bigFontName, double textSize, double xScale,
                double obliqueAngle, double trPercent, Adesk::Boolean isBackward, Adesk::Boolean isUpsideDown,
                Adesk::Boolean isVertical, Adesk::Boolean isOverlined, Adesk::Boolean isUnderlined,
                const ACHAR* styleName = nullptr);
  virtual ~AcGiTextStyle() = default;
  AcGiTextStyle(const AcGiTextStyle&) = default;
  AcGiTextStyle& operator=(const AcGiTextStyle&) = default;
  AcGiTextStyle(AcGiTextStyle&&) = default;
  AcGiTextStyle& operator=(AcGiTextStyle&&) = default;

  // Prepares the style for measuring and drawing. The metric needs no font
  // files, so nothing can fail: the answer is 0.
  int loadStyleRec(AcDbDatabase* pDb = nullptr) const;

  void setTextSize(double size) { mTextSize = size; }
  void setXScale(double xScale) { mXScale = xScale; }
  void setObliquingAngle(double obliquingAngle) { mOblique = obliquingAngle; }
  // Character spacing as a factor (1.0 normal).
  void setTrackingPercent(double trPercent) { mTracking = trPercent; }
  void setBackward(Adesk::Boolean isBackward) { mBackward = isBackward != 0; }
  void setUpsideDown(Adesk::Boolean isUpsideDown) { mUpsideDown = isUpsideDown != 0; }
  void setVertical(Adesk::Boolean isVertical) { mVertical = isVertical != 0; }
  void setUnderlined(Adesk::Boolean isUnderlined) { mUnderlined = isUnderlined != 0; }
  void setOverlined(Adesk::Boolean isOverlined) { mOverlined = isOverlined != 0; }
  void setFileName(const ACHAR* fontName) { mFileName = fontName ? fontName : L""; }
  void setBigFontFileName(const ACHAR* bigFontFileName) { mBigFontFileName = bigFontFileName ? bigFontFileName : L""; }
  Acad::ErrorStatus setStyleName(const ACHAR* styleName);
  // A TrueType font by typeface, as opposed to a font file.
  Acad::ErrorStatus setFont(const ACHAR* pTypeface, bool bold, bool italic, int charset, int pitchAndFamily);

  double textSize() const { return mTextSize; }
  double xScale() const { return mXScale; }
  double obliquingAngle() const { return mOblique; }
  double trackingPercent() const { return mTracking; }
  Adesk::Boolean isBackward() const { return mBackward; }
  Adesk::Boolean isUpsideDown() const { return mUpsideDown; }
  Adesk::Boolean isVertical() const { return mVertical; }
  Adesk::Boolean isUnderlined() const { return mUnderlined; }
  Adesk::Boolean isOverlined() const { return mOverlined; }
  const ACHAR* fileName() const { return mFileName.c_str(); }
  const ACHAR* bigFontFileName() const { return mBigFontFileName.c_str(); }
  const ACHAR* styleName() const { return mStyleName.c_str(); }
  // The typeface answered in a new buffer of the host allocator (free it
  // with acutDelBuffer); eOk. A style without typeface answers an empty one.
  Acad::ErrorStatus font(ACHAR*& pTypeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;

  // Width (x) and height (y) of the string in this style: see
  // gi/textmetric.h for `len` and `raw`. Spaces always take their advance,
  // so `penups` changes nothing; the draw context is not needed.
  AcGePoint2d extents(const ACHAR* pStr, Adesk::Boolean penups, int len, Adesk::Boolean raw,
                      AcGiWorldDraw* ctxt = nullptr) const;
  // The box of the string relative to its insertion point: from (0, 0) on
  // the base line to (width, height). eInvalidInput for a null string.
  Acad::ErrorStatus extentsBox(const ACHAR* pStr, bool bPenups, int iLen, bool bRaw, AcGePoint2d& extMin,
                               AcGePoint2d& extMax, AcGiWorldDraw* ctxt = nullptr) const;

private:
  // The proxy-graphics encoder reads the typeface where it is held, not
  // through the copy `font` makes for each text.
  friend class plat::gi::detail::ProxyEncoder;

  std::wstring mFileName;
  std::wstring mBigFontFileName;
  std::wstring mStyleName;
  std::wstring mTypeface;
  double mTextSize = 1.0;
  double mXScale = 1.0;
  double mOblique = 0.0;
  double mTracking = 1.0;
  int mCharset = 0;
  int mPitchAndFamily = 0;
  bool mBold = false;
  bool mItalic = false;
  bool mBackward = false;
  bool mUpsideDown = false;
  bool mVertical = false;
  bool mUnderlined = false;
  bool mOverlined = false;
};

class AcDbObjectId;

// Fills the style from a text style record: font files, typeface, size,
// width factor, obliquing angle, vertical flag and name. By id, or by name
// in the working database's text style table. eKeyNotFound for a name the
// table does not hold; the status of opening the record otherwise.
Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const AcDbObjectId& styleId);
Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName);
// Makes the text style record of the name (the style's own name where none
// is given) in the working database hold the style's font files, typeface,
// size, width factor, obliquing angle and vertical flag: a record of that
// name is updated, otherwise one is added. styleId receives the record's
// id. eNoDatabase without a working database, eInvalidInput for an empty
// name; a name the table does not take answers the table's status.
Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style);
Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, AcDbObjectId& styleId);
Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName);
Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName, AcDbObjectId& styleId);
