#pragma once
// Cross-section entities in a test drawing: the drawing's structural
// system, a main frame of a given extent, the module's bridge double naming
// the current main frame, drawing into a display list and filing through
// the binary filer.
#include "BaseTestSupport.h"
#include "KRV_YqxProtExt.h"
#include "KRV_YqxmainFrame.h"

#include "KRV_CCSysPar.h"
#include "structuralsystem.h"
#include "system.h"
#include "usesystem.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

#include "filer/memorydwgfiler.h"
#include "gi/girecorder.h"

#include <string>
#include <variant>
#include <vector>

// The module's bridge: names a main frame and counts its notices.
class BridgeDouble : public KRV_YqxDbxArxProtExt {
public:
  BridgeDouble() { KRV_YqxDbxArxProtExt::setProtExt(this); }
  ~BridgeDouble() { KRV_YqxDbxArxProtExt::setProtExt(nullptr); }
  void getNameOfNumber(const Adesk::Int32* number, char* name) override
  {
    for (int i = 0; i < 4; ++i) name[i] = static_cast<char>((*number >> (8 * i)) & 0xff);
  }
  AcDbObjectId getCurrentMainFrameId() override { return mainFrame; }
  double getLengthFactor() override { return lengthFactor; }
  void reserved() override {}
  void postCloneShearCut(KRV_YqxshearCut*) override { ++postClones; }
  void postClonePointRef(KRV_YqxcsecPointRef99*) override { ++postClones; }
  void postCloneLineReinforcement(KRV_YqxlineReinforcement*) override { ++postClones; }
  void postClonePointReinforcement(KRV_YqxpointReinforcement*) override { ++postClones; }
  void postCloneNonEffective(KRV_YqxsectionNonEffective*) override { ++postClones; }
  void postCloneWeld(KRV_YqxsectionWeld*) override { ++postClones; }
  void postClonePanel(KRV_YqxsectionPanel*) override { ++postClones; }
  void postCloneSectionPolygon(KRV_YqxsectionPolygon*) override { ++postClones; }
  void postCloneStressPoint(KRV_YqxstressPoint*) override { ++postClones; }
  void viewportDraw(AcDbEntity*, AcGiViewportDraw*) override { ++viewportDraws; }
  void worldDraw(AcDbEntity*, AcGiWorldDraw*) override { ++worldDraws; }

  AcDbObjectId mainFrame;
  double lengthFactor = 1.0;
  int postClones = 0;
  int viewportDraws = 0;
  int worldDraws = 0;
};

class CsecDbTest : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    KRV_CObjZtbRecord::rxInit();
    krv::KRV_ZtbRecord::rxInit();
    KRV_CCSysPar::rxInit();
    KRV_YqxmainFrame::rxInit();
    acrxBuildClassHierarchy();
  }

  // Gives the drawing the structural system "VAVAZ".
  void addSystem()
  {
    const AcDbObjectId nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
    // What the document module does when a drawing is opened.
    krv::SystemManager::instance().initFromDatabase(db);
  }

  void setSwitch(unsigned index, Adesk::UInt8 value = 1)
  {
    auto system = krv::SystemManager::instance().getSystemByName(db, L"VAVAZ");
    ASSERT_TRUE(system);
    system->visSettings().setSwitch(index, value);
  }

  // Appends the entity as it is and closes it.
  AcDbObjectId append(AcDbEntity* entity)
  {
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    owner->close();
    return id;
  }

  // A main frame whose extreme points lie `distance` apart.
  AcDbObjectId addMainFrame(double distance)
  {
    auto* frame = new KRV_YqxmainFrame();
    frame->setPointMaMi(AcGePoint3d(distance, 0, 0), AcGePoint3d::kOrigin);
    frame->setDatabaseDefaults(db);
    return append(frame);
  }

  plat::gi::DisplayList draw(const AcDbObjectId& id)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    recorder.draw(AcDbEntity::cast(obj));
    obj->close();
    return recorder.displayList();
  }

  plat::gi::DisplayList draw(AcDbEntity& entity)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(&entity);
    return recorder.displayList();
  }

  template <class T>
  static std::vector<const T*> all(const plat::gi::DisplayList& list)
  {
    std::vector<const T*> found;
    for (const auto& entry : list)
      if (const T* p = std::get_if<T>(&entry.primitive)) found.push_back(p);
    return found;
  }

  static int raised(const std::wstring& expression)
  {
    int n = 0;
    for (const RecordedAssertion& a : AssertionRecorder::raised())
      if (a.expression == expression) ++n;
    return n;
  }
};

// Writes `from` through a binary filer and reads the record into `to`.
template <class T>
Acad::ErrorStatus roundTrip(const T& from, T& to)
{
  plat::MemoryDwgFiler filer;
  EXPECT_EQ(from.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  return to.dwgInFields(&filer);
}
