// The connecting elements (coupler box, nut, thread): class registration,
// construction, their records, their symbols and the listing. The three
// file identically: the base part, a reserved byte and the end marker.
#include "KRV_CRcCoupling.h"

#include "KRV_CRcStyle.h"
#include "KRV_CViewObject.h"
#include "krvb_listlayer.h"
#include "krvb_companion.h"

#include "krvb_filing.h"
#include "krvb_globals.h"
#include "krvb_rcutils.h"
#include "krvb_resources.h"
#include "rc_vwadddbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvostream.h"
#include "krvrxuti_dbx.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "rx/acutmem.h"
#include "win/resources.h"

using krv::base::reportCriticalError;
using krv::reinf::kSrcVwAdd;

ACRX_DXF_DEFINE_MEMBERS(KRV_CRcCoupling, AcDbPolyline, 31, 81, 0, KRV_B_VODIVE_COUPLINGBOX, DIZAZAVU_ZAR)
ACRX_DXF_DEFINE_MEMBERS(KRV_CRcNut, AcDbPolyline, 31, 81, 0, KRV_B_VODIVE_NUT, DIZAZAVU_ZAR)
ACRX_DXF_DEFINE_MEMBERS(KRV_CRcThread, AcDbPolyline, 31, 81, 0, KRV_B_VODIVE_THREAD, DIZAZAVU_ZAR)

namespace {

// The name of the view's steel-bar style, as the companion application
// gives it; nothing without the application or the view.
void listStyleName(const KRV_CAdditions& element)
{
  // The style name comes from the companion application alone. Without it the line is left out and
  // the rest of the listing still appears.
  KRV_CViewObject2ARX* ext = KRV_CViewObject::getProtExt();
  if (!ext) return;
  const KRV_CViewObject* view = element.getViewObj();
  if (!view) return;
  krvBeep << krv_loadResString(krv::reinf::kIdsSteelbarStyle, L"Stabstahlstil") << L" : "
          << ext->getRcStyleName(view->getRcStyle()) << endl;
}

// The listing: the type word, the insertion point and the layer.
void listConnectingElement(const KRV_CAdditions& element, unsigned typeWord, const wchar_t* typeFallback,
                           const AcGePoint3d& insertionPoint)
{
  using namespace krv::reinf;
  // Stands before the first string is loaded and lives until the function returns, so every text
  // of the listing, the helpers' lines included, is fetched while this module's resources are set.
  const plat::ScopedResourceHandle ownResources(moduleInstance());
  // The type word tells the three classes apart in the listing. With the fallback texts a nut
  // reads ": Typ Ankermutter", as the first text falls back to an empty one.
  krvBeep << krv_loadResString(kIdsConnectingElement, L"") << L": " << krv_loadResString(kIdsType, L"Typ") << L" "
          << krv_loadResString(typeWord, typeFallback) << endl;
  listStyleName(element);
  // Printed after the style line, which may be missing, so the position of this line in the
  // listing is not fixed.
  krvBeep << krv_loadResString(kIdsInsertionPoint, L"Einf\u00fcgepunkt") << L" : " << insertionPoint << endl;
  krv::reinf::listLayerLine(element);
}

// The line of the class from the view's reinforcement style; a view with a
// mesh style leaves the line as it is.
void setStyleLine(AcGiCommonDraw* draw, const KRV_CAdditions& element, const KRV_CViewObject* view, int kind)
{
  // Callers may pass no view; the element then looks up its own. If that fails too, style stays
  // null and the draw settings are not touched.
  if (!view) view = element.getViewObj();
  const KRV_CRcStyle* style = view ? view->getRcStyle() : nullptr;
  // The kind is the number handed in by the macro below, cast to the style's line names. It must
  // stay in step with that enumeration, since the cast hides a mismatch from the compiler.
  if (style) style->set_RcLine(draw, &element, static_cast<KRV_CRcEnums::LineName>(kind));
}

void drawPolyline(AcGiCommonDraw* draw, Adesk::UInt32 count, const AcGePoint3d* points)
{
  // No normal is passed, unlike for the diameter line of the bending symbol, so the plane is left
  // to the points.
  draw->rawGeometry()->polyline(count, points);
}

}  // namespace

// Everything the three classes share, written once. Each expansion has its own s_reported flag per
// method, so a report in one class or method does not silence another. Filers read in sequence:
// the base part, the reserved byte and the marker must be read in the order they are written, and
// a new field has to go into all four filing methods. eMakeMeProxy is handed back before the check
// because it is an answer to the host, not an error to report. An exception does not leave these
// methods; it becomes an error status, or in subList just ends the listing.
#define KRV_CONNECTING_ELEMENT_DEFINE(CLASS_NAME, TYPE_WORD, TYPE_FALLBACK, LINE_KIND)                       \
  void CLASS_NAME::setAdditionLine(AcGiCommonDraw* draw, const KRV_CViewObject* view) const                  \
  {                                                                                                           \
    setStyleLine(draw, *this, view, LINE_KIND);                                                               \
  }                                                                                                           \
                                                                                                              \
  CLASS_NAME::CLASS_NAME(const AcDbObjectId& viewId, Adesk::Int16 vertex, const AcGePoint3d& point,          \
                         double angle, const CString& label, const CString& material)                        \
      : KRV_CAdditions(viewId, vertex, point, angle, label, material, Adesk::kTrue)                          \
  {                                                                                                           \
  }                                                                                                           \
                                                                                                              \
  CLASS_NAME::~CLASS_NAME() = default;                                                                        \
                                                                                                              \
  Acad::ErrorStatus CLASS_NAME::audit(AcDbAuditInfo* info) { return KRV_CAdditions::audit(info); }           \
                                                                                                              \
  Acad::ErrorStatus CLASS_NAME::dwgOutFields(AcDbDwgFiler* filer) const                                      \
  {                                                                                                           \
    static bool s_reported = false;                                                                           \
    try {                                                                                                     \
      KRV_VWADD_CHECK(dwgOutFieldsAdd(filer));                                                                \
      char reserved = m_Reserved;                                                                             \
      KRV_VWADD_CHECK(KRV_CBinaryChunk<char>(&reserved).dwgOutFields(filer));                                 \
      KRV_VWADD_CHECK(filer->writeInt32(kEndMarker));                                                         \
      return filer->filerStatus();                                                                            \
    } catch (...) {                                                                                           \
      reportCriticalError(s_reported);                                                                        \
      return Acad::eNotApplicable;                                                                            \
    }                                                                                                         \
  }                                                                                                           \
                                                                                                              \
  Acad::ErrorStatus CLASS_NAME::dwgInFields(AcDbDwgFiler* filer)                                             \
  {                                                                                                           \
    static bool s_reported = false;                                                                           \
    try {                                                                                                     \
      long version = 0;                                                                                       \
      const Acad::ErrorStatus es = dwgInFieldsAdd(filer, version);                                            \
      if (es == Acad::eMakeMeProxy) return es;                                                                \
      KRV_VWADD_CHECK(es);                                                                                    \
      char reserved = 0;                                                                                      \
      KRV_VWADD_CHECK(KRV_CBinaryChunk<char>(&reserved).dwgInFields(filer));                                  \
      Adesk::Int32 marker = 0;                                                                                \
      KRV_VWADD_CHECK(filer->readInt32(&marker));                                                             \
      return filer->filerStatus();                                                                            \
    } catch (...) {                                                                                           \
      reportCriticalError(s_reported);                                                                        \
      return Acad::eDwgObjectImproperlyRead;                                                                  \
    }                                                                                                         \
  }                                                                                                           \
                                                                                                              \
  Acad::ErrorStatus CLASS_NAME::dxfOutFields(AcDbDxfFiler* filer) const                                      \
  {                                                                                                           \
    static bool s_reported = false;                                                                           \
    try {                                                                                                     \
      if (avoidR12DXFOUT(this, filer)) return Acad::eOk;                                                      \
      KRV_VWADD_CHECK(dxfOutFieldsAdd(filer, L"" #CLASS_NAME));                                               \
      char reserved = m_Reserved;                                                                             \
      KRV_VWADD_CHECK(KRV_CBinaryChunk<char>(&reserved).dxfOutFields(filer));                                 \
      KRV_VWADD_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));                                        \
      return filer->filerStatus();                                                                            \
    } catch (...) {                                                                                           \
      reportCriticalError(s_reported);                                                                        \
      return Acad::eNotApplicable;                                                                            \
    }                                                                                                         \
  }                                                                                                           \
                                                                                                              \
  Acad::ErrorStatus CLASS_NAME::dxfInFields(AcDbDxfFiler* filer)                                             \
  {                                                                                                           \
    static bool s_reported = false;                                                                           \
    try {                                                                                                     \
      long version = 0;                                                                                       \
      const Acad::ErrorStatus es = dxfInFieldsAdd(filer, L"" #CLASS_NAME, version);                           \
      if (es != Acad::eOk) return es;                                                                         \
      char reserved = 0;                                                                                      \
      krv::reinf::DxfGroups groups(filer, kSrcVwAdd);                                                         \
      groups.chunkOf(reserved, __LINE__);                                                                     \
      groups.int32(AcDb::kDxfInt32, __LINE__);                                                                \
      return filer->filerStatus();                                                                            \
    } catch (...) {                                                                                           \
      reportCriticalError(s_reported);                                                                        \
      return Acad::eNotApplicable;                                                                            \
    }                                                                                                         \
  }                                                                                                           \
                                                                                                              \
  void CLASS_NAME::subList() const                                                                            \
  {                                                                                                           \
    static bool s_reported = false;                                                                           \
    try {                                                                                                     \
      listConnectingElement(*this, TYPE_WORD, TYPE_FALLBACK, m_PtInsert);                                     \
    } catch (...) {                                                                                           \
      reportCriticalError(s_reported);                                                                        \
    }                                                                                                         \
  }                                                                                                           \
                                                                                                              \
  void CLASS_NAME::check() const                                                                              \
  {                                                                                                           \
    if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;                          \
    KRV_CAdditions::check();                                                                                  \
  }

// The expansions differ in the type word, its fallback and the line kind: 5 for the coupler, 7 for
// the nut, 6 for the thread. The class name is also turned into a string and passed to
// dxfOutFieldsAdd and dxfInFieldsAdd, so renaming a class changes what its DXF record is written
// and read with. For drawings that avoidR12DXFOUT holds back, dxfOutFields writes nothing and
// still reports success. In dxfInFields any status but eOk from the base part ends the reading
// before the reserved byte.
KRV_CONNECTING_ELEMENT_DEFINE(KRV_CRcCoupling, krv::reinf::kIdsCollar, L"Muffe", 5)
KRV_CONNECTING_ELEMENT_DEFINE(KRV_CRcNut, krv::reinf::kIdsAnchorNut, L"Ankermutter", 7)
KRV_CONNECTING_ELEMENT_DEFINE(KRV_CRcThread, krv::reinf::kIdsThread, L"Gewinde", 6)

// ---- symbols: k is the view's size correction, s its scale and d the bar
// diameter in millimetres. dir and perp come in as the unit bar direction
// at the corner and its perpendicular, f1 and f2 as the symbol's length
// and width.

void KRV_CRcCoupling::getFactors(double& f1, double& f2, double s, const KRV_CViewObject* view) const
{
  // The symbol sizes are fixed drawing sizes, multiplied by the size correction and the scale; the
  // bar diameter plays no part until getFactorsOutl.
  const double k = sizeCorrectionOf(view);
  f1 = 0.12 * k * s;
  // This is half the width, as cDrawSymbol goes this far to both sides of the bar: with k and s at
  // 1 the box is 0.12 long and 0.05 wide.
  f2 = 0.025 * k * s;
}

void KRV_CRcCoupling::getFactorsOutl(double& f1, double& f2) const
{
  // Has to come before the length, which is taken from the new value. A 20 mm bar turns 0.025 into
  // 0.1 * 20 * 0.025 = 0.05; at 10 mm the value stays as it is.
  f2 = 0.1 * getDiameter() * f2;
  // The length that came in is discarded: with f2 at 0.05 the coupler becomes 0.3 long, three
  // times its full width of 0.1, whatever getFactors had set.
  f1 = 6.0 * f2;
}

void KRV_CRcNut::getFactors(double& f1, double& f2, double s, const KRV_CViewObject* view) const
{
  // One size serves both directions; getVectors works from f1 alone and gives the nut its
  // proportions.
  f1 = f2 = 0.025 * sizeCorrectionOf(view) * s;
}

// Multiplies the value of getFactors, so that has to be set first: 20 mm turns 0.025 into 0.075 *
// 20 * 0.025 = 0.0375. The second factor is left alone because the nut's getVectors does not use
// it.
void KRV_CRcNut::getFactorsOutl(double& f1, double&) const { f1 = 0.075 * getDiameter() * f1; }

void KRV_CRcThread::getFactors(double& f1, double& f2, double s, const KRV_CViewObject* view) const
{
  // The same size as the nut's, but getVectors applies it in full along the bar, where the nut
  // takes half.
  f1 = f2 = 0.025 * sizeCorrectionOf(view) * s;
}

// Empty on purpose of its result: both factors pass through unchanged, so the cross keeps its size
// whatever the bar diameter.
void KRV_CRcThread::getFactorsOutl(double&, double&) const {}

// Leaves dir at unit length, since the coupler's cDrawSymbol multiplies it by f1 itself. Scaling
// it here as well would apply the length twice.
void KRV_CRcCoupling::getVectors(double, double f2, AcGeVector3d&, AcGeVector3d& perp) const { perp *= f2; }

int KRV_CRcCoupling::cDrawSymbol(AcGiCommonDraw* draw, const AcGePoint3d& p, const AcGeVector3d& dir,
                                 const AcGeVector3d& perp, double f1)
{
  // The box begins at p and runs f1 along the bar; the first corner is repeated to close it. With
  // p at the origin, dir (1, 0), perp (0, 0.025) and f1 0.12 the corners are (0, 0.025), (0.12,
  // 0.025), (0.12, -0.025) and (0, -0.025).
  const AcGePoint3d points[5] = {p + perp, p + perp + f1 * dir, p + f1 * dir - perp, p - perp, p + perp};
  krv_CommonDrawPolygon(draw, 5, points, false);
  return 0;
}

void KRV_CRcNut::getVectors(double f1, double, AcGeVector3d& dir, AcGeVector3d& perp) const
{
  // Half the size along the bar and the full size to each side make the nut four times as wide as
  // it is thick: f1 at 0.025 gives 0.0125 by 0.05.
  dir *= 0.5 * f1;
  perp *= f1;
}

int KRV_CRcNut::cDrawSymbol(AcGiCommonDraw* draw, const AcGePoint3d& p, const AcGeVector3d& dir,
                            const AcGeVector3d& perp, double)
{
  // dir already carries the thickness from getVectors, so the length parameter is unnamed and
  // plays no part. Calling this with a unit dir would draw a nut one unit thick.
  const AcGePoint3d points[5] = {p + perp, p + perp + dir, p + dir - perp, p - perp, p + perp};
  // Five points for four corners: a polyline does not close itself, so the last point repeats the
  // first.
  drawPolyline(draw, 5, points);
  return 0;
}

void KRV_CRcThread::getVectors(double f1, double, AcGeVector3d& dir, AcGeVector3d& perp) const
{
  // Unlike the coupler, the thread has both vectors scaled here, and cDrawSymbol uses them as they
  // are.
  dir *= f1;
  perp *= f1;
}

int KRV_CRcThread::cDrawSymbol(AcGiCommonDraw* draw, const AcGePoint3d& p, const AcGeVector3d& dir,
                               const AcGeVector3d& perp, double)
{
  // The cross is centred on p, where the coupler and the nut begin at p and extend to one side.
  // With f1 at 0.025 this stroke runs from (-0.025, 0.025) to (0.025, -0.025) for a bar along X.
  const AcGePoint3d first[2] = {p + perp - dir, p + dir - perp};
  drawPolyline(draw, 2, first);
  // The other diagonal, as a polyline of its own: joining the four points in one call would add a
  // line between the strokes.
  const AcGePoint3d second[2] = {p + dir + perp, p - dir - perp};
  drawPolyline(draw, 2, second);
  // The result is the constant 0, as in the other two symbols, and says nothing about what was
  // drawn.
  return 0;
}
