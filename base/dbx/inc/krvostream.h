#pragma once
// The diagnostic output stream of all modules: values are written into it
// like into an output stream and the message is ended with endl (print with
// a line break on the command line), kKrvOut (print without one) or an
// ErrorLevel (a levelled message on the command line or in a message box).
#include "krvibase_export.h"

#include "win/cstring.h"

#include <cstddef>

class AcDbCircle;
class AcDbCurve;
class AcDbLine;
class AcDbPolyline;
class AcDbRegion;
class AcDbSpline;
class AcGeCircArc3d;
class AcGeLinearEnt3d;
class AcGeLineSeg3d;
class AcGeMatrix2d;
class AcGeMatrix3d;
class AcGePlanarEnt;
class AcGePoint2d;
class AcGePoint3d;
class AcGeVector2d;
class AcGeVector3d;
class AcGiViewport;
struct resbuf;

// The level of a message. The remainder modulo 10 is the caption (1 hint,
// 2 warning, 3 error, 4 severe error, 5 program error); levels of 10 and
// above go to a message box, levels above 10 start the text on a new line.
// Severe and program errors end the computation after the message.
enum ErrorLevel : int {
  kKrvHint = 1,
  kKrvWarning = 2,
  kKrvError = 3,
  kKrvSevereError = 4,
  kKrvProgramError = 5,
  kKrvHintBox = 11,
  kKrvWarningBox = 12,
  kKrvErrorBox = 13,
  kKrvSevereErrorBox = 14,
  kKrvProgramErrorBox = 15,
};

class KRV_COStream;

// Print the collected text on the command line, with and without a line
// break, and empty the stream.
KRVIBASE_EXPORT KRV_COStream& endl(KRV_COStream& stream);
KRVIBASE_EXPORT KRV_COStream& kKrvOut(KRV_COStream& stream);

class KRVIBASE_EXPORT KRV_COStream {
public:
  KRV_COStream();

  KRV_COStream& operator<<(const wchar_t* text);
  KRV_COStream& operator<<(const CString& text);
  KRV_COStream& operator<<(const char* text);
  KRV_COStream& operator<<(short value);
  KRV_COStream& operator<<(int value);
  KRV_COStream& operator<<(long value);
  KRV_COStream& operator<<(unsigned int value);
  KRV_COStream& operator<<(unsigned long value);
  KRV_COStream& operator<<(unsigned long long value);
  KRV_COStream& operator<<(float value);
  KRV_COStream& operator<<(double value);
  KRV_COStream& operator<<(long double value);
  KRV_COStream& operator<<(wchar_t value);
  KRV_COStream& operator<<(const void* value);
  KRV_COStream& operator<<(const AcGePoint2d& value);
  KRV_COStream& operator<<(const AcGeVector2d& value);
  KRV_COStream& operator<<(const AcGePoint3d& value);
  KRV_COStream& operator<<(const AcGeVector3d& value);
  KRV_COStream& operator<<(const AcGeMatrix2d& value);
  KRV_COStream& operator<<(const AcGeMatrix3d& value);
  KRV_COStream& operator<<(const AcGeLineSeg3d& value);
  KRV_COStream& operator<<(const AcGeLinearEnt3d& value);
  KRV_COStream& operator<<(const AcGeCircArc3d& value);
  KRV_COStream& operator<<(const AcGePlanarEnt& value);
  KRV_COStream& operator<<(const AcDbCurve& value);
  KRV_COStream& operator<<(const AcDbLine& value);
  KRV_COStream& operator<<(const AcDbCircle& value);
  KRV_COStream& operator<<(const AcDbPolyline& value);
  KRV_COStream& operator<<(const AcDbSpline& value);
  KRV_COStream& operator<<(const AcDbRegion& value);
  KRV_COStream& operator<<(const AcGiViewport& value);
  KRV_COStream& operator<<(const resbuf* chain);
  KRV_COStream& operator<<(KRV_COStream& (*manipulator)(KRV_COStream&));
  KRV_COStream& operator<<(ErrorLevel level);

  // Frees the pending format and the collected text.
  void del();
  wchar_t* format() const { return m_pFormat; }
  const wchar_t* getStr() const { return m_pStr; }
  unsigned long long len() const { return m_len; }

  friend KRV_COStream& krvSetFormat(KRV_COStream& stream, const wchar_t* format);
  friend KRV_COStream& endl(KRV_COStream& stream);
  friend KRV_COStream& kKrvOut(KRV_COStream& stream);

private:
  KRV_COStream(const KRV_COStream&) {}
  KRV_COStream& operator=(const KRV_COStream&) { return *this; }

  void add();
  void outstr(const wchar_t* text);
  void setFormat(const wchar_t* format);
  // Formats one value with the pending format or the default into the
  // formatting buffer and appends it.
  template <typename... A>
  void put(const wchar_t* defaultFormat, const A&... values);
  void printdxf(const resbuf* rb);
  void printrb(const resbuf* chain);
  void printresvals(const resbuf* rb);
  // Takes the collected text away from the stream.
  void clearText();

  wchar_t m_buf[501];
  wchar_t* m_pStr;
  wchar_t* m_pFormat;
  unsigned long long m_len;
};

// Sets the format of the next value in the middle of a chain of insertions.
inline KRV_COStream& krvSetFormat(KRV_COStream& stream, const wchar_t* format)
{
  stream.setFormat(format);
  return stream;
}

// Shows a text as a levelled message; 0.
KRVIBASE_EXPORT int krv_beepDBX(const CString& text, unsigned short level);

// True when every component is finite.
KRVIBASE_EXPORT bool krvDBGChk(double value);
KRVIBASE_EXPORT bool krvDBGChk(float value);
KRVIBASE_EXPORT bool krvDBGChk(const AcGePoint2d& value);
KRVIBASE_EXPORT bool krvDBGChk(const AcGeVector2d& value);
KRVIBASE_EXPORT bool krvDBGChk(const AcGePoint3d& value);
KRVIBASE_EXPORT bool krvDBGChk(const AcGeVector3d& value);
KRVIBASE_EXPORT bool krvDBGChk(const AcGeMatrix2d& value);
KRVIBASE_EXPORT bool krvDBGChk(const AcGeMatrix3d& value);

KRVIBASE_EXPORT extern KRV_COStream krvBeep;
