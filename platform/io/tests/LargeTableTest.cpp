// Reading a drawing whose layer table holds many thousand records: the
// time grows with the number of records, not with its square.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbsymtb.h"
#include "win/codepage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// A drawing of release 2013 with `count` layers besides "0" and a line on
// the last of them.
std::string drawingWithLayers(int count)
{
  std::string text = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1027\n0\nENDSEC\n"
                     "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n330\n0\n100\nAcDbSymbolTable\n70\n0\n";
  char record[200];
  for (int i = 0; i < count; ++i) {
    std::snprintf(record, sizeof record,
                  "0\nLAYER\n5\n%X\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nEbene %d\n70\n0\n"
                  "62\n%d\n6\nContinuous\n",
                  0x100 + i, i, 1 + i % 200);
    text += record;
  }
  std::snprintf(record, sizeof record,
                "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n100\nAcDbEntity\n8\nEBENE %d\n100\nAcDbLine\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n",
                count - 1);
  return text + record + "0\nENDSEC\n0\nEOF\n";
}

// The quickest of three readings, in seconds.
double secondsToRead(const std::string& text)
{
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    AcDbDatabase read(false);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(plat::readDxf(&read, text, L"layers.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

TEST_F(IoTest, ReadingManyLayersTakesTimeInProportionToTheirNumber)
{
  const std::string big = drawingWithLayers(20000);
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, big, L"layers.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(read.getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(layers->recordIds().size(), 20001u);
  EXPECT_TRUE(layers->has(L"ebene 0"));
  EXPECT_TRUE(layers->has(L"EBENE 19999"));
  EXPECT_FALSE(layers->has(L"Ebene 20000"));
  layers->close();

  // Eight times the records: about eight times the time (sixty-four when
  // each record was compared with all before it; the bound leaves room for
  // a machine busy with other work).
  const double small = secondsToRead(drawingWithLayers(2500));
  const double large = secondsToRead(big);
  EXPECT_LT(large, 24.0 * small) << small << " s for 2500 layers, " << large << " s for 20000";
}
