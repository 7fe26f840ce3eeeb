// Polyline arcs, the viewport's text correction, and access to the working
// drawing's parameters and position managers.
#include "krvb_rcutils.h"

#include "KRV_CRcParam.h"
#include "krvvpdraw.h"

#include "db/dbpline.h"

int getNrOfArcsInPoly(const AcDbPolyline* polyline)
{
  // A null polyline counts as having no arcs, and one without bulges is answered without visiting
  // its segments.
  if (!polyline || !polyline->hasBulges()) return 0;
  int arcs = 0;
  for (unsigned int i = 0; i < polyline->numVerts(); ++i)
    if (polyline->segType(i) == AcDbPolyline::kArc) ++arcs;
  return arcs;
}

double getViewportScaleFactor() { return krv_GetViewPortTBCorrection(nullptr); }

// The null argument stands for the working drawing; use this form for reading and the Nc form
// below where the parameters are to be changed.
const KRV_CRcParam* krvGetRcParam() { return KRV_CRcParam::instance(nullptr); }

KRV_CRcParam* krvGetRcParamNc() { return KRV_CRcParam::instanceNc(nullptr); }

KRV_CPM<KRV_CBarMark>* krv_RcEnginePM(AcDbDatabase* db) { return KRV_CPM<KRV_CBarMark>::instance(db); }

KRV_CPM<KRV_CRcSLView>* krv_getNSPM() { return KRV_CPM<KRV_CRcSLView>::instance(); }
