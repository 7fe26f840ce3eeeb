// The named selection's DWG record: the current version, the older ones it
// reads and a newer one it refuses.
#include "AssertionRecorder.h"
#include "BaseTestSupport.h"

#include "NamedSelection.h"

#include "ap/messagesink.h"
#include "filer/memorydwgfiler.h"

#include <gtest/gtest.h>

namespace {

using krv::KRV_NamedSelection;

class NamedSelectionTest : public BaseDbTest {
protected:
  static void SetUpTestSuite() { KRV_NamedSelection::rxInit(); }

  // A filer holding the base object's data of a selection, ready for the
  // selection's own fields.
  void startRecord(plat::MemoryDwgFiler& filer, Adesk::Int32 version)
  {
    KRV_NamedSelection plain;
    ASSERT_EQ(plain.AcDbObject::dwgOutFields(&filer), Acad::eOk);
    filer.writeInt32(version);
  }
  Acad::ErrorStatus readInto(KRV_NamedSelection& sel, plat::MemoryDwgFiler& filer)
  {
    filer.rewind();
    return sel.dwgInFields(&filer);
  }
};

TEST_F(NamedSelectionTest, RoundTripSkipsIdsThatAreNotValid)
{
  plat::messageSink().clear();
  const AcDbObjectId a = addPoint(), b = addPoint();
  KRV_NamedSelection sel;
  sel.m_objectIds = {AcDbObjectId(), a, b};
  sel.m_secondObjectIds = {b};
  sel.m_names = {AcString(L"beta"), AcString(L"Alpha")};
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(sel.dwgOutFields(&filer), Acad::eOk);
  KRV_NamedSelection back;
  back.m_names = {AcString(L"gone")};
  ASSERT_EQ(readInto(back, filer), Acad::eOk);
  EXPECT_EQ(back.m_objectIds, (std::set<AcDbObjectId>{a, b}));
  EXPECT_EQ(back.m_secondObjectIds, (std::set<AcDbObjectId>{b}));
  ASSERT_EQ(back.m_names.size(), 2u);
  EXPECT_STREQ(back.m_names.begin()->kwszPtr(), L"Alpha");
  EXPECT_TRUE(plat::messageSink().messages().empty());

  // An empty first set: the null id right after the version.
  KRV_NamedSelection empty;
  plat::MemoryDwgFiler bare;
  ASSERT_EQ(empty.dwgOutFields(&bare), Acad::eOk);
  KRV_NamedSelection plain;
  plat::MemoryDwgFiler base;
  plain.AcDbObject::dwgOutFields(&base);
  ASSERT_TRUE(bare.seek(base.tell(), 0) == Acad::eOk);
  Adesk::Int32 version = 0;
  AcDbSoftPointerId first(a);
  bare.readInt32(&version);
  bare.readSoftPointerId(&first);
  EXPECT_EQ(version, 3);
  EXPECT_TRUE(first.isNull());

  KRV_NamedSelection copy(sel);
  EXPECT_EQ(copy.m_objectIds, sel.m_objectIds);
  EXPECT_TRUE(copy.objectId().isNull());
}

TEST_F(NamedSelectionTest, OlderVersionsReadAndANewerOneIsRefused)
{
  const AcDbObjectId a = addPoint(), b = addPoint();
  for (Adesk::Int32 version : {1, 2}) {
    plat::MemoryDwgFiler filer;
    startRecord(filer, version);
    filer.writeSoftPointerId(AcDbSoftPointerId(a));
    filer.writeSoftPointerId(AcDbSoftPointerId());
    filer.writeUInt32(1);  // retired list
    filer.writeSoftPointerId(AcDbSoftPointerId(b));
    filer.writeUInt32(1);
    filer.writeString(AcString(L"n"));
    if (version == 2) {
      filer.writeUInt32(1);
      filer.writeSoftPointerId(AcDbSoftPointerId(b));
    }
    KRV_NamedSelection sel;
    sel.m_secondObjectIds = {a};
    ASSERT_EQ(readInto(sel, filer), Acad::eOk) << version;
    EXPECT_EQ(sel.m_objectIds, (std::set<AcDbObjectId>{a}));
    EXPECT_EQ(sel.m_names.size(), 1u);
    EXPECT_EQ(sel.m_secondObjectIds, (std::set<AcDbObjectId>{version == 2 ? b : a}));
  }

  plat::MemoryDwgFiler newer;
  startRecord(newer, 4);
  KRV_NamedSelection sel;
  sel.m_objectIds = {a};
  EXPECT_EQ(readInto(sel, newer), Acad::eMakeMeProxy);
  EXPECT_EQ(sel.m_objectIds, (std::set<AcDbObjectId>{a}));
}

}  // namespace
