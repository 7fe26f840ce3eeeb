/*
 * Answers questions about hooks, couplers and blocks through one registered implementation object
 * that the class owns. The static functions forward to that object while it is there and otherwise
 * fall back to fixed answers. A block is looked up in the drawing's own block table first.
 */
#include "TekoralBArxInterface.h"

#include "krv_basecheck.h"

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"

namespace {
const char* const kSrcInterface = "B/dbx/src/TekoralBArxInterface";
}

TekoralBArxInterface* TekoralBArxInterface::m_pInstance = nullptr;

// Takes ownership. The first registration wins: a different second object is deleted at once, so
// its pointer is dead after the call, while registering the same object again changes nothing.
void TekoralBArxInterface::registerImpl(TekoralBArxInterface* implementation)
{
  if (m_pInstance) {
    if (implementation != m_pInstance) delete implementation;
    return;
  }
  m_pInstance = implementation;
}

void TekoralBArxInterface::deregisterImpl()
{
  delete m_pInstance;
  m_pInstance = nullptr;
}

double TekoralBArxInterface::krvHookLength(KRV_CNBEnums::ShapeForm shapeForm, double diameter,
                                           KRV_CNBEnums::HookType hookType, const CString& material)
{
  if (m_pInstance) return m_pInstance->hookLength(shapeForm, diameter, hookType, material);
  return 0.1;
}

std::vector<std::wstring> TekoralBArxInterface::getCouplerDescriptionsFromIni(KRV_CBarEnd::CouplerType couplerType,
                                                                              bool& found)
{
  // Tells whether an implementation was there to ask, not whether it had any descriptions.
  found = m_pInstance != nullptr;
  if (m_pInstance) return m_pInstance->couplerDescriptionsFromIni(couplerType);
  return {};
}

AcDbObjectId TekoralBArxInterface::getBlockId(std::wstring blockName, AcDbDatabase* database)
{
  AcDbObjectId id;
  AcDbBlockTable* table = nullptr;
  if (!database || database->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
  const bool found = table->getAt(blockName.c_str(), id, false) == Acad::eOk;
  // Closed before the implementation is asked, so blockId does not run while this function still
  // holds the block table open.
  krv::base::statusCheck(table->close(), kSrcInterface, __LINE__);
  if (found) return id;
  if (m_pInstance) return m_pInstance->blockId(blockName, database);
  return AcDbObjectId();
}
