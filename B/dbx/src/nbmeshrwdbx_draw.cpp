// Mesh rows: their corners and outline, and their drawing, either as a
// whole (one outline, diagonal and label over the run of equal meshes,
// differing end meshes singly) or mesh by mesh, with the lap labels at the
// ends of the run and towards the previous row.
#include "KRV_CMeshRow.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CViewObject.h"
#include "krvb_meshdraw.h"
#include "krvb_meshgeom.h"
#include "krvb_meshlabel.h"
#include "krvb_meshlap.h"
#include "krvb_meshsection.h"
#include "krvb_perpfoot.h"

#include "krv_basecheck.h"
#include "krvdrawhelpers.h"
#include "krvtolerance.h"
#include "krvpolyline.h"

#include "gi/gidraw.h"
#include "gi/gigeometry.h"

#include <cmath>

namespace {

// Draws a mesh row in one of two ways. A row of at least two meshes that passes the same-type
// test, with a draw type other than 2, gets one outline, diagonal and label for its run of like
// meshes, and a first or last mesh that differs is drawn singly; otherwise the meshes are drawn
// one by one. The lap labels are placed at fractions of an edge that come from the mesh style. The
// running counter supplies the selection markers, and the meshes keep the marker they were drawn
// under, so that a marker can be traced back to them.
constexpr double kEps = krv::base::kGlEps;
constexpr int kInY = 1;
constexpr int kSideView = 2;

KRV_CNBEnums::CornerPT corner(int c) { return static_cast<KRV_CNBEnums::CornerPT>(c); }

void polyline(AcGiCommonDraw* draw, int count, const AcGePoint3d* points)
{
  if (count > 0) draw->rawGeometry()->polyline(static_cast<Adesk::UInt32>(count), points, nullptr, -1);
}

}  // namespace

// Gives the two places along an edge where lap labels go, chosen by the mesh view; the side view
// uses one style text for both. On false, for another view or a missing style, a and b stay as
// they were.
bool KRV_CMeshRow::lapFractions(double& a, double& b)
{
  int kinds[2];
  switch (getMeshView()) {
    case 0:
      kinds[0] = KRV_CMSEnums::kTxLapA0;
      kinds[1] = KRV_CMSEnums::kTxLapB0;
      break;
    case 1:
      kinds[0] = KRV_CMSEnums::kTxLapA1;
      kinds[1] = KRV_CMSEnums::kTxLapB1;
      break;
    case kSideView:
      kinds[0] = kinds[1] = KRV_CMSEnums::kTxLap2;
      break;
    default:
      return false;
  }
  const KRV_CMeshStyle* style = getMS();
  if (!style) return false;
  double fractions[2];
  for (int i = 0; i < 2; ++i) {
    const KRV_CStyleText& text = style->getMSText(kinds[i]);
    // A percentage of 25 in the style becomes the fraction 0.25.
    fractions[i] = text.lapPercent() / 100.0;
    if (text.hasLapPercent()) continue;
    // The style keeps the percentage the labels were placed by.
    if (KRV_CMeshStyle* writable = getMSNc()) {
      KRV_CStyleText kept = writable->getMSText(kinds[i]);
      kept.m_Scale = KRV_CStyleText::kLapPercent;
      writable->setMSText(kinds[i], kept);
    }
  }
  a = fractions[0];
  b = fractions[1];
  return true;
}

int KRV_CMeshRow::commonDraw(AcGiCommonDraw* draw, int type, int& counter)
{
  if (KRV_CViewObject::getExportLayoutIsActive()) return 0;
  // The size test comes first for a reason: commonDrawWholeRow reads meshes[1] and meshes[last -
  // 1] without testing for them.
  if (type != 2 && m_MeshPlacedArray.size() >= 2 && wholeRowSameType()) return commonDrawWholeRow(draw, counter);
  return commonDrawSingleMeshes(draw, counter);
}

int KRV_CMeshRow::commonDrawSingleMeshes(AcGiCommonDraw* draw, int& counter)
{
  const std::size_t n = m_MeshPlacedArray.size();
  int result = 0;
  for (std::size_t i = 0; i < n; ++i) {
    KRV_CMeshPlaced& mesh = *m_MeshPlacedArray[i];
    // Counted up before use, so each mesh has a marker of its own: three meshes drawn with the
    // counter at 4 get 5, 6 and 7, and the caller goes on from 7.
    krvSetSelectionMarker(draw, ++counter);
    mesh.setGSMarker(counter);
    result = mesh.commonDraw(draw, KRV_CNBEnums::kSingleMesh, i == 0 && n >= 2 ? 1 : 0, 0, 0);
    double a = 0.0, b = 0.0;
    if (i == 0 && n >= 2 && lapFractions(a, b)) {
      const bool inY = field().getDisplace2nd() == kInY;
      AcGePoint3d corners[4];
      mesh.getCornerPts(corners);
      AcGePoint3d point;
      if (inY)
        krv_pzzpRX(corners[1], corners[3], b, point);
      else
        krv_pzzpRX(corners[2], corners[3], a, point);
      drawLapLength(draw, mesh, point, corner(inY ? 7 : 6), inY ? 1 : 0, 1, nullptr);
    }
  }
  return result;
}

int KRV_CMeshRow::commonDrawWholeRow(AcGiCommonDraw* draw, int& counter)
{
  const KRV_CAcMeshField& f = field();
  const std::size_t n = m_MeshPlacedArray.size();
  const std::size_t last = n - 1;
  const bool stirrup = f.isAStirrup();
  const bool oldSplit = getOldStirrupSplit(stirrup, m_MeshPlacedArray) != 0;
  const auto& meshes = m_MeshPlacedArray;
  int result = 1;
  int firstFlag = 1;

  // Each end mesh is compared with its neighbour. Stirrup meshes are not compared as a whole; they
  // stand apart only by their label, and only where an old split was found.
  const bool lastApart = (!stirrup && *meshes[last] != *meshes[last - 1]) ||
                         (oldSplit && meshes[last]->getLabel() != meshes[last - 1]->getLabel());
  // The run is s to e, both included. Of five meshes with both ends differing it is 1 to 3; of two
  // differing meshes s is 1 and e is 0, which is an empty run.
  const std::size_t e = lastApart ? last - 1 : last;
  std::size_t s = 0;
  if ((!stirrup && *meshes[0] != *meshes[1]) || (oldSplit && meshes[0]->getLabel() != meshes[1]->getLabel())) {
    krvSetSelectionMarker(draw, ++counter);
    meshes[0]->setGSMarker(counter);
    result = meshes[0]->commonDraw(draw, KRV_CNBEnums::kSingleMesh, e == 0 ? 1 : 0, 0, 0);
    firstFlag = 0;
    s = 1;
    // With two differing meshes no run is drawn, so the lap between them is labelled here. The
    // pair 1, 0 is the mark by which drawLapLengthPlaced stops after one label.
    if (e == 0 && n == 2) {
      AcGePoint3d outline[5];
      rowsCornerPts(outline, 1, 0);
      drawLapLengthPlaced(draw, 1, 0, outline);
    }
  }

  if (e >= s) {
    const int view = f.getMeshView();
    bool drawRun = true;
    if (!f.isRectangular())
      for (std::size_t i = s; i <= e; ++i)
        if (meshes[i]->tooSmall4Poly()) return 0;
    const std::set<CString>& visible = KRV_CAcMeshField::getStaticVisibleLabels();
    // An empty set hides nothing. The label of the run's first mesh decides for the whole run; the
    // end meshes drawn singly are not tested here.
    if (!visible.empty() && !visible.count(meshes[s]->getLabel())) drawRun = false;
    if (drawRun) {
      AcGePoint3d outline[5];
      rowsCornerPts(outline, s, e);
      krvSetSelectionMarker(draw, ++counter);
      const KRV_CMeshStyle* style = getMS();
      if (style) setLCLine(*style, draw, &f, view);

      const int count = view == 0 || view == 1 ? 5 : view == kSideView ? 2 : firstFlag;
      // In the side view the outline is the mesh itself, so it is drawn even with the frame
      // switched off.
      if (f.getDrawFrame() || view == kSideView) {
        if (f.getExcessSeparatly())
          f.drawExcessParts(draw, count - 1, outline, 0);
        else if (f.bendedSideView())
          cDrawBendedSideView(draw, outline);
        else
          polyline(draw, count, outline);
      }
      // A field with a distance between two sides shows a second line in the side view: the ends
      // of the first are dropped onto the line through the field's corners 0 and 1, so both lines
      // cover the same run.
      if (view == kSideView && std::fabs(f.getDistBothSides()) > kEps) {
        std::vector<AcGePoint3d> corners(4);
        f.getCornerPts(corners, 1, nullptr, 0);
        f.bothSidesPts(corners);
        AcGePoint3d feet[2];
        krv_LotRX(outline[0], corners[0], corners[1], feet[0]);
        krv_LotRX(outline[1], corners[0], corners[1], feet[1]);
        polyline(draw, 2, feet);
      }
      drawLapLengthPlaced(draw, s, e, outline);

      KRV_CMeshRwPlData& label = getRwDataNc(draw);
      AcGeVector3d textDir(0, 0, 0);
      AcGePoint3d diagonal[2] = {AcGePoint3d::kOrigin, AcGePoint3d::kOrigin};
      if (view == 0 || view == 1) {
        getDiagonalPts(outline, textDir, diagonal, view, style, label.getLocationAngle(), draw);
      } else if (view == kSideView) {
        if (!getSectionViewPts(outline, textDir, diagonal, f.getSideView(), meshes[s], label.getDistLabelNc(), draw,
                               1))
          return 1;
        // In the side view the meshes do not draw themselves, so the shared marker is given to
        // them here; the plan views do it in the loop further down.
        for (std::size_t i = s; i <= e; ++i) meshes[i]->setGSMarker(counter);
        if (f.getDrawFrame()) drawSVArrows(draw, diagonal, *meshes[0]);
      }
      if (style) setLCDiag(*style, draw, &f, view);
      if (f.getDrawFrame()) {
        if (f.getExcessSeparatly())
          f.drawExcessParts(draw, 1, diagonal, 1);
        else if (f.bendedSideView())
          cDrawBendedSideView(draw, diagonal);
        else
          polyline(draw, 2, diagonal);
      }

      const AcGePoint3d labelPt = getTextBlockPt(diagonal, label.getLocationMB(), f.normal(),
                                                 label.getLocationDist(), f.bendedSideView(), f.getPtInsert());
      double nr = 0.0;
      if (stirrup || oldSplit) {
        // Stirrups are counted over the whole row, end meshes included, each mesh being asked for
        // its number under the run's label. Otherwise the run alone counts: 1 to 3 gives 3.
        for (const KRV_CMeshPlaced* mesh : meshes) nr += mesh->getTotalNr(meshes[s]->getLabel());
      } else {
        nr = static_cast<double>(e - s + 1);
      }
      // The side view hands its count on with the sign turned, three meshes as -3.
      if (view == kSideView) nr = -nr;
      drawMeshBlock(draw, textDir, labelPt, meshes[s], nullptr, nr, label.getMBView(), label.getLocationAngle(),
                    getTextBlockVecsNc(draw), nullptr, 0);
      // The last mesh is passed 1 only if nothing was drawn before it, as when the run is hidden
      // by its label.
      if (e > s) firstFlag = 0;
      if (view == 0 || view == 1) {
        for (std::size_t i = s; i <= e; ++i) {
          meshes[i]->setGSMarker(counter);
          // The last two flags tell whether the run goes on before and after the mesh: in a run of
          // three they are 0 1, 1 1 and 1 0.
          result = meshes[i]->commonDraw(draw, KRV_CNBEnums::kMeshInRow, i == s && e > s ? 1 : 0, i != s ? 1 : 0, i != e ? 1 : 0);
        }
      }
    }
  }

  if (lastApart) {
    krvSetSelectionMarker(draw, ++counter);
    meshes[last]->setGSMarker(counter);
    return meshes[last]->commonDraw(draw, KRV_CNBEnums::kSingleMesh, firstFlag, 0, 0);
  }
  return result;
}

void KRV_CMeshRow::drawLapLengthPlaced(AcGiCommonDraw* draw, std::size_t first, std::size_t last,
                                       const AcGePoint3d* outline)
{
  double a = 0.0, b = 0.0;
  if (!lapFractions(a, b)) return;
  const bool inY = field().getDisplace2nd() == kInY;
  const std::size_t n = m_MeshPlacedArray.size();
  AcGePoint3d point;
  // A run that does not begin at the row's first mesh has a lap with the single mesh before it.
  if (first != 0) {
    if (inY)
      krv_pzzpRX(outline[0], outline[1], b, point);
    else
      krv_pzzpRX(outline[0], outline[3], a, point);
    drawLapLength(draw, *m_MeshPlacedArray[first], point, corner(inY ? 5 : 4), inY ? 1 : 0, 1, nullptr);
  }
  // No label is due at the far end when the run reaches the end of the row, nor for the pair 1, 0,
  // whose one lap was labelled above.
  if (last + 1 >= n || (first == 1 && last == 0 && n == 2)) return;
  // The outline goes round the run, so this edge is passed in the opposite direction to the first
  // one. With b at 0.3 the fraction is 0.7, which puts both labels at the same height.
  if (inY)
    krv_pzzpRX(outline[2], outline[3], 1.0 - b, point);
  else
    krv_pzzpRX(outline[1], outline[2], a, point);
  drawLapLength(draw, *m_MeshPlacedArray[last], point, corner(inY ? 7 : 6), inY ? 1 : 0, 1, nullptr);
}

void KRV_CMeshRow::drawLapLengthRow(AcGiCommonDraw* draw, int rowIndex, int& lapCounter)
{
  double a = 0.0, b = 0.0;
  if (!lapFractions(a, b)) return;
  const KRV_CAcMeshField& f = field();
  // A reading leaves out a placed mesh of no size: this row, or the
  // field's first, may hold none at the ends the lap is drawn from.
  const auto holdsEnds = [](const KRV_CMeshRow& row) {
    return !row.m_MeshPlacedArray.empty() && row.m_MeshPlacedArray.front() && row.m_MeshPlacedArray.back();
  };
  if (!holdsEnds(*this) || !holdsEnds(f[0])) return;
  const bool inY = f.getDisplace2nd() == kInY;
  // The run's first and last corners: of one mesh when the row has one.
  AcGePoint3d corners[4];
  m_MeshPlacedArray.at(0)->getCornerPts(corners);
  const AcGePoint3d from = corners[0];
  const AcGePoint3d to = m_MeshPlacedArray.size() == 1 ? corners[inY ? 1 : 2]
                                                       : m_MeshPlacedArray.back()->getCornerPt(corner(inY ? 1 : 2));
  AcGePoint3d point;
  // The lap towards the previous row lies across the row, so a and b, like the direction flags
  // below, are swapped against the laps within the row.
  krv_pzzpRX(from, to, inY ? a : b, point);
  const KRV_CMeshRow& firstRow = f[0];
  const KRV_CMeshPlaced& m = firstRow[0];
  if (f.isRectangular()) {
    drawLapLength(draw, m, point, corner(4), inY ? 0 : 1, rowIndex, &lapCounter);
    return;
  }
  // In a field that is not rectangular these labels are drawn only while the counter is 0, and
  // from the field's first row and mesh, whichever row is asked.
  if (lapCounter != 0) return;
  const bool single = firstRow.getSize() == 1;
  if (inY || single) drawLapLength(draw, m, m.getCornerPt(corner(2)), corner(2), inY ? 1 : 0, 1, &lapCounter);
  // Reset so that the second label starts from 0 as well, whatever the first call left in the
  // counter. A first row of one mesh gets both labels, a longer one only the label that fits its
  // direction.
  lapCounter = 0;
  if (!inY || single) drawLapLength(draw, m, m.getCornerPt(corner(1)), corner(1), inY ? 0 : 1, 1, &lapCounter);
}

