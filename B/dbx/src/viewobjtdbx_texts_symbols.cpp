// The bending symbols at the start and the end of a view's bar: an
// up-bending circle, a down-bending cross, side ticks and a filled circle.
#include "KRV_CViewObject.h"

#include "KRV_CRcBMView.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CRcStyle.h"
#include "KRV_CStyleSub.h"
#include "krvlinetypeid.h"
#include "krvb_drawline.h"
#include "krvb_ownrecord.h"
#include "viewobjtdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvpolyline.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

using krv::reinf::kSrcViewObject;

using krv::reinf::drawLine;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr KRV_CRcEnums::LineName kSymbolLine = static_cast<KRV_CRcEnums::LineName>(18);

// A closed bending-shape view that is not re-established in the formwork
// ends its symbols at vertex (n - 1) / 2 - 1 instead of its end point.
bool endsInTheMiddle(const KRV_CViewObject& view, const AcDbPolyline& pline)
{
  // Closed is judged by coinciding end points, not by a flag, so the polyline handed in decides:
  // cDrawBendingSymbols passes its scaled copy, cDrawBendingSymbolSide the view itself.
  if (!krv::reinf::isBendingShapeView(&view) || view.getExInFwReestablish() != 0) return false;
  AcGePoint3d start, end;
  krv::base::statusCheck(pline.getStartPoint(start), kSrcViewObject, __LINE__);
  krv::base::statusCheck(pline.getEndPoint(end), kSrcViewObject, __LINE__);
  return start.isEqualTo(end);
}

// Integer division rounds down: 9 vertices give 8 / 2 - 1 = 3, and 8 vertices give 3 - 1 = 2.
int middleVertex(const AcDbPolyline& pline) { return static_cast<int>((pline.numVerts() - 1) / 2) - 1; }

}  // namespace

// A bending-shape view in a set of bars takes the set's normal.
AcGeVector3d KRV_CViewObject::getBendingSymbolNormal() const
{
  if (const auto* view = asBMView()) {
    KRV_VUVTransactionManager trans(database());
    if (const KRV_CRcSoBView* setOfBars = view->getRcSoBView()) return setOfBars->normal();
  }
  return normal();
}

void KRV_CViewObject::cDrawBendingSymbols(AcGiCommonDraw* draw)
{
  const KRV_CRcStyle* style = getRcStyle();
  if (!draw || !style) return;
  // Place 0 is the start of the bar and place 1 its end; a place without a symbol is skipped
  // before the traits are touched.
  for (int place = 0; place < 2; ++place) {
    const BendingSymbol symbol = getBendingSymbol(place);
    if (symbol == kNoSymbol) continue;

    // The factor returned here, times m_ViewportTBCorrection, becomes the symbol's size. The line
    // type is set afterwards so that the default one wins over whatever set_RcLine chose.
    const double scale = style->set_RcLine(draw, this, kSymbolLine);
    draw->subEntityTraits().setLineType(krvGetLinetypeId(this, KRV_CStyleLine::defaultLinetype()));

    // A bending-shape view's symbols sit on the bar as it is drawn:
    // schematic, scaled, capped.
    AcDbPolyline work;
    // Scaling and capping change the geometry, so they work on a copy and the view keeps its own
    // vertices.
    krv_copyPoly(*this, work);
    if (const auto* view = asBMView()) {
      AcGePolyline3d bar3d = view->get3DBarData();
      view->correct4ScaleFactor(work, bar3d);
      if (view->isASideCapped()) view->makeCappedPolyline(work);
    }

    AcGePoint3d pt;
    if (place == 0) {
      krv::base::statusCheck(work.getStartPoint(pt), kSrcViewObject, __LINE__);
    } else {
      krv::base::statusCheck(work.getEndPoint(pt), kSrcViewObject, __LINE__);
      if (endsInTheMiddle(*this, work))
        krv::base::statusCheck(work.getPointAt(static_cast<unsigned int>(middleVertex(work)), pt), kSrcViewObject,
                               __LINE__);
    }

    const double size = scale * m_ViewportTBCorrection;
    switch (symbol) {
      case kUpBending:
      case kFilledCircle:
        cDrawBendingSymbolUp(draw, pt, size, symbol);
        break;
      case kDownBending:
        cDrawBendingSymbolDown(draw, pt, size);
        break;
      case kRightDown:
      case kLeftDown:
        // With size 3 the circle has radius 1.5 and the cross has strokes 3 long, while a side
        // tick gets length 6.
        cDrawBendingSymbolSide(draw, pt, size * 2.0, place == 0, symbol);
        break;
      default:
        break;
    }
  }
}

void KRV_CViewObject::cDrawBendingSymbolUp(AcGiCommonDraw* draw, const AcGePoint3d& pt, double size,
                                           BendingSymbol symbol) const
{
  draw->subEntityTraits().setFillType(symbol == kFilledCircle ? kAcGiFillAlways : kAcGiFillNever);
  krv_CommonDrawCircle(draw, pt, size * 0.5, getBendingSymbolNormal());
}

void KRV_CViewObject::cDrawBendingSymbolDown(AcGiCommonDraw* draw, const AcGePoint3d& pt, double size) const
{
  const AcGeVector3d axis = getBendingSymbolNormal();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  // The cross follows the UCS x direction of the working drawing, or world x when there is none,
  // and not the direction of the bar.
  AcGeVector3d v = db ? db->ucsxdir() : AcGeVector3d::kXAxis;
  v.normalize();
  v *= size * 0.5;
  v.rotateBy(kPi / 4.0, axis);
  drawLine(draw, pt - v, pt + v);
  v.rotateBy(kPi / 2.0, axis);
  drawLine(draw, pt - v, pt + v);
}

void KRV_CViewObject::cDrawBendingSymbolSide(AcGiCommonDraw* draw, const AcGePoint3d& pt, double length,
                                             int atStart, BendingSymbol symbol)
{
  // The tick is first built on the x axis, forwards from the start and backwards from the end.
  // Length 6 with kLeftDown at the start and a z normal gives about (4.24, 4.24, 0).
  AcGeVector3d v(atStart ? length : -length, 0.0, 0.0);
  v.rotateBy(symbol == kLeftDown ? kPi / 4.0 : -kPi / 4.0, getBendingSymbolNormal());

  const bool bendingShape = krv::reinf::isBendingShapeView(this);
  double param = atStart ? 0.0 : 1.0;
  if (!atStart && bendingShape) {
    // The parameter stops just short of the middle vertex, so the tangent belongs to the segment
    // arriving there: 9 vertices give 4 - 1.0000000002 = 2.9999999998, just before vertex 3, where
    // middleVertex puts the symbol.
    if (endsInTheMiddle(*this, *this))
      param = static_cast<double>((numVerts() - 1) / 2) - 1.0000000002220446;
    else
      param = static_cast<double>(numVerts()) - 1.0;
  }

  AcGeVector3d tangent;
  if (getFirstDeriv(param, tangent) != Acad::eOk && getFirstDeriv(atStart ? 0.0001 : 0.99999, tangent) != Acad::eOk) {
    if (bendingShape) {
      const int place = atStart ? 0 : 1;
      // Without a tangent a bending-shape view loses this symbol, so later draws skip the place. A
      // view outside a database is changed directly, a resident one through changeOwnRecord.
      if (objectId().isNull()) {
        setBendingSymbol(kNoSymbol, place);
      } else {
        KRV_VUVTransactionManager trans(nullptr);
        const Acad::ErrorStatus es = krv::reinf::changeOwnRecord(trans, *this, false, [&](AcDbObject& object) {
          if (KRV_CViewObject* view = KRV_CViewObject::cast(&object)) view->setBendingSymbol(kNoSymbol, place);
        });
        if (es != Acad::eOk) krv::base::statusCheck(es, kSrcViewObject, __LINE__);
      }
    }
    return;
  }

  const AcGeVector3d nrm = normal();
  // Turns the tick from the x axis it was built on into the bar's direction; a tangent 90 degrees
  // from the normal's arbitrary x axis turns it by 90 degrees.
  v.rotateBy(krv_GetArbitraryXAxis(nrm).angleTo(tangent, nrm), nrm);
  drawLine(draw, pt, pt + v);
}
