// The label block of placed meshes and of bending-shape views of
// stirrup-mesh barmarks.
#include "krvb_meshlabel.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CBMGrid.h"
#include "KRV_CBarMark.h"
#include "KRV_CMesh.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRow.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"
#include "KRV_CStyleSub.h"
#include "KRV_CTextBlockVecs.h"
#include "krvb_decimal.h"
#include "krvb_drawnlinks.h"
#include "krvb_lengthtext.h"
#include "krvb_meshdraw.h"
#include "krvb_resources.h"
#include "nbdrawmb_filing.h"
#include "viewobjtdbx_label_turn.h"

#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvdrawhelpers.h"
#include "krvlabeltext.h"
#include "krvnumeric.h"
#include "krvpolyline.h"

#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "gi/gicontext.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>

namespace {

constexpr const char* kSrcLabel = krv::reinf::kSrcLabelRecords;
constexpr double kPi = 3.141592653589793;
constexpr double kEps = 2.22e-10;
constexpr double kBoxGap = 0.005;

// What one drawing of a block shares between its steps.
struct Block {
  AcGiCommonDraw* draw = nullptr;
  const KRV_CMeshPlaced* placed = nullptr;
  const KRV_CRcBMView* view = nullptr;
  const KRV_CAcMeshField* field = nullptr;
  const KRV_CMeshStyle* style = nullptr;
  const KRV_CDrawingMesh* drawingMesh = nullptr;
  KRV_CTextBlockVecs* vecs = nullptr;
  AcGePoint3d* outPts = nullptr;
  KRV_CNBEnums::MBView mbView = KRV_CNBEnums::kPosTypeSize;
  int meshView = 0;   // of the field; 0 for a view
  int styleView = 4;  // of the field; 4 for a view
  double count = 0.0;
  bool turned = false;
  bool box = false;
  AcGeVector3d normal;  // the block normal
  AcGeVector3d dirOut;  // the readable text direction
  AcGeMatrix3d m;       // the block system
  AcGePoint2d a;        // block size
  double margin = 0.0;

  const AcDbEntity* entity() const
  {
    return placed ? static_cast<const AcDbEntity*>(field) : static_cast<const AcDbEntity*>(view);
  }
  double tbCorrection() const
  {
    if (placed) return field ? field->getViewportTBCorrection() : 1.0;
    return view ? view->getViewportTBCorrection() : 1.0;
  }
  // The stored offset of a slot, corrected for the viewport and turned
  // about n from its ortho vector to the direction d.
  AcGeVector3d offset(int slot, const AcGeVector3d& n, const AcGeVector3d& d) const
  {
    AcGeVector3d v = vecs->getVector(slot) * tbCorrection();
    return krv::reinf::turnedBy(v, n.perpVector().angleTo(d, n), n);
  }
  // Places the text of a slot at p (already shifted) or reports p.
  void place(int slot, const AcGePoint3d& p, const AcGeVector3d& n, const AcGeVector3d& d, const CString& text,
             const AcGiTextStyle& ts, bool ownBox) const
  {
    vecs->setNeeded(slot, 1);
    if (outPts) {
      outPts[slot] = p;
      return;
    }
    krv_CommonDrawText(draw, p, n, d, text.GetString(), -1, 0, ts, ownBox, kBoxGap);
  }
  // The text style of a kind of text from the block's mesh style.
  AcGiTextStyle textStyle(MeshLabelText kind) const { return meshLabelTextStyle(style, placed, view, draw, kind); }
  // Normal and direction of slots 0 to 3: arranged for the draw once, as
  // the block's normal and direction stay.
  void slotVectors(AcGeVector3d& n, AcGeVector3d& d) const
  {
    if (!slotArranged) {
      slotNormal = normal;
      slotDir = dirOut;
      arrangeTextVectors(draw, slotNormal, slotDir);
      slotArranged = true;
    }
    n = slotNormal;
    d = slotDir;
  }

private:
  mutable bool slotArranged = false;
  mutable AcGeVector3d slotNormal;
  mutable AcGeVector3d slotDir;
};

AcGePoint3d blockPt(const Block& b, const AcGePoint3d& mid, double x, double y)
{
  return mid + AcGeVector3d(x, y, 0.0).transformBy(b.m);
}

AcGeVector3d blockVec(const Block& b, double x, double y) { return AcGeVector3d(x, y, 0.0).transformBy(b.m); }

bool boxOf(const KRV_CMeshStyle* style) { return style && style->getWipeOut4TextValue() == 1; }

// The stirrup field's extract: that of its first row's first placed mesh.
const KRV_CBarMark* fieldExtract(const KRV_CAcMeshField& field)
{
  const KRV_CMeshRow& row = field[0];
  if (row.getSize() == 0 || !row.getMeshPlacedArray()[0]) return nullptr;
  return row.getMeshPlacedArray()[0]->getExtract();
}

// The working drawing's default mesh grade, which a type text names its
// grade against (`asked` may hold it): inside a draw asked for once, as the
// settings do not change while it draws; the next draw asks again.
const CString& defaultMeshGrade(CString& asked)
{
  if (KRV_CMeshField2ARX* const ext = KRV_CAcMeshField::getProtExt()) {
    ext->getDefaultMeshGrade(asked, 0);
    return asked;
  }
  static unsigned long keptFor = 0;
  static CString kept;
  const unsigned long draw = krv::reinf::DrawnLinks::serial();
  if (draw != 0 && draw == keptFor) return kept;
  const CString& grade =
      KRV_CMeshParam::instance(nullptr)->getMeshGrade(acdbHostApplicationServices()->workingDatabase());
  if (draw == 0) return grade;
  kept = grade;
  keptFor = draw;
  return kept;
}

CString countedName(const Block& b, const CString& name)
{
  if (b.drawingMesh) return krv_loadResString(krv::reinf::kIdsDrawingMesh, L"Zeichnungsmatte");
  if (b.mbView == KRV_CNBEnums::kOnlyPos) return CString();
  const double c = std::fabs(b.count);
  const int v = b.placed ? b.meshView : 4;
  bool shown = false;
  if (v == 3 || v == 4)
    shown = c > kEps;
  else if (v == 2)
    shown = c > 1.0000000002220446 || !krv::reinf::EQUAL(c, 1.0, kEps);
  else
    shown = c > 1.0000000002220446;
  // "%s" and "%d %s" put together without the formatter.
  CString text;
  if (!shown) {
    text = name.GetString();
  } else if (c <= 2147483647.0 && std::fabs(c - std::round(c)) < kEps) {
    text = krv::reinf::decimalText(static_cast<int>(std::round(c)));
    text += L" ";
    text += name.GetString();
  } else if (!krv_labelFormat(text, L"%.2f %s", c, name.GetString())) {
    text = name.GetString();
  }
  // The multiplier in front of the type text, and one blank.
  const int multi = b.placed ? b.placed->getMulti() : 1;
  if (b.placed && b.style && b.style->getMultiAtNum() && multi > 1) {
    CString withMulti;
    withMulti.Format(L"%d*%s", multi, text.GetString());
    text = withMulti;
  }
  return L" " + text;
}

// Slot 0; T receives the rotated offset, B the text's width and "L" height.
void drawTypeText(const Block& b, AcGePoint3d& p1, AcGeVector3d& t, AcGePoint2d& ext)
{
  CString name;
  CString grade;
  if (b.placed) {
    const KRV_CMesh* const mesh = b.placed->getMesh();
    if (b.field && b.field->isAStirrup()) {
      const KRV_CBarMark* const extract = fieldExtract(*b.field);
      const KRV_CMeshStyle* const fieldStyle = b.field->getMS();
      if (!extract || !fieldStyle || !mesh) return;
      name = mesh->getTypeNaked(extract) + (extract->getSMLong() ? fieldStyle->getStirrupB() : fieldStyle->getStirrupBT());
    } else if (mesh) {
      name = mesh->getType();
    }
    if (mesh) grade = mesh->getMaterial();
  } else {
    const KRV_CBarMark* const barMark = b.view->getBarMark();
    if (!barMark || !b.style) return;
    name = barMark->getSMType() + (barMark->getSMLong() ? b.style->getStirrupB() : b.style->getStirrupBT());
    grade = barMark->getMaterial();
  }
  CString text = countedName(b, name);
  CString asked;
  if (grade != defaultMeshGrade(asked) && !b.drawingMesh) text += L" " + grade;
  if (text.IsEmpty()) return;

  const AcGiTextStyle ts = b.textStyle(MeshLabelText::kType);
  if (isHiddenTextStyle(ts)) return;
  const double heightL = ts.extents(L"L", Adesk::kFalse, -1, Adesk::kFalse).y;
  const double width = ts.extents(text.GetString(), Adesk::kFalse, -1, Adesk::kTrue).x;
  ext.set(width, heightL);
  AcGeVector3d n, d;
  b.slotVectors(n, d);
  t = b.offset(0, n, d);
  p1 += blockVec(b, b.turned ? -width : 0.0, -heightL / 2) + t;
  b.place(0, p1, n, d, text, ts, b.box);
}

void drawLayingDirText(const Block& b, const AcGePoint3d& p2, const AcGePoint2d& typeExt)
{
  if (!b.placed || b.meshView != 2 || b.mbView == KRV_CNBEnums::kOnlyPos || b.outPts) return;
  const AcGiTextStyle ts = getTSLayDir(b.placed, b.draw);
  if (isHiddenTextStyle(ts) || !b.style) return;
  const CString text = b.placed->getSideView() ? b.style->getAcross() : b.style->getAlong();
  const AcGePoint3d p = p2 + blockVec(b, b.a.x / 2 + 2 * b.margin + typeExt.x, -typeExt.y / 2) +
                        b.offset(0, b.normal, b.dirOut);
  krv_CommonDrawText(b.draw, p, b.normal, b.dirOut, text.GetString(), -1, 0, ts, b.box, kBoxGap);
}

// Slot 1; A' follows the shift, B receives the text's extents.
void drawSizeText(const Block& b, AcGePoint3d& p5, AcGePoint3d& aPrime, AcGePoint2d& ext)
{
  const int stage = b.view ? b.view->getSoCId() : -1;
  if (b.mbView != KRV_CNBEnums::kPosTypeSize && !b.drawingMesh && !(b.view && stage >= 0)) return;
  CString text;
  if (b.drawingMesh) {
    text = krv_loadResString(krv::reinf::kIdsInRevision, L"in Bearbeitung");
  } else if (b.style) {
    double width = 0.0, length = 0.0;
    getSize(b.draw, b.placed, b.view, width, length);
    CString unitText;
    const KRV_CNBEnums::Units unit = b.style->getUnit();
    krvGetLengthInUnit(unit, width, unitText);
    krvGetLengthInUnit(unit, length, unitText);
    // A size that has no place in a label leaves the size out.
    const CString w = krvLenAsString(width, unit, 0, 1, nullptr);
    const CString l = krvLenAsString(length, unit, 0, 1, nullptr);
    if (!w.IsEmpty() && !l.IsEmpty()) text = b.style->getText4Dim() + w + L"/" + l;
  }
  if (b.view && stage >= 0 && !KRV_CBMGrid::getBMGridSM(stage) && b.style) {
    if (!text.IsEmpty()) text += L", ";
    const KRV_CSoCList* const stages = KRV_CRcParam::instance(nullptr)->getSoCList();
    text += b.style->getBM4SoCText() + (stages ? stages->getName(stage) : CString());
  }
  const AcGiTextStyle ts = b.textStyle(MeshLabelText::kSize);
  if (isHiddenTextStyle(ts) || text.IsEmpty()) return;
  const AcGePoint2d size = ts.extents(text.GetString(), Adesk::kFalse, -1, Adesk::kFalse);
  ext = size;
  AcGeVector3d n, d;
  b.slotVectors(n, d);
  const AcGeVector3d shift = blockVec(b, 0.0, -size.y);
  aPrime += shift;
  p5 += shift + b.offset(1, n, d);
  b.place(1, p5, n, d, text, ts, b.box);
}

// The lap of the placed mesh's row as a length in the unit of the style.
CString lapLengthLabel(const KRV_CMeshStyle& style, double lap)
{
  switch (static_cast<int>(style.getUnit())) {
    case 1:
      return krv_labelText(L"%.fmm", lap * 1000.0);
    case 2:
      return krv_labelText(L"%.1finch", lap * 39.37);
    case 3:
      return krv_labelText(L"%.fcm", lap * 100.0);
    default:
      return krv_labelText(L"%.2fm", lap);
  }
}

// Slot 4 (side views of placed meshes): the lap between the row's first
// two meshes below the size text (sizeExt: its extents, 0 when none).
void drawLapLengthText(const Block& b, AcGePoint3d p6, const AcGePoint2d& sizeExt)
{
  const KRV_CMeshRow* const row = b.placed->getMeshRow();
  const KRV_CMeshStyle* const fieldStyle = b.field ? b.field->getMS() : nullptr;
  if (!row || row->getSize() == 0 || !fieldStyle || !b.style) return;
  // The shift along the text, in per cent of its width: the style's value
  // of the side view's lap text, taken as the row's lap labels take it.
  const double pct = b.style->getMSText(KRV_CMSEnums::kTxLap2).lapPercent() / 100.0;
  const std::vector<KRV_CMeshPlaced*>& meshes = row->getMeshPlacedArray();
  const KRV_CMeshPlaced* const first = meshes[0];
  const KRV_CMeshPlaced* const second = meshes.size() > 1 && meshes[1] ? meshes[1] : first;
  const int side = b.field->getSideView();
  const double lap = first->getCornerPt(KRV_CNBEnums::CornerPT(side ? 2 : 1))
                         .distanceTo(second->getCornerPt(KRV_CNBEnums::CornerPT(0))) /
                     b.field->getNmCorrect();
  const CString prefix =
      b.field->getMinLapLength(side == 0 ? 1 : 0) > 0.0 ? fieldStyle->getOverlap() : fieldStyle->getDistance();
  const CString lapText = lapLengthLabel(*fieldStyle, lap);
  if (lapText.IsEmpty()) return;
  const CString text = prefix + L" " + lapText;

  const AcGiTextStyle ts = getTSLapL(b.placed, b.draw, 0);
  if (isHiddenTextStyle(ts)) return;
  const AcGePoint2d size = ts.extents(text.GetString(), Adesk::kFalse, -1, Adesk::kFalse);
  double y = -size.y - sizeExt.y;
  if (b.mbView == KRV_CNBEnums::kPosTypeSize) y -= 2 * b.margin;
  p6 += blockVec(b, size.x * pct, y) + b.offset(4, b.normal, b.dirOut);
  AcGeVector3d n = b.field->normal();
  if (n.angleTo(AcGeVector3d::kZAxis) > kPi / 2) n.negate();
  b.place(4, p6, n, b.dirOut, text, ts, boxOf(fieldStyle));
}

void drawStirrupBendText(const Block& b, const AcGePoint3d& p1, const AcGePoint3d& q)
{
  const KRV_CBarMark* const barMark = b.view->getBarMark();
  if (!barMark || barMark->getSMLong() || !b.style) return;
  const CString text = b.style->getStirrupBend();
  const AcGiTextStyle ts = b.style->set_Textstyle(b.draw, KRV_CMSEnums::TextName(26), b.view->getNmCorrect());
  if (isHiddenTextStyle(ts) || text.IsEmpty()) return;
  const AcGePoint2d size = ts.extents(text.GetString(), Adesk::kFalse, -1, Adesk::kFalse);
  AcGePoint3d p(p1.x - b.margin / 2, q.y - 3 * b.margin, q.z);
  p += blockVec(b, -size.x / 2, -size.y) + b.offset(5, b.normal, b.dirOut);
  AcGeVector3d n = b.view->normal();
  if (n.angleTo(AcGeVector3d::kZAxis) > kPi / 2) n.negate();
  b.place(5, p, n, b.dirOut, text, ts, b.box);
}

void drawMultiText(const Block& b, AcGePoint3d p3)
{
  const int multi = b.placed ? b.placed->getMulti() : 1;
  if (multi == 0 && KRV_CRcParam::instance(nullptr)->getNoPlotMult_0() && b.draw->context() &&
      b.draw->context()->isPlotGeneration())
    return;
  if (multi > 1 && b.style && b.style->getMultiAtNum()) return;
  if (multi < 0 || multi == 1) return;
  CString text;
  text.Format(L"%d*", multi);
  const AcGiTextStyle ts = b.textStyle(MeshLabelText::kMult);
  if (isHiddenTextStyle(ts)) return;
  const double width = ts.extents(text.GetString(), Adesk::kFalse, -1, Adesk::kFalse).x;
  AcGeVector3d n, d;
  b.slotVectors(n, d);
  p3 += blockVec(b, -width, 0.0) + b.offset(3, n, d);
  b.place(3, p3, n, d, text, ts, b.box);
}

void drawFreeText(const Block& b, AcGePoint3d p4)
{
  CString text;
  if (b.placed) {
    text = b.placed->getText();
  } else if (const KRV_CBarMark* const barMark = b.view->getBarMark()) {
    text = barMark->getSMText();
  }
  if (text.IsEmpty()) return;
  const AcGiTextStyle ts = b.textStyle(MeshLabelText::kText);
  if (isHiddenTextStyle(ts)) return;
  const double heightL = ts.extents(L"L", Adesk::kFalse, -1, Adesk::kFalse).y;
  const double width = ts.extents(text.GetString(), Adesk::kFalse, -1, Adesk::kFalse).x;
  AcGeVector3d n, d;
  b.slotVectors(n, d);
  p4 += blockVec(b, b.turned ? 0.0 : -width, -heightL / 2) + b.offset(2, n, d);
  b.place(2, p4, n, d, text, ts, b.box);
}

// A leader from the frame to a mesh position: from where the line from
// `from` to `to` leaves the frame to `to`.
void drawMPOSLeader(AcGiCommonDraw* draw, const AcDbPolyline& frame, const AcGePoint3d& from, const AcGePoint3d& to,
                    AcDbPolyline& leader)
{
  AcDbLine line(from, to);
  AcGePoint3dArray points;
  krv::base::statusCheck(frame.intersectWith(&line, AcDb::kOnBothOperands, points), kSrcLabel, 977);
  if (points.isEmpty()) return;
  krv::base::statusCheck(krvAddVertexAt(leader, 0, points[0], 0.0, -1.0, -1.0), kSrcLabel, 985);
  krv::base::statusCheck(krvAddVertexAt(leader, 1, to, 0.0, -1.0, -1.0), kSrcLabel, 986);
  const AcGePoint3d ends[2] = {points[0], to};
  draw->rawGeometry()->polyline(2, ends);
}

void drawMeshBlockFrame(const Block& b, const AcGePoint3d& mid, const AcGePoint2d& labelExt, AcDbPolyline& frame)
{
  if (!b.style) return;
  setLCFrame(*b.style, b.draw, b.entity(), b.styleView);
  frame.setNormal(b.normal);
  const AcGePoint3d corner =
      calcFrame(b.normal, mid, AcGePoint2d(b.a.x, labelExt.y), b.margin, b.m, b.style->getFrameForm(), frame);
  krv_CommonDrawPline(b.draw, frame, -1, b.box, kBoxGap);
  if (b.placed && b.field) b.field->setSizeMBMPOS(corner.x, corner.y);
  if (!b.placed || !b.field || b.meshView != KRV_CNBEnums::kMPOS) return;

  b.style->set_MeshLine(b.draw, b.field, KRV_CMSEnums::LineName(23), 1);
  const std::size_t arrows = b.field->getArrows4MPOS().size();
  const KRV_CBarMark* const extract = arrows > 0 && b.field->isAStirrup() ? fieldExtract(*b.field) : nullptr;
  const KRV_CMeshRow& firstRow = (*b.field)[0];
  const KRV_CMeshPlaced* const first = firstRow.getSize() > 0 ? firstRow.getMeshPlacedArray()[0] : nullptr;
  for (std::size_t i = 0; i < arrows; ++i) {
    krvSetSelectionMarker(b.draw, static_cast<int>(i) + 2);
    AcDbPolyline leader;
    krv::base::statusCheck(leader.setNormal(b.field->normal()), kSrcLabel, 928);
    drawMPOSLeader(b.draw, frame, b.field->getPtInsert(), b.field->getMPOSEndPoint(static_cast<int>(i)), leader);
    if ((extract || b.field->hasMPOSaMeshline()) && leader.numVerts() == 2 && first)
      first->cDrawMPOSCutMarker(b.draw, leader, extract, static_cast<int>(i));
  }
  krvSetSelectionMarker(b.draw, 1);
}

// A frame's outline in the block system: at most eight vertices, kept in
// place.
struct Vertex {
  double x, y, bulge;
};
struct Outline {
  Vertex at[8];
  std::size_t count = 0;
  Outline& operator=(std::initializer_list<Vertex> list)
  {
    count = 0;
    for (const Vertex& v : list) at[count++] = v;
    return *this;
  }
  void push_back(const Vertex& v) { at[count++] = v; }
  std::size_t size() const { return count; }
  const Vertex& operator[](std::size_t i) const { return at[i]; }
};

// What turning an outline into the block's plane depends on, bit for bit:
// the polyline's plane before, the outline and the block system.
struct TurnedFrameKey {
  double values[4 + 3 * 8 + 16];
  std::size_t count;
};

// The turned outline: the polyline's plane and vertices after the turn.
struct TurnedFrame {
  TurnedFrameKey key;
  AcGeVector3d normal;
  double elevation = 0.0;
  std::size_t count = 0;
  AcGePoint2d points[8];
  double bulges[8];
  double startWidths[8];
  double endWidths[8];
};

constexpr std::size_t kTurnedFrames = 8;
TurnedFrame g_turnedFrames[kTurnedFrames];
std::size_t g_turnedFrameCount = 0;
std::size_t g_nextTurnedFrame = 0;

bool sameKey(const TurnedFrameKey& a, const TurnedFrameKey& b)
{
  return a.count == b.count && std::memcmp(a.values, b.values, a.count * sizeof(double)) == 0;
}

// The key of turning `frame` (closed, without vertices) once it holds the
// outline; false when the turn is not kept: a polyline with a thickness,
// or values that are not finite.
bool turnedFrameKey(const AcDbPolyline& frame, const Vertex* outline, std::size_t count, const AcGeMatrix3d& m,
                    TurnedFrameKey& key)
{
  const double thickness = frame.thickness();
  if (thickness != 0.0 || std::signbit(thickness) || count > 8) return false;
  const AcGeVector3d n = frame.normal();
  double* v = key.values;
  *v++ = n.x;
  *v++ = n.y;
  *v++ = n.z;
  *v++ = frame.elevation();
  for (std::size_t i = 0; i < count; ++i) {
    *v++ = outline[i].x;
    *v++ = outline[i].y;
    *v++ = outline[i].bulge;
  }
  std::memcpy(v, m.entry, sizeof m.entry);
  key.count = static_cast<std::size_t>(v - key.values) + 16;
  double sum = 0.0;
  for (std::size_t i = 0; i < key.count; ++i) sum += key.values[i] * 0.0;
  // A value that is not finite leaves a NaN in the sum.
  return sum == 0.0;
}

// Puts the kept turn of the key into `frame`; false when none is kept.
bool takeTurnedFrame(const TurnedFrameKey& key, AcDbPolyline& frame)
{
  // The turn taken last is asked first: labels alike come one after another.
  static std::size_t s_last = 0;
  for (std::size_t k = 0; k < g_turnedFrameCount; ++k) {
    const std::size_t e = (s_last + k) % g_turnedFrameCount;
    const TurnedFrame& kept = g_turnedFrames[e];
    if (!sameKey(kept.key, key)) continue;
    s_last = e;
    if (frame.setNormal(kept.normal) != Acad::eOk) return false;
    frame.setElevation(kept.elevation);
    for (std::size_t i = 0; i < kept.count; ++i)
      frame.addVertexAt(static_cast<unsigned>(i), kept.points[i], kept.bulges[i], kept.startWidths[i],
                        kept.endWidths[i]);
    return true;
  }
  return false;
}

// Keeps the turn `frame` holds for the key, when putting it back gives the
// same polyline: a plane normal that setting keeps as it is, and widths
// that are none or given (a vertex takes no width that is not a number, so
// a turn that left such widths is made anew each time).
void keepTurnedFrame(const TurnedFrameKey& key, const AcDbPolyline& frame)
{
  TurnedFrame turned;
  turned.key = key;
  turned.normal = frame.normal();
  const AcGeVector3d again = turned.normal.normal();
  if (std::memcmp(&again.x, &turned.normal.x, sizeof(double)) != 0 ||
      std::memcmp(&again.y, &turned.normal.y, sizeof(double)) != 0 ||
      std::memcmp(&again.z, &turned.normal.z, sizeof(double)) != 0)
    return;
  turned.elevation = frame.elevation();
  turned.count = frame.numVerts();
  if (turned.count > 8) return;
  for (unsigned i = 0; i < turned.count; ++i) {
    frame.getPointAt(i, turned.points[i]);
    frame.getBulgeAt(i, turned.bulges[i]);
    frame.getWidthsAt(i, turned.startWidths[i], turned.endWidths[i]);
    if (!std::isfinite(turned.startWidths[i]) || !std::isfinite(turned.endWidths[i]) ||
        turned.startWidths[i] < 0.0 || turned.endWidths[i] < 0.0)
      return;
  }
  g_turnedFrames[g_nextTurnedFrame] = turned;
  g_nextTurnedFrame = (g_nextTurnedFrame + 1) % kTurnedFrames;
  g_turnedFrameCount = std::max(g_turnedFrameCount, g_nextTurnedFrame == 0 ? kTurnedFrames : g_nextTurnedFrame);
}

}  // namespace

void getSize(const AcGiCommonDraw*, const KRV_CMeshPlaced* placed, const KRV_CRcBMView* view, double& width,
             double& length)
{
  if (placed) {
    // A stirrup mesh laid as several placed meshes of one row shows the
    // size of the whole mesh.
    const KRV_CAcMeshField* const field = placed->getMeshField();
    if (field && field->isAStirrup() && field->getMFDT() == 1 && field->getNrOfRows() > 0) {
      const KRV_CMeshRow& row = (*field)[0];
      if (row.getSize() > 1 && getOldStirrupSplit(1, row.getMeshPlacedArray()) == 0) {
        width = field->getWidth();
        length = field->getLength();
        return;
      }
    }
    width = placed->getRealWidth();
    length = placed->getRealLength();
    return;
  }
  const KRV_CBarMark* const barMark = view ? view->getBarMark() : nullptr;
  if (!barMark) {
    width = length = 0.0;
    return;
  }
  const double bar = barMark->getLengthInM(true, false, false);
  if (barMark->getSMLong()) {
    width = bar;
    length = barMark->getSMLength();
  } else {
    width = barMark->getSMLength();
    length = bar;
  }
}

AcGePoint3d calcFrame(const AcGeVector3d&, const AcGePoint3d& mid, const AcGePoint2d& size, double a,
                      const AcGeMatrix3d& m, const KRV_CMSEnums::FrameForm& form, AcDbPolyline& frame)
{
  const double w = size.x;
  const double h = size.y;
  Outline vertices;
  AcGePoint3d result(0.0, 0.0, 0.0);
  switch (static_cast<int>(form)) {
    case 0: {
      const double hx = w / 2 + a, hy = h / 2 + a;
      vertices = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
      result.set(hx, hy, 0.0);
      break;
    }
    case 1:
      vertices = {{-w / 2 - a, -h / 2, 0}, {-w / 2, -h / 2 - a, 0}, {w / 2, -h / 2 - a, 0}, {w / 2 + a, -h / 2, 0},
                  {w / 2 + a, h / 2, 0},   {w / 2, h / 2 + a, 0},   {-w / 2, h / 2 + a, 0}, {-w / 2 - a, h / 2, 0}};
      result.set(w / 2, h / 2, 0.0);
      break;
    case 2: {
      const double hy = h / 2 + a, tx = w / 2 + h / 2 + a / 2;
      vertices = {{-w / 2, -hy, 0}, {w / 2, -hy, 0}, {tx, 0, 0}, {w / 2, hy, 0}, {-w / 2, hy, 0}, {-tx, 0, 0}};
      result.set(w / 2, hy, 0.0);
      break;
    }
    case 3:
    case 5: {
      const bool oldAlign = KRV_CRcParam::instance(nullptr)->getOldTBAlign() != 0;
      if (w > h - kEps) {
        const double r = oldAlign ? h / 2 + a : h / 2 + 1.5 * a;
        const double c = (w - h) / 2;
        vertices.push_back({-c, r, 1.0});
        if (c > kEps) vertices.push_back({-c, -r, 0.0});
        vertices.push_back({c, -r, 1.0});
        if (c > kEps) vertices.push_back({c, r, 0.0});
        result.set(r, r, 0.0);
      } else {
        const double k = oldAlign ? std::sqrt((h + a) * a) : h / 2;
        const double e = w / 2 + a - k;
        const double g = h / 2 + a;
        vertices = {{-e, -g, 0}, {e, -g, 1.0}, {e, g, 0}, {-e, g, 1.0}};
        result.set(e, g, 0.0);
      }
      break;
    }
    case 4:
      vertices = {{-w / 2, -h / 2 - a, 0}, {w / 2, -h / 2 - a, 0.4142}, {w / 2 + a, -h / 2, 0},
                  {w / 2 + a, h / 2, 0.4142}, {w / 2, h / 2 + a, 0},   {-w / 2, h / 2 + a, 0.4142},
                  {-w / 2 - a, h / 2, 0},    {-w / 2 - a, -h / 2, 0.4142}};
      result.set(w / 2, h / 2, 0.0);
      break;
    default:
      return result;
  }
  // Built in the block system's plane (whatever plane an earlier outline
  // of the same polyline was turned and moved into), then turned into the
  // block's plane and moved to the middle point. Labels of one shape turned
  // alike take the turned outline kept from the first of them.
  while (frame.numVerts() > 0) frame.removeVertexAt(frame.numVerts() - 1);
  frame.setNormal(AcGeVector3d::kZAxis);
  frame.setElevation(0.0);
  frame.setClosed(Adesk::kTrue);
  TurnedFrameKey key;
  const bool keyed = turnedFrameKey(frame, vertices.at, vertices.size(), m, key);
  if (!keyed || !takeTurnedFrame(key, frame)) {
    for (std::size_t i = 0; i < vertices.size(); ++i)
      frame.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(vertices[i].x, vertices[i].y), vertices[i].bulge);
    frame.transformBy(m);
    if (keyed) keepTurnedFrame(key, frame);
  }
  frame.transformBy(AcGeMatrix3d::translation(mid.asVector()));
  return result;
}

namespace {

// getPtMiddle with the position label's text style ts prepared already.
AcGePoint3d middleOf(const AcGiTextStyle& ts, const KRV_CMeshPlaced* placed, AcGePoint2d& blockSize, double& margin,
                     AcGePoint2d& labelExt, AcGeMatrix3d& m, const AcGePoint3d& insPt, int hidden,
                     AcGeVector3d& dirOut, const AcGeVector3d& dir, const CString& label, AcGiCommonDraw* draw,
                     const AcGeVector3d& normal)
{
  labelExt.set(0.0, 0.0);
  if (!hidden) {
    krv_CommonDrawText(draw, insPt, normal, dir, L"", -1, 0, ts, false, 0.0);
    AcGePoint2d low, high;
    krv::base::statusCheck(ts.extentsBox(label.IsEmpty() ? L"1" : label.GetString(), false, -1, false, low, high),
                           kSrcLabel, 656);
    labelExt.set(high.x + low.x, high.y + low.y);
  }
  blockSize.set(std::max(labelExt.x, labelExt.y), hidden ? 0.0 : ts.textSize());
  dirOut = dir.normal();
  bool flipNormal = false, flipDir = false;
  krv_arrangeTextDir(normal, dirOut, draw, flipNormal, flipDir);
  if (flipDir) dirOut.negate();
  const AcGeVector3d up = normal.crossProduct(dirOut).normal();
  m.setCoordSystem(AcGePoint3d::kOrigin, dirOut, up, normal);
  margin = blockSize.y * 0.25;
  const int meshView = placed ? placed->getMeshView() : 0;
  if (placed && meshView == KRV_CNBEnums::kMPOS) return insPt;
  if (placed && (meshView < 0 || meshView > 3)) return AcGePoint3d::kOrigin;
  return insPt + AcGeVector3d(-blockSize.x / 2 - margin, labelExt.y / 2 + 2 * margin, 0.0).transformBy(m);
}

}  // namespace

AcGePoint3d getPtMiddle(const KRV_CMeshPlaced* placed, const KRV_CRcBMView* view, AcGePoint2d& blockSize,
                        double& margin, AcGePoint2d& labelExt, AcGeMatrix3d& m, const AcGePoint3d& insPt, int hidden,
                        AcGeVector3d& dirOut, const AcGeVector3d& dir, const CString& label, AcGiCommonDraw* draw,
                        const AcGeVector3d& normal)
{
  return middleOf(getTSPos(placed, view, draw), placed, blockSize, margin, labelExt, m, insPt, hidden, dirOut, dir,
                  label, draw, normal);
}

void drawMeshBlock(AcGiCommonDraw* draw, AcGeVector3d dir, const AcGePoint3d& insPt, const KRV_CMeshPlaced* placed,
                   const KRV_CRcBMView* view, double count, KRV_CNBEnums::MBView mbView, double angle,
                   KRV_CTextBlockVecs& vecs, AcGePoint3d* outPts, int flag)
{
  if (!draw || (!placed && !view)) return;
  Block b;
  b.draw = draw;
  b.placed = placed;
  b.view = placed ? nullptr : view;
  b.field = placed ? placed->getMeshField() : nullptr;
  if (b.field && b.field->getDraw4PolymeshDlg()) return;

  // The direction turned by the angle and made readable.
  const AcGeVector3d n = vecs.getNormalNc();
  dir.rotateBy(angle, n);
  const AcGeVector3d o = n.perpVector();
  double w = o.angleTo(dir, n);
  if (flag) w = krv_wmod(kPi - w);
  if (turnTextDir(w, draw)) dir.negate();

  if (draw->regenType() >= 35) return;
  for (int i = 0; i < KRV_CTextBlockVecs::kNrOfTexts; ++i) vecs.setNeeded(i, 0);

  const CString label = placed ? placed->getLabel() : b.view->getLabel();
  // Every text style of the block comes from this mesh style.
  b.style = placed ? placed->getMS() : b.view->getMeshStyle();
  // The label's text style, prepared for the draw once for its measures.
  const AcGiTextStyle posStyle = b.textStyle(MeshLabelText::kPos);
  const int hidden = isHiddenTextStyle(posStyle) ? 1 : 0;
  AcGeVector3d nPrime = n;
  AcGeVector3d oPrime = o;
  arrangeTextVectors(draw, nPrime, oPrime);

  const bool lapText = count > 1 || count < 0;
  b.count = std::fabs(count);
  b.mbView = mbView;
  b.vecs = &vecs;
  b.outPts = outPts;
  b.normal = n;

  AcGePoint2d labelExt;
  const AcGePoint3d mid =
      middleOf(posStyle, placed, b.a, b.margin, labelExt, b.m, insPt, hidden, b.dirOut, dir, label, draw, nPrime);
  oPrime = b.dirOut;
  arrangeTextVectors(draw, nPrime, oPrime);

  const double aw = b.a.x, ah = b.a.y, bw = labelExt.x, bh = labelExt.y, mg = b.margin;
  b.meshView = placed ? placed->getMeshView() : 0;
  b.styleView = placed ? b.meshView : 4;
  b.turned = placed && b.meshView == KRV_CNBEnums::kMPOS && turnTextDir(placed->getAngle(0), draw);
  const double turn = b.turned ? -1.0 : 1.0;
  const AcGePoint3d p0 = blockPt(b, mid, -bw / 2, -std::min(ah, bh) / 2);
  AcGePoint3d p1 = blockPt(b, mid, turn * (aw / 2 + 2 * mg), 0.0);
  const AcGePoint3d p2 = blockPt(b, mid, aw / 2 + 2 * mg, 0.0);
  const AcGePoint3d p3 = blockPt(b, mid, -aw / 2 - mg, bh / 2 + mg);
  const AcGePoint3d p4 = blockPt(b, mid, turn * (-aw / 2 - 5 * mg), 0.0);
  AcGePoint3d p5 = blockPt(b, mid, -aw - 2 * mg, -bh / 2 - 3 * mg);
  const AcGePoint3d p6 = p5;

  b.drawingMesh = b.field ? b.field->getDrawingMeshNc() : nullptr;
  b.box = boxOf(b.style);

  AcDbPolyline frame;
  if (!b.drawingMesh) drawMeshBlockFrame(b, mid, labelExt, frame);
  if (!b.drawingMesh && !hidden) {
    // In the label's text colour and lineweight again after the frame's.
    setMeshLabelTextTraits(b.style, placed, b.view, draw, MeshLabelText::kPos);
    krv_CommonDrawText(draw, p0, nPrime, oPrime, label.GetString(), -1, 0, posStyle, b.box, kBoxGap);
  }

  AcGePoint2d ext(0.0, 0.0);
  AcGeVector3d t(0.0, 0.0, 0.0);
  drawTypeText(b, p1, t, ext);
  drawLayingDirText(b, p2, ext);
  AcGePoint3d aPrime = p5;
  ext.set(0.0, 0.0);
  if (!(placed && b.meshView == KRV_CNBEnums::kMPOS && draw->isDragging())) drawSizeText(b, p5, aPrime, ext);
  if (placed && b.meshView == 2 && lapText) drawLapLengthText(b, p6, ext);
  if (b.view) {
    const KRV_CBarMark* const barMark = b.view->getBarMark();
    const bool stirrup = barMark && barMark->isAStirrup();
    AcGePoint3d bendPt = p1;
    if (stirrup) bendPt -= t;
    drawStirrupBendText(b, bendPt, stirrup ? aPrime : p5);
  }
  if (!b.drawingMesh) {
    drawMultiText(b, p3);
    drawFreeText(b, p4);
  }

  if (b.style && static_cast<int>(b.style->getFrameForm()) != 5) {
    setLCFrame(*b.style, draw, b.entity(), b.styleView);
    krv_CommonDrawPline(draw, frame, -1, false, 0.0);
  }
}
