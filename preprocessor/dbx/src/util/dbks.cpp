// The coordinate system of the project database in the drawing.
#include "krvgutildbx.h"

#include "krv_basecheck.h"

#include "ap/wcmatch.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"

#include <memory>

namespace {

constexpr const char* kSrc = "krvgutildbx";

// What follows the ninth character of every layer named "X___????_...".
std::wstring suffixFromLayers(AcDbDatabase* db)
{
  std::wstring suffix;
  AcDbLayerTable* table = nullptr;
  Acad::ErrorStatus status = db->getLayerTable(table, AcDb::kForRead);
  krv::base::statusCheck(status, kSrc, __LINE__);
  if (status != Acad::eOk || !table) return suffix;
  AcDbLayerTableIterator* it = nullptr;
  status = table->newIterator(it, true, true);
  krv::base::statusCheck(status, kSrc, __LINE__);
  std::unique_ptr<AcDbLayerTableIterator> owned(it);
  for (; it && !it->done(); it->step()) {
    AcDbLayerTableRecord* layer = nullptr;
    if (it->getRecord(layer, AcDb::kForRead) != Acad::eOk || !layer) continue;
    if (!layer->isErased()) {
      const std::wstring name = layer->getName() ? layer->getName() : L"";
      if (acutWcMatch(name.c_str(), L"X___????_*") == RTNORM) suffix += name.substr(9);
    }
    layer->close();
  }
  table->close();
  return suffix;
}

}  // namespace

void getDbKs(AcGeMatrix3d& matrix, const CString& suffix)
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  std::wstring name = L"ASO_G_";
  name += suffix.IsEmpty() ? suffixFromLayers(db) : std::wstring(suffix.GetString());

  AcDbUCSTable* table = nullptr;
  Acad::ErrorStatus status = db->getUCSTable(table, AcDb::kForRead);
  krv::base::statusCheck(status, kSrc, __LINE__);
  if (status != Acad::eOk || !table) return;
  AcDbUCSTableRecord* ucs = nullptr;
  if (table->getAt(name.c_str(), ucs, AcDb::kForRead) == Acad::eOk && ucs) {
    const AcGeVector3d x = ucs->xAxis();
    const AcGeVector3d y = ucs->yAxis();
    const AcGeVector3d z = x.crossProduct(y).normal(AcGeContext::gTol);
    matrix.setCoordSystem(ucs->origin(), x, y, z);
    ucs->close();
  }
  table->close();
}

void getDbKs(AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis, const CString& suffix)
{
  AcGeMatrix3d matrix;
  getDbKs(matrix, suffix);
  AcGePoint3d origin;
  matrix.getCoordSystem(origin, xAxis, yAxis, zAxis);
}
