// The pair's builders on host polylines: front views for the start end,
// back views for the end end, and the bar-end parameters of the barmark.
#include "KRV_CBarEndDef.h"
#include "KRV_CBarEndParameters.h"
#include "KRV_CPolyChangerAcad.h"

// Bridges host polylines to the builders that work on abstract polyline views. Every method here
// follows one path: it wraps the polylines to be changed in changers, wraps the read-only bar in
// accessors, builds the bar-end parameters from the barmark, and calls the method of the same name
// that takes views. The wrappers are locals, so they exist just for that call, while the result
// stays in the caller's polylines. The remaining arguments pass through untouched. Methods for
// both ends need a front and a back view of the same polyline; the Start and End methods need one
// of them.
void KRV_CBarEndDefAcad::addToPolyOutline(AcDbPolyline& edge1, AcDbPolyline& edge2, double d, double dr,
                                          const KRV_CBarMark* barMark, const AcDbPolyline& bar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                                          const KRV_CDimSpecStartEnd& specs, bool notFormwork) const
{
  // In a front view the bar's start is the near end: vertex(0) is the polyline's first vertex, and
  // a point added at the front goes before it.
  KRV_CPolyChangerFrontAcad startEdge1(edge1), startEdge2(edge2);
  // These wrap the same two polylines, not copies, but count from the other side. What the start
  // end adds therefore belongs to the polyline that the end end continues, and the outline can be
  // closed through the start views alone.
  KRV_CPolyChangerBackAcad endEdge1(edge1), endEdge2(edge2);
  // The bar comes in as const, so it gets accessors in place of changers: the ends can read its
  // geometry but cannot alter it.
  const KRV_CPolyAccessorFrontAcad startBar(bar);
  const KRV_CPolyAccessorBackAcad endBar(bar);
  const KRV_CBarEndParametersAcad par(barMark);
  // The argument types select the overload. View arguments lead to the builder on abstract views;
  // polyline arguments would call this method again.
  addToPolyOutline(startEdge1, startEdge2, endEdge1, endEdge2, d, dr, par, startBar, endBar, s, mirror, draw, specs,
                   notFormwork);
}

// Handles the start alone, so no back views are made. The builder ignores notFormwork here,
// because the hook variant it feeds needs both ends.
void KRV_CBarEndDefAcad::addToPolyOutlineStart(AcDbPolyline& edge1, AcDbPolyline& edge2, double d, double dr,
                                               const KRV_CBarMark* barMark, const AcDbPolyline& bar, double s, bool mirror,
                                               KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs,
                                               bool notFormwork) const
{
  KRV_CPolyChangerFrontAcad front1(edge1), front2(edge2);
  const KRV_CPolyAccessorFrontAcad front(bar);
  const KRV_CBarEndParametersAcad par(barMark);
  addToPolyOutlineStart(front1, front2, d, dr, par, front, s, mirror, draw, specs, notFormwork);
}

void KRV_CBarEndDefAcad::addToPolyOutlineEnd(AcDbPolyline& edge1, AcDbPolyline& edge2, double d, double dr,
                                             const KRV_CBarMark* barMark, const AcDbPolyline& bar, double s, bool mirror,
                                             KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs,
                                             bool notFormwork) const
{
  // Through back views vertex(0) is the polyline's last vertex, which lets the builder use the
  // same joining step for this end as for the start.
  KRV_CPolyChangerBackAcad back1(edge1), back2(edge2);
  const KRV_CPolyAccessorBackAcad back(bar);
  const KRV_CBarEndParametersAcad par(barMark);
  addToPolyOutlineEnd(back1, back2, d, dr, par, back, s, mirror, draw, specs, notFormwork);
}

// Has one polyline in place of two edges, so the front and back changers share it and there is no
// second edge to close.
void KRV_CBarEndDefAcad::addToPolyRounded(AcDbPolyline& poly, double d, double dr, const KRV_CBarMark* barMark, const AcDbPolyline& bar, double s,
                                          bool mirror, KRV_CBarEndAddDraw* draw, const KRV_CDimSpecStartEnd& specs,
                                          bool notFormwork) const
{
  KRV_CPolyChangerFrontAcad startPoly(poly);
  KRV_CPolyChangerBackAcad endPoly(poly);
  const KRV_CPolyAccessorFrontAcad startBar(bar);
  const KRV_CPolyAccessorBackAcad endBar(bar);
  const KRV_CBarEndParametersAcad par(barMark);
  addToPolyRounded(startPoly, endPoly, d, dr, par, startBar, endBar, s, mirror, draw, specs, notFormwork);
}

// Touches the first-vertex side of the polyline only; the far end stays as the caller passed it.
void KRV_CBarEndDefAcad::addToPolyRoundedStart(AcDbPolyline& poly, double d, double dr, const KRV_CBarMark* barMark, const AcDbPolyline& bar,
                                               double s, bool mirror, KRV_CBarEndAddDraw* draw,
                                               const KRV_CDimSpecStartEnd& specs, bool notFormwork) const
{
  KRV_CPolyChangerFrontAcad front(poly);
  const KRV_CPolyAccessorFrontAcad frontBar(bar);
  const KRV_CBarEndParametersAcad par(barMark);
  addToPolyRoundedStart(front, d, dr, par, frontBar, s, mirror, draw, specs, notFormwork);
}

void KRV_CBarEndDefAcad::addToPolyRoundedEnd(AcDbPolyline& poly, double d, double dr, const KRV_CBarMark* barMark, const AcDbPolyline& bar,
                                             double s, bool mirror, KRV_CBarEndAddDraw* draw,
                                             const KRV_CDimSpecStartEnd& specs, bool notFormwork) const
{
  // The changer and the bar accessor must look from the same side. A front view paired with a back
  // view would combine one end's vertices with the other end's bar geometry.
  KRV_CPolyChangerBackAcad back(poly);
  const KRV_CPolyAccessorBackAcad backBar(bar);
  const KRV_CBarEndParametersAcad par(barMark);
  addToPolyRoundedEnd(back, d, dr, par, backBar, s, mirror, draw, specs, notFormwork);
}

// Takes the same views as addToPolyRounded; the two part only in the builder, which asks the ends
// for their schematic form.
void KRV_CBarEndDefAcad::addToPolySchematic(AcDbPolyline& poly, double d, double dr, const KRV_CBarMark* barMark, const AcDbPolyline& bar,
                                            double s, bool mirror, KRV_CBarEndAddDraw* draw,
                                            const KRV_CDimSpecStartEnd& specs, bool notFormwork) const
{
  KRV_CPolyChangerFrontAcad startPoly(poly);
  KRV_CPolyChangerBackAcad endPoly(poly);
  const KRV_CPolyAccessorFrontAcad startBar(bar);
  const KRV_CPolyAccessorBackAcad endBar(bar);
  const KRV_CBarEndParametersAcad par(barMark);
  addToPolySchematic(startPoly, endPoly, d, dr, par, startBar, endBar, s, mirror, draw, specs, notFormwork);
}

void KRV_CBarEndDefAcad::addToPolySchematicStart(AcDbPolyline& poly, double d, double dr, const KRV_CBarMark* barMark, const AcDbPolyline& bar,
                                                 double s, bool mirror, KRV_CBarEndAddDraw* draw,
                                                 const KRV_CDimSpecStartEnd& specs, bool notFormwork) const
{
  KRV_CPolyChangerFrontAcad front(poly);
  const KRV_CPolyAccessorFrontAcad frontBar(bar);
  const KRV_CBarEndParametersAcad par(barMark);
  addToPolySchematicStart(front, d, dr, par, frontBar, s, mirror, draw, specs, notFormwork);
}

// The back view puts the schematic end at the last vertex, and the dimension spec used is the end
// half of specs.
void KRV_CBarEndDefAcad::addToPolySchematicEnd(AcDbPolyline& poly, double d, double dr, const KRV_CBarMark* barMark, const AcDbPolyline& bar,
                                               double s, bool mirror, KRV_CBarEndAddDraw* draw,
                                               const KRV_CDimSpecStartEnd& specs, bool notFormwork) const
{
  KRV_CPolyChangerBackAcad back(poly);
  const KRV_CPolyAccessorBackAcad backBar(bar);
  const KRV_CBarEndParametersAcad par(barMark);
  addToPolySchematicEnd(back, d, dr, par, backBar, s, mirror, draw, specs, notFormwork);
}
