#pragma once
// An element as the element classes make one, on a plain host entity, with
// its filing blocks and protected members reachable, and extension doubles
// that record what the element base hands them.
#include "KRV_CQuilmarEntity.h"

#include "BaseTestSupport.h"
#include "KRV_VUVTransactionManager.h"

#include "db/dbentity.h"

#include <string>
#include <vector>

class TestElement : public KRV_CQuilmarEntity<AcDbEntity> {
public:
  void acdb_assertWriteEnabled() override
  {
    ++writeChecks;
    KRV_CQuilmarEntity<AcDbEntity>::acdb_assertWriteEnabled();
  }
  Acad::ErrorStatus fixOnMovedNode(const AcDbObjectId&, const AcGePoint3d&) override { return Acad::eOk; }

  using KRV_CQuilmarBase::onRenumberAfterClone;
  using KRV_CQuilmarBase::takeFiledNumber;
  using KRV_CWzqElementWithLoads::_readElementLoads;
  using KRV_CWzqElementWithLoads::_writeElementLoads;

  int writeChecks = 0;
};

// Records the calls of both extensions in one list, in order.
class RecordingExtensions : public KRV_CQuilmarBasePE, public KRV_CWzqElementWithLoadsPE {
public:
  RecordingExtensions()
  {
    KRV_CQuilmarBase::setFEBaseProtExt(this);
    KRV_CWzqElementWithLoads::setElementWithLoadsProtExt(this);
  }
  ~RecordingExtensions() override
  {
    KRV_CQuilmarBase::setFEBaseProtExt(nullptr);
    KRV_CWzqElementWithLoads::setElementWithLoadsProtExt(nullptr);
  }

  Acad::ErrorStatus setNumber(KRV_CQuilmarBase* element, AcRxClass* cls, Adesk::UInt32 number) override
  {
    calls.push_back(L"setNumber " + std::to_wstring(number));
    numberedElement = element;
    numberedClass = cls;
    return Acad::eInvalidInput;
  }
  bool onRenumberAfterClone(KRV_CQuilmarBase*) override { return record(L"renumber"); }
  bool onErase(KRV_CQuilmarBase*) override { return record(L"base erase"); }
  bool onUnerase(KRV_CQuilmarBase*) override { return record(L"base unerase"); }
  bool onErase(KRV_CWzqElementWithLoads*) override { return record(L"loads erase"); }
  bool onUnerase(KRV_CWzqElementWithLoads*) override { return record(L"loads unerase"); }

  std::vector<std::wstring> calls;
  KRV_CQuilmarBase* numberedElement = nullptr;
  AcRxClass* numberedClass = nullptr;

private:
  bool record(const wchar_t* call)
  {
    calls.push_back(call);
    return false;
  }
};

// Undo or redo running for the length of a scope.
struct UndoRunning {
  UndoRunning() { KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO"); }
  ~UndoRunning() { KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr); }
};
