// The DWG and DXF records of the line element and of the truss and cable
// behind it, with their version history.
#include "LineElementTestSupport.h"

#include "filer/memorydxffiler.h"

#include <vector>

namespace {

class LineFiling : public LineDbTest {
protected:
  // An element in group 4 between two nodes, section 70000, with one load.
  template <class T>
  AcDbObjectId filedElement(AcDbObjectId& load)
  {
    const AcDbObjectId id = addElement<T>(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0));
    load = addPoint();
    Opened<T> e(id, AcDb::kForWrite);
    e->setGroupNumber(4);
    e->setCrossSectionIndex(70000);
    e->setPrestressForce(-12.5);
    e->addElementLoad(load);
    return id;
  }
};

using plat::ItemTag;

// Exposes the host's entity part and the line element's own writers.
template <class T>
struct Probe : T {
  using KRV_CQuilmarLinear::linearDwgOut;
  using KRV_CQuilmarLinear::linearDxfOut;
};

template <class T>
std::size_t entityItems()
{
  Probe<T> probe;
  plat::MemoryDwgFiler filer;
  probe.AcDbEntity::dwgOutFields(&filer);
  return filer.stream().itemCount();
}

std::vector<ItemTag> tagsFrom(plat::MemoryDwgFiler& filer, std::size_t first)
{
  std::vector<ItemTag> tags;
  ItemTag tag;
  for (std::size_t i = first; filer.stream().seek(i) && filer.stream().peekTag(tag); ++i) tags.push_back(tag);
  return tags;
}

}  // namespace

TEST_F(LineFiling, DwgRecordHoldsTheLinePartThenTheRodPart)
{
  AcDbObjectId load;
  const AcDbObjectId id = filedElement<KRV_CQuilmarTruss>(load);
  Opened<KRV_CQuilmarTruss> truss(id, AcDb::kForWrite);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(truss->dwgOutFields(&filer), Acad::eOk);
  const std::vector<ItemTag> expected = {ItemTag::UInt32,        ItemTag::UInt32,        ItemTag::Int16,
                                         ItemTag::HardPointerId, ItemTag::HardPointerId, ItemTag::Int32,
                                         ItemTag::SoftPointerId, ItemTag::BChunk,        ItemTag::UInt16,
                                         ItemTag::UInt32,        ItemTag::Double,        ItemTag::BChunk};
  const std::size_t first = entityItems<KRV_CQuilmarTruss>();
  EXPECT_EQ(tagsFrom(filer, first), expected);

  filer.rewind();
  KRV_CQuilmarTruss read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
  EXPECT_EQ(read.getNumber(), truss->getNumber());
  EXPECT_EQ(read.getGroupNumber(), 4);
  EXPECT_EQ(read.getStartNodeId(), truss->getStartNodeId());
  EXPECT_EQ(read.getEndNodeId(), truss->getEndNodeId());
  EXPECT_EQ(read.getCrossSectionIndex(), 70000u);
  EXPECT_EQ(read.getPrestressForce(), -12.5);
  EXPECT_EQ(read.getElementLoadsRef().count(load), 1u);
  // Reading registers nothing at the nodes.
  EXPECT_EQ(membersOf(read.getStartNodeId()), KRV_CWzqNode::ConMembers{id});
}

// A line part of version 2 is refused, and the truss and cable behind it
// answer 301 at once, standing right behind that version.
TEST_F(LineFiling, NewerLinePartRefusesTheWholeRecord)
{
  auto check = [&](auto&& element) {
    using T = std::decay_t<decltype(element)>;
    SCOPED_TRACE(plat::toUtf8(T::desc()->name()));
    Probe<T> probe;
    const std::size_t versionItem = entityItems<T>();
    plat::MemoryDwgFiler patched;
    probe.AcDbEntity::dwgOutFields(&patched);
    patched.writeUInt32(2);
    patched.writeUInt32(9);
    patched.rewind();
    element.setCrossSectionIndex(5);
    EXPECT_EQ(element.dwgInFields(&patched), Acad::eMakeMeProxy);
    EXPECT_EQ(patched.stream().position(), versionItem + 1);
    EXPECT_EQ(element.getNumber(), 0u);
    EXPECT_EQ(element.getCrossSectionIndex(), 5u);
  };
  check(KRV_CQuilmarTruss());
  check(KRV_CQuilmarCable());
}

TEST_F(LineFiling, DxfRecordGroupsAndTheirReading)
{
  AcDbObjectId load;
  const AcDbObjectId id = filedElement<KRV_CQuilmarCable>(load);
  Opened<KRV_CQuilmarCable> cable(id, AcDb::kForWrite);
  plat::MemoryDxfFiler filer;
  ASSERT_EQ(cable->dxfOutFields(&filer), Acad::eOk);
  std::vector<plat::DxfItem> items = filer.items();
  std::size_t marker = 0;
  while (marker < items.size() && items[marker].value.string != L"KRV_CQUILMARLINEAR") ++marker;
  ASSERT_LT(marker, items.size());
  const std::vector<std::int16_t> codes = {100, 90, 90, 70, 340, 340, 70, 330, 310, 100, 90, 90, 40, 310};
  std::vector<std::int16_t> written;
  for (std::size_t i = marker; i < items.size(); ++i) written.push_back(items[i].code);
  EXPECT_EQ(written, codes);
  EXPECT_EQ(items[marker + 1].value.integer, 1);
  EXPECT_EQ(items[marker + 2].value.integer, 0);
  EXPECT_EQ(items[marker + 3].value.integer, 4);
  EXPECT_EQ(items[marker + 9].value.string, L"KRV_CQUILMARCABLE");
  EXPECT_EQ(items[marker + 11].value.integer, 70000);
  EXPECT_EQ(items[marker + 12].value.coords[0], -12.5);

  // A number beyond 16 bits reads back whole.
  items[marker + 2].value = plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 70000);
  plat::MemoryDxfFiler numbered;
  numbered.setItems(items);
  KRV_CQuilmarCable read;
  ASSERT_EQ(read.dxfInFields(&numbered), Acad::eOk);
  EXPECT_EQ(read.getNumber(), 70000u);
  EXPECT_EQ(read.getGroupNumber(), 4);
  EXPECT_EQ(read.getEndNodeId(), cable->getEndNodeId());
  EXPECT_EQ(read.getCrossSectionIndex(), 70000u);
  EXPECT_EQ(read.getPrestressForce(), -12.5);
  EXPECT_EQ(read.getElementLoadsRef().count(load), 1u);

  struct Case {
    const char* name;
    std::size_t item;
    plat::DxfValue value;
    Acad::ErrorStatus status;
  };
  const std::vector<Case> cases = {
      {"line marker", marker, plat::DxfValue::ofString(L"OTHER"), Acad::eBadDxfSequence},
      {"cable marker", marker + 9, plat::DxfValue::ofString(L"KRV_CQUILMARTRUSS"), Acad::eBadDxfSequence},
      {"line version 2", marker + 1, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 2), Acad::eMakeMeProxy},
      {"cable version 2", marker + 10, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 2), Acad::eMakeMeProxy},
      {"cable version -1", marker + 10, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, -1), Acad::eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<plat::DxfItem> changed = items;
    changed[c.item].value = c.value;
    plat::MemoryDxfFiler other;
    other.setItems(changed);
    KRV_CQuilmarCable target;
    EXPECT_EQ(target.dxfInFields(&other), c.status);
  }
}

// The truss takes its DXF version as unsigned: a negative one is refused.
TEST_F(LineFiling, TrussRefusesANegativeDxfVersion)
{
  KRV_CQuilmarTruss truss;
  truss.setCrossSectionIndex(3);
  plat::MemoryDxfFiler filer;
  ASSERT_EQ(truss.dxfOutFields(&filer), Acad::eOk);
  std::vector<plat::DxfItem> items = filer.items();
  std::size_t marker = 0;
  while (marker < items.size() && items[marker].value.string != L"KRV_CQUILMARTRUSS") ++marker;
  ASSERT_LT(marker + 1, items.size());
  items[marker + 1].value = plat::DxfValue::ofInteger(plat::DxfValueType::Int32, -1);
  plat::MemoryDxfFiler other;
  other.setItems(items);
  KRV_CQuilmarTruss target;
  EXPECT_EQ(target.dxfInFields(&other), Acad::eMakeMeProxy);
  EXPECT_EQ(target.getCrossSectionIndex(), 1u);
}
