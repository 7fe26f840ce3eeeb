// The sheet of the sample with its detail viewports.
#include "detaillayout.h"

#include "drawingparts.h"

#include "KRV_CMeshParam.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"

#include "db/dbviewport.h"

#include <memory>
#include <vector>

#include <boost/math/constants/constants.hpp>

namespace sample {

namespace {

// A viewport on the sheet (millimetres of paper, as the module's texts and
// scales take a sheet) at `centre`, showing the model (metres) around
// `viewCentre` at 1:scale.
AcDbObjectId addViewport(AcDbDatabase* db, const AcGePoint3d& centre, double width, double height,
                         const AcGePoint2d& viewCentre, double scale)
{
  auto* viewport = new AcDbViewport();
  check(viewport->setCenterPoint(centre), "placing a viewport");
  check(viewport->setWidth(width), "sizing a viewport");
  check(viewport->setHeight(height), "sizing a viewport");
  check(viewport->setViewCenter(viewCentre), "aiming a viewport");
  check(viewport->setCustomScale(1000.0 / scale), "scaling a viewport");
  check(viewport->setOn(), "switching a viewport on");
  return append(db, viewport, db->paperSpaceId());
}

// The entities of model space of class T.
template <class T>
std::vector<AcDbObjectId> modelSpaceOf(AcDbDatabase* db)
{
  std::vector<AcDbObjectId> views;
  AcDbBlockTableRecord* space = nullptr;
  check(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), "opening model space");
  AcDbBlockTableRecordIterator* raw = nullptr;
  check(space->newIterator(raw), "walking model space");
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    AcDbEntity* entity = nullptr;
    if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
    if (T::cast(entity)) views.push_back(entity->objectId());
    entity->close();
  }
  it.reset();
  space->close();
  return views;
}

}  // namespace

void addDetailLayout(AcDbDatabase* db)
{
  // An A3 sheet, 420 by 297 mm: the frame's corner at 1:20, at 1:10 the
  // coupler bar with the whole of its label (the labels stand 3.5 mm high
  // on the sheet).
  const AcDbObjectId corner =
      addViewport(db, AcGePoint3d(110.0, 150.0, 0), 150.0, 150.0, AcGePoint2d(5.0, 4.0), 20.0);
  const AcDbObjectId schedule =
      addViewport(db, AcGePoint3d(300.0, 150.0, 0), 150.0, 250.0, AcGePoint2d(3.4, -3.0), 10.0);

  // The labels of the views are placed per viewport from now on: nearer
  // the bar where the scale is larger.
  KRV_CMeshParam::instanceNc(db)->setTbPerVp(1);
  for (const AcDbObjectId& id : modelSpaceOf<KRV_CRcBMView>(db))
    change<KRV_CRcBMView>(id, [&](KRV_CRcBMView& view) {
      view.getBMViewDataIdNc(corner).setVecToBlock(AcGeVector3d(0.1, 0.12, 0.0));
      view.getBMViewDataIdNc(schedule).setVecToBlock(AcGeVector3d(0.05, 0.06, 0.0));
    });
  // The labels of the layings were turned across their lines for the
  // corner, where the lines lie close together, and kept along them for the
  // schedule. A laying view draws the record of the viewport the companion
  // application makes current (none here: the shared record, made first so
  // that it does not start as a copy of a viewport's), so these records are
  // kept and filed but do not change the pictures.
  const double across = boost::math::double_constants::half_pi;
  const auto placeLayingLabels = [&](auto& view) {
    view.getSLSoBDataIdNc(AcDbObjectId::kNull);
    view.getSLSoBDataIdNc(corner).setAngle4Block(across);
    view.getSLSoBDataIdNc(schedule).setAngle4Block(0.0);
  };
  for (const AcDbObjectId& id : modelSpaceOf<KRV_CRcSLView>(db)) change<KRV_CRcSLView>(id, placeLayingLabels);
  for (const AcDbObjectId& id : modelSpaceOf<KRV_CRcSoBView>(db)) change<KRV_CRcSoBView>(id, placeLayingLabels);
}

}  // namespace sample
