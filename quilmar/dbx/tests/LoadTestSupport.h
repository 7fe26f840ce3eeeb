#pragma once
// Finite-element loads in a test drawing on the sample structural system:
// the element and load classes registered, line elements and nodes to own
// the loads, a load of the base on any element kind, a load extension
// double that records its calls, and the recorded drawing of a load.
#include "NodeTestSupport.h"

#include "KRV_CBeam.h"
#include "KRV_CCSysPar.h"
#include "KRV_CQuilmarBoundary.h"
#include "KRV_CQuilmarCable.h"
#include "KRV_CQuilmarLoad.h"
#include "KRV_CQuilmarNodeLoad.h"
#include "KRV_CQuilmarTruss.h"
#include "KRV_CWzqQuad.h"
#include "KRV_CWzqQuadLoad.h"
#include "structuralsystem.h"
#include "system.h"
#include "usesystem.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

#include "ap/messagesink.h"
#include "gi/girecorder.h"

#include <string>
#include <vector>

// A load of the base on an element of any kind; its own class is the base's.
class TestLoad : public KRV_CQuilmarLoad {
public:
  explicit TestLoad(ElementType type = kTruss, double startParam = 0.0, double loadLength = 1.0)
      : KRV_CQuilmarLoad(type, startParam, loadLength)
  {
  }
  krv::ColourRGBA get_vis_color(krv::UseSystem&) const override { return colour; }
  KRV_CQuilmarLoadARX* getProtocolExtension() const override { return extension; }

  using KRV_CQuilmarLoad::getLocalElementCS;

  krv::ColourRGBA colour{0.0, 1.0, 0.0};
  static inline KRV_CQuilmarLoadARX* extension = nullptr;
};

// Records the calls it gets; set as the extension of every load class for
// its lifetime.
class RecordingLoadExtension : public KRV_CQuilmarLoadARX {
public:
  RecordingLoadExtension()
  {
    TestLoad::extension = this;
    KRV_CQuilmarNodeLoad::setProtExt(this);
    KRV_CWzqQuadLoad::setProtExt(this);
  }
  ~RecordingLoadExtension() override
  {
    TestLoad::extension = nullptr;
    KRV_CQuilmarNodeLoad::setProtExt(nullptr);
    KRV_CWzqQuadLoad::setProtExt(nullptr);
  }

  void infoEdit(KRV_CQuilmarLoad*) override { calls.push_back(L"infoEdit"); }
  Acad::ErrorStatus splitAt(const KRV_CQuilmarLoad*, double, KRV_CQuilmarLoad*&, KRV_CQuilmarLoad*&, double,
                            double) override
  {
    return record(L"splitAt");
  }
  void drawBoundaryLoad(KRV_CQuilmarLoad*, AcGiWorldDraw*) override { calls.push_back(L"drawBoundaryLoad"); }
  void drawBoundaryLoadTypeText(const KRV_CQuilmarLoad*, AcGiWorldDraw*, double, const AcGePoint3d&) override
  {
    calls.push_back(L"drawBoundaryLoadTypeText");
  }
  void drawLoadTypeText(const KRV_CQuilmarLoad*, AcGiViewportDraw*, double value, const AcGePoint3d& p) override
  {
    calls.push_back(L"viewport text " + std::to_wstring(static_cast<int>(value)));
    textPoints.push_back(p);
  }
  void drawLoadTypeText(const KRV_CQuilmarLoad*, AcGiWorldDraw*, double, const AcGePoint3d&) override
  {
    calls.push_back(L"world text");
  }
  void drawQuadLoad(const KRV_CQuilmarLoad*, AcGiCommonDraw*) override { calls.push_back(L"drawQuadLoad"); }
  Acad::ErrorStatus createZTBEntry(const KRV_CQuilmarLoad*, tagZTB_BEAM_DL&, double) override
  {
    return record(L"ztb beam dl");
  }
  Acad::ErrorStatus createZTBEntry(const KRV_CQuilmarLoad*, tagZTB_BEAM_SL&, double) override
  {
    return record(L"ztb beam sl");
  }
  Acad::ErrorStatus createZTBEntry(const KRV_CQuilmarLoad*, tagZTB_CABL_LOA&) override
  {
    return record(L"ztb cable");
  }
  Acad::ErrorStatus createZTBEntry(const KRV_CQuilmarLoad*, tagZTB_TRUS_LOA&) override
  {
    return record(L"ztb truss");
  }
  Acad::ErrorStatus getNodeLoadClassID(GUID* id) override { return classId(id, L"node"); }
  Acad::ErrorStatus getBeamLoadClassID(GUID* id) override { return classId(id, L"beam"); }
  Acad::ErrorStatus getTrussLoadClassID(GUID* id) override { return classId(id, L"truss"); }
  Acad::ErrorStatus getCableLoadClassID(GUID* id) override { return classId(id, L"cable"); }
  Acad::ErrorStatus getQuadLoadClassID(GUID* id) override { return classId(id, L"quad"); }
  std::wstring getLoadTypeText(const KRV_CQuilmarLoad*) override { return L"PZ"; }
  void onLoadCaseChanged(KRV_CQuilmarLoad*) override { calls.push_back(L"onLoadCaseChanged"); }
  Acad::ErrorStatus erase(KRV_CQuilmarLoad*, Adesk::Boolean) override { return record(L"erase"); }
  Acad::ErrorStatus deepClone(AcDbObject*, AcDbObject*&, AcDbIdMapping&, Adesk::Boolean,
                              const KRV_CQuilmarLoad*) override
  {
    return record(L"deepClone");
  }
  Acad::ErrorStatus wblockClone(AcRxObject*, AcDbObject*&, AcDbIdMapping&, Adesk::Boolean,
                                const KRV_CQuilmarLoad*) override
  {
    return record(L"wblockClone");
  }

  std::vector<std::wstring> calls;
  std::vector<AcGePoint3d> textPoints;

private:
  Acad::ErrorStatus record(const wchar_t* call)
  {
    calls.push_back(call);
    return Acad::eInvalidIndex;
  }
  Acad::ErrorStatus classId(GUID* id, const wchar_t* kind)
  {
    id->Data1 = 0x1234;
    return record(kind);
  }
};

class LoadDbTest : public NodeDbTest {
protected:
  static constexpr const wchar_t* kLayer = L"X___0001_VAVAZ";

  static void SetUpTestSuite()
  {
    NodeDbTest::SetUpTestSuite();
    KRV_CObjZtbRecord::rxInit();
    krv::KRV_ZtbRecord::rxInit();
    KRV_CCSysPar::rxInit();
    KRV_CWzqQuad::rxInit();
    KRV_CQuilmarBoundary::rxInit();
    KRV_CQuilmarLinear::rxInit();
    KRV_CQuilmarTruss::rxInit();
    KRV_CQuilmarCable::rxInit();
    KRV_CBeam::rxInit();
    KRV_CQuilmarLoad::rxInit();
    KRV_CQuilmarNodeLoad::rxInit();
    KRV_CWzqQuadLoad::rxInit();
    acrxBuildClassHierarchy();
  }

  void SetUp() override
  {
    NodeDbTest::SetUp();
    const AcDbObjectId nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
    addLayer(kLayer, false);
    plat::messageSink().clear();
  }

  // An entity on the system's layer, appended and closed.
  AcDbObjectId add(AcDbEntity* entity)
  {
    entity->setDatabaseDefaults(db);
    entity->setLayer(kLayer);
    return append(entity);
  }

  template <class Linear = KRV_CQuilmarTruss>
  AcDbObjectId addLinear(const AcGePoint3d& start, const AcGePoint3d& end)
  {
    auto* element = new Linear();
    element->setStartPoint(start);
    element->setEndPoint(end);
    return add(element);
  }

  // A load appended and given its owner.
  AcDbObjectId addLoad(KRV_CQuilmarLoad* load, const AcDbObjectId& owner)
  {
    const AcDbObjectId id = add(load);
    Opened<KRV_CQuilmarLoad> open(id, AcDb::kForWrite);
    EXPECT_EQ(open->setOwnerElement(owner), Acad::eOk);
    return id;
  }

  // The settings of the sample system, changed by the test.
  krv::settings::Settings& settings()
  {
    auto* probe = new AcDbPoint();
    const AcDbObjectId id = add(probe);
    Opened<AcDbEntity> open(id, AcDb::kForRead);
    krv::UseSystem system(&*open);
    EXPECT_TRUE(system);
    return system->visSettings();
  }

  // What one regeneration of the entity draws, world draw and one viewport.
  plat::gi::DisplayList drawn(const AcDbObjectId& id, bool dragging = false)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    options.dragging = dragging;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    recorder.draw(&*entity);
    return recorder.displayList();
  }

  // The open polylines of the world draw, and the closed ones (arrow heads)
  // of the viewport draw.
  static std::vector<plat::gi::Polyline> lines(const plat::gi::DisplayList& list)
  {
    return polylines(list, false);
  }
  static std::vector<plat::gi::Polyline> heads(const plat::gi::DisplayList& list) { return polylines(list, true); }

  // Messages shown to the user, the version warnings among them.
  static std::size_t messagesShown() { return plat::messageSink().messages().size(); }

private:
  static std::vector<plat::gi::Polyline> polylines(const plat::gi::DisplayList& list, bool closed)
  {
    std::vector<plat::gi::Polyline> found;
    for (const auto& entry : list)
      if (const auto* p = std::get_if<plat::gi::Polyline>(&entry.primitive))
        if (p->closed == closed && (entry.viewport == -1) != closed) found.push_back(*p);
    return found;
  }
};
