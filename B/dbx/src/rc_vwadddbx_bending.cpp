// The bending symbol: class registration, construction, its record, its
// drawing entries, the arrowheads and the listing.
#include "KRV_CRcBending.h"

#include "KRV_CBarMark.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcStyle.h"
#include "KRV_CViewObject.h"
#include "krvb_listlayer.h"
#include "krvb_cmdqueries.h"
#include "krvb_companion.h"
#include "krvb_drawnlinks.h"

#include "krvb_globals.h"
#include "krvb_filing.h"
#include "krvb_rcutils.h"
#include "krvb_meshdraw.h"
#include "krvb_meshfieldstatics.h"
#include "krvb_resources.h"
#include "rc_vwadddbx.h"

#include "KRV_CDrawScaler.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvostream.h"
#include "krvrxuti_dbx.h"
#include "krvtolerance.h"
#include "krvvpdraw.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "ge/gepnt2d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "rx/acutmem.h"
#include "win/resources.h"

#include <cmath>

using krv::base::raiseAssert;
using krv::base::reportCriticalError;
using krv::reinf::kSrcVwAdd;

ACRX_DXF_DEFINE_MEMBERS(KRV_CRcBending, AcDbPolyline, 31, 81, 0, KRV_B_VODIVE_BENDING, DIZAZAVU_ZAR)

namespace {

const wchar_t* const kSubclass = L"KRV_CRcBending";
// commonDraw skips views whose scale factor is not above this.
constexpr double kEps = 2.220446049250313e-10;

bool g_dwgInReported = false;
bool g_dwgOutReported = false;
bool g_dxfInReported = false;
bool g_dxfOutReported = false;
bool g_viewportDrawReported = false;
bool g_listReported = false;

}  // namespace

// Hands empty texts and a false flag to the base class; check() insists that m_Text and m_Material
// stay empty and m_ShowLine false.
KRV_CRcBending::KRV_CRcBending(const AcDbObjectId& viewId, Adesk::Int16 vertex, const AcGePoint3d& point,
                               double angle, double factor)
    : KRV_CAdditions(viewId, vertex, point, angle, CString(), CString(), Adesk::kFalse), m_Factor(factor)
{
  // The polyline underneath gets two vertices at the origin. They do not describe the symbol,
  // which commonDraw works out anew from the views.
  KRV_VWADD_CHECK(addVertexAt(0, AcGePoint2d(0.0, 0.0)));
  KRV_VWADD_CHECK(addVertexAt(1, AcGePoint2d(0.0, 0.0)));
}

KRV_CRcBending::~KRV_CRcBending() = default;

// ---- record

Acad::ErrorStatus KRV_CRcBending::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    // The order is the record format: common part, factor, reserved byte, end marker. dwgInFields
    // reads in the same order, so a change here needs the matching change there and a new version
    // to tell the records apart.
    KRV_VWADD_CHECK(dwgOutFieldsAdd(filer));
    KRV_VWADD_CHECK(filer->writeDouble(m_Factor));
    // The member is const inside this method, so the chunk is given the address of a local copy.
    char reserved = m_Reserved;
    KRV_VWADD_CHECK(KRV_CBinaryChunk<char>(&reserved).dwgOutFields(filer));
    KRV_VWADD_CHECK(filer->writeInt32(kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dwgOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CRcBending::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    long version = 0;
    const Acad::ErrorStatus es = dwgInFieldsAdd(filer, version);
    // Not an error to report: the status goes straight back so that the database can keep the
    // object as a proxy.
    if (es == Acad::eMakeMeProxy) return es;
    KRV_VWADD_CHECK(es);
    KRV_VWADD_CHECK(filer->readDouble(&m_Factor));
    // Older records carry one more double at this point. It is read and dropped, since otherwise
    // the reserved byte and the marker would be read from the wrong place.
    if (version < kVersionNoExtraDouble) {
      double unused = 0.0;
      KRV_VWADD_CHECK(filer->readDouble(&unused));
    }
    // The reserved byte and the marker are read only to move the filer past them; neither value is
    // kept.
    char reserved = 0;
    KRV_VWADD_CHECK(KRV_CBinaryChunk<char>(&reserved).dwgInFields(filer));
    Adesk::Int32 marker = 0;
    KRV_VWADD_CHECK(filer->readInt32(&marker));
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dwgInReported);
    return Acad::eDwgObjectImproperlyRead;
  }
}

Acad::ErrorStatus KRV_CRcBending::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    // An old format gets the object's common part only.
    if (avoidR12DXFOUT(this, filer)) return Acad::eOk;
    KRV_VWADD_CHECK(dxfOutFieldsAdd(filer, kSubclass));
    KRV_VWADD_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Factor));
    char reserved = m_Reserved;
    KRV_VWADD_CHECK(KRV_CBinaryChunk<char>(&reserved).dxfOutFields(filer));
    KRV_VWADD_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dxfOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CRcBending::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    long version = 0;
    const Acad::ErrorStatus es = dxfInFieldsAdd(filer, kSubclass, version);
    // Any status but eOk ends the reading here, before a group of this class is touched, and
    // reaches the caller unchanged.
    if (es != Acad::eOk) return es;
    krv::reinf::DxfGroups groups(filer, kSrcVwAdd);
    // The groups are taken in the order dxfOutFields writes them, with the extra real of older
    // versions between the factor and the reserved byte.
    m_Factor = groups.real(AcDb::kDxfReal, __LINE__);
    if (version < kVersionNoExtraDouble) groups.older(__LINE__);
    char reserved = 0;
    groups.chunkOf(reserved, __LINE__);
    groups.int32(AcDb::kDxfInt32, __LINE__);
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dxfInReported);
    return Acad::eNotApplicable;
  }
}

// ---- drawing

void KRV_CRcBending::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  try {
    if (krv::reinf::MeshFieldStatics::deferDrawUntilLoaded(this)) return;
    KRV_CDrawScaler scaler(viewportDraw);
    // The mark must be taken back on both ways out. The inner catch does so and throws on, and the
    // outer one reports the failure and keeps it from the caller.
    setWorldDrawActive(1);
    try {
      commonDraw(viewportDraw);
    } catch (...) {
      setWorldDrawActive(0);
      throw;
    }
    setWorldDrawActive(0);
  } catch (...) {
    reportCriticalError(g_viewportDrawReported);
  }
}

void KRV_CRcBending::commonDraw(AcGiCommonDraw* draw)
{
  if (KRV_CViewObject::getExportLayoutIsActive()) return;
  KRV_CViewObject2ARX* viewExt = KRV_CViewObject::getProtExt();
  if (viewExt && viewExt->suppressDraw()) return;
  KRV_VUVTransactionManager trans(database());
  // What the look-ups of its view, barmark and style open for reading is
  // held by the draw's transaction until the draw ends.
  const krv::reinf::DrawnLinks links;
  krvSetSelectionMarker(draw, 1);
  setViewportTBCorrection(krv_GetViewPortTBCorrection(draw));

  const KRV_CRcBMView* own = KRV_CRcBMView::cast(getViewObj());
  if (!own) return;
  const auto shown = [](const KRV_CViewObject* view) {
    return view->getViewType() == KRV_CViewObject::kOrig_BM || view->getViewType() == KRV_CViewObject::kSoC_BM;
  };
  // On a view of another kind the symbol goes, where the companion
  // application edits the drawing and nothing must stay as it is.
  if (!shown(own) && !krv::reinf::currentCommandIs(L"WBLOCK") && viewExt &&
      own->kindOfBlock() != KRV_CNBEnums::kStdBlock && !KRV_VUVTransactionManager::getUndoRedoActive()) {
    // Reached only if all conditions hold: the view is of another kind, no WBLOCK is running, the
    // companion's extension is there, the block is not a standard one and no undo or redo is
    // active. If just one of the last four fails, the symbol stays and is drawn below. After the
    // erasure nothing more may be drawn, hence the return.
    eraseYourself();
    return;
  }

  // The symbol draws on every original and stage view of the barmark.
  const KRV_CBarMark* barMark = own->getBarMark();
  if (!barMark) return;
  // The loop covers all views of the barmark, not only the symbol's own, so one object can appear
  // several times in a single draw.
  for (int i = 0; i < barMark->getNrOfViews(); ++i) {
    const KRV_CRcBMView* view = barMark->getViewNr(i);
    if (!view || !shown(view)) continue;
    // Set anew for each view, because the line comes from the style of that view.
    setAdditionLine(draw, view);
    draw->subEntityTraits().setFillType(kAcGiFillNever);
    if (view->getScaleFactor() <= kEps) continue;
    // Fresh copies for each view, so nothing passes from one view to the next. The middle point
    // has to be found first, as the vertex handed to that call is then used to place the text.
    AcGeVector3d n = normal();
    AcGePoint3d vertex;
    const AcGePoint3d centre =
        view->isA3DBar() ? getPtMiddle3D(draw, vertex, n, view) : getPtMiddle(draw, vertex, view);
    cDrawBendingSym(draw, centre, n, view);
    cDrawText(draw, vertex, view);
  }
}

// These three overrides do nothing, so the reference arguments keep the values the caller put in.
void KRV_CRcBending::getFactors(double&, double&, double, const KRV_CViewObject*) const {}
void KRV_CRcBending::getFactorsOutl(double&, double&) const {}
void KRV_CRcBending::getVectors(double, double, AcGeVector3d&, AcGeVector3d&) const {}

// A null view means the symbol's own. The bar style takes precedence over the mesh style; with
// neither, or with no view at all, the drawing traits stay as they were.
void KRV_CRcBending::setAdditionLine(AcGiCommonDraw* draw, const KRV_CViewObject* view) const
{
  if (!view) view = getViewObj();
  if (!view) return;
  if (const KRV_CRcStyle* style = view->getRcStyle())
    style->set_RcLine(draw, this, static_cast<KRV_CRcEnums::LineName>(9));
  else if (const KRV_CMeshStyle* meshStyle = view->getMeshStyle())
    meshStyle->set_MeshLine(draw, this, static_cast<KRV_CMSEnums::LineName>(20), 1);
}

// Draws an open arrowhead of two strokes from the tip, each 27 percent of the distance to the
// other point and turned 0.2 radians, about 11.5 degrees, to either side. For points 10 apart the
// strokes are 2.7 long.
int KRV_CRcBending::cDrawArrow(AcGiCommonDraw* draw, const AcGePoint3d& tip, const AcGePoint3d& other,
                               const AcGeVector3d& normal) const
{
  AcGeVector3d w = (other - tip) * 0.27;
  w.rotateBy(0.2, normal);
  const AcGePoint3d first[2] = {tip, tip + w};
  draw->rawGeometry()->polyline(2, first, &normal);
  // Turning by -0.4 undoes the first 0.2 and goes the same amount to the other side.
  w.rotateBy(-0.4, normal);
  const AcGePoint3d second[2] = {tip, tip + w};
  draw->rawGeometry()->polyline(2, second, &normal);
  return 0;
}

// ---- listing and check

void KRV_CRcBending::subList() const
{
  try {
    const plat::ScopedResourceHandle ownResources(krv::reinf::moduleInstance());
    using namespace krv::reinf;
    krvBeep << krv_loadResString(kIdsBendingDiameter, L"Biegerollendurchmesser [ds]") << L" ";
    // The factor is what the listing shows as the bending diameter, with one decimal.
    krvSetFormat(krvBeep, L"%.1f") << m_Factor << endl;
    if (KRV_CViewObject2ARX* ext = KRV_CViewObject::getProtExt()) {
      if (const KRV_CViewObject* view = getViewObj())
        krvBeep << krv_loadResString(kIdsSteelbarStyle, L"Stabstahlstil") << L" : "
                << ext->getRcStyleName(view->getRcStyle()) << endl;
    }
    krvBeep << krv_loadResString(kIdsInsertionPoint, L"Einf\u00fcgepunkt") << L" : " << m_PtInsert << endl;
    krv::reinf::listLayerLine(*this);
  } catch (...) {
    reportCriticalError(g_listReported);
  }
}

// Does its work only while debug checks are active and no undo or redo is running. The conditions
// of this class come first, then those of the base class.
void KRV_CRcBending::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  // The factor is either positive or the mark -FLT_MAX for a value not given; 0 and other negative
  // values raise the assertion.
  if (!((m_Factor > 0. && m_Factor < FLT_MAX) || krv::base::tolEqual(m_Factor, -FLT_MAX)))
    raiseAssert("(m_Factor > 0. && m_Factor < FLT_MAX) || EQUAL ( m_Factor, -FLT_MAX, GL_EPS )", kSrcVwAdd, __LINE__);
  if (!(m_Text == L"")) raiseAssert("m_Text == _T(\"\")", kSrcVwAdd, __LINE__);
  if (!(m_Material == L"")) raiseAssert("m_Material == _T(\"\")", kSrcVwAdd, __LINE__);
  if (!(m_ShowLine == Adesk::kFalse)) raiseAssert("m_ShowLine == Adesk::kFalse", kSrcVwAdd, __LINE__);
  KRV_CAdditions::check();
}
