// The element base of the finite-element elements: numbers, group numbers,
// the coordinate-system switch, registration at nodes, the moved-element
// list and the display switches of the drawing, and the hooks forwarded to
// the element-base extension.
#include "KRV_CQuilmarBase.h"

#include "KRV_FE.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "krv_basecheck.h"

KRV_CQuilmarBasePE::~KRV_CQuilmarBasePE() = default;

// Null until set, and not deleted here. Most hooks below answer true without it, while setNumber
// leaves the number unchanged.
KRV_CQuilmarBasePE* KRV_CQuilmarBase::ms_pFEBaseProtExt = nullptr;

KRV_CQuilmarBase::KRV_CQuilmarBase() = default;

KRV_CQuilmarBase::~KRV_CQuilmarBase() = default;

KRV_CQuilmarBasePE* KRV_CQuilmarBase::getFEBaseProtExt()
{
  return ms_pFEBaseProtExt;
}

void KRV_CQuilmarBase::setFEBaseProtExt(KRV_CQuilmarBasePE* protExt)
{
  ms_pFEBaseProtExt = protExt;
}

Adesk::UInt32 KRV_CQuilmarBase::getNumber() const
{
  acdb_assertReadEnabled();
  return m_number;
}

// The extension does the numbering and gets the element's class along with the number. Nothing is
// written to m_number here.
Acad::ErrorStatus KRV_CQuilmarBase::setNumber(Adesk::UInt32 number)
{
  KRV_CQuilmarBasePE* protExt = getFEBaseProtExt();
  KRV_ASSERT(getFEBaseProtExt());
  if (!protExt) return Acad::eOk;
  return protExt->setNumber(this, acrx_isA(), number);
}

void KRV_CQuilmarBase::takeFiledNumber(Adesk::UInt32 number, bool fromDxf)
{
  // With an extension, a number from DXF goes through setNumber, and so does one from DWG when the
  // element has an id and is not new. Otherwise it is stored directly: a 12 read from DWG into an
  // element without an id simply becomes m_number.
  if (getFEBaseProtExt() && (fromDxf || (!acdb_id().isNull() && !acdb_isNewObject())))
    setNumber(number);
  else
    m_number = number;
}

Adesk::Int16 KRV_CQuilmarBase::getGroupNumber() const
{
  acdb_assertReadEnabled();
  return m_groupNumber;
}

void KRV_CQuilmarBase::setGroupNumber(Adesk::Int16 group)
{
  acdb_assertWriteEnabled();
  m_groupNumber = group;
}

// Ignored during undo or redo, before the write check is reached.
void KRV_CQuilmarBase::showCoordinateSystem(bool show)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  acdb_assertWriteEnabled();
  m_showCoordinateSystem = show;
}

bool KRV_CQuilmarBase::showCoordinateSystem() const
{
  acdb_assertReadEnabled();
  return m_showCoordinateSystem;
}

// Takes over only the id and name of the node database; number, group and coordinate-system switch
// stay. The integer is unused, and eOk is returned even after a caught exception.
Acad::ErrorStatus KRV_CQuilmarBase::copyPropertiesFrom(const KRV_CQuilmarBase& other, int)
{
  static bool reported = false;
  try {
    if (KRV_VUVTransactionManager::getUndoRedoActive()) return Acad::eOk;
    acdb_assertWriteEnabled();
    // The name by value: other may be this element.
    const std::wstring name = other.getNodDatabaseName();
    setNodDatabaseId(other.getNodDatabaseId(), name);
  } catch (...) {
    krv::base::reportCriticalError(reported);
  }
  return Acad::eOk;
}

// The loads are handled first, and their answer is not used: the result comes from the element
// extension alone. onUnerase keeps the same order.
bool KRV_CQuilmarBase::onErase()
{
  KRV_CWzqElementWithLoads::onErase();
  KRV_CQuilmarBasePE* protExt = getFEBaseProtExt();
  return protExt ? protExt->onErase(this) : true;
}

bool KRV_CQuilmarBase::onUnerase()
{
  KRV_CWzqElementWithLoads::onUnerase();
  KRV_CQuilmarBasePE* protExt = getFEBaseProtExt();
  return protExt ? protExt->onUnerase(this) : true;
}

bool KRV_CQuilmarBase::onRenumberAfterClone()
{
  KRV_CQuilmarBasePE* protExt = getFEBaseProtExt();
  return protExt ? protExt->onRenumberAfterClone(this) : true;
}

// Does nothing by default; replaceReferencesToNode passes both ids on to this hook.
void KRV_CQuilmarBase::onReplaceReferencesToNode(const AcDbObjectId&, const AcDbObjectId&) {}

void KRV_CQuilmarBase::replaceReferencesToNode(const AcDbObjectId& oldNodeId, const AcDbObjectId& newNodeId)
{
  onReplaceReferencesToNode(oldNodeId, newNodeId);
}

// A null node is skipped, so callers can pass an optional reference untested. The element needs
// its own id by then, as that is what the node receives.
void KRV_CQuilmarBase::addSelfToNode(const AcDbHardPointerId& nodeId)
{
  if (!nodeId.isNull()) KRV_FE::addConnectedElementToNode(nodeId, acdb_id());
}

void KRV_CQuilmarBase::removeSelfFromNode(const AcDbHardPointerId& nodeId)
{
  if (!nodeId.isNull()) KRV_FE::removeConnectedElementFromNode(nodeId, acdb_id());
}

// Duplicates are kept: an element moved twice before clearMovedElements is listed twice.
void KRV_CQuilmarBase::addMovedElement(const AcDbObjectId& id)
{
  if (id.isValid() && !id.isNull()) ms_movedElements.get().push_back(id);
}

void KRV_CQuilmarBase::clearMovedElements()
{
  ms_movedElements.get().clear();
}

// A copy, so moving further elements while looping over it does not disturb the loop.
std::list<AcDbObjectId> KRV_CQuilmarBase::getMovedElementsCopy()
{
  return ms_movedElements.get();
}

void KRV_CQuilmarBase::visualizeNumbers(bool visualize)
{
  ms_visualizeNumbers.set(visualize);
}

void KRV_CQuilmarBase::visualizeGroupNumbers(bool visualize)
{
  ms_visualizeGroupNumbers.set(visualize);
}
