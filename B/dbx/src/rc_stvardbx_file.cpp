// The variable-length table's record in DWG and DXF, with the embedded
// records of its columns, their formwork references and its rows. Columns
// and rows carry no version: they are read with the table's.
#include "KRV_CRcBMStVar.h"

#include "KRV_CBarMark.h"
#include "krvb_rcutils.h"
#include "krvb_filing.h"
#include "rc_stvardbx.h"

#include "krv_versionwarn.h"
#include "krvrecordcount.h"
#include "krvrxuti_dbx.h"

#include "db/dbdatabase.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "krv_versionrule.h"

using krv::base::reportCriticalError;
using krv::reinf::DxfGroups;
using krv::reinf::kSrcStVar;

namespace {

// Writes and reads the table's record field by field, in DWG through the filer and in DXF through
// DxfGroups. The table handles its version, bar mark and placement first, then passes the filer to
// its columns, which pass it on to their formwork, and then to its rows. Nothing in a DWG record
// names a field, so reader and writer must keep exactly the same order. Writers emit the current
// layout, while readers skip what an older version lacks. Counts are tested before lists grow, and
// links are taken once the columns are filled.
const wchar_t* const kSubclass = L"KRV_CRcBMStVar";

bool g_dwgInReported = false;
bool g_dwgOutReported = false;
bool g_dxfInReported = false;
bool g_dxfOutReported = false;

using krv::reinf::groupPoint;

// Starts from 0, so a read that stores nothing yields 0 and not an indeterminate value. The line
// passed in is the caller's, which lets the check name the field that failed.
Adesk::Int16 readInt16(AcDbDwgFiler* filer, int line)
{
  Adesk::Int16 v = 0;
  krv::base::statusCheck(filer->readInt16(&v), kSrcStVar, line);
  return v;
}

// Also used for counts, where the starting 0 means an empty list.
Adesk::Int32 readInt32(AcDbDwgFiler* filer, int line)
{
  Adesk::Int32 v = 0;
  krv::base::statusCheck(filer->readInt32(&v), kSrcStVar, line);
  return v;
}

// Reads into a member only what the filer gives; the member keeps its
// value when the read fails.
void readDouble(AcDbDwgFiler* filer, double& v, int line)
{
  krv::base::statusCheck(filer->readDouble(&v), kSrcStVar, line);
}

// The members are Int32 while the filer fills an Adesk::Boolean, hence the detour through a local.
// It is preset from the member, so a read that stores nothing does not switch a set flag off.
void readBoolean(AcDbDwgFiler* filer, Adesk::Int32& v, int line)
{
  Adesk::Boolean b = v;
  krv::base::statusCheck(filer->readBoolean(&b), kSrcStVar, line);
  v = b;
}

// Differs from the number readers above: the local starts as a null id and is copied over in any
// case, so a read that stores nothing clears the id instead of keeping the old one.
void readSoftId(AcDbDwgFiler* filer, AcDbObjectId& id, int line)
{
  AcDbSoftPointerId soft;
  krv::base::statusCheck(filer->readSoftPointerId(&soft), kSrcStVar, line);
  id = soft;
}

// The fewest items a column and a row of the DWG record take.
constexpr Adesk::Int64 kColumnItems = 8;
// The column's 8 are the items of its shortest layout: variant, length count, start, end, grouping
// number, two grouping flags and the end marker, with no lengths and no display or formwork
// fields. A row's 2 are its number and its adds. Raising either figure would refuse valid records
// of older versions.
constexpr Adesk::Int64 kRowItems = 2;

// A count of a DWG record: a negative one cannot be filled; one the rest of
// the record cannot hold entries of `itemsPerEntry` items for fails the
// filer (false) before it sizes anything.
bool countHeld(AcDbDwgFiler* filer, long n, Adesk::Int64 itemsPerEntry)
{
  // The exception leaves the column or row loop altogether and ends in the catch block of the
  // table's dwgInFields.
  if (n < 0) throw krv::reinf::BadRecord();
  // Five columns, for instance, ask for room for at least 5 * 8 = 40 items.
  if (krv::base::dwgRecordHolds(filer, n, itemsPerEntry)) return true;
  // Callers return filerStatus() when they get false, so without this line a refused count would
  // look like a successful read.
  filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
  return false;
}

// Reads `n` entries of a DXF record into `list` one after the other, each
// beginning with a group of `first`: a count below zero, or one above the
// entries there, refuses the record before anything is sized by it; false
// then.
template <class List, class Read>
bool readDxfEntries(DxfGroups& groups, List& list, long n, krv::base::DxfGroup first, Read&& read)
{
  // Entries from before are dropped even if the count is then refused. Entries are added one at a
  // time and start default constructed, so fields an older version lacks hold their constructor
  // values.
  list.clear();
  return groups.entries(n, first, __LINE__, [&](Adesk::Int64) {
    list.emplace_back();
    read(list.back());
  });
}

}  // namespace

// ---- formwork records

void KRV_CStVarFW::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_STVAR_CHECK(filer->writeDouble(m_Dist[0]));
  KRV_STVAR_CHECK(filer->writeDouble(m_Dist[1]));
  // DWG keeps the two distances together and the ids after them; the DXF record mixes them, so the
  // two orders cannot be swapped.
  for (const AcDbObjectId& id : m_RefId) KRV_STVAR_CHECK(filer->writeSoftPointerId(AcDbSoftPointerId(id)));
  KRV_STVAR_CHECK(filer->writeBoolean(m_Flag));
  KRV_STVAR_CHECK(filer->writeInt32(KRV_CRcBMStVar::kEndMarker));
}

// The formwork is no database object itself, so the table is passed in as the holder of its links.
// Any kind of entity may be referenced, hence the general AcDbEntity class.
void KRV_CStVarFW::takeLinks(AcDbObject* holder)
{
  for (AcDbObjectId& id : m_RefId) plat::takeLink(holder, id, AcDbEntity::desc());
}

// Takes no notice of the version: the column decides whether a formwork record is there at all,
// and its layout is the same wherever it occurs.
void KRV_CStVarFW::dwgInFields(AcDbDwgFiler* filer, long)
{
  readDouble(filer, m_Dist[0], __LINE__);
  readDouble(filer, m_Dist[1], __LINE__);
  for (AcDbObjectId& id : m_RefId) readSoftId(filer, id, __LINE__);
  readBoolean(filer, m_Flag, __LINE__);
  // The marker's value is not used, but it must be consumed or the column's own end marker would
  // be read from the wrong place.
  readInt32(filer, __LINE__);
}

// Here the first id follows the first distance, and the other two ids follow the second distance.
// dxfInFields relies on this order because the three ids share one group code and only their
// position tells them apart.
void KRV_CStVarFW::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_STVAR_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Dist[0]));
  KRV_STVAR_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_RefId[0]));
  KRV_STVAR_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Dist[1]));
  KRV_STVAR_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_RefId[1]));
  KRV_STVAR_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_RefId[2]));
  KRV_STVAR_CHECK(filer->writeBoolean(AcDb::kDxfInt32, m_Flag));
  KRV_STVAR_CHECK(filer->writeInt32(AcDb::kDxfInt32, KRV_CRcBMStVar::kEndMarker));
}

// Reads from the same filer as the column around it, so it must consume exactly its seven groups,
// the end marker included, before the column goes on.
void KRV_CStVarFW::dxfInFields(AcDbDxfFiler* filer, long)
{
  DxfGroups groups(filer, kSrcStVar);
  m_Dist[0] = groups.real(AcDb::kDxfReal, __LINE__);
  m_RefId[0] = groups.id(AcDb::kDxfSoftPointerId, __LINE__);
  m_Dist[1] = groups.real(AcDb::kDxfReal, __LINE__);
  m_RefId[1] = groups.id(AcDb::kDxfSoftPointerId, __LINE__);
  m_RefId[2] = groups.id(AcDb::kDxfSoftPointerId, __LINE__);
  m_Flag = groups.int32(AcDb::kDxfInt32, __LINE__);
  groups.int32(AcDb::kDxfInt32, __LINE__);
}

// ---- columns

void KRV_CStVarLeg::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_STVAR_CHECK(filer->writeInt16(m_LegsVar));
  // The count precedes the lengths because the reader sizes its array from it.
  KRV_STVAR_CHECK(filer->writeInt32(m_LegLength.length()));
  for (int i = 0; i < m_LegLength.length(); ++i) KRV_STVAR_CHECK(filer->writeDouble(m_LegLength[i]));
  KRV_STVAR_CHECK(filer->writeDouble(m_LenStart));
  KRV_STVAR_CHECK(filer->writeDouble(m_LenEnd));
  KRV_STVAR_CHECK(filer->writeInt16(m_GroupedBy));
  KRV_STVAR_CHECK(filer->writeDouble(m_GroupedDist));
  KRV_STVAR_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_GroupMethod)));
  KRV_STVAR_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_TypeOfInput)));
  KRV_STVAR_CHECK(filer->writeBoolean(m_GroupBegin));
  KRV_STVAR_CHECK(filer->writeBoolean(m_GroupMin));
  KRV_STVAR_CHECK(filer->writeBoolean(m_DisplayColumn));
  KRV_STVAR_CHECK(filer->writeBoolean(m_DisplayLength));
  KRV_STVAR_CHECK(filer->writeBoolean(m_DisplayRadiusAngle));
  // The formwork writes its own end marker, so a current column ends with two markers in a row:
  // the formwork's, then the column's.
  m_StVarFW.dwgOutFields(filer);
  KRV_STVAR_CHECK(filer->writeInt32(KRV_CRcBMStVar::kEndMarker));
}

// Needs the table's version, as the column stores none. Members that the version does not cover
// are left as they are.
void KRV_CStVarLeg::dwgInFields(AcDbDwgFiler* filer, long version)
{
  m_LegsVar = readInt16(filer, __LINE__);
  // A zero or negative count never reaches countHeld: -3 gives an empty list here, whereas a
  // negative count of columns or rows throws.
  const Adesk::Int32 k = readInt32(filer, __LINE__);
  // More lengths than the record holds: none read, the filer failed.
  m_LegLength.setLogicalLength(k > 0 && countHeld(filer, k, 1) ? k : 0);
  // Runs to the array's length and not to k, so nothing is read for a refused count.
  for (int i = 0; i < m_LegLength.length(); ++i) readDouble(filer, m_LegLength[i], __LINE__);
  readDouble(filer, m_LenStart, __LINE__);
  readDouble(filer, m_LenEnd, __LINE__);
  m_GroupedBy = readInt16(filer, __LINE__);
  // The fields added with this version lie on both sides of the two grouping flags, so the test is
  // made twice. Merging the two blocks would read the flags from the wrong position.
  if (version >= KRV_CRcBMStVar::kVersionDisplay) {
    readDouble(filer, m_GroupedDist, __LINE__);
    m_GroupMethod = static_cast<GROUPMETHOD>(readInt16(filer, __LINE__));
    m_TypeOfInput = static_cast<KRV_CRcEnums::TYPE_OF_INPUT>(readInt16(filer, __LINE__));
  }
  readBoolean(filer, m_GroupBegin, __LINE__);
  readBoolean(filer, m_GroupMin, __LINE__);
  if (version >= KRV_CRcBMStVar::kVersionDisplay) {
    readBoolean(filer, m_DisplayColumn, __LINE__);
    readBoolean(filer, m_DisplayLength, __LINE__);
    readBoolean(filer, m_DisplayRadiusAngle, __LINE__);
  }
  if (version >= KRV_CRcBMStVar::kVersionFormwork) m_StVarFW.dwgInFields(filer, version);
  // Present in every version, so it is read outside the version tests.
  readInt32(filer, __LINE__);
}

void KRV_CStVarLeg::dxfOutFields(AcDbDxfFiler* filer) const
{
  // Has to stay the first group of a column: the table's reader recognises the start of a column
  // by a kDxfInt16 group.
  KRV_STVAR_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_LegsVar));
  // A 32-bit value under a 16-bit code, which is why the reader accepts that code or its 32-bit
  // twin. The two grouping flags below are read in the same way.
  KRV_STVAR_CHECK(filer->writeInt32(AcDb::kDxfInt16, m_LegLength.length()));
  for (int i = 0; i < m_LegLength.length(); ++i) KRV_STVAR_CHECK(filer->writeDouble(AcDb::kDxfReal, m_LegLength[i]));
  KRV_STVAR_CHECK(filer->writeDouble(AcDb::kDxfReal, m_LenStart));
  KRV_STVAR_CHECK(filer->writeDouble(AcDb::kDxfReal, m_LenEnd));
  KRV_STVAR_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_GroupedBy));
  KRV_STVAR_CHECK(filer->writeDouble(AcDb::kDxfReal, m_GroupedDist));
  KRV_STVAR_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_GroupMethod)));
  KRV_STVAR_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_TypeOfInput)));
  KRV_STVAR_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_GroupBegin));
  KRV_STVAR_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_GroupMin));
  KRV_STVAR_CHECK(filer->writeBoolean(AcDb::kDxfBool, m_DisplayColumn));
  KRV_STVAR_CHECK(filer->writeBoolean(AcDb::kDxfBool, m_DisplayLength));
  KRV_STVAR_CHECK(filer->writeBoolean(AcDb::kDxfBool, m_DisplayRadiusAngle));
  m_StVarFW.dxfOutFields(filer);
  KRV_STVAR_CHECK(filer->writeInt32(AcDb::kDxfInt32, KRV_CRcBMStVar::kEndMarker));
}

// Mirrors dxfOutFields group by group and uses the same version tests as the DWG reader.
void KRV_CStVarLeg::dxfInFields(AcDbDxfFiler* filer, long version)
{
  DxfGroups groups(filer, kSrcStVar);
  m_LegsVar = static_cast<Adesk::Int16>(groups.int16(AcDb::kDxfInt16, __LINE__));
  // The count as the binary record holds it: beyond 16 bits under 90.
  const long k = groups.int32(krv::base::kInt16OrTwin, __LINE__);
  // Emptied first and then filled by append, so the array grows only with lengths that are really
  // there. If the count is refused, the rest of the column stays unread.
  m_LegLength.setLogicalLength(0);
  if (!groups.entries(k, AcDb::kDxfReal, __LINE__,
                      [&](Adesk::Int64) { m_LegLength.append(groups.real(AcDb::kDxfReal, __LINE__)); }))
    return;
  m_LenStart = groups.real(AcDb::kDxfReal, __LINE__);
  m_LenEnd = groups.real(AcDb::kDxfReal, __LINE__);
  m_GroupedBy = static_cast<Adesk::Int16>(groups.int16(AcDb::kDxfInt16, __LINE__));
  if (version >= KRV_CRcBMStVar::kVersionDisplay) {
    m_GroupedDist = groups.real(AcDb::kDxfReal, __LINE__);
    m_GroupMethod = static_cast<GROUPMETHOD>(groups.int16(AcDb::kDxfInt16, __LINE__));
    m_TypeOfInput = static_cast<KRV_CRcEnums::TYPE_OF_INPUT>(groups.int16(AcDb::kDxfInt16, __LINE__));
  }
  m_GroupBegin = groups.int32(krv::base::kInt16OrTwin, __LINE__);
  m_GroupMin = groups.int32(krv::base::kInt16OrTwin, __LINE__);
  if (version >= KRV_CRcBMStVar::kVersionDisplay) {
    // The display flags are stored under kDxfBool, unlike the grouping flags above, so the two
    // kinds need different codes here.
    m_DisplayColumn = groups.int32(AcDb::kDxfBool, __LINE__);
    m_DisplayLength = groups.int32(AcDb::kDxfBool, __LINE__);
    m_DisplayRadiusAngle = groups.int32(AcDb::kDxfBool, __LINE__);
  }
  if (version >= KRV_CRcBMStVar::kVersionFormwork) m_StVarFW.dxfInFields(filer, version);
  groups.int32(AcDb::kDxfInt32, __LINE__);
}

// ---- rows

void KRV_CStVarNum::dwgOutFields(AcDbDwgFiler* filer) const
{
  // A row is just these two numbers, without version or end marker, so a field added here would
  // shift everything after it in records already saved.
  KRV_STVAR_CHECK(filer->writeInt16(m_Number));
  KRV_STVAR_CHECK(filer->writeInt16(m_NumAdds));
}

void KRV_CStVarNum::dwgInFields(AcDbDwgFiler* filer)
{
  m_Number = readInt16(filer, __LINE__);
  m_NumAdds = readInt16(filer, __LINE__);
}

void KRV_CStVarNum::dxfOutFields(AcDbDxfFiler* filer) const
{
  // The row's first group must keep this code, since the table's reader finds the beginning of a
  // row by it.
  KRV_STVAR_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_Number));
  KRV_STVAR_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_NumAdds));
}

void KRV_CStVarNum::dxfInFields(AcDbDxfFiler* filer)
{
  DxfGroups groups(filer, kSrcStVar);
  m_Number = static_cast<Adesk::Int16>(groups.int16(AcDb::kDxfInt16, __LINE__));
  m_NumAdds = static_cast<Adesk::Int16>(groups.int16(AcDb::kDxfInt16, __LINE__));
}

// ---- the table

void KRV_CRcBMStVar::fixOldE2Leg(KRV_CStVarLeg& column, long version) const
{
  // Corrects records up to and including kVersionOldE2Legs: a column with variant 1 becomes 2 if
  // the bar mark has shape E2. Variant 3, a newer record or a bar mark that cannot be found leaves
  // the column unchanged. Both readers therefore take the bar mark id before the columns.
  if (version > kVersionOldE2Legs || column.getLegsVar() != 1) return;
  const KRV_CBarMark* barMark = getBarMark();
  if (barMark && barMark->getShape() == KRV_CNBEnums::kE2) column.setLegsVar(2);
}

Acad::ErrorStatus KRV_CRcBMStVar::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    assertReadEnabled();
    KRV_STVAR_CHECK(AcDbEntity::dwgOutFields(filer));
    // The current version is written whatever version the table was read from, so the fields below
    // need no version tests.
    KRV_STVAR_CHECK(filer->writeInt32(kCurrentVersion));
    KRV_STVAR_CHECK(filer->writeSoftPointerId(AcDbSoftPointerId(m_BarMarkId)));
    KRV_STVAR_CHECK(filer->writePoint3d(m_PtInsert));
    KRV_STVAR_CHECK(filer->writeDouble(m_Angle));
    KRV_STVAR_CHECK(filer->writeDouble(m_AngleBars));
    KRV_STVAR_CHECK(filer->writeDouble(m_nmCorrection));
    KRV_STVAR_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_Columns.size())));
    for (const KRV_CStVarLeg& column : m_Columns) column.dwgOutFields(filer);
    KRV_STVAR_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_NumRows.size())));
    for (const KRV_CStVarNum& row : m_NumRows) row.dwgOutFields(filer);
    KRV_STVAR_CHECK(filer->writeBoolean(m_ShowTable));
    KRV_STVAR_CHECK(filer->writeBoolean(m_ShortTable));
    KRV_STVAR_CHECK(filer->writeBoolean(m_DisplaySum));
    KRV_STVAR_CHECK(filer->writeBoolean(m_DisplayColumnF));
    // The method is const, so the chunk gets the address of a local copy instead of the member's.
    char reserved = m_Reserved;
    KRV_STVAR_CHECK(KRV_CBinaryChunk<char>(&reserved).dwgOutFields(filer));
    KRV_STVAR_CHECK(filer->writeInt32(kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dwgOutReported);
    return Acad::eNotApplicable;
  }
}

// Columns are filled without knowing their table, so the table takes the links for them once its
// list is complete.
void KRV_CRcBMStVar::takeColumnLinks()
{
  for (KRV_CStVarLeg& column : m_Columns) column.takeFormworkLinks(this);
}

Acad::ErrorStatus KRV_CRcBMStVar::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    assertWriteEnabled();
    KRV_STVAR_CHECK(AcDbEntity::dwgInFields(filer));
    const Adesk::Int32 version = readInt32(filer, __LINE__);
    // A version outside the supported range makes the host keep the record as a proxy. The test
    // comes before any of the table's own members is touched.
    if (version < kOldestDwgVersion || krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, kCurrentVersion, krv::reinf::moduleNameForWarnings());

    AcDbSoftPointerId barMarkId;
    filer->readSoftPointerId(&barMarkId);
    m_BarMarkId = barMarkId;
    // Placed before the columns, because correcting old E2 columns looks at the bar mark.
    plat::takeLink(this, m_BarMarkId, KRV_CBarMark::desc());
    KRV_STVAR_CHECK(filer->readPoint3d(&m_PtInsert));
    readDouble(filer, m_Angle, __LINE__);
    // Older records go straight from the angle to the correction; m_AngleBars then keeps the value
    // it had.
    if (version >= kVersionDisplay) readDouble(filer, m_AngleBars, __LINE__);
    readDouble(filer, m_nmCorrection, __LINE__);

    const Adesk::Int32 columns = readInt32(filer, __LINE__);
    // Leaves before resize, so an oversized count cannot cause a huge allocation. The status
    // returned is the one countHeld has just set.
    if (!countHeld(filer, columns, kColumnItems)) return filer->filerStatus();
    m_Columns.resize(static_cast<std::size_t>(columns));
    for (KRV_CStVarLeg& column : m_Columns) {
      column.dwgInFields(filer, version);
      // Has to follow the column's own read, as it examines the variant that was just loaded.
      fixOldE2Leg(column, version);
    }
    takeColumnLinks();
    const Adesk::Int32 rows = readInt32(filer, __LINE__);
    if (!countHeld(filer, rows, kRowItems)) return filer->filerStatus();
    m_NumRows.resize(static_cast<std::size_t>(rows));
    for (KRV_CStVarNum& row : m_NumRows) row.dwgInFields(filer);

    readBoolean(filer, m_ShowTable, __LINE__);
    // For older records only m_DisplayColumnF is forced to 0; m_ShortTable and m_DisplaySum are
    // neither read nor changed.
    if (version < kVersionDisplay) {
      m_DisplayColumnF = 0;
    } else {
      readBoolean(filer, m_ShortTable, __LINE__);
      readBoolean(filer, m_DisplaySum, __LINE__);
      readBoolean(filer, m_DisplayColumnF, __LINE__);
    }
    // Read only to move past it: the byte stays in the local and m_Reserved is not set from it.
    char reserved = 0;
    KRV_STVAR_CHECK(KRV_CBinaryChunk<char>(&reserved).dwgInFields(filer));
    readInt32(filer, __LINE__);

    // A table without a barmark goes while the companion application runs.
    if (m_BarMarkId.isNull() && KRV_CBarMark::getProtExt()) KRV_STVAR_CHECK(erase(true));
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dwgInReported);
    // A BadRecord thrown for a negative count arrives here too and is reported to the host as an
    // improperly read object.
    return Acad::eDwgObjectImproperlyRead;
  }
}

Acad::ErrorStatus KRV_CRcBMStVar::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    assertReadEnabled();
    // Ends with eOk before even the base class has written, so a table passed over does not make
    // the export fail.
    if (avoidR12DXFOUT(this, filer)) return Acad::eOk;
    KRV_STVAR_CHECK(AcDbEntity::dxfOutFields(filer));
    // The reader looks for this same marker, and without it gives up with eBadDxfSequence.
    KRV_STVAR_CHECK(filer->writeString(AcDb::kDxfSubclass, kSubclass));
    KRV_STVAR_CHECK(filer->writeInt32(AcDb::kDxfInt32, kCurrentVersion));
    KRV_STVAR_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_BarMarkId));
    KRV_STVAR_CHECK(filer->writePoint3d(AcDb::kDxfXCoord, m_PtInsert));
    KRV_STVAR_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Angle));
    KRV_STVAR_CHECK(filer->writeDouble(AcDb::kDxfReal, m_AngleBars));
    KRV_STVAR_CHECK(filer->writeDouble(AcDb::kDxfReal, m_nmCorrection));
    KRV_STVAR_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_Columns.size())));
    for (const KRV_CStVarLeg& column : m_Columns) column.dxfOutFields(filer);
    KRV_STVAR_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_NumRows.size())));
    for (const KRV_CStVarNum& row : m_NumRows) row.dxfOutFields(filer);
    // Stored under kDxfInt32 while the three flags after it use kDxfBool; the reader expects the
    // same codes.
    KRV_STVAR_CHECK(filer->writeBoolean(AcDb::kDxfInt32, m_ShowTable));
    KRV_STVAR_CHECK(filer->writeBoolean(AcDb::kDxfBool, m_ShortTable));
    KRV_STVAR_CHECK(filer->writeBoolean(AcDb::kDxfBool, m_DisplaySum));
    KRV_STVAR_CHECK(filer->writeBoolean(AcDb::kDxfBool, m_DisplayColumnF));
    char reserved = m_Reserved;
    KRV_STVAR_CHECK(KRV_CBinaryChunk<char>(&reserved).dxfOutFields(filer));
    KRV_STVAR_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dxfOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CRcBMStVar::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    assertWriteEnabled();
    KRV_STVAR_CHECK(AcDbEntity::dxfInFields(filer));
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    DxfGroups groups(filer, kSrcStVar);
    long version = 0;
    // Hands back the version and a status together; anything but eOk is passed on before a table
    // member changes.
    const Acad::ErrorStatus es = groups.version(version, static_cast<long>(kCurrentVersion), AcDb::kDxfInt32, __LINE__);
    if (es != Acad::eOk) return es;
    // DXF has its own lower limit, separate from the one for DWG records.
    if (version < kOldestDxfVersion) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(static_cast<int>(version), kCurrentVersion, krv::reinf::moduleNameForWarnings());

    m_BarMarkId = groups.id(AcDb::kDxfSoftPointerId, __LINE__);
    plat::takeLink(this, m_BarMarkId, KRV_CBarMark::desc());
    m_PtInsert = groupPoint(groups.next(AcDb::kDxfXCoord, __LINE__));
    m_Angle = groups.real(AcDb::kDxfReal, __LINE__);
    if (version >= kVersionDisplay) m_AngleBars = groups.real(AcDb::kDxfReal, __LINE__);
    m_nmCorrection = groups.real(AcDb::kDxfReal, __LINE__);

    // Columns begin with their leg variant, rows with their number.
    const bool read =
        readDxfEntries(groups, m_Columns, groups.int32(AcDb::kDxfInt32, __LINE__), AcDb::kDxfInt16,
                       [&](KRV_CStVarLeg& column) {
                         column.dxfInFields(filer, version);
                         fixOldE2Leg(column, version);
                       }) &&
        readDxfEntries(groups, m_NumRows, groups.int32(AcDb::kDxfInt32, __LINE__), AcDb::kDxfInt16,
                       [&](KRV_CStVarNum& row) { row.dxfInFields(filer); });
    // The && above evaluates the row count only after the columns were read, so a refused column
    // list does not lead to a count taken from the middle of a column.
    if (!read) return filer->filerStatus();
    // Unlike in the DWG reader, this waits for the rows as well, so a record refused at either
    // list takes no formwork links.
    takeColumnLinks();

    m_ShowTable = groups.int32(AcDb::kDxfInt32, __LINE__);
    if (version < kVersionDisplay) {
      m_DisplayColumnF = 0;
    } else {
      m_ShortTable = groups.int32(AcDb::kDxfBool, __LINE__);
      m_DisplaySum = groups.int32(AcDb::kDxfBool, __LINE__);
      m_DisplayColumnF = groups.int32(AcDb::kDxfBool, __LINE__);
    }
    char reserved = 0;
    groups.chunkOf(reserved, __LINE__);
    groups.int32(AcDb::kDxfInt32, __LINE__);

    // Done last, when the whole record has been consumed. The DWG reader erases such a table only
    // while the bar mark's extension is present; here a null id is enough.
    if (m_BarMarkId.isNull()) KRV_STVAR_CHECK(erase(true));
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dxfInReported);
    return Acad::eNotApplicable;
  }
}
