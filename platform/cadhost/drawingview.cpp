/*
 * Works out view axes, lists a block's entities, draws single entities into a recorder and makes a
 * layout current for a while. ShownLayout switches the drawing in its constructor and puts it back
 * in its destructor, so it must live as long as the drawing that depends on it.
 */
#include "drawingview.h"

#include "modulefault.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dblayout.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "ge/gepnt2d.h"

#include <memory>

// Views of pictures and the drawing of entities into them.

namespace cadhost {

namespace {

// A layer that cannot be opened counts as shown, so its entities are still drawn.
bool layerShown(AcDbObjectId layerId)
{
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk)
    return true;
  const bool shown = !layer->isOff() && !layer->isFrozen();
  layer->close();
  return shown;
}

}  // namespace

void lookAt(plat::gi::ViewportSpec& spec, const AcGePoint3d& target, const AcGeVector3d& direction, double twist,
            const AcGePoint2d& centre)
{
  // View axes as the recorder's viewports take them.
  const AcGeVector3d z = direction.isZeroLength() ? AcGeVector3d::kZAxis : direction.normal();
  // Looking along Y makes this product zero, and the X axis stands in. For a plan view z is
  // (0,0,1), which gives x = (1,0,0) and up = (0,1,0).
  AcGeVector3d x = AcGeVector3d::kYAxis.crossProduct(z);
  x = x.isZeroLength() ? AcGeVector3d::kXAxis : x.normal();
  AcGeVector3d up = z.crossProduct(x);
  up.rotateBy(twist, z);
  x = up.crossProduct(z);
  // The centre is measured along the view's axes: in an untwisted plan view, target (0,0,0) and
  // centre (3,4) give (3,4,0).
  spec.target = target + x * centre.x + up * centre.y;
  spec.camera = spec.target + z;
  spec.up = up;
}

std::vector<AcDbObjectId> blockEntities(AcDbObjectId block)
{
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* record = nullptr;
  if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk)
    return ids;
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (record->newIterator(raw) == Acad::eOk) {
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      if (it->getEntityId(id) == Acad::eOk)
        ids.push_back(id);
    }
  }
  record->close();
  return ids;
}

bool drawEntity(plat::gi::Recorder& recorder, AcDbObjectId id)
{
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
    return false;
  const bool shown = entity->visibility() == AcDb::kVisible && layerShown(entity->layerId());
  if (shown) {
    try {
      recorder.draw(entity);
    } catch (...) {
      // The fault's text is made while the entity is still open; the entity is then closed before
      // the throw, as nothing later would close it.
      const std::string fault = "drawing " + objectName(entity) + ": " + exceptionText();
      entity->close();
      throw ObjectFault(fault);
    }
  }
  entity->close();
  return shown;
}

ShownLayout::ShownLayout(AcDbDatabase* db, bool model, AcDbObjectId layout) : mDb(db), mTilemode(db->tilemode())
{
  if (model) {
    mChanged = !mTilemode && mDb->setTilemode(true) == Acad::eOk;
    return;
  }
  AcDbLayout* shown = nullptr;
  if (acdbOpenObject(shown, layout, AcDb::kForRead) != Acad::eOk)
    return;
  const std::wstring name = shown->getLayoutName();
  shown->close();
  AcDbLayoutManager layouts;
  const ACHAR* current = layouts.findActiveLayout(false, mDb);
  mSheet = current != nullptr ? current : L"";
  // The sheet asked for is already current, so mChanged is not set and the destructor does
  // nothing.
  if (!mTilemode && layouts.findLayoutNamed(mSheet.c_str(), mDb) == layout)
    return;
  mChanged = layouts.setCurrentLayout(name.c_str(), mDb) == Acad::eOk;
}

ShownLayout::~ShownLayout()
{
  if (!mChanged)
    return;
  // Telling the drawing's reactors of the header must not end the host
  // while a fault of the drawing is on its way out.
  try {
    AcDbLayoutManager layouts;
    // The sheet goes back first and tilemode last, as making a sheet current can change tilemode.
    // When model space was shown, mSheet was not filled in and only tilemode is restored.
    if (!mSheet.empty())
      layouts.setCurrentLayout(mSheet.c_str(), mDb);
    if (mDb->tilemode() != mTilemode)
      mDb->setTilemode(mTilemode);
  } catch (...) {
  }
}

}  // namespace cadhost
