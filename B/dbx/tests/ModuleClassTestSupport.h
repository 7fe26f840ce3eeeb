#pragma once
// The classes as the reinforcement module's start-up registers them: loaded
// by name, each class is checked for its name, DXF name, application, parent and
// the persistent sub-entity-id extension, which the unload takes away again.
#include "DIZAZAVU_ZAR.h"

#include "db/dbassocpersubent.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

struct ModuleClass {
  AcRxClass* (*desc)();
  const wchar_t* name;
  const wchar_t* dxfName;  // null: not checked
  AcRxClass* parent;
};

inline void expectModuleRegistersWithSubentityIds(std::initializer_list<ModuleClass> classes)
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  ASSERT_TRUE(linker->loadModule(krv::reinf::kModuleFileName, false, false));
  std::vector<AcRxClass*> loaded;
  for (const ModuleClass& c : classes) {
    AcRxClass* cls = c.desc();
    ASSERT_NE(cls, nullptr);
    loaded.push_back(cls);
    EXPECT_EQ(std::wstring(cls->name()), c.name);
    if (c.dxfName) {
      EXPECT_EQ(std::wstring(cls->dxfName()), c.dxfName);
    }
    EXPECT_EQ(std::wstring(cls->appName()), L"DIZAZAVU_ZAR") << cls->name();
    EXPECT_EQ(cls->myParent(), c.parent) << cls->name();
    EXPECT_NE(cls->queryX(AcDbAssocPersSubentIdPE::desc()), nullptr) << cls->name();
  }
  EXPECT_TRUE(linker->unloadModule(krv::reinf::kModuleFileName, false));
  for (AcRxClass* cls : loaded) EXPECT_EQ(cls->queryX(AcDbAssocPersSubentIdPE::desc()), nullptr) << cls->name();
}
