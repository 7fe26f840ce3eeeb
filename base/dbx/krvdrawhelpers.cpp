/*
 * Draws polylines segment by segment, builds the matrix from model space to a paper space
 * viewport, finds the colour that hides what lies behind, and translates linetype names. Both
 * polyline entries run through one drawer and differ in the positions they report and in how they
 * treat an arc that cannot be fetched. The mask colour is searched for in a fixed order: the kind
 * of draw object, plotting, the host's colour settings, then the window's brush. A few small
 * geometry functions stand on their own.
 */
#include "krvdrawhelpers.h"
#include "krvpolyline.h"

#include "ap/settings.h"

#include "KRV_CGiWorldDraw.h"
#include "krv_basecheck.h"
#include "krvibase_module.h"

#include "ap/colorsettings.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbpline.h"
#include "db/dbviewport.h"
#include "ge/gearc3d.h"
#include "ge/gelnsg3d.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "gi/gicontext.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "rx/rxclass.h"
#include "win/gdi.h"
#include "win/logbrush.h"
#include "win/window.h"

#include <cmath>
#include <cwchar>

using krv::base::kSrcLibDbx;
using krv::base::raiseAssert;
using krv::base::statusCheck;

namespace {

// Where the two polyline drawers report.
struct PlineLines {
  int lineSeg, arcSeg, bulge, badSegment;
  bool skipFailedArc;
};
constexpr PlineLines kWorldLines{1386, 1392, 1393, 1406, false};
// An arc that cannot be fetched is left out silently here, while the world drawer has its status
// checked. The -1 is never reported, because skipFailedArc bypasses that check.
constexpr PlineLines kViewportLines{1447, -1, 1456, 1469, true};

void drawPline(AcGiGeometry& geometry, AcGiSubEntityTraits& traits, const AcDbPolyline& polyline, int marker,
               const PlineLines& lines)
{
  const unsigned int verts = polyline.numVerts();
  if (verts == 0) return;
  const unsigned int segments = polyline.isClosed() ? verts : verts - 1;
  const krvSpaceVertices vertices(polyline);
  const auto spaceVertex = [&](unsigned int index) {
    AcGePoint3d point;
    vertices.at(index, point);
    return point;
  };
  // The end of a straight segment is where the next one starts: each
  // vertex is placed in space once for a run of straight segments.
  AcGePoint3d points[2];
  bool startKnown = false;
  for (unsigned int i = 0; i < segments; ++i) {
    // A segment uses up its marker even if it draws nothing, so the numbers stay in step with the
    // segment index: with a first marker of 5, segment 2 gets 7. A marker of -1 sets none.
    if (marker != -1) traits.setSelectionMarker(marker++);
    double bulge = 0.0;
    // Without bulge a segment between two or more vertices is straight.
    const AcDbPolyline::SegType type =
        verts > 1 && polyline.getBulgeAt(i, bulge) == Acad::eOk && bulge == 0.0 ? AcDbPolyline::kLine
                                                                                 : polyline.segType(i);
    switch (type) {
    case AcDbPolyline::kLine:
    case AcDbPolyline::kCoincident: {
      if (!startKnown) points[0] = spaceVertex(i);
      points[1] = spaceVertex((i + 1) % verts);
      geometry.polyline(2, points, nullptr, -1);
      points[0] = points[1];
      startKnown = true;
      // Skips the reset after the switch. The other kinds need it, because after them points[0] is
      // not the start of the next segment.
      continue;
    }
    case AcDbPolyline::kPoint: {
      AcGeLineSeg3d seg;
      statusCheck(polyline.getLineSegAt(i, seg), kSrcLibDbx, lines.lineSeg);
      const AcGePoint3d ends[2] = {seg.startPoint(), seg.endPoint()};
      geometry.polyline(2, ends, nullptr, -1);
      break;
    }
    case AcDbPolyline::kArc: {
      AcGeCircArc3d arc;
      const Acad::ErrorStatus es = polyline.getArcSegAt(i, arc);
      if (lines.skipFailedArc) {
        if (es != Acad::eOk) break;
      } else {
        statusCheck(es, kSrcLibDbx, lines.arcSeg);
      }
      statusCheck(polyline.getBulgeAt(i, bulge), kSrcLibDbx, lines.bulge);
      // The sweep is made about the polyline's normal, so a segment with negative bulge has to
      // start from the arc's end point.
      const AcGeVector3d start = (bulge > 0.0 ? arc.startPoint() : arc.endPoint()) - arc.center();
      geometry.circularArc(arc.center(), arc.radius(), polyline.normal(), start, arc.endAng() - arc.startAng(),
                           kAcGiArcSimple);
      break;
    }
    default:
      raiseAssert("0", kSrcLibDbx, lines.badSegment);
      break;
    }
    startKnown = false;
  }
}

bool isRecordingDraw(const AcGiCommonDraw* draw)
{
  return draw->isKindOf(KRV_CGiWorldDraw::desc()) || draw->isKindOf(KRV_CGiViewportDraw::desc());
}

AcCmColor fromColorRef(COLORREF ref)
{
  AcCmColor color;
  color.setRGB(GetRValue(ref), GetGValue(ref), GetBValue(ref));
  return color;
}

struct LinetypeRow {
  const wchar_t* german;
  int resource;
  const wchar_t* global;
  const wchar_t* own;  // null: the own name stays
};

const LinetypeRow kLinetypes[] = {
    {L"AUSGEZOGEN", 40, L"CONTINUOUS", nullptr},
    {L"STRICHLINIE", 41, L"DASHED", L"KRV_STRICHLINIE"},
    {L"VERDECKT", 42, L"HIDDEN", L"KRV_VERDECKT"},
    {L"MITTE", 43, L"CENTER", L"KRV_MITTE"},
    {L"PHANTOM", 44, L"PHANTOM", L"KRV_PHANTOM"},
    {L"PUNKT", 45, L"DOT", L"KRV_PUNKT"},
    {L"STRICHPUNKT", 46, L"DASHDOT", L"KRV_STRICHPUNKT"},
    {L"RAND", 47, L"BORDER", L"KRV_RAND"},
    {L"GETRENNT", 48, L"DIVIDE", L"KRV_GETRENNT"},
};

}  // namespace

int krv_wdPline(AcGiWorldDraw* wd, const AcDbPolyline& polyline, int firstMarker)
{
  if (!wd) {
    raiseAssert("wd && &polyline", kSrcLibDbx, 1363);
    return 1;
  }
  drawPline(wd->geometry(), wd->subEntityTraits(), polyline, firstMarker, kWorldLines);
  return 1;
}

int krv_vpdPline(AcGiViewportDraw* vpd, const AcDbPolyline& polyline, int firstMarker)
{
  if (!vpd) {
    raiseAssert("vpd && &polyline", kSrcLibDbx, 1424);
    return 1;
  }
  drawPline(vpd->geometry(), vpd->subEntityTraits(), polyline, firstMarker, kViewportLines);
  return 1;
}

void modelspace2paperspace(const AcDbViewport* pViewport, AcGeMatrix3d& matrix)
{
  const AcGeVector3d d = pViewport->viewDirection();
  const AcGePoint2d centre = pViewport->viewCenter();
  const AcGePoint3d target = pViewport->viewTarget();
  const double twist = pViewport->twistAngle();
  const AcGePoint3d paperCentre = pViewport->centerPoint();
  const double viewHeight = pViewport->viewHeight();
  const double height = pViewport->height();
  const double width = pViewport->width();
  const double lens = pViewport->lensLength();

  AcGeVector3d zAxis = d.normal();
  // This product vanishes when the view looks straight along Z. The axes are then set by hand;
  // seen from below, X is reversed together with Z so that the system stays right-handed.
  AcGeVector3d xAxis = AcGeVector3d::kZAxis.crossProduct(d);
  AcGeVector3d yAxis;
  if (xAxis.isZeroLength()) {
    if (zAxis.z < 0.0) {
      xAxis = -AcGeVector3d::kXAxis;
      yAxis = AcGeVector3d::kYAxis;
      zAxis = -AcGeVector3d::kZAxis;
    } else {
      xAxis = AcGeVector3d::kXAxis;
      yAxis = AcGeVector3d::kYAxis;
      zAxis = AcGeVector3d::kZAxis;
    }
  } else {
    xAxis.normalize();
    yAxis = zAxis.crossProduct(xAxis);
  }

  // Maps paper to view coordinates. Its inverse, used below, scales by height / viewHeight and
  // moves to the paper centre: with a view height of 100 in a viewport 10 high, a point 20 from
  // the view centre lands 2 from the paper centre.
  const AcGeMatrix3d paper = AcGeMatrix3d::translation(AcGePoint3d::kOrigin - paperCentre) *
                             AcGeMatrix3d::scaling(viewHeight / height, paperCentre);
  AcGeMatrix3d coordSys;
  coordSys.setCoordSystem(AcGePoint3d::kOrigin, xAxis, yAxis, zAxis);
  // Maps view coordinates to the world and is read from the right: shift by the view centre, turn
  // into the view axes, move to the target, rotate by the negative twist about it.
  const AcGeMatrix3d view = AcGeMatrix3d::rotation(-twist, zAxis, target) *
                            AcGeMatrix3d::translation(target - AcGePoint3d::kOrigin) * coordSys *
                            AcGeMatrix3d::translation(AcGeVector3d(centre.x, centre.y, 0.0));
  AcGeMatrix3d perspective;
  if (pViewport->isPerspectiveOn()) {
    const double e = std::sqrt((width / height) * (width / height) + 1.0);
    const double c = lens * viewHeight * e * 0.023809523809523808;
    const double b = d.length();
    // A point at depth z towards the eye gets the divisor (b - z) / c, so nearer things grow. With
    // b = c = 50, z = 0 keeps its size and z = 25 is doubled.
    perspective.entry[2][2] = (c - (b - c)) / c;
    perspective.entry[2][3] = (b - c) * (b - c) / c;
    perspective.entry[3][2] = -1.0 / c;
    perspective.entry[3][3] = b / c;
  }
  const AcGeMatrix3d result = paper.inverse() * perspective * view.inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) matrix.entry[r][c] = result.entry[r][c];
}

AcCmColor getColorForWipeOut(AcGiCommonDraw* pDraw, AcDbDatabase* db)
{
  AcCmColor white;
  white.setRGB(255, 255, 255);
  if (!pDraw || isRecordingDraw(pDraw)) return white;
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  if (!db) {
    raiseAssert("database != NULL", kSrcLibDbx, 2784);
    return AcCmColor();
  }
  const AcGiContext* context = pDraw->context();
  if (context && context->isPlotGeneration()) return white;

  const bool modelSpace = db->tilemode();
  const ACHAR* product = acdbHostApplicationServices()->product();
  if (product && (plat::editorProductName() == product || std::wcscmp(product, L"Tekoral-OEM") == 0)) {
    AcColorSettings settings{};
    // If the settings cannot be had, the search goes on with the window below.
    if (acedGetCurrentColors(&settings))
      return fromColorRef(modelSpace ? settings.dwGfxModelBkColor : settings.dwGfxLayoutBkColor);
  }
  // The framework of this host has no MDI children: the main window is the
  // view the drawing is shown in.
  const CWinThread* thread = AfxGetThread();
  const CWnd* view = thread ? thread->m_pMainWnd : nullptr;
  if (view && view->GetSafeHwnd()) {
    const HANDLE brush = reinterpret_cast<HANDLE>(
        static_cast<Adesk::ULongPtr>(GetClassLongW(view->GetSafeHwnd(), GCL_HBRBACKGROUND)));
    LOGBRUSH logBrush{};
    // GetObjectW returns the number of bytes stored, and 0 for a handle that is no GDI object. The
    // size test keeps a logBrush that was not filled from being taken for black.
    if (GetObjectW(brush, sizeof logBrush, &logBrush) == static_cast<int>(sizeof logBrush))
      return fromColorRef(logBrush.lbColor);
  }
  return AcCmColor();
}

int krv_IsAcGiViewportDrawImp(const AcGiCommonDraw* pDraw)
{
  // Holds the class once it has been found by name; from then on comparing pointers is enough.
  // Until a match, names are compared on each call.
  static const AcRxClass* s_hostViewportDraw = nullptr;
  if (!pDraw) return 0;
  const AcRxClass* cls = pDraw->isA();
  if (s_hostViewportDraw) return cls == s_hostViewportDraw ? 1 : 0;
  // The name has 19 characters, so a length of 20 takes in the terminator and the match is exact.
  if (cls && std::wcsncmp(cls->name(), L"AcGiViewportDrawImp", 20) == 0) {
    s_hostViewportDraw = cls;
    return 1;
  }
  return 0;
}

// Rewrites the German and underscored spellings in place and returns 1 for by-block, 2 for
// by-layer and 0 for other names. VONLAYER becomes bylayer and gives 2; ByLayer gives 2 too but
// keeps its spelling.
int krv_check_By_Von(CString& linetype, int /*unused*/)
{
  if (linetype.CompareNoCase(L"_BYLAYER") == 0 || linetype.CompareNoCase(L"VONLAYER") == 0)
    linetype = L"bylayer";
  else if (linetype.CompareNoCase(L"_BYBLOCK") == 0 || linetype.CompareNoCase(L"VONBLOCK") == 0)
    linetype = L"byblock";
  if (linetype.CompareNoCase(L"byblock") == 0) return 1;
  if (linetype.CompareNoCase(L"bylayer") == 0) return 2;
  return 0;
}

// Callers have to preset the results: a name outside the table leaves all three as they were, and
// by-layer, by-block, an empty name and AUSGEZOGEN leave ownName alone. Verdeckt gives HIDDEN and
// KRV_VERDECKT. The search looks at the German column only, so HIDDEN itself finds nothing.
void krv_getLocalizedLinetype(CString name, CString& globalName, CString& localizedName, CString& ownName)
{
  const int byWhat = krv_check_By_Von(name, 0);
  if (byWhat == 1 || byWhat == 2) {
    globalName = name;
    localizedName = name;
    return;
  }
  if (name.IsEmpty()) {
    globalName = L"CONTINUOUS";
    localizedName = L"CONTINUOUS";
    return;
  }
  for (const LinetypeRow& row : kLinetypes) {
    if (name.CompareNoCase(row.german) != 0) continue;
    globalName = row.global;
    localizedName = krv_loadResString(row.resource, CString(row.german));
    if (row.own) ownName = row.own;
    return;
  }
}

// Interpolates linearly: t = 0 gives p1, t = 1 gives p2, and values beyond that extrapolate. A
// coordinate is read before it is written, so result may be p1 or p2 itself.
void krv_pzzpRX(const AcGePoint3d& p1, const AcGePoint3d& p2, double t, AcGePoint3d& result)
{
  result.x = p1.x + (p2.x - p1.x) * t;
  result.y = p1.y + (p2.y - p1.y) * t;
  result.z = p1.z + (p2.z - p1.z) * t;
}

void krv_get_nvec(double normal[3])
{
  const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const AcGeVector3d n = db->ucsxdir().crossProduct(db->ucsydir()).normal();
  normal[0] = n.x;
  normal[1] = n.y;
  normal[2] = n.z;
}

// k is the distance of the centre from the chord over the chord's length, positive with the centre
// to the left of the way from start to end. The result is positive, thus for a counterclockwise
// arc: start (1,0), centre (0,0) and end (0,1) give k = 0.5 and a bulge of 0.414, the tangent of
// 22.5 degrees.
double krv_gl_get_bulge(const double start[2], const double centre[2], const double end[2])
{
  double k;
  if (std::fabs(start[1] - end[1]) <= 2.220446049250313e-10)
    k = (centre[1] - (end[1] + start[1]) * 0.5) / (end[0] - start[0]);
  else
    k = (centre[0] - (start[0] + end[0]) * 0.5) / (start[1] - end[1]);
  return std::sqrt(4.0 * k * k + 1.0) - 2.0 * k;
}
