// The links of the reinforcement records take the class they name in both
// formats: a barmark's children, views, radial dimensions and
// variable-length table, a table's barmark and formwork references, a
// bending-shape view's barmark, style and set of bars, a laying-line view's
// style, a laying view's parent and children, a view's additions, an
// addition's view, a mesh field's style and mesh lines, a detail-frame
// laying's frame and a detail frame's layings.
// Views and additions are known to the class tree as polylines, which is
// what a link to one of them takes.
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CAdditionsTestSupport.h"
#include "KRV_CCPRMFrame.h"
#include "KRV_CCPRMFrame2ARX.h"
#include "KRV_CCPRMLaying.h"
#include "KRV_CCPRMLaying2ARX.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcBMStVar.h"
#include "KRV_CRcCoupling.h"
#include "KRV_CRcBMStVarTestSupport.h"

#include "LinkFieldTable.h"

#include "db/dbline.h"

#include <functional>
#include <memory>

namespace {

// What lets the views erase: the companion application.
class ErasingViews : public ViewCompanion {
public:
  Acad::ErrorStatus subErase(KRV_CLayingBase*, Adesk::Boolean) override { return Acad::eOk; }
};

// What lets a detail frame erase.
class ErasingFrames : public KRV_CCPRMFrame2ARX {
public:
  Acad::ErrorStatus decomposeForSave(KRV_CCPRMFrame*, AcDb::AcDbDwgVersion, AcDbObject*& replaceObj, AcDbObjectId&,
                                     Adesk::Boolean&) override
  {
    replaceObj = nullptr;
    return Acad::eOk;
  }
  Acad::ErrorStatus erase(KRV_CCPRMFrame*, Adesk::Boolean) override { return Acad::eOk; }
  Acad::ErrorStatus explode(const KRV_CCPRMFrame*, AcDbVoidPtrArray&) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus transformBy(KRV_CCPRMFrame*, const AcGeMatrix3d&) override { return Acad::eOk; }
  Acad::ErrorStatus getGripPoints(const KRV_CCPRMFrame*, AcDbGripDataPtrArray&, double, int, const AcGeVector3d&,
                                  int) override
  {
    return Acad::eOk;
  }
  Acad::ErrorStatus moveGripPointsAt(KRV_CCPRMFrame*, const AcArray<int>&, const AcGeVector3d&, int) override
  {
    return Acad::eOk;
  }
};

// What lets a detail-frame laying erase.
class ErasingLayings : public KRV_CCPRMLaying2ARX {
public:
  Acad::ErrorStatus decomposeForSave(KRV_CCPRMLaying*, AcDb::AcDbDwgVersion, AcDbObject*& replaceObj, AcDbObjectId&,
                                     Adesk::Boolean&) override
  {
    replaceObj = nullptr;
    return Acad::eOk;
  }
  Acad::ErrorStatus erase(KRV_CCPRMLaying*, Adesk::Boolean) override { return Acad::eOk; }
  Acad::ErrorStatus explode(const KRV_CCPRMLaying*, AcDbVoidPtrArray&) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus transformBy(KRV_CCPRMLaying*, const AcGeMatrix3d&) override { return Acad::eOk; }
  Acad::ErrorStatus getGripPoints(const KRV_CCPRMLaying*, AcDbGripDataPtrArray&, double, int, const AcGeVector3d&,
                                  int) override
  {
    return Acad::eOk;
  }
  Acad::ErrorStatus moveGripPointsAt(KRV_CCPRMLaying*, const AcArray<int>&, const AcGeVector3d&, int) override
  {
    return Acad::eOk;
  }
  Acad::ErrorStatus audit(KRV_CCPRMLaying*, AcDbAuditInfo*) override { return Acad::eOk; }
};

class ReinforcementLinksTest : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    LayingViewDbTest::SetUp();
    tables = std::make_unique<ClassScope<KRV_CRcBMStVar, KRV_CRcCoupling, KRV_CAcMeshField, KRV_CMeshStyle, KRV_CCPRMFrame, KRV_CCPRMLaying>>();
    KRV_CAdditions::setProtExt(&additionExt);
    KRV_CCPRMFrame::setProtExt(&frames);
    KRV_CCPRMLaying::setProtExt(&layings);
    KRV_CBarMark::setProtExt(&barMarks);
    KRV_CViewObject::setProtExt(&views);
    KRV_CRcBMStVar::setProtExt(&tableExt);
  }
  void TearDown() override
  {
    KRV_CRcBMStVar::setProtExt(nullptr);
    KRV_CAdditions::setProtExt(nullptr);
    KRV_CCPRMFrame::setProtExt(nullptr);
    KRV_CCPRMLaying::setProtExt(nullptr);
    LayingViewDbTest::TearDown();
    tables.reset();
  }

public:
  // Each holder is made so that nothing else names what its field names:
  // a bar object left without what it shows erases itself once saved, and
  // the links to it would then name an erased object.
  // Saved without proxy graphics: making them draws the objects.
  void noProxyGraphics(AcDbDatabase& drawing) { drawing.setSaveproxygraphics(0); }

  AcDbObjectId addBarMark(KRV_CRcBMStVar* table = nullptr)
  {
    KRV_CExGeoAdds geo;
    auto* barMark = new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"note", 0,
                                     KRV_CNBEnums::kNoBlock, table, 1.0, 2.0);
    barMark->getLabelNc() = L"7";
    return append(barMark);
  }
  AcDbObjectId addView(AcDbObjectId barMark, const std::function<void(KRV_CRcBMView&)>& edit = {})
  {
    KRV_CRcBMView* view = newView({{0, 0}, {1, 0}}, KRV_CViewObject::kOrig_BM);
    view->setBarMarkId(barMark);
    if (edit) edit(*view);
    return append(view);
  }
  void listView(AcDbObjectId barMark, AcDbObjectId view)
  {
    KRV_CBarMark* opened = openObj<KRV_CBarMark>(barMark);
    opened->getViewIdsNc().append(view);
    opened->close();
  }
  // A barmark with a view of its own; edit has it before it is closed.
  AcDbObjectId addShownBarMark(const std::function<void(KRV_CBarMark&)>& edit = {}, KRV_CRcBMStVar* table = nullptr)
  {
    const AcDbObjectId barMark = addBarMark(table);
    listView(barMark, addView(barMark));
    KRV_CBarMark* opened = openObj<KRV_CBarMark>(barMark);
    if (edit) edit(*opened);
    opened->close();
    return barMark;
  }
  // A barmark whose table names it back.
  AcDbObjectId addBarMarkWithTable()
  {
    const AcDbObjectId tableId = append(new KRV_CRcBMStVar(nullptr, 1, AcGePoint3d::kOrigin));
    KRV_CRcBMStVar* table = openObj<KRV_CRcBMStVar>(tableId);
    const AcDbObjectId barMark = addShownBarMark({}, table);
    table->setBarMarkId(barMark);
    table->close();
    return barMark;
  }
  // A table naming a barmark that does not name it.
  AcDbObjectId addTable()
  {
    const AcDbObjectId barMark = addShownBarMark();
    auto* table = new KRV_CRcBMStVar(nullptr, 1, AcGePoint3d::kOrigin);
    table->setBarMarkId(barMark);
    return append(table);
  }
  // A table naming a barmark, with a column whose formwork references name
  // three lines.
  AcDbObjectId addFormworkTable()
  {
    const AcDbObjectId barMark = addShownBarMark();
    auto* table = new KRV_CRcBMStVar(nullptr, 1, AcGePoint3d::kOrigin);
    table->setBarMarkId(barMark);
    KRV_CStVarFW formwork;
    for (int i = 0; i < 3; ++i)
      formwork.m_RefId[i] = append(new AcDbLine(AcGePoint3d(0, i, 0), AcGePoint3d(1, i, 0)));
    KRV_CStVarLeg column(0, 1.0, 2.0);
    column.setStVarFW(formwork);
    table->getColumnsNc().push_back(column);
    return append(table);
  }
  // A view with a barmark that lists another view, a style, a set of bars
  // of no tree and an addition.
  AcDbObjectId addLinkedView()
  {
    const AcDbObjectId barMark = addShownBarMark();
    const AcDbObjectId style = bmviewtest::addRcStyle(db);
    auto* sob = new KRV_CRcSoBView(KRV_CViewObject::kOrig_SoB, AcGePoint3d(0, 0, 0));
    const AcDbObjectId sobId = append(sob);
    const AcDbObjectId addition = append(new AcDbPolyline());
    return addView(barMark, [&](KRV_CRcBMView& view) {
      view.setRcStyleId(style);
      view.setSetOfBarId(sobId);
      view.getAdditionsIdListNc().append(addition);
    });
  }
  // A mesh field of the drawing's standard mesh style, with a mesh line.
  AcDbObjectId addMeshField()
  {
    init_MeshStyle(db);
    auto* field = new KRV_CAcMeshField;
    field->setMeshStyle(get_MeshStyleObj(L"STANDARD", db, nullptr));
    field->getMPOSMeshlinesNc().push_back(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    return append(field);
  }
  // A laying of a detail frame.
  AcDbObjectId addFrameLaying()
  {
    AcDbPolyline outline;
    for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(4, 3), AcGePoint2d(0, 3)})
      outline.addVertexAt(outline.numVerts(), p);
    outline.setClosed(true);
    return append(new KRV_CCPRMLaying(append(new KRV_CCPRMFrame(outline, L"D1")), 1, 0.0));
  }
  // A barmark with a view of its own and a radial dimension.
  AcDbObjectId addDimensionedBarMark()
  {
    const AcDbObjectId dimension = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
    return addShownBarMark([&](KRV_CBarMark& barMark) { barMark.getDimDataNc().m_DimIds.append(dimension); });
  }
  // A detail frame listing its laying.
  AcDbObjectId addFrameWithLaying()
  {
    const AcDbObjectId laying = addFrameLaying();
    KRV_CCPRMLaying* opened = openObj<KRV_CCPRMLaying>(laying);
    const AcDbObjectId frame = opened->getFrameId();
    opened->close();
    KRV_CCPRMFrame* listing = openObj<KRV_CCPRMFrame>(frame);
    listing->getAddedCPRMLayingsNc().insert(laying);
    listing->close();
    return frame;
  }
  // A coupling box on a polyline, the class a view is known by.
  AcDbObjectId addAddition() { return append(new KRV_CRcCoupling(append(new AcDbPolyline()), 0)); }
  // A laying-line view with a style, below a barmark, with a set of bars.
  AcDbObjectId addStyledLine()
  {
    const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV1, addShownBarMark());
    addSingleBar(addSetOfBars(line));
    KRV_CRcSLView* view = openView<KRV_CRcSLView>(line);
    view->setRcStyleId(bmviewtest::addRcStyle(db));
    view->close();
    return line;
  }
  // A set of bars below a laying-line view, with a single bar.
  AcDbObjectId addSetOfBarsTree()
  {
    const AcDbObjectId sob = addSetOfBars(addLineView(KRV_CRcEnums::kLT_BV1, addShownBarMark()));
    addSingleBar(sob);
    return sob;
  }

  std::unique_ptr<ClassScope<KRV_CRcBMStVar, KRV_CRcCoupling, KRV_CAcMeshField, KRV_CMeshStyle, KRV_CCPRMFrame, KRV_CCPRMLaying>> tables;
  RecordingAdditionExt additionExt;
  ErasingFrames frames;
  ErasingLayings layings;
  BarMarkBridge barMarks;
  ErasingViews views;
  RecordingStVarExt tableExt;
};

template <class T>
T* as(AcDbObject& o)
{
  return dynamic_cast<T*>(&o);
}

AcDbObjectId first(const AcArray<AcDbObjectId>& ids) { return ids.isEmpty() ? AcDbObjectId() : ids[0]; }

}  // namespace

TEST_F(ReinforcementLinksTest, EveryLinkOfTheRecordsTakesTheClassItNamesInBothFormats)
{
  const auto made = [this](AcDbObjectId (ReinforcementLinksTest::*make)()) {
    return [this, make](AcDbDatabase& d) {
      noProxyGraphics(d);
      return (this->*make)();
    };
  };
  // A barmark with a laying-line view as child and, before it, a view that
  // keeps it shown.
  const auto withChild = [this](AcDbDatabase& d) {
    noProxyGraphics(d);
    const AcDbObjectId barMark = addShownBarMark();
    const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV1, barMark);
    KRV_CBarMark* opened = openObj<KRV_CBarMark>(barMark);
    opened->getChildIdsNc().append(line);
    opened->close();
    return barMark;
  };
  // A barmark whose first view keeps it shown and whose second is the
  // field's (a binary record leaves a view that names nothing out).
  const auto withViews = [this](AcDbDatabase& d) {
    noProxyGraphics(d);
    const AcDbObjectId barMark = addBarMark();
    listView(barMark, addView(barMark));
    listView(barMark, addView(barMark));
    return barMark;
  };
  const auto bm = [](AcDbObject& o) { return as<KRV_CRcBMView>(o); };
  const auto barMark = [](AcDbObject& o) { return as<KRV_CBarMark>(o); };
  const auto laying = [](AcDbObject& o) { return as<KRV_CLayingBase>(o); };
  const linkfields::Field fields[] = {
      {"a barmark's child", withChild,
       [&](AcDbObject& o) { return barMark(o) ? first(barMark(o)->getChildIds()) : AcDbObjectId(); }},
      {"a barmark's view", withViews,
       [&](AcDbObject& o) {
         return barMark(o) && barMark(o)->getViewIds().length() > 1 ? barMark(o)->getViewIds()[1] : AcDbObjectId();
       }},
      {"a barmark's variable-length table", made(&ReinforcementLinksTest::addBarMarkWithTable),
       [&](AcDbObject& o) { return barMark(o) ? barMark(o)->getStVarId() : AcDbObjectId(); }},
      {"a barmark's radial dimension", made(&ReinforcementLinksTest::addDimensionedBarMark),
       [&](AcDbObject& o) { return barMark(o) ? first(barMark(o)->getDimData().m_DimIds) : AcDbObjectId(); }},
      {"a variable-length table's barmark", made(&ReinforcementLinksTest::addTable),
       [](AcDbObject& o) { return as<KRV_CRcBMStVar>(o) ? as<KRV_CRcBMStVar>(o)->getBarMarkId() : AcDbObjectId(); }},
      {"a variable-length table's formwork reference", made(&ReinforcementLinksTest::addFormworkTable),
       [](AcDbObject& o) {
         auto* table = as<KRV_CRcBMStVar>(o);
         return table && !table->getColumns().empty() ? table->getColumns().front().getStVarFW().m_RefId[0]
                                                      : AcDbObjectId();
       }},
      {"a bending-shape view's barmark", made(&ReinforcementLinksTest::addLinkedView),
       [&](AcDbObject& o) { return bm(o) ? bm(o)->getBarMarkId() : AcDbObjectId(); }},
      {"a bending-shape view's style", made(&ReinforcementLinksTest::addLinkedView),
       [&](AcDbObject& o) { return bm(o) ? bm(o)->getRcStyleId() : AcDbObjectId(); }},
      {"a bending-shape view's set of bars", made(&ReinforcementLinksTest::addLinkedView),
       [&](AcDbObject& o) { return bm(o) ? bm(o)->getSetOfBarId() : AcDbObjectId(); }},
      {"a view's addition", made(&ReinforcementLinksTest::addLinkedView),
       [&](AcDbObject& o) { return bm(o) ? first(bm(o)->getAdditionsIdList()) : AcDbObjectId(); }},
      {"an addition's view", made(&ReinforcementLinksTest::addAddition),
       [](AcDbObject& o) { return as<KRV_CAdditions>(o) ? as<KRV_CAdditions>(o)->getViewObjId() : AcDbObjectId(); }},
      {"a mesh field's style", made(&ReinforcementLinksTest::addMeshField),
       [](AcDbObject& o) { return as<KRV_CAcMeshField>(o) ? as<KRV_CAcMeshField>(o)->getMeshStyleId() : AcDbObjectId(); }},
      {"a mesh field's mesh line", made(&ReinforcementLinksTest::addMeshField),
       [](AcDbObject& o) {
         auto* field = as<KRV_CAcMeshField>(o);
         return field && !field->getMPOSMeshlinesNc().empty() ? field->getMPOSMeshlinesNc().front() : AcDbObjectId();
       }},
      {"a detail-frame laying's frame", made(&ReinforcementLinksTest::addFrameLaying),
       [](AcDbObject& o) { return as<KRV_CCPRMLaying>(o) ? as<KRV_CCPRMLaying>(o)->getFrameId() : AcDbObjectId(); }},
      {"a detail frame's laying", made(&ReinforcementLinksTest::addFrameWithLaying),
       [](AcDbObject& o) {
         auto* frame = as<KRV_CCPRMFrame>(o);
         return frame && !frame->getAddedCPRMLayings().empty() ? *frame->getAddedCPRMLayings().begin() : AcDbObjectId();
       }},
      {"a laying-line view's style", made(&ReinforcementLinksTest::addStyledLine),
       [](AcDbObject& o) { return as<KRV_CRcSLView>(o) ? as<KRV_CRcSLView>(o)->getRcStyleId() : AcDbObjectId(); }},
      {"a laying view's parent", made(&ReinforcementLinksTest::addSetOfBarsTree),
       [&](AcDbObject& o) { return laying(o) ? laying(o)->getParentId() : AcDbObjectId(); }},
      {"a laying view's child", made(&ReinforcementLinksTest::addSetOfBarsTree),
       [&](AcDbObject& o) { return laying(o) ? first(laying(o)->getChildIdList()) : AcDbObjectId(); }},
  };
  linkfields::expectEveryField(fields, db, [] { return new AcDbDatabase(true, true); });
}

// A barmark's view named at what a view is not leaves the list once the
// drawing is read, as the saves of the drawing leave a null view out in
// both formats: a save in one format changes nothing the other then
// writes, and the drawing read and the copies of both hold the live view
// alone.
TEST_F(ReinforcementLinksTest, AViewLinkLeftNullIsLeftOutOfEverySave)
{
  using drawingcopies::Format;
  noProxyGraphics(*db);
  const AcDbObjectId barMark = addBarMark();
  const AcDbObjectId shown = addView(barMark);
  listView(barMark, shown);
  listView(barMark, addView(barMark));
  linkfields::Field field{"a barmark's view", {}, [](AcDbObject& o) {
                            auto* mark = as<KRV_CBarMark>(o);
                            return mark && mark->getViewIds().length() > 1 ? mark->getViewIds()[1] : AcDbObjectId();
                          }};
  ASSERT_TRUE(linkfields::relink(field, barMark, db->namedObjectsDictionaryId()));
  const auto views = [&](AcDbDatabase& in) {
    KRV_CBarMark* mark = nullptr;
    std::vector<AcDbObjectId> live;
    EXPECT_EQ(acdbOpenObject(mark, drawingcopies::idIn(in, barMark), AcDb::kForRead), Acad::eOk);
    if (!mark) return live;
    for (const AcDbObjectId& id : mark->getViewIds()) live.push_back(id);
    mark->close();
    return live;
  };
  for (const Format format : drawingcopies::kFormats) {
    SCOPED_TRACE(drawingcopies::formatName(format));
    auto read = linkfields::readBack(*db, format);
    EXPECT_EQ(views(*read), std::vector<AcDbObjectId>{drawingcopies::idIn(*read, shown)});
    // The barmark's DXF record, saved before and after a binary save.
    const auto record = [&]() {
      std::string text;
      EXPECT_EQ(plat::writeDxf(read.get(), text), Acad::eOk);
      const std::size_t at = text.find("\n  5\n" + linkfields::hexOf(barMark) + "\n");
      return at == std::string::npos ? std::string() : text.substr(at, text.find("\n  0\n", at) - at);
    };
    const std::string before = record();
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(read.get(), bytes), Acad::eOk);
    EXPECT_EQ(before, record());
    for (const Format again : drawingcopies::kFormats) {
      auto copy = linkfields::readBack(*read, again);
      EXPECT_EQ(views(*copy), std::vector<AcDbObjectId>{drawingcopies::idIn(*copy, shown)})
          << "reopened from " << drawingcopies::formatName(again);
    }
  }
}

// A barmark's radial dimension whose link the reading mends to none: a binary
// reading leaves out a null id, so it leaves that one out as well and a
// second binary trip reads what the first did; DXF keeps null ids, the
// mended one too, in its place. It names the named-object dictionary or,
// in binary, an erased entity.
TEST_F(ReinforcementLinksTest, ARadialDimensionMendedToNoneIsReadAsANullIdIsInEachFormat)
{
  using drawingcopies::Format;
  const auto ids = [](AcDbDatabase& in, AcDbObjectId barMark) {
    std::vector<AcDbObjectId> held;
    KRV_CBarMark* mark = nullptr;
    EXPECT_EQ(acdbOpenObject(mark, drawingcopies::idIn(in, barMark), AcDb::kForRead), Acad::eOk);
    if (!mark) return held;
    const AcArray<AcDbObjectId>& dims = mark->getDimData().m_DimIds;
    for (int i = 0; i < dims.length(); ++i) held.push_back(dims[i]);
    mark->close();
    return held;
  };
  for (const bool erased : {false, true}) {
    for (const Format format : drawingcopies::kFormats) {
      if (erased && format == Format::kDxf) continue;
      SCOPED_TRACE(std::string(erased ? "an erased entity, " : "the named-object dictionary, ") +
                   drawingcopies::formatName(format));
      noProxyGraphics(*db);
      const AcDbObjectId gone = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
      const AcDbObjectId kept = append(new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0)));
      const AcDbObjectId barMark = addShownBarMark([&](KRV_CBarMark& mark) {
        mark.getDimDataNc().m_DimIds.append(gone);
        mark.getDimDataNc().m_DimIds.append(kept);
      });
      if (erased) {
        ASSERT_TRUE(linkfields::erase(gone));
      } else {
        linkfields::Field field{"a barmark's radial dimension", {}, [](AcDbObject& o) {
                                  auto* mark = as<KRV_CBarMark>(o);
                                  return mark ? first(mark->getDimData().m_DimIds) : AcDbObjectId();
                                }};
        ASSERT_TRUE(linkfields::relink(field, barMark, db->namedObjectsDictionaryId()));
      }
      auto read = linkfields::readBack(*db, format);
      const AcDbObjectId keptRead = drawingcopies::idIn(*read, kept);
      const std::vector<AcDbObjectId> expected =
          format == Format::kBinary ? std::vector<AcDbObjectId>{keptRead}
                                    : std::vector<AcDbObjectId>{AcDbObjectId(), keptRead};
      EXPECT_EQ(ids(*read, barMark), expected);
      auto again = linkfields::readBack(*read, format);
      std::vector<AcDbObjectId> expectedAgain;
      for (const AcDbObjectId& id : expected)
        expectedAgain.push_back(id.isNull() ? id : drawingcopies::idIn(*again, kept));
      EXPECT_EQ(ids(*again, barMark), expectedAgain) << "a second trip";
    }
  }
}
