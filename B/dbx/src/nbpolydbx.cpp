// The outline record of polygonal mesh fields: its holes, the excess
// switch, the minimal cut size and its raster.
#include "KRV_CPolyMesh.h"

#include "krvb_checkrunning.h"
#include "krvb_filing.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvtolerance.h"

#include "db/dbid.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "ge/gepnt3d.h"

namespace {

constexpr const char* kSrcPoly = "NBPOLYDBX";
// Follows the reserved chunk in both formats. The readers consume it to stay in step with the
// record but do not compare its value.
constexpr Adesk::Int32 kEndMarker = 12345663;
// From this owner version on the DXF holes close the record as embedded objects.
constexpr int kEmbeddedHolesFrom = 900;

// Set while an outline record is checked; a check started meanwhile returns.
bool g_checkRunning = false;

bool isKnownRaster(KRV_CNBEnums::MinSizeRaster raster)
{
  return raster == KRV_CNBEnums::kAnySize || raster == KRV_CNBEnums::kLOnlyHalf ||
         raster == KRV_CNBEnums::kLOnlyThird || raster == KRV_CNBEnums::kOnlyQuarter;
}

// A hole that could not be read leaves the filer failed, so that the owner
// learns of it even when the polyline did not tell the filer itself.
bool holeRead(AcDbDwgFiler* filer, Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrcPoly, line);
  // An error the filer already holds is kept, since it is the earlier one; only a filer still at
  // eOk takes over the status of the hole.
  if (status != Acad::eOk && filer->filerStatus() == Acad::eOk) filer->setFilerStatus(status);
  return filer->filerStatus() == Acad::eOk;
}

bool holeRead(AcDbDxfFiler* filer, Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrcPoly, line);
  // Same rule as for DWG, but a DXF filer takes its error together with a message.
  if (status != Acad::eOk && filer->filerStatus() == Acad::eOk) filer->setError(status, L"%ls", L"hole not read");
  return filer->filerStatus() == Acad::eOk;
}

}  // namespace

// A macro rather than a function, so that __LINE__ gives the line of the call being checked.
#define KRV_POLY_CHECK(expr) ::krv::base::statusCheck((expr), kSrcPoly, __LINE__)

KRV_CPolyMesh::KRV_CPolyMesh() = default;

KRV_CPolyMesh::~KRV_CPolyMesh() = default;

// A bad index throws from at(). A negative one does too, because the cast turns -1 into the
// largest size_t value.
AcDbPolyline& KRV_CPolyMesh::getaHole(int index) { return *m_vecOfHoles.at(static_cast<std::size_t>(index)); }

const AcDbPolyline& KRV_CPolyMesh::getaHole(int index) const
{
  return *m_vecOfHoles.at(static_cast<std::size_t>(index));
}

// Tests the members against the rules the rest of the class relies on. It does nothing during undo
// or redo, or when entered again from a check already running.
void KRV_CPolyMesh::check() const
{
  if (g_checkRunning || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  const krv::reinf::CheckRunning running(g_checkRunning);
  using krv::base::kGlEps;
  using krv::base::tolEqual;
  KRV_BASE_CHECK(m_DrawExcess == Adesk::kTrue || m_DrawExcess == Adesk::kFalse,
                 "m_DrawExcess == Adesk::kTrue || m_DrawExcess == Adesk::kFalse", kSrcPoly, __LINE__);
  // The record owns its holes through unique pointers, so none may be resident in a database,
  // which would own it as well. The null id shows that.
  for (const auto& hole : m_vecOfHoles)
    KRV_BASE_CHECK(hole && hole->objectId() == AcDbObjectId::kNull,
                   "m_vecOfHoles[i] && m_vecOfHoles[i]->objectId() == AcDbObjectId::kNull", kSrcPoly, __LINE__);
  // Besides sizes from 0 up, -1 is accepted within kGlEps; a size of -0.5 is reported.
  KRV_BASE_CHECK(m_MinimalSize.x >= 0. || tolEqual(m_MinimalSize.x, -1., kGlEps),
                 "m_MinimalSize[X] >= 0. || EQUAL ( m_MinimalSize[X],-1., GL_EPS )", kSrcPoly, __LINE__);
  KRV_BASE_CHECK(m_MinimalSize.y >= 0. || tolEqual(m_MinimalSize.y, -1., kGlEps),
                 "m_MinimalSize[Y] >= 0. || EQUAL ( m_MinimalSize[Y],-1., GL_EPS )", kSrcPoly, __LINE__);
  // The readers cast the stored number to the enum without a test, so an unknown raster shows up
  // here.
  KRV_BASE_CHECK(isKnownRaster(m_MinSizeRaster),
                 "m_MinSizeRaster == KRV_CNBEnums::kAnySize || m_MinSizeRaster == KRV_CNBEnums::kLOnlyHalf || "
                 "m_MinSizeRaster == KRV_CNBEnums::kLOnlyThird || m_MinSizeRaster == KRV_CNBEnums::kOnlyQuarter",
                 kSrcPoly, __LINE__);
  for (const auto& hole : m_vecOfHoles) {
    const AcDbPolyline* pPoly = hole.get();
    // The pointer is tested again in both conditions, so a null hole is reported without being
    // dereferenced.
    KRV_BASE_CHECK(pPoly && pPoly->numVerts() >= 1, "pPoly && pPoly->numVerts() >= 1", kSrcPoly, __LINE__);
    KRV_BASE_CHECK(pPoly && pPoly->isClosed(), "pPoly && pPoly->isClosed()", kSrcPoly, __LINE__);
  }
}

// ---- DWG

Acad::ErrorStatus KRV_CPolyMesh::dwgOutFields(AcDbDwgFiler* filer) const
{
  // The order of the writes is the record layout; dwgInFields must read the same items in the same
  // order, and a change to one needs the same change in the other.
  KRV_POLY_CHECK(filer->writeBoolean(m_DrawExcess));
  // An id translation filer gets neither the count nor the holes. The reader has the same
  // condition, and the two must stay paired or all later items shift.
  if (filer->filerType() != AcDb::kIdXlateFiler) {
    KRV_POLY_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_vecOfHoles.size())));
    for (const auto& hole : m_vecOfHoles) KRV_POLY_CHECK(hole->dwgOutFields(filer));
  }
  KRV_POLY_CHECK(filer->writePoint2d(m_MinimalSize));
  KRV_POLY_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_MinSizeRaster)));
  KRV_POLY_CHECK(m_ReservedChunk.dwgOutFields(filer));
  KRV_POLY_CHECK(filer->writeInt32(kEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPolyMesh::dwgInFields(AcDbDwgFiler* filer, int)
{
  KRV_POLY_CHECK(filer->readBoolean(&m_DrawExcess));
  // During id translation readHoles is not called, so the holes already in the object stay as they
  // are.
  if (filer->filerType() != AcDb::kIdXlateFiler) {
    Adesk::Int32 count = 0;
    // The count starts at 0, so the loop in readHoles has a defined bound even if the read fails.
    KRV_POLY_CHECK(filer->readInt32(&count));
    readHoles(filer, count);
  }
  KRV_POLY_CHECK(filer->readPoint2d(&m_MinimalSize));
  Adesk::Int16 raster = 0;
  KRV_POLY_CHECK(filer->readInt16(&raster));
  m_MinSizeRaster = static_cast<KRV_CNBEnums::MinSizeRaster>(raster);
  KRV_POLY_CHECK(m_ReservedChunk.dwgInFields(filer));
  Adesk::Int32 marker = 0;
  KRV_POLY_CHECK(filer->readInt32(&marker));
  return filer->filerStatus();
}

void KRV_CPolyMesh::readHoles(AcDbDwgFiler* filer, Adesk::Int32 count)
{
  // Reading replaces the holes of an object already in use, also when the count is 0.
  m_vecOfHoles.clear();
  // Hole by hole: a count beyond the record ends at the first failed read.
  for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    auto hole = std::make_unique<AcDbPolyline>();
    // A hole is added only after it was read whole. With a count of 3 and a failure in the second,
    // the list ends with one hole and the filer carries the error.
    if (!holeRead(filer, hole->dwgInFields(filer), __LINE__)) break;
    m_vecOfHoles.push_back(std::move(hole));
  }
}

// ---- DXF

Acad::ErrorStatus KRV_CPolyMesh::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_POLY_CHECK(filer->writeBoolean(AcDb::kDxfBool, m_DrawExcess));
  // The two sizes travel as a 3D point with z at 0; dxfInFields takes back x and y only.
  KRV_POLY_CHECK(filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(m_MinimalSize.x, m_MinimalSize.y, 0.0)));
  KRV_POLY_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_MinSizeRaster)));
  KRV_POLY_CHECK(m_ReservedChunk.dxfOutFields(filer));
  KRV_POLY_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
  // Unlike in DWG, the count and the holes come after the end marker, where dxfInFields looks for
  // them from version kEmbeddedHolesFrom on.
  KRV_POLY_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_vecOfHoles.size())));
  for (const auto& hole : m_vecOfHoles) {
    // Each hole gets its own start marker, which readHoles consumes before it reads the polyline.
    KRV_POLY_CHECK(filer->writeEmbeddedObjectStart());
    KRV_POLY_CHECK(hole->dxfOutFields(filer));
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPolyMesh::dxfInFields(AcDbDxfFiler* filer, int version)
{
  // The groups are read strictly in sequence, and the version decides where the holes stand:
  // version 899 has them right after the excess switch, version 900 after the end marker.
  krv::reinf::DxfGroups groups(filer, kSrcPoly);
  m_DrawExcess = groups.int32(AcDb::kDxfBool, __LINE__);  // whole, as the binary record holds it
  // Older records hold the holes here, counted under a code no writer is
  // left to name.
  if (version < kEmbeddedHolesFrom)
    readHoles(filer, static_cast<Adesk::Int32>(krv::reinf::groupInt(groups.older(__LINE__))), false);
  AcGePoint3d size;
  // The present size is kept when the group yields no point.
  if (krv::base::dxfItemPoint(groups.next(AcDb::kDxfXCoord, __LINE__), size)) m_MinimalSize.set(size.x, size.y);
  m_MinSizeRaster = static_cast<KRV_CNBEnums::MinSizeRaster>(groups.int16(AcDb::kDxfInt16, __LINE__));
  groups.chunk(m_ReservedChunk, __LINE__);
  groups.int32(AcDb::kDxfInt32, __LINE__);  // the end marker, not compared
  if (version >= kEmbeddedHolesFrom) {
    const Adesk::Int32 holes = static_cast<Adesk::Int32>(groups.int32(AcDb::kDxfInt32, __LINE__));
    // A negative count is refused as an error; the loop in readHoles would simply run zero times
    // and leave the record looking like one without holes.
    if (holes < 0) groups.refuse(L"a count below zero");
    readHoles(filer, holes, true);
  }
  return filer->filerStatus();
}

void KRV_CPolyMesh::readHoles(AcDbDxfFiler* filer, Adesk::Int32 count, bool embedded)
{
  // Old holes go first, as in the DWG reader. Records older than kEmbeddedHolesFrom call this with
  // embedded false, because their polylines follow one another without a start marker.
  m_vecOfHoles.clear();
  for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    if (embedded) filer->atEmbeddedObjectStart();  // consumes the marker; the answer is not needed
    auto hole = std::make_unique<AcDbPolyline>();
    // The break drops the unfinished hole; those read before it stay in the list.
    if (!holeRead(filer, krv::base::dxfInEmbedded(*hole, filer), __LINE__)) break;
    m_vecOfHoles.push_back(std::move(hole));
  }
}
