#pragma once
// A drawing with structural lines carrying prestressing plugins, the
// structural-element module started (it loads the associativity manager),
// and network actions between the lines.
#include "BaseTestSupport.h"
#include "CompanionLines.h"
#include "krv_pt_duct.h"
#include "krv_pt_tendon.h"

#include "KRV_VUVTransactionManager.h"
#include "beCurve.h"
#include "krv_assoc_access.h"
#include "krv_assoc_builtin.h"

#include "db/dbline.h"
#include "rx/rxdefs.h"
#include "win/modules.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <string>

namespace pttest {

using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

inline void startStructuralElements()
{
  static const bool started = [] {
    const auto entry = reinterpret_cast<EntryPoint>(
        GetProcAddress(GetModuleHandleW(L"krvidorvane201_x64.dbx"), "acrxEntryPoint"));
    return entry && entry(AcRx::kInitAppMsg, nullptr) == AcRx::kRetOK;
  }();
  ASSERT_TRUE(started);
}

// An action of the kind reading `from` and writing `to` (null ids: no such
// dependency), with the tag unless it is empty.
template <class Kind>
std::shared_ptr<krv::assoc::Action> action(const std::string& tag, AcDbObjectId from, AcDbObjectId to)
{
  std::shared_ptr<krv::assoc::Action> a(Kind::create());
  if (!tag.empty()) a->tags().insert(tag);
  if (!from.isNull()) a->add_read_dependency(krv::assoc::arx::DependsOnModifedObject::create(a, krv::assoc::Node(from)));
  if (!to.isNull()) a->add_write_dependency(krv::assoc::WriteDependency::create(a, krv::assoc::Node(to)));
  return a;
}

class PrestressingDbTest : public BaseDbTest {
protected:
  static void SetUpTestSuite() { startStructuralElements(); }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    krv::be::KRV_BECurve::setProtExt(&companionLines);
  }
  void TearDown() override
  {
    krv::be::KRV_BECurve::setProtExt(nullptr);
    BaseDbTest::TearDown();
  }

  AcDbObjectId append(AcDbEntity* entity)
  {
    entity->setDatabaseDefaults(db);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    space->close();
    return id;
  }

  // A structural line from a to b carrying the plugin, when one is given.
  AcDbObjectId line(const AcGePoint3d& a, const AcGePoint3d& b,
                    boost::shared_ptr<krv::elem::ElementBase::IPlugin> plugin = {})
  {
    auto* curve = new krv::be::KRV_BECurve(boost::shared_ptr<AcDbCurve>(new AcDbLine(a, b)));
    if (plugin) curve->addPlugin(plugin);
    return append(curve);
  }

  int raised(const std::wstring& expression) const
  {
    int n = 0;
    for (const auto& a : AssertionRecorder::raised())
      if (a.expression == expression) ++n;
    return n;
  }

  CompanionLines companionLines;
};

// The line open for read with its first plugin of class T.
template <class T>
struct OpenPlugin {
  explicit OpenPlugin(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead)
  {
    EXPECT_EQ(acdbOpenObject(curve, id, mode), Acad::eOk);
    if (curve) plugin = curve->template getPlugin<T>();
  }
  ~OpenPlugin()
  {
    if (curve) curve->close();
  }
  OpenPlugin(const OpenPlugin&) = delete;
  OpenPlugin& operator=(const OpenPlugin&) = delete;

  krv::be::KRV_BECurve* curve = nullptr;
  T* plugin = nullptr;
};

}  // namespace pttest
