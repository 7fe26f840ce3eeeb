// The beam as a finite-element element: reversing, property copies, the
// split and its element info.
#include "KRV_CBeam.h"

#include "KRV_FE.h"
#include "KRV_VUVTransactionManager.h"
#include "dbelement.h"
#include "krv_basecheck.h"

#include "db/dbhostapp.h"
#include "db/dbproxy.h"

namespace {

constexpr const char* kSrc = "krv_cbeam";

// An invalid id gives 0 and skips the lookup, so an end without a node shows as node 0 in the
// element info.
Adesk::UInt32 nodeNumber(const AcDbObjectId& nodeId)
{
  return nodeId.isValid() ? static_cast<Adesk::UInt32>(KRV_FE::getNodeNumber(nodeId)) : 0u;
}

const wchar_t* axisText(KRV_CBeam::AxisMode mode)
{
  // The default branch serves kPile and also any other value, which can occur because readDwg
  // casts a whole byte to the mode.
  switch (mode) {
  case KRV_CBeam::kCentred: return L"Centred";
  case KRV_CBeam::kExcentric: return L"Excentric";
  default: return L"Pile";
  }
}

}  // namespace

// While undo or redo runs the line element stays as it is, and so do the
// stations, which would otherwise no longer match its direction.
Acad::ErrorStatus KRV_CBeam::turnAround()
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return Acad::eOk;
  assertWriteEnabled();
  const Acad::ErrorStatus es = KRV_CQuilmarLinear::turnAround();
  // The stations follow only after the base class has really reversed the line. If it refuses,
  // node order and stations both stay as they were and still match.
  if (es == Acad::eOk) invertSections(m_sections);
  return es;
}

// Runs on the new part after a split. The base class first derives the normal from the source
// element, then the beam's own properties are copied from the same source.
Acad::ErrorStatus KRV_CBeam::onHasBeenSplit(const AcDbObjectId& sourceId, const AcGePoint3d& splitPoint)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return Acad::eOk;
  assertWriteEnabled();
  krv::base::statusCheck(KRV_CQuilmarLinear::onHasBeenSplit(sourceId, splitPoint), kSrc, __LINE__);
  KRV_VUVTransactionManager manager(acdbHostApplicationServices()->workingDatabase());
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = manager.getObject(object, sourceId, AcDb::kForRead, false, false);
  krv::base::statusCheck(es, kSrc, __LINE__);
  // A proxy stands in for an object whose class is not loaded and has no beam data to copy. A
  // failed open, a proxy and an object of another class all end as a null source and so in the
  // assertion below.
  const KRV_CBeam* source = es == Acad::eOk && object && !object->isKindOf(AcDbProxyEntity::desc()) ? cast(object)
                                                                                                      : nullptr;
  if (source)
    copyPropertiesFrom(*source, 0);
  else
    krv::base::raiseAssert("origElem", kSrc, __LINE__);
  return Acad::eOk;
}

// Copies the settings of the beam but neither its stations nor m_showSections. The base part is
// copied before the type is tested, so a source that is no beam still hands over its common
// properties before eInvalidInput comes back.
Acad::ErrorStatus KRV_CBeam::copyPropertiesFrom(const KRV_CQuilmarBase& other, int flags)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return Acad::eOk;
  krv::base::statusCheck(KRV_CQuilmarLinear::copyPropertiesFrom(other, flags), kSrc, __LINE__);
  KRV_VUVTransactionManager manager(acdbHostApplicationServices()->workingDatabase());
  const KRV_CBeam* beam = dynamic_cast<const KRV_CBeam*>(&other);
  if (!beam) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_numberStructEdge = beam->m_numberStructEdge;
  m_beddingProfileIndex = beam->m_beddingProfileIndex;
  m_startHinge = beam->m_startHinge;
  m_endHinge = beam->m_endHinge;
  m_autoGenerateSections = beam->m_autoGenerateSections;
  m_axisMode = beam->m_axisMode;
  m_startCrossSection = beam->m_startCrossSection;
  m_endCrossSection = beam->m_endCrossSection;
  m_autoSectionCount = beam->m_autoSectionCount;
  m_showCoordinateSystem = beam->m_showCoordinateSystem;
  return Acad::eOk;
}

// The brief form is a single line: beam 12 between nodes 3 and 4 with cross section 1 at both ends
// gives "FE Beam 12 (3-4) CS 1-1". The long form adds the group and the axis on lines of their
// own. Both end with one line break.
void KRV_CBeam::appendElementInfo(krv::ElementInfoContext& context) const
{
  assertReadEnabled();
  std::wostream& out = context.m_stream;
  const Adesk::UInt32 startNode = nodeNumber(getStartNodeId());
  const Adesk::UInt32 endNode = nodeNumber(getEndNodeId());
  out << L"FE Beam " << getNumber();
  if (context.m_brief) {
    out << L" (" << startNode << L"-" << endNode << L") CS " << m_startCrossSection << L"-" << m_endCrossSection;
  } else {
    out << L"\n" << L"  Group: " << getGroupNumber() << L"\n";
    out << L"  Nodes: " << startNode << L" - " << endNode << L"\n";
    out << L"  Cross Section: " << m_startCrossSection << L"-" << m_endCrossSection << L"\n";
    out << L"  Beam Axis: " << axisText(m_axisMode);
  }
  out << L"\n";
}
