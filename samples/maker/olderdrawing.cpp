// The older drawing of the sample: laying views with the set lists, sets of
// bars and single bars that described them before, written as the versions
// before record version 200 filed them (the object each one belonged to in
// its base part, then its own values).
//
// The host reads a drawing's objects in the order of their handles, and a
// conversion finds only the objects read before it. So the barmarks and the
// views come first, then the single bars, their sets of bars and the set
// lists: a set of bars then finds its single bars, a set list its sets of
// bars and its barmark. A view names its parent already, as a single bar
// cannot find its set of bars, nor a set of bars its set list, before they
// are read.
#include "olderdrawing.h"

#include "drawingparts.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CSetList.h"
#include "KRV_CSetOfBars.h"
#include "KRV_CSingleBar.h"

#include "db/dbpline.h"
#include "filer/dwgfiler.h"
#include "filer/resbuf.h"

#include <cmath>
#include <string>
#include <vector>

namespace sample {

namespace {

using VO = KRV_CViewObject;

constexpr Adesk::Int32 kClosing = 48664173;
// The record versions of the old objects: older than the base part's
// version 200, which no longer names the object a record belonged to.
constexpr Adesk::Int32 kOldBarsVersion = 100;
constexpr Adesk::Int32 kOldSetListVersion = 112;

void writeReserved(AcDbDwgFiler* f, char* reserved, short length = 1) { f->writeBChunk(ads_binary{length, reserved}); }

// The base part of an old record: the entity, the version, the object it
// belonged to, its children and views, its text, the reserved byte and the
// closing value.
void writeOldBase(AcDbDwgFiler* f, const KRV_CRcBase& object, Adesk::Int32 version, const AcDbObjectId& belongsTo)
{
  object.AcDbEntity::dwgOutFields(f);
  f->writeInt32(version);
  f->writeSoftPointerId(belongsTo);
  const AcArray<AcDbObjectId>& children = object.getChildIds();
  f->writeInt32(children.length());
  f->writeInt32(children.length());
  for (const AcDbObjectId& id : children) f->writeSoftPointerId(id);
  const AcArray<AcDbObjectId>& views = object.getViewIds();
  f->writeInt32(views.length());
  for (const AcDbObjectId& id : views) f->writeSoftPointerId(id);
  f->writeString(L"");
  char reserved = 0;
  writeReserved(f, &reserved);
  f->writeInt32(kClosing);
}

// The old objects as an older version wrote them into a file; they are of
// the module's classes for the file, and no other filer sees their records.
class OlderSingleBar : public KRV_CSingleBar {
public:
  OlderSingleBar(AcDbObjectId setOfBars, Adesk::Int16 bundle) : m_setOfBars(setOfBars), m_bundle(bundle) {}
  AcRxClass* isA() const override { return KRV_CSingleBar::desc(); }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override
  {
    if (f->filerType() != AcDb::kFileFiler) return KRV_CSingleBar::dwgOutFields(f);
    writeOldBase(f, *this, kOldBarsVersion, m_setOfBars);
    f->writeInt16(m_bundle);
    char reserved = 0;
    writeReserved(f, &reserved);
    f->writeInt32(kClosing);
    return f->filerStatus();
  }
  void setSetOfBars(AcDbObjectId id) { m_setOfBars = id; }

private:
  AcDbObjectId m_setOfBars;
  Adesk::Int16 m_bundle;
};

class OlderSetOfBars : public KRV_CSetOfBars {
public:
  OlderSetOfBars(AcDbObjectId setList, double length, double maxDistOfBars)
      : m_setList(setList), m_length(length), m_maxDist(maxDistOfBars)
  {
  }
  AcRxClass* isA() const override { return KRV_CSetOfBars::desc(); }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override
  {
    if (f->filerType() != AcDb::kFileFiler) return KRV_CSetOfBars::dwgOutFields(f);
    writeOldBase(f, *this, kOldBarsVersion, m_setList);
    f->writeDouble(m_length);
    f->writeDouble(m_maxDist);
    double unset = kUnsetFloat;
    writeReserved(f, reinterpret_cast<char*>(&unset), sizeof unset);
    f->writeInt32(kClosing);
    return f->filerStatus();
  }
  void setSetList(AcDbObjectId id) { m_setList = id; }

private:
  AcDbObjectId m_setList;
  double m_length;
  double m_maxDist;
};

// What an old set list held of its laying line.
struct OldLine {
  double diameter;
  int multiplier;
  std::wstring material, label, text;
  int layingType;  // in the old numbering
};

class OlderSetList : public KRV_CSetList {
public:
  OlderSetList(AcDbObjectId barMark, OldLine line) : m_barMark(barMark), m_line(std::move(line)) {}
  AcRxClass* isA() const override { return KRV_CSetList::desc(); }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override
  {
    if (f->filerType() != AcDb::kFileFiler) return KRV_CSetList::dwgOutFields(f);
    writeOldBase(f, *this, kOldSetListVersion, m_barMark);
    f->writeDouble(m_line.diameter);
    f->writeInt32(m_line.multiplier);
    f->writeString(m_line.material.c_str());
    f->writeString(m_line.label.c_str());
    f->writeString(m_line.text.c_str());
    f->writeInt32(m_line.layingType);
    f->writeBoolean(Adesk::kTrue);
    f->writeSoftPointerId(AcDbObjectId::kNull);
    char reserved = 0;
    writeReserved(f, &reserved);
    f->writeInt32(kClosing);
    return f->filerStatus();
  }

private:
  AcDbObjectId m_barMark;
  OldLine m_line;
};

// A set of bars of an old laying: the polyline it spans, its bar spacing
// and the one bar of it drawn in full, laid in bundles of `bundle`.
struct OldSet {
  std::vector<AcGePoint3d> span;
  double spacing;
  std::vector<AcGePoint3d> single;
  Adesk::Int16 bundle;
};

// The laying views of an old laying as such a drawing holds them: the
// laying-line view with none of the set list's values, each set-of-bars
// view with none of its set of bars' values, below the laying-line view,
// and each single-bar view below its set-of-bars view.
struct OldLayingViews {
  AcDbObjectId line;
  std::vector<AcDbObjectId> sets;
  std::vector<AcDbObjectId> singles;
};

OldLayingViews addOldLayingViews(AcDbDatabase* db, const DrawingSetup& setup, const std::vector<AcGePoint3d>& line,
                                 const std::vector<OldSet>& sets)
{
  OldLayingViews views;
  auto* lineView = new KRV_CRcSLView(VO::kOrig_SL, line.front(), 0.0, nullptr, KRV_CNBEnums::kNoBlock);
  setVertices(*lineView, line);
  lineView->setRcStyleId(setup.rcStyle);
  views.line = append(db, lineView);
  for (const OldSet& set : sets) {
    const AcGePoint3d& from = set.span.front();
    const AcGePoint3d& to = set.span.back();
    auto* setView = new KRV_CRcSoBView(VO::kOrig_SoB, from, std::atan2(to.y - from.y, to.x - from.x), 0.0, nullptr, 1,
                                       0, 1, 1, nullptr, KRV_CNBEnums::kNoBlock);
    setVertices(*setView, set.span);
    setView->setRcStyleId(setup.rcStyle);
    setView->setParentIdDBX(views.line);
    views.sets.push_back(append(db, setView));

    auto* singleView = new KRV_CRcSBView(VO::kOrig_SB, set.single.front());
    setVertices(*singleView, set.single);
    singleView->setRcStyleId(setup.rcStyle);
    singleView->setParentIdDBX(views.sets.back());
    views.singles.push_back(append(db, singleView));
  }
  return views;
}

// The old objects of the laying, after all views: the single bars, the sets
// of bars and the set list, each listing its view; the barmark lists the
// set list among its children.
void addOldObjects(AcDbDatabase* db, const PlacedBar& bar, const OldLayingViews& views,
                   const std::vector<OldSet>& sets, const OldLine& line)
{
  std::vector<AcDbObjectId> singles;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    // The set of bars a single bar belonged to is made after it: its id is
    // filled in below.
    auto* single = new OlderSingleBar(AcDbObjectId::kNull, sets[i].bundle);
    single->getViewIdsNc().append(views.singles[i]);
    singles.push_back(append(db, single));
  }
  std::vector<AcDbObjectId> setsOfBars;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const AcGePoint3d& from = sets[i].span.front();
    auto* set = new OlderSetOfBars(AcDbObjectId::kNull, from.distanceTo(sets[i].span.back()), sets[i].spacing);
    set->getViewIdsNc().append(views.sets[i]);
    set->getChildIdsNc().append(singles[i]);
    setsOfBars.push_back(append(db, set));
  }
  auto* list = new OlderSetList(bar.barMark, line);
  list->getViewIdsNc().append(views.line);
  for (const AcDbObjectId& id : setsOfBars) list->getChildIdsNc().append(id);
  const AcDbObjectId listId = append(db, list);

  for (std::size_t i = 0; i < sets.size(); ++i) {
    change<KRV_CSingleBar>(singles[i], [&](KRV_CSingleBar& single) {
      static_cast<OlderSingleBar&>(single).setSetOfBars(setsOfBars[i]);
    });
    change<KRV_CSetOfBars>(setsOfBars[i],
                           [&](KRV_CSetOfBars& set) { static_cast<OlderSetOfBars&>(set).setSetList(listId); });
  }
  change<KRV_CBarMark>(bar.barMark, [&](KRV_CBarMark& barMark) { barMark.getChildIdsNc().append(listId); });
}

}  // namespace

int addOlderLayings(AcDbDatabase* db, const DrawingSetup& setup)
{
  auto* slab = new AcDbPolyline();
  setVertices(*slab, {AcGePoint3d(0, 0, 0), AcGePoint3d(6, 0, 0), AcGePoint3d(6, 5, 0), AcGePoint3d(0, 5, 0)});
  slab->setClosed(Adesk::kTrue);
  append(db, slab);

  // The barmarks and their bending shapes, in the schedule below the slab.
  const Bar straight{KRV_CNBEnums::kA1, 12.0, {AcGePoint3d(0, 0, 0), AcGePoint3d(5.8, 0, 0)}};
  const PlacedBar bottom = addBarMark(db, setup, straight, 1, AcGePoint3d(0, -1.5, 0));
  const Bar hooked{KRV_CNBEnums::kC1, 16.0,
                   {AcGePoint3d(0, 0.4, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(4.6, 0, 0), AcGePoint3d(4.6, 0.4, 0)}};
  const PlacedBar edge = addBarMark(db, setup, hooked, 2, AcGePoint3d(0, -2.5, 0));

  // Bottom bars in two zones, laid with arrows and double shear (old laying
  // type 4); edge bars laid with slashes, in bundles of two.
  const std::vector<OldSet> bottomSets{
      {{AcGePoint3d(0.1, 0.1, 0), AcGePoint3d(0.1, 2.4, 0)}, 0.15, {AcGePoint3d(0.1, 1.2, 0), AcGePoint3d(5.9, 1.2, 0)}, 1},
      {{AcGePoint3d(0.1, 2.6, 0), AcGePoint3d(0.1, 4.9, 0)}, 0.15, {AcGePoint3d(0.1, 3.8, 0), AcGePoint3d(5.9, 3.8, 0)}, 1}};
  const std::vector<OldSet> edgeSets{
      {{AcGePoint3d(0.3, 0.3, 0), AcGePoint3d(5.7, 0.3, 0)}, 0.2, {AcGePoint3d(3.0, 0.1, 0), AcGePoint3d(3.0, 4.9, 0)}, 2}};
  const OldLayingViews bottomViews =
      addOldLayingViews(db, setup, {AcGePoint3d(1.0, 0.1, 0), AcGePoint3d(1.0, 4.9, 0)}, bottomSets);
  const OldLayingViews edgeViews =
      addOldLayingViews(db, setup, {AcGePoint3d(0.3, 0.2, 0), AcGePoint3d(5.7, 0.2, 0)}, edgeSets);

  // The bottom laying's multiplier and its text both stand left of its
  // frame, the multiplier lifted by less than a text's height: as a user
  // does, the multiplier is dragged up clear of the text.
  change<KRV_CRcSLView>(bottomViews.line, [](KRV_CRcSLView& view) {
    view.getTextBlockVecsNc(nullptr).setVector(4, AcGeVector3d(0.0, 0.1, 0.0));
  });
  addOldObjects(db, bottom, bottomViews, bottomSets, {12.0, 2, L"B500B", L"1", L"bottom", 4});
  addOldObjects(db, edge, edgeViews, edgeSets, {16.0, 1, L"B500B", L"2", L"edge", 1});
  // Per laying: the laying-line view and the set list, and per set of bars
  // its view, its single-bar view and both old objects.
  return 2 * 2 + 2 * 2 + static_cast<int>(bottomSets.size() + edgeSets.size()) * 4;
}

}  // namespace sample
