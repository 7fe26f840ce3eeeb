// The drawing of a view's label block: the position label in its frame,
// the four text parts centred on their points, the comment of bending-shape
// views and the short line from a laying's frame towards its barmark.
#include "KRV_CViewObject.h"

#include "KRV_CRcSoBView.h"

#include "KRV_CBMGrid.h"
#include "KRV_CBMViewData.h"
#include "KRV_CBarMark.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "viewobjtdbx.h"
#include "krvb_meshlabel.h"
#include "viewobjtdbx_label.h"
#include "viewobjtdbx_label_texts.h"

#include "KRV_CMDIDataManager.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvdrawhelpers.h"
#include "krvvpdraw.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbmtext.h"
#include "db/dbviewport.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"
#include "gi/gicontext.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace krv::reinf;

namespace {

constexpr long kVersionDragFromFrame = 700;
constexpr int kLineFrameBM = 4;
constexpr int kLineFrameLaying = 21;
constexpr int kLineToBarMark = 26;

// The scratch text of a label part in the drawing's slot, made on first use.
AcDbMText* scratchText(KRV_CDocDataP<AcDbMText*>& slot, AcDbDatabase* db)
{
  AcDbMText*& text = slot.get(db);
  if (!text) text = new AcDbMText();
  return text;
}

// The normal and direction of a text as krv_arrangeTextDir wants them read.
void arrange(AcGeVector3d& normal, AcGeVector3d& dir, const AcGiCommonDraw* draw)
{
  bool flipNormal = false;
  bool flipDir = false;
  labelTextFlips(normal, dir, draw, flipNormal, flipDir);
  if (flipNormal) normal = -normal;
  if (flipDir) dir = -dir;
}

// One text centred on its point with the height of "L".
void drawCentred(AcGiCommonDraw* draw, const KRV_CViewObject& view, const AcGePoint3d& pt, AcGeVector3d normal,
                 AcGeVector3d xDir, const CString& str, KRV_CRcEnums::TextName kind)
{
  const KRV_CRcStyle* style = labelStyle(&view);
  const AcGiTextStyle& textStyle = style->set_RcText(draw, kind, view.getNmCorrect());
  const AcGePoint2d size = partSize(textStyle, str);
  arrange(normal, xDir, draw);
  const AcGeVector3d y = normal.crossProduct(xDir);
  const AcGePoint3d start = pt - (size.x / 2) * xDir - (size.y / 2) * y;
  if (textStyle.textSize() > 0.0001)
    krv_CommonDrawText(draw, start, normal, xDir, str.GetString(), -1, 0, textStyle, style->getWipeOut4Text(), 0.005);
}

// Whether setting the normal n leaves the text's normal as it is: the
// scratch text of the frame mostly keeps the normal of the frame before.
bool keepsNormal(const AcDbMText& text, const AcGeVector3d& n)
{
  const AcGeVector3d now = text.normal();
  const AcGeVector3d set = n.normal();
  return std::memcmp(&now.x, &set.x, sizeof(double)) == 0 && std::memcmp(&now.y, &set.y, sizeof(double)) == 0 &&
         std::memcmp(&now.z, &set.z, sizeof(double)) == 0;
}

// Whether the direction d is taken by the text: then the direction that
// setting the normal turns along is set anew from d alone.
bool directionSets(const AcGeVector3d& d)
{
  return std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z) && !d.isZeroLength();
}

bool isLaying(const KRV_CViewObject* view) { return isLayingLineView(view) || isSetOfBarsView(view); }

// The paper's X axis seen in the model space of the drawn viewport, in the
// plane of n; the world X axis outside a viewport or when it cannot be read.
AcGeVector3d paperXInModel(AcGiCommonDraw* draw, const AcGeVector3d& n)
{
  AcGiViewportDraw* viewportDraw = AcGiViewportDraw::cast(draw);
  const AcDbObjectId id = viewportDraw ? viewportDraw->viewportObjectId() : AcDbObjectId::kNull;
  if (id.isNull()) return AcGeVector3d::kXAxis;
  KRV_VUVTransactionManager trans(acdbHostApplicationServices()->workingDatabase(), false);
  AcDbObject* obj = nullptr;
  const Acad::ErrorStatus es = trans.getObject(obj, id, AcDb::kForRead, false, false);
  KRV_LABEL_CHECK(es);
  const AcDbViewport* viewport = es == Acad::eOk ? AcDbViewport::cast(obj) : nullptr;
  if (!viewport) return AcGeVector3d::kXAxis;
  AcGeMatrix3d toPaper;
  modelspace2paperspace(viewport, toPaper);
  const AcGeVector3d x = toPaper.inverse() * AcGeVector3d::kXAxis;
  const AcGeVector3d dir = n.crossProduct(x).crossProduct(n);
  return dir.isZeroLength() ? AcGeVector3d::kXAxis : dir.normal();
}

}  // namespace

// Laying views draw nothing while their laying-line view hides its block
// (unless dragged); set-of-bars views add their pointers and cut arrows
// after the frame.
int KRV_CViewObject::drawBlock(AcGiCommonDraw* draw, AcDbPolyline& frame) const
{
  const KRV_CRcStyle* style = labelStyle(this);
  if (!style) return 1;
  if (const KRV_CLayingBase* laying = asLayingView()) {
    const KRV_CRcSLView* line = laying->getRcSLView();
    if (line && !line->getDrawTextBlock() && !draw->isDragging()) return 1;
  }
  // Placing the parts and drawing them build the same texts.
  const LabelTexts texts(this, draw);
  const AcGiTextStyle& labelStyle = style->set_RcText(draw, getRcEnumLabel(), getNmCorrect());

  // No frame is narrower than the narrowest label. Placing the parts
  // measures the label again in this context, to the same measures: nothing
  // they depend on changes in between.
  LabelMeasures m;
  measureLabel(draw, labelStyle, m);
  const AcGePoint2d& labelExtents = m.labelExtents;
  const AcGePoint2d& labelSize = m.labelSize;
  const AcGePoint2d& minExtents = m.minExtents;
  const AcGeMatrix3d& blockMatrix = m.blockMatrix;
  const AcGeVector3d& blockXDir = m.blockXDir;
  const AcGeVector3d& normal = m.normal;
  const double frameGap = m.frameGap;
  AcGePoint3d pts[6];
  const int turned = getTextBlockPts(draw, pts, 1, &m);

  const bool roundFrame = static_cast<int>(style->getFrameForm()) == 3;
  const AcGePoint2d frameSize = roundFrame ? AcGePoint2d(std::max(minExtents.x, labelSize.x),
                                                         std::max(minExtents.x, labelExtents.y))
                                           : AcGePoint2d(labelSize.x, minExtents.y);
  const KRV_CTextBlockVecs& record = getTextBlockVecs(draw);
  if (record.getNeeded(0))
    drawFramePart(draw, pts[0], blockMatrix, normal, blockXDir, m.label.GetString(), frameSize, frameGap, frame);
  if (const KRV_CRcSoBView* setOfBars = KRV_CRcSoBView::cast(this))
    const_cast<KRV_CRcSoBView*>(setOfBars)->drawSoBSpecial(draw, frame);
  if (record.getNeeded(1)) drawNrDiamPart(draw, pts[1], blockMatrix, normal, blockXDir, turned);
  if (record.getNeeded(2)) drawDistPart(draw, pts[2], blockMatrix, normal, blockXDir);
  if (record.getNeeded(3)) drawTextPart(draw, pts[3], blockMatrix, normal, blockXDir);
  if (record.getNeeded(4)) drawMultPart(draw, pts[4], blockMatrix, normal, blockXDir);
  if (labelBMView(this)) {
    const bool needed = record.getNeeded(5) != 0;
    if (needed || (style->getSumDemerge() && style->getSumDemergeAsAddText()))
      drawCommentPart(draw, pts[5], blockMatrix, normal, blockXDir, needed);
  }
  return 1;
}

// Set-of-bars views drop the leading blanks of a number beside no spacing
// in a turned block.
int KRV_CViewObject::drawNrDiamPart(AcGiCommonDraw* draw, const AcGePoint3d& pt, const AcGeMatrix3d& /*blockMatrix*/,
                                    const AcGeVector3d& normal, const AcGeVector3d& xDir, int turned) const
{
  const bool fromFrame = getCreateVersion() >= kVersionDragFromFrame;
  const bool passTurned = labelBMView(this) && fromFrame;
  CString scratch;
  const CString* str = &nrDiamText(draw, passTurned ? turned : 0, scratch);
  CString trimmed;
  if (isSetOfBarsView(this) && fromFrame && turned && str->Left(1) == L" " &&
      !m_TextBlockVecs.get(draw).getNeeded(2)) {
    trimmed = *str;
    trimmed.TrimLeft(L' ');
    str = &trimmed;
  }
  drawCentred(draw, *this, pt, normal, xDir, *str, getRcEnumNrDiam());
  return 1;
}

// Set-of-bars views draw their spacing only when their laying shows the
// spacing or the length of its barmark.
int KRV_CViewObject::drawDistPart(AcGiCommonDraw* draw, const AcGePoint3d& pt, const AcGeMatrix3d& /*blockMatrix*/,
                                  const AcGeVector3d& normal, const AcGeVector3d& xDir) const
{
  CString scratch;
  const CString& str = distText(draw, scratch);
  if (str.IsEmpty() || str == L" " || str == L"-") return 1;
  if (const KRV_CRcSoBView* setOfBars = KRV_CRcSoBView::cast(this))
    if (!setOfBars->getDrawLinLayDist() && !(getBarMark() && setOfBars->getDrawLenOfBM())) return 1;
  drawCentred(draw, *this, pt, normal, xDir, str, getRcEnumDist());
  return 1;
}

// Set-of-bars views drop leading blanks.
int KRV_CViewObject::drawTextPart(AcGiCommonDraw* draw, const AcGePoint3d& pt, const AcGeMatrix3d& /*blockMatrix*/,
                                  const AcGeVector3d& normal, const AcGeVector3d& xDir) const
{
  CString str = getStrText();
  if (isSetOfBarsView(this) && getCreateVersion() >= kVersionDragFromFrame) str.TrimLeft(L' ');
  drawCentred(draw, *this, pt, normal, xDir, str, getRcEnumText());
  return 1;
}

int KRV_CViewObject::drawMultPart(AcGiCommonDraw* draw, const AcGePoint3d& pt, const AcGeMatrix3d& /*blockMatrix*/,
                                  const AcGeVector3d& normal, const AcGeVector3d& xDir) const
{
  const CString str = getStrMult();
  if (str == L"0*" && draw->context()->isPlotGeneration() && KRV_CRcParam::instance(nullptr)->getNoPlotMult_0())
    return 1;
  drawCentred(draw, *this, pt, normal, xDir, str, getRcEnumMult());
  return 1;
}

int KRV_CViewObject::drawFramePart(AcGiCommonDraw* draw, const AcGePoint3d& pt, const AcGeMatrix3d& blockMatrix,
                                   const AcGeVector3d& normal, const AcGeVector3d& xDir, const wchar_t* label,
                                   const AcGePoint2d& frameSize, double frameGap, AcDbPolyline& frame) const
{
  // The frame's scratch text, one per working drawing.
  static KRV_CDocDataP<AcDbMText*> s_frameText;
  const KRV_CRcStyle* style = labelStyle(this);
  const KRV_CRcEnums::TextName kind = getRcEnumLabel();
  // The label's text style of the block is set already: the frame's text
  // takes its entries, and the frame's line follows with its own traits.
  int colour = 1;
  double height = 0.0;
  AcDb::LineWeight lineWeight = static_cast<AcDb::LineWeight>(-3);
  const AcDbObjectId styleId = style->getRcTextId(draw, kind, getNmCorrect(), colour, height, lineWeight);
  AcGeVector3d n = normal;
  AcGeVector3d unused = AcGeVector3d::kXAxis;
  {
    bool flipNormal = false;
    bool flipDir = false;
    labelTextFlips(n, unused, draw, flipNormal, flipDir);
    if (flipNormal) n = -n;
  }
  const AcGeVector3d textDir = style->getPosAngleNull() ? paperXInModel(draw, n) : xDir;

  const bool bm = labelBMView(this) != nullptr;
  style->set_RcLine(draw, this, static_cast<KRV_CRcEnums::LineName>(bm ? kLineFrameBM : kLineFrameLaying));
  const KRV_CMSEnums::FrameForm form = style->getFrameForm();
  const double gap = static_cast<int>(form) == 3 ? frameGap / 4 : frameGap;
  calcFrame(n, pt, frameSize, gap, blockMatrix, form, frame);
  if (static_cast<int>(form) != 5) krv_CommonDrawPline(draw, frame, -1, style->getWipeOut4Text(), 0.0);

  if (height > 0.0001) {
    AcDbMText* text = scratchText(s_frameText, nullptr);
    AcGeVector3d tn = n;
    AcGeVector3d td = textDir;
    arrange(tn, td, draw);
    KRV_LABEL_CHECK(text->setTextStyle(styleId));
    text->setContents(label);
    KRV_LABEL_CHECK(text->setColorIndex(static_cast<Adesk::UInt16>(colour)));
    KRV_LABEL_CHECK(text->setTextHeight(height));
    KRV_LABEL_CHECK(text->setLineWeight(lineWeight));
    KRV_LABEL_CHECK(text->setLayer(layerId()));
    KRV_LABEL_CHECK(text->setWidth(frameSize.x * 1.01));
    const bool background = style->getWipeOut4Text() && static_cast<int>(form) == 5;
    KRV_LABEL_CHECK(text->setBackgroundFill(background));
    if (background) {
      AcDbDatabase* db = draw->context() ? draw->context()->database() : nullptr;
      KRV_LABEL_CHECK(text->setBackgroundFillColor(getColorForWipeOut(draw, db)));
      KRV_LABEL_CHECK(text->setBackgroundScaleFactor(1.02));
    }
    if (!tn.isZeroLength() && !(keepsNormal(*text, tn) && directionSets(td))) KRV_LABEL_CHECK(text->setNormal(tn));
    if (!td.isZeroLength()) KRV_LABEL_CHECK(text->setDirection(td));
    KRV_LABEL_CHECK(text->setAttachment(AcDbMText::kMiddleCenter));
    KRV_LABEL_CHECK(text->setLocation(pt));
    draw->rawGeometry()->draw(text);
  }

  if (isLaying(this) && getBarMark() && frame.numVerts() > 0) drawArrowToBM(draw, frame, pt);
  return 1;
}

int KRV_CViewObject::drawCommentPart(AcGiCommonDraw* draw, const AcGePoint3d& pt, const AcGeMatrix3d& /*blockMatrix*/,
                                     const AcGeVector3d& normal, const AcGeVector3d& xDir, bool withComment) const
{
  // The comment's scratch text, one per drawing of the view.
  static KRV_CDocDataP<AcDbMText*> s_commentText;
  const KRV_CRcBMView* bm = labelBMView(this);
  if (!bm) return 1;
  const KRV_CBarMark* barMark = bm->getBarMark();
  if (m_ViewType == kSoC_BM && KRV_CBMGrid::getBMGrid(getSoCId(), barMark)) return 1;

  const KRV_CRcStyle* style = labelStyle(this);
  const KRV_CRcEnums::TextName kind = getRcEnumComment();
  const double k = style->getAdjSize() ? getNmCorrect() : 1.0;
  const double height = krvGetTextSize(draw, k, style->getRcText(kind).m_Height);

  CString contents;
  if (withComment) {
    if (m_ViewType == kSoC_BM)
      contents = bm->getSoCTextBlkText();
    else if (barMark->getDisplayComment())
      contents = barMark->getComment();
    contents.Replace(L"\r\n", L"\\P");
    contents.Replace(L"\n", L"\\P");
    contents.Replace(L"\u00f8", L"%%c");
    contents.Replace(L"\u00d8", L"%%c");
  }
  // The summed numbers of the layings shown as a text of their own stand
  // in front of the comment, without their "=".
  if (style->getSumDemerge() && style->getSumDemergeAsAddText() && m_ViewType != kCopy_BM &&
      static_cast<int>(barMark->getRealNumberOfBars(1, 1, getSoCId(), 0)) > 0) {
    CString sum;
    barMark->getSumDemerge(sum, getSoCId());
    if (sum.Right(1) == L"=") sum = sum.Left(sum.GetLength() - 1);
    if (!sum.IsEmpty()) contents = sum + L"\\P" + contents;
  }

  AcDbMText* text = scratchText(s_commentText, database());
  AcGeVector3d n = normal;
  AcGeVector3d x = xDir;
  arrange(n, x, draw);
  text->setContents(contents.GetString());
  KRV_LABEL_CHECK(text->setAttachment(AcDbMText::kTopLeft));
  KRV_LABEL_CHECK(text->setFlowDirection(AcDbMText::kLtoR));
  KRV_LABEL_CHECK(text->setLocation(pt));
  KRV_LABEL_CHECK(text->setNormal(n));
  KRV_LABEL_CHECK(text->setDirection(x));
  KRV_LABEL_CHECK(text->setColorIndex(static_cast<Adesk::UInt16>(style->getRcText(kind).m_Color)));
  KRV_LABEL_CHECK(text->setLayer(layerId()));
  AcGiTextStyle commentStyle = style->set_RcText(draw, kind, 1.0);
  AcDbObjectId styleId;
  KRV_LABEL_CHECK(toAcDbTextStyle(commentStyle, L"TekoralB_TEMPTEXTSTYLE", styleId));
  KRV_LABEL_CHECK(text->setTextStyle(styleId));
  if (height > 0.0001) {
    KRV_LABEL_CHECK(text->setTextHeight(height));
    draw->rawGeometry()->draw(text);
  }
  return 1;
}

int KRV_CViewObject::drawArrowToBM(AcGiCommonDraw* draw, AcDbPolyline& frame, const AcGePoint3d& pt) const
{
  const KRV_CRcStyle* style = labelStyle(this);
  const KRV_CBarMark* barMark = getBarMark();
  if (!style || !barMark) return 0;
  const double length =
      style->set_RcLine(draw, this, static_cast<KRV_CRcEnums::LineName>(kLineToBarMark)) * getViewportTBCorrection();
  if (!(length > kLabelEps)) return 0;

  const KRV_CRcBMView* target = barMark->getBMSoC(getSoCId());
  if (!target) target = barMark->getViewNr(0);
  if (!target || (target->getViewType() != kOrig_BM && target->getViewType() != kSoC_BM)) return 0;

  const double k = style->getAdjSize() ? getNmCorrect() : 1.0;
  AcGePoint3d tip = target->getPtInsert() + target->getBMViewData(draw).getVecToBlock() +
                    k * target->getTextBlockVecs(draw).getVector(0);
  AcGePoint3d onFrame;
  if (frame.numVerts() > 0) {
    frame.getPointAt(0, onFrame);
    tip = tip.orthoProject(AcGePlane(onFrame, frame.normal()));
  }

  AcDbLine segment(pt, tip);
  AcGePoint3dArray crossings;
  frame.intersectWith(&segment, AcDb::kOnBothOperands, crossings);
  const AcGePoint3d from = crossings.isEmpty() ? tip : crossings[0];

  double d = from.distanceTo(tip);
  if (!(d > kLabelEps)) return 0;
  if (style->getAdjSize()) d /= getNmCorrect();
  if (length / d < 1.0) tip = from + (length / d) * (tip - from);
  const AcGePoint3d line[2] = {from, tip};
  draw->rawGeometry()->polyline(2, line);
  return 1;
}
