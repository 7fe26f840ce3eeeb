#pragma once
#include "acadstrc.h"
#include "db/dbid.h"
#include "filer/resbuf.h"

// Entity names of the result-buffer interfaces carry an object id.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);
Acad::ErrorStatus acdbGetAdsName(ads_name& name, AcDbObjectId id);
