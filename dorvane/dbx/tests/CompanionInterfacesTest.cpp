// The interfaces the companion application registers: unset in a plain
// installation, through start-up and unload; a registered one stays the
// registrant's.
#include "beArea.h"
#include "beCurve.h"
#include "beGrouper.h"
#include "bePoint.h"
#include "frame/dorvane_resources.h"

#include "rx/rxdefs.h"
#include "win/modules.h"

#include <gtest/gtest.h>

namespace {

using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

// What the methods of these doubles return doesn't matter: the test compares addresses and calls
// none of them itself.
struct CurveDouble : krv::be::BECurvePE {
  Acad::ErrorStatus audit(krv::be::KRV_BECurve*, AcDbAuditInfo*) override { return Acad::eOk; }
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
  void onMoved(krv::be::KRV_BECurve*) override {}
  void appendElementInfo(const krv::be::KRV_BECurve*, krv::ElementInfoContext&) override {}
};
struct PointDouble : krv::be::BEPointPE {
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
  Acad::ErrorStatus audit(krv::be::KRV_BEPoint*, AcDbAuditInfo*) override { return Acad::eOk; }
};
struct GrouperDouble : krv::be::BEGrouperPE {
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
};
struct AreaDouble : krv::be::BEAreaPE {
  std::wstring logText(const krv::ElementLog&) override { return std::wstring(); }
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
  Acad::ErrorStatus getSubentClassId(const krv::be::KRV_BEArea*, const AcDbFullSubentPath&, CLSID*) override
  {
    return Acad::eOk;
  }
  Acad::ErrorStatus audit(krv::be::KRV_BEArea*, AcDbAuditInfo*) override { return Acad::eOk; }
  void appendGrips(const krv::be::KRV_BEArea*, krv::GripManager::ScopedCreator&) override {}
};

// Used both after the first start-up and at the end, so it checks the plain state as well as that
// setting null really removes a registration.
void expectNoneRegistered()
{
  EXPECT_FALSE(krv::be::BEBase::getProtExt());
  EXPECT_FALSE(krv::be::KRV_BECurve::getProtExt());
  EXPECT_FALSE(krv::be::KRV_BEPoint::getProtExt());
  EXPECT_FALSE(krv::be::KRV_BEGrouper::getProtExt());
  EXPECT_FALSE(krv::be::KRV_BEArea::getProtExt());
}

}  // namespace

TEST(CompanionInterfaces, UnsetInAPlainInstallationAndKeptAsRegistered)
{
  // GetModuleHandleW finds a module that is already loaded and doesn't load one, so the module
  // must be in the process before this test runs.
  const auto entry =
      reinterpret_cast<EntryPoint>(GetProcAddress(GetModuleHandleW(krv::be::kModuleFileName), "acrxEntryPoint"));
  ASSERT_TRUE(entry);
  ASSERT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  // Checked after the start-up message, because the module must not put in defaults of its own
  // when it starts.
  expectNoneRegistered();

  // Doubles on the stack: the module must neither replace nor delete them.
  krv::be::BEBasePE base;
  CurveDouble curve;
  PointDouble point;
  GrouperDouble grouper;
  AreaDouble area;
  krv::be::BEBase::setProtExt(&base);
  krv::be::KRV_BECurve::setProtExt(&curve);
  krv::be::KRV_BEPoint::setProtExt(&point);
  krv::be::KRV_BEGrouper::setProtExt(&grouper);
  krv::be::KRV_BEArea::setProtExt(&area);
  // A full unload and a new start with the doubles in place. If the module cleared the pointers on
  // unload, or set them on start-up, the comparisons below would fail; if it deleted them, it
  // would free stack memory.
  ASSERT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  ASSERT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(krv::be::BEBase::getProtExt(), &base);
  EXPECT_EQ(krv::be::KRV_BECurve::getProtExt(), &curve);
  EXPECT_EQ(krv::be::KRV_BEPoint::getProtExt(), &point);
  EXPECT_EQ(krv::be::KRV_BEGrouper::getProtExt(), &grouper);
  EXPECT_EQ(krv::be::KRV_BEArea::getProtExt(), &area);

  // The registrations outlive this function but the doubles don't, so they are taken back before
  // the locals are destroyed; otherwise later tests in the same process would find pointers to
  // dead objects.
  krv::be::BEBase::setProtExt(nullptr);
  krv::be::KRV_BECurve::setProtExt(nullptr);
  krv::be::KRV_BEPoint::setProtExt(nullptr);
  krv::be::KRV_BEGrouper::setProtExt(nullptr);
  krv::be::KRV_BEArea::setProtExt(nullptr);
  expectNoneRegistered();
}
