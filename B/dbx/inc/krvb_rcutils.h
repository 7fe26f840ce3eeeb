#pragma once
// Free functions the reinforcement objects share and the companion
// application calls: DXF output for old releases, style units and their
// texts, real diameters and bar numbers (cached per drawing), developed hook
// lengths, label-block number texts, laying-type texts, and access to the
// drawing's parameters and position managers.
#include "KRV_CNBEnums.h"
#include "KRV_CPM.h"
#include "KRV_CRcEnums.h"
#include "tekoralb_export.h"

#include "win/cstring.h"

class AcDbDatabase;
class AcDbDxfFiler;
class AcDbObject;
class AcDbPolyline;
class KRV_CBarMark;
class KRV_CRcParam;
class KRV_CRcSLView;
class KRV_CRcStyle;

// DXF of release 12 and the other formats up to drawing version 19: writes
// only obj's AcDbObject part and answers 1, after which the caller's
// dxfOutFields returns at once. Newer versions: writes nothing, answers 0.
TEKORALB_EXPORT int avoidR12DXFOUT(const AcDbObject* obj, AcDbDxfFiler* filer);

// x converted from the style's unit into the base unit (toBase not 0) or
// back. Units 0 and 3 are hundredths, 1 and 4 thousandths, 2 inches (39.37
// one way, 0.0254 the other, so a round trip is not exact). Other units and
// a null style leave x.
TEKORALB_EXPORT double correctStyleUnit(double x, const KRV_CRcStyle* style, int toBase);
// "[cm]" for a draw scale of 100, "[mm]" for 1000, otherwise "[m]".
TEKORALB_EXPORT CString getUnitStr();

// The real (outer) diameter of a nominal diameter, from the steel list when
// the companion application fills it (and then recorded in the drawing's
// diameter table), else from the drawing's table. Cached per drawing; a
// negative diameter empties the working drawing's cache and answers 0.
TEKORALB_EXPORT double getRealBarDiameter(double nominal);
// The bar-number text of a nominal diameter, found the same way and cached
// per drawing; a steel list without the diameter gives its label-block text
// in the style's unit. A negative diameter empties the cache and answers "".
TEKORALB_EXPORT CString getBarNumber(double nominal, const KRV_CRcStyle* style);

// The number of arc segments of the polyline (0 for null).
TEKORALB_EXPORT int getNrOfArcsInPoly(const AcDbPolyline* polyline);
// The text-size correction of the current viewport.
TEKORALB_EXPORT double getViewportScaleFactor();

// The working drawing's reinforcement parameters.
TEKORALB_EXPORT const KRV_CRcParam* krvGetRcParam();
TEKORALB_EXPORT KRV_CRcParam* krvGetRcParamNc();

// The developed length in metres of a hook of `factor` nominal diameters
// (nominal and real diameter in millimetres, bend radius in metres), by the
// working drawing's hook-length calculation type and hook angle.
TEKORALB_EXPORT double krvRealHookLength(double factor, double nominal, double real, KRV_CNBEnums::HookType type,
                                         double bendRadius);
// The factor that krvRealHookLength turns into `length`.
TEKORALB_EXPORT double krvRealHookLengthInv(double length, double nominal, double real, KRV_CNBEnums::HookType type,
                                            double bendRadius);

// The text of a value in a label block: empty for 0, whole numbers as
// integers, anything else rounded to the step of the unit (*unit, else the
// style's unit, else 0).
TEKORALB_EXPORT CString krv_GetStr4Block(double x, const KRV_CRcStyle* style, const KRV_CNBEnums::Units* unit);

// The display text of a laying type; empty for types without one.
TEKORALB_EXPORT CString layingTypeAsStr(KRV_CRcEnums::LayingType type);

// The barmark position manager of the database (null: the working drawing).
TEKORALB_EXPORT KRV_CPM<KRV_CBarMark>* krv_RcEnginePM(AcDbDatabase* db = nullptr);
// The working drawing's position manager of laying-line views.
TEKORALB_EXPORT KRV_CPM<KRV_CRcSLView>* krv_getNSPM();
