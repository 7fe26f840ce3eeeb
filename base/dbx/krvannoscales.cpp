#include "krvannoscales.h"

#include "KRV_VUVTransactionManager.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbobjcontext.h"
#include "db/dbviewport.h"
#include "gi/gicontext.h"
#include "gi/gidraw.h"

#include <memory>

std::deque<AcDbAnnotationScale*> krv_getAllAnnoScalesUnsorted(AcDbDatabase* db)
{
  std::deque<AcDbAnnotationScale*> scales;
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  const AcDbObjectContextManager* manager = db ? db->objectContextManager() : nullptr;
  const AcDbObjectContextCollection* collection =
      manager ? manager->contextCollection(AcString(ACDB_ANNOTATIONSCALES_COLLECTION)) : nullptr;
  if (!collection) return scales;
  std::unique_ptr<AcDbObjectContextCollectionIterator> it(collection->newIterator());
  for (it->start(); !it->done(); it->next()) {
    AcDbObjectContext* context = nullptr;
    it->getContext(context);
    if (!context) continue;
    if (AcDbAnnotationScale* scale = AcDbAnnotationScale::cast(context))
      scales.push_back(scale);
    else
      delete context;
  }
  return scales;
}

std::set<AcDbAnnotationScale*> krv_getAllAnnoScales(AcDbDatabase* db)
{
  const std::deque<AcDbAnnotationScale*> unsorted = krv_getAllAnnoScalesUnsorted(db);
  return std::set<AcDbAnnotationScale*>(unsorted.begin(), unsorted.end());
}

AcDbAnnotationScale* krv_getAnnoScale(AcGiCommonDraw* pDraw)
{
  const AcGiContext* context = pDraw->context();
  AcDbDatabase* db = context ? context->database() : nullptr;
  AcDbAnnotationScale* result = db ? db->cannoscale() : nullptr;
  if (!pDraw->isKindOf(AcGiViewportDraw::desc())) return result;
  const AcDbObjectId viewportId = static_cast<AcGiViewportDraw*>(pDraw)->viewportObjectId();
  if (viewportId.isNull()) return result;
  KRV_VUVTransactionManager trans(acdbHostApplicationServices()->workingDatabase());
  AcDbObject* obj = nullptr;
  if (trans.getObject(obj, viewportId, AcDb::kForRead, false, false) != Acad::eOk) return result;
  if (const AcDbViewport* viewport = AcDbViewport::cast(obj)) {
    delete result;
    result = viewport->annotationScale();
  }
  return result;
}
