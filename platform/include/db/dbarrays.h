#pragma once
#include "acarray.h"
#include "adesk.h"
#include "db/dbid.h"

// The arrays the database interfaces hand out.
using AcDbVoidPtrArray = AcArray<void*>;
using AcDbIntArray = AcArray<int>;
using AcDbIntPtrArray = AcArray<Adesk::IntPtr>;
using AcGsMarkerArray = AcArray<Adesk::GsMarker>;
