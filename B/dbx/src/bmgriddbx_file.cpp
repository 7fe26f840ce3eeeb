// The barmark grid's record in DWG and DXF.
#include "KRV_CBMGrid.h"

#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"
#include "bmgriddbx.h"
#include "krvb_filing.h"
#include "krvb_rcutils.h"

#include "krv_versionwarn.h"
#include "krvrxuti_dbx.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "acstring.h"
#include "krv_versionrule.h"

using krv::base::reportCriticalError;

namespace {

// Written as the subclass marker by dxfOutFields and looked for by dxfInFields. Changing it would
// make DXF files already written fail with eBadDxfSequence.
const wchar_t* const kSubclass = L"KRV_CBMGridGrid";
const wchar_t* const kNotFiniteCell = L"\nError: the barmark grid's cell is not finite";

bool g_dwgInReported = false;
bool g_dwgOutReported = false;
bool g_dxfInReported = false;
bool g_dxfOutReported = false;

// A run of equal missing text-style names is reported once.
CString g_lastMissingTextStyle;
// Kept together with the name above and handed to each DWG read, so a run of equal names can span
// many grids.
int g_missingTextStyleCount = 0;

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// Records hold the stage's name instead of its id, because ids belong to the stage list in use.
// stageId turns the name back into an id on reading.
CString stageName(int stage)
{
  const KRV_CSoCList* stages = KRV_CRcParam::instance(nullptr)->getSoCList();
  return stages ? stages->getName(stage) : CString();
}

// A stored stage name as the working drawing's stage id: an existing name
// gives its id, another one becomes a new stage; an empty name gives -1.
int stageId(const CString& name)
{
  // Looks the name up in the list for changing, since reading a grid may extend it: a stored stage
  // that the list does not know is added and gets a new id.
  KRV_CSoCList* stages = KRV_CRcParam::instanceNc(nullptr)->getSoCListNc();
  // Without a list the id is -1, and a grid with a negative id draws no caption.
  if (!stages) return -1;
  return stages->doesNameExist(name) ? stages->getId(name) : stages->add(name, 1);
}

// The name of the drawing's current text style; empty when it cannot be
// opened.
CString currentTextStyle(AcDbDatabase* db)
{
  if (!db) return CString();
  return krv::reinf::symbolRecordName<AcDbTextStyleTableRecord>(db->textstyle(), krv::reinf::kSrcBMGrid);
}

// The text style table of `db` for the grid's text entry to resolve its
// name in (the entry closes it); none when it cannot be opened.
AcDbTextStyleTable* textStyleTable(AcDbDatabase* db)
{
  AcDbTextStyleTable* table = nullptr;
  if (db && db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) table = nullptr;
  return table;
}

}  // namespace

// DWG data carries no field names, so the order of these calls is the format. dwgInFields must
// read the same types in the same order, and a further field needs a new version number together
// with a matching test there.
Acad::ErrorStatus KRV_CBMGrid::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    assertReadEnabled();
    KRV_GRID_CHECK(AcDbEntity::dwgOutFields(filer));
    // Comes ahead of the grid's other fields because the reader needs it to know which of them
    // follow.
    KRV_GRID_CHECK(filer->writeInt32(kCurrentVersion));
    KRV_GRID_CHECK(filer->writePoint3d(m_PtInsert));
    KRV_GRID_CHECK(filer->writeInt16(m_NrInOneRow));
    KRV_GRID_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_GridType)));
    KRV_GRID_CHECK(filer->writeString(stageName(m_SoCId).GetString()));
    KRV_GRID_CHECK(m_StyleText.dwgOutFields(filer));
    KRV_GRID_CHECK(filer->writeVector3d(m_vecToBlock));
    KRV_GRID_CHECK(filer->writePoint2d(m_BMGridCell));
    KRV_GRID_CHECK(filer->writeVector3d(m_XDir));
    KRV_GRID_CHECK(filer->writeVector3d(m_YDir));
    // The method is const and the chunk takes a pointer to a changeable char, so it is given a
    // local copy.
    char reserved = m_Reserved;
    KRV_GRID_CHECK(KRV_CBinaryChunk<char>(&reserved).dwgOutFields(filer));
    KRV_GRID_CHECK(filer->writeInt32(kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dwgOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CBMGrid::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    assertWriteEnabled();
    KRV_GRID_CHECK(AcDbEntity::dwgInFields(filer));
    Adesk::Int32 version = 0;
    KRV_GRID_CHECK(filer->readInt32(&version));
    // Checked before any field of the grid is read: the host then keeps the record as a proxy
    // instead of having it read with the wrong layout.
    if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, kCurrentVersion, krv::reinf::moduleNameForWarnings());

    KRV_GRID_CHECK(filer->readPoint3d(&m_PtInsert));
    KRV_GRID_CHECK(filer->readInt16(&m_NrInOneRow));
    // Each version test stands for fields that older records do not contain. Reading them
    // regardless would consume the bytes of the next field and shift everything after it. A record
    // older than kVersionGridType keeps the type the object already has.
    if (version >= kVersionGridType) {
      Adesk::Int16 type = static_cast<Adesk::Int16>(m_GridType);
      KRV_GRID_CHECK(filer->readInt16(&type));
      m_GridType = static_cast<GRID_TYPE>(type);
    }
    if (version >= kVersionStage) {
      AcString name;
      KRV_GRID_CHECK(filer->readString(name));
      m_SoCId = stageId(CString(name.kwszPtr()));
      // A grid that does not belong to a database yet has none to ask, so the working one stands
      // in. This affects the text style only; the stage is looked up without a database.
      AcDbDatabase* db = database() ? database() : workingDatabase();
      KRV_GRID_CHECK(m_StyleText.dwgInFields(filer, version, textStyleTable(db), currentTextStyle(db),
                                             g_lastMissingTextStyle, g_missingTextStyleCount));
      KRV_GRID_CHECK(filer->readVector3d(&m_vecToBlock));
      KRV_GRID_CHECK(filer->readPoint2d(&m_BMGridCell));
    }
    if (version >= kVersionDirections) {
      KRV_GRID_CHECK(filer->readVector3d(&m_XDir));
      KRV_GRID_CHECK(filer->readVector3d(&m_YDir));
    } else {
      // The record has no directions, so m_XDir and m_YDir keep their present values, and the grid
      // is noted as one whose directions still have to be calculated.
      getGridsWithoutCalculatedDirs().insert(this);
    }
    char reserved = 0;
    // The byte and the marker after it go into locals; reading them brings the filer to the end of
    // the grid's record.
    KRV_GRID_CHECK(KRV_CBinaryChunk<char>(&reserved).dwgInFields(filer));
    Adesk::Int32 marker = 0;
    KRV_GRID_CHECK(filer->readInt32(&marker));
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dwgInReported);
    return Acad::eDwgObjectImproperlyRead;
  }
}

Acad::ErrorStatus KRV_CBMGrid::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    assertReadEnabled();
    // When this returns true, nothing is written, not even the base class's groups, and the save
    // still counts as successful.
    if (avoidR12DXFOUT(this, filer)) return Acad::eOk;
    KRV_GRID_CHECK(AcDbEntity::dxfOutFields(filer));
    KRV_GRID_CHECK(filer->writeString(AcDb::kDxfSubclass, kSubclass));
    KRV_GRID_CHECK(filer->writeInt32(AcDb::kDxfInt32, kCurrentVersion));
    KRV_GRID_CHECK(filer->writePoint3d(AcDb::kDxfXCoord, m_PtInsert));
    // Group codes repeat, so position tells the fields apart: the first kDxfInt16 is m_NrInOneRow,
    // the second the grid type. The reader depends on the same sequence.
    KRV_GRID_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_NrInOneRow));
    KRV_GRID_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_GridType)));
    KRV_GRID_CHECK(filer->writeString(AcDb::kDxfText, stageName(m_SoCId).GetString()));
    KRV_GRID_CHECK(m_StyleText.dxfOutFields(filer));
    KRV_GRID_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_vecToBlock));
    // The cell goes out as two separate reals, x before y, where DWG stores one 2D point; the
    // reader takes them back as a pair.
    KRV_GRID_CHECK(filer->writeDouble(AcDb::kDxfReal, m_BMGridCell.x));
    KRV_GRID_CHECK(filer->writeDouble(AcDb::kDxfReal, m_BMGridCell.y));
    KRV_GRID_CHECK(filer->writeVector3d(AcDb::kDxfXCoord, m_XDir));
    KRV_GRID_CHECK(filer->writeVector3d(AcDb::kDxfXCoord, m_YDir));
    char reserved = m_Reserved;
    KRV_GRID_CHECK(KRV_CBinaryChunk<char>(&reserved).dxfOutFields(filer));
    KRV_GRID_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dxfOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CBMGrid::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // Must follow the base class's read and come before the first group, since the grid's own data
    // starts at this marker.
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    krv::reinf::DxfGroups groups(filer, krv::reinf::kSrcBMGrid);
    long version = 0;
    // A status other than eOk is handed to the host before any member of the grid has changed.
    const Acad::ErrorStatus versionRead = groups.version(version, static_cast<long>(kCurrentVersion), AcDb::kDxfInt32, __LINE__);
    if (versionRead != Acad::eOk) return versionRead;
    krv_warnOnNewVersion(static_cast<int>(version), kCurrentVersion, krv::reinf::moduleNameForWarnings());

    m_PtInsert = groups.point(AcDb::kDxfXCoord, __LINE__);
    m_NrInOneRow = static_cast<Adesk::Int16>(groups.int16(AcDb::kDxfInt16, __LINE__));
    if (version >= kVersionGridType) m_GridType = static_cast<GRID_TYPE>(groups.int16(AcDb::kDxfInt16, __LINE__));
    if (version >= kVersionStage) {
      m_SoCId = stageId(groups.text(AcDb::kDxfText, __LINE__));
      KRV_GRID_CHECK(m_StyleText.dxfInFields(filer, version));
      m_vecToBlock = krv::reinf::groupVector(groups.next(AcDb::kDxfNormalX, __LINE__));
      // Zeroed first, so a cell from earlier use of the object does not survive a pair that cannot
      // be used.
      m_BMGridCell.set(0.0, 0.0);
      // Only a failed filer ends the read here; a pair refused for another reason lets the
      // remaining groups be read.
      if (!groups.finitePair(m_BMGridCell, AcDb::kDxfReal, kNotFiniteCell, __LINE__) && groups.failed())
        return filer->filerStatus();
    }
    // Same rule as in dwgInFields: an older record joins the set of grids waiting for directions.
    if (version >= kVersionDirections) {
      m_XDir = krv::reinf::groupVector(groups.next(AcDb::kDxfXCoord, __LINE__));
      m_YDir = krv::reinf::groupVector(groups.next(AcDb::kDxfXCoord, __LINE__));
    } else {
      getGridsWithoutCalculatedDirs().insert(this);
    }
    char reserved = 0;
    // Both values are dropped, but their groups have to be taken in the order in which they were
    // written.
    groups.chunkOf(reserved, __LINE__);
    groups.int32(AcDb::kDxfInt32, __LINE__);
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dxfInReported);
    return Acad::eNotApplicable;
  }
}
