// The end-marker record of bar views: check and filing.
#include "KRV_CEndMarker.h"

#include "krvb_filing.h"
#include "krvb_globals.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvostream.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"

namespace {

constexpr const char* kSrcEndMarker = "B/dbx/src/endmarkerdbx";
// The source the consistency checks name.
constexpr const char* kSrcEndMarkerCheck = "ENDMARKERDBX";

// A macro, so that __LINE__ names the line of the failing call. It doesn't leave the function; the
// filing methods go on and hand the filer's status back at the end.
#define KRV_EM_CHECK(expr) ::krv::base::statusCheck((expr), kSrcEndMarker, __LINE__)

const char* const kFlagCondition = "m_bEndMarkerExist[i] == Adesk::kTrue || m_bEndMarkerExist[i] == Adesk::kFalse";

// The vector a group holds; a group without a point leaves it unchanged.
void takeVector(const resbuf& rb, AcGeVector3d& v)
{
  AcGePoint3d point;
  if (krv::base::dxfItemPoint(rb, point)) v = point.asVector();
}

}  // namespace

// With both flags off, the vectors carry no meaning and are not written.
KRV_CEndMarker::KRV_CEndMarker() : m_bEndMarkerExist{Adesk::kFalse, Adesk::kFalse} {}

// Does nothing unless debug checks are on, and is skipped while an undo or redo runs.
void KRV_CEndMarker::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  for (int i = 0; i < 2; ++i) {
    // As an unsigned number a negative flag becomes very large, so one comparison catches values
    // on both sides of 0 and 1.
    if (static_cast<Adesk::UInt32>(m_bEndMarkerExist[i]) > 1)
      krv::base::raiseAssert(kFlagCondition, kSrcEndMarkerCheck, __LINE__);
    // The vectors are checked even where the flag says that no marker exists.
    for (int j = 0; j < 2; ++j)
      if (!krvDBGChk(m_VecEndMarker[i][j]))
        krv::base::raiseAssert("krvDBGChk ( m_VecEndMarker[i][j] )", kSrcEndMarkerCheck, __LINE__);
  }
}

// Each end writes its flag, and its two vectors follow just when the flag is set. A record with
// the second marker alone is: false, true, vector, vector. dwgInFields must keep the same order.
Acad::ErrorStatus KRV_CEndMarker::dwgOutFields(AcDbDwgFiler* filer) const
{
  for (int i = 0; i < 2; ++i) {
    KRV_EM_CHECK(filer->writeBoolean(m_bEndMarkerExist[i]));
    if (!m_bEndMarkerExist[i]) continue;
    KRV_EM_CHECK(filer->writeVector3d(m_VecEndMarker[i][0]));
    KRV_EM_CHECK(filer->writeVector3d(m_VecEndMarker[i][1]));
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CEndMarker::dwgInFields(AcDbDwgFiler* filer, long /*version*/)
{
  for (int i = 0; i < 2; ++i) {
    KRV_EM_CHECK(filer->readBoolean(&m_bEndMarkerExist[i]));
    // The flag decides whether two vectors are read next, so a wrong one would shift everything
    // after it; it is checked before it is used.
    if (m_bEndMarkerExist[i] != Adesk::kTrue && m_bEndMarkerExist[i] != Adesk::kFalse)
      krv::base::raiseAssert(kFlagCondition, kSrcEndMarker, __LINE__);
    // Without a marker the vectors keep the values they had before the read.
    if (!m_bEndMarkerExist[i]) continue;
    KRV_EM_CHECK(filer->readVector3d(&m_VecEndMarker[i][0]));
    KRV_EM_CHECK(filer->readVector3d(&m_VecEndMarker[i][1]));
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CEndMarker::dxfOutFields(AcDbDxfFiler* filer) const
{
  for (int i = 0; i < 2; ++i) {
    KRV_EM_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_bEndMarkerExist[i]));
    if (!m_bEndMarkerExist[i]) continue;
    // Both vectors go out under the same group code, so they are told apart by their order alone.
    KRV_EM_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_VecEndMarker[i][0]));
    KRV_EM_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_VecEndMarker[i][1]));
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CEndMarker::dxfInFields(AcDbDxfFiler* filer, long /*version*/)
{
  krv::reinf::DxfGroups in(filer, kSrcEndMarker);
  for (int i = 0; i < 2; ++i) {
    // The flag is read first because it tells whether two vector groups follow; asking for them
    // without a marker would consume groups that belong to what comes next.
    m_bEndMarkerExist[i] = in.int32(krv::base::kInt16OrTwin, __LINE__);
    if (!m_bEndMarkerExist[i]) continue;
    takeVector(in.next(AcDb::kDxfNormalX, __LINE__), m_VecEndMarker[i][0]);
    takeVector(in.next(AcDb::kDxfNormalX, __LINE__), m_VecEndMarker[i][1]);
  }
  return filer->filerStatus();
}
