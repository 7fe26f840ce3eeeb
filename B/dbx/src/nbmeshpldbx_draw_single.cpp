// Drawing a placed mesh by itself (plan and side views), its lap marks in a
// run of its row and its single bars.
#include "KRV_CMeshPlaced.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CAllLima.h"
#include "KRV_CDrawingMesh.h"
#include "KRV_CMesh.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshRow.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CPtsDiam.h"
#include "KRV_CViewObject.h"
#include "krvb_meshdraw.h"
#include "krvb_meshgeom.h"
#include "krvb_meshlabel.h"
#include "krvb_meshlap.h"
#include "krvb_meshsection.h"
#include "krvb_perpfoot.h"

#include "krv_dbhelpers.h"
#include "krvdrawhelpers.h"
#include "krvtolerance.h"

#include "gi/gidraw.h"
#include "gi/gigeometry.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <vector>

namespace {

KRV_CNBEnums::CornerPT corner(int c) { return static_cast<KRV_CNBEnums::CornerPT>(c); }

// The polyline goes out without a normal of its own and with marker -1. The result of the geometry
// call is reduced to 1 or 0, so the draw methods can return it directly.
int polyline(AcGiCommonDraw* draw, int count, const AcGePoint3d* points)
{
  return draw->rawGeometry()->polyline(static_cast<Adesk::UInt32>(count), points, nullptr, -1) ? 1 : 0;
}

}  // namespace

// The meaning of a, b and c depends on kind. For kSingleMesh only view 2 uses a, as the switch
// that negates the number handed to drawMeshBlock; for kMeshInRow they are lapText, first and last
// of cDrawMeshInRow. Another kind draws nothing and returns 1.
int KRV_CMeshPlaced::commonDraw(AcGiCommonDraw* draw, KRV_CNBEnums::WDType kind, int a, int b, int c) const
{
  if (KRV_CViewObject::getExportLayoutIsActive()) return 0;
  // An empty set means no filter. Once it holds labels, a mesh whose label is not among them is
  // skipped, and like the return above this leaves m_NotDrawnTillNow as it was.
  const std::set<CString>& visible = KRV_CAcMeshField::getStaticVisibleLabels();
  if (!visible.empty() && !visible.count(getLabel())) return 0;

  const KRV_CMesh* const mesh = getMesh();
  // Drawing has a side effect here: a standard mesh enters its type in the list of used meshes.
  // Only a standard display regeneration does this, and not while 3DORBIT or WBLOCK runs, so other
  // passes over the geometry leave the list alone.
  if (mesh && mesh->kindOfMesh() == KRV_MeshInfo::kStandardMesh && draw->regenType() == kAcGiStandardDisplay &&
      KRV_CViewObject::getProtExt()) {
    const CString command = krvGetCurrentCmd();
    if (command != L"3DORBIT" && command != L"WBLOCK")
      if (KRV_CMeshParam* const param = KRV_CMeshParam::instanceNc(nullptr))
        param->getAllLimaNc().addUsedStdMesh(mesh->getType());
  }

  int result = 1;
  if (kind == KRV_CNBEnums::kSingleMesh) {
    switch (getMeshView()) {
      case 0:
      case 1:
        result = cDrawSingleMesh(draw);
        break;
      case 2:
        result = cDrawSingleMeshSV(draw, a);
        break;
      case KRV_CNBEnums::kMPOS:
        result = cDrawMPOS(draw);
        break;
      default:
        break;
    }
  } else if (kind == KRV_CNBEnums::kMeshInRow) {
    result = cDrawMeshInRow(draw, a, b, c);
  }
  // This is reached even if the method called above returned early, for instance for want of a
  // field. The flag therefore says that a draw got past the filters, not that lines were put out.
  m_NotDrawnTillNow = FALSE;
  return result;
}

// Plan view: ptsMesh delivers the closed outline, the diagonal, the text direction and the label
// point in one go, then frame, bars and label follow from these. Every path returns 0.
int KRV_CMeshPlaced::cDrawSingleMesh(AcGiCommonDraw* draw) const
{
  const KRV_CAcMeshField* const field = getMeshField();
  if (!field) return 0;
  // The label vectors and placement of the draw's viewport, looked up once.
  KRV_CTextBlockVecs& vecs = m_TextBlockVecs.get(draw);
  const KRV_CMeshRwPlData& placement = m_PlData.get(draw);
  AcGePoint3d pts[5];
  AcGePoint3d diagonal[2];
  AcGeVector3d dir;
  const AcGePoint3d textPt = ptsMesh(pts, dir, diagonal, draw, placement, vecs);
  const int view = field->getMeshView();
  const KRV_CMeshStyle* const style = getMS();

  // A field with a drawing mesh gets no frame here; its bars are drawn further down instead.
  if (!field->getDrawingMeshNc() && field->getDrawFrame()) {
    if (field->getExcessSeparatly()) {
      // The number passed counts segments, not points: 4 for the five outline points and 1 for the
      // two points of the diagonal.
      field->drawExcessParts(draw, 4, pts, 0);
      field->drawExcessParts(draw, 1, diagonal, 1);
    } else {
      // Outline and diagonal have separate line settings, so each call must stand directly before
      // its polyline. Without a style both are drawn with the settings in force.
      if (style) setLCLine(*style, draw, field, view);
      polyline(draw, 5, pts);
      if (style) setLCDiag(*style, draw, field, view);
      polyline(draw, 2, diagonal);
    }
  }

  if (!isAStirrup()) {
    // The drawing mesh of the field comes first. Otherwise single bars appear if m_DrawBars is set
    // in view 0 or 1, or if the field's mesh is a drawing mesh and getDrawZMDim is on. No list is
    // passed, so the bars are drawn and not collected for the caller.
    const KRV_CMesh& fieldMesh = field->getMesh();
    if (field->getDrawingMeshNc())
      cDrawDrawingMeshBars(draw);
    else if ((m_DrawBars && (view == 0 || view == 1)) ||
             (fieldMesh.kindOfMesh() == KRV_MeshInfo::kDrawingMesh && field->getDrawZMDim()))
      cDrawSingleBars(draw, nullptr, 0);
  }

  // In this mode ptsMesh returned the origin and not a label point, so the method must leave
  // before drawMeshBlock uses textPt.
  if (field->getDraw4PolymeshDlg()) return 0;
  drawMeshBlock(draw, dir, textPt, this, nullptr, 1.0, placement.getMBView(), placement.getLocationAngle(), vecs,
                nullptr, 0);
  return 0;
}

// Side view: the mesh shrinks to one line, or to an arc in a bent field, with a section line,
// arrows and the label beside it. It returns 1 if no section points can be had, otherwise 0.
int KRV_CMeshPlaced::cDrawSingleMeshSV(AcGiCommonDraw* draw, int negate) const
{
  using krv::reinf::GL_EPS;
  const KRV_CAcMeshField* const field = getMeshField();
  if (!field) return 0;
  const int view = field->getMeshView();
  const int side = field->getSideView();
  AcGePoint3d corners[4];
  getCornerPts(corners);
  // Side 0 shows the length, from corner 0 to corner 1; any other side shows the width, from
  // corner 0 to corner 2.
  AcGePoint3d line[2] = {corners[0], corners[side != 0 ? 2 : 1]};
  const KRV_CMeshStyle* const style = getMS();

  if (style) setLCLine(*style, draw, field, view);
  if (field->bendedSideView())
    cDrawBendedSideView(draw);
  else
    polyline(draw, 2, line);

  if (view == 2 && std::fabs(field->getDistBothSides()) > GL_EPS) {
    // This vector hides the mesh's corner array of the same name: inside the block corners are
    // those of the field, while line still holds the ends of the mesh.
    std::vector<AcGePoint3d> corners(4);
    field->getCornerPts(corners, 1, nullptr, 0);
    field->bothSidesPts(corners);
    AcGePoint3d feet[2];
    // Both ends of the mesh line are dropped onto the line through the first two field corners,
    // which gives the second line the same extent as the first, only shifted.
    krv_LotRX(line[0], corners[0], corners[1], feet[0]);
    krv_LotRX(line[1], corners[0], corners[1], feet[1]);
    if (style) setLCLine(*style, draw, field, 2);
    polyline(draw, 2, feet);
  }

  // The placement is taken non-const because getSectionViewPts gets its label distance through
  // getDistLabelNc.
  KRV_CMeshRwPlData& placement = m_PlData.get(draw);
  AcGeVector3d dir;
  AcGePoint3d section[2];
  // Leaving here skips the section line, the arrows and the label; the mesh line itself is already
  // drawn.
  if (!getSectionViewPts(line, dir, section, side, this, placement.getDistLabelNc(), draw, 1)) return 1;

  if (field->getDrawFrame()) {
    if (style) setLCDiag(*style, draw, field, view);
    if (field->bendedSideView())
      cDrawBendedBaseline(draw, section);
    else
      polyline(draw, 2, section);
    drawSVArrows(draw, section, *this);
  }

  const AcGePoint3d textPt = getTextBlockPt(section, placement.getLocationMB(), field->normal(),
                                            placement.getLocationDist(), field->bendedSideView(), field->getPtInsert());
  // A stirrup mesh is labelled with the total for its label, any other mesh with 1. If the total
  // is 12 and negate is set, drawMeshBlock gets -12; a plain mesh gets -1.
  const double n = isAStirrup() ? getTotalNr(getLabel()) : 1.0;
  drawMeshBlock(draw, dir, textPt, this, nullptr, negate ? -n : n, placement.getMBView(),
                placement.getLocationAngle(), m_TextBlockVecs.get(draw), nullptr, 0);
  return 0;
}

// Draws short marks along the mesh edges, starting at a corner and running a fraction t of the
// edge. The flags first and last choose which of the two marks appear, and a nonzero lapText adds
// the lap length.
int KRV_CMeshPlaced::cDrawMeshInRow(AcGiCommonDraw* draw, int lapText, int first, int last) const
{
  const KRV_CAcMeshField* const field = getMeshField();
  if (!field || !field->getDrawFrame()) return 0;
  const int view = field->getMeshView();
  AcGePoint3d corners[4];
  getCornerPts(corners);
  // The points are renumbered to run round the outline: corners 0, 2, 3, 1 become p0 to p3.
  AcGePoint3d p0 = corners[0];
  AcGePoint3d p1 = corners[2];
  AcGePoint3d p2 = corners[3];
  AcGePoint3d p3 = corners[1];
  AcGePoint3d p4;
  const KRV_CMeshStyle* const style = getMS();
  // The style gives a percentage. Without one it is 10, so t is 0.1 and an edge of 5.0 gets a mark
  // of 0.5.
  const double t = (style ? setLCLapL(*style, draw, field, view) : 10.0) / 100.0;

  const int displace = field->getDisplace2nd();
  // Here the marks lie on the two length edges. In views other than 1 they start at corners 1 and
  // 3 and point back towards corners 0 and 2; the swap for view 1 moves them to the opposite ends.
  if (displace != 1) {
    if (view == 1) {
      std::swap(p0, p3);
      std::swap(p1, p2);
    }
    krv_pzzpRX(p3, p0, t, p4);
    krv_pzzpRX(p2, p1, t, p1);
  } else {
    // With displacement 1 the marks lie on the two width edges instead. Without the swap mark A
    // runs from corner 1 towards corner 3 and mark B from corner 0 towards corner 2; view 1 starts
    // them at corners 3 and 2.
    if (view == 1) {
      std::swap(p0, p1);
      std::swap(p2, p3);
    }
    krv_pzzpRX(p3, p2, t, p4);
    krv_pzzpRX(p0, p1, t, p2);
    p1 = p0;
  }

  // The two lines are mirrored, because mark A belongs to the first mesh for displacement 0 but to
  // the last one for displacement 1. For any other displacement neither mark is drawn.
  const bool drawA = (displace == 0 && first) || (displace == 1 && last);
  const bool drawB = (displace == 0 && last) || (displace == 1 && first);
  const AcGePoint3d markA[2] = {p3, p4};
  const AcGePoint3d markB[2] = {p1, p2};
  int result = 1;
  if (drawA) {
    if (field->getExcessSeparatly())
      field->drawExcessParts(draw, 1, markA, 0);
    else
      polyline(draw, 2, markA);
  }
  if (drawB) {
    if (field->getExcessSeparatly())
      field->drawExcessParts(draw, 1, markB, 0);
    else
      result = polyline(draw, 2, markB);
  }

  if (lapText) {
    // Views 0 and 1 have a fixed corner. In the remaining views lapText is more than a switch: its
    // value is itself taken as the corner.
    const int cornerKind = view == 0 ? 3 : view == 1 ? 2 : lapText;
    // The text is anchored at the inner end of a mark, p4 or p1, and does not depend on whether
    // that mark was drawn.
    drawLapLength(draw, *this, displace == 1 ? p4 : p1, corner(cornerKind), displace == 1 ? 1 : 0, 1, nullptr);
  }
  return result;
}

// Collects the bars in the given list, draws them, or both: without draw it only collects, without
// bars it only draws. It returns 1 in every case.
int KRV_CMeshPlaced::cDrawSingleBars(AcGiCommonDraw* draw, std::list<KRV_CPtsDiam>* bars, int mode) const
{
  KRV_CAcMeshField* const field = getMeshFieldNc();
  if (!field) return 1;
  const KRV_CMeshStyle* const style = getMS();
  if (draw && style) style->set_MeshLine(draw, field, KRV_CMSEnums::LineName(4), 1);

  const KRV_CMesh* const mesh = getMesh();
  if (!mesh) return 1;
  // The bars of a drawing mesh are looked up by mesh type in the parameters. Without a parameter
  // object drawingMesh stays as constructed and is still passed on.
  if (mesh->kindOfMesh() == KRV_MeshInfo::kDrawingMesh) {
    KRV_CDrawingMesh drawingMesh;
    if (const KRV_CMeshParam* const param = KRV_CMeshParam::instance(nullptr))
      param->getAllLima().getZeimaData(mesh->getType(), drawingMesh);
    drawingMesh.setMeshField(field);
    drawingMesh.commonDraw(draw, bars, nullptr, mode, nullptr);
    return 1;
  }

  KRV_CDrawingMesh drawingMesh;
  drawingMesh.setMeshField(field);
  std::list<KRV_CPtsDiam> local;
  std::list<KRV_CPtsDiam>& target = bars ? *bars : local;
  // Only the bars collected here are drawn, not what the list held before.
  const std::size_t held = target.size();
  // The last argument is 1 only if no list was given and getDrawZMDim is off; a given list always
  // makes it 0.
  getEndPointsLima(target, &drawingMesh, bars ? 0 : (field->getDrawZMDim() ? 0 : 1));
  drawingMesh.invertYBarSequence();
  if (draw) {
    if (mesh->kindOfMesh() == KRV_MeshInfo::kListMesh) {
      // On this mesh, wherever it lies in its field. The bars it draws are
      // in the list already: a given list leaves the dimensions out, but
      // takes no bar twice.
      std::list<KRV_CPtsDiam> drawn;
      drawingMesh.commonDraw(draw, bars ? &drawn : nullptr, nullptr, 0, this);
    } else if (mesh->kindOfMesh() == KRV_MeshInfo::kStandardMesh) {
      for (auto bar = std::next(target.begin(), static_cast<std::ptrdiff_t>(held)); bar != target.end(); ++bar) {
        const AcGePoint3d ends[2] = {bar->m_start, bar->m_end};
        polyline(draw, 2, ends);
      }
    }
  }
  return 1;
}

// Unlike cDrawSingleBars this uses the drawing mesh the field itself holds, and returns 0 if there
// is none.
int KRV_CMeshPlaced::cDrawDrawingMeshBars(AcGiCommonDraw* draw) const
{
  const KRV_CAcMeshField* const field = getMeshField();
  KRV_CDrawingMesh* const drawingMesh = field ? field->getDrawingMeshNc() : nullptr;
  if (!drawingMesh) return 0;
  if (const KRV_CMeshStyle* const style = getMS())
    style->set_MeshLine(draw, field, KRV_CMSEnums::LineName(4), 1);
  return drawingMesh->commonDraw(draw, nullptr, nullptr, 0, nullptr);
}
