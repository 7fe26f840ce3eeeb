// The drawing's carpet properties: their carrier in the named-object
// dictionary, the record in DWG and DXF, and older layouts with the values
// of the fields they lack.
#include "CarpetTestSupport.h"
#include "OldRecords.h"

#include "KRV_COMBRIX_PropDictProxy.h"

#include "db/dbdict.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <limits>

namespace {

// The properties are written to filers in memory and read back, either by their own methods or
// from records that writeRecord builds item by item as older layouts had them. The object from
// instance() is used throughout and its values are overwritten with blank ones before a read, so a
// value found afterwards comes from the record or from the rule for a missing field. Where a
// drawing is made beside the test's own, its destruction is announced by hand before it goes out
// of scope.
class PropertiesRecordTest : public CarpetTest {
protected:
  // The class of the dictionary entry, null without one.
  static AcRxClass* carrierClass(AcDbDatabase* database)
  {
    AcDbDictionary* nod = nullptr;
    if (database->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcRxClass* cls = nullptr;
    AcDbObject* carrier = nullptr;
    // The entry is opened just long enough to ask for its class. The class descriptor does not
    // belong to the object, so it can be returned after the close.
    if (nod->getAt(KRV_COMBRIX_PropDictProxy::kEntry, carrier, AcDb::kForRead) == Acad::eOk) {
      cls = carrier->isA();
      carrier->close();
    }
    nod->close();
    return cls;
  }

  // A Boolean as the format files it: a DWG Boolean, a DXF group 90.
  static void booleanValue(carpettest::Sink& s, int value)
  {
    // The kind of sink decides: the two formats file a Boolean differently, and a reader meeting
    // the wrong item type would fail or lose its place.
    if (auto* dwg = dynamic_cast<carpettest::DwgSink*>(&s))
      dwg->f->writeBoolean(value);
    else
      s.i32(value);
  }

  // A record of an older layout: fields 1 to 12, then, from version 0 on,
  // the marker's version and what that version holds. -1 is the layout
  // without marker.
  static void writeRecord(carpettest::Sink& s, int version, const wchar_t* standard = L"DIN")
  {
    // The items carry no names; a reader knows them by their order alone. An item too many or too
    // few here shifts everything behind it.
    s.dbl(0.1);
    s.dbl(0.2);
    // The third text tells the layouts apart. The marker announces a version number behind field
    // 12; any other text is itself the value, and the record ends after field 12.
    s.str(version < 0 ? L"12:1.5" : L"NEW VERSION");
    s.str(L"8:0.5");
    s.dbl(0.03);
    s.dbl(0.04);
    s.str(L"B500A");
    s.str(L"C25/30");
    s.str(L"plan.dwt");
    s.str(L"/templates");
    s.dbl(2.0);
    s.str(standard);
    if (version < 0) return;
    s.i32(version);
    // The steps build on each other: version 3 writes what versions 1, 2 and 3 brought, in that
    // order.
    if (version >= 1) {
      s.str(L"10:1.0");
      s.str(L"/machine");
    }
    if (version >= 2) s.str(L"D12");
    if (version >= 3) {
      s.str(L"stli.ini");
      s.str(L"/stli");
    }
    if (version >= 4) {
      s.str(L"X");
      s.str(L"Y");
      s.i32(2);
      booleanValue(s, 2);  // a Boolean stored as 2 reads as false
      booleanValue(s, 1);
    }
    if (version >= 5)
      for (const wchar_t* layer : {L" Rand ", L"Loch", L"Flaeche", L"Text", L"Gurt", L"Label"}) {
        // The area layer came with version 8 but stands third among the layers, not at the end.
        // Versions 5 to 7 therefore write five names and later ones six.
        if (std::wstring(layer) == L"Flaeche" && version < 8) continue;
        s.str(layer);
      }
    if (version >= 6) {
      // A count comes before the pairs: one entry, diameter 10 with the weight 0.617.
      s.i32(1);
      s.dbl(10);
      s.dbl(0.617);
    }
    if (version >= 7) {
      booleanValue(s, 1);
      // Again a count first: one entry, diameter 12 with colour 5.
      s.i32(1);
      s.dbl(12);
      s.i32(5);
    }
    if (version >= 9) s.dbl(1.2);
    // The label's material is filed by versions 10 to 25 and again from 35 on. Versions 26 to 34
    // lack it, so a plain "from version 10 on" would read the next item as a text and lose its
    // place.
    if ((version >= 10 && version <= 25) || version >= 35) s.str(L"M");
    if (version >= 27)
      for (double v : {0.07, 0.3, 0.4, 0.08, 12.0}) s.dbl(v);
    if (version >= 36) s.i32(3);
    if (version >= 38)
      for (const wchar_t* prefix : {L"a", L"b", L"c", L"d"}) s.str(prefix);
  }
};

TEST_F(PropertiesRecordTest, NewPropertiesPutTheirCarrierIntoTheDictionaryOnce)
{
  AcDbDatabase other(true, true);
  EXPECT_EQ(carrierClass(db), nullptr);
  // Naming the other drawing in the very first call is what matters: the properties are made here,
  // and the carrier goes into the drawing passed and not into the working one.
  KRV_COMBRIX_Properties& first = KRV_COMBRIX_Properties::instance(&other);
  // The object is the working drawing's; only the new carrier went to other.
  EXPECT_EQ(&KRV_COMBRIX_Properties::instance(), &first);
  EXPECT_EQ(carrierClass(&other), KRV_COMBRIX_PropDictProxy::desc());
  EXPECT_EQ(carrierClass(db), nullptr);
  KRV_COMBRIX_Properties::markAsChanged();  // no carrier here: nothing
  EXPECT_TRUE(carpettest::asserts().empty());
  // The drawing lives on the stack, so the notice has to go out before the scope ends.
  plat::fireDatabaseToBeDestroyed(&other);
}

TEST_F(PropertiesRecordTest, RecordReadsBackInBothFormatsAndConsumesItsItems)
{
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  EXPECT_EQ(carrierClass(db), KRV_COMBRIX_PropDictProxy::desc());
  // Gives values that differ from the defaults, so that a field which is not filed shows up: the
  // belt distance is 1.4 and not 1.55, the standard EC2 and not DIN 1045.
  auto fill = [&p](double belt) {
    p.setBeltLayout(belt, 0.07, 0.45);
    p.setNameFormat(3, 2);
    p.setNamePrefixes(L"UX", L"UE", L"OX", L"OE");
    p.setDirectionNames(L"x", L"y");
    p.setStandard(L"EC2");
    p.setSteelListTable(L"stli.ini", L"/stli");
    p.setWeightPerMeter(10, 0.617);
    p.setColorPerDiameter(12, 5);
  };
  auto expectFilled = [&p]() {
    EXPECT_EQ(p.beltDistance(), 1.4);
    EXPECT_EQ(p.interconnectMinimalBarDistance(), 0.07);
    EXPECT_EQ(p.interconnectsStandardPosition(), 0.45);
    EXPECT_EQ(p.carpetNameFormat(), KRV_COMBRIX_Properties::kFormatNumbered);
    CString a, b, c, d;
    p.carpetNameLayerDirStr(a, b, c, d);
    // Joined into one text, the four prefixes are checked for their order as well as their values.
    EXPECT_EQ(a + b + c + d, CString(L"UXUEOXOE"));
    EXPECT_EQ(p.xsiName(), CString(L"x"));
    EXPECT_EQ(p.standard(), CString(L"EC2"));
    EXPECT_EQ(p.stliTabToUse(), CString(L"stli.ini"));
    EXPECT_EQ(p.weightPerMeter(), (std::map<double, double>{{10, 0.617}}));
    EXPECT_EQ(p.colorPerDiameter(), (std::map<double, int>{{12, 5}}));
  };
  fill(1.4);
  {
    plat::MemoryDwgFiler filer;
    ASSERT_EQ(p.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    KRV_COMBRIX_Properties blank;
    // Wipes the values while the object stays the same, so that the checks cannot pass on what
    // fill left behind.
    p = blank;
    ASSERT_EQ(p.dwgInFields(&filer), Acad::eOk);
    // A field written but not read would leave the position short of the count, and whatever
    // follows the record in a drawing would be read from the wrong place.
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    expectFilled();
  }
  {
    plat::MemoryDxfFiler filer;
    ASSERT_EQ(p.dxfOutFields(&filer), Acad::eOk);
    filer.rewindFiler();
    p = KRV_COMBRIX_Properties();
    ASSERT_EQ(p.dxfInFields(&filer), Acad::eOk) << filer.errorMessage();
    EXPECT_TRUE(filer.atEOF());
    expectFilled();
  }
  EXPECT_TRUE(carpettest::asserts().empty());
}

TEST_F(PropertiesRecordTest, ThePlanTemplateBelongsToTheWorkingDrawing)
{
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  // The name is kept per drawing and not in the one properties object, so the same p answers
  // differently once another drawing is the working one.
  p.setProductionPlanTemplateName(L"plan-a.dwt");
  AcDbDatabase other(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(&other);
  EXPECT_TRUE(p.productionPlanTemplateName().IsEmpty());

  // The record files the working drawing's name and reads into it.
  plat::MemoryDwgFiler filer;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  ASSERT_EQ(p.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  // The other drawing is made the working one between writing and reading, so the name travels
  // from db into other through the record.
  acdbHostApplicationServices()->setWorkingDatabase(&other);
  ASSERT_EQ(p.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(p.productionPlanTemplateName(), CString(L"plan-a.dwt"));
  p.setProductionPlanTemplateName(L"plan-b.dwt");
  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_EQ(p.productionPlanTemplateName(), CString(L"plan-a.dwt"));

  // A drawing that goes drops its name.
  acdbHostApplicationServices()->setWorkingDatabase(&other);
  // Fired while other still exists and is the working drawing. The next call asks with the very
  // same pointer and has to find nothing.
  plat::fireDatabaseToBeDestroyed(&other);
  EXPECT_TRUE(p.productionPlanTemplateName().IsEmpty());
  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_EQ(p.productionPlanTemplateName(), CString(L"plan-a.dwt"));
}

TEST_F(PropertiesRecordTest, TheWeightTableFiledIsTheBridgesWhileOneIsRegistered)
{
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  // A table of the object's own that must not reach the record, as a bridge is there while it is
  // written.
  p.setWeightPerMeter(10, 0.5);
  plat::MemoryDwgFiler filer;
  {
    // The bridge ends with this block, before the record is read, so the table checked below comes
    // from the record and not from a bridge still answering.
    carpettest::Bridge bridge;
    bridge.diameters = {8, 12};
    ASSERT_EQ(p.dwgOutFields(&filer), Acad::eOk);
  }
  filer.rewind();
  ASSERT_EQ(p.dwgInFields(&filer), Acad::eOk);
  // The weight is the diameter squared times 0.00617: 8 gives 0.39488 and 12 gives 0.88848. The 10
  // set at the start is gone.
  EXPECT_EQ(p.weightPerMeter(), (std::map<double, double>{{8, 64 * 0.00617}, {12, 144 * 0.00617}}));
}

TEST_F(PropertiesRecordTest, OlderLayoutsTakeTheValuesOfTheFieldsTheyLack)
{
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  // The versions stand at the edges where fields come and go: 25, 26, 34 and 35 around the label's
  // material, 5 and 8 around the area layer. Without its own area layer, version 5 takes the
  // boundary's "Rand"; the layout without marker has no layers at all and gets the default. The
  // belt distance is 1.55 up to version 8 and the filed 1.2 in the later ones.
  const struct {
    int version;
    const wchar_t* labelMaterial;
    double belts;
    int nameFormat;
    const wchar_t* areaLayer;
  } cases[] = {
      {-1, L"T", 1.55, 0, L"KRV_OMBRIX"}, {5, L"T", 1.55, 0, L"Rand"},   {8, L"T", 1.55, 0, L"Flaeche"},
      {25, L"M", 1.2, 0, L"Flaeche"},     {26, L"T", 1.2, 0, L"Flaeche"}, {34, L"T", 1.2, 0, L"Flaeche"},
      {35, L"M", 1.2, 0, L"Flaeche"},     {50, L"M", 1.2, 3, L"Flaeche"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    p = KRV_COMBRIX_Properties();
    // Set before the read to show whether the read touches the table: the layout without marker
    // has to leave it.
    p.setWeightPerMeter(8, 0.395);
    plat::MemoryDwgFiler filer;
    carpettest::DwgSink sink(&filer);
    writeRecord(sink, c.version);
    filer.rewind();
    ASSERT_EQ(p.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    EXPECT_EQ(p.labelMaterial(), CString(c.labelMaterial));
    EXPECT_EQ(p.beltDistance(), c.belts);
    EXPECT_EQ(p.areaLayerName(), CString(c.areaLayer));
    EXPECT_EQ(p.standard(), CString(L"DIN 1045"));
    if (c.version < 0) {
      // The third text is the basic laying's blocking lengths; the weights
      // stay as they were.
      EXPECT_EQ(p.xsiName(), CString(L"XSI"));
      EXPECT_TRUE(p.showLabelInCheck());
      EXPECT_EQ(p.weightPerMeter(), (std::map<double, double>{{8, 0.395}}));
      EXPECT_EQ(p.maximalCarpetWidth(), 15.0);
      EXPECT_EQ(p.interconnectMinimalBarDistance(), 0.06);
    } else {
      EXPECT_FALSE(p.showLabelInCheck());  // stored as 2
      EXPECT_EQ(p.boundaryLayerName(), CString(L"Rand"));  // blanks trimmed
    }
  }
  // DXF makes "DIN" "DIN 1045" and its layer names lose their blanks as the
  // binary reader's do, so that both copies of a drawing read alike.
  plat::MemoryDxfFiler filer;
  carpettest::DxfSink sink(&filer);
  writeRecord(sink, 50);
  filer.rewindFiler();
  ASSERT_EQ(p.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(p.standard(), CString(L"DIN 1045"));
  EXPECT_EQ(p.boundaryLayerName(), CString(L"Rand"));
  EXPECT_EQ(p.carpetNameFormat(), KRV_COMBRIX_Properties::kFormatNumbered);
}

TEST_F(PropertiesRecordTest, ANameFormatBeyondTheKindsGivesTheFirstKind)
{
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  // The ends of the int range would show a format turned into a kind by arithmetic before its
  // range is checked: the smallest int less one overflows. A valid 3 counts whatever the label
  // format is, while 0 hands the choice to the label format.
  const struct {
    int nameFormat, labelFormat;
    KRV_COMBRIX_Properties::CarpetNameFormat expected;
  } cases[] = {
      {std::numeric_limits<int>::min(), 2, KRV_COMBRIX_Properties::kFormatOmbrix},
      {std::numeric_limits<int>::max(), 2, KRV_COMBRIX_Properties::kFormatOmbrix},
      {-1, 2, KRV_COMBRIX_Properties::kFormatOmbrix},
      {5, 2, KRV_COMBRIX_Properties::kFormatOmbrix},
      {3, 0, KRV_COMBRIX_Properties::kFormatNumbered},
      {0, std::numeric_limits<int>::min(), KRV_COMBRIX_Properties::kFormatOmbrix},
  };
  for (const auto& c : cases) {
    p.setNameFormat(c.nameFormat, c.labelFormat);
    EXPECT_EQ(p.carpetNameFormat(), c.expected) << c.nameFormat << " " << c.labelFormat;
  }
}

TEST_F(PropertiesRecordTest, ASteelListTableFileIsTurnedIntoItsIniFile)
{
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  carpettest::Bridge bridge;
  // "DIN.TAB" shows that the extension is found in capitals too; ".tab" is an extension with no
  // name in front of it.
  for (const wchar_t* file : {L"DIN.TAB", L".tab"}) {
    SCOPED_TRACE(std::wstring(file));
    plat::MemoryDwgFiler filer;
    carpettest::DwgSink sink(&filer);
    // Written out by hand because writeRecord has a fixed table file, and here the file name is
    // what varies.
    sink.dbl(0);
    sink.dbl(0);
    sink.str(L"NEW VERSION");
    sink.str(L"");
    // fields 5 to 12, version 3, and its five texts
    sink.dbl(0);
    sink.dbl(0);
    for (int k = 0; k < 4; ++k) sink.str(L"");
    sink.dbl(1);
    sink.str(L"EC2");
    // Version 3 brings five texts: two from version 1, one from version 2, and last the table and
    // its folder.
    sink.i32(3);
    sink.str(L"");
    sink.str(L"");
    sink.str(L"");
    sink.str(file);
    sink.str(L"/stli");
    filer.rewind();
    // Counted anew in each round, since the bridge serves both files and its count goes on.
    const int notices = bridge.propertiesNotices;
    p.dwgInFields(&filer);
    EXPECT_EQ(bridge.propertiesNotices, notices + 1);
    if (std::wstring(file) == L".tab") {
      EXPECT_EQ(p.stliTabToUse(), CString(L".tab"));  // four characters: never converted
    } else {
      // The table is emptied, so asking for it takes the converted proposal.
      EXPECT_FALSE(p.defaultStliTab().IsEmpty());
      EXPECT_EQ(p.stliTabToUse(), p.defaultStliTab());
    }
  }
}

}  // namespace

TEST_F(PropertiesRecordTest, ADxfItemOfAnotherTypeThanItsFieldFailsTheRead)
{
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  plat::MemoryDxfFiler written;
  ASSERT_EQ(p.dxfOutFields(&written), Acad::eOk);
  written.rewindFiler();
  // The whole record again, with a number where the standard's text stands.
  plat::MemoryDxfFiler changed;
  resbuf item{};
  for (int k = 0; written.readResBuf(&item) == Acad::eOk; ++k) {
    // Counted from 0, item 11 is field 12, the standard.
    if (k == 11) {
      // Stops the test if the order of the record ever changes, so that the number does not
      // replace some other field unnoticed.
      ASSERT_EQ(plat::resbufValueKind(item.restype), plat::ResbufValueKind::String);
      changed.writeDouble(AcDb::kDxfReal, 3.0);
    } else {
      changed.writeItem(item);
    }
    item = resbuf{};
  }
  changed.rewindFiler();
  // The read has to report the wrong type and not turn 3.0 into a text or skip the item.
  EXPECT_NE(p.dxfInFields(&changed), Acad::eOk);
}
