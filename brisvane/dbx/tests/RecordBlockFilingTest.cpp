// The record block every cross-section part files among its fields: a block
// whose bytes the filer refuses ends the filing with one check, at the
// part's source, in both directions.
#include "DwgRecordDamage.h"
#include "PartsTestSupport.h"

#include "KRV_YqxcircularReinforcement.h"
#include "KRV_YqxinsertedSteelSection.h"
#include "KRV_YqxlineReinforcement.h"
#include "KRV_YqxpointReinforcement.h"
#include "KRV_YqxsectionCircle.h"
#include "KRV_YqxsectionNonEffective.h"
#include "KRV_YqxsectionPanel.h"
#include "KRV_YqxsectionPolygon.h"
#include "KRV_YqxsectionWeld.h"
#include "KRV_YqxshearCut.h"
#include "KRV_YqxstandardSection.h"
#include "KRV_YqxstressPoint.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace partstest;

namespace {

// The size no other field of these records has.
constexpr std::size_t kBlockSize = 37;

// Gives a factory rather than an object, because every run of the test needs two separate parts:
// one to write from and one to read into. A call makes a default-constructed part and hands it a
// record of 37 bytes, so that block is recognizable to the filer by its size. The pointer is raw
// and belongs to the caller; the test puts it straight into a unique_ptr.
template <class Part>
std::function<AcDbObject*()> withBlock()
{
  return [] {
    auto* part = new Part;
    krv::Blob record = namedRecord("ABCD", kBlockSize);
    part->setBlob(record);
    return part;
  };
}

// The length test has to come first: with a text shorter than the ending, the unsigned subtraction
// would wrap and compare would throw std::out_of_range. A shorter text simply gives false.
bool endsWith(const std::string& text, const std::string& end)
{
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

using RecordBlockFilingTest = PartsDbTest;

TEST_F(RecordBlockFilingTest, ARefusedBlockIsReportedOnceAtThePartsSource)
{
  const struct {
    const char* part;
    std::function<AcDbObject*()> make;
    std::string source;  // the source file's own path when `exact` is false
    bool exact;
  } cases[] = {
      {"inserted steel section", withBlock<KRV_YqxinsertedSteelSection>(),
       "brisvane/dbx/BrisvaneInsertedSteelSectionDbx", true},
      {"section panel", withBlock<KRV_YqxsectionPanel>(), "brisvane/dbx/BrisvaneSectionPanelDbx", true},
      {"point reinforcement", withBlock<KRV_YqxpointReinforcement>(), "brisvane/dbx/BrisvanePointReinforcementDbx",
       true},
      {"line reinforcement", withBlock<KRV_YqxlineReinforcement>(), "brisvane/dbx/BrisvaneLineReinforcementDbx",
       true},
      {"non-effective area", withBlock<KRV_YqxsectionNonEffective>(), "brisvane/dbx/BrisvaneSectionNonEffectiveDbx",
       true},
      {"circular reinforcement", withBlock<KRV_YqxcircularReinforcement>(),
       "brisvane/dbx/BrisvaneCircularReinforcementDbx", true},
      {"section circle", withBlock<KRV_YqxsectionCircle>(), "brisvane/dbx/BrisvaneSectionCircleDbx", true},
      {"section polygon", withBlock<KRV_YqxsectionPolygon>(), "brisvaneSectionPolygonDbx", true},
      {"weld seam", withBlock<KRV_YqxsectionWeld>(), "cuts/twoVertexParts.cpp", false},
      {"shear cut", withBlock<KRV_YqxshearCut>(), "cuts/twoVertexParts.cpp", false},
      {"standard section", withBlock<KRV_YqxstandardSection>(), "standard/standardSection.cpp", false},
      {"stress point", withBlock<KRV_YqxstressPoint>(), "stresspoint/stressPoint.cpp", false},
  };
  for (const auto& c : cases) {
    // The written pass has the filer refuse during dwgOutFields. The read pass first needs a
    // complete record, so the filer is left unarmed for writing and is armed only before
    // dwgInFields.
    for (const bool reading : {false, true}) {
      SCOPED_TRACE(std::string(c.part) + (reading ? ", read" : ", written"));
      std::unique_ptr<AcDbObject> written(c.make());
      std::unique_ptr<AcDbObject> read(c.make());
      dwgdamage::BytesRefused filer(kBlockSize);
      filer.armed = !reading;
      AssertionRecorder::raised().clear();
      // One line serves both passes: success must equal `reading`, so writing has to fail in the
      // first pass and succeed in the second.
      ASSERT_EQ(written->dwgOutFields(&filer) == Acad::eOk, reading);
      if (reading) {
        filer.armed = true;
        filer.rewind();
        // Dropped again so that the count below covers the reading alone.
        AssertionRecorder::raised().clear();
        EXPECT_NE(read->dwgInFields(&filer), Acad::eOk);
      }
      int checks = 0;
      for (const RecordedAssertion& a : AssertionRecorder::raised()) {
        // Other checks may be recorded along the way; they neither count nor have their source
        // compared.
        if (a.expression != L"es == es2") continue;
        ++checks;
        if (c.exact)
          EXPECT_EQ(a.file, c.source);
        else
          EXPECT_TRUE(endsWith(a.file, c.source)) << a.file;
        EXPECT_EQ(a.values.at(L"expression"), L"errorStatus");
      }
      // Zero would mean the refusal went unreported, two that the filing went on or reported it
      // again.
      EXPECT_EQ(checks, 1);
    }
  }
}
