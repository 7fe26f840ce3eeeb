/*
 * Collects message text piece by piece and sends it to the host's command line or a message box.
 * The value operators format into the fixed buffer m_buf, mostly through put, and add appends that
 * piece to the heap string m_pStr, whose length is m_len. A format given to setFormat serves the
 * next piece only. Nothing is shown until endl, kKrvOut or an ErrorLevel is streamed; each of
 * these also empties the text, and the ErrorLevel goes through krv_beepDBX, which puts a caption
 * in front. The krvDBGChk functions are independent tests for finite numbers.
 */
#include "krvostream.h"

#include "krv_basecheck.h"
#include "krv_basefuncs.h"
#include "krvibase_module.h"
#include "krvpolyline.h"

#include "ap/commandline.h"
#include "db/dbcircle.h"
#include "db/dbcurve.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbregion.h"
#include "db/dbspline.h"
#include "dbextents.h"
#include "filer/resbuf.h"
#include "ge/gearc3d.h"
#include "ge/gelent3d.h"
#include "ge/gelnsg3d.h"
#include "ge/gemat2d.h"
#include "ge/gemat3d.h"
#include "ge/geplanar.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"
#include "gi/giviewport.h"
#include "win/afxexcept.h"
#include "win/crt.h"
#include "win/messagebox.h"

#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

// One stream shared by its users: text that is not ended stays in it and comes out at the front of
// the next message.
KRV_COStream krvBeep;

namespace {

// Counts characters without the terminator, so the buffers filled with it need one more element.
constexpr std::size_t kPieceChars = 500;
// Longest text, in characters, that is passed on when a message is ended by an ErrorLevel.
constexpr std::size_t kLevelledChars = 660;
constexpr const char* kSrcOut = "base/dbx/src/krvacout";

}  // namespace

KRV_COStream::KRV_COStream() : m_pStr(nullptr), m_pFormat(nullptr), m_len(0) { m_buf[0] = L'\0'; }

// Appends m_buf to the text. If memory runs out, the piece is dropped and the text so far stays
// valid, because m_pStr is replaced only after realloc has succeeded.
void KRV_COStream::add()
{
  const std::size_t piece = std::wcslen(m_buf);
  // With "abc" stored and a piece "de", 3 + 2 + 1 = 6 characters are requested; the copy then
  // starts at index 3, over the old terminator, and brings its own.
  auto* grown = static_cast<wchar_t*>(std::realloc(m_pStr, (m_len + piece + 1) * sizeof(wchar_t)));
  if (grown) {
    if (m_len == 0) grown[0] = L'\0';
    std::wmemcpy(grown + m_len, m_buf, piece + 1);
    m_pStr = grown;
    m_len += piece;
  }
  // The format is used up here even if the piece could not be stored, so it cannot leak into a
  // later value of another type.
  std::free(m_pFormat);
  m_pFormat = nullptr;
}

// A pending format replaces the default one but receives the same values, so its specifiers must
// fit what the operator passes: an int for a short, a double for a float, two or three doubles for
// a point or vector.
template <typename... A>
void KRV_COStream::put(const wchar_t* defaultFormat, const A&... values)
{
  // A piece longer than the buffer is cut to its first 500 characters.
  plat::crt::swprintf(m_buf, kPieceChars + 1, m_pFormat ? m_pFormat : defaultFormat, values...);
  add();
}

// Null counts as an empty text. Even an empty piece passes through add, so it uses up a pending
// format.
void KRV_COStream::outstr(const wchar_t* text)
{
  // Zero-filled because wcsncpy writes no terminator when the text has 500 characters or more; the
  // last element then still ends the string.
  wchar_t local[kPieceChars + 1] = {};
  if (text) std::wcsncpy(local, text, kPieceChars);
  put(L"%s", static_cast<const wchar_t*>(local));
}

// Keeps its own copy, so the caller's string need not outlive the call. Null withdraws a pending
// format and restores the defaults.
void KRV_COStream::setFormat(const wchar_t* format)
{
  std::free(m_pFormat);
  m_pFormat = nullptr;
  if (!format) return;
  const std::size_t n = std::wcslen(format) + 1;
  m_pFormat = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
  KRV_BASE_CHECK(m_pFormat, "m_pFormat", kSrcOut, __LINE__);
  if (m_pFormat) std::wmemcpy(m_pFormat, format, n);
}

// Empties the text but keeps a pending format; del drops both. The length must return to 0
// together with the pointer, since add uses it as the write position.
void KRV_COStream::clearText()
{
  std::free(m_pStr);
  m_pStr = nullptr;
  m_len = 0;
}

void KRV_COStream::del()
{
  std::free(m_pFormat);
  m_pFormat = nullptr;
  clearText();
}

KRV_COStream& KRV_COStream::operator<<(const wchar_t* text)
{
  outstr(text);
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(const CString& text)
{
  outstr(text.GetString());
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(const char* text)
{
  const CString wide(text);
  outstr(wide.GetString());
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(short value)
{
  put(L"%d", static_cast<int>(value));
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(int value)
{
  put(L"%d", value);
  return *this;
}
// Narrowed to int to match %d, so that the argument has the size the specifier expects.
KRV_COStream& KRV_COStream::operator<<(long value)
{
  put(L"%d", static_cast<int>(value));
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(unsigned int value)
{
  put(L"%u", value);
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(unsigned long value)
{
  put(L"%u", static_cast<unsigned int>(value));
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(unsigned long long value)
{
  put(L"%llu", value);
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(float value)
{
  put(L"%f", static_cast<double>(value));
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(double value)
{
  put(L"%f", value);
  return *this;
}
// Converted to double because %f expects one; a long double would need %Lf.
KRV_COStream& KRV_COStream::operator<<(long double value)
{
  put(L"%f", static_cast<double>(value));
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(wchar_t value)
{
  put(L"%c", value);
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(const void* value)
{
  put(L"0x%p", value);
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(const AcGePoint2d& v)
{
  put(L"X: %f Y: %f", v.x, v.y);
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(const AcGeVector2d& v)
{
  put(L"X: %f Y: %f", v.x, v.y);
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(const AcGePoint3d& v)
{
  put(L"X: %f Y: %f Z: %f", v.x, v.y, v.z);
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(const AcGeVector3d& v)
{
  put(L"X: %f Y: %f Z: %f", v.x, v.y, v.z);
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(const AcGeMatrix2d& m)
{
  const auto& e = m.entry;
  put(L"%f %f Tx: %f\n%f %f Ty: %f\n%f %f     %f\n", e[0][0], e[0][1], e[0][2], e[1][0], e[1][1], e[1][2], e[2][0],
      e[2][1], e[2][2]);
  return *this;
}
// The whole matrix is one piece: a pending format would have to serve all 16 values, and the limit
// of 500 characters applies to the complete text rather than to a row.
KRV_COStream& KRV_COStream::operator<<(const AcGeMatrix3d& m)
{
  const auto& e = m.entry;
  put(L"%f %f %f Tx: %f\n%f %f %f Ty: %f\n%f %f %f Tz: %f\n%f %f %f     %f\n", e[0][0], e[0][1], e[0][2], e[0][3],
      e[1][0], e[1][1], e[1][2], e[1][3], e[2][0], e[2][1], e[2][2], e[2][3], e[3][0], e[3][1], e[3][2], e[3][3]);
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(const AcGeLineSeg3d& seg)
{
  const AcGePoint3d a = seg.startPoint(), b = seg.endPoint();
  put(L"LineSeg pt1 %f %f %f \n        pt2 %f %f %f ", a.x, a.y, a.z, b.x, b.y, b.z);
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(const AcGeLinearEnt3d& line)
{
  const AcGePoint3d p = line.pointOnLine();
  const AcGeVector3d d = line.direction();
  put(L"LinearEnt ptOnLine %f %f %f \n          vecDir   %f %f %f ", p.x, p.y, p.z, d.x, d.y, d.z);
  return *this;
}
// The point labelled pt(.5) is the one at curve parameter 0.5, while ptMid is the centre of the
// arc. Winkel1 and Winkel2 are the start and end angles as the arc returns them.
KRV_COStream& KRV_COStream::operator<<(const AcGeCircArc3d& arc)
{
  const AcGePoint3d s = arc.startPoint(), e = arc.endPoint(), h = arc.evalPoint(0.5), c = arc.center();
  const AcGeVector3d n = arc.normal(), r = arc.refVec();
  put(L"Arc ptStart %f %f %f \n    ptEnd   %f %f %f \n    pt(.5)  %f %f %f \n    ptMid   %f %f %f \n    normal  %f "
      L"%f %f \n    vecRef  %f %f %f \n    Radius  %f \n    Winkel1 %f \n    Winkel2 %f \n",
      s.x, s.y, s.z, e.x, e.y, e.z, h.x, h.y, h.z, c.x, c.y, c.z, n.x, n.y, n.z, r.x, r.y, r.z, arc.radius(),
      arc.startAng(), arc.endAng());
  return *this;
}
// Built from several pieces, so a format set beforehand would go to the title text and not to the
// coordinates.
KRV_COStream& KRV_COStream::operator<<(const AcGePlanarEnt& plane)
{
  *this << L"AcGePlanarEnt \n" << L"pointOnPlane : " << plane.pointOnPlane() << L"\n" << L"normal : "
        << plane.normal();
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(const AcDbCurve& curve)
{
  AcGePoint3d s, e;
  curve.getStartPoint(s);
  curve.getEndPoint(e);
  AcDbExtents ext;
  // Only eInvalidExtents counts as having no extents. In that case the two corner points are
  // printed as the origin, and the yes or no in front tells this apart from real zeros.
  const bool hasExtents = curve.getGeomExtents(ext) != Acad::eInvalidExtents;
  const AcGePoint3d lo = hasExtents ? ext.minPoint() : AcGePoint3d();
  const AcGePoint3d hi = hasExtents ? ext.maxPoint() : AcGePoint3d();
  put(L"Curve pt1 %f %f %f \n      pt2 %f %f %f \nExtents available: %s \nExtents %f %f %f\n        %f %f "
      L"%f\nClosed   : %s \nPeriodic : %s",
      s.x, s.y, s.z, e.x, e.y, e.z, hasExtents ? L"yes" : L"no", lo.x, lo.y, lo.z, hi.x, hi.y, hi.z,
      curve.isClosed() ? L"yes" : L"no", curve.isPeriodic() ? L"yes" : L"no");
  return *this;
}
KRV_COStream& KRV_COStream::operator<<(const AcDbLine& line)
{
  const AcGePoint3d a = line.startPoint(), b = line.endPoint();
  const AcGeVector3d n = line.normal();
  put(L"Line pt1 %f %f %f \n     pt2 %f %f %f \nnormal() %f %f %f ", a.x, a.y, a.z, b.x, b.y, b.z, n.x, n.y, n.z);
  return *this;
}

KRV_COStream& KRV_COStream::operator<<(const AcDbCircle& circle)
{
  double area = 0.0;
  circle.getArea(area);
  *this << L"AcDbCircle \n" << L"CenterPoint : " << circle.center() << L"\n" << L"Radius : " << circle.radius()
        << L"\n" << L"Normal : " << circle.normal() << L"\n" << L"Area : " << area << L"\n";
  return *this;
}

// Prints the general properties, then for each segment its type, bulge and start vertex, and for
// an open polyline the vertex at its end.
KRV_COStream& KRV_COStream::operator<<(const AcDbPolyline& pline)
{
  auto yesNo = [](bool b) { return b ? L"JA" : L"NEIN"; };
  const AcGeVector3d n = pline.normal();
  put(L"Polyline:\nisClosed %s isOnlyLines %s hasPlinegen %s elevation %f thickness %f\nnormal    %f %f %f \n",
      yesNo(pline.isClosed()), yesNo(pline.isOnlyLines()), yesNo(pline.hasPlinegen()), pline.elevation(),
      pline.thickness(), n.x, n.y, n.z);
  // A closed polyline has as many segments as vertices, an open one has one less: 4 vertices give
  // 4 or 3. The cast to int comes before the subtraction, so that an open polyline without
  // vertices gives -1 instead of wrapping round.
  const int segments = static_cast<int>(pline.numVerts()) - (pline.isClosed() ? 0 : 1);
  // Indexed by the value of segType, so the order must follow that enumeration; a value outside 0
  // to 4 is shown as "Leer".
  static const wchar_t* const kTypeNames[] = {L"Linie", L"Bogen", L"Zusammenfallend", L"Punkt", L"Leer"};
  for (int i = 0; i < segments; ++i) {
    const auto index = static_cast<unsigned int>(i);
    double bulge = 0.0;
    AcGePoint3d p;
    krv::base::statusCheck(pline.getBulgeAt(index, bulge), kSrcOut, __LINE__);
    krv::base::statusCheck(pline.getPointAt(index, p), kSrcOut, __LINE__);
    const int type = static_cast<int>(pline.segType(index));
    put(L"Segment %d: %s Bulge : %f\nVertex      %f %f %f\n", i,
        type >= 0 && type <= 4 ? kTypeNames[type] : L"Leer", bulge, p.x, p.y, p.z);
  }
  // In an open polyline the index segments is that of the last vertex, which starts no segment. A
  // single vertex gives segments = 0 and is printed here alone; with no vertices the value is -1
  // and nothing is read.
  if (!pline.isClosed() && segments >= 0) {
    AcGePoint3d p;
    krv::base::statusCheck(pline.getPointAt(static_cast<unsigned int>(segments), p), kSrcOut, __LINE__);
    put(L"Last Vertex %f %f %f", p.x, p.y, p.z);
  }
  return *this;
}

namespace {

// One line of a list, cut like every formatted piece.
template <typename... A>
void appendLine(std::wstring& list, const wchar_t* format, const A&... values)
{
  // Holds 500 characters and the terminator. The finished list is later streamed as one piece, so
  // the same limit applies again to the list as a whole.
  wchar_t line[501];
  plat::crt::swprintf(line, 501, format, values...);
  list += line;
}

}  // namespace

KRV_COStream& KRV_COStream::operator<<(const AcDbRegion& region)
{
  double perimeter = 0.0, area = 0.0;
  region.getPerimeter(perimeter);
  region.getArea(area);
  *this << L"AcDbRegion \n" << L"Perimeter : " << perimeter << L"\n" << L"Area : " << area << L"\n";

  AcGeVector3d normal;
  // The normal must be known before the axes below can be derived from it.
  krv::base::statusCheck(region.getNormal(normal), kSrcOut, __LINE__);
  *this << L"vecNormal : " << normal << L"\n";
  AcGePlane plane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  krv::base::statusCheck(region.getPlane(plane, planarity), kSrcOut, __LINE__);
  *this << L"regionPlane : " << static_cast<const AcGePlanarEnt&>(plane) << L"\n";
  *this << L"isNull : " << (region.isNull() ? L"TRUE" : L"FALSE") << L"\n";

  // getAreaProp needs a coordinate system lying in the region's plane: the origin is a point of
  // that plane, and normal x xAxis completes a right-handed system. With normal (0,0,1) and xAxis
  // (1,0,0), yAxis is (0,1,0). The centroid and the extents are 2D points in this system, which is
  // why origin and axes are printed with them.
  const AcGePoint3d origin = plane.pointOnPlane();
  const AcGeVector3d xAxis = krv_GetArbitraryXAxis(normal);
  const AcGeVector3d yAxis = normal.crossProduct(xAxis);
  AcGePoint2d centroid, extentsLow, extentsHigh;
  double momInertia[2] = {0.0, 0.0}, prodInertia = 0.0, prinMoments[2] = {0.0, 0.0}, radiiGyration[2] = {0.0, 0.0};
  AcGeVector2d prinAxes[2];
  krv::base::statusCheck(region.getAreaProp(origin, xAxis, yAxis, perimeter, area, centroid, momInertia, prodInertia,
                                            prinMoments, prinAxes, radiiGyration, extentsLow, extentsHigh),
                         kSrcOut, __LINE__);
  *this << L"Origin : " << origin << L"\n" << L"xAxis : " << xAxis << L"\n" << L"yAxis : " << yAxis << L"\n";
  *this << L"centroid : " << centroid << L"\n";
  *this << L"momInertia[0] : " << momInertia[0] << L"\n" << L"momInertia[1] : " << momInertia[1] << L"\n";
  *this << L"prodInertia : " << prodInertia << L"\n";
  *this << L"prinMoments[0] : " << prinMoments[0] << L"\n" << L"prinMoments[1] : " << prinMoments[1] << L"\n";
  *this << L"prinAxes[0] : " << prinAxes[0] << L"\n" << L"prinAxes[1] : " << prinAxes[1] << L"\n";
  *this << L"radiiGyration[0] : " << radiiGyration[0] << L"\n" << L"radiiGyration[1] : " << radiiGyration[1]
        << L"\n";
  *this << L"extentsLow : " << extentsLow << L"\n" << L"extentsHigh : " << extentsHigh << L"\n";
  return *this;
}

KRV_COStream& KRV_COStream::operator<<(const AcDbSpline& spline)
{
  auto yesNo = [](bool b) { return b ? L"yes" : L"no"; };
  int degree = 0;
  Adesk::Boolean rational = false, closed = false, periodic = false;
  AcGePoint3dArray controlPoints;
  AcGeDoubleArray knots, weights;
  double controlTol = 0.0, knotTol = 0.0;
  krv::base::statusCheck(
      spline.getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlTol, knotTol),
      kSrcOut, __LINE__);

  *this << L"Spline degree " << degree << L" \n";
  *this << L"fit tolerance : ";
  // The format lasts for one piece, so it is set again before each tolerance, and only after the
  // label has been streamed; otherwise the label would use it up.
  krvSetFormat(*this, L"%.12f") << spline.fitTolerance() << L" \n";
  *this << L"hasFitData : " << yesNo(spline.hasFitData()) << L" \n";
  *this << L"isNull     : " << yesNo(spline.isNull()) << L" \n";
  *this << L"isRational : " << yesNo(spline.isRational()) << L" \n";
  *this << L"control point tolerance : ";
  krvSetFormat(*this, L"%.12f") << controlTol << L" \n";
  *this << L"knot tolerance          : ";
  krvSetFormat(*this, L"%.12f") << knotTol << L" \n";

  // Reused for the four lists that follow. Each is built first so that its count and heading can
  // be streamed ahead of it.
  std::wstring list;
  for (int i = 0; i < controlPoints.length(); ++i)
    appendLine(list, L"   ( %d) pt %f %f %f \n                     weight %f \n", i, controlPoints[i].x,
               controlPoints[i].y, controlPoints[i].z, spline.weightAt(i));
  *this << controlPoints.length() << L" control points: \n" << list.c_str() << L" \n";

  list.clear();
  const int fitCount = spline.numFitPoints();
  for (int i = 0; i < fitCount; ++i) {
    AcGePoint3d p;
    // A fit point that cannot be read is left out of the list, while the heading still gives the
    // full count.
    if (spline.getFitPointAt(i, p) == Acad::eOk) appendLine(list, L"   ( %d) pt %f %f %f \n", i, p.x, p.y, p.z);
  }
  *this << fitCount << L" fit points: \n" << list.c_str() << L" \n";

  list.clear();
  // A line for a one-digit index and a value such as 0.000000 takes 18 characters, for a two-digit
  // index 19. With such values the limit of 500 holds the whole lines of knots 0 to 25, as 10 * 18
  // + 16 * 19 = 484.
  for (int i = 0; i < knots.length(); ++i) appendLine(list, L"  ( %d ) %f \n", i, knots[i]);
  *this << knots.length() << L" knots: \n" << list.c_str() << L" \n";

  list.clear();
  for (int i = 0; i < weights.length(); ++i) appendLine(list, L"  ( %d ) %f \n", i, weights[i]);
  *this << weights.length() << L" weights: \n" << list.c_str() << L" \n";

  AcDbExtents ext;
  // As with curves, only eInvalidExtents means that there are none, and zeros are then printed.
  const bool hasExtents = spline.getGeomExtents(ext) != Acad::eInvalidExtents;
  const AcGePoint3d lo = hasExtents ? ext.minPoint() : AcGePoint3d();
  const AcGePoint3d hi = hasExtents ? ext.maxPoint() : AcGePoint3d();
  *this << L"Extents available: " << yesNo(hasExtents) << L" \n" << L"Extents " << lo.x << L" " << lo.y << L" "
        << lo.z << L"\n" << L"        " << hi.x << L" " << hi.y << L" " << hi.z << L"\n";
  return *this;
}

// The one matrix m and the points p and v are refilled by successive calls, so each has to be
// streamed before the next call overwrites it.
KRV_COStream& KRV_COStream::operator<<(const AcGiViewport& vp)
{
  AcGeMatrix3d m;
  vp.getModelToEyeTransform(m);
  *this << L"\nModelToEyeTransform\n" << m;
  vp.getEyeToModelTransform(m);
  *this << L"\nEyeToModelTransform\n" << m;
  vp.getWorldToEyeTransform(m);
  *this << L"\nWorldToEyeTransform\n" << m;
  vp.getEyeToWorldTransform(m);
  *this << L"\nEyeToWorldTransform\n" << m;
  *this << L"\nisPerspective ";
  // Passed to put as an int so that the flag appears as a number, whatever type the Boolean has.
  put(L"%d", static_cast<int>(vp.isPerspective()));
  AcGePoint3d p;
  AcGeVector3d v;
  vp.getCameraLocation(p);
  *this << L"\nCameraLocation " << p;
  vp.getCameraTarget(p);
  *this << L"\nCameraTarget " << p;
  vp.getCameraUpVector(v);
  *this << L"\nCameraUpVector " << v;
  *this << L"\nviewportId ";
  put(L"%u", static_cast<unsigned int>(vp.viewportId()));
  *this << L"\nacadWindowId ";
  put(L"%d", static_cast<int>(vp.acadWindowId()));
  AcGePoint2d lowerLeft, upperRight;
  vp.getViewportDcCorners(lowerLeft, upperRight);
  *this << L"\nViewportDcCorners:" << L"\nlower_left " << lowerLeft << L"\nupper_right " << upperRight;
  Adesk::Boolean clipFront = false, clipBack = false;
  double front = 0.0, back = 0.0;
  // The clip flags and distances are printed only if the viewport reports them; otherwise a line
  // says that there are none.
  if (vp.getFrontAndBackClipValues(clipFront, clipBack, front, back)) {
    *this << L"\nFrontAndBackClipValues:" << L"\nclip_front ";
    put(L"%d", static_cast<int>(clipFront));
    *this << L"\nclip_back ";
    put(L"%d", static_cast<int>(clipBack));
    *this << L"\nfront ";
    put(L"%f", front);
    *this << L"\nback ";
    put(L"%f", back);
  } else {
    *this << L"\nNo FrontAndBackClipValues";
  }
  *this << L"\nlinetypeScaleMultiplier ";
  put(L"%f", vp.linetypeScaleMultiplier());
  *this << L"\nlinetypeGenerationCriteria ";
  put(L"%f", vp.linetypeGenerationCriteria());
  *this << L"\nviewDir " << vp.viewDir() << L"\nEnd of viewport Object" << L"\n";
  return *this;
}

// ------------------------------------------------------------ result buffers

namespace {

// The value of a result buffer is a union, so the type code must show that it holds a string
// before the pointer is tested.
bool holdsText(const resbuf* rb)
{
  return plat::resbufValueKind(rb->restype) == plat::ResbufValueKind::String && rb->resval.rstring;
}

}  // namespace

// Prints one buffer whose restype is a DXF group code. The code range decides which union member
// is read; a code in none of the ranges prints only its number and "Unknown type".
void KRV_COStream::printdxf(const resbuf* rb)
{
  const int c = rb->restype;
  // Extended-data codes are mapped to the ordinary code with the same last digits for choosing the
  // branch, while the output keeps the real code: 1040 with the value 2.5 is treated as 40 and
  // gives "(1040 . 2.50)".
  const int k = c >= 1000 ? c - 1000 : c;
  if ((k >= 0 && k <= 9) || k == 100 || k == 410 || k == 999 || k == -3) {
    // An extended-data binary chunk sits among the text codes; only real
    // text is printed as such.
    if (holdsText(rb))
      plat::crt::swprintf(m_buf, kPieceChars + 1, L"(%d . \"%s\")", c, rb->resval.rstring);
    else
      plat::crt::swprintf(m_buf, kPieceChars + 1, L"(%d . Unknown type)", c);
  } else if ((k >= 10 && k <= 19) || (k >= 210 && k <= 239)) {
    // Points are written without the dot that separates code and value in the other forms, as in
    // "(10 1.00 2.00 0.00)".
    plat::crt::swprintf(m_buf, kPieceChars + 1, L"(%d %0.2f %0.2f %0.2f)", c, rb->resval.rpoint[0],
                            rb->resval.rpoint[1], rb->resval.rpoint[2]);
  } else if (k >= 20 && k <= 59) {
    plat::crt::swprintf(m_buf, kPieceChars + 1, L"(%d . %0.2f)", c, rb->resval.rreal);
  } else if (k >= 60 && k <= 79) {
    plat::crt::swprintf(m_buf, kPieceChars + 1, L"(%d . %d)", c, static_cast<int>(rb->resval.rint));
  } else if (k == -1) {
    plat::crt::swprintf(m_buf, kPieceChars + 1, L"(%d . <Entity name: %8lx>)", c,
                            static_cast<unsigned long>(rb->resval.rlname[0]));
  } else {
    plat::crt::swprintf(m_buf, kPieceChars + 1, L"(%d . Unknown type)", c);
  }
  add();
}

// Prints one buffer whose restype is a result type. The type tells which union member is valid, so
// a new case must read the member that belongs to it. The known types end in a space, which
// separates the values of a chain.
void KRV_COStream::printresvals(const resbuf* rb)
{
  wchar_t* b = m_buf;
  const std::size_t cap = kPieceChars + 1;
  const ads_u_val& v = rb->resval;
  switch (rb->restype) {
  case RTNONE: plat::crt::swprintf(b, cap, L"RTNONE "); break;
  case RTREAL:
  case RTANG:
  case RTORINT: plat::crt::swprintf(b, cap, L"%0.2f ", v.rreal); break;
  case RTPOINT: plat::crt::swprintf(b, cap, L"(%0.2f %0.2f) ", v.rpoint[0], v.rpoint[1]); break;
  case RTSHORT: plat::crt::swprintf(b, cap, L"%d ", static_cast<int>(v.rint)); break;
  // A null string is printed as an empty one in quotes.
  case RTSTR: plat::crt::swprintf(b, cap, L"\"%s\" ", v.rstring ? v.rstring : L""); break;
  case RTENAME: plat::crt::swprintf(b, cap, L"<Entity name: 0x%08lx> ", static_cast<unsigned long>(v.rlname[0])); break;
  case RTPICKS: plat::crt::swprintf(b, cap, L"<Selection set: %ld> ", static_cast<long>(v.rlname[0])); break;
  case RT3DPOINT: plat::crt::swprintf(b, cap, L"(%0.2f %0.2f %0.2f) ", v.rpoint[0], v.rpoint[1], v.rpoint[2]); break;
  case RTLONG: plat::crt::swprintf(b, cap, L"%ld ", static_cast<long>(v.rlong)); break;
  case RTVOID: plat::crt::swprintf(b, cap, L"RTVOID "); break;
  case RTLB: plat::crt::swprintf(b, cap, L"( "); break;
  case RTLE: plat::crt::swprintf(b, cap, L") "); break;
  case RTDOTE: plat::crt::swprintf(b, cap, L". "); break;
  case RTNIL: plat::crt::swprintf(b, cap, L"nil "); break;
  case RTDXF0: plat::crt::swprintf(b, cap, L"RTDXF0 "); break;
  case RTT: plat::crt::swprintf(b, cap, L"T "); break;
  default: plat::crt::swprintf(b, cap, L"Unknown type: %d", static_cast<int>(rb->restype)); break;
  }
  add();
}

// Walks the chain by rbnext and only reads it; the caller keeps ownership. Null prints nothing.
// Each buffer is a piece of its own, so the limit of 500 characters applies per buffer and not to
// the chain.
void KRV_COStream::printrb(const resbuf* chain)
{
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    // Result types begin at RTNONE (5000), so a smaller restype is a DXF group code.
    if (rb->restype < RTNONE)
      printdxf(rb);
    else
      printresvals(rb);
  }
}

KRV_COStream& KRV_COStream::operator<<(const resbuf* chain)
{
  printrb(chain);
  return *this;
}

// ------------------------------------------------------------ ending a message

KRV_COStream& KRV_COStream::operator<<(KRV_COStream& (*manipulator)(KRV_COStream&)) { return manipulator(*this); }

// The line break is added as a piece, so it also uses up a format that is still pending.
KRV_COStream& endl(KRV_COStream& stream)
{
  stream.outstr(L"\n");
  // Printed through "%s" so that a percent sign within the message is not taken as a format
  // specifier.
  if (stream.m_pStr) acutPrintf(L"%s", stream.m_pStr);
  stream.clearText();
  return stream;
}

// Ends a message without a line break, so that the next output continues on the same line; an
// empty stream prints nothing.
KRV_COStream& kKrvOut(KRV_COStream& stream)
{
  if (stream.m_pStr) acutPrintf(L"%s", stream.m_pStr);
  stream.clearText();
  return stream;
}

KRV_COStream& KRV_COStream::operator<<(ErrorLevel level)
{
  // Without text the level has no effect: no caption is shown and krv_beepDBX is not called,
  // whatever the level.
  if (!m_pStr || m_len == 0) return *this;
  // Copied before clearText frees the buffer. The stream is emptied before the call because
  // krv_beepDBX may throw or reach error_exit, and the text must not turn up again in the next
  // message.
  const CString text(m_pStr, static_cast<int>(m_len < kLevelledChars ? m_len : kLevelledChars));
  clearText();
  krv_beepDBX(text, static_cast<unsigned short>(static_cast<int>(level) & 0xFFFF));
  return *this;
}

// The last digit of level selects the caption, from 1 for a hint to 5 for a program error; a level
// above 10 goes to a message box and one below 10 to the command line. With the English captions,
// level 2 and the text "abc" print a line break and "+++ WARNING: abc"; level 12 shows the same in
// a box, with "abc" on a line of its own.
int krv_beepDBX(const CString& text, unsigned short level)
{
  struct Caption {
    int id;
    const wchar_t* german;
  };
  static const Caption kCaptions[5] = {
      {14, L"HINWEIS"}, {15, L"WARNUNG"}, {16, L"FEHLER"}, {17, L"SCHWERER FEHLER"}, {18, L"PROGRAMMFEHLER"}};
  CString captions[5];
  // The German texts serve only as a fallback when the string cannot be loaded from the module.
  for (int i = 0; i < 5; ++i) captions[i] = krv_loadResString(kCaptions[i].id, CString(kCaptions[i].german));

  const int index = level % 10;
  // Rejects levels ending in 0 or in 6 to 9, such as 10 or 26, before anything is shown. It also
  // keeps index - 1 within the five captions, and leaves no level equal to 10 for the comparisons
  // below.
  if (index < 1 || index > 5) AfxThrowInvalidArgException();

  std::wstring message;
  if (level < 10) message += L'\n';
  // The number of plus signs grows with the severity: two for a hint, six for a program error.
  message.append(static_cast<std::size_t>(index + 1), L'+');
  message += L' ';
  message += captions[index - 1].GetString();
  message += L": ";
  if (level > 10) message += L'\n';
  const wchar_t* body = text.GetString();
  // Drops one leading line break of the text, so that the body follows the caption, or the break
  // already added for the box, without an empty line.
  if (body[0] == L'\n') ++body;
  message += body;

  if (level < 10)
    acutPrintf(L"%s", message.c_str());
  else
    AfxMessageBox(message.c_str(), MB_OK, 0);
  // Captions 4 and 5, thus levels such as 4, 5, 14 and 15, call error_exit(1), but only after the
  // message has been shown.
  if (index > 3) error_exit(1);
  return 0;
}

// ------------------------------------------------------------ finiteness

bool krvDBGChk(double value) { return value >= -DBL_MAX && value <= DBL_MAX; }
// A NaN fails both comparisons and an infinity lies beyond the largest finite value, so both give
// false; the double test works the same way, and the point, vector and matrix forms build on it.
bool krvDBGChk(float value) { return value >= -FLT_MAX && value <= FLT_MAX; }
bool krvDBGChk(const AcGePoint2d& v) { return krvDBGChk(v.x) && krvDBGChk(v.y); }
bool krvDBGChk(const AcGeVector2d& v) { return krvDBGChk(v.x) && krvDBGChk(v.y); }
bool krvDBGChk(const AcGePoint3d& v) { return krvDBGChk(v.x) && krvDBGChk(v.y) && krvDBGChk(v.z); }
bool krvDBGChk(const AcGeVector3d& v) { return krvDBGChk(v.x) && krvDBGChk(v.y) && krvDBGChk(v.z); }
// Tests the whole array, bottom row included, and stops at the first entry that is not finite.
bool krvDBGChk(const AcGeMatrix2d& m)
{
  for (const auto& row : m.entry)
    for (double e : row)
      if (!krvDBGChk(e)) return false;
  return true;
}
bool krvDBGChk(const AcGeMatrix3d& m)
{
  for (const auto& row : m.entry)
    for (double e : row)
      if (!krvDBGChk(e)) return false;
  return true;
}
