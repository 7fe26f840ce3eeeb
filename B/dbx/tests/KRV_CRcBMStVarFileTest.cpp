// The variable-length table's record: DWG and DXF round trips, the layout
// of both, the version windows, records of older versions, tables without
// a barmark, damaged counts and drawing files.
#include "KRV_CRcBMStVarTestSupport.h"

#include "krv_basecheck.h"
#include "krvostream.h"

#include "ap/messagesink.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "io/drawingfile.h"
#include "rx/acutmem.h"

#include <cstdint>
#include <string>

namespace {

// Tests the stored form of the variable-length table by writing records into memory filers or
// whole drawings, reading them back and comparing the fields. OldRecord spells out records of a
// chosen version item by item, so the readers meet layouts that the current writers no longer
// produce. StVarFileTest builds a filled table and compares two tables field by field. Several
// tests patch one item of a good record, and for that they find where the table's own part starts
// by measuring the entity part alone. A filer has to be rewound between writing and reading.
const AcGePoint3d kUnset(-DBL_MAX, -DBL_MAX, -DBL_MAX);

// An older record written field by field, in DWG or in DXF.
class OldRecord {
public:
  // The version is both written into the record and used to decide which fields column() and
  // readInto() put out, so the two cannot disagree. The filers collect what is written, so one
  // object serves one record.
  OldRecord(bool dxf, long version) : m_dxf(dxf), m_version(version) {}

  // A DXF item needs a group code beside its value, while a DWG item is known only by its order
  // and width. That is why these small writers take just the value and choose the code themselves.
  void int16(Adesk::Int16 v) { m_dxf ? (void)m_dxfFiler.writeInt16(AcDb::kDxfInt16, v) : (void)m_dwg.writeInt16(v); }
  void int32(Adesk::Int32 v) { m_dxf ? (void)m_dxfFiler.writeInt32(AcDb::kDxfInt32, v) : (void)m_dwg.writeInt32(v); }
  void real(double v) { m_dxf ? (void)m_dxfFiler.writeDouble(AcDb::kDxfReal, v) : (void)m_dwg.writeDouble(v); }
  void boolean(Adesk::Boolean v)
  {
    m_dxf ? (void)m_dxfFiler.writeBoolean(AcDb::kDxfBool, v) : (void)m_dwg.writeBoolean(v);
  }
  // The id goes out as a soft pointer in both formats: the table refers to the barmark without
  // owning it.
  void id(const AcDbObjectId& id)
  {
    m_dxf ? (void)m_dxfFiler.writeObjectId(AcDb::kDxfSoftPointerId, id)
          : (void)m_dwg.writeSoftPointerId(AcDbSoftPointerId(id));
  }
  void point(const AcGePoint3d& p)
  {
    m_dxf ? (void)m_dxfFiler.writePoint3d(AcDb::kDxfXCoord, p) : (void)m_dwg.writePoint3d(p);
  }

  // A column of leg `leg` with the lengths 1.0 and 2.0, start and end 0.5
  // and 2.5, three bars per group, grouping switches 0 and the formwork
  // record {0.1, 0.2, refs, 1} where the version carries one.
  void column(Adesk::Int16 leg, const AcDbObjectId& ref, Adesk::Int16 lengths = 2)
  {
    int16(leg);
    // The length count has a different width in the two formats, 16 bits in DXF and 32 in DWG.
    // Writing the wrong one would shift what a DWG reader takes for each later item.
    m_dxf ? int16(lengths) : int32(lengths);
    // With the default of two lengths this gives 1.0 and 2.0, so the length at index 1 is 2.0,
    // which the older-record test checks.
    for (int i = 0; i < lengths; ++i) real(1.0 + i);
    real(0.5);
    real(2.5);
    int16(3);
    // From version 900 on a column holds the grouping distance 0.3, the grouping method 1 (by
    // distance) and the input type 1 (angle for arcs). Each differs from what an older record
    // gives: 0.05, by number and length for lines.
    if (m_version >= 900) {
      real(0.3);
      int16(1);
      int16(1);
    }
    // The group switches go to DXF as 16-bit integers.
    m_dxf ? int16(0) : boolean(0);
    m_dxf ? int16(0) : boolean(0);
    // These are the display, display length and display radius or angle switches. The values 0, 0,
    // 1 are the reverse of the 1, 1, 0 found after reading a record of version 800, so a reader
    // that skipped them would be noticed.
    if (m_version >= 900) {
      boolean(0);
      boolean(0);
      boolean(1);
    }
    // The formwork record exists from version 600 on, so a column of version 500 goes straight
    // from its group switches to the closing number.
    if (m_version >= 600) {
      if (m_dxf) {
        // DXF puts each of the first two distances in front of its reference, with the third
        // reference alone after them. The comma operator keeps the calls in this order.
        real(0.1), id(ref), real(0.2), id(ref), id(ref), int32(1);
      } else {
        // DWG groups the same values by kind: both distances, then the three references, then the
        // flag as a boolean instead of a 32-bit integer.
        real(0.1), real(0.2), id(ref), id(ref), id(ref), boolean(1);
      }
      // This number closes the formwork record and the next one closes the column, so a column
      // with formwork ends in the same number twice.
      int32(48664173);
    }
    int32(48664173);
  }

  // A table record: barmark, point (1, 2, 3), angle 0.5, bars' angle 0.25,
  // correction 2, the columns given, rows {4, 1} and {2, 0}, show 1, short 1,
  // sum 0, special columns 1.
  Acad::ErrorStatus readInto(KRV_CRcBMStVar& table, const AcDbObjectId& barMark, std::vector<Adesk::Int16> legs,
                             const AcDbObjectId& ref = AcDbObjectId::kNull)
  {
    // The table's readers take the entity part first, so it has to stand before the table's own
    // fields. DXF also needs the subclass name, without which the reader reports a bad sequence.
    if (m_dxf) {
      table.AcDbEntity::dxfOutFields(&m_dxfFiler);
      m_dxfFiler.writeString(AcDb::kDxfSubclass, L"KRV_CRcBMStVar");
    } else {
      table.AcDbEntity::dwgOutFields(&m_dwg);
    }
    int32(static_cast<Adesk::Int32>(m_version));
    id(barMark);
    point(AcGePoint3d(1, 2, 3));
    real(0.5);
    // The bars' angle stands between the table's angle and the correction. An older record has the
    // correction directly after the angle, and its reader must not take 2.0 for the bars' angle.
    if (m_version >= 900) real(0.25);
    real(2.0);
    int32(static_cast<Adesk::Int32>(legs.size()));
    for (Adesk::Int16 leg : legs) column(leg, ref);
    int32(2);
    int16(4), int16(1), int16(2), int16(0);
    // The show switch is a 32-bit integer in DXF but a boolean in DWG, unlike the three switches
    // after it, which are booleans in both.
    m_dxf ? int32(1) : boolean(1);
    if (m_version >= 900) boolean(1), boolean(0), boolean(1);
    const char zero = 0;
    // The chunk is one zero byte. Its buffer pointer is not const, hence the cast, and it points
    // at a local that lives until the record has been read.
    const ads_binary chunk{1, const_cast<char*>(&zero)};
    m_dxf ? (void)m_dxfFiler.writeBChunk(AcDb::kDxfBinaryChunk, chunk) : (void)m_dwg.writeBChunk(chunk);
    int32(48664173);
    if (m_dxf) {
      // The same filer was just written to, so it has to go back to its start before the table
      // reads from it.
      m_dxfFiler.rewindFiler();
      return table.dxfInFields(&m_dxfFiler);
    }
    m_dwg.rewind();
    return table.dwgInFields(&m_dwg);
  }

private:
  bool m_dxf;
  long m_version;
  plat::MemoryDwgFiler m_dwg;
  plat::MemoryDxfFiler m_dxfFiler;
};

// Fixture with the filled sample table and the comparisons shared by the round trips. Tests that
// build their own records set barMarkId themselves.
class StVarFileTest : public StVarDbTest {
protected:
  // A table of a barmark in the drawing, with two columns, three rows and
  // values of its own in every field.
  KRV_CRcBMStVar* makeTable()
  {
    // The barmark is a real object in the drawing, so the id written with the table refers to
    // something. The caller takes over the returned table, either in a unique_ptr or by appending
    // it to the database.
    barMarkId = addBarMark(L"7");
    auto* table = new KRV_CRcBMStVar(nullptr, 3, AcGePoint3d(4, 5, 6));
    table->setBarMarkId(barMarkId);
    table->setAngle(1.25);
    table->setAngleBars(0.75);
    table->setNmCorrect(2.5);
    KRV_CStVarLeg first = column(1, {1.0, 1.1, 1.2});
    KRV_CStVarFW fw;
    fw.m_Dist[0] = 0.1;
    fw.m_Dist[1] = 0.2;
    // Only the first and third references are set. The second stays as constructed, so a reader
    // that mixed up the order of the three would be caught.
    fw.m_RefId[0] = fw.m_RefId[2] = barMarkId;
    fw.m_Flag = 1;
    first.setStVarFW(fw);
    table->getColumnsNc() = {first, column(3, {2.0, 2.5, 3.0})};
    table->getNumRowNc(0) = KRV_CStVarNum{5, 2};
    // Row 1 is left as constructed, and row 2 gets a negative number to show that -1 is carried
    // through like other values.
    table->getNumRowNc(2) = KRV_CStVarNum{-1, 7};
    table->setShowTable(0);
    table->setDisplaySum(0);
    table->setDisplayColumnF(0);
    // This value is not filed. Setting it to 4 lets expectSame() show that the table read back has
    // -1 and not the 4 of its source.
    table->setLastDimPicked(4);
    return table;
  }

  static void expectSameColumn(const KRV_CStVarLeg& read, const KRV_CStVarLeg& written)
  {
    EXPECT_EQ(read.getLegsVar(), written.getLegsVar());
    // The lengths must agree in number before the loop compares them by index. The assertion
    // leaves only this helper, and the calling test goes on.
    ASSERT_EQ(read.getLeg().length(), written.getLeg().length());
    for (int i = 0; i < read.getLeg().length(); ++i) EXPECT_EQ(read.getLegLength(i), written.getLegLength(i));
    EXPECT_EQ(read.getLenStart(), written.getLenStart());
    EXPECT_EQ(read.getLenEnd(), written.getLenEnd());
    EXPECT_EQ(read.getGroupedBy(), written.getGroupedBy());
    EXPECT_EQ(read.getGroupedDist(), written.getGroupedDist());
    EXPECT_EQ(read.getGroupBegin(), written.getGroupBegin());
    EXPECT_EQ(read.getGroupMin(), written.getGroupMin());
    EXPECT_EQ(read.getDisplay(), written.getDisplay());
    EXPECT_EQ(read.getDisplayLength(), written.getDisplayLength());
    EXPECT_EQ(read.getDisplayRadiusAngle(), written.getDisplayRadiusAngle());
    EXPECT_EQ(read.getGroupMethod(), written.getGroupMethod());
    EXPECT_EQ(read.getTypeOfInput(), written.getTypeOfInput());
    // The formwork values are compared exactly, as are the other reals: both formats are expected
    // to give back the same double, not one close to it.
    const KRV_CStVarFW& a = read.getStVarFW();
    const KRV_CStVarFW& b = written.getStVarFW();
    EXPECT_EQ(a.m_Dist[0], b.m_Dist[0]);
    EXPECT_EQ(a.m_Dist[1], b.m_Dist[1]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.m_RefId[i], b.m_RefId[i]) << i;
    EXPECT_EQ(a.m_Flag, b.m_Flag);
  }

  static void expectSame(const KRV_CRcBMStVar& read, const KRV_CRcBMStVar& written)
  {
    EXPECT_EQ(read.getBarMarkId(), written.getBarMarkId());
    EXPECT_EQ(read.getPtInsert(), written.getPtInsert());
    EXPECT_EQ(read.getAngle(), written.getAngle());
    EXPECT_EQ(read.getAngleBars(), written.getAngleBars());
    EXPECT_EQ(read.getNmCorrect(), written.getNmCorrect());
    ASSERT_EQ(read.getNumColumns(), written.getNumColumns());
    for (int i = 0; i < read.getNumColumns(); ++i) expectSameColumn(read.getColumn(i), written.getColumn(i));
    ASSERT_EQ(read.getNumber(), written.getNumber());
    for (int i = 0; i < read.getNumber(); ++i) {
      EXPECT_EQ(read.getNumRow(i).getNumber(), written.getNumRow(i).getNumber()) << i;
      EXPECT_EQ(read.getNumRow(i).getNumAdds(), written.getNumRow(i).getNumAdds()) << i;
    }
    EXPECT_EQ(read.showTable(), written.showTable());
    EXPECT_EQ(read.shortTable(), written.shortTable());
    EXPECT_EQ(read.displaySum(), written.displaySum());
    EXPECT_EQ(read.displayColumnF(), written.displayColumnF());
    // Kept in memory only.
    EXPECT_EQ(read.getLastDimPicked(), -1);
    EXPECT_EQ(read.getViewportTBCorrection(), 1.0);
  }

  // Cuts off the entity's items by writing the entity part of the same table alone and skipping as
  // many items. This works because dxfOutFields() puts that part first, and it needs no fixed
  // count of entity items.
  static std::vector<plat::DxfItem> ownItems(const plat::MemoryDxfFiler& f, const KRV_CRcBMStVar& table)
  {
    plat::MemoryDxfFiler entityPart;
    table.AcDbEntity::dxfOutFields(&entityPart);
    return {f.items().begin() + static_cast<long>(entityPart.items().size()), f.items().end()};
  }

  AcDbObjectId barMarkId;
};

}  // namespace

TEST_F(StVarFileTest, DwgRecordOfAnEmptyTableInOrder)
{
  barMarkId = addBarMark(L"1");
  KRV_CRcBMStVar table(nullptr, 0, AcGePoint3d(1, 2, 3));
  table.setBarMarkId(barMarkId);
  table.setAngle(0.5);
  plat::MemoryDwgFiler f;
  ASSERT_EQ(table.dwgOutFields(&f), Acad::eOk);
  plat::MemoryDwgFiler entityPart;
  table.AcDbEntity::dwgOutFields(&entityPart);
  // The entity part written alone ends where the table's own fields start in the full record, so
  // its end position is the place to read from.
  f.seek(entityPart.tell(), AcDb::kSeekFromStart);
  // The counts start at -1 and the version and marker at 0, values the record is not expected to
  // hold, so a read that leaves its variable alone fails the checks below.
  Adesk::Int32 version = 0, columns = -1, rows = -1, marker = 0;
  AcDbSoftPointerId id;
  AcGePoint3d point;
  double angle = 0, angleBars = -1, correction = 0;
  Adesk::Boolean flags[4] = {};
  f.readInt32(&version);
  f.readSoftPointerId(&id);
  f.readPoint3d(&point);
  f.readDouble(&angle);
  f.readDouble(&angleBars);
  f.readDouble(&correction);
  f.readInt32(&columns);
  f.readInt32(&rows);
  for (Adesk::Boolean& flag : flags) f.readBoolean(&flag);
  ads_binary chunk{0, nullptr};
  ASSERT_EQ(f.readBChunk(&chunk), Acad::eOk);
  EXPECT_EQ(chunk.clen, 1);
  // readBChunk() allocates the buffer it hands back, and the caller has to free it with
  // acdbFree().
  acdbFree(chunk.buf);
  f.readInt32(&marker);
  EXPECT_EQ(version, 1200);
  EXPECT_EQ(AcDbObjectId(id), barMarkId);
  EXPECT_EQ(point, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(angle, 0.5);
  EXPECT_EQ(angleBars, 0.0);
  EXPECT_EQ(correction, 1.0);
  EXPECT_EQ(columns, 0);
  EXPECT_EQ(rows, 0);
  // The four flags stand in the order show, short, sum, special columns. A new table has all but
  // the short form switched on.
  EXPECT_EQ(flags[0], 1);
  EXPECT_EQ(flags[1], 0);
  EXPECT_EQ(flags[2], 1);
  EXPECT_EQ(flags[3], 1);
  EXPECT_EQ(marker, 48664173);
  EXPECT_EQ(f.filerStatus(), Acad::eOk);

  // The fields were read by hand from the middle of the record. The table's reader needs the whole
  // of it, entity part included.
  f.rewind();
  KRV_CRcBMStVar read;
  ASSERT_EQ(read.dwgInFields(&f), Acad::eOk);
  expectSame(read, table);
}

TEST_F(StVarFileTest, TablesGoThroughDwgAndDxf)
{
  std::unique_ptr<KRV_CRcBMStVar> table(makeTable());
  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(table->dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  KRV_CRcBMStVar fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  expectSame(fromDwg, *table);

  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(table->dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  KRV_CRcBMStVar fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  expectSame(fromDxf, *table);
  EXPECT_TRUE(raised().empty());
}

TEST_F(StVarFileTest, DxfGroupsInOrder)
{
  std::unique_ptr<KRV_CRcBMStVar> table(makeTable());
  // One column, two lengths and two rows keep the list of codes short. Each length adds one item
  // of code 40 and each row adds two of code 70.
  table->getColumnsNc().resize(1);
  table->getColumnNc(0).setLegLength(2);
  table->setNumber(2);
  plat::MemoryDxfFiler f;
  ASSERT_EQ(table->dxfOutFields(&f), Acad::eOk);
  const std::vector<plat::DxfItem> items = ownItems(f, *table);
  const std::vector<int> codes{100, 90, 330, 10, 40, 40, 40, 90,                           // table
                               70,  70, 40,  40, 40, 40, 70, 40, 70, 70, 70, 70, 290, 290, 290,  // column
                               40,  330, 40, 330, 330, 90, 90,                              // formwork
                               90,                                                          // column end
                               90,  70, 70, 70, 70, 90, 290, 290, 290, 310, 90};
  ASSERT_EQ(items.size(), codes.size());
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].code, codes[i]) << i;
  EXPECT_EQ(items[0].value.string, L"KRV_CRcBMStVar");
  EXPECT_EQ(items[1].value.integer, 1200);
  EXPECT_EQ(items[9].value.integer, 2);
  // The table's 8 items and the column's 15 take indexes 0 to 22 and the formwork's 7 take 23 to
  // 29. So 29 closes the formwork, 30 closes the column and 31 is the row count.
  EXPECT_EQ(items[29].value.integer, 48664173);
  EXPECT_EQ(items[30].value.integer, 48664173);
  EXPECT_EQ(items[31].value.integer, 2);
  EXPECT_EQ(items[36].value.integer, 0);  // the table is hidden
  EXPECT_EQ(items.back().value.integer, 48664173);

  // Old DXF formats get the object part only.
  plat::MemoryDxfFiler old;
  old.setDwgVersion(static_cast<AcDb::AcDbDwgVersion>(19), AcDb::kMReleaseCurrent);
  ASSERT_EQ(table->dxfOutFields(&old), Acad::eOk);
  plat::MemoryDxfFiler objectPart;
  table->AcDbObject::dxfOutFields(&objectPart);
  EXPECT_EQ(old.items().size(), objectPart.items().size());

  // A record not at its subclass is out of sequence.
  std::vector<plat::DxfItem> shifted = f.items();
  // Only the subclass name changes and the entity items stay as written, so the refusal comes from
  // the table's own check and not from the entity part.
  for (plat::DxfItem& item : shifted)
    if (item.code == 100 && item.value.string == L"KRV_CRcBMStVar") item.value.string = L"Other";
  plat::MemoryDxfFiler wrong;
  wrong.setItems(shifted);
  KRV_CRcBMStVar target;
  EXPECT_EQ(target.dxfInFields(&wrong), Acad::eBadDxfSequence);
}

TEST_F(StVarFileTest, VersionWindows)
{
  barMarkId = addBarMark(L"1");
  struct Case {
    bool dxf;
    long version;
    Acad::ErrorStatus status;
  };
  // The cases sit on both sides of each limit. DWG accepts 110 to 1200 and DXF 200 to 1200; a
  // version outside asks for a proxy, so the record is kept as it is instead of being read in
  // part.
  const std::vector<Case> cases{{false, 109, Acad::eMakeMeProxy}, {false, 110, Acad::eOk},
                                {false, 1200, Acad::eOk},         {false, 1201, Acad::eMakeMeProxy},
                                {true, 199, Acad::eMakeMeProxy},  {true, 200, Acad::eOk},
                                {true, 1200, Acad::eOk},          {true, 1201, Acad::eMakeMeProxy}};
  for (const Case& c : cases) {
    // A table made without arguments has an insertion point of -DBL_MAX in each coordinate.
    // Finding it unchanged shows that the version was refused before the point was stored.
    KRV_CRcBMStVar table;
    EXPECT_EQ(OldRecord(c.dxf, c.version).readInto(table, barMarkId, {0}), c.status) << c.dxf << " " << c.version;
    // A refused record leaves the table as it was made.
    EXPECT_EQ(table.getPtInsert() == kUnset, c.status != Acad::eOk) << c.dxf << " " << c.version;
  }
}

TEST_F(StVarFileTest, OlderRecordsKeepWhatTheyDoNotHold)
{
  const AcDbObjectId ref = addBarMark(L"2");
  barMarkId = addBarMark(L"1");
  for (bool dxf : {false, true}) {
    KRV_CRcBMStVar v800;
    // Version 800 lies between the two steps of the layout: it has the formwork of 600 but none of
    // the fields of 900. The checks below therefore mix values from the record with defaults.
    ASSERT_EQ(OldRecord(dxf, 800).readInto(v800, barMarkId, {0}, ref), Acad::eOk);
    EXPECT_EQ(v800.getPtInsert(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(v800.getAngleBars(), 0.0);
    EXPECT_EQ(v800.getNmCorrect(), 2.0);
    EXPECT_EQ(v800.displayColumnF(), 0);
    EXPECT_EQ(v800.shortTable(), 0);
    EXPECT_EQ(v800.displaySum(), 1);
    ASSERT_EQ(v800.getNumColumns(), 1);
    const KRV_CStVarLeg& c = v800.getColumn(0);
    EXPECT_EQ(c.getLeg().length(), 2);
    EXPECT_EQ(c.getLegLength(1), 2.0);
    EXPECT_EQ(c.getGroupedBy(), 3);
    // The record has no grouping distance, so this is the default and not the 0.3 that column()
    // writes from version 900 on.
    EXPECT_EQ(c.getGroupedDist(), 0.05);
    EXPECT_EQ(c.getGroupMethod(), KRV_CStVarLeg::kByNumber);
    EXPECT_EQ(c.getTypeOfInput(), KRV_CRcEnums::kLength4Line);
    EXPECT_EQ(c.getDisplay(), 1);
    EXPECT_EQ(c.getDisplayLength(), 1);
    EXPECT_EQ(c.getDisplayRadiusAngle(), 0);
    EXPECT_EQ(c.getStVarFW().m_Dist[1], 0.2);
    EXPECT_EQ(c.getStVarFW().hasValidValues(), 1);
    // The rows follow the columns, so the right row count also shows that the reader took exactly
    // the items an older column has.
    ASSERT_EQ(v800.getNumber(), 2);
    EXPECT_EQ(v800.getNumRow(0).getNumAdds(), 1);

    KRV_CRcBMStVar v500;
    ASSERT_EQ(OldRecord(dxf, 500).readInto(v500, barMarkId, {0, 1}, ref), Acad::eOk);
    ASSERT_EQ(v500.getNumColumns(), 2);
    // A column without a formwork record must end up with formwork that does not count as valid,
    // whatever reference was passed in.
    for (const KRV_CStVarLeg& column : v500.getColumns()) EXPECT_EQ(column.getStVarFW().hasValidValues(), 0);
    EXPECT_EQ(v500.getNumber(), 2);

    KRV_CRcBMStVar v1200;
    ASSERT_EQ(OldRecord(dxf, 1200).readInto(v1200, barMarkId, {0}, ref), Acad::eOk);
    EXPECT_EQ(v1200.getAngleBars(), 0.25);
    EXPECT_EQ(v1200.shortTable(), 1);
    EXPECT_EQ(v1200.displaySum(), 0);
    EXPECT_EQ(v1200.getColumn(0).getGroupedDist(), 0.3);
    EXPECT_EQ(v1200.getColumn(0).getTypeOfInput(), KRV_CRcEnums::kAngle4Arc);
    EXPECT_EQ(v1200.getColumn(0).getDisplayRadiusAngle(), 1);
  }
  EXPECT_TRUE(raised().empty());
}

TEST_F(StVarFileTest, OldE2RecordsNumberTheSecondLegOneHigher)
{
  KRV_CBarMark* e2 = newBarMark(KRV_CNBEnums::kE2);
  const AcDbObjectId e2Id = append(e2);
  const AcDbObjectId b1Id = append(newBarMark(KRV_CNBEnums::kB1));
  struct Case {
    long version;
    AcDbObjectId barMark;
    Adesk::Int16 expected;
  };
  for (bool dxf : {false, true}) {
    // The leg number 1 becomes 2 only for an E2 barmark and a version up to 712. With 713, or with
    // a B1 barmark at 712, it stays 1, and leg 0 is untouched in each case.
    for (const Case& c : {Case{712, e2Id, 2}, Case{700, e2Id, 2}, Case{713, e2Id, 1}, Case{712, b1Id, 1}}) {
      KRV_CRcBMStVar table;
      // The shift depends on the barmark's type, which the record does not hold, so the barmark
      // has to be in the drawing before the table is read.
      ASSERT_EQ(OldRecord(dxf, c.version).readInto(table, c.barMark, {0, 1}), Acad::eOk);
      EXPECT_EQ(table.getColumn(0).getLegsVar(), 0);
      EXPECT_EQ(table.getColumn(1).getLegsVar(), c.expected) << dxf << " " << c.version;
    }
  }
}

TEST_F(StVarFileTest, NegativeLengthCountsReadNoLengths)
{
  plat::MemoryDwgFiler f;
  f.writeInt16(2);
  // A count of -3 is read as no lengths, and the next item is then the start length. If the reader
  // skipped or took any item for it, 0.5 and 0.75 would land in the wrong fields.
  f.writeInt32(-3);
  f.writeDouble(0.5);
  f.writeDouble(0.75);
  f.writeInt16(4);
  f.writeDouble(0.1);
  f.writeInt16(1);
  f.writeInt16(0);
  // Five switches follow: the two group switches, then the three display switches that a column of
  // version 1200 holds.
  for (int i = 0; i < 5; ++i) f.writeBoolean(0);
  KRV_CStVarFW().dwgOutFields(&f);
  f.writeInt32(48664173);
  f.rewind();
  KRV_CStVarLeg read;
  read.dwgInFields(&f, 1200);
  EXPECT_EQ(read.getLegsVar(), 2);
  EXPECT_EQ(read.getLeg().length(), 0);
  EXPECT_EQ(read.getLenStart(), 0.5);
  EXPECT_EQ(read.getLenEnd(), 0.75);
  EXPECT_EQ(read.getGroupedBy(), 4);
  EXPECT_EQ(read.getGroupMethod(), KRV_CStVarLeg::kByDist);
  EXPECT_EQ(read.getDisplayLength(), 0);
  EXPECT_EQ(f.filerStatus(), Acad::eOk);
  EXPECT_TRUE(raised().empty());
}

// A column of more lengths than 16 bits count, and group flags beyond them,
// as a binary record holds them: DXF files the count and the flags whole
// under 90, and its reader takes them back.
TEST_F(StVarFileTest, CountsAndFlagsBeyondSixteenBitsGoThroughDxfWhole)
{
  KRV_CStVarLeg source;
  // 40000 is above 32767, the largest signed 16-bit number, and would come back as -25536 if cut
  // to that width. Likewise 70000 would become 4464 and 65536 would become 0.
  source.setLegLength(40000);
  source.setLeg(39999, 2.5);
  source.setGroupBegin(70000);
  source.setGroupMin(65536);
  plat::MemoryDwgFiler dwg;
  source.dwgOutFields(&dwg);
  dwg.rewind();
  KRV_CStVarLeg fromDwg;
  fromDwg.dwgInFields(&dwg, 1200);
  ASSERT_EQ(dwg.filerStatus(), Acad::eOk);
  ASSERT_EQ(fromDwg.getLeg().length(), 40000);

  plat::MemoryDxfFiler dxf;
  fromDwg.dxfOutFields(&dxf);
  ASSERT_GT(dxf.items().size(), 2u);
  // Item 0 is the leg and item 1 the length count. A small count goes under code 70, so 90 here
  // shows that the writer changed to the wider code for this value.
  EXPECT_EQ(dxf.items()[1].code, 90);
  EXPECT_EQ(dxf.items()[1].value.integer, 40000);
  dxf.rewindFiler();
  KRV_CStVarLeg fromDxf;
  fromDxf.dxfInFields(&dxf, 1200);
  ASSERT_EQ(dxf.filerStatus(), Acad::eOk);
  ASSERT_EQ(fromDxf.getLeg().length(), 40000);
  EXPECT_EQ(fromDxf.getLegLength(39999), 2.5);
  EXPECT_EQ(fromDxf.getGroupBegin(), 70000);
  EXPECT_EQ(fromDxf.getGroupMin(), 65536);

  // The table's switches, whole under 90 and 290.
  KRV_CRcBMStVar::setProtExt(nullptr);
  KRV_CBarMark::setProtExt(nullptr);
  KRV_CRcBMStVar* table = openAs(append(new KRV_CRcBMStVar(nullptr, 1, AcGePoint3d(1, 1, 0))));
  table->setShowTable(65536);
  table->setDisplaySum(70000);
  table->setDisplayColumnF(-40000);
  plat::MemoryDxfFiler tableDxf;
  ASSERT_EQ(table->dxfOutFields(&tableDxf), Acad::eOk);
  // The switches are overwritten before the reading, so the values found afterwards can only come
  // from the DXF items.
  table->setShowTable(1);
  table->setDisplaySum(1);
  table->setDisplayColumnF(1);
  tableDxf.rewindFiler();
  ASSERT_EQ(table->dxfInFields(&tableDxf), Acad::eOk);
  EXPECT_EQ(table->showTable(), 65536);
  EXPECT_EQ(table->displaySum(), 70000);
  EXPECT_EQ(table->displayColumnF(), -40000);
  table->close();
}

TEST_F(StVarFileTest, TablesWithoutABarMarkGoWhileTheCompanionRuns)
{
  RecordingStVarExt tables;
  KRV_CRcBMStVar::setProtExt(&tables);
  for (bool withBarMarkBridge : {false, true}) {
    BarMarkBridge barMarks;
    // The table's extension is set in both passes; only the barmark's differs. Reading from DWG
    // erases the table when both are present and leaves it when the barmark's is missing.
    KRV_CBarMark::setProtExt(withBarMarkBridge ? &barMarks : nullptr);
    const AcDbObjectId id = append(new KRV_CRcBMStVar(nullptr, 1, AcGePoint3d(1, 1, 0)));
    KRV_CRcBMStVar* table = openAs(id);
    plat::MemoryDwgFiler f;
    ASSERT_EQ(table->dwgOutFields(&f), Acad::eOk);
    f.rewind();
    ASSERT_EQ(table->dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(table->isErased(), withBarMarkBridge);
    table->close();
  }

  // A DXF record without a barmark always asks to be erased; without the
  // companion the table stays.
  KRV_CRcBMStVar::setProtExt(nullptr);
  // The bridge of the last pass went out of scope with the loop, so the pointer to it has to be
  // cleared before a barmark could use it.
  KRV_CBarMark::setProtExt(nullptr);
  const AcDbObjectId id = append(new KRV_CRcBMStVar(nullptr, 1, AcGePoint3d(1, 1, 0)));
  KRV_CRcBMStVar* table = openAs(id);
  plat::MemoryDxfFiler f;
  ASSERT_EQ(table->dxfOutFields(&f), Acad::eOk);
  f.rewindFiler();
  EXPECT_EQ(table->dxfInFields(&f), Acad::eOk);
  EXPECT_FALSE(table->isErased());
  KRV_CRcBMStVar::setProtExt(&tables);
  // The passes above may have left calls in the recorder. Clearing them lets the check below prove
  // that this one reading asks for exactly one erase.
  tables.calls.clear();
  f.rewindFiler();
  EXPECT_EQ(table->dxfInFields(&f), Acad::eOk);
  EXPECT_EQ(tables.calls, std::vector<std::string>{"erase"});
  EXPECT_TRUE(table->isErased());
  table->close();
}

TEST_F(StVarFileTest, NegativeCountsStopTheReaders)
{
  std::unique_ptr<KRV_CRcBMStVar> table(makeTable());
  plat::MemoryDwgFiler entityPart;
  table->AcDbEntity::dwgOutFields(&entityPart);
  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(table->dwgOutFields(&dwg), Acad::eOk);
  // Version, id, point and three doubles come before the column count.
  dwg.seek(entityPart.tell(), AcDb::kSeekFromStart);
  Adesk::Int32 version = 0;
  AcDbSoftPointerId id;
  AcGePoint3d point;
  double d = 0;
  dwg.readInt32(&version);
  dwg.readSoftPointerId(&id);
  dwg.readPoint3d(&point);
  for (int i = 0; i < 3; ++i) dwg.readDouble(&d);
  const Adesk::Int64 at = dwg.tell();
  dwg.seek(at, AcDb::kSeekFromStart);
  // Writing at this position replaces the column count in place, and the rest of the record stays
  // as it was.
  dwg.writeInt32(-1);
  plat::messageSink().clear();
  // The same bad record is read twice into fresh tables. Both readings must fail, yet the message
  // may appear once only, so the search after the first find has to come up empty.
  for (int i = 0; i < 2; ++i) {
    dwg.rewind();
    KRV_CRcBMStVar fromDwg;
    EXPECT_EQ(fromDwg.dwgInFields(&dwg), Acad::eDwgObjectImproperlyRead);
  }
  // The critical error is told once.
  const std::wstring text = plat::messageSink().commandLineText();
  const std::wstring critical = krv::base::kCriticalErrorText;
  ASSERT_NE(text.find(critical), std::wstring::npos);
  EXPECT_EQ(text.find(critical, text.find(critical) + 1), std::wstring::npos);

  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(table->dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  const std::size_t entityItems = items.size() - ownItems(dxf, *table).size();
  // Subclass, version, id, point and three reals take the places 0 to 6 after the entity items,
  // which puts the column count at 7.
  items[entityItems + 7].value.integer = -2;  // the column count
  plat::MemoryDxfFiler bad;
  bad.setItems(items);
  KRV_CRcBMStVar fromDxf;
  EXPECT_EQ(fromDxf.dxfInFields(&bad), Acad::eDxfReadFailed);
  EXPECT_STREQ(bad.errorMessage(), L"a count of -2, below zero");
}

TEST_F(StVarFileTest, CountsTheRecordCannotHoldStopTheReadersBeforeSizingAnything)
{
  // The column count, the row count and the length count of the first
  // column set to a count far beyond what the record holds: each reader
  // refuses the record without sizing a list by it.
  enum Count { kColumns, kRows, kLengths };
  struct Case {
    bool dxf;
    Count count;
  };
  const Case cases[] = {{false, kColumns}, {false, kRows}, {false, kLengths}, {true, kColumns}, {true, kRows}};
  std::unique_ptr<KRV_CRcBMStVar> table(makeTable());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.dxf ? "DXF" : "DWG") << " count " << c.count);
    if (c.dxf) {
      plat::MemoryDxfFiler written;
      ASSERT_EQ(table->dxfOutFields(&written), Acad::eOk);
      std::vector<plat::DxfItem> items = written.items();
      // Subclass, version, id, point and three reals come before the
      // column count; the row count follows the columns.
      std::size_t at = items.size() - ownItems(written, *table).size() + 7;
      if (c.count == kRows)
        for (const KRV_CStVarLeg& column : table->getColumns()) {
          plat::MemoryDxfFiler one;
          column.dxfOutFields(&one);
          at += one.items().size();
        }
      // The row count is one past the columns, the extra one being the column count itself. In the
      // sample table each column of three lengths takes 24 items, so the row count stands 7 + 1 +
      // 48 = 56 items after the subclass.
      items[at + (c.count == kRows ? 1 : 0)].value.integer = 2147483647;
      plat::MemoryDxfFiler bad;
      bad.setItems(items);
      KRV_CRcBMStVar fromDxf;
      EXPECT_NE(fromDxf.dxfInFields(&bad), Acad::eOk);
      continue;
    }
    plat::MemoryDwgFiler entityPart;
    table->AcDbEntity::dwgOutFields(&entityPart);
    plat::MemoryDwgFiler dwg;
    ASSERT_EQ(table->dwgOutFields(&dwg), Acad::eOk);
    // Version, id, point and three doubles come before the column count.
    Adesk::Int64 at = entityPart.tell() + 6;
    if (c.count == kLengths) at += 2;  // the count's own item, the column's leg
    if (c.count == kRows) {
      at += 1;
      for (const KRV_CStVarLeg& column : table->getColumns()) {
        // Each column is written alone to learn how many items it takes, so the position stays
        // right when the column's layout changes.
        plat::MemoryDwgFiler one;
        column.dwgOutFields(&one);
        at += one.tell();
      }
    }
    dwg.seek(at, AcDb::kSeekFromStart);
    dwg.writeInt32(2147483647);
    dwg.rewind();
    KRV_CRcBMStVar fromDwg;
    EXPECT_EQ(fromDwg.dwgInFields(&dwg), Acad::eDwgObjectImproperlyRead);
  }
}

TEST_F(StVarFileTest, DrawingFilesKeepTheTableAndNewerTablesStayProxies)
{
  KRV_CRcBMStVar* table = makeTable();
  const AcDbObjectId id = append(table);
  // Object ids differ from one database to another, but the handle is kept in the file, so it is
  // what finds the table again after reading.
  const AcDbHandle handle = id.handle();
  std::vector<std::uint8_t> bytes;
  std::string dxf;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  const KRV_CRcBMStVar* written = openAs(id, AcDb::kForRead);

  std::string newer = dxf;
  ASSERT_TRUE(makeDxfRecordNewer(newer, "KRV_CRcBMStVar"));

  readInEachFormat(db, bytes, dxf, newer, L"stvar", handle, [&](AcDbObject* obj, AcDbDatabase*, int format) {
    // Formats 0 and 1 are the binary file and the DXF text as written. Format 2 is the DXF with
    // the raised record version, which the table's reader refuses, so the object comes back as a
    // proxy.
    if (format == 2) {
      EXPECT_TRUE(obj->isAProxy());
    } else {
      const KRV_CRcBMStVar* copy = KRV_CRcBMStVar::cast(obj);
      ASSERT_NE(copy, nullptr) << format;
      EXPECT_EQ(copy->getPtInsert(), written->getPtInsert());
      EXPECT_EQ(copy->getNumColumns(), 2);
      EXPECT_EQ(copy->getColumn(0).getStVarFW().m_Dist[1], 0.2);
      EXPECT_EQ(copy->getNumRow(2).getNumAdds(), 7);
      // The barmark's id in the database read cannot be compared with the one here, so only its
      // presence is checked.
      EXPECT_FALSE(copy->getBarMarkId().isNull());
    }
  });
  // The table was opened for reading through a const pointer, and close() is not const, hence the
  // cast.
  const_cast<KRV_CRcBMStVar*>(written)->close();
}

TEST_F(StVarFileTest, DrawingFilesKeepTheLinksBetweenBarMarkAndTable)
{
  const AcDbObjectId tableId = append(new KRV_CRcBMStVar(nullptr, 2, AcGePoint3d(1, 0, 0)));
  KRV_CRcBMStVar* table = openAs(tableId);
  // Table and barmark refer to each other, so one has to exist first: the table is appended, the
  // barmark is made with a pointer to it, and the table gets the barmark's id once that is in the
  // drawing.
  KRV_CBarMark* barMark = new KRV_CBarMark(KRV_CExGeoAdds(), KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B",
                                           L"", 0, KRV_CNBEnums::kNoBlock, table, 1.0, 2.0);
  barMark->getLabelNc() = L"4";
  const AcDbObjectId barMarkId = append(barMark);
  table->setBarMarkId(barMarkId);
  table->close();
  const AcDbHandle tableHandle = tableId.handle(), barMarkHandle = barMarkId.handle();
  std::vector<std::uint8_t> bytes;
  std::string dxf;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);

  for (int format = 0; format < 2; ++format) {
    AcDbDatabase* read = new AcDbDatabase(false, true);
    // The database being read becomes the working one for the time of the checks. It is changed
    // back before this database is destroyed, so the working database does not point at a deleted
    // object.
    acdbHostApplicationServices()->setWorkingDatabase(read);
    ASSERT_EQ(format == 0 ? plat::readBinaryDrawing(read, bytes, L"linked.bin") : plat::readDxf(read, dxf, L"l.dxf"),
              Acad::eOk);
    AcDbObjectId readTable, readBarMark;
    ASSERT_EQ(read->getAcDbObjectId(readTable, false, tableHandle), Acad::eOk);
    ASSERT_EQ(read->getAcDbObjectId(readBarMark, false, barMarkHandle), Acad::eOk);
    const KRV_CRcBMStVar* t = openAs(readTable, AcDb::kForRead);
    ASSERT_NE(t, nullptr) << format;
    EXPECT_EQ(t->getBarMarkId(), readBarMark);
    ASSERT_NE(t->getBarMark(), nullptr) << format;
    EXPECT_EQ(t->getBarMark()->getLabel(), CString(L"4"));
    // The table leads to the barmark and the barmark back to the same object in memory, which
    // shows that both links were turned into ids of the database read.
    EXPECT_EQ(t->getBarMark()->getStVar(), t);
    const_cast<KRV_CRcBMStVar*>(t)->close();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    destroyDatabase(read);
  }
}
