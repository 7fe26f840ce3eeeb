#pragma once
// Entity and layer tools: the product's layers opened together, entities
// opened with checks, user/world coordinate conversion.
#include "zodazav_export.h"

#include "db/dbdefs.h"
#include "db/dbid.h"
#include "filer/resbuf.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <set>

class AcDbEntity;
class AcDbLayerTableRecord;
class KRV_VUVTransactionManager;

namespace krv {

// The layers whose names start with a capital X, opened through tm.
ZODAZAV_EXPORT void openAllMarvexonLayers(KRV_VUVTransactionManager& tm, AcDb::OpenMode mode,
                                          std::set<AcDbLayerTableRecord*>& layers);

ZODAZAV_EXPORT AcGePoint3d ucs2wcs(const AcGePoint3d& point);
ZODAZAV_EXPORT AcGeVector3d ucs2wcs(const AcGeVector3d& vector);
ZODAZAV_EXPORT AcGePoint3d wcs2ucs(const AcGePoint3d& point);
ZODAZAV_EXPORT AcGeVector3d wcs2ucs(const AcGeVector3d& vector);

}  // namespace krv

// The entity opened through tm, or null (also for an object that is no entity).
ZODAZAV_EXPORT AcDbEntity* krvGetEntity(KRV_VUVTransactionManager& tm, const AcDbObjectId& id, AcDb::OpenMode mode,
                                        bool openErased);
ZODAZAV_EXPORT AcDbEntity* krvGetEntity(KRV_VUVTransactionManager& tm, const ads_name name, AcDb::OpenMode mode,
                                        bool openErased);
