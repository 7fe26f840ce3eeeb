// The record and the viewport label of the weld seam and the shear cut.
#include "cuts/twoVertexParts.h"

#include "KRV_VUVTransactionManager.h"
#include "KRV_YqxCommon.h"
#include "KRV_YqxDrawContext.h"
#include "KRV_YqxProtExt.h"
#include "KRV_YqxmainFrame.h"
#include "krv_draw.h"
#include "system.h"

#include "filer/dwgfiler.h"
#include "gi/gidraw.h"
#include "krv_versionrule.h"


namespace krv {
namespace yqx {

// The order of the writes is the record's layout: readTwoVertexRecord takes the same items back in
// the same sequence, so a field added or moved here has to change there as well.
Acad::ErrorStatus writeTwoVertexRecord(const geom::KRV_SegmentedCurve& curve, AcDbDwgFiler* filer,
                                       const TwoVertexFields& fields)
{
  return fileRecord([&] {
    KRV_YQX_REPORT(filer->writeInt32(kRecordVersion));
    // The qualified name switches off virtual dispatch. With a plain call, a part whose own
    // dwgOutFields leads here would be entered again and never reach the base class's record.
    KRV_YQX_STOP(curve.geom::KRV_SegmentedCurve::dwgOutFields(filer));
    writeBlockOrStop(fields.record, filer, __FILE__, __LINE__);
    KRV_YQX_STOP(filer->writeInt32(fields.subElemIndex));
    KRV_YQX_STOP(filer->writeInt32(fields.stageBirth));
    KRV_YQX_STOP(filer->writeInt32(fields.stageDeath));
    writeVertexNames(filer, fields.names);
    KRV_YQX_STOP(filer->writeInt32(kEndMarker));
    return Acad::eOk;
  });
}

Acad::ErrorStatus readTwoVertexRecord(geom::KRV_SegmentedCurve& curve, AcDbDwgFiler* filer,
                                      const TwoVertexFields& fields)
{
  Adesk::Int32 version = 0;
  filer->readInt32(&version);
  if (krv::isNewerVersion(version, kRecordVersion)) return Acad::eMakeMeProxy;
  warnOnVersion(version);
  const Acad::ErrorStatus es = curve.geom::KRV_SegmentedCurve::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  return fileRecord([&] {
    // The fields are references into the caller's object, so each value read lands there at once.
    // If a later read stops the record, the earlier values have already been replaced.
    fields.record.clear();
    readBlockOrStop(fields.record, filer, __FILE__, __LINE__);
    KRV_YQX_STOP(filer->readInt32(&fields.subElemIndex));
    KRV_YQX_STOP(filer->readInt32(&fields.stageBirth));
    KRV_YQX_STOP(filer->readInt32(&fields.stageDeath));
    readVertexNames(filer, fields.names);
    // Read to bring the filer past the end of the record, where the writer left it; the value
    // itself decides nothing.
    Adesk::Int32 marker = 0;
    KRV_YQX_STOP(filer->readInt32(&marker));
    return Acad::eOk;
  });
}

// The companion's own viewport drawing runs before the frame and the record are checked, so it
// still takes place where the label and the arrow are left out.
void drawPartLabel(AcDbEntity& entity, const geom::KRV_SegmentedCurve& curve, const Blob& record,
                   AcGiViewportDraw* draw, unsigned int titleSwitch, bool highlighted, PartArrow arrow)
{
  AcDbDatabase* db = entity.database();
  if (!db) return;
  boost::shared_ptr<krv::System> system = krv::SystemManager::instance().getSystemByName(db, L"VAVAZ");
  if (!system) return;
  KRV_YqxDbxArxProtExt* bridge = KRV_YqxDbxArxProtExt::getProtExt();
  if (bridge) bridge->viewportDraw(&entity, draw);
  KRV_VUVTransactionManager scope(db);
  const KRV_YqxDrawContext context(&entity);
  krv::AcadViewportDraw facade(*draw, entity);
  const bool titleOn = system->visSettings().isOn(titleSwitch);
  const bool arrowOn = system->visSettings().isOn(210);
  if (!bridge) return;
  const AcDbObjectId frameId = bridge->getCurrentMainFrameId();
  if (frameId.isNull()) return;
  AcDbObject* frame = nullptr;
  KRV_YQX_REPORT(scope.getObject(frame, frameId, AcDb::kForRead, false, false));
  if (!KRV_YqxmainFrame::cast(frame)) return;
  if (!record.data || record.len == 0) return;

  AcGePoint3d s, e;
  curve.getStartPoint(s);
  curve.getEndPoint(e);
  const double length = s.distanceTo(e);
  // The arrow size is half the scale, capped at a quarter of the line's length. With scale 1, a
  // line of length 4 gives f = 0.5 and text size 0.25, while a line of length 1 gives f = 0.25 and
  // text size 0.125. Both formulas give 0.5 at length 2, so the size does not jump there.
  double f = 0.25 * context.scale * 2.0;
  if (length < 2.0 * context.scale) f = f * length / (4.0 * f);
  facade.textSize(f / 2.0);
  const AcGePoint3d m = middleInPlane(s, e);
  CString title;
  if (titleOn && companionTitle(record, title)) facade.text(m, std::wstring(title.GetString()));
  // The highlight shows the arrow even when switch 210 is off; PartArrow::None leaves it out in
  // either case.
  if (arrow == PartArrow::None || !(arrowOn || highlighted)) return;
  const AcGeVector3d d = (e - s).normal(AcGeContext::gTol);
  if (arrow == PartArrow::WithShaft) facade.line(middleInPlane(s, m), m);
  krv::drawArrowHead(facade, m, d, d.perpVector(), f);
}

}  // namespace yqx
}  // namespace krv
