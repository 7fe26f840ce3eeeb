#pragma once
// A structural system for the load tests: a project database whose record
// gives the gravity axis (and with it the system's axes) and the length of
// a database unit in drawing units, and a model element linked to it.
#include "DocTestSupport.h"

#include "KRV_CWzqBase.h"
#include "system.h"
#include "usesystem.h"

#include <cstring>

class LoadSystemTest : public DocDbTest {
protected:
  // Links `element` (an entity `entity`) to a system with the gravity code
  // `iachs`; the display scaling leaves values alone, arrow heads are at
  // most 0.5 long.
  void linkToSystem(KRV_CWzqBase& element, const AcDbEntity& entity, int iachs, float unitLength = 1.0f)
  {
    const AcDbObjectId id = makeProjectDatabase(L"VAVAZ");
    krv::ztb::NodZtb ztb(db);
    ztb.open(L"VAVAZ", krv::ztb::kSharedLocking);
    krv::tagZTB_SYST syst;
    std::memset(&syst, 0, sizeof syst);
    syst.iprob = 35;
    syst.iachs = iachs;
    syst.m_tg[3] = syst.m_tg[7] = syst.m_tg[11] = unitLength;
    ztb.write(10, 0, &syst, sizeof syst, krv::ztb::kFirstRecord);
    element.setNodDatabaseId(id, L"VAVAZ");
    krv::UseSystem system(&entity);
    ASSERT_TRUE(system);
    system->visSettings().setSize(7, 1.0);
    system->visSettings().setSwitch(151, 0);
    system->visSettings().setSize(2, 0.5);
  }
};
