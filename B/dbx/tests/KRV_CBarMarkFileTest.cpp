// The barmark's DWG and DXF records: round trips, newer records refused,
// and older records read into the current members.
#include "KRV_CBarMarkTestSupport.h"

#include "KRV_CButtBarEnd.h"
#include "KRV_CCouplerBarEnd.h"
#include "KRV_CHookBarEnd.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"
#include "KRV_CSpiralData.h"
#include "KRV_CouplerData.h"

#include "krvrxuti_dbx.h"

#include "ap/messagesink.h"
#include "filer/dxfitem.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <cfloat>
#include <string>
#include <vector>

namespace {

constexpr double kUnset = -static_cast<double>(FLT_MAX);

// A barmark record as a file of some version holds it.
struct Record {
  long v = 1200;
  std::vector<AcDbObjectId> views;
  std::wstring label = L"7";
  std::wstring addText = L"a";
  double diameter = 16.0;
  Adesk::Int32 shape = 0;
  KRV_CHookValues hooks;  // records 111 to 1199
  AcDbObjectId table;
  std::wstring material = L"B500B";
  std::wstring shapeText = L"B2";  // records before 700
  std::wstring comment = L"c";
  Adesk::Int32 display = 1;
  Adesk::Int32 show = 0;
  Adesk::Int16 addNumber = 3;
  double bendAngle = 0.7;
  double oldAngles[6] = {1.1, 1.2, 1.3, 1.4, 1.5, 1.6};  // records before 107
  double ve = 2.5;
  double veLap = 0.4;
  double cprm = 0.1;
  double radius = 0.05;
  double radiusHook = 0.07;
  bool spiral = false;
  std::wstring stage = L"Wall";
  std::wstring smType = L"Q188";
  std::wstring smText = L"t";
  Adesk::Int32 smLong = 1;
  double smLength = 1.5;
  double rotX = 0.25;
  double rotY = 0.5;
  KRV_CBarEndDefAcad ends;  // records from 1102
  Adesk::Int32 locked = 0x01020304;
};

struct DwgOut {
  plat::MemoryDwgFiler& f;
  void text(const std::wstring& s) { f.writeString(s.c_str()); }
  void boolean(Adesk::Int32 b) { f.writeBoolean(b); }
  void int16(Adesk::Int16 i) { f.writeInt16(i); }
  void int32(Adesk::Int32 i) { f.writeInt32(i); }
  void real(double d) { f.writeDouble(d); }
  void vector() { f.writeVector3d(AcGeVector3d(1, 2, 3)); }
  void id(AcDbObjectId i) { f.writeSoftPointerId(i); }
  void chunk(char* bytes, short n) { f.writeBChunk(ads_binary{n, bytes}); }
  void ends(const KRV_CBarEndDefAcad& e) { e.dwgOutFields(&f); }
  void spiral(const KRV_CSpiralData& s) { s.dwgOutFields(&f); }
};

struct DxfOut {
  plat::MemoryDxfFiler& f;
  void text(const std::wstring& s) { f.writeString(AcDb::kDxfText, s.c_str()); }
  void boolean(Adesk::Int32 b) { f.writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(b)); }
  void int16(Adesk::Int16 i) { f.writeInt16(AcDb::kDxfInt16, i); }
  void int32(Adesk::Int32 i) { f.writeInt32(AcDb::kDxfInt32, i); }
  void real(double d) { f.writeDouble(AcDb::kDxfReal, d); }
  void vector() { f.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(1, 2, 3)); }
  void id(AcDbObjectId i) { f.writeObjectId(AcDb::kDxfSoftPointerId, i); }
  void chunk(char* bytes, short n) { f.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{n, bytes}); }
  void ends(const KRV_CBarEndDefAcad& e) { e.dxfOutFields(&f); }
  void spiral(const KRV_CSpiralData& s) { s.dxfOutFields(&f); }
};

// The fields after the entity data (and, in DXF, the subclass marker).
template <class Out>
void writeFields(Out& out, const Record& r, bool dwg)
{
  char reserved = 0;
  out.int32(static_cast<Adesk::Int32>(r.v));
  out.int32(0);
  out.int32(0);
  out.int32(static_cast<Adesk::Int32>(r.views.size()));
  for (const AcDbObjectId& id : r.views) out.id(id);
  out.chunk(&reserved, 1);
  out.int32(48664173);

  out.text(r.label);
  if ((r.v >= 500 && r.v <= 1099) || r.v >= 1104) out.text(r.addText);
  // geometry
  out.real(r.diameter);
  if (r.v < 111) {
    if (dwg) out.vector(); else out.real(0.0);
  } else if (r.v < 1200) {
    out.int16(static_cast<Adesk::Int16>(r.hooks.m_HookTypeStart));
    out.boolean(r.hooks.m_HookDirStart);
    out.int16(static_cast<Adesk::Int16>(r.hooks.m_HookTypeEnd));
    out.boolean(r.hooks.m_HookDirEnd);
    out.real(r.hooks.m_HookLengthStart);
    if (r.v >= 700) out.real(r.hooks.m_HookLengthEnd);
  }
  if (dwg) out.int32(r.shape); else out.int16(static_cast<Adesk::Int16>(r.shape));
  out.chunk(&reserved, 1);
  out.int32(12345663);
  // dimensions: none
  out.int16(0);
  out.int16(0);
  out.chunk(&reserved, 1);
  out.int32(12345663);

  out.id(r.table);
  out.text(r.material);
  if (r.v < 700) out.text(r.shapeText);
  out.text(r.comment);
  if (r.v >= 400) out.boolean(r.display);
  if (r.v >= 700) out.boolean(r.show);
  out.int16(r.addNumber);
  if (r.v >= 107) {
    out.real(r.bendAngle);
  } else if (dwg) {
    out.text(L"x");
    out.text(L"y");
    for (double a : r.oldAngles) out.real(a);
  }
  out.real(r.ve);
  out.real(r.veLap);
  if (r.v >= 807) out.real(r.cprm);
  if (r.v >= 105) out.real(r.radius);
  if (r.v >= 901) out.real(r.radiusHook);
  if (r.v >= 114) {
    out.boolean(r.spiral ? 1 : 0);
    if (r.spiral) {
      KRV_CSpiralData data(nullptr);
      data.setDist(0, 0.75);
      data.setPitch(0, 0.125);
      out.spiral(data);
    }
  }
  if (r.v >= 302) out.text(r.stage);
  if (r.v >= 700) {
    out.text(r.smType);
    out.text(r.smText);
    out.boolean(r.smLong);
    out.real(r.smLength);
    if (r.shape == 40) {
      out.real(r.rotX);
      out.real(r.rotY);
    }
  }
  if (r.v >= 400 && r.v <= 699) out.boolean(1);
  if (r.v >= 1102) out.ends(r.ends);
  Adesk::Int32 locked = r.locked;
  out.chunk(reinterpret_cast<char*>(&locked), 4);
  out.int32(48664173);
}

std::vector<std::pair<int, std::string>> lines(const plat::MemoryDxfFiler& f)
{
  std::vector<std::pair<int, std::string>> all;
  for (const plat::DxfItem& item : f.items())
    for (const auto& line : plat::dxfItemLines(item)) all.push_back(line);
  return all;
}

// A bridge that counts label notices and may throw from them.
class UndoBridge : public BarMarkBridge {
public:
  int labelNotices = 0;
  bool throwOnNotice = false;
  void labelChangedByUndo(KRV_CBarMark*, int a, int b) override
  {
    ++labelNotices;
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    if (throwOnNotice) throw std::runtime_error("notice");
  }
};

class BarMarkFileTest : public BarMarkDbTest {
protected:
  void SetUp() override
  {
    BarMarkDbTest::SetUp();
    view = addPoint();
    KRV_CSoCList* stages = KRV_CRcParam::instanceNc(nullptr)->getSoCListNc();
    wall = stages->add(L"Wall", 1);
  }
  void TearDown() override
  {
    if (target) target->close();
    BarMarkDbTest::TearDown();
  }

  // A barmark in model space, open for write, to read records into.
  KRV_CBarMark* openTarget()
  {
    KRV_CBarMark* barMark = newBarMark();
    barMark->getViewIdsNc() = idList({view});
    targetId = append(barMark);
    target = openForWrite<KRV_CBarMark>(targetId);
    return target;
  }

  Acad::ErrorStatus readDwg(const Record& r, AcDb::FilerType type = AcDb::kCopyFiler)
  {
    KRV_CBarMark* barMark = target ? target : openTarget();
    plat::MemoryDwgFiler f(type, db);
    barMark->AcDbEntity::dwgOutFields(&f);
    DwgOut out{f};
    writeFields(out, r, true);
    f.rewind();
    return barMark->dwgInFields(&f);
  }
  Acad::ErrorStatus readDxf(const Record& r, AcDb::FilerType type = AcDb::kCopyFiler)
  {
    KRV_CBarMark* barMark = target ? target : openTarget();
    plat::MemoryDxfFiler f(type, db);
    barMark->AcDbEntity::dxfOutFields(&f);
    f.writeString(AcDb::kDxfSubclass, L"KRV_CBarMark");
    DxfOut out{f};
    writeFields(out, r, false);
    f.rewindFiler();
    return barMark->dxfInFields(&f);
  }
  Acad::ErrorStatus read(bool dwg, const Record& r, AcDb::FilerType type = AcDb::kCopyFiler)
  {
    return dwg ? readDwg(r, type) : readDxf(r, type);
  }

  AcDbObjectId view;
  AcDbObjectId targetId;
  int wall = -1;
  KRV_CBarMark* target = nullptr;
};

// Every member that the record holds, as text, for whole comparisons.
std::wstring fieldsOf(const KRV_CBarMark& b)
{
  std::wstring s = std::wstring(b.getLabel().GetString()) + L"|" + b.getAddLabelText().GetString() + L"|" +
                   b.getMaterial().GetString() + L"|" + b.getComment().GetString() + L"|" +
                   b.getSMType().GetString() + L"|" + b.getSMText().GetString();
  for (double d : {b.getDiameter(), b.getBendAngle(), b.getVE_LL(), b.getBendingRadius(), b.getBendingRadiusHook(),
                   b.getSMLength(), b.get3DBarRotationX(), b.get3DBarRotationY()})
    s += L"|" + std::to_wstring(d);
  for (long i : {long(b.getShape()), long(b.getDisplayComment()), long(b.getShowInBendinglist()),
                 long(b.getAddNumber()), long(b.getSoCId()), long(b.getSMLong()), long(b.isLocked()),
                 long(b.getSpiralData() != nullptr)})
    s += L"|" + std::to_wstring(i);
  return s;
}

}  // namespace


TEST_F(BarMarkFileTest, CurrentRecordRoundTripsThroughBothFilers)
{
  for (const bool dwg : {true, false}) {
    for (const Adesk::Int32 shape : {0, 40}) {
      SCOPED_TRACE(std::string(dwg ? "DWG " : "DXF ") + std::to_string(shape));
      Record r;
      r.shape = shape;
      r.spiral = true;
      r.table = view;
      r.ends.setStart(std::make_unique<KRV_CStandardHookBarEnd>(KRV_CBarEnd::kRight, 0.3));
      r.ends.setEnd(std::make_unique<KRV_CThreadBarEnd>(L"G", L"16", L"x", true, L"B"));
      ASSERT_EQ(read(dwg, r), Acad::eOk);
      KRV_CBarMark* a = target;
      EXPECT_EQ(a->getLabel(), L"7");
      EXPECT_EQ(a->getAddLabelText(), L"a");
      EXPECT_EQ(a->getShape(), shape);
      EXPECT_EQ(a->getStVarId(), view);
      EXPECT_EQ(a->getDisplayComment(), 1);
      EXPECT_EQ(a->getShowInBendinglist(), 0);
      EXPECT_EQ(a->getAddNumber(), 3);
      EXPECT_DOUBLE_EQ(a->getBendAngle(), 0.7);
      EXPECT_DOUBLE_EQ(a->getBendingRadiusHook(), 0.07);
      EXPECT_EQ(a->getSoCId(), wall);
      EXPECT_EQ(a->getSMType(), L"Q188");
      EXPECT_DOUBLE_EQ(a->getSMLength(), 1.5);
      EXPECT_DOUBLE_EQ(a->get3DBarRotationY(), shape == 40 ? 0.5 : 0.0);
      EXPECT_EQ(a->isLocked(), 0x01020304);
      ASSERT_NE(a->getSpiralData(), nullptr);
      EXPECT_DOUBLE_EQ(a->getSpiralData()->getDist(0), 0.75);
      EXPECT_TRUE(a->barEndDef() == r.ends);

      // What the barmark writes, read into another one.
      KRV_CBarMark* b = newBarMark();
      const AcDbObjectId bId = append(b);
      b = openForWrite<KRV_CBarMark>(bId);
      if (dwg) {
        plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
        ASSERT_EQ(a->dwgOutFields(&f), Acad::eOk);
        f.rewind();
        EXPECT_EQ(b->dwgInFields(&f), Acad::eOk);
        EXPECT_EQ(f.stream().position(), f.stream().itemCount());
      } else {
        plat::MemoryDxfFiler f(AcDb::kCopyFiler, db);
        ASSERT_EQ(a->dxfOutFields(&f), Acad::eOk);
        f.rewindFiler();
        EXPECT_EQ(b->dxfInFields(&f), Acad::eOk);
        EXPECT_TRUE(f.atEOF());
      }
      EXPECT_EQ(fieldsOf(*b), fieldsOf(*a));
      EXPECT_EQ(b->getStVarId(), view);
      EXPECT_TRUE(b->barEndDef() == a->barEndDef());
      ASSERT_NE(b->getSpiralData(), nullptr);
      EXPECT_TRUE(*b->getSpiralData() == *a->getSpiralData());
      b->close();
      target->close();
      target = nullptr;
    }
  }
}

TEST_F(BarMarkFileTest, DxfGroupCodesOfTheRecord)
{
  Record r;
  r.shape = 40;
  ASSERT_EQ(readDxf(r), Acad::eOk);
  plat::MemoryDxfFiler f(AcDb::kCopyFiler, db);
  ASSERT_EQ(target->dxfOutFields(&f), Acad::eOk);
  const auto all = lines(f);
  std::vector<int> codes;
  bool after = false;
  for (const auto& line : all) {
    if (line.first == 100 && line.second == "KRV_CBarMark") after = true;
    if (after) codes.push_back(line.first);
  }
  // From the label to the stage name (no views, no dimensions, no spiral
  // data): the base part holds seven groups from its subclass marker on.
  const std::vector<int> expected{1, 1, 40, 70, 310, 90, 70, 70, 310, 90, 330, 1, 1, 70, 70, 70,
                                  40, 40, 40, 40, 40, 40, 70, 1, 1, 1, 290, 40, 40, 40};
  ASSERT_GT(codes.size(), 7 + expected.size());
  EXPECT_EQ(std::vector<int>(codes.begin() + 7, codes.begin() + 7 + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(codes[codes.size() - 2], 310);
  EXPECT_EQ(all.back(), std::make_pair(90, std::string("48664173")));
}

TEST_F(BarMarkFileTest, NewerRecordsAreRefusedBeforeAnyBarmarkField)
{
  for (const bool dwg : {true, false}) {
    Record r;
    r.v = 1201;
    r.label = L"new";
    EXPECT_EQ(read(dwg, r), Acad::eMakeMeProxy);
    EXPECT_EQ(target->getLabel(), L"");
  }
  Record old;
  old.v = 199;
  old.label = L"old";
  EXPECT_EQ(readDxf(old), Acad::eMakeMeProxy);
  EXPECT_EQ(target->getLabel(), L"");
}

TEST_F(BarMarkFileTest, OlderVersionsLeaveOutTheFieldsTheyLack)
{
  struct Case {
    long v;
    bool addText, displayComment, stirrupMesh;
  };
  for (const bool dwg : {true, false}) {
    for (const Case c : {Case{1100, false, true, true}, Case{1103, false, true, true}, Case{1099, true, true, true},
                         Case{699, true, true, false}, Case{399, false, false, false}}) {
      SCOPED_TRACE(std::string(dwg ? "DWG " : "DXF ") + std::to_string(c.v));
      Record r;
      r.v = c.v;
      r.shapeText = L"C1";
      r.shape = 3;
      ASSERT_EQ(read(dwg, r), Acad::eOk);
      EXPECT_EQ(target->getAddLabelText(), c.addText ? L"a" : L"");
      EXPECT_EQ(target->getDisplayComment(), c.displayComment ? 1 : 0);
      EXPECT_EQ(target->getSMType(), c.stirrupMesh ? L"Q188" : L"");
      // Everything after the left-out fields is read where it stands.
      EXPECT_EQ(target->isLocked(), 0x01020304);
      EXPECT_EQ(target->getSoCId(), wall);
      // Below 901 the hook radius is the bending radius.
      EXPECT_DOUBLE_EQ(target->getBendingRadiusHook(), c.v >= 901 ? 0.07 : 0.05);
      target->close();
      target = nullptr;
    }
  }
}
