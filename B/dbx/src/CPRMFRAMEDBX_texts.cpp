// What a detail frame reads from its layings (lengths, the label text), the
// place of its label and its consistency check.
#include "KRV_CCPRMFrame.h"

#include "CPRMFRAMEDBX.h"
#include "KRV_CCPRMLaying.h"
#include "KRV_CRcParam.h"
#include "krvb_globals.h"
#include "krvb_lookups.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krvlabeltext.h"
#include "krvnumeric.h"
#include "krvostream.h"
#include "krvpolyline.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbucs.h"
#include "ge/geassign.h"
#include "gi/gicontext.h"
#include "gi/gidraw.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

using krv::reinf::kSrcCPRMFrame;

namespace {

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// Calls f with every laying of the frame that opens, in the order of the ids.
template <class F>
void forEachLaying(const KRV_CCPRMFrame& frame, F&& f)
{
  KRV_VUVTransactionManager trans(frame.database(), true);
  for (const AcDbObjectId& id : frame.getAddedCPRMLayings())
    if (const KRV_CCPRMLaying* laying = krvGetObject<KRV_CCPRMLaying>(trans, id, AcDb::kForRead, false)) f(*laying);
}

CString formatted(const wchar_t* format, double value) { return krv_labelText(format, value); }

}  // namespace

const KRV_CCPRMLaying* KRV_CCPRMFrame::getLayingNr(size_t n) const
{
  if (n >= m_AddedCPRMLayings.size()) return nullptr;
  const AcDbObjectId id = *std::next(m_AddedCPRMLayings.begin(), static_cast<long>(n));
  KRV_VUVTransactionManager trans(database(), true);
  return krvGetObject<KRV_CCPRMLaying>(trans, id, AcDb::kForRead, true);
}

double KRV_CCPRMFrame::getLengthOfAllLayings() const
{
  double total = 0.0;
  forEachLaying(*this, [&](const KRV_CCPRMLaying& laying) { total += krv_round(laying.getLength(1, 1), 2); });
  return total;
}

void KRV_CCPRMFrame::getLengthOfEveryLaying(std::vector<double>& lengths) const
{
  forEachLaying(*this, [&](const KRV_CCPRMLaying& laying) { lengths.push_back(laying.getLength(1, 1)); });
}

CString KRV_CCPRMFrame::getStrLengthsDemerged() const
{
  std::map<std::wstring, int> counts;
  double sum = 0.0;
  forEachLaying(*this, [&](const KRV_CCPRMLaying& laying) {
    // A laying whose length has no place in a label is left out, as one
    // that cannot be opened.
    const double rounded = krv_round(laying.getLength(1, 1), 2);
    const CString length = formatted(L"%.2f", rounded);
    if (length.IsEmpty()) return;
    ++counts[length.GetString()];
    sum += rounded;
  });
  CString text;
  for (const auto& [length, count] : counts) {
    if (!text.IsEmpty()) text += L"+";
    if (count > 1) {
      CString times;
      times.Format(L"%d*", count);
      text += times;
    }
    text += length.c_str();
  }
  const CString total = formatted(L"%.2f", sum);
  if (m_AddedCPRMLayings.size() > 1 && !total.IsEmpty()) {
    text += L"=";
    text += total;
  }
  return text;
}

CString KRV_CCPRMFrame::getText2Draw(AcGiCommonDraw* draw) const
{
  const KRV_CRcParam* param = KRV_CRcParam::instance(database());
  CString label;
  const bool plotted = draw && draw->context() && draw->context()->isPlotGeneration();
  const bool demerged = param->getCPRMSumDemerge() != 0;
  const CString lengths = demerged ? getStrLengthsDemerged() : formatted(L"%.2f", getLengthOfAllLayings());
  // A sum that has no place in a label leaves only the detail.
  if ((param->getCPRMShowFrame() == 0 && plotted) || (!demerged && lengths.IsEmpty())) {
    label.Format(L"%s", m_strDetail.GetString());
    return label;
  }
  label.Format(L"%s, %s %s", m_strDetail.GetString(), lengths.GetString(), param->getText4CPRM().GetString());
  return label;
}

void KRV_CCPRMFrame::getPtText2Draw(AcGePoint3d& pos, AcGeVector3d& dir) const
{
  getPtText2Draw(pos, dir, m_vecToBlock);
}

void KRV_CCPRMFrame::getPtText2Draw(AcGePoint3d& pos, AcGeVector3d& dir, const AcGeVector3d& toBlock) const
{
  AcDbDatabase* working = workingDatabase();
  const bool inLayout = working && !working->tilemode();
  AcGePoint3d low, high;
  for (unsigned int i = 0; i < numVerts(); ++i) {
    AcGePoint3d p = AcGePoint3d::kOrigin;
    KRV_FRAME_CHECK(getPointAt(i, p));
    if (inLayout) {
      AcGePoint3d user = p;
      acdbWcs2Ucs(asDblArray(p), asDblArray(user), false);
      p = user;
    }
    if (i == 0) {
      low = high = p;
    } else {
      low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
      high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
  }
  pos.set(low.x, high.y, low.z);
  if (inLayout) {
    AcGePoint3d world = pos;
    acdbUcs2Wcs(asDblArray(pos), asDblArray(world), false);
    pos = world;
  }
  pos += krv_getNM(pos, 1.0, this) * toBlock;

  const AcGeVector3d n = normal();
  dir = krv_GetArbitraryXAxis(n);
  dir.rotateBy(m_Angle4Block, n);
  if (inLayout) {
    AcGeVector3d world = dir;
    acdbUcs2Wcs(asDblArray(dir), asDblArray(world), true);
    dir = world;
  }
}

// ------------------------------------------------------------ check

#define KRV_FRAME_ASSERT(cond, text) KRV_BASE_CHECK((cond), (text), kSrcCPRMFrame, __LINE__)

void KRV_CCPRMFrame::check() const
{
  AcDbDatabase* working = workingDatabase();
  if (database() != working || DebugCheckActive == 0 || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  KRV_VUVTransactionManager trans(database(), true);
  KRV_FRAME_ASSERT(m_strDetail != CString() || objectId() == AcDbObjectId::kNull,
                   "m_strDetail != CString() || objectId() == AcDbObjectId::kNull");
  KRV_FRAME_ASSERT(m_Angle4Block >= 0. && m_Angle4Block < 6.283185307179586,
                   "m_Angle4Block >= 0. && m_Angle4Block < M_2PI");
  KRV_FRAME_ASSERT(krvDBGChk(m_vecToBlock), "krvDBGChk(m_vecToBlock)");

  for (const AcDbObjectId& id : m_AddedCPRMLayings) {
    const KRV_CCPRMLaying* pCPRMLaying = krvGetObject<KRV_CCPRMLaying>(trans, id, AcDb::kForRead, false);
    if (isNewObject()) continue;
    KRV_FRAME_ASSERT(pCPRMLaying && pCPRMLaying->objectId() == id && pCPRMLaying->isErased() == Adesk::kFalse &&
                         pCPRMLaying->database() == database(),
                     "pCPRMLaying && pCPRMLaying->objectId() == *iter && pCPRMLaying->isErased() == Adesk::kFalse && "
                     "pCPRMLaying->database() == database()");
  }

  bool bFound = false;
  const FrameSet listed = ms_AllCPRMFramesMDI.get(database());
  for (const KRV_CCPRMFrame* pCPRMFrame : listed) {
    if (!pCPRMFrame) {
      krv::base::raiseAssert("pCPRMFrame", kSrcCPRMFrame, __LINE__);
      continue;
    }
    if (pCPRMFrame->isNewObject()) continue;
    KRV_FRAME_ASSERT(pCPRMFrame->isErased() == Adesk::kFalse, "pCPRMFrame->isErased() == Adesk::kFalse");
    KRV_FRAME_ASSERT(!database() || pCPRMFrame->database() == database(),
                     "!database() || pCPRMFrame->database() == database()");
    if (pCPRMFrame == this || working != database()) bFound = true;
  }
  KRV_FRAME_ASSERT(bFound || objectId() == AcDbObjectId::kNull || isErased() || isNewObject() || database() == NULL ||
                       database() != working,
                   "bFound || objectId() == AcDbObjectId::kNull || isErased() || isNewObject() || database() == NULL "
                   "|| database() != acdbCurDwg()");
}
