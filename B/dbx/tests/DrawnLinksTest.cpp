// The objects a view's look-ups keep while it is drawn: kept for the draw
// only, per id and erased flag, shared by the draws inside it.
#include "KRV_CRcBaseTestSupport.h"
#include "krvb_drawnlinks.h"
#include "krvb_linkedas.h"
#include "krvlinetypeid.h"

#include "db/dbcircle.h"
#include "db/dbline.h"
#include "db/dbobject.h"
#include "db/dbproxygraphics.h"
#include "db/dbsymtb.h"

namespace {

using krv::reinf::DrawnLinks;

// Makes the keeping visible by counting: the function given to DrawnLinks runs when there is no
// kept answer, so the value of opened tells which look-ups were answered from memory.
class DrawnLinksTest : public RcBaseDbTest {
protected:
  // The object of id through DrawnLinks, counting the openings.
  AcDbObject* look(const AcDbObjectId& id, bool openErased = true)
  {
    return DrawnLinks::object(id, openErased, [&]() -> AcDbObject* {
      ++opened;
      AcDbObject* obj = nullptr;
      if (acdbOpenAcDbObject(obj, id, AcDb::kForRead, openErased) != Acad::eOk) return nullptr;
      // The object is closed again at once, so the pointer handed out is that of a closed object.
      // The tests compare it and do not read through it.
      obj->close();
      return obj;
    });
  }

  int opened = 0;
};

TEST_F(DrawnLinksTest, ADrawOpensEachObjectOnceAndTheNextDrawOpensItAgain)
{
  const AcDbObjectId a = addPoint();
  const AcDbObjectId b = addPoint();
  look(a);
  look(a);
  EXPECT_EQ(opened, 2) << "outside a draw every look-up opens";
  opened = 0;
  AcDbObject* first = nullptr;
  {
    const DrawnLinks draw;
    EXPECT_TRUE(DrawnLinks::active());
    first = look(a);
    EXPECT_EQ(look(a), first);
    look(b);
    // The flag belongs to the key: a is already kept for look-ups that take erased objects, but
    // this one opens it again. The five look-ups in this draw therefore make three openings.
    look(a, false);
    look(b);
    EXPECT_EQ(opened, 3) << "a, b and a for a look-up that leaves erased objects out";
    {
      const DrawnLinks inner;
      look(a);
      look(b);
      EXPECT_EQ(opened, 3) << "a draw inside another shares what it kept";
    }
    look(a);
    EXPECT_EQ(opened, 3) << "the inner draw's end ends nothing";
  }
  EXPECT_FALSE(DrawnLinks::active());
  opened = 0;
  {
    const DrawnLinks draw;
    // The pointer is the same as in the draw before, since the object stayed in memory; the count
    // below shows that it was opened again all the same.
    EXPECT_EQ(look(a), first);
    look(a);
  }
  EXPECT_EQ(opened, 1) << "the next draw opens the object anew";
}

// A null answer is not kept, so two look-ups of the erased point make two openings.
TEST_F(DrawnLinksTest, WhatCannotBeOpenedIsAskedForAgain)
{
  const AcDbObjectId id = addPoint();
  AcDbObject* obj = openForWrite<AcDbObject>(id);
  ASSERT_EQ(obj->erase(), Acad::eOk);
  obj->close();
  const DrawnLinks draw;
  EXPECT_EQ(look(id, false), nullptr);
  EXPECT_EQ(look(id, false), nullptr);
  EXPECT_EQ(opened, 2);
}

TEST_F(DrawnLinksTest, AnObjectErasedDuringTheDrawIsNotAnsweredForALookUpLeavingErasedOnesOut)
{
  const AcDbObjectId id = addPoint();
  const DrawnLinks draw;
  ASSERT_NE(look(id, false), nullptr);
  AcDbObject* obj = openForWrite<AcDbObject>(id);
  ASSERT_EQ(obj->erase(), Acad::eOk);
  obj->close();
  // The kept object is checked for having been erased since. It is then not answered, and the
  // second opening fails because erased objects are left out.
  EXPECT_EQ(look(id, false), nullptr);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(look(id, true), obj) << "one that takes erased objects still gets it";
}

// The counter goes to 2 outside a draw, to 3 for both look-ups in the draw, and to 4 after it.
TEST_F(DrawnLinksTest, ADrawFindsEachClassByNameOnce)
{
  int found = 0;
  const auto find = [&]() -> const AcRxClass* {
    ++found;
    return AcDbPoint::desc();
  };
  DrawnLinks::namedClass(L"AcDbPoint", find);
  DrawnLinks::namedClass(L"AcDbPoint", find);
  EXPECT_EQ(found, 2);
  {
    const DrawnLinks draw;
    EXPECT_EQ(DrawnLinks::namedClass(L"AcDbPoint", find), AcDbPoint::desc());
    EXPECT_EQ(DrawnLinks::namedClass(L"AcDbPoint", find), AcDbPoint::desc());
    // Another name is a separate entry, and a null class is handed back as it is. This function
    // does not raise the counter.
    EXPECT_EQ(DrawnLinks::namedClass(L"AcDbLine", [] { return static_cast<const AcRxClass*>(nullptr); }), nullptr);
    EXPECT_EQ(found, 3);
  }
  DrawnLinks::namedClass(L"AcDbPoint", find);
  EXPECT_EQ(found, 4) << "classes may change between draws";
}

TEST_F(DrawnLinksTest, ADrawAnswersEachKindByClassAndNameOnce)
{
  int asked = 0;
  // Builds a function with a fixed answer that counts its calls. Asking again with the opposite
  // answer shows whether the first one was kept.
  const auto answer = [&](bool is) {
    return [&asked, is]() {
      ++asked;
      return is;
    };
  };
  const wchar_t* const point = L"AcDbPoint";
  const wchar_t* const line = L"AcDbLine";
  EXPECT_TRUE(DrawnLinks::kindOfNamed(AcDbPoint::desc(), point, answer(true)));
  EXPECT_FALSE(DrawnLinks::kindOfNamed(AcDbPoint::desc(), point, answer(false)));
  EXPECT_EQ(asked, 2);
  {
    // Class and name together form the key. Three pairs are asked, taking the counter from 2 to 5;
    // the second look-up and the one in the inner draw get the kept answer although their
    // functions would say the opposite.
    const DrawnLinks draw;
    EXPECT_TRUE(DrawnLinks::kindOfNamed(AcDbPoint::desc(), point, answer(true)));
    EXPECT_TRUE(DrawnLinks::kindOfNamed(AcDbPoint::desc(), point, answer(false)));
    EXPECT_FALSE(DrawnLinks::kindOfNamed(AcDbLine::desc(), point, answer(false)));
    EXPECT_FALSE(DrawnLinks::kindOfNamed(AcDbPoint::desc(), line, answer(false)));
    {
      const DrawnLinks inner;
      EXPECT_FALSE(DrawnLinks::kindOfNamed(AcDbLine::desc(), point, answer(true)));
    }
    EXPECT_EQ(asked, 5);
  }
  EXPECT_FALSE(DrawnLinks::kindOfNamed(AcDbPoint::desc(), point, answer(false)));
  EXPECT_EQ(asked, 6) << "classes may change between draws";
}

// A linetype or layer record of that name added to the drawing.
template <class Table, class Record>
AcDbObjectId addRecord(AcDbDatabase* db, Acad::ErrorStatus (AcDbDatabase::*table)(Table*&, AcDb::OpenMode),
                       Record* record, const wchar_t* name)
{
  Table* t = nullptr;
  // The member pointer selects the table, so the same steps serve linetypes and layers.
  EXPECT_EQ((db->*table)(t, AcDb::kForWrite), Acad::eOk);
  // The name is set before the record is added, because the table files records by name.
  record->setName(name);
  AcDbObjectId id;
  EXPECT_EQ(t->add(id, record), Acad::eOk);
  // The database owns the record from here on. Record and table are closed so that later look-ups
  // can open them.
  record->close();
  t->close();
  return id;
}

void setLayerLinetype(const AcDbObjectId& layer, const AcDbObjectId& linetype)
{
  AcDbLayerTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, layer, AcDb::kForWrite), Acad::eOk);
  record->setLinetypeObjectId(linetype);
  // Left open for writing, the layer could not be opened by the look-ups that follow.
  record->close();
}

// A draw answers each linetype name, and the linetype of each layer, from
// its first look-up; the next draw looks them up again.
TEST_F(DrawnLinksTest, ADrawKeepsTheLinetypesOfEachNameAndLayerAndTheNextDrawReadsThemAnew)
{
  const AcDbObjectId dashed = addRecord(db, &AcDbDatabase::getLinetypeTable, new AcDbLinetypeTableRecord(), L"DASHED");
  const AcDbObjectId hidden = addRecord(db, &AcDbDatabase::getLinetypeTable, new AcDbLinetypeTableRecord(), L"HIDDEN");
  const AcDbObjectId layerA = addRecord(db, &AcDbDatabase::getLayerTable, new AcDbLayerTableRecord(), L"A");
  const AcDbObjectId layerB = addRecord(db, &AcDbDatabase::getLayerTable, new AcDbLayerTableRecord(), L"B");
  setLayerLinetype(layerA, dashed);
  setLayerLinetype(layerB, hidden);
  AcDbLine onA, onB;
  ASSERT_EQ(onA.setLayer(layerA), Acad::eOk);
  ASSERT_EQ(onB.setLayer(layerB), Acad::eOk);
  const CString byLayer = L"_bylayer";
  {
    const DrawnLinks draw;
    // Names and layers alternate, so an answer kept for the last name or the last layer alone
    // would be wrong at the next line. By layer, the line on A gives DASHED and the one on B gives
    // HIDDEN.
    EXPECT_EQ(krvGetLinetypeId(&onA, L"DASHED"), dashed);
    EXPECT_EQ(krvGetLinetypeId(&onA, L"HIDDEN"), hidden);
    EXPECT_EQ(krvGetLinetypeId(&onA, byLayer), dashed);
    EXPECT_EQ(krvGetLinetypeId(&onB, byLayer), hidden);
    EXPECT_EQ(krvGetLinetypeId(&onA, L"DASHED"), dashed);
    EXPECT_EQ(krvGetLinetypeId(&onB, byLayer), hidden);
  }
  // Changed between two draws: the next one shows the change.
  setLayerLinetype(layerA, hidden);
  {
    AcDbLinetypeTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, dashed, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(record->erase(), Acad::eOk);
    record->close();
  }
  const DrawnLinks draw;
  EXPECT_EQ(krvGetLinetypeId(&onA, byLayer), hidden);
  // A name that is not found falls back to the drawing's current linetype.
  EXPECT_EQ(krvGetLinetypeId(&onA, L"DASHED"), db->celtype()) << "an erased linetype is not found";
}

// The draws of one save's graphics share the objects and linetypes they
// found: each object is opened once for all of them, erased ones still
// left out where asked; the next save, and every draw outside a save, looks
// them up anew.
TEST_F(DrawnLinksTest, TheDrawsOfOneSavesGraphicsShareWhatTheyFoundAndTheNextSaveLooksItUpAnew)
{
  const AcDbObjectId a = addPoint();
  const AcDbObjectId b = addPoint();
  const AcDbObjectId dashed = addRecord(db, &AcDbDatabase::getLinetypeTable, new AcDbLinetypeTableRecord(), L"DASHED");
  AcDbLine line;
  AcDbObject* first = nullptr;
  {
    // While this scope lives, the end of a draw does not discard what it found. The first draw
    // opens a and b, and the second opens nothing.
    const plat::db::ProxyGraphicsSave save(nullptr, nullptr);
    {
      const DrawnLinks draw;
      first = look(a);
      look(b, false);
      EXPECT_EQ(krvGetLinetypeId(&line, L"DASHED"), dashed);
    }
    {
      const DrawnLinks draw;
      EXPECT_EQ(look(a), first);
      look(b, false);
      EXPECT_EQ(krvGetLinetypeId(&line, L"DASHED"), dashed);
    }
    EXPECT_EQ(opened, 2) << "a and b once for both draws";
    // Erased meanwhile (as no save does): left out where asked, still
    // answered where erased objects are taken.
    AcDbObject* obj = openForWrite<AcDbObject>(b);
    ASSERT_EQ(obj->erase(), Acad::eOk);
    obj->close();
    AcDbLinetypeTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, dashed, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(record->erase(), Acad::eOk);
    record->close();
    // Declared after the save, so it ends before it.
    const DrawnLinks draw;
    // The kept b is erased by now, so it is opened again in vain, the third opening. Taking erased
    // objects is a key of its own and makes the fourth.
    EXPECT_EQ(look(b, false), nullptr);
    EXPECT_EQ(look(b, true), obj);
    // Unlike objects, kept linetypes are not checked for erasure within a save, so the erased one
    // is still answered.
    EXPECT_EQ(krvGetLinetypeId(&line, L"DASHED"), dashed) << "the tables are read once in a save";
    EXPECT_EQ(opened, 4);
  }
  opened = 0;
  {
    const plat::db::ProxyGraphicsSave save(nullptr, nullptr);
    const DrawnLinks draw;
    EXPECT_EQ(look(a), first);
    EXPECT_EQ(krvGetLinetypeId(&line, L"DASHED"), db->celtype()) << "the next save finds the linetype erased";
  }
  {
    const DrawnLinks draw;
    look(a);
  }
  EXPECT_EQ(opened, 2) << "the next save and a draw outside any open a anew";
}

// The active layout's block is asked once per drawing in a draw, and once
// for all the draws of a save's graphics.
TEST_F(DrawnLinksTest, TheActiveSpaceIsAskedOncePerDrawingInADrawAndInASavesGraphics)
{
  // A second drawing shows that the answer is kept per database and not once for all.
  AcDbDatabase other(true, true);
  int asked = 0;
  const auto space = [&](const AcDbDatabase* of) {
    return DrawnLinks::activeSpace(of, [&asked, of]() {
      ++asked;
      return of->modelSpaceId();
    });
  };
  EXPECT_EQ(space(db), db->modelSpaceId());
  EXPECT_EQ(space(db), db->modelSpaceId());
  EXPECT_EQ(asked, 2) << "outside a draw every time";
  asked = 0;
  {
    const DrawnLinks draw;
    EXPECT_EQ(space(db), db->modelSpaceId());
    EXPECT_EQ(space(&other), other.modelSpaceId());
    EXPECT_EQ(space(db), db->modelSpaceId());
    // The first look-up of each drawing asks, two in all; the third finds the answer for db still
    // kept.
    EXPECT_EQ(asked, 2);
  }
  {
    const DrawnLinks draw;
    space(db);
    EXPECT_EQ(asked, 3) << "the next draw asks anew";
  }
  asked = 0;
  for (int save = 0; save < 2; ++save) {
    const plat::db::ProxyGraphicsSave scope(nullptr, nullptr);
    for (int view = 0; view < 3; ++view) {
      const DrawnLinks draw;
      EXPECT_EQ(space(db), db->modelSpaceId());
    }
  }
  // Six draws in two saves ask twice; without the save around them they would ask six times.
  EXPECT_EQ(asked, 2) << "once in each save";
}

// A linked object is answered as the class asked for whether it is exactly
// of that class or of one below it; another class and no object give null.
TEST(LinkedAs, AnswersAsCastingDoes)
{
  // Declares no runtime class of its own, so it reports that of AcDbLine. Telling it from a plain
  // line therefore takes the C++ type.
  struct MarkedLine : AcDbLine {
    int mark = 7;
  };
  AcDbLine line;
  MarkedLine marked;
  AcDbCircle circle;
  using krv::reinf::linkedAs;
  EXPECT_EQ(linkedAs<AcDbLine>(&line), &line);
  EXPECT_EQ(linkedAs<const AcDbLine>(&line), &line);
  EXPECT_EQ(linkedAs<AcDbCurve>(&line), static_cast<AcDbCurve*>(&line));
  EXPECT_EQ(linkedAs<AcDbLine>(&marked), static_cast<AcDbLine*>(&marked));
  // Reading the member shows that the pointer leads to the derived object.
  EXPECT_EQ(linkedAs<MarkedLine>(&marked)->mark, 7);
  // The plain line has the same runtime class but is no MarkedLine, so the answer must be null.
  EXPECT_EQ(linkedAs<MarkedLine>(&line), nullptr);
  EXPECT_EQ(linkedAs<AcDbLine>(&circle), nullptr);
  EXPECT_EQ(linkedAs<const AcDbCircle>(static_cast<AcDbObject*>(nullptr)), nullptr);
}

}  // namespace
