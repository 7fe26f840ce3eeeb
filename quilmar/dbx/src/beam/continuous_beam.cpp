// The continuous beam's data: registration, element type, segmentator, the
// creation of its line elements and the extension it forwards to.
#include "KRV_CQuilmarContinuousBeam.h"

#include "KRV_CBeam.h"
#include "KRV_CQuilmarCable.h"
#include "KRV_CQuilmarTruss.h"
#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "geomSegmentedCurve.h"
#include "krv_basecheck.h"
#include "system.h"
#include "usesystem.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_CQuilmarContinuousBeam, AcDbCurve, 31, 81, 0, KRV_CQUILMARCONTINUOUSBEAM,
                        KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "quilmar/dbx/src/beam/continuous_beam";

// Guard for the setters: true means that an undo or redo is running and the caller must return
// without a change.
bool undoRedoRefused()
{
  if (!KRV_VUVTransactionManager::getUndoRedoActive()) return false;
  krv::base::raiseAssert("!KRV_VUVTransactionManager::getUndoRedoActive()", kSrc, __LINE__);
  return true;
}

}  // namespace

KRV_CQuilmarContinuousBeamPE::~KRV_CQuilmarContinuousBeamPE() = default;

// One extension serves all beams. It is null until setProtExt() is called, so users have to test
// it.
KRV_CQuilmarContinuousBeamPE* KRV_CQuilmarContinuousBeam::ms_pProtocolExtension = nullptr;
// Shared by all beams and not part of their data; a grip button flips it.
bool KRV_CQuilmarContinuousBeam::s_showButtonsAtGripPoints = true;

KRV_CQuilmarContinuousBeam::KRV_CQuilmarContinuousBeam() = default;

KRV_CQuilmarContinuousBeam::~KRV_CQuilmarContinuousBeam() = default;

KRV_CQuilmarContinuousBeamPE* KRV_CQuilmarContinuousBeam::getProtExt()
{
  return ms_pProtocolExtension;
}

void KRV_CQuilmarContinuousBeam::setProtExt(KRV_CQuilmarContinuousBeamPE* protExt)
{
  // Only the pointer is stored. The former extension is not deleted, so its lifetime is up to the
  // caller.
  ms_pProtocolExtension = protExt;
}

KRV_CQuilmarContinuousBeam::ElementType KRV_CQuilmarContinuousBeam::getElementType() const
{
  assertReadEnabled();
  return m_elementType;
}

void KRV_CQuilmarContinuousBeam::setElementType(ElementType type)
{
  if (undoRedoRefused()) return;
  assertWriteEnabled();
  // Existing segments keep their class; this call does not recreate them.
  m_elementType = type;
}

KRV_CQuilmarContinuousBeam::ISegmentator* KRV_CQuilmarContinuousBeam::getSegmentator() const
{
  assertReadEnabled();
  return m_segmentator.get();
}

KRV_CQuilmarContinuousBeam::SegmentatorType KRV_CQuilmarContinuousBeam::getSegmentatorType() const
{
  assertReadEnabled();
  return m_segmentator ? m_segmentator->type() : ST_NONE;
}

void KRV_CQuilmarContinuousBeam::setSegmentator(boost::shared_ptr<ISegmentator> segmentator)
{
  {
    // The braces end the use of the system before the rebuild below starts.
    krv::UseSystem system(this);
    if (!system || !system->editable()) return;
  }
  if (undoRedoRefused()) return;
  assertWriteEnabled();
  m_segmentator = segmentator;
  // An empty segmentator detaches the beam from automatic division and leaves its segments as they
  // are.
  if (m_segmentator) updateGeometryFromSegmentator();
}

AcRxClass* KRV_CQuilmarContinuousBeam::getRxClass(Adesk::UInt32 type)
{
  switch (type) {
    case ET_BEAM:
      return KRV_CBeam::desc();
    case ET_TRUSS:
      return KRV_CQuilmarTruss::desc();
    case ET_CABLE:
      return KRV_CQuilmarCable::desc();
    default:
      // Unknown types give null, which createElem() turns into an empty segment.
      return nullptr;
  }
}

// Creates the element through its runtime class. Every failure is reported and gives an empty
// Segment, so callers must test the result.
KRV_CQuilmarContinuousBeam::Segment KRV_CQuilmarContinuousBeam::createElem(Adesk::UInt32 type)
{
  AcRxClass* rxc = getRxClass(type);
  if (!rxc) {
    krv::smartassert::createSmartAssert("rxc").setFileContext(kSrc, __LINE__).printValue(type, "type");
    return Segment();
  }
  AcRxObject* o = rxc->create();
  if (!o) {
    krv::base::raiseAssert("o != 0", kSrc, __LINE__);
    return Segment();
  }
  KRV_CQuilmarLinear* elem = KRV_CQuilmarLinear::cast(o);
  if (!elem) {
    krv::base::raiseAssert("elem != 0", kSrc, __LINE__);
    // No Segment owns the object yet, so it has to be deleted by hand here. On success the
    // returned Segment takes it over.
    delete o;
    return Segment();
  }
  return Segment(elem);
}

Adesk::UInt32 KRV_CQuilmarContinuousBeam::segmentType(const KRV_CQuilmarLinear& segment) const
{
  for (Adesk::UInt32 type : {ET_BEAM, ET_TRUSS, ET_CABLE})
    if (segment.isA() == getRxClass(type)) return type;
  return m_elementType;
}

// The work is left to the extension; without one the call fails with eInvalidInput.
Acad::ErrorStatus KRV_CQuilmarContinuousBeam::fixOnMovedNode(const AcDbObjectId& nodeId, const AcGePoint3d& point)
{
  KRV_CQuilmarContinuousBeamPE* protExt = getProtExt();
  if (!protExt) {
    krv::base::raiseAssert("getProtExt() != 0", kSrc, __LINE__);
    return Acad::eInvalidInput;
  }
  return protExt->fixOnMovedNode(this, nodeId, point);
}
