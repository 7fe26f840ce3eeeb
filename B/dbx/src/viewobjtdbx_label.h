#pragma once
// Shared by the sources of the label block of views: what the layout and
// the drawing of the block ask of a view, and the measures they take.
#include "tekoralb_export.h"

#include "KRV_CMSEnums.h"
#include "KRV_CRcEnums.h"

#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"
#include "viewobjtdbx_label_turn.h"

class AcDbPolyline;
class AcGeMatrix3d;
class KRV_CTextBlockVecs;
class AcGiCommonDraw;
class AcGiTextStyle;
class KRV_CRcBMView;
class KRV_CRcSLView;
class KRV_CRcStyle;
class KRV_CViewObject;

#define KRV_LABEL_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcLabel, __LINE__)

namespace krv {
namespace reinf {

constexpr const char* kSrcLabel = "B/dbx/src/viewobjtdbx_label";
constexpr double kLabelEps = 2.22e-10;

// The view as a bending-shape view whose barmark exists; null otherwise.
TEKORALB_EXPORT const KRV_CRcBMView* labelBMView(const KRV_CViewObject* view);
// The laying-line view of a laying view; null for every other view.
const KRV_CRcSLView* labelLayingLine(const KRV_CViewObject* view);
// A set-of-bars view whose laying-line view draws its bars as a set list.
bool setOfBarsInSetList(const KRV_CViewObject* view);
// The barmark's shape form of such a view; -1 for every other view.
TEKORALB_EXPORT int labelShape(const KRV_CViewObject* view);
// The view's style (getRcStyle). These five are kept while a block of the
// view is drawn.
TEKORALB_EXPORT const KRV_CRcStyle* labelStyle(const KRV_CViewObject* view);
// Shape forms whose texts stack under the number: E1 and 77 (with E3 for
// the text and multiplier offsets).
inline bool isStackedShape(int shape) { return shape == 12 || shape == 38; }
inline bool isSpiralShape(int shape) { return shape == 12 || shape == 13 || shape == 38; }

// What a view's label block is laid out from: the text matrices of the
// object and of the block, the frame gap and the label's measures, its
// extents and size widened to the narrowest label's.
struct LabelMeasures {
  AcGeMatrix3d objectMatrix;
  AcGeMatrix3d blockMatrix;
  double frameGap = 0.0;
  AcGePoint2d labelExtents;
  AcGePoint2d labelSize;
  AcGePoint2d minExtents;
  AcGeVector3d objectXDir;
  AcGeVector3d blockXDir;
  AcGeVector3d normal;
  // The angles of the object and of the block, and whether a text at each
  // reads turned in the draw (turnTextDir).
  double objectAngle = 0.0;
  double blockAngle = 0.0;
  int objectTurned = 0;
  int blockTurned = 0;
  // The label measured: the view's added text and its label.
  CString label;
};

// What the placing of a view's label parts asks over and over while one
// block is placed: the viewport's record, the view's normal and its
// object's and block's angles. Kept from the placing's start until it
// ends; a placing inside keeps its own, and each placing reads them anew.
class TEKORALB_EXPORT LabelPlacing {
public:
  LabelPlacing(const KRV_CViewObject* view, const AcGiCommonDraw* draw, const LabelMeasures& m);
  ~LabelPlacing();
  LabelPlacing(const LabelPlacing&) = delete;
  LabelPlacing& operator=(const LabelPlacing&) = delete;

  // The record of the draw's viewport of `view`, its normal and angles:
  // kept by the placing of that view by that draw going on, else read.
  static KRV_CTextBlockVecs& record(const KRV_CViewObject* view, const AcGiCommonDraw* draw);
  static AcGeVector3d normal(const KRV_CViewObject* view, const AcGiCommonDraw* draw);
  static double objectAngle(const KRV_CViewObject* view, const AcGiCommonDraw* draw);
  static double blockAngle(const KRV_CViewObject* view, const AcGiCommonDraw* draw);
  // The user's drag offset of the frame (the record's vector 0) turned by
  // the object's angle about the normal: worked out once by the placing of
  // that view by that draw going on, as placing the parts writes none of
  // the record's vectors; else each time.
  static AcGeVector3d frameDrag(const KRV_CViewObject* view, const AcGiCommonDraw* draw);

private:
  static const LabelPlacing* kept(const KRV_CViewObject* view, const AcGiCommonDraw* draw);
  static LabelPlacing* s_current;
  LabelPlacing* m_outer;
  const KRV_CViewObject* m_view;
  const AcGiCommonDraw* m_draw;
  KRV_CTextBlockVecs* m_record;
  AcGeVector3d m_normal;
  double m_objectAngle;
  double m_blockAngle;
  mutable bool m_frameDragKnown = false;
  mutable AcGeVector3d m_frameDrag;
};

// krv_arrangeTextDir's flips of a text of normal and dir drawn by draw.
// Outside a viewport of its own the answer rests on the vectors and the
// setup alone: the block drawn now keeps it, as its parts ask for the same
// vectors. Within one, the viewport is read (and checked) each time.
void labelTextFlips(const AcGeVector3d& normal, const AcGeVector3d& dir, const AcGiCommonDraw* draw,
                    bool& flipNormal, bool& flipDir);

// Draws the empty text by which the host comes to measure the label style
// (nothing for a style too small to show).
void noteLabelStyle(AcGiCommonDraw* draw, const AcGiTextStyle& labelStyle);

// The width of a part string, blanks at either end counted.
double partWidth(const AcGiTextStyle& style, const CString& text);
// The height of "L" in the style.
double lHeight(const AcGiTextStyle& style);
// A part's size: (width of its string, height of "L").
AcGePoint2d partSize(const AcGiTextStyle& style, const CString& text);

}  // namespace reinf
}  // namespace krv

