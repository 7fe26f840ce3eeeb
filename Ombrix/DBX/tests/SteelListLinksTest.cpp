// The links of a steel list's records take the class they name: its carpet
// in both formats, its text style (which DXF does not file) in binary.
#include "CarpetTestSupport.h"
#include "LinkFieldTable.h"

#include "KRV_COMBRIX_SteelList.h"

#include "db/dbsymtb.h"
#include "filer/memorydwgfiler.h"

#include <vector>

namespace {

// The last hard pointer a record files: the steel list's text style.
class LastHardPointer : public plat::MemoryDwgFiler {
public:
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override
  {
    last = id;
    return MemoryDwgFiler::writeHardPointerId(id);
  }
  AcDbObjectId last;
};

AcDbObjectId textStyleOf(AcDbObject& object)
{
  LastHardPointer filer;
  object.dwgOutFields(&filer);
  return filer.last;
}

}  // namespace

TEST_F(CarpetTest, EveryLinkOfASteelListTakesTheClassItNames)
{
  const auto made = [this](AcDbDatabase& drawing) {
    KRV_COMBRIX_Carpet* carpet = carpettest::makeCarpet(4.0, 6.0);
    const AcDbObjectId carpetId = addToModelSpace(carpet);
    carpet->close();
    AcDbTextStyleTable* styles = nullptr;
    EXPECT_EQ(drawing.getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
    auto* style = new AcDbTextStyleTableRecord();
    style->setName(L"KRV_LIST");
    AcDbObjectId styleId;
    EXPECT_EQ(styles->add(styleId, style), Acad::eOk);
    style->close();
    styles->close();
    auto* list = new KRV_COMBRIX_SteelList(carpetId, AcGeMatrix3d::kIdentity, styleId, 2.5, 1.0, 0.0, 1000.0, 180.0);
    const AcDbObjectId id = addToModelSpace(list);
    list->close();
    return id;
  };
  const auto list = [](AcDbObject& o) { return KRV_COMBRIX_SteelList::cast(&o); };
  const linkfields::Field fields[] = {
      {"a steel list's carpet", made, [&](AcDbObject& o) { return list(o) ? list(o)->carpetId() : AcDbObjectId(); }},
      {"a steel list's text style", made,
       [&](AcDbObject& o) { return list(o) ? textStyleOf(o) : AcDbObjectId(); }, [](AcDbDatabase& d) { return linkfields::recordOf(d.textStyleTableId(), L"Standard"); }, true},
  };
  linkfields::expectEveryField(fields, db, [] { return new AcDbDatabase(true, true); });
}
