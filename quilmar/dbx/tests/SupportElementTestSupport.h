/*
 * Builds the project data for each test, puts elements into it, and offers helpers to draw, edit
 * and file them. The fixture registers the classes once per suite and refills the database before
 * each test; its methods then pass object ids around and reopen the object for each operation. The
 * free helpers work on objects the test already holds. An extension double installs itself in its
 * element class for as long as it lives, so a test creates it before the call under test and reads
 * its calls afterwards.
 */
#pragma once
// Springs, boundaries and kinematic constraints in a test drawing on the
// sample drawings' structural system: the classes registered, an element put
// on the system's layer, display switches, drawing through a recorder,
// filing through memory filers, and extension doubles that record their
// calls and answer eInvalidIndex, so that a test sees the answer passed on.
#include "ElementBaseTestSupport.h"
#include "NodeTestSupport.h"

#include "KRV_CCSysPar.h"
#include "KRV_CQuilmarBoundary.h"
#include "KRV_CQuilmarKinematicConstraint.h"
#include "KRV_CQuilmarSpring.h"
#include "structuralsystem.h"
#include "system.h"
#include "usesystem.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

#include "db/dbgrip.h"
#include "db/dbidmap.h"
#include "ge/gemat3d.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "gi/girecorder.h"

#include <initializer_list>
#include <string>
#include <vector>

class SupportDrawing : public NodeDbTest {
protected:
  static void SetUpTestSuite()
  {
    // This static function hides the base's, and the test framework calls just the one it finds
    // here, so the base's registrations happen only through this call.
    NodeDbTest::SetUpTestSuite();
    KRV_CQuilmarSpring::rxInit();
    KRV_CQuilmarBoundary::rxInit();
    KRV_CQuilmarKinematicConstraint::rxInit();
    KRV_CObjZtbRecord::rxInit();
    krv::KRV_ZtbRecord::rxInit();
    KRV_CCSysPar::rxInit();
    // Has to follow every rxInit above: it links the newly registered classes into the runtime
    // class tree, on which isKindOf and cast rely.
    acrxBuildClassHierarchy();
  }

  void SetUp() override
  {
    NodeDbTest::SetUp();
    const AcDbObjectId nameDict = docsample::makeDatabase(db, L"VAVAZ");
    // A failed ASSERT leaves SetUp at once and the test body is not run, so no test works on a
    // half-filled database.
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
    addLayer(kLayer, false);
    // The record of moved elements belongs to the class, not to a drawing, so entries left by an
    // earlier test in the same process would otherwise carry over.
    KRV_CQuilmarBase::clearMovedElements();
  }

  // On the system's layer, in model space.
  AcDbObjectId add(AcDbEntity* entity)
  {
    // Comes before setLayer because the defaults include the database's current layer, which would
    // overwrite the one set here.
    entity->setDatabaseDefaults(db);
    entity->setLayer(kLayer);
    return append(entity);
  }

  // Gives every listed switch the same value: show(id, {3, 5}) sets switches 3 and 5 to 1,
  // show(id, {3}, 0) sets switch 3 to 0. The settings are reached through the element's system,
  // not stored on the element by this call. A failed ASSERT leaves only this function; the calling
  // test carries on with the failure recorded.
  void show(const AcDbObjectId& id, std::initializer_list<unsigned> switches, Adesk::UInt8 value = 1)
  {
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    krv::UseSystem system(&*entity);
    ASSERT_TRUE(system);
    for (unsigned s : switches) system->visSettings().setSwitch(s, value);
  }

  // Draws into a recorder with one default viewport. The list is returned by value, so it outlives
  // the recorder and the opened entity.
  plat::gi::DisplayList draw(const AcDbObjectId& id)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    recorder.draw(&*entity);
    return recorder.displayList();
  }

  // Picks the primitives of type T in drawing order. The pointers lead into the list passed in, so
  // keep that list in a variable while using them; with a temporary such as all<T>(draw(id)) they
  // dangle once the statement ends.
  template <class T>
  static std::vector<const T*> all(const plat::gi::DisplayList& list)
  {
    std::vector<const T*> found;
    for (const auto& entry : list)
      if (const T* p = std::get_if<T>(&entry.primitive)) found.push_back(p);
    return found;
  }

  // The texts drawn, as shown.
  static std::vector<std::wstring> texts(const plat::gi::DisplayList& list)
  {
    // The strings are copied, so unlike the result of all this one stays valid after the list is
    // gone, and texts(draw(id)) is fine.
    std::vector<std::wstring> found;
    for (const plat::gi::Text* text : all<plat::gi::Text>(list)) found.push_back(text->text);
    return found;
  }

  // The element's members as the node keeps them.
  bool connected(const AcDbObjectId& node, const AcDbObjectId& element)
  {
    // Asks the node, not the element, so it shows whether the node's side of the link was updated.
    // A node that cannot be opened as this class gives false.
    Opened<KRV_CWzqNode> n(node, AcDb::kForRead);
    return n && n->getConMembersCopy().count(element) == 1;
  }

  static constexpr const wchar_t* kLayer = L"X___0001_VAVAZ";
};

// Grip data a query handed out, freed with the list.
struct GripList {
  // Owns the pointers it holds: a test must neither delete them nor use them after the list goes
  // out of scope.
  AcDbGripDataPtrArray array;
  ~GripList()
  {
    for (int i = 0; i < array.length(); ++i) delete array[i];
  }
  // The view is fixed at a unit size of 1.0, a grip size of 3 and the Z direction, so the answer
  // does not depend on a real display.
  Acad::ErrorStatus of(const AcDbEntity& entity)
  {
    return entity.getGripPoints(array, 1.0, 3, AcGeVector3d::kZAxis, 0);
  }
};

// Uses the overload that identifies grips by their application data instead of by index; one
// offset applies to all of them.
inline Acad::ErrorStatus moveGrips(AcDbEntity& entity, std::initializer_list<void*> data, const AcGeVector3d& offset)
{
  AcDbVoidPtrArray appData;
  for (void* d : data) appData.append(d);
  return entity.moveGripPointsAt(appData, offset, 0);
}

// The object's DWG record copied into another object of its class.
template <class T>
Acad::ErrorStatus dwgCopy(const T& from, T& to)
{
  plat::MemoryDwgFiler filer;
  // EXPECT is used because ASSERT needs a function returning void. A failed write is therefore
  // reported but the read still runs, and the status returned is the read's alone.
  EXPECT_EQ(from.dwgOutFields(&filer), Acad::eOk);
  // Writing leaves the filer at the end of the record; reading has to start from its beginning.
  filer.rewind();
  return to.dwgInFields(&filer);
}

// The same round trip through DXF groups, which exercises the separate dxfOutFields and
// dxfInFields code.
template <class T>
Acad::ErrorStatus dxfCopy(const T& from, T& to)
{
  plat::MemoryDxfFiler filer;
  EXPECT_EQ(from.dxfOutFields(&filer), Acad::eOk);
  filer.rewindFiler();
  return to.dxfInFields(&filer);
}

// Calls recorded by name; each status answer is eInvalidIndex.
struct CallRecord {
  // Kept in call order with repeats, so a test can check the sequence as well as the number.
  std::vector<std::string> calls;
  Acad::ErrorStatus record(const char* call)
  {
    calls.push_back(call);
    return Acad::eInvalidIndex;
  }
  // Compares whole names: after onMoved, erase, onMoved, count("onMoved") is 2 and count("move")
  // is 0.
  int count(const std::string& call) const
  {
    int n = 0;
    for (const std::string& c : calls) n += c == call ? 1 : 0;
    return n;
  }
};

// Stands in for the spring's extension from construction to destruction. The destructor sets the
// extension to null instead of restoring an earlier one, so keep just one alive at a time.
class SpringExtension : public KRV_CQuilmarSpringPE, public CallRecord {
public:
  SpringExtension() { KRV_CQuilmarSpring::setProtExt(this); }
  ~SpringExtension() override { KRV_CQuilmarSpring::setProtExt(nullptr); }
  // Returns no status, so it adds its name directly instead of going through record.
  void infoEdit(KRV_CQuilmarSpring*) override { calls.push_back("infoEdit"); }
  Acad::ErrorStatus audit(KRV_CQuilmarSpring*, AcDbAuditInfo*) override { return record("audit"); }
  Acad::ErrorStatus moveGripPointsAt(KRV_CQuilmarSpring*, const AcDbIntArray&, const AcGeVector3d&) override
  {
    return record("moveGripPointsAt");
  }
  Acad::ErrorStatus transformBy(KRV_CQuilmarSpring*, const AcGeMatrix3d&) override { return record("transformBy"); }
  void updateNormal(KRV_CQuilmarSpring*) override { calls.push_back("updateNormal"); }
  Acad::ErrorStatus fixOnMovedNode(KRV_CQuilmarSpring*, const AcDbObjectId&, const AcGePoint3d&) override
  {
    return record("fixOnMovedNode");
  }
  Acad::ErrorStatus onMoved(KRV_CQuilmarSpring*) override { return record("onMoved"); }
  // The flag is not kept, so erasing and unerasing leave the same entry.
  Acad::ErrorStatus erase(KRV_CQuilmarSpring*, Adesk::Boolean) override { return record("erase"); }
  // The clone pointer is left as the caller passed it; a test that looks at it must initialise it
  // first.
  Acad::ErrorStatus deepClone(const KRV_CQuilmarSpring*, AcDbObject*, AcDbObject*&, AcDbIdMapping&,
                              Adesk::Boolean) override
  {
    return record("deepClone");
  }
  Acad::ErrorStatus wblockClone(const KRV_CQuilmarSpring*, AcRxObject*, AcDbObject*&, AcDbIdMapping&,
                                Adesk::Boolean) override
  {
    return record("wblockClone");
  }
  Acad::ErrorStatus getClassID(CLSID*) override { return record("getClassID"); }
};

// Installed and removed like the spring's double, with the same limit of one at a time. It also
// records explode.
class BoundaryExtension : public KRV_CQuilmarBoundaryPE, public CallRecord {
public:
  BoundaryExtension() { KRV_CQuilmarBoundary::setProtExt(this); }
  ~BoundaryExtension() override { KRV_CQuilmarBoundary::setProtExt(nullptr); }
  void infoEdit(KRV_CQuilmarBoundary*) override { calls.push_back("infoEdit"); }
  Acad::ErrorStatus moveGripPointsAt(KRV_CQuilmarBoundary*, const AcDbIntArray&, const AcGeVector3d&) override
  {
    return record("moveGripPointsAt");
  }
  Acad::ErrorStatus transformBy(KRV_CQuilmarBoundary*, const AcGeMatrix3d&) override
  {
    return record("transformBy");
  }
  Acad::ErrorStatus fixOnMovedNode(KRV_CQuilmarBoundary*, const AcDbObjectId&, const AcGePoint3d&) override
  {
    return record("fixOnMovedNode");
  }
  Acad::ErrorStatus onMoved(KRV_CQuilmarBoundary*) override { return record("onMoved"); }
  Acad::ErrorStatus erase(KRV_CQuilmarBoundary*, Adesk::Boolean) override { return record("erase"); }
  Acad::ErrorStatus deepClone(const KRV_CQuilmarBoundary*, AcDbObject*, AcDbObject*&, AcDbIdMapping&,
                              Adesk::Boolean) override
  {
    return record("deepClone");
  }
  Acad::ErrorStatus wblockClone(const KRV_CQuilmarBoundary*, AcRxObject*, AcDbObject*&, AcDbIdMapping&,
                                Adesk::Boolean) override
  {
    return record("wblockClone");
  }
  // Adds nothing to the array, so the recorded name and the status are all there is to check.
  Acad::ErrorStatus explode(const KRV_CQuilmarBoundary*, AcDbVoidPtrArray&) override { return record("explode"); }
  Acad::ErrorStatus getClassID(CLSID*) override { return record("getClassID"); }
};

// Follows the same lifetime rule as the other two doubles; it records audit and updateNormal but
// overrides no grip call.
class ConstraintExtension : public KRV_CQuilmarKinematicConstraintPE, public CallRecord {
public:
  ConstraintExtension() { KRV_CQuilmarKinematicConstraint::setProtExt(this); }
  ~ConstraintExtension() override { KRV_CQuilmarKinematicConstraint::setProtExt(nullptr); }
  void infoEdit(KRV_CQuilmarKinematicConstraint*) override { calls.push_back("infoEdit"); }
  Acad::ErrorStatus transformBy(KRV_CQuilmarKinematicConstraint*, const AcGeMatrix3d&) override
  {
    return record("transformBy");
  }
  void updateNormal(KRV_CQuilmarKinematicConstraint*) override { calls.push_back("updateNormal"); }
  // The node id and the point are dropped; a test can tell that the call arrived, not with which
  // values.
  Acad::ErrorStatus fixOnMovedNode(KRV_CQuilmarKinematicConstraint*, const AcDbObjectId&,
                                   const AcGePoint3d&) override
  {
    return record("fixOnMovedNode");
  }
  Acad::ErrorStatus onMoved(KRV_CQuilmarKinematicConstraint*) override { return record("onMoved"); }
  Acad::ErrorStatus erase(KRV_CQuilmarKinematicConstraint*, Adesk::Boolean) override { return record("erase"); }
  Acad::ErrorStatus deepClone(const KRV_CQuilmarKinematicConstraint*, AcDbObject*, AcDbObject*&, AcDbIdMapping&,
                              Adesk::Boolean) override
  {
    return record("deepClone");
  }
  Acad::ErrorStatus wblockClone(const KRV_CQuilmarKinematicConstraint*, AcRxObject*, AcDbObject*&, AcDbIdMapping&,
                                Adesk::Boolean) override
  {
    return record("wblockClone");
  }
  Acad::ErrorStatus audit(KRV_CQuilmarKinematicConstraint*, AcDbAuditInfo*) override { return record("audit"); }
  // The CLSID is left unwritten, so its content means nothing after this call.
  Acad::ErrorStatus getClassID(CLSID*) override { return record("getClassID"); }
};
