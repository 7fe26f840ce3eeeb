#pragma once
// Cross-section parts in a test drawing with the sample structural system
// "VAVAZ": class registration, appending and opening, a companion double
// for the module-wide interface, records with a name field, the DWG round
// trip through a memory filer and the recorder's display list.
#include "BaseTestSupport.h"

#include "KRV_YqxProtExt.h"
#include "KRV_YqxmainFrame.h"

#include "KRV_VUVTransactionManager.h"

#include "geomCurve.h"
#include "geomSegmentedCurve.h"
#include "krv_blob.h"
#include "structuralsystem.h"
#include "system.h"

#include "db/dbdict.h"
#include "db/dbmaterial.h"
#include "db/dbsymtb.h"
#include "filer/memorydwgfiler.h"
#include "gi/girecorder.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace partstest {

// The module-wide companion interface, recording what the parts ask of it.
// The name of a number is its four bytes as they stand; the main frame and
// the length factor are the test's.
class Companion : public KRV_YqxDbxArxProtExt {
public:
  Companion() { setProtExt(this); }
  ~Companion() { setProtExt(nullptr); }

  void getNameOfNumber(const Adesk::Int32* number, char* name) override { std::memcpy(name, number, 4); }
  AcDbObjectId getCurrentMainFrameId() override { return frameId; }
  double getLengthFactor() override { return lengthFactor; }
  void reserved() override {}
  void postCloneShearCut(KRV_YqxshearCut*) override {}
  void postClonePointRef(KRV_YqxcsecPointRef99*) override {}
  void postCloneLineReinforcement(KRV_YqxlineReinforcement*) override { ++postClones; }
  void postClonePointReinforcement(KRV_YqxpointReinforcement*) override { ++postClones; }
  void postCloneNonEffective(KRV_YqxsectionNonEffective*) override { ++postClones; }
  void postCloneWeld(KRV_YqxsectionWeld*) override {}
  void postClonePanel(KRV_YqxsectionPanel*) override { ++postClones; }
  void postCloneSectionPolygon(KRV_YqxsectionPolygon*) override {}
  void postCloneStressPoint(KRV_YqxstressPoint*) override {}
  void viewportDraw(AcDbEntity*, AcGiViewportDraw*) override { ++viewportDraws; }
  void worldDraw(AcDbEntity*, AcGiWorldDraw*) override { ++worldDraws; }

  AcDbObjectId frameId;
  double lengthFactor = 1.0;
  int postClones = 0;
  int viewportDraws = 0;
  int worldDraws = 0;
};

// A part's own companion interface, counting its erase notifications while
// it is installed.
template <class Part, class Interface>
struct EraseRecorder : Interface {
  EraseRecorder() { Part::setProtExt(this); }
  ~EraseRecorder() { Part::setProtExt(nullptr); }
  Acad::ErrorStatus onErase(Part*, Adesk::Boolean) override
  {
    ++calls;
    return Acad::eOk;
  }
  int calls = 0;
};

// An object of class T opened for a scope; null when it is not one.
template <class T>
class Opened {
public:
  Opened(const AcDbObjectId& id, AcDb::OpenMode mode)
  {
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, id, mode) == Acad::eOk) {
      m_object = T::cast(obj);
      if (!m_object) obj->close();
    }
  }
  ~Opened()
  {
    if (m_object) m_object->close();
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  explicit operator bool() const { return m_object != nullptr; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }

private:
  T* m_object = nullptr;
};

// A record of `size` bytes whose name field (bytes 12 to 15) holds `name`;
// the other bytes count up from 1.
inline krv::Blob namedRecord(const char (&name)[5], std::size_t size = 72)
{
  std::vector<unsigned char> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i + 1);
  if (size >= 16) std::memcpy(bytes.data() + 12, name, 4);
  return krv::Blob(bytes.data(), bytes.size());
}

inline std::string bytesOf(const krv::Blob& b)
{
  return b.data ? std::string(reinterpret_cast<const char*>(b.data), b.len) : std::string();
}

// Writes `in` and reads the record into `out`; the read's status.
template <class T>
Acad::ErrorStatus roundTrip(const T& in, T& out, plat::MemoryDwgFiler& filer)
{
  EXPECT_EQ(in.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  return out.dwgInFields(&filer);
}

class PartsDbTest : public BaseDbTest {
protected:
  static void registerParts();
  static void SetUpTestSuite() { registerParts(); }

  void SetUp() override
  {
    BaseDbTest::SetUp();
    const AcDbObjectId nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
    krv::SystemManager::instance().initFromDatabase(db);
  }

  AcDbObjectId append(AcDbEntity* entity)
  {
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    entity->setDatabaseDefaults(db);
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    owner->close();
    return id;
  }

  // A main frame whose extreme points lie `distance` apart.
  AcDbObjectId mainFrame(double distance)
  {
    auto* frame = new KRV_YqxmainFrame;
    frame->setPointMaMi(AcGePoint3d(distance, 0, 0), AcGePoint3d::kOrigin);
    return append(frame);
  }

  // The material of that name in the drawing, made when it is missing.
  AcDbObjectId material(const wchar_t* name)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, db->materialDictionaryId(), AcDb::kForWrite), Acad::eOk);
    auto* dict = AcDbDictionary::cast(obj);
    AcDbObjectId id;
    if (dict->getAt(name, id) != Acad::eOk) {
      auto* m = new AcDbMaterial;
      m->setName(name);
      EXPECT_EQ(dict->setAt(name, m, id), Acad::eOk);
      m->close();
    }
    obj->close();
    return id;
  }

  // Sets display switches of the drawing's system.
  void show(std::initializer_list<unsigned> switches, Adesk::UInt8 value = 1)
  {
    auto system = krv::SystemManager::instance().getSystemByName(db, L"VAVAZ");
    ASSERT_TRUE(system);
    for (unsigned s : switches) system->visSettings().setSwitch(s, value);
  }

  plat::gi::DisplayList draw(const AcDbObjectId& id, AcGiRegenType regen = kAcGiStandardDisplay)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    options.regenType = regen;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    recorder.draw(&*entity);
    return recorder.displayList();
  }

  // Erases one part made by `make` and, while an undo runs, another: the
  // erase notifications their companion interface got for each.
  template <class Part, class Interface, class Make>
  std::pair<int, int> erasesNotified(Make make)
  {
    EraseRecorder<Part, Interface> companion;
    const AcDbObjectId first = append(make());
    const AcDbObjectId second = append(make());
    {
      Opened<Part> part(first, AcDb::kForWrite);
      EXPECT_EQ(part->erase(), Acad::eOk);
    }
    const int notified = companion.calls;
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
    {
      Opened<Part> part(second, AcDb::kForWrite);
      EXPECT_EQ(part->erase(), Acad::eOk);
    }
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
    return {notified, companion.calls - notified};
  }

  static int raised(const std::wstring& expression)
  {
    int n = 0;
    for (const RecordedAssertion& a : AssertionRecorder::raised())
      if (a.expression == expression) ++n;
    return n;
  }
};

// The points of the drawn polylines of n points.
inline std::vector<std::vector<AcGePoint3d>> outlines(const plat::gi::DisplayList& list, std::size_t n)
{
  std::vector<std::vector<AcGePoint3d>> out;
  for (const plat::gi::DisplayEntry& e : list)
    if (const auto* p = std::get_if<plat::gi::Polyline>(&e.primitive))
      if (p->points.size() == n) out.push_back(p->points);
  return out;
}

inline bool samePoints(const std::vector<AcGePoint3d>& a, const std::vector<AcGePoint3d>& b)
{
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].distanceTo(b[i]) > 1e-6) return false;
  return true;
}

// Primitives of one kind in the display list, and those drawn in viewports.
template <class P>
std::vector<P> primitives(const plat::gi::DisplayList& list, bool viewportOnly = false)
{
  std::vector<P> out;
  for (const plat::gi::DisplayEntry& e : list)
    if (const P* p = std::get_if<P>(&e.primitive))
      if (!viewportOnly || e.viewport >= 0) out.push_back(*p);
  return out;
}

}  // namespace partstest
