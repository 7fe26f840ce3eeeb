// Reinforcement styles in drawing files written and read by the platform.
#include "RcStyleTestSupport.h"

#include "db/dbdict.h"
#include "io/drawingfile.h"

namespace {

// Files one style under a dictionary name, writes the drawing to memory as binary and as DXF, then
// loads each copy into its own database and checks the style found under that name.
class RcStyleFileTest : public RcStyleDbTest {};

}  // namespace

TEST_F(RcStyleFileTest, BinaryAndDxfDrawingsKeepTheStyle)
{
  auto* style = new KRV_CRcStyle();
  KRV_CStyleLine line;
  line.m_Linetype = L"Continuous";
  line.m_Color = 7;
  line.m_Length = 1.25;
  style->setRcLine(KRV_CRcEnums::kLnSetOfBars, line);
  style->setMinDiameter(1.4);
  // Switches that hold more than 0 and 1, and a negative enumeration.
  style->setWipeOut4Text(2);
  style->setMinPosSize(3);
  // Above 2147483647, so a signed 32-bit step on the way would bring it back as -294967296.
  style->setStVarPrecision(4000000000u);
  style->setUnit(static_cast<KRV_CNBEnums::Units>(4));
  style->setDrawStyle(static_cast<KRV_CRcEnums::DrawStyle>(-2));
  ASSERT_EQ(addStyleDictionary(db, L"STANDARD", style), Acad::eOk);

  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  for (int format = 0; format < 2; ++format) {
    // Built without default contents, since the reader fills the database itself.
    auto* read = new AcDbDatabase(false, true);
    ASSERT_EQ(format == 0 ? plat::readBinaryDrawing(read, bytes, L"style.bin") : plat::readDxf(read, dxf, L"style.dxf"),
              Acad::eOk)
        << plat::lastIoError().text().c_str();
    const KRV_CRcStyle* found = get_RcStyleObj(L"STANDARD", read);
    ASSERT_NE(found, nullptr) << format;
    EXPECT_EQ(found->getRcLine(KRV_CRcEnums::kLnSetOfBars).m_Linetype, CString(L"Continuous"));
    EXPECT_EQ(found->getLineColorIndex(KRV_CRcEnums::kLnSetOfBars), 7);
    EXPECT_EQ(found->getRcLine(KRV_CRcEnums::kLnSetOfBars).m_Length, 1.25);
    // Compared exactly: 1.4 has no finite binary form, so the DXF text must carry enough digits to
    // restore the same double.
    EXPECT_EQ(found->getMinDiameter(), 1.4);
    EXPECT_FALSE(found->getWipeOut4Text());
    EXPECT_EQ(found->getMinPosSize(), 3);
    EXPECT_EQ(found->getStVarPrecision(), 4000000000u);
    EXPECT_TRUE(found->isUnitM());
    EXPECT_EQ(found->getDrawStyle(), -2);
    // No lineweight was set above; an untouched entry must come back with this value.
    EXPECT_EQ(found->getRcLine(KRV_CRcEnums::kLnSetOfBars).m_LineWeight, AcDb::kLnWtByLwDefault);
    // Fired while the database still exists, so that listeners can let go of it before the delete.
    plat::fireDatabaseToBeDestroyed(read);
    delete read;
  }
}
