// The project-database link of elements, the system handle that follows it,
// and unique numbering of model-space entities.
#include "DocTestSupport.h"

#include "dbelement.h"
#include "system.h"
#include "unique_numbering.h"
#include "usesystem.h"

#include "db/dbline.h"
#include "filer/memorydwgfiler.h"

#include <cstring>
#include <map>

namespace {

// A line that carries a project-database link.
class LinkedLine : public AcDbLine, public krv::doc::DatabaseElementBase {
public:
  void setNodDatabaseId(const AcDbObjectId& id, const std::wstring& name) override
  {
    m_id = id;
    m_name = name;
  }
  AcDbObjectId getNodDatabaseId() const override { return m_id; }
  const std::wstring& getNodDatabaseName() const override { return m_name; }
  void appendElementInfo(krv::ElementInfoContext&) const override {}
  // The two static helpers call the link's own filing by its qualified name. The line's geometry
  // is not filed, so the filer holds the link block and nothing else.
  static Acad::ErrorStatus fileOut(const LinkedLine& l, AcDbDwgFiler& f) { return DatabaseElementBase::dwgOutFields(l, f); }
  static Acad::ErrorStatus fileIn(LinkedLine& l, AcDbDwgFiler& f) { return DatabaseElementBase::dwgInFields(l, f); }

  AcDbObjectId m_id;
  std::wstring m_name;
};

class ElementLinkTest : public DocDbTest {
protected:
  // A database named `name` whose record 10/0 gives a system.
  AcDbObjectId makeSystem(const std::wstring& name, int iprob)
  {
    const AcDbObjectId id = makeProjectDatabase(name);
    krv::ztb::NodZtb ztb(db);
    ztb.open(name, krv::ztb::kSharedLocking);
    krv::tagZTB_SYST syst;
    // Clears the whole record first, so each field not set below is written as zero and not as
    // stack garbage.
    std::memset(&syst, 0, sizeof syst);
    syst.iprob = iprob;
    syst.iachs = -3;
    syst.m_tg[3] = syst.m_tg[7] = syst.m_tg[11] = 1.0f;
    ztb.write(10, 0, &syst, sizeof syst, krv::ztb::kFirstRecord);
    return id;
  }

  // Appends the line to model space and closes both objects. The database owns the line from then
  // on, and callers reach it by the returned id.
  AcDbObjectId addLine(AcDbEntity* line)
  {
    AcDbObject* owner = nullptr;
    acdbOpenAcDbObject(owner, db->modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId id;
    AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, line);
    line->close();
    owner->close();
    return id;
  }
};

TEST_F(ElementLinkTest, TheLinkBlockHoldsVersionIdNameAndMark)
{
  LinkedLine line;
  line.m_name = L"VAVAZ";
  plat::MemoryDwgFiler out;
  ASSERT_EQ(LinkedLine::fileOut(line, out), Acad::eOk);
  out.rewind();
  Adesk::UInt32 version = 0, magic = 0;
  AcDbSoftPointerId id;
  AcString name;
  // The reads must keep the order in which the block is written, as each one takes the next item
  // from the filer.
  out.readUInt32(&version);
  out.readSoftPointerId(&id);
  out.readString(name);
  out.readUInt32(&magic);
  EXPECT_EQ(version, 1u);
  EXPECT_EQ(std::wstring(name.constPtr()), L"VAVAZ");
  EXPECT_EQ(magic, 0xF7EB8A3Eu);
  out.rewind();
  LinkedLine back;
  EXPECT_EQ(LinkedLine::fileIn(back, out), Acad::eOk);
  EXPECT_EQ(back.m_name, L"VAVAZ");

  // Version 2 is above the 1 that is written today. The block is refused at its version, so the
  // string behind it never replaces the name already held.
  plat::MemoryDwgFiler newer;
  newer.writeUInt32(2);
  newer.writeString(L"never read");
  newer.rewind();
  LinkedLine refused;
  refused.m_name = L"kept";
  EXPECT_EQ(LinkedLine::fileIn(refused, newer), Acad::eMakeMeProxy);
  EXPECT_EQ(refused.m_name, L"kept");
}

TEST_F(ElementLinkTest, TheHandleFollowsTheLinkBeforeTheLayer)
{
  // The two systems differ only in name and iprob, and the type read through a handle tells them
  // apart: SYSTEM_3 for A with 35, SYSTEM_1 for B with 12.
  const AcDbObjectId a = makeSystem(L"A", 35);
  makeSystem(L"B", 12);
  addLayer(L"123456789B", false);
  auto* linked = new LinkedLine;
  linked->setDatabaseDefaults(db);
  // Both lines lie on the layer that ends in B. The linked one must still give system A, while the
  // plain one has just the layer to go by.
  linked->setLayer(L"123456789B");
  linked->m_id = a;
  linked->m_name = L"A";
  const AcDbObjectId linkedId = addLine(linked);
  auto* plain = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  plain->setDatabaseDefaults(db);
  plain->setLayer(L"123456789B");
  const AcDbObjectId plainId = addLine(plain);

  AcDbEntity* ent = nullptr;
  acdbOpenObject(ent, linkedId, AcDb::kForRead);
  {
    krv::UseSystem system(ent);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->get_type(), krv::SYSTEM_3);
    EXPECT_FALSE(system->editable());
    // Switched through a handle that dies at the end of this block, so the next block shows that
    // the state lives outside the handle.
    system->setEditable(true);
  }
  {
    // The drawing keeps its system: a later handle sees the switch.
    krv::UseSystem system(ent);
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->editable());
  }
  ent->close();
  acdbOpenObject(ent, plainId, AcDb::kForRead);
  {
    krv::UseSystem system(ent);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->get_type(), krv::SYSTEM_1);
    // The switch made on system A has not touched system B.
    EXPECT_FALSE(system->editable());
  }
  ent->close();

  krv::UseSystem none(nullptr);
  // A handle made from no entity may be asked whether it is empty, but taking the system from it
  // throws.
  EXPECT_TRUE(none.empty());
  EXPECT_THROW(none.get(), krv::Exception);
}

TEST_F(ElementLinkTest, NumbersFollowTheHighestCarried)
{
  std::map<AcDbObjectId, int> carried;
  for (int n : {3, 7, 5})
    carried[addPoint()] = n;
  const AcDbObjectId fresh = addPoint();
  // The bucket learns existing numbers through this callback, where none means that the entity
  // carries no number. The map is captured by reference and must stay alive while the callback can
  // be called.
  auto bucket = krv::numbering::NumberingBucket::acquire(db, [&](const AcDbObjectId& id) -> boost::optional<int> {
    const auto it = carried.find(id);
    if (it == carried.end())
      return boost::none;
    return it->second;
  });
  // The highest carried number is 7, so the next is 8; the gaps at 4 and 6 are not filled.
  EXPECT_EQ(bucket->nextFreeNo(), 8);
  EXPECT_EQ(*bucket->getOrCreateNo(fresh), 8);
  // Asking again gives the same 8, since an entity keeps the number it was given.
  EXPECT_EQ(*bucket->getOrCreateNo(fresh), 8);
  // Refused although 20 is free, because this entity already holds 8.
  EXPECT_FALSE(bucket->allocate(fresh, 20));
  const AcDbObjectId other = addPoint();
  EXPECT_TRUE(bucket->allocate(other, 20));
  // Taking 20 moves the next number to 21, and 9 to 19 stay unused.
  EXPECT_EQ(bucket->nextFreeNo(), 21);
  EXPECT_EQ(*bucket->getIdByNo(20), other);
  EXPECT_FALSE(bucket->getIdByNo(4));
}

}  // namespace
