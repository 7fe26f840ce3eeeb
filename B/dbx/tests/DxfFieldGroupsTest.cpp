// The module's DXF records read each field only from the group its writer
// files it under: a group written twice or left out, a count set to 0 and a
// version below zero refuse the record, where a positional read would take
// every later field from its neighbour's group.
#include "KRV_CCPRMTestSupport.h"
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CRcBMStVar.h"
#include "KRV_CRcStyle.h"
#include "KRV_CStVarLeg.h"

#include "DxfRecordDamage.h"

#include "filer/dxfitem.h"
#include "filer/memorydxffiler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Items = std::vector<plat::DxfItem>;
using dxfdamage::markerAt;
using dxfdamage::ownCodes;

class DxfFieldGroupsTest : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    LayingViewDbTest::SetUp();
    KRV_CRcBMStVar::rxInit();
    registerCPRMClasses();
  }
  void TearDown() override
  {
    KRV_CRcSBView::getOldSpirals().clear();
    LayingViewDbTest::TearDown();
  }

  // The record of the object `id` names, as its class's writer files it.
  void writeRecord(AcDbObjectId id, plat::MemoryDxfFiler& f)
  {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(obj->dxfOutFields(&f), Acad::eOk);
    obj->close();
  }
  static void writeRecord(std::unique_ptr<AcDbObject> obj, plat::MemoryDxfFiler& f)
  {
    EXPECT_EQ(obj->dxfOutFields(&f), Acad::eOk);
  }
};

// A record written by its class's writer, read back into a new object of
// the class.
struct Record {
  const char* name;
  AcRxClass* (*desc)();
  const wchar_t* marker;  // the subclass marker the class's own groups follow
  std::function<void(plat::MemoryDxfFiler&)> write;
};

struct Mutation {
  enum Kind { kWrittenTwice, kLeftOut, kSetTo } kind;
  std::size_t offset;  // after the marker
  int code;            // the group found there
  Adesk::Int32 value = 0;
};

enum Expect { kRefused, kNewer };

struct Case {
  std::size_t record;
  Mutation mutation;
  Expect expect;
};

std::unique_ptr<AcDbObject> freshOf(const Record& r)
{
  return std::unique_ptr<AcDbObject>(AcDbObject::cast(r.desc()->create()));
}

}  // namespace

TEST_F(DxfFieldGroupsTest, AGroupWrittenTwiceOrLeftOutRefusesTheRecord)
{
  const AcDbObjectId parent = addPoint();
  const AcDbObjectId lineView = addLineView(KRV_CRcEnums::kArrow);
  const AcDbObjectId setOfBars = addSetOfBars(lineView, {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)});
  const AcDbObjectId style = bmviewtest::addRcStyle(db);
  const std::vector<Record> records = {
      {"single-bar view", &KRV_CRcSBView::desc, L"KRV_CRcSBView",
       [&](plat::MemoryDxfFiler& f) {
         auto view = std::make_unique<layingtest::SBProbe>(KRV_CViewObject::kOrig_SB, AcGePoint3d(5, 5, 0), 0.5);
         setVertices(*view, {AcGePoint3d(2, 3, 0), AcGePoint3d(8, 3, 0)});
         view->setParentIdDBX(parent);
         view->setNr4BarBundles(3);
         writeRecord(std::move(view), f);
       }},
      {"table of variable lengths", &KRV_CRcBMStVar::desc, L"KRV_CRcBMStVar",
       [&](plat::MemoryDxfFiler& f) {
         auto table = std::make_unique<KRV_CRcBMStVar>(nullptr, 2, AcGePoint3d(4, 5, 6));
         table->setBarMarkId(parent);
         const auto column = [](Adesk::Int16 leg, std::initializer_list<double> lengths) {
           KRV_CStVarLeg c(leg, 0.5, 1.5);
           AcArray<double> values;
           for (double v : lengths) values.append(v);
           c.setLeg(values);
           return c;
         };
         table->getColumnsNc() = {column(1, {1.0, 1.1, 1.2}), column(3, {2.0, 2.5, 3.0})};
         table->getNumRowNc(0) = KRV_CStVarNum{5, 2};
         table->getNumRowNc(1) = KRV_CStVarNum{6, 1};
         writeRecord(std::move(table), f);
       }},
      {"laying", &KRV_CCPRMLaying::desc, L"KRV_CCPRMLaying",
       [&](plat::MemoryDxfFiler& f) {
         auto laying = std::make_unique<KRV_CCPRMLaying>(parent, 0, 0.25);
         laying->addVertexAt(0, AcGePoint2d(0, 0));
         laying->addVertexAt(1, AcGePoint2d(10, 0));
         writeRecord(std::move(laying), f);
       }},
      {"laying-line view", &KRV_CRcSLView::desc, L"KRV_CRcSLView",
       [&](plat::MemoryDxfFiler& f) { writeRecord(lineView, f); }},
      {"set-of-bars view", &KRV_CRcSoBView::desc, L"KRV_CRcSoBView",
       [&](plat::MemoryDxfFiler& f) { writeRecord(setOfBars, f); }},
      {"barmark view", &KRV_CRcBMView::desc, L"KRV_CRcBMView",
       [&](plat::MemoryDxfFiler& f) {
         writeRecord(std::unique_ptr<AcDbObject>(newView({AcGePoint2d(0, 0), AcGePoint2d(5, 0)})), f);
       }},
      {"barmark", &KRV_CBarMark::desc, L"KRV_CBarMark",
       [&](plat::MemoryDxfFiler& f) { writeRecord(std::unique_ptr<AcDbObject>(newBarMark(KRV_CNBEnums::kE2, 4)), f); }},
      {"detail frame", &KRV_CCPRMFrame::desc, L"KRV_CCPRMFrame",
       [&](plat::MemoryDxfFiler& f) {
         writeRecord(std::make_unique<KRV_CCPRMFrame>(rectangle(0, 0, 10, 5), L"D1"), f);
       }},
      {"reinforcement style", &KRV_CRcStyle::desc, L"KRV_CRcStyle",
       [&](plat::MemoryDxfFiler& f) { writeRecord(style, f); }},
  };
  using M = Mutation;
  std::vector<Case> cases = {
      // The view part's end marker written twice: read positionally, the
      // single-bar view lost its parent link and its first switch took the
      // laying part's end marker cut to 16 bits.
      {0, {M::kWrittenTwice, 13, 90}, kRefused},
      {0, {M::kLeftOut, 14, 330}, kRefused},
      {0, {M::kWrittenTwice, 19, 90}, kRefused},
      // A length of the column left out, the row count set to 0: the rows'
      // groups were taken for the fields after them.
      {1, {M::kLeftOut, 10, 40}, kRefused},
      {1, {M::kSetTo, 56, 90, 0}, kRefused},
      {1, {M::kSetTo, 7, 90, 0}, kRefused},  // the column count
      // A laying of version -1 was read as version 0, in the layout of
      // records without a line type.
      {2, {M::kSetTo, 1, 90, -1}, kNewer},
  };
  // Every record: its first field after the version written twice or left
  // out, and a version below zero.
  for (std::size_t r = 0; r < records.size(); ++r) {
    cases.push_back({r, {M::kWrittenTwice, 2, 0}, kRefused});
    cases.push_back({r, {M::kLeftOut, 2, 0}, kRefused});
    cases.push_back({r, {M::kSetTo, 1, 90, -1}, kNewer});
  }

  for (const Record& r : records) {
    SCOPED_TRACE(r.name);
    plat::MemoryDxfFiler f(AcDb::kFileFiler, db);
    r.write(f);
    f.rewindFiler();
    std::unique_ptr<AcDbObject> read = freshOf(r);
    ASSERT_EQ(read->dxfInFields(&f), Acad::eOk);
    plat::MemoryDxfFiler again(AcDb::kFileFiler, db);
    ASSERT_EQ(read->dxfOutFields(&again), Acad::eOk);
    EXPECT_EQ(f.filerStatus(), Acad::eOk);
    EXPECT_EQ(ownCodes(again.items(), r.marker), ownCodes(f.items(), r.marker)) << "the record reads whole";
  }

  for (const Case& c : cases) {
    const Record& r = records[c.record];
    SCOPED_TRACE(testing::Message() << r.name << ", mutation " << c.mutation.kind << " at " << c.mutation.offset);
    plat::MemoryDxfFiler f(AcDb::kFileFiler, db);
    r.write(f);
    // Extended data follows the record, as in a drawing: a record read one
    // group short does not run into the end.
    Items items = f.items();
    items.push_back(plat::makeDxfItem(1001, plat::DxfValue::ofString(L"KRV_TAIL")));
    items.push_back(plat::makeDxfItem(1000, plat::DxfValue::ofString(L"tail")));
    const std::size_t at = markerAt(items, r.marker) + c.mutation.offset;
    ASSERT_LT(at, items.size());
    if (c.mutation.code != 0) {
      ASSERT_EQ(items[at].code, c.mutation.code);
    }
    switch (c.mutation.kind) {
    case M::kWrittenTwice: items.insert(items.begin() + static_cast<long>(at), items[at]); break;
    case M::kLeftOut: items.erase(items.begin() + static_cast<long>(at)); break;
    case M::kSetTo: items[at].value.integer = c.mutation.value; break;
    }
    plat::MemoryDxfFiler mutated(AcDb::kFileFiler, db);
    mutated.setItems(items);
    std::unique_ptr<AcDbObject> read = freshOf(r);
    const Acad::ErrorStatus es = read->dxfInFields(&mutated);
    if (c.expect == kNewer) {
      EXPECT_EQ(es, Acad::eMakeMeProxy);
    } else {
      EXPECT_NE(es, Acad::eOk);
      EXPECT_EQ(mutated.filerStatus(), Acad::eDxfReadFailed);
    }
  }
}

// A laying's length switch, which its binary record holds in 32 bits and
// DXF files whole under 290, is read whole.
TEST_F(DxfFieldGroupsTest, ALayingsLengthSwitchBeyondSixteenBitsIsReadWhole)
{
  const AcDbObjectId parent = addPoint();
  KRV_CCPRMLaying laying(parent, 0, 0.25);
  laying.addVertexAt(0, AcGePoint2d(0, 0));
  laying.addVertexAt(1, AcGePoint2d(10, 0));
  laying.setDisplayLength(65536);
  plat::MemoryDxfFiler f;
  ASSERT_EQ(laying.dxfOutFields(&f), Acad::eOk);
  f.rewindFiler();
  KRV_CCPRMLaying read;
  ASSERT_EQ(read.dxfInFields(&f), Acad::eOk);
  EXPECT_EQ(read.getDisplayLength(), 65536);
}
