// The carpet information block: its records in DWG and DXF, the choice of
// the carpets its layout's viewports show, and its lines per carpet with
// the total weight below.
#include "KRV_COMBRIX_BasicParameters.h"
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetRealisation.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_filing.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "krvlabeltext.h"

#include "db/dbhostapp.h"
#include "db/dblayout.h"
#include "db/dblinks.h"
#include "db/dbviewport.h"
#include "db/dbmtext.h"
#include "db/dbopen.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "gi/giviewport.h"

#include <algorithm>
#include <cmath>

// Draws a text block listing the carpets visible through a layout's viewports, and stores that
// block in DWG and DXF. Each viewport draw refreshes the viewport and carpet lists through the
// application bridge, picks the carpets that a viewport definition shows, sorts them by number and
// prints them with one pen running downwards, the total weight last. Without the bridge the lists
// read from the drawing serve instead. The lists are therefore both drawing state and record
// content, and the read and write methods must keep the same order of fields.
ACRX_DXF_DEFINE_MEMBERS(KRV_COMBRIX_BasicParameters, AcDbEntity, 31, 81, 0, KRV_OMBRIX_BASICPARAMETERS,
                        KRV_OMBRIX_DBX)

const Adesk::Int32 KRV_COMBRIX_BasicParameters::ms_dUzurOvede = static_cast<Adesk::Int32>(0xA569FEBDu);

using krv::ombrix::check;
using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/BasicParameters";
constexpr int kVersion = krv::ombrix::kRecordVersion;
// More ids than a drawing holds objects come from no record.
constexpr std::uint32_t kMaxIds = 1u << 24;
// One flag for each guarded entry point, shared by all blocks in the process.
bool g_reportedDwgIn = false, g_reportedDwgOut = false, g_reportedDxfIn = false, g_reportedDxfOut = false,
     g_reportedDraw = false;

CString text(int id) { return KRV_COMBRIX_ARX_Interface::getStringFromResource(id); }

}  // namespace

// The carpet and viewport lists start empty; drawing or reading a record fills them.
KRV_COMBRIX_BasicParameters::KRV_COMBRIX_BasicParameters(const AcGeMatrix3d& matrix, AcDbObjectId textStyle,
                                                         double textHeight, double parameter2, double parameter3,
                                                         double parameter4, double parameter5)
    : m_matrix(matrix),
      m_textStyleId(textStyle),
      m_textHeight(textHeight),
      m_parameter2(parameter2),
      m_parameter3(parameter3),
      m_parameter4(parameter4),
      m_parameter5(parameter5)
{
}

// ---- drawing

std::vector<Def> KRV_COMBRIX_BasicParameters::getDefsOfViewports()
{
  // The owner is opened merely to find out whether it can serve as the layout, and is closed at
  // once. If that fails, the active layout takes its place.
  AcDbObjectId layout = ownerId();
  AcDbObject* owner = nullptr;
  if (!layout.isValid() || acdbOpenObject(owner, layout, AcDb::kForRead, false) != Acad::eOk) {
    AcDbLayoutManager* manager = acdbHostApplicationServices()->layoutManager();
    layout = manager ? manager->getActiveLayoutBTRId() : AcDbObjectId();
  } else {
    check(owner->close(), kSrc, __LINE__);
  }
  if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance())
    bridge->getDefsOfViewports(layout, m_viewportIds);
  std::vector<Def> records;
  for (const AcDbObjectId& id : m_viewportIds) {
    bool fromLayout = false;
    Def record = KRV_COMBRIX_PaperSpaceDefinition::instance().getDefForId(id, fromLayout);
    // Definitions flagged as coming from the layout are left out, so the result can be shorter
    // than the viewport list, or empty.
    if (!fromLayout) records.push_back(record);
  }
  return records;
}

void KRV_COMBRIX_BasicParameters::subViewportDraw(AcGiViewportDraw* draw)
{
  // Declared outside the try block so that the transform is also popped after an exception; a push
  // without its pop would shift whatever is drawn next.
  bool pushed = false;
  try {
    draw->subEntityTraits().setLayer(layerId());
    const std::vector<Def> records = getDefsOfViewports();
    if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance())
      bridge->collectCarpets(&m_carpetIds);
    std::vector<std::pair<unsigned long, AcDbObjectId>> selected;
    double total = 0.0;
    for (const AcDbObjectId& id : m_carpetIds) {
      // Reading a record leaves null ids in place of links that could not be kept.
      if (!id.isValid()) continue;
      KRV_COMBRIX_Carpet* carpet = nullptr;
      const Acad::ErrorStatus opened = acdbOpenObject(carpet, id, AcDb::kForRead, false);
      check(opened, kSrc, __LINE__);
      if (opened != Acad::eOk || !carpet) continue;
      // The break counts a carpet once however many viewports show it; otherwise it would be
      // listed and weighed again for each of them.
      for (Def record : records)
        if (carpet->showMe(record)) {
          selected.emplace_back(carpet->carpetNumber(), id);
          total += carpet->getRealisation().carpetWeight();
          break;
        }
      check(carpet->close(), kSrc, __LINE__);
    }
    // With no visible carpet nothing is drawn, the total included. The transform has not been
    // pushed yet, so leaving here needs no pop.
    if (selected.empty()) return;
    // The numbers were read while each carpet was open.
    std::stable_sort(selected.begin(), selected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    pushed = draw->geometry().pushModelTransform(m_matrix);
    // One text object serves all lines: each changes its contents and position and draws it at
    // once. The pen works in the block's own coordinates, which the pushed matrix places in the
    // drawing.
    AcDbMText lines;
    AcGePoint3d pen = AcGePoint3d::kOrigin;
    for (const auto& carpet : selected) drawCarpetInfo(carpet.second, draw, pen, lines);
    drawSumWeight(total, draw, pen, lines);
  } catch (...) {
    // Ends the exception here, so that none reaches the host's drawing code.
    krv::base::reportCriticalError(g_reportedDraw);
  }
  if (pushed) draw->geometry().popModelTransform();
}

void KRV_COMBRIX_BasicParameters::setUp(AcDbMText& lines, AcGiViewportDraw* draw) const
{
  // Colour and layer come from the current draw traits, whose layer subViewportDraw has set to
  // that of the block. Without a valid style id the text object keeps the style it has.
  const AcGiSubEntityTraits& traits = draw->subEntityTraits();
  if (m_textStyleId.isValid()) check(lines.setTextStyle(m_textStyleId), kSrc, __LINE__);
  check(lines.setColorIndex(traits.color(), true), kSrc, __LINE__);
  check(lines.setTextHeight(m_textHeight), kSrc, __LINE__);
  check(lines.setNormal(AcGeVector3d::kZAxis), kSrc, __LINE__);
  if (traits.layerId().isValid()) check(lines.setLayer(traits.layerId(), true, false), kSrc, __LINE__);
  check(lines.setAttachment(AcDbMText::kTopLeft), kSrc, __LINE__);
}

void KRV_COMBRIX_BasicParameters::drawCarpetInfo(AcDbObjectId id, AcGiViewportDraw* draw, AcGePoint3d& pen,
                                                 AcDbMText& lines) const
{
  const KRV_COMBRIX_Properties& properties = KRV_COMBRIX_Properties::instance(nullptr);
  const KRV_COMBRIX_Properties::InputUnit diameters = properties.inputUnitForDiameters();
  const KRV_COMBRIX_Properties::InputUnit spacings = properties.inputUnitForBarDistances();
  KRV_COMBRIX_Carpet* carpet = nullptr;
  const Acad::ErrorStatus opened = acdbOpenObject(carpet, id, AcDb::kForRead, false);
  check(opened, kSrc, __LINE__);
  // Leaves the pen where it was, so a carpet that cannot be opened makes no gap in the list.
  if (opened != Acad::eOk || !carpet) return;
  const double h = m_textHeight;
  // A line whose number has no place in a label is left out; its row stays.
  auto line = [&](const CString& contents, double x) {
    // The indent x is in the block's units and does not grow with the text height.
    if (contents.IsEmpty()) return;
    lines.setContents(static_cast<const wchar_t*>(contents));
    check(lines.setLocation(AcGePoint3d(pen.x + x, pen.y, 0)), kSrc, __LINE__);
    draw->geometry().draw(&lines);
  };
  lines.setContents(static_cast<const wchar_t*>(carpet->fullName() + L":"));
  // The heading sets the style, height, layer and attachment; the rows below reuse them on the
  // same text object.
  setUp(lines, draw);
  check(lines.setLocation(AcGePoint3d(pen.x, pen.y, 0)), kSrc, __LINE__);
  draw->geometry().draw(&lines);
  // Rows are 1.4 text heights apart and the last is followed by 3.0, so a carpet takes 7.2 text
  // heights: 18 units at a height of 2.5.
  pen.y -= 1.4 * h;

  double d = 0.0, s = 0.0;
  carpet->getBasicLayingParameters(d, s);
  const double as = KRV_COMBRIX_Carpet::getAs(d, s);
  // Enough decimals to show a thousandth of the stored unit: a factor of 1000 gives 0, 100 gives 1
  // and 1 gives 3. Rounding up covers factors between powers of ten. The factor must be positive.
  const int decimals = static_cast<int>(std::ceil(std::log10(1000.0 / spacings.factor)));
  CString format, filled;
  // The text is formatted twice: this pass puts in the number of decimals, and its result is the
  // format for the values. Placeholders meant for the second pass must therefore be escaped in the
  // resource.
  format.Format(static_cast<const wchar_t*>(text(1178)), decimals);
  // The diameter is stored in a unit a thousand times smaller than the spacing. With factors of
  // 1000 for both, a diameter of 12 prints as 12 and a spacing of 0.15 as 150.
  krv_labelFormat(filled, static_cast<const wchar_t*>(format), d / 1000.0 * diameters.factor,
                  static_cast<const wchar_t*>(diameters.unit), s * spacings.factor,
                  static_cast<const wchar_t*>(spacings.unit), as);
  line(filled, 10.0);
  pen.y -= 1.4 * h;
  krv_labelFormat(filled, static_cast<const wchar_t*>(text(1179)), carpet->getMaxErfAs());
  line(filled, 10.0);
  pen.y -= 1.4 * h;
  const CString weight = krv_labelText(L"%.3f", carpet->getRealisation().carpetWeight());
  // The string still holds the previous row; without emptying it, a weight that gives no text
  // would print that row again.
  filled.Empty();
  if (!weight.IsEmpty()) filled.Format(static_cast<const wchar_t*>(text(1057)), static_cast<const wchar_t*>(weight));
  line(filled, 10.0);
  pen.y -= 3.0 * h;
  check(carpet->close(), kSrc, __LINE__);
}

void KRV_COMBRIX_BasicParameters::drawSumWeight(double weight, AcGiViewportDraw* draw, AcGePoint3d& pen,
                                                AcDbMText& lines) const
{
  // Adds to the 3.0 text heights left below the last carpet, which sets the total off by 6.0.
  pen.y -= 3.0 * m_textHeight;
  CString contents;
  if (krv_labelFormat(contents, static_cast<const wchar_t*>(text(1198)), weight)) {
    lines.setContents(static_cast<const wchar_t*>(contents));
    setUp(lines, draw);
    check(lines.setLocation(AcGePoint3d(pen.x, pen.y, 0)), kSrc, __LINE__);
    draw->geometry().draw(&lines);
  }
  // The pen moves on even when the total could not be formatted.
  pen.y -= 1.4 * m_textHeight;
}

// ---- host edits

Acad::ErrorStatus KRV_COMBRIX_BasicParameters::subTransformBy(const AcGeMatrix3d& xform)
{
  // Must come before the change: the host checks write access here and can record the old state
  // for undo.
  assertWriteEnabled();
  // The new transform is applied after the existing one, so moves and scalings add up. The lines
  // themselves are laid out anew at each draw and need no change.
  m_matrix = xform * m_matrix;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_COMBRIX_BasicParameters::subIntersectWith(const AcDbEntity*, AcDb::Intersect,
                                                                AcGePoint3dArray&, Adesk::GsMarker,
                                                                Adesk::GsMarker) const
{
  assertReadEnabled();
  // Unlike the empty answers below, this tells the caller that intersections are not supported.
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus KRV_COMBRIX_BasicParameters::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&,
                                                                AcDbIntArray&) const
{
  assertReadEnabled();
  // Success with untouched arrays means that the block offers no grips; stretch and snap points
  // are answered in the same way.
  return Acad::eOk;
}

Acad::ErrorStatus KRV_COMBRIX_BasicParameters::subGetStretchPoints(AcGePoint3dArray&) const
{
  assertReadEnabled();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_COMBRIX_BasicParameters::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker,
                                                                 const AcGePoint3d&, const AcGePoint3d&,
                                                                 const AcGeMatrix3d&, AcGePoint3dArray&,
                                                                 AcDbIntArray&) const
{
  assertReadEnabled();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_COMBRIX_BasicParameters::subExplode(AcDbVoidPtrArray&) const
{
  assertReadEnabled();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_COMBRIX_BasicParameters::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&)
{
  assertWriteEnabled();
  // Accepts the edit without moving anything, in keeping with the absence of grips; the block is
  // moved through subTransformBy.
  return Acad::eOk;
}

Acad::ErrorStatus KRV_COMBRIX_BasicParameters::subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&)
{
  assertWriteEnabled();
  return Acad::eOk;
}

// ---- records

Acad::ErrorStatus KRV_COMBRIX_BasicParameters::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDwgOut, [&]() {
    assertReadEnabled();
    check(AcDbEntity::dwgOutFields(filer), kSrc, __LINE__);
    // The version leads the record because the reader decides by it what follows.
    check(filer->writeInt32(kVersion), kSrc, __LINE__);
    check(AcGeDwgIO::outFields(filer, m_matrix), kSrc, __LINE__);
    // A hard pointer keeps the text style from being purged while the block uses it; the soft
    // pointers below do not hold carpets or viewports in the drawing.
    check(filer->writeHardPointerId(m_textStyleId), kSrc, __LINE__);
    for (double value : {m_textHeight, m_parameter2, m_parameter3, m_parameter4, m_parameter5})
      check(filer->writeDouble(value), kSrc, __LINE__);
    // Each list is written as its count followed by that many ids, carpets first. dwgInFields
    // reads them in this order.
    for (const std::vector<AcDbObjectId>* ids : {&m_carpetIds, &m_viewportIds}) {
      check(filer->writeInt32(static_cast<Adesk::Int32>(ids->size())), kSrc, __LINE__);
      for (const AcDbObjectId& id : *ids) check(filer->writeSoftPointerId(id), kSrc, __LINE__);
    }
    m_reservedChunk.dwgOutFields(filer);
    check(filer->writeInt32(ms_dUzurOvede), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

// The lists name carpets and viewports: an entry naming any other object,
// an erased one or one the drawing lacks is left null once the drawing is
// read, in its place.
void KRV_COMBRIX_BasicParameters::takeListLinks()
{
  plat::takeLinks(this, m_carpetIds, KRV_COMBRIX_Carpet::desc());
  plat::takeLinks(this, m_viewportIds, AcDbViewport::desc());
}

Acad::ErrorStatus KRV_COMBRIX_BasicParameters::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, [&]() {
    assertWriteEnabled();
    check(AcDbEntity::dwgInFields(filer), kSrc, __LINE__);
    krv::ombrix::DwgReader in(filer, kSrc);
    const int version = in.int32(__LINE__);
    // Asks the host to keep the record as a proxy, so data of a version not accepted here is
    // preserved rather than misread.
    if (!krv::ombrix::acceptVersion(version)) return Acad::eMakeMeProxy;
    check(AcGeDwgIO::inFields(filer, m_matrix), kSrc, __LINE__);
    AcDbHardPointerId style;
    filer->readHardPointerId(&style);
    m_textStyleId = style;
    plat::takeLink(this, m_textStyleId, plat::LinkKind::TextStyle);
    for (double* value : {&m_textHeight, &m_parameter2, &m_parameter3, &m_parameter4, &m_parameter5})
      *value = in.real(__LINE__);
    // A record of version 0 holds no lists; the chunk follows its numbers directly.
    if (version > 0) {
      for (std::vector<AcDbObjectId>* ids : {&m_carpetIds, &m_viewportIds}) {
        const std::uint32_t count = in.uint32(__LINE__);
        // Checked before any id is read. The count was written as signed, so a negative one shows
        // up here as a huge number, -1 as 4294967295, and is refused too.
        if (count > kMaxIds) {
          krv::ombrix::failRead(filer, L"more ids than a drawing holds");
          return filer->filerStatus();
        }
        // Id by id: a count the record cannot hold ends with its items.
        ids->clear();
        krv::base::readEntries(filer, *ids, count, [&](AcDbObjectId& id) {
          AcDbSoftPointerId read;
          const Acad::ErrorStatus status = filer->readSoftPointerId(&read);
          // A failed viewport id is reported, while a failed carpet id becomes null without a
          // report. Both keep their place in the list.
          if (ids == &m_viewportIds) check(status, kSrc, __LINE__);
          id = status == Acad::eOk ? AcDbObjectId(read) : AcDbObjectId();
        });
      }
      // Has to follow both loops, since it works on the complete lists.
      takeListLinks();
    }
    m_reservedChunk.dwgInFields(filer);
    // Has to be read all the same, so that the filer ends up behind the whole record.
    in.int32(__LINE__);  // the test value, not compared
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_BasicParameters::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, [&]() {
    assertReadEnabled();
    check(AcDbEntity::dxfOutFields(filer), kSrc, __LINE__);
    check(filer->writeItem(AcDb::kDxfSubclass, L"KRV_COMBRIX_BasicParameters"), kSrc, __LINE__);
    check(filer->writeInt32(AcDb::kDxfInt32, kVersion), kSrc, __LINE__);
    check(AcGeDxfIO::outFields(filer, m_matrix), kSrc, __LINE__);
    for (double value : {m_textHeight, m_parameter2, m_parameter3, m_parameter4, m_parameter5})
      check(filer->writeDouble(AcDb::kDxfXReal, value), kSrc, __LINE__);
    // Same layout as in DWG: each count precedes its ids, which lets the reader tell where the
    // carpets end and the viewports begin.
    for (const std::vector<AcDbObjectId>* ids : {&m_carpetIds, &m_viewportIds}) {
      check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(ids->size())), kSrc, __LINE__);
      for (const AcDbObjectId& id : *ids) check(filer->writeObjectId(AcDb::kDxfSoftPointerId, id), kSrc, __LINE__);
    }
    m_reservedChunk.dxfOutFields(filer);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_BasicParameters::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(g_reportedDxfIn, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus entity = AcDbEntity::dxfInFields(filer);
    check(entity, kSrc, __LINE__);
    // Without the base entity's data the filer's position is not known to be right, so reading
    // stops before the block's own fields.
    if (entity != Acad::eOk) return entity;
    // The marker written by dxfOutFields must come next; otherwise the data belongs to another
    // class and no member has been changed by it.
    if (!filer->atSubclassData(L"KRV_COMBRIX_BasicParameters")) return Acad::eBadDxfSequence;
    krv::ombrix::DxfItems in(filer, kSrc);
    int version = 0;
    const Acad::ErrorStatus versionRead = in.recordVersion(version, __LINE__);
    // The reader's own status is passed on, so the caller learns why the version was not taken.
    if (versionRead != Acad::eOk) return versionRead;
    check(AcGeDxfIO::inFields(filer, m_matrix), kSrc, __LINE__);
    for (double* value : {&m_textHeight, &m_parameter2, &m_parameter3, &m_parameter4, &m_parameter5})
      *value = in.real(AcDb::kDxfXReal, __LINE__);
    if (version > 0) {
      for (std::vector<AcDbObjectId>* ids : {&m_carpetIds, &m_viewportIds}) {
        const std::uint32_t count = in.uint32(AcDb::kDxfInt32, __LINE__);
        // The same bound as in DWG, tested before the list is cleared.
        if (count > kMaxIds) {
          krv::ombrix::failRead(filer, L"more ids than a drawing holds");
          return filer->filerStatus();
        }
        ids->clear();
        // Ids are appended as they are read. If the items end early or do not fit, reading stops
        // with the filer's status, and neither the links nor the chunk are processed.
        if (!in.entries(count, AcDb::kDxfSoftPointerId, __LINE__,
                        [&](Adesk::Int64) { ids->push_back(in.id(AcDb::kDxfSoftPointerId, __LINE__)); }))
          return filer->filerStatus();
      }
      takeListLinks();
    }
    m_reservedChunk.dxfInFields(filer);
    return filer->filerStatus();
  });
}
