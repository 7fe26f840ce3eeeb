#pragma once
// The geometry library's arrays.
#include "acarray.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"

using AcGeIntArray = AcArray<int>;
using AcGeDoubleArray = AcArray<double>;
using AcGePoint2dArray = AcArray<AcGePoint2d>;
using AcGePoint3dArray = AcArray<AcGePoint3d>;
using AcGeVector2dArray = AcArray<AcGeVector2d>;
using AcGeVector3dArray = AcArray<AcGeVector3d>;
using AcGeVoidPointerArray = AcArray<void*>;
