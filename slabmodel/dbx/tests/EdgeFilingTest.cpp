// Structural edge records: DWG and DXF round trips, the decodes of the older
// DWG versions, refused newer versions and counts the record cannot hold.
#include "EdgeTestSupport.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

class EdgeFiling : public EdgeDbTest {
protected:
  // An edge with every member off its default.
  void fill(KRV_CStructEdge& edge)
  {
    edge.SetNr(4);
    edge.CountSet(2);
    edge.SetName(L"Edge name");
    edge.setIBC(5);
    edge.setCoupled(1);
    edge.SetIpaIpe(3, 7);
    edge.SetPropW(5, 12, 3, 1.5, 0.25, 0.125, 0.5, 0.0);
    edge.SetNOSEnd(9);
    edge.defineBeam(3, 9, 2);
    edge.SetIdPt0(pointA);
    edge.SetIdPt1(pointB);
    KRV_CColumnSup below(false);
    below.m_widthX = 0.4;
    below.m_length = 3.5;
    below.m_fixity = 1;
    below.m_material = 2;
    below.m_present = 1;
    edge.setColumnSupports(KRV_CColumnSup(false), below);
    edge.setConstraint(pointB, 11);
    edge.setConstraintSupportCode(0x20);
    edge.setIdPolyline(pointA);
    edge.setEdgeChunk(KRV_StructEdgeChunk{6, 7, 0, 8});
    edge.SetCheckParent(false);
    edge.setKeptValues(21, 22, 2.5, 1);
    T_BEDDING bedding;
    for (int i = 0; i < 9; ++i) bedding.value[i] = i + 0.5;
    edge.setEdgeBedding(bedding);
    AcArray<AcDbObjectId> inner;
    inner.append(pointA);
    inner.append(pointB);
    inner.append(pointA);
    edge.setIdInnerNodes(inner);
    edge.SetDivisible(false);
    edge.setEdgeText(L"edge text");
    edge.setSpecialConstraint(static_cast<KRV_CStructEdge::SpecialConstraint>(3));
    edge.getElementLoadsRef().insert(pointB);
  }

  void SetUp() override
  {
    EdgeDbTest::SetUp();
    pointA = addPoint();
    pointB = addPoint();
  }

  AcDbObjectId pointA, pointB;
};

// Reads the record into a fresh edge; returns the status.
Acad::ErrorStatus readInto(KRV_CStructEdge& edge, const OldEdgeRecord& record)
{
  plat::MemoryDwgFiler filer;
  record.write(filer);
  return edge.dwgInFields(&filer);
}

}  // namespace

TEST_F(EdgeFiling, DwgRoundTripKeepsEveryFiledMember)
{
  KRV_CStructEdge edge;
  fill(edge);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(edge.dwgOutFields(&filer), Acad::eOk);
  // Read twice into the same edge: the inner nodes are replaced, not added.
  KRV_CStructEdge back;
  for (int pass = 0; pass < 2; ++pass) {
    filer.rewind();
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
  }
  EXPECT_EQ(back.GetNr(), 4);
  EXPECT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetName(), L"Edge name");
  EXPECT_EQ(back.getIBC(), 5);
  EXPECT_EQ(back.getCoupled(), 1);
  long start = 0, end = 0;
  back.GetIpaIpe(&start, &end);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 7);
  long code = 0, group = 0, section = 0;
  double value = 0, spring = 0, torsion = 0, axial = 0;
  back.GetPropW(code, group, section, value, spring, torsion, axial, nullptr);
  EXPECT_EQ(group, 12);
  EXPECT_EQ(section, 3);
  EXPECT_EQ(value, 1.5);
  EXPECT_EQ(spring, 0.25);
  EXPECT_EQ(torsion, 0.125);
  EXPECT_EQ(axial, 0.5);
  EXPECT_EQ(back.GetNOSEnd(), 9);
  EXPECT_EQ(back.GetBeamType(), 2);
  EXPECT_EQ(back.GetIdPt0(), pointA);
  EXPECT_EQ(back.GetIdPt1(), pointB);
  EXPECT_EQ(back.columnAbove().m_present, 0);
  EXPECT_EQ(back.columnBelow().m_present, 1);
  EXPECT_EQ(back.columnBelow().m_widthX, 0.4);
  EXPECT_EQ(back.columnBelow().m_length, 3.5);
  EXPECT_EQ(back.columnBelow().m_material, 2);
  EXPECT_EQ(back.columnFlagsWord(), 2);
  EXPECT_EQ(back.getConstrId(), pointB);
  EXPECT_EQ(back.constraintValue(), 11);
  EXPECT_EQ(back.constraintSupportCode(), 0x20);
  EXPECT_EQ(back.idPolyline(), pointA);
  EXPECT_EQ(back.edgeChunk().boreProfile, 6);
  EXPECT_EQ(back.edgeChunk().keptInteger, 7);
  EXPECT_EQ(back.edgeChunk().flag, 0);
  EXPECT_EQ(back.GetParentEntityNr(), 8);
  EXPECT_EQ(back.GetCheckParent(), 0);
  EXPECT_EQ(back.keptInteger1(), 21);
  EXPECT_EQ(back.keptInteger2(), 22);
  EXPECT_EQ(back.keptReal(), 2.5);
  EXPECT_EQ(back.keptFlag(), 1);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(back.edgeBedding().value[i], i + 0.5) << i;
  EXPECT_EQ(back.elementBedding().value[0], 0.5);
  EXPECT_EQ(back.elementBedding().value[1], 0.25);
  EXPECT_EQ(back.elementBedding().value[2], 0.125);
  const AcArray<AcDbObjectId> inner = back.getIdInnerNodes();
  ASSERT_EQ(inner.length(), 3);
  EXPECT_EQ(inner[1], pointB);
  EXPECT_EQ(back.divisible(), 0);
  EXPECT_EQ(back.edgeText(), L"edge text");
  EXPECT_EQ(back.getSpecialConstraint(), 3u);
  EXPECT_EQ(back.getElementLoadsRef().count(pointB), 1u);
  EXPECT_EQ(shownToUser(), 0);
}

TEST_F(EdgeFiling, BeddingRecordIsFiledAsValueOneThreeTwoThenTheRest)
{
  KRV_CStructEdge edge;
  T_BEDDING bedding;
  for (int i = 0; i < 9; ++i) bedding.value[i] = i + 1;
  edge.setEdgeBedding(bedding);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(edge.dwgOutFields(&filer), Acad::eOk);
  // The edge's bedding record follows the trailing integer; find it by its
  // unique run of values.
  filer.rewind();
  std::vector<double> reals;
  AcDbPolyline skip;
  skip.dwgInFields(&filer);
  while (filer.stream().position() < filer.stream().itemCount()) {
    double d = 0;
    if (filer.readDouble(&d) == Acad::eOk)
      reals.push_back(d);
    else {
      filer.resetFilerStatus();
      filer.seek(1, AcDb::kSeekFromCurrent);
    }
  }
  const std::vector<double> filed = {1, 3, 2, 4, 5, 6, 7, 8, 9};
  EXPECT_NE(std::search(reals.begin(), reals.end(), filed.begin(), filed.end()), reals.end());
}

// The record's own filers, as the modules built on this one call them.
TEST(BeddingRecord, ExportedFilersWriteValueOneThreeTwoThenTheRestAndReadItBack)
{
  T_BEDDING bedding;
  for (int i = 0; i < 9; ++i) bedding.value[i] = i + 1;
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(dwgOutFieldsBedding(&filer, bedding), Acad::eOk);
  filer.rewind();
  std::vector<double> filed(9);
  for (double& d : filed) ASSERT_EQ(filer.readDouble(&d), Acad::eOk);
  EXPECT_EQ(filed, std::vector<double>({1, 3, 2, 4, 5, 6, 7, 8, 9}));

  filer.rewind();
  T_BEDDING back;
  ASSERT_EQ(dwgInFieldsBedding(&filer, back), Acad::eOk);
  EXPECT_TRUE(std::equal(std::begin(back.value), std::end(back.value), std::begin(bedding.value)));
  // A record the filer does not hold answers the filer's failure.
  EXPECT_NE(dwgInFieldsBedding(&filer, back), Acad::eOk);
}

namespace {

// The DXF record of a new element of class T, its name group holding `name`.
template <class T>
void fileWithName(plat::MemoryDxfFiler& dxf, const std::wstring& name)
{
  T written;
  EXPECT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  bool own = false;
  for (plat::DxfItem& item : items) {
    own = own || (item.code == 100 && item.value.string.rfind(L"KRV_STRUCT_", 0) == 0);
    if (own && item.code == 1) item.value.string = name;
  }
  dxf.setItems(items);
}

// The names an element of class T gets from its DXF record whose name
// group holds `name`, and from the binary copy of what it read.
template <class T>
std::pair<std::wstring, std::wstring> namesReadFrom(const std::wstring& name, AcDbDatabase* db)
{
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  fileWithName<T>(dxf, name);
  T fromDxf, fromDwg;
  EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  binaryCopy(fromDxf, fromDwg);
  return {fromDxf.GetName(), fromDwg.GetName()};
}

}  // namespace

TEST_F(EdgeFiling, ANameThatWasNoUtf8ReadsAlikeInBothFormats)
{
  // Two bytes that were no UTF-8 come out of the DXF text as two
  // replacement characters; the narrow binary field keeps them as '?'.
  const std::wstring undecoded = L"P\uFFFD\uFFFD1";
  const std::pair<std::wstring, std::wstring> alike(L"P??1", L"P??1");
  EXPECT_EQ(namesReadFrom<KRV_CStructPoint>(undecoded, db), alike);
  EXPECT_EQ(namesReadFrom<KRV_CStructEdge>(undecoded, db), alike);
}

namespace {

// Files the 33 name bytes of an element's binary record as `bytes`.
class NameBytes : public plat::MemoryDwgFiler {
public:
  explicit NameBytes(const std::string& bytes) : m_bytes(bytes) {}
  Acad::ErrorStatus writeBytes(const void* data, Adesk::UIntPtr size) override
  {
    if (size != 33) return plat::MemoryDwgFiler::writeBytes(data, size);
    std::string name = m_bytes;
    name.resize(33, '\0');
    return plat::MemoryDwgFiler::writeBytes(name.data(), size);
  }

private:
  std::string m_bytes;
};

// The names a record of class T gives whose name is `length` letters: from
// the binary record (which holds at most its 33 name bytes, then without
// their terminating zero) and from the DXF record.
template <class T>
std::pair<std::wstring, std::wstring> namesOfLength(std::size_t length, AcDbDatabase* db)
{
  T written, fromDwg, fromDxf;
  NameBytes dwg(std::string(std::min<std::size_t>(length, 33), 'n'));
  EXPECT_EQ(written.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  EXPECT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  EXPECT_EQ(dwg.tell(), static_cast<Adesk::Int64>(dwg.stream().itemCount()));

  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  fileWithName<T>(dxf, std::wstring(length, L'n'));
  EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  return {fromDwg.GetName(), fromDxf.GetName()};
}

}  // namespace

// A name is read whole up to the 32 characters an element holds; a longer
// one is cut to 32 by both readers.
TEST_F(EdgeFiling, ANameLongerThanAnElementHoldsIsCutTo32ByBothReaders)
{
  for (std::size_t length : {32u, 33u, 5000u}) {
    SCOPED_TRACE(length);
    const std::wstring kept(std::min<std::size_t>(length, 32), L'n');
    EXPECT_EQ(namesOfLength<KRV_CStructPoint>(length, db), std::make_pair(kept, kept));
    EXPECT_EQ(namesOfLength<KRV_CStructEdge>(length, db), std::make_pair(kept, kept));
  }
}

TEST_F(EdgeFiling, OlderVersionsDecodeTheirPackedFields)
{
  struct Case {
    const char* what;
    std::function<void(OldEdgeRecord&)> make;
    std::function<void(const KRV_CStructEdge&)> check;
  };
  const Case cases[] = {
      {"v6 group holds the beam type",
       [](OldEdgeRecord& r) { r.version = 6, r.group = 16387, r.section = 5; },
       [](const KRV_CStructEdge& e) {
         EXPECT_EQ(e.GetNOG(), 3);
         EXPECT_EQ(e.GetBeamType(), 2);
       }},
      {"v7 group kept, beam type from its row",
       [](OldEdgeRecord& r) { r.version = 7, r.group = 16387, r.section = 5, r.beamType = 4; },
       [](const KRV_CStructEdge& e) {
         EXPECT_EQ(e.GetNOG(), 16387);
         EXPECT_EQ(e.GetBeamType(), 4);
       }},
      {"v6 section holds the end section",
       [](OldEdgeRecord& r) { r.version = 6, r.section = 5003; },
       [](const KRV_CStructEdge& e) {
         EXPECT_EQ(e.GetNOS(), 3);
         EXPECT_EQ(e.GetNOSEnd(), 5);
       }},
      {"v6 section of 1000 is no packed value",
       [](OldEdgeRecord& r) { r.version = 6, r.section = 1000; },
       [](const KRV_CStructEdge& e) {
         EXPECT_EQ(e.GetNOS(), 1000);
         EXPECT_EQ(e.GetNOSEnd(), 1000);
       }},
      {"v128 packed section, end section from its row",
       [](OldEdgeRecord& r) { r.section = 5003, r.sectionEnd = 8, r.beamType = 1; },
       [](const KRV_CStructEdge& e) {
         EXPECT_EQ(e.GetNOS(), 3);
         EXPECT_EQ(e.GetNOSEnd(), 8);
         EXPECT_EQ(e.GetBeamType(), 1);
       }},
      {"v128 without a section has no beam",
       [](OldEdgeRecord& r) { r.section = 0, r.beamType = 3; },
       [](const KRV_CStructEdge& e) { EXPECT_EQ(e.GetBeamType(), -1); }},
      {"v5 coupled edge: support code is the constraint's",
       [](OldEdgeRecord& r) { r.version = 5, r.packedFixity = 7 + 2 * 32768; },
       [](const KRV_CStructEdge& e) {
         EXPECT_EQ(e.getIBC(), 0);
         EXPECT_EQ(e.constraintSupportCode(), 7);
         EXPECT_EQ(e.getCoupled(), 2);
         EXPECT_EQ(e.constraintValue(), 0);
       }},
      {"v7 coupled edge keeps its support code",
       [](OldEdgeRecord& r) { r.version = 7, r.packedFixity = 7 + 2 * 32768; },
       [](const KRV_CStructEdge& e) {
         EXPECT_EQ(e.getIBC(), 7);
         EXPECT_EQ(e.constraintSupportCode(), 0);
       }},
      {"v99 chunk flag is 1", [](OldEdgeRecord& r) { r.version = 99, r.chunk.flag = 0, r.chunk.boreProfile = 4; },
       [](const KRV_CStructEdge& e) {
         EXPECT_EQ(e.edgeChunk().flag, 1);
         EXPECT_EQ(e.edgeChunk().boreProfile, 4);
       }},
      {"v100 keeps the stored chunk flag", [](OldEdgeRecord& r) { r.version = 100, r.chunk.flag = 0; },
       [](const KRV_CStructEdge& e) { EXPECT_EQ(e.edgeChunk().flag, 0); }},
      {"v1 stops after the ids",
       [](OldEdgeRecord& r) { r.version = 1, r.number = 9; },
       [](const KRV_CStructEdge& e) {
         EXPECT_EQ(e.GetNr(), 9);
         EXPECT_EQ(e.edgeChunk().flag, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OldEdgeRecord record;
    record.pt0 = pointA;
    c.make(record);
    KRV_CStructEdge edge;
    EXPECT_EQ(readInto(edge, record), Acad::eOk);
    EXPECT_EQ(edge.GetIdPt0(), pointA);
    c.check(edge);
  }
  // Older records are told once in a drawing.
  EXPECT_EQ(shownToUser(), 1);
}

TEST_F(EdgeFiling, InnerNodeCountKeepsTheWholeBooleanItem)
{
  for (Adesk::Boolean n = 0; n <= 5; ++n) {
    SCOPED_TRACE(n);
    KRV_CStructEdge edge;
    AcArray<AcDbObjectId> inner;
    for (int i = 0; i < n; ++i) inner.append(i % 2 ? pointA : pointB);
    edge.setIdInnerNodes(inner);
    plat::MemoryDwgFiler filer;
    ASSERT_EQ(edge.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    KRV_CStructEdge back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.getIdInnerNodes().length(), n);
    EXPECT_EQ(back.divisible(), 1);
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
  }
}

TEST_F(EdgeFiling, InnerNodeCountBeyondTheRecordFailsBeforeTheListChanges)
{
  for (const Adesk::Boolean count : {Adesk::Boolean(-1), Adesk::Boolean(1000), Adesk::Boolean(100000)}) {
    SCOPED_TRACE(count);
    OldEdgeRecord record;
    record.innerCount = count;
    record.inner = {pointA};
    KRV_CStructEdge edge;
    edge.setIdInnerNode(pointB);
    EXPECT_EQ(readInto(edge, record), Acad::eMakeMeProxy);
    ASSERT_EQ(edge.getIdInnerNodes().length(), 1);
    EXPECT_EQ(edge.getIdInnerNodes()[0], pointB);
  }
}

TEST_F(EdgeFiling, NewerVersionIsRefusedWithoutWarning)
{
  OldEdgeRecord record;
  record.version = 129;
  record.number = 33;
  KRV_CStructEdge edge;
  EXPECT_EQ(readInto(edge, record), Acad::eMakeMeProxy);
  EXPECT_EQ(edge.GetNr(), 0);
  EXPECT_EQ(shownToUser(), 0);

  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  KRV_CStructEdge source;
  ASSERT_EQ(source.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  for (plat::DxfItem& item : items)
    if (item.code == 70 && item.value.type == plat::DxfValueType::Int16 && item.value.integer == 128)
      item.value.integer = 129;
  dxf.setItems(items);
  KRV_CStructEdge fromDxf;
  EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eMakeMeProxy);
  EXPECT_EQ(shownToUser(), 0);

  // The record version is 128 again in memory: the next write files 128.
  plat::MemoryDwgFiler out;
  ASSERT_EQ(edge.dwgOutFields(&out), Acad::eOk);
  out.rewind();
  AcDbPolyline skip;
  skip.dwgInFields(&out);
  Adesk::Int32 version = 0;
  out.readInt32(&version);
  EXPECT_EQ(version, 128);
}

TEST_F(EdgeFiling, DxfRoundTripKeepsTheDxfMembers)
{
  KRV_CStructEdge edge;
  fill(edge);
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  ASSERT_EQ(edge.dxfOutFields(&filer), Acad::eOk);
  filer.rewindFiler();
  KRV_CStructEdge back;
  ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(back.GetNr(), 4);
  EXPECT_EQ(back.GetName(), L"Edge name");
  EXPECT_EQ(back.edgeText(), L"edge text");
  EXPECT_EQ(back.getIBC(), 5);
  EXPECT_EQ(back.getCoupled(), 1);
  EXPECT_EQ(back.elementFlag(), 0);
  long start = 0, end = 0;
  back.GetIpaIpe(&start, &end);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 7);
  EXPECT_EQ(back.GetNOG(), 12);
  EXPECT_EQ(back.GetNOS(), 3);
  EXPECT_EQ(back.propertyValue(), 1.5);
  EXPECT_EQ(back.elementBedding().value[0], 0.5);
  EXPECT_EQ(back.elementBedding().value[1], 0.25);
  EXPECT_EQ(back.elementBedding().value[2], 0.125);
  EXPECT_EQ(back.GetIdPt0(), pointA);
  EXPECT_EQ(back.GetIdPt1(), pointB);
  EXPECT_EQ(back.getConstrId(), pointB);
  EXPECT_EQ(back.constraintValue(), 11);
  EXPECT_EQ(back.idPolyline(), pointA);
  EXPECT_EQ(back.columnAbove().m_present, 0);
  EXPECT_EQ(back.columnBelow().m_present, 1);
  EXPECT_EQ(back.columnBelow().m_length, 3.5);
  EXPECT_EQ(back.divisible(), 0);
  EXPECT_EQ(back.keptFlag(), 1);
  EXPECT_EQ(back.getElementLoadsRef().count(pointB), 1u);
  EXPECT_EQ(back.edgeChunk().boreProfile, 6);
  EXPECT_EQ(back.GetParentEntityNr(), 8);
  // What DXF does not carry comes back as a fresh edge has it.
  EXPECT_EQ(back.GetNOSEnd(), 0);
  EXPECT_EQ(back.GetBeamType(), -1);
  EXPECT_EQ(back.GetCount(), 0);
  EXPECT_EQ(back.getSpecialConstraint(), 0u);
  EXPECT_EQ(back.getIdInnerNodes().length(), 0);
}

TEST_F(EdgeFiling, DxfReaderTakesGroupsAsTheyCome)
{
  // The subclass marker is required.
  {
    plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
    AcDbPolyline plain;
    plain.dxfOutFields(&filer);
    filer.rewindFiler();
    KRV_CStructEdge edge;
    EXPECT_EQ(edge.dxfInFields(&filer), Acad::eBadDxfSequence);
  }
  // Groups 290 without 291, and a packed word of coupled 1, support 5.
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  AcDbPolyline plain;
  plain.dxfOutFields(&filer);
  std::vector<plat::DxfItem> items = filer.items();
  items.push_back(plat::makeDxfItem(100, plat::DxfValue::ofString(L"KRV_STRUCT_EDGE")));
  items.push_back(plat::makeDxfItem(72, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 5 + 32768)));
  items.push_back(plat::makeDxfItem(290, plat::DxfValue::ofInteger(plat::DxfValueType::Bool, 1)));
  filer.setItems(items);
  KRV_CStructEdge edge;
  edge.SetDivisible(false);
  EXPECT_EQ(edge.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(edge.getCoupled(), 1);
  EXPECT_EQ(edge.elementFlag(), 0);
  EXPECT_EQ(edge.getIBC(), 5);
  EXPECT_EQ(edge.divisible(), 1);
  EXPECT_EQ(edge.keptFlag(), 0);
}
