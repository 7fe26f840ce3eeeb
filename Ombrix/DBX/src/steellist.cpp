// The steel list entity: its records in DWG and DXF, the link to its
// carpet, the layout of the table and its extents, and the host's edits.
#include "KRV_COMBRIX_SteelList.h"
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_PositionManagement.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_filing.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"

#include "db/dblinks.h"
#include "db/dbopen.h"
#include "dbextents.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "gi/gitextstyle.h"

#include <algorithm>

// Keeps a steel list as a link to its carpet, a placement matrix and a few text and size settings,
// and works out the rest from the carpet. calculateCellWidths turns the carpet's positions into
// cell widths, row height, table height and two scales; these are derived values in mutable
// members, so the extents and the drawing renew them before use. The DWG and DXF methods come in
// pairs that must write and read the same values in the same order. Reading a DWG record also
// enters the list with its carpet. Of the host's edits, the transform is the one that changes the
// list.
ACRX_DXF_DEFINE_MEMBERS(KRV_COMBRIX_SteelList, AcDbEntity, 31, 81, 0, KRV_OMBRIX_STEELLIST, KRV_OMBRIX_DBX)

const Adesk::Int32 KRV_COMBRIX_SteelList::ms_dUzurOvede = 1471123744;

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/SteelList";
// Stands ahead of the list's own values in both DWG and DXF, and the readers test it before they
// take any of those values.
constexpr int kVersion = krv::ombrix::kRecordVersion;
// More cell widths than a table has columns come from no record.
constexpr std::uint32_t kMaxCellWidths = 64;
bool g_reportedDwgIn = false, g_reportedDwgOut = false, g_reportedDxfIn = false, g_reportedDxfOut = false,
     g_reportedClone = false;

// Gives for example Length[m] from the text Length and the unit m. The table drawing builds its
// headers in the same form; if the two differ, the widths are measured from other texts than are
// drawn.
CString withUnit(int id, const CString& unit)
{
  return KRV_COMBRIX_ARX_Interface::getStringFromResource(id) + L"[" + unit + L"]";
}
}  // namespace

KRV_COMBRIX_SteelList::KRV_COMBRIX_SteelList() = default;

// Takes the settings only: no layout is computed here, and the carpet is not told of the new list.
KRV_COMBRIX_SteelList::KRV_COMBRIX_SteelList(AcDbObjectId carpet, const AcGeMatrix3d& placement,
                                             AcDbObjectId textStyle, double textHeight, double widthFactor,
                                             double obliqueAngle, double maxHeight, double width)
    : m_carpetId(carpet),
      m_matrix(placement),
      m_textStyleId(textStyle),
      m_textHeight(textHeight),
      m_widthFactor(widthFactor),
      m_obliqueAngle(obliqueAngle),
      m_maxHeight(maxHeight),
      m_width(width)
{
}

// ---- layout

void KRV_COMBRIX_SteelList::calculateCellWidths(const KRV_COMBRIX_Carpet& carpet) const
{
  // The method is const but rebuilds the layout members from scratch, so that earlier changes,
  // such as the halved widths of a two-part drawing, do not build up from call to call.
  m_cellWidths.clear();
  const KRV_COMBRIX_Properties& properties = KRV_COMBRIX_Properties::instance();
  const CString diameterUnit = properties.inputUnitForDiameters().unit;
  const CString lengthUnit = properties.inputUnitForLengths().unit;
  AcGiTextStyle style;
  check(fromAcDbTextStyle(style, m_textStyleId), kSrc, __LINE__);
  // Texts are measured at the list's own text height, whatever size the style record holds.
  style.setTextSize(m_textHeight);
  bool first = true;
  auto measure = [&](const CString& text) {
    const AcGePoint2d size = style.extents(static_cast<const wchar_t*>(text), Adesk::kTrue, -1, Adesk::kFalse);
    // Each measured text also raises the row height to the tallest so far. The first one replaces
    // the value left by an earlier call, which may have been scaled down and must not enter the
    // maximum.
    m_rowHeight = first ? size.y : std::max(m_rowHeight, size.y);
    first = false;
    return size.x;
  };
  const double w1 = measure(KRV_COMBRIX_ARX_Interface::getStringFromResource(1048));
  const double w2 = measure(KRV_COMBRIX_ARX_Interface::getStringFromResource(1049));
  const double w3 = measure(withUnit(1050, diameterUnit));
  // The belt row shows "- X -" in this column in place of a length, so it is measured along with
  // the header.
  const double w4 = std::max(measure(L"- X -"), measure(withUnit(1051, lengthUnit)));
  const double w5 = measure(KRV_COMBRIX_ARX_Interface::getStringFromResource(1059));
  const double w6 = measure(KRV_COMBRIX_ARX_Interface::getStringFromResource(1060));
  const double c = std::max({w1, w2, w3, w4, w5, w6});
  // Sample numbers of wide letters set the last two columns, so their width does not depend on the
  // carpet's actual lengths and weights.
  const double n = std::max(measure(L"MMMM.MMM"), measure(L"MMMMM.MMM"));
  m_cellWidths = {c, c, c, c, c, n, n};
  // Each column takes 1.2 times its cell width, and the scale makes the seven columns fill
  // m_width. With c = 10, n = 15 and m_width = 192, the total is (30 + 50) * 1.2 = 96 and the
  // scale 2; the cells become five of 20 and two of 30, and 160 * 1.2 is 192 again.
  const double total = (2 * n + 5 * c) * 1.2;
  // A total of 0, when no text has a width, would mean a division by zero, so the scale stays at
  // 1.
  m_horizontalScale = total > 0 ? m_width / total : 1.0;
  for (double& w : m_cellWidths) w *= m_horizontalScale;
  const KRV_COMBRIX_PositionManagement* positions = carpet.getPositionManagement();
  const double rows = static_cast<double>(positions ? positions->positions().size() : 0);
  const double r = m_rowHeight;
  // The two extra rows are those for the belts and the rolling aids. With 10 positions and r = 4,
  // h is 79.2 + 2 + 10.6 = 91.8; a maximum of 45.9 then gives a vertical scale of 0.5 and a row
  // height of 2.
  const double h = 1.65 * r * (rows + 2) + 0.5 * r + 2.65 * r;
  if (h > m_maxHeight) {
    m_verticalScale = m_maxHeight / h;
    // The row height is stored scaled, but the text height is not: drawText multiplies that by
    // m_verticalScale. Scaling m_rowHeight again later would shrink the rows twice.
    m_rowHeight = m_verticalScale * r;
    m_tableHeight = m_maxHeight;
  } else {
    m_verticalScale = 1.0;
    m_tableHeight = h;
  }
}

// Adds nothing, yet returns eOk, when the carpet is not shown in the current viewport. A carpet
// that cannot be opened gives eNotApplicable.
Acad::ErrorStatus KRV_COMBRIX_SteelList::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  const AcDbObjectId viewport = bridge ? bridge->currentViewport() : AcDbObjectId();
  KRV_COMBRIX_Carpet* carpet = nullptr;
  if (acdbOpenObject(carpet, m_carpetId, AcDb::kForRead, false) != Acad::eOk || !carpet) return Acad::eNotApplicable;
  KRV_COMBRIX_PaperSpaceDefinition::Def record;
  if (carpet->showMe(viewport, record)) {
    // The table height follows the carpet's present positions, so it is renewed before the corners
    // are formed.
    calculateCellWidths(*carpet);
    // The table hangs from its top left corner at the origin, hence the negative heights; m_matrix
    // then places the corners in the drawing.
    for (const AcGePoint3d& corner : {AcGePoint3d(0, 0, 0), AcGePoint3d(m_width, 0, 0),
                                      AcGePoint3d(0, -m_tableHeight, 0), AcGePoint3d(m_width, -m_tableHeight, 0)})
      extents.addPoint(m_matrix * corner);
  }
  // Reached whether or not the list is shown; a return added above would leave the carpet open.
  check(carpet->close(), kSrc, __LINE__);
  return Acad::eOk;
}

// ---- host edits

Acad::ErrorStatus KRV_COMBRIX_SteelList::subTransformBy(const AcGeMatrix3d& xform)
{
  // Has to precede the change, since it also records the old state for undo.
  assertWriteEnabled();
  // The new transform goes on the left so that it acts after the placement. With a placement that
  // shifts by (10, 0) and a turn of 90 degrees about the origin, the table's corner moves to (0,
  // 10); the other order would leave it at (10, 0).
  m_matrix = xform * m_matrix;
  return Acad::eOk;
}

// Reports success with a null clone, so deep cloning a list gives no second list.
Acad::ErrorStatus KRV_COMBRIX_SteelList::subDeepClone(AcDbObject*, AcDbObject*& clone, AcDbIdMapping&,
                                                      Adesk::Boolean) const
{
  clone = nullptr;
  return krv::base::guardCritical(g_reportedClone, Acad::eOk, [&]() {
    assertReadEnabled();
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_COMBRIX_SteelList::subIntersectWith(const AcDbEntity*, AcDb::Intersect, AcGePoint3dArray&,
                                                          Adesk::GsMarker, Adesk::GsMarker) const
{
  assertReadEnabled();
  return Acad::eNotImplementedYet;
}

// Leaves the arrays as they came, so the list offers no grips of its own.
Acad::ErrorStatus KRV_COMBRIX_SteelList::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
  assertReadEnabled();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_COMBRIX_SteelList::subGetStretchPoints(AcGePoint3dArray&) const
{
  assertReadEnabled();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_COMBRIX_SteelList::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                           const AcGePoint3d&, const AcGeMatrix3d&,
                                                           AcGePoint3dArray&, AcDbIntArray&) const
{
  assertReadEnabled();
  return Acad::eOk;
}

// Adds no parts to the array, although the status is eOk.
Acad::ErrorStatus KRV_COMBRIX_SteelList::subExplode(AcDbVoidPtrArray&) const
{
  assertReadEnabled();
  return Acad::eOk;
}

// Accepts the call without moving anything; the list's position changes through subTransformBy.
Acad::ErrorStatus KRV_COMBRIX_SteelList::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&)
{
  assertWriteEnabled();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_COMBRIX_SteelList::subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&)
{
  assertWriteEnabled();
  return Acad::eOk;
}

// ---- records

Acad::ErrorStatus KRV_COMBRIX_SteelList::dwgOutFields(AcDbDwgFiler* filer) const
{
  // The order of these writes is the record's format. A value added here and not in dwgInFields
  // would shift everything read after it.
  return krv::base::guardCritical(g_reportedDwgOut, [&]() {
    assertReadEnabled();
    check(AcDbEntity::dwgOutFields(filer), kSrc, __LINE__);
    check(filer->writeInt32(kVersion), kSrc, __LINE__);
    check(filer->writeHardPointerId(m_carpetId), kSrc, __LINE__);
    check(AcGeDwgIO::outFields(filer, m_matrix), kSrc, __LINE__);
    check(filer->writeHardPointerId(m_textStyleId), kSrc, __LINE__);
    for (double value : {m_textHeight, m_widthFactor, m_obliqueAngle, m_maxHeight, m_width})
      check(filer->writeDouble(value), kSrc, __LINE__);
    // A file leaves the layout out because it can be derived from the carpet. Other filers, such
    // as those for undo, carry it as it stands.
    if (filer->filerType() != AcDb::kFileFiler) {
      check(filer->writeDouble(m_rowHeight), kSrc, __LINE__);
      check(filer->writeDouble(m_tableHeight), kSrc, __LINE__);
      check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_cellWidths.size())), kSrc, __LINE__);
      for (double w : m_cellWidths) check(filer->writeDouble(w), kSrc, __LINE__);
      check(filer->writeDouble(m_verticalScale), kSrc, __LINE__);
      check(filer->writeDouble(m_horizontalScale), kSrc, __LINE__);
    }
    m_reservedChunk.dwgOutFields(filer);
    // The reader takes this value off the record without using it, so it has to stay in place for
    // both sides to match.
    check(filer->writeInt32(ms_dUzurOvede), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_SteelList::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, [&]() {
    assertWriteEnabled();
    check(AcDbEntity::dwgInFields(filer), kSrc, __LINE__);
    krv::ombrix::DwgReader in(filer, kSrc);
    const int version = in.int32(__LINE__);
    // Returns before any of the list's own values are read and asks the host to hold the object as
    // a proxy.
    if (!krv::ombrix::acceptVersion(version)) return Acad::eMakeMeProxy;
    AcDbHardPointerId carpet, style;
    check(filer->readHardPointerId(&carpet), kSrc, __LINE__);
    m_carpetId = carpet;
    plat::takeLink(this, m_carpetId, KRV_COMBRIX_Carpet::desc());
    check(AcGeDwgIO::inFields(filer, m_matrix), kSrc, __LINE__);
    check(filer->readHardPointerId(&style), kSrc, __LINE__);
    m_textStyleId = style;
    plat::takeLink(this, m_textStyleId, plat::LinkKind::TextStyle);
    for (double* value : {&m_textHeight, &m_widthFactor, &m_obliqueAngle, &m_maxHeight, &m_width})
      *value = in.real(__LINE__);
    if (filer->filerType() != AcDb::kFileFiler) {
      m_rowHeight = in.real(__LINE__);
      m_tableHeight = in.real(__LINE__);
      const std::uint32_t count = in.uint32(__LINE__);
      // Tested before the vector is sized, so a count of 65 ends the reading without an allocation
      // for it. A count of 0 is accepted and leaves no cells.
      if (count > kMaxCellWidths) {
        krv::ombrix::failRead(filer, L"more cell widths than a table has");
        return filer->filerStatus();
      }
      m_cellWidths.assign(count, 0.0);
      for (double& w : m_cellWidths) w = in.real(__LINE__);
      m_verticalScale = in.real(__LINE__);
      m_horizontalScale = in.real(__LINE__);
    }
    m_reservedChunk.dwgInFields(filer);
    in.int32(__LINE__);  // the test value, not compared
    // The carpet learns of the list by its object id, so a list that has none yet is not entered.
    // A carpet that cannot be opened at this moment is passed over and does not fail the read.
    if (objectId().isValid() && m_carpetId.isValid()) {
      KRV_COMBRIX_Carpet* owner = nullptr;
      if (acdbOpenObject(owner, m_carpetId, AcDb::kForRead, false) == Acad::eOk && owner) {
        owner->addSteellist(objectId());
        check(owner->close(), kSrc, __LINE__);
      }
    }
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_SteelList::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, [&]() {
    assertReadEnabled();
    check(AcDbEntity::dxfOutFields(filer), kSrc, __LINE__);
    // dxfInFields looks for this same marker and returns eBadDxfSequence when it is absent, so the
    // two strings must stay equal.
    check(filer->writeItem(AcDb::kDxfSubclass, L"KRV_COMBRIX_SteelList"), kSrc, __LINE__);
    check(filer->writeInt32(AcDb::kDxfInt32, kVersion), kSrc, __LINE__);
    check(filer->writeObjectId(AcDb::kDxfHardPointerId, m_carpetId), kSrc, __LINE__);
    check(AcGeDxfIO::outFields(filer, m_matrix), kSrc, __LINE__);
    // All five values share one group code; only their order tells them apart when they are read
    // back.
    for (double value : {m_textHeight, m_widthFactor, m_obliqueAngle, m_maxHeight, m_width})
      check(filer->writeDouble(AcDb::kDxfXReal, value), kSrc, __LINE__);
    m_reservedChunk.dxfOutFields(filer);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_SteelList::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(g_reportedDxfIn, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus entity = AcDbEntity::dxfInFields(filer);
    check(entity, kSrc, __LINE__);
    // Without the base entity's data the filer is not at the list's own section, so the reading
    // stops here.
    if (entity != Acad::eOk) return entity;
    if (!filer->atSubclassData(L"KRV_COMBRIX_SteelList")) return Acad::eBadDxfSequence;
    krv::ombrix::DxfItems in(filer, kSrc);
    int version = 0;
    const Acad::ErrorStatus versionRead = in.recordVersion(version, __LINE__);
    if (versionRead != Acad::eOk) return versionRead;
    m_carpetId = in.id(AcDb::kDxfHardPointerId, __LINE__);
    plat::takeLink(this, m_carpetId, KRV_COMBRIX_Carpet::desc());
    check(AcGeDxfIO::inFields(filer, m_matrix), kSrc, __LINE__);
    for (double* value : {&m_textHeight, &m_widthFactor, &m_obliqueAngle, &m_maxHeight, &m_width})
      *value = in.real(AcDb::kDxfXReal, __LINE__);
    m_reservedChunk.dxfInFields(filer);
    return filer->filerStatus();
  });
}
