// The graphics the bands file for a drawing opened without the module: a
// band saved before it was ever displayed draws there as its display shows
// it, texts of the same size at the same places, and filing them changes
// none of its records.
#include "AlignmentTestSupport.h"
#include "KRV_CVGrad.h"
#include "KRV_CVQnb.h"
#include "krv_setupaccess.h"
#include "krvvutil_dbx.h"

#include "gi/girecorder.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kU = std::numeric_limits<double>::lowest();

struct ShownText {
  std::wstring text;
  AcGePoint3d position;
  double size;
};

std::vector<ShownText> texts(const plat::gi::Recorder& recorder)
{
  std::vector<ShownText> out;
  for (const auto& entry : recorder.displayList())
    if (const auto* t = std::get_if<plat::gi::Text>(&entry.primitive))
      out.push_back({t->text, t->position, t->style.textSize()});
  return out;
}

std::vector<ShownText> filed(AcDbEntity& band)
{
  plat::gi::Recorder recorder;
  recorder.saveAs(&band, AcDb::kR13Save);
  return texts(recorder);
}

std::vector<ShownText> displayed(AcDbEntity& band)
{
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  recorder.draw(&band);
  return texts(recorder);
}

void expectSameTexts(const std::vector<ShownText>& saved, const std::vector<ShownText>& shown)
{
  ASSERT_FALSE(shown.empty());
  ASSERT_EQ(saved.size(), shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(saved[i].text, shown[i].text) << i;
    EXPECT_DOUBLE_EQ(saved[i].size, shown[i].size) << plat::toUtf8(shown[i].text);
    EXPECT_LT(saved[i].position.distanceTo(shown[i].position), 1e-9) << plat::toUtf8(shown[i].text);
  }
}

std::unique_ptr<KRV_CVGrad> gradientBand()
{
  auto band = std::make_unique<KRV_CVGrad>();
  const double points[][3] = {{100, 0.0, kU}, {102, 0.1, 5000}, {101, 0.3, kU}};
  for (const auto& p : points)
    band->getPointMap()[krvv_station_real2sword(p[1])] = new KRV_CVGradPoint(p[0], p[1], p[2]);
  band->setGradName(L"Gradiente");
  band->setSuperelevation(10);
  band->deriveInclines();
  return band;
}

std::unique_ptr<KRV_CVQnb> crossFallBand()
{
  auto band = std::make_unique<KRV_CVQnb>();
  band->setQnbName(L"Querneigung");
  band->setStartPoint(AcGePoint3d(0, -100, 0));
  band->setSuperelevation(4);
  for (int i = 0; i < 3; ++i) {
    band->getPointMapLeft()[krvv_station_real2sword(i * 0.05)] = new KRV_CVQnbPoint(2.5, i * 0.05);
    band->getPointMapRight()[krvv_station_real2sword(i * 0.05)] = new KRV_CVQnbPoint(-2.5, i * 0.05);
  }
  return band;
}

}  // namespace

using BandProxyGraphicsTest = AlignmentTest;

// A text of m millimetres stands m times the drawing scale / 1000 high in
// model space, in the graphics filed before any display as well.
TEST_F(BandProxyGraphicsTest, ABandFiledBeforeItsFirstDisplayDrawsAsItsDisplay)
{
  const double unitsPerMM = krv_getDwgScaleFromSetup(db) / 1000.0;
  ASSERT_GT(unitsPerMM, 0.0);
  auto gradient = gradientBand();
  auto crossFall = crossFallBand();
  auto larger = crossFallBand();
  larger->setTextSizeMM(5.0);
  // Each band, the text size in millimetres its records file, and that
  // size.
  const struct {
    AcDbEntity* band;
    std::function<double()> filedSize;
    double mm;
  } cases[] = {{gradient.get(), [&] { return gradient->getTextSize(); }, 3.5},
               {crossFall.get(), [&] { return crossFall->getTextSize(); }, 3.5},
               {larger.get(), [&] { return larger->getTextSize(); }, 5.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mm);
    EXPECT_DOUBLE_EQ(c.filedSize(), c.mm);
    const std::vector<ShownText> saved = filed(*c.band);
    ASSERT_FALSE(saved.empty());
    EXPECT_DOUBLE_EQ(saved.front().size, c.mm * unitsPerMM);
    EXPECT_DOUBLE_EQ(c.filedSize(), c.mm);
    expectSameTexts(saved, displayed(*c.band));
    // Once displayed, filed as the last display showed it.
    expectSameTexts(filed(*c.band), displayed(*c.band));
  }
}

// Displayed in model space, a band files the text size it was given, to the
// last bit: converting the style's size back would round it, and a band
// drawn and saved over and over would file a smaller size each time.
TEST_F(BandProxyGraphicsTest, ABandDisplayedInModelSpaceFilesTheTextSizeItWasGiven)
{
  // Sizes that do not come back from the model space size to the last bit
  // (a thousandth of them here, the drawing scale being 1), and one that does.
  for (double mm : {1.985, 7.874, 3.5}) {
    SCOPED_TRACE(mm);
    auto gradient = gradientBand();
    auto crossFall = crossFallBand();
    gradient->setTextSizeMM(mm);
    crossFall->setTextSizeMM(mm);
    for (int pass = 0; pass < 2; ++pass) {
      displayed(*gradient);
      displayed(*crossFall);
      EXPECT_EQ(gradient->getTextSize(), mm);
      EXPECT_EQ(crossFall->getTextSize(), mm);
    }
  }
}

// A band drawn on a sheet, whose viewport sizes its texts otherwise than
// model space, files its records and its graphics as a band never drawn.
TEST_F(BandProxyGraphicsTest, ABandDrawnOnASheetFilesAsABandNeverDrawn)
{
  auto record = [](const AcDbEntity& band) {
    plat::MemoryDwgFiler filer(AcDb::kFileFiler);
    EXPECT_EQ(band.dwgOutFields(&filer), Acad::eOk);
    return filer.stream().bytes();
  };
  auto fresh = gradientBand();
  auto drawn = gradientBand();
  auto freshCrossFall = crossFallBand();
  auto drawnCrossFall = crossFallBand();
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  displayed(*drawn);
  displayed(*drawnCrossFall);
  ASSERT_EQ(db->setTilemode(true), Acad::eOk);
  EXPECT_EQ(record(*drawn), record(*fresh));
  EXPECT_EQ(record(*drawnCrossFall), record(*freshCrossFall));
  expectSameTexts(filed(*drawn), filed(*fresh));
  expectSameTexts(filed(*drawnCrossFall), filed(*freshCrossFall));
}
