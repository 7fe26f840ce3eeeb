// Detail frames: construction, class registration, accessors and the frame
// list of each drawing.
#include "KRV_CCPRMFrame.h"

#include "CPRMFRAMEDBX.h"
#include "krvb_meshgeom.h"

#include "krv_dbhelpers.h"
#include "krvpolyline.h"
#include "KRV_VUVTransactionManager.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "rx/rxregsvc.h"

#include <vector>

using krv::reinf::kSrcCPRMFrame;

ACRX_DEFINE_MEMBERS(KRV_CCPRMFrame)

KRV_CCPRMFrame2ARX* KRV_CCPRMFrame::ms_pProtExt = nullptr;
KRV_CCPRMFrameContextMenu* KRV_CCPRMFrame::ms_pCPRMFrameContextMenu = nullptr;
// One set of raw frame pointers per drawing, which does not own the frames. A frame must therefore
// leave its set before it is destroyed, and m_listedIn remembers which set that is.
KRV_CDocData<KRV_CCPRMFrame::FrameSet> KRV_CCPRMFrame::ms_AllCPRMFramesMDI{KRV_CCPRMFrame::FrameSet()};

namespace {

// What the host builds before it reads a frame.
AcRxObject* createFrame() { return new KRV_CCPRMFrame(AcDbPolyline(), CString()); }

// The unplaced label: -FLT_MAX in every coordinate.
const AcGeVector3d kUnplaced(krv::reinf::kUnsetValue, krv::reinf::kUnsetValue, krv::reinf::kUnsetValue);

}  // namespace

void KRV_CCPRMFrame::rxInit() { rxInit(nullptr); }

void KRV_CCPRMFrame::rxInit(AppNameChangeFuncPtr appNameChange)
{
  // Without the claim gpDesc stays as it is and no second class description is made.
  if (!plat::rxClaimRegistration(gpDesc, L"KRV_CCPRMFrame")) return;
  gpDesc = newAcRxClass(L"KRV_CCPRMFrame", L"AcDbPolyline", 31, 81, 0, &createFrame, L"KRV_B_CPRMFRAME",
                        L"DIZAZAVU_ZAR", appNameChange);
}

KRV_CCPRMFrame::KRV_CCPRMFrame(const AcDbPolyline& outline, const CString& detail)
    : m_strDetail(detail), m_vecToBlock(kUnplaced), m_Angle4Block(0.0), m_Reserved(0), m_IsInABlock(0)
{
  // The geometry is copied first and closed afterwards, so the frame ends up closed even when the
  // given outline is open.
  KRV_FRAME_CHECK(krv_copyPoly(outline, *this));
  setClosed(Adesk::kTrue);
  takeBlockName();
}

KRV_CCPRMFrame::~KRV_CCPRMFrame()
{
  // Goes by m_listedIn rather than database(), because the pointer has to leave the very set it
  // was put into. A frame that was never listed has nothing to erase.
  if (m_listedIn) ms_AllCPRMFramesMDI.get(m_listedIn).erase(this);
  // Drops the frame from those open for write as well; frameAt would otherwise still test the
  // destroyed object.
  frameWriting(this, false);
  frameListChanged();
}

KRV_CCPRMFrame::LayingIds& KRV_CCPRMFrame::getAddedCPRMLayingsNc()
{
  // Asserted before the reference is handed out, since the caller changes the set directly and the
  // host must know of the modification beforehand.
  assertWriteEnabled();
  return m_AddedCPRMLayings;
}

void KRV_CCPRMFrame::setStyleText(const KRV_CStyleText& style)
{
  m_StyleText = style;
}

// The present value goes in as the answer for a frame without an owning block, so a new frame
// keeps the 0 from its constructor.
void KRV_CCPRMFrame::takeBlockName() { m_IsInABlock = krv::reinf::cprmInABlock(this, m_IsInABlock); }

int KRV_CCPRMFrame::calcIsInABlock()
{
  takeBlockName();
  return m_IsInABlock;
}

// ------------------------------------------------------------ frame list

namespace {

// Whether the frame's owner is the model-space block of the frame's own
// drawing. Asked through the frame itself, which a reader holds open, and
// through its own drawing, which need not be the working one while it is
// being read.
bool ownedByModelSpace(const KRV_CCPRMFrame& frame)
{
  if (frame.ownerId().isNull()) return false;
  KRV_VUVTransactionManager trans(frame.database(), true);
  AcDbObject* owner = nullptr;
  if (trans.getObject(owner, frame.ownerId(), AcDb::kForRead, false, false) != Acad::eOk) return false;
  const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(owner);
  const ACHAR* name = nullptr;
  if (!block || block->getName(name) != Acad::eOk || !name) return false;
  // Only model space counts here. A frame in "*Paper_Space" also has m_IsInABlock 0, yet it fails
  // this test and stays out of the list.
  return plat::compareNoCase(name, L"*Model_Space") == 0;
}

}  // namespace

void KRV_CCPRMFrame::addToFrameList(KRV_CCPRMFrame* frame)
{
  // Relies on the stored m_IsInABlock and does not work it out again; a value that has gone stale
  // decides wrongly unless takeBlockName ran before.
  if (!frame || !frame->database() || frame->m_IsInABlock != 0) return;
  if (!ownedByModelSpace(*frame)) return;
  // A frame that changed drawings leaves the old set first. m_listedIn holds one drawing only, so
  // the destructor could not find a pointer left behind in the other.
  if (frame->m_listedIn && frame->m_listedIn != frame->database()) deleteFromFrameList(frame);
  ms_AllCPRMFramesMDI.get(frame->database()).insert(frame);
  frame->m_listedIn = frame->database();
  // Makes the box trees stale, so the next frameAt builds its tree again with this frame in it.
  frameListChanged();
}

void KRV_CCPRMFrame::deleteFromFrameList(KRV_CCPRMFrame* frame)
{
  if (!frame) return;
  // The drawing it was listed in comes first; its present one serves only when no listing is
  // recorded. Erasing a pointer that is not in the set changes nothing.
  AcDbDatabase* const db = frame->m_listedIn ? frame->m_listedIn : frame->database();
  if (db) ms_AllCPRMFramesMDI.get(db).erase(frame);
  frame->m_listedIn = nullptr;
  frameListChanged();
}

const KRV_CCPRMFrame::FrameSet& KRV_CCPRMFrame::getAllCPRMFrames()
{
  // Follows the working drawing, not that of any particular frame, so the result changes when the
  // user switches drawings. frameAt uses the address of this set as the key of its tree.
  return ms_AllCPRMFramesMDI.get(acdbHostApplicationServices()->workingDatabase());
}

KRV_CCPRMFrame* KRV_CCPRMFrame::existFrameWithSameDetail(KRV_CCPRMFrame* frame)
{
  if (!frame) return nullptr;
  // Searches the frame's own drawing, whether or not it is the working one. The argument is not
  // skipped: if it is listed, it can itself be the match returned.
  for (KRV_CCPRMFrame* listed : ms_AllCPRMFramesMDI.get(frame->database()))
    if (listed->m_strDetail == frame->m_strDetail) return listed;
  return nullptr;
}

namespace {

std::vector<AcGePoint3d> verticesOf(const AcDbPolyline& polyline)
{
  std::vector<AcGePoint3d> points(polyline.numVerts(), AcGePoint3d::kOrigin);
  for (unsigned int i = 0; i < points.size(); ++i) KRV_FRAME_CHECK(polyline.getPointAt(i, points[i]));
  return points;
}

bool anyInside(const std::vector<AcGePoint3d>& points, const AcDbPolyline& outline)
{
  for (const AcGePoint3d& p : points)
    if (krvTestPtInside(p, outline, 0)) return true;
  return false;
}

}  // namespace

bool KRV_CCPRMFrame::frameOverlaps(const KRV_CCPRMFrame* frame)
{
  if (!frame) return false;
  const std::vector<AcGePoint3d> mine = verticesOf(*frame);
  for (const KRV_CCPRMFrame* other : getAllCPRMFrames()) {
    if (other == frame) continue;
    // Both directions are tested because either frame may lie wholly within the other. A small
    // frame inside a large one has its vertices in the large outline, while the large one has none
    // in the small.
    if (anyInside(mine, *other)) return true;
    if (anyInside(verticesOf(*other), *frame)) return true;
  }
  return false;
}
