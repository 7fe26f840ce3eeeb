// Mesh styles: defaults and their DWG and DXF records of every version.
#include "KRV_CMeshStyleRecord.h"
#include "RcParamTestSupport.h"

#include "KRV_CMeshStyle.h"
#include "krvb_companion.h"
#include "krvb_resources.h"

#include "db/dbdict.h"
#include "filer/dxfitem.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <cmath>
#include <new>
#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace meshstylerecord;

// Stands in for the companion module. Only two answers can be told from a style left alone:
// initMeshStyle, which notes the type and copies it into the tilt angle, and the layer name
// COMPANION. The other overrides do nothing or return a fixed value.
class StyleCompanion : public KRV_CMeshField2ARX {
public:
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return -1; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  void fillStliTab(KRV_CStliTab*) override {}
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}
  // The angle serves as a trace on the style itself: a style built with type 4 comes out with a
  // tilt angle of 4.0.
  void initMeshStyle(KRV_CMeshStyle* style, int type) override
  {
    types.push_back(type);
    style->setTiltAngle(type);
  }
  CString getMeshStyleLayer(const KRV_CMeshStyle*) override { return L"COMPANION"; }

  // Types in the order of the calls, so a second or a missing call shows as well as a wrong type.
  std::vector<int> types;
};

// Flattens a style into "code:value" strings, such as "90:70000". Two styles with equal lists
// wrote the same items in the same order, which lets the tests compare whole styles. A field the
// DXF writer left out would go unnoticed, so some tests ask getters too.
std::vector<std::string> dxfTexts(const KRV_CMeshStyle& style)
{
  plat::MemoryDxfFiler out;
  EXPECT_EQ(style.dxfOutFields(&out), Acad::eOk);
  std::vector<std::string> texts;
  for (const plat::DxfItem& item : out.items())
    texts.push_back(std::to_string(item.code) + ":" + plat::dxfValueText(item.value));
  return texts;
}

// `style` written in one format (0 binary, 1 DXF) and read into `read`.
void readBack(const KRV_CMeshStyle& style, int form, KRV_CMeshStyle& read)
{
  // A failed ASSERT leaves only this helper; the caller goes on with `read` as it then stands.
  // Each filer is rewound because it is used for writing first and then for reading from its first
  // item.
  if (form == 0) {
    plat::MemoryDwgFiler filer;
    ASSERT_EQ(style.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  } else {
    plat::MemoryDxfFiler filer;
    ASSERT_EQ(style.dxfOutFields(&filer), Acad::eOk);
    filer.rewindFiler();
    ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  }
}

class MeshStyleTest : public RcParamDbTest {
protected:
  // The companion is a local of the test body and is already destroyed here, so the global pointer
  // to it is cleared before the base class tears down.
  void TearDown() override
  {
    krv::reinf::CompanionExtensions::meshField = nullptr;
    RcParamDbTest::TearDown();
  }

  // Reads a hand-made record into a fresh style; after says what follows it.
  // With a drawing, the record is read as part of that drawing's file.
  Acad::ErrorStatus read(KRV_CMeshStyle& style, long v, int form, Adesk::Int32* after = nullptr,
                         AcDbDatabase* drawing = nullptr)
  {
    Acad::ErrorStatus status;
    Adesk::Int32 next = 0;
    const KRV_CMeshStyle base;  // writes the host's part of the record
    // The filer type tells the reader whether it is loading a drawing file. Without a drawing the
    // binary form poses as a copy and the DXF form as a bag of items.
    const AcDb::FilerType type = drawing ? AcDb::kFileFiler : AcDb::kCopyFiler;
    if (form == 0) {
      plat::MemoryDwgFiler dwg(type, drawing);
      base.AcDbObject::dwgOutFields(&dwg);
      writeRecord(Writer{&dwg, nullptr}, v);
      dwg.rewind();
      status = style.dwgInFields(&dwg);
      // The last item writeRecord files is 4711, behind the record's closing number. A reader that
      // takes one item too few or too many leaves something else here. For a version outside 22 to
      // 1200 only the version number is written, so nothing meaningful follows.
      dwg.readInt32(&next);
    } else {
      plat::MemoryDxfFiler dxf(drawing ? AcDb::kFileFiler : AcDb::kBagFiler, drawing);
      base.AcDbObject::dxfOutFields(&dxf);
      // DXF parts the host's items from the record by a subclass marker; the binary form has none
      // and runs straight on.
      dxf.writeString(AcDb::kDxfSubclass, L"KRV_CMeshStyle");
      writeRecord(Writer{nullptr, &dxf}, v);
      dxf.rewindFiler();
      status = style.dxfInFields(&dxf);
      resbuf rb{};
      dxf.readResBuf(&rb);
      next = rb.resval.rlong;
    }
    if (after) *after = next;
    return status;
  }
};

}  // namespace

// The first half runs with no companion set, so the type given to the constructor has no effect
// there; the second half sets one and builds another style.
TEST_F(MeshStyleTest, NewStylesHaveTheCommonDefaults)
{
  const KRV_CMeshStyle style(3);
  EXPECT_EQ(style.getLayer(), CString(L"T__MATT"));
  EXPECT_EQ(style.getMSLine(KRV_CMSEnums::kLnArrow).m_Color, 2);
  EXPECT_TRUE(krv::reinf::isUnset(style.getMSLine(24).m_Length));
  EXPECT_EQ(style.getMSText(KRV_CMSEnums::kTxSizeMPOS).m_Height, 3.5);
  EXPECT_EQ(style.getFrameForm(), 0);
  EXPECT_EQ(style.getIntersec(), 2);
  EXPECT_EQ(style.customArrangementCount(), 5u);
  EXPECT_EQ(style.getCappedSupernatant(), 0.2);
  EXPECT_EQ(style.getCappedGap(), 0.05);
  EXPECT_EQ(style.getBendingDiamText(), CString(L"ds"));
  EXPECT_EQ(style.getStirrupB() + style.getStirrupBT(), CString(L"-B-BT"));
  EXPECT_EQ(style.getLapPrecision(), 1);
  EXPECT_EQ(style.getText4Dim().Right(1), CString(L"="));
  // The dimension text is held twice, as a string and as ANSI characters in the binary block, and
  // a new style must have both alike.
  EXPECT_EQ(plat::fromAnsi(style.getBinData().m_Text4DimA), std::wstring(style.getText4Dim().GetString()));
  EXPECT_EQ(dxfTexts(style), dxfTexts(KRV_CMeshStyle(0)));  // every type alike without the companion
  // Array new must throw. The delete[] only matters if it does not, and then frees the array.
  EXPECT_THROW(delete[] new KRV_CMeshStyle[2], std::bad_alloc);

  StyleCompanion companion;
  // Set only now: the comparison of types 3 and 0 above holds just as long as no companion can
  // treat the types differently.
  krv::reinf::CompanionExtensions::meshField = &companion;
  const KRV_CMeshStyle typed(4);
  EXPECT_EQ(companion.types, std::vector<int>{4});
  EXPECT_EQ(typed.getTiltAngle(), 4.0);
  EXPECT_EQ(typed.getLayer(), CString(L"COMPANION"));
}

// Fields such as the capped gap (0.07, not 0.05), the frame form (5, not 0) and the lap precision
// (0, not 1) are moved off their defaults, so a reader that skips one of them cannot pass by luck.
TEST_F(MeshStyleTest, RecordsRoundTripThroughDwgAndDxf)
{
  KRV_CMeshStyle style;
  style.setLayer(L"MESH");
  style.setTiltAngle(0.5);
  KRV_CStyleLine line;
  line.m_Linetype = L"DASHDOT";
  line.m_Color = 5;
  line.m_Length = 2.5;
  style.setMSLine(KRV_CMSEnums::kLnCutMarkerMPOS, line);
  KRV_CStyleText text;
  text.m_TextStyle = L"ROMANS";
  text.m_Height = 2.0;
  style.setMSText(KRV_CMSEnums::kTxLayDir, text);
  style.setFrameForm(KRV_CMSEnums::FrameForm(5));
  style.setAdjSize(1);
  style.setMultiAtNum(1);
  style.setWipeOut4Text(1);
  style.setAxis(1);
  style.setIsActual(1);
  style.setIntersec(KRV_CMSEnums::Intersec(1));
  // Flags alternate 0, 1, 0, 1, 0 and the numbers grow with i, so arrangements that were swapped
  // or shifted on the way would differ. Index 4 is the last of the five vectors of an arrangement.
  for (int i = 0; i < 5; ++i) {
    style.setCustomArranged(i, i % 2);
    style.setCAVector(i, 4, AcGeVector3d(i, 1, 2));
    style.setCALocationDist(i, 0.1 * i);
  }
  style.setCappedGap(0.07);
  style.setUnit(KRV_CNBEnums::Units(1));
  style.setOverlap(L"O");
  style.setText4Dim(L"L=");
  style.setStirrupBend(L"B");
  style.setLapPresicion(0);
  const std::vector<std::string> written = dxfTexts(style);

  for (int form = 0; form < 2; ++form) {
    KRV_CMeshStyle read;
    readBack(style, form, read);
    EXPECT_EQ(dxfTexts(read), written) << form;
    // Exact comparison is fine: 0.1 * 4 only changes the exponent of the double and gives the very
    // value of the literal 0.4.
    EXPECT_EQ(read.getCALocationDist(4), 0.4);
    EXPECT_EQ(read.getLapPrecision(), 0);
  }
}

// Flags the binary record holds in 32 bits: one beyond 16 bits stands whole
// under 90 in DXF, and both readers keep it.
TEST_F(MeshStyleTest, FlagsBeyondSixteenBitsStandWholeUnder90)
{
  // Each value would change if cut to 16 bits: 70000 to 4464, 65536 to 0, -40000 to 25536 and
  // 70001 to 4465. 65536 is the telling one, as it would turn a set flag into a cleared one.
  KRV_CMeshStyle style;
  style.setAxis(70000);
  style.setAdjSize(65536);
  style.setMultiAtNum(-40000);
  style.setIsActual(70001);
  const std::vector<std::string> written = dxfTexts(style);
  // The four values differ, so one hit for each means that every flag was written once under 90,
  // with none split or repeated.
  for (const char* group : {"90:70000", "90:65536", "90:-40000", "90:70001"})
    EXPECT_EQ(std::count(written.begin(), written.end(), group), 1) << group;

  for (int form = 0; form < 2; ++form) {
    KRV_CMeshStyle read;
    readBack(style, form, read);
    EXPECT_EQ(read.getAxis(), 70000) << form;
    EXPECT_EQ(read.getAdjSize(), 65536) << form;
    EXPECT_EQ(read.getMultiAtNum(), -40000) << form;
    EXPECT_EQ(read.getIsActual(), 70001) << form;
    EXPECT_EQ(dxfTexts(read), written) << form;
  }
}

TEST_F(MeshStyleTest, EveryRecordVersionIsReadByItsLayout)
{
  const CString dashed = krv_loadResString(319, L"STRICHLINIE");
  for (long v : {25L, 99L, 150L, 399L, 650L, 710L, 800L, 1002L, 1003L, 1200L}) {
    for (int form = 0; form < 2; ++form) {
      SCOPED_TRACE(testing::Message() << "version " << v << " form " << form);
      KRV_CMeshStyle style;
      const KRV_CMeshStyle fresh;
      Adesk::Int32 after = 0;
      ASSERT_EQ(read(style, v, form, &after), Acad::eOk);
      EXPECT_EQ(after, 4711);  // exactly the record was read

      EXPECT_EQ(style.getLayer(), CString(L"LAYER"));
      // The binary record has the angle only from version 26 on, the DXF record in all versions.
      // At 25 the binary form therefore keeps 0.0 while DXF gives 0.25.
      EXPECT_EQ(style.getTiltAngle(), form == 0 && v < 26 ? 0.0 : 0.25);
      const KRV_CStyleLine& l24 = style.getMSLine(24);
      if (v < 700) {
        EXPECT_EQ(l24.m_Linetype, CString(L"AUSGEZOGEN"));
        EXPECT_EQ(l24.m_Color, 1);
        EXPECT_EQ(l24.m_Length, 0.05);
        EXPECT_EQ(style.getMSLine(6).m_Linetype, dashed);
        EXPECT_EQ(style.getMSLine(6).m_Color, 1);  // a copy of line 0
        EXPECT_EQ(style.getMSLine(7).m_Linetype, CString(L"L0"));
        EXPECT_EQ(style.getMSLine(12).m_Linetype, dashed);
        EXPECT_EQ(style.getMSLine(12).m_Color, 9);  // a copy of line 8
        EXPECT_EQ(style.getMSLine(20).m_Color, 1);
        EXPECT_EQ(style.getMSText(28).m_TextStyle, CString(L"SIMPLEX7"));
        // 127 is the colour writeRecord gives text 27 (100 + 27), and the 23 below is the height
        // of text 22 (22 + 1): text 28 gets 11.5 and text 29 about 8.36.
        EXPECT_EQ(style.getMSText(28).m_Color, 127);
        EXPECT_DOUBLE_EQ(style.getMSText(28).m_Height, 23 * 0.5);
        EXPECT_DOUBLE_EQ(style.getMSText(29).m_Height, 23 / 2.75);
      } else {
        EXPECT_DOUBLE_EQ(l24.m_Length, v < 1003 ? 0.5 : 0.25);
        EXPECT_EQ(style.getMSLine(6).m_Linetype, CString(L"L6"));
      }
      if (v < 711)
        EXPECT_EQ(style.getMSLine(21).m_Color, style.getMSText(29).m_Color);
      else
        EXPECT_EQ(style.getMSLine(21).m_Color, 22);
      EXPECT_DOUBLE_EQ(style.getMSLine(15).m_Length, v < 400 ? 0.016 : 0.16);
      EXPECT_EQ(style.getMSLine(3).m_LineWeight, v >= 200 ? 13 : fresh.getMSLine(3).m_LineWeight);
      EXPECT_EQ(style.getMSText(7).m_TextStyle, CString(v < 600 ? L"SIMPLEX7" : L"T7"));
      EXPECT_EQ(style.getMSText(21).m_TextStyle, CString(v < 30 ? L"SIMPLEX7" : L"T21"));

      EXPECT_EQ(style.getFrameForm(), 4);
      // The axis flag stands right behind the frame form in DXF but after the other flags in the
      // binary form. Records before 200 also hold a 77 among these items, which has to be read
      // past and must not land in any flag.
      EXPECT_EQ(style.getAxis(), 1);
      EXPECT_EQ(style.getIsActual(), 1);
      EXPECT_EQ(style.getAdjSize(), v >= 31 ? 1 : 0);
      EXPECT_EQ(style.getMultiAtNum(), v >= 801 ? 1 : 0);
      EXPECT_EQ(style.getWipeOut4Text(), v >= 900);
      EXPECT_EQ(style.getIntersec(), v >= 700 ? 3 : 2);
      // The two arrangements of the record replace the five defaults instead of adding to them;
      // before 300 the record has none and the five stay.
      EXPECT_EQ(style.customArrangementCount(), v >= 300 ? 2u : 5u);
      if (v >= 300) {
        EXPECT_EQ(style.getCALocationDist(1), 8.0);
        // At 399 an arrangement has four vectors, so the fifth stays zero.
        EXPECT_EQ(style.getCAVector(1, 4), v >= 400 ? AcGeVector3d(1, 4, 1) : AcGeVector3d());
      }
      EXPECT_EQ(style.getCappedGap(), v >= 700 ? 0.06 : 0.05);
      EXPECT_EQ(style.getBendingDiamText(), CString(v >= 700 ? L"d" : L"ds"));
      EXPECT_EQ(style.getOverlap(), v >= 708 ? CString(L"OV") : fresh.getOverlap());
      EXPECT_EQ(style.getStirrupBT(), CString(v >= 803 ? L"-ST" : L"-BT"));
      EXPECT_EQ(style.getBM4SoCText(), v >= 900 ? CString(L"SOC") : fresh.getBM4SoCText());
      EXPECT_EQ(style.getLapPrecision(), v >= 100 ? 0 : 1);
      // The text has three sources. From 800 on it is an item of its own, and the block filed
      // after it, which still says OLD=, must not overwrite it. From 100 to 799 the block supplies
      // it, and before that the default remains.
      const CString dim = v >= 800 ? CString(L"DIM=") : v >= 100 ? CString(L"OLD=") : fresh.getText4Dim();
      EXPECT_EQ(style.getText4Dim(), dim);
    }
  }
}

// The entries an older record lacks keep the names they are derived with,
// in both formats; a copy read back in the drawing takes names it holds,
// and a copy of that copy reads back as it was read.
TEST_F(MeshStyleTest, AnOlderRecordSettlesOnItsFirstTripThroughTheBinaryFormat)
{
  // Unlike readBack, this files with the drawing attached, so the reader can check text style
  // names against those the drawing has.
  const auto trip = [this](const KRV_CMeshStyle& from, KRV_CMeshStyle& to) {
    plat::MemoryDwgFiler filed(AcDb::kFileFiler, db);
    ASSERT_EQ(from.dwgOutFields(&filed), Acad::eOk);
    filed.rewind();
    ASSERT_EQ(to.dwgInFields(&filed), Acad::eOk);
  };
  for (long v : {25L, 650L, 710L}) {
    for (int form = 0; form < 2; ++form) {
      SCOPED_TRACE(testing::Message() << "version " << v << " form " << form);
      KRV_CMeshStyle first;
      ASSERT_EQ(read(first, v, form, nullptr, db), Acad::eOk);
      if (v < 700) {
        EXPECT_EQ(first.getMSLine(24).m_Linetype, CString(L"AUSGEZOGEN"));
      }
      if (v < 700) {
        EXPECT_EQ(first.getMSText(28).m_TextStyle, CString(L"SIMPLEX7"));
      }
      KRV_CMeshStyle once, twice;
      trip(first, once);
      if (v < 700) {
        EXPECT_EQ(once.getMSText(28).m_TextStyle, CString(L"Standard"));
      }
      trip(once, twice);
      // Compared with `once`, not `first`: the first trip may rename, as SIMPLEX7 becomes
      // Standard, and only from then on must nothing change.
      EXPECT_EQ(dxfTexts(twice), dxfTexts(once));
    }
  }
}

TEST_F(MeshStyleTest, RecordsOutsideTheVersionRangeAreRefused)
{
  // Closes the dictionary before returning, since one left open for reading would block the next
  // opening for writing.
  auto hasDictionary = [this] {
    AcDbDictionary* nod = nullptr;
    EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    const bool has = nod->has(kKrvMeshStyleDict);
    nod->close();
    return has;
  };
  // DXF goes first: the dictionary put in on that pass must survive it and is still there for the
  // binary pass, which then drops it.
  for (int form = 1; form >= 0; --form) {
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    if (!nod->has(kKrvMeshStyleDict)) {
      AcDbObjectId id;
      auto* styles = new AcDbDictionary();
      ASSERT_EQ(nod->setAt(kKrvMeshStyleDict, styles, id), Acad::eOk);
      styles->close();
    }
    nod->close();

    KRV_CMeshStyle newer;
    // Differs from the default "ds", so a refused record that still reset or changed the style
    // would show.
    newer.setBendingDiamText(L"KEEP");
    EXPECT_EQ(read(newer, 1201, form), Acad::eMakeMeProxy) << form;
    EXPECT_EQ(newer.getBendingDiamText(), CString(L"KEEP"));
    KRV_CMeshStyle older;
    EXPECT_EQ(read(older, 21, form), Acad::eObsoleteVersion) << form;
    // Only a DWG record drops the drawing's styles, to be made anew.
    EXPECT_EQ(hasDictionary(), form == 1) << form;
  }
}

TEST_F(MeshStyleTest, ABinaryBlockOfOneByteIsIgnored)
{
  KRV_CMeshStyle style;
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(style.dwgOutFields(&filer), Acad::eOk);
  std::vector<plat::DxfItem> items;
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(style.dxfOutFields(&dxf), Acad::eOk);
  items = dxf.items();
  // Swaps just the content of the binary items for a single byte; the number and order of the
  // items stay, so the rest of the record reads as usual.
  for (plat::DxfItem& item : items)
    if (item.code == 310) item.value = plat::DxfValue::ofBinary(std::vector<std::uint8_t>{0});
  KRV_CMeshStyle read;
  read.setLapPresicion(1);
  plat::MemoryDxfFiler in;
  in.setItems(items);
  ASSERT_EQ(read.dxfInFields(&in), Acad::eOk);
  EXPECT_EQ(read.getLapPrecision(), 1);
}

TEST_F(MeshStyleTest, DrawingsKeepTheirStyles)
{
  // Registers the class, so that the drawing readers below can create its objects by name.
  KRV_CMeshStyle::rxInit();
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* styles = new AcDbDictionary();
  AcDbObjectId id;
  ASSERT_EQ(nod->setAt(kKrvMeshStyleDict, styles, id), Acad::eOk);
  nod->close();
  // Once setAt succeeds the drawing owns the style, so it is closed below and not deleted. The
  // comparison list is taken while it is still open.
  auto* style = new KRV_CMeshStyle(0);
  style->setBendingDiamText(L"DRAWN");
  style->setCALocationDist(2, 1.5);
  // Text entries that name a text style of the drawing (the binary reader
  // would give those that name none the current one).
  for (int i = 0; i < KRV_CMeshStyle::kTextCount; ++i) {
    KRV_CStyleText text = style->getMSText(i);
    text.m_TextStyle = L"Standard";
    style->setMSText(i, text);
  }
  ASSERT_EQ(styles->setAt(L"STANDARD", style, id), Acad::eOk);
  const std::vector<std::string> written = dxfTexts(*style);
  style->close();
  styles->close();
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);

  for (int form = 0; form < 2; ++form) {
    // Built without the default contents, as a database must be that is to be filled from a file.
    AcDbDatabase* read = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(read);
    ASSERT_EQ(form == 0 ? plat::readBinaryDrawing(read, bytes, L"styles.bin") : plat::readDxf(read, dxf, L"s.dxf"),
              Acad::eOk);
    AcDbDictionary* readNod = nullptr;
    ASSERT_EQ(read->getNamedObjectsDictionary(readNod, AcDb::kForRead), Acad::eOk);
    AcDbObject* dictObj = nullptr;
    ASSERT_EQ(readNod->getAt(kKrvMeshStyleDict, dictObj, AcDb::kForRead), Acad::eOk);
    readNod->close();
    AcDbObject* entry = nullptr;
    ASSERT_EQ(AcDbDictionary::cast(dictObj)->getAt(L"STANDARD", entry, AcDb::kForRead), Acad::eOk);
    dictObj->close();
    const KRV_CMeshStyle* found = KRV_CMeshStyle::cast(entry);
    // The cast gives null if the entry came back as another class, for instance as a proxy.
    ASSERT_NE(found, nullptr) << form;
    EXPECT_EQ(dxfTexts(*found), written) << form;
    entry->close();
    // The working drawing is switched back before the one just read is destroyed, so that it never
    // points to a deleted database.
    acdbHostApplicationServices()->setWorkingDatabase(db);
    destroyDatabase(read);
  }
}
