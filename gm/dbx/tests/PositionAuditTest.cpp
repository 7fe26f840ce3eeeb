// The audit of position symbols whose style link opens no position style,
// read from a file: one repairing audit binds them to the default style and
// says so, a second audit finds nothing, and the repair is kept by both
// formats.
#include "PositionSymbolTestSupport.h"

#include "KRV_CRectangle.h"

#include "ap/messagesink.h"
#include "db/dbaudit.h"
#include "db/dbproxy.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Copy {
  AcDbDatabase* db = nullptr;
  ~Copy()
  {
    if (!db) return;
    if (acdbHostApplicationServices()->workingDatabase() == db)
      acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
  }
};

// The drawing saved in the format and read into `into`, made the working one.
void reopen(AcDbDatabase* from, plat::DrawingFormat format, Copy& into)
{
  std::string dxf;
  std::vector<std::uint8_t> bytes;
  if (format == plat::DrawingFormat::Dxf)
    ASSERT_EQ(plat::writeDxf(from, dxf), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  else
    ASSERT_EQ(plat::writeBinaryDrawing(from, bytes), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  into.db = new AcDbDatabase(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(into.db);
  const Acad::ErrorStatus es = format == plat::DrawingFormat::Dxf
                                   ? plat::readDxf(into.db, dxf, L"positions.dxf")
                                   : plat::readBinaryDrawing(into.db, bytes, L"positions.krvdwg");
  ASSERT_EQ(es, Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
}

const char* formatName(plat::DrawingFormat format) { return format == plat::DrawingFormat::Dxf ? "DXF" : "binary"; }

AcDbObjectId in(AcDbDatabase* copy, AcDbObjectId original)
{
  AcDbObjectId id;
  EXPECT_EQ(copy->getAcDbObjectId(id, false, original.handle()), Acad::eOk);
  return id;
}

AcDbObjectId styleOf(AcDbObjectId symbol)
{
  KRV_CPosSymbol* s = nullptr;
  EXPECT_EQ(acdbOpenObject(s, symbol, AcDb::kForRead), Acad::eOk);
  if (!s) return AcDbObjectId::kNull;
  const AcDbObjectId style = s->get_PosDictId();
  s->close();
  return style;
}


// The drawing of `dxf` read, with `kept` records kept as read, and saved in
// either format: in each, two repairing audits find the symbol's one error,
// fix nothing, report it as `defect` with its line and leave the symbol of
// no style. `working` is the working drawing again after.
void expectLeftInEveryCopy(const std::string& dxf, std::size_t kept, plat::db::Unrepairable defect,
                           AcDbObjectId symbol, AcDbDatabase* working)
{
  Copy opened;
  opened.db = new AcDbDatabase(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(opened.db);
  ASSERT_EQ(plat::readDxf(opened.db, dxf, L"positions.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  ASSERT_EQ(plat::lastIoError().kept.size(), kept);
  const auto expectLeft = [&](AcDbDatabase* copy, const std::string& what) {
    acdbHostApplicationServices()->setWorkingDatabase(copy);
    for (int run = 0; run < 2; ++run) {
      plat::messageSink().clear();
      AcDbAuditInfo fix(true);
      ASSERT_EQ(copy->audit(&fix), Acad::eOk) << what;
      EXPECT_EQ(fix.numErrors(), 1) << what;
      EXPECT_EQ(fix.numFixes(), 0) << what;
      EXPECT_EQ(fix.numNotRepairable(), 1) << what;
      EXPECT_EQ(fix.notRepairable().count(defect), 1u) << what;
      const std::string lines = plat::toUtf8(plat::messageSink().commandLineText());
      EXPECT_NE(lines.find("Style none  Not a position style  Left as it is"), std::string::npos) << what << lines;
      EXPECT_TRUE(styleOf(in(copy, symbol)).isNull()) << what;
    }
  };
  expectLeft(opened.db, "read from DXF");
  for (const plat::DrawingFormat saved : {plat::DrawingFormat::Dxf, plat::DrawingFormat::Binary}) {
    Copy reread;
    reopen(opened.db, saved, reread);
    expectLeft(reread.db, std::string("saved as ") + formatName(saved));
    acdbHostApplicationServices()->setWorkingDatabase(opened.db);
  }
  acdbHostApplicationServices()->setWorkingDatabase(working);
}
}  // namespace

class PositionAuditTest : public PositionSymbolTest {
protected:
  // A symbol whose style link names a rectangle, with the drawing's style
  // dictionary in `styles`.
  AcDbObjectId symbolNamingARectangle(AcDbObjectId& styles)
  {
    auto* s = new KRV_CPosSingle();
    s->put_PosDictId(append(new KRV_CRectangle(AcGePoint2d(0, 0), AcGePoint2d(0, 1), AcGePoint2d(1, 1), AcGePoint2d(1, 0), 0)));
    const AcDbObjectId symbol = append(s);
    Open<AcDbDictionary> nod(db->namedObjectsDictionaryId(), AcDb::kForRead);
    EXPECT_EQ(nod->getAt(L"KRV_POSITIONING", styles), Acad::eOk);
    return symbol;
  }
};

TEST_F(PositionAuditTest, AStyleLinkToNoStyleIsReboundOnceAndTheRepairIsKept)
{
  postest::ExtensionDouble extension;  // lets the symbols be erased between the cases
  enum class Target { kRectangle, kMissingHandle, kErasedStyle };
  struct Case {
    const char* what;
    bool area;
    Target target;
  };
  const Case cases[] = {
      {"area symbol, link to a rectangle", true, Target::kRectangle},
      {"single symbol, link to a missing handle", false, Target::kMissingHandle},
      {"single symbol, link to an erased style", false, Target::kErasedStyle},
  };
  AcDbObjectId erasedStyle;
  for (const plat::DrawingFormat read : {plat::DrawingFormat::Dxf, plat::DrawingFormat::Binary})
    for (const Case& c : cases) {
      const std::string what = std::string(c.what) + ", read from " + formatName(read);
      AcDbObjectId target;
      if (c.target == Target::kRectangle) {
        target = append(new KRV_CRectangle(AcGePoint2d(0, 0), AcGePoint2d(0, 1), AcGePoint2d(1, 1), AcGePoint2d(1, 0), 0));
      } else if (c.target == Target::kMissingHandle) {
        ASSERT_EQ(db->getAcDbObjectId(target, true, AcDbHandle(0xFFF)), Acad::eOk);
      } else {
        if (erasedStyle.isNull()) {
          erasedStyle = styleId(L"KRVI25");
          Open<KRVCPositioningStyle> style(erasedStyle, AcDb::kForWrite);
          ASSERT_EQ(style->erase(), Acad::eOk);
        }
        target = erasedStyle;
      }
      KRV_CPosSymbol* s = c.area ? static_cast<KRV_CPosSymbol*>(new KRV_CPosArea()) : new KRV_CPosSingle();
      s->put_PosDictId(target);
      s->put_strLabel(L"P1");
      const AcDbObjectId symbol = append(s);

      Copy opened;
      reopen(db, read, opened);
      const AcDbObjectId standardStyle = in(opened.db, styleId());
      plat::messageSink().clear();
      AcDbAuditInfo fix(true);
      ASSERT_EQ(opened.db->audit(&fix), Acad::eOk) << what;
      EXPECT_EQ(fix.numErrors(), 1) << what;
      EXPECT_EQ(fix.numFixes(), 1) << what;
      const std::string lines = plat::toUtf8(plat::messageSink().commandLineText());
      EXPECT_NE(lines.find(std::string(c.area ? "KRV_CPosArea(" : "KRV_CPosSingle(")), std::string::npos) << what;
      EXPECT_NE(lines.find("Not a position style  Set to default style"), std::string::npos) << what << lines;
      EXPECT_EQ(styleOf(in(opened.db, symbol)), standardStyle) << what;
      AcDbAuditInfo again(false);
      ASSERT_EQ(opened.db->audit(&again), Acad::eOk) << what;
      EXPECT_EQ(again.numErrors(), 0) << what;

      for (const plat::DrawingFormat saved : {plat::DrawingFormat::Dxf, plat::DrawingFormat::Binary}) {
        Copy reread;
        reopen(opened.db, saved, reread);
        AcDbAuditInfo reopened(false);
        ASSERT_EQ(reread.db->audit(&reopened), Acad::eOk) << what;
        EXPECT_EQ(reopened.numErrors(), 0) << what << ", saved as " << formatName(saved);
        EXPECT_EQ(styleOf(in(reread.db, symbol)), in(reread.db, styleId())) << what;
        acdbHostApplicationServices()->setWorkingDatabase(opened.db);
      }
      acdbHostApplicationServices()->setWorkingDatabase(db);
      Open<KRV_CPosSymbol> original(symbol, AcDb::kForWrite);
      ASSERT_EQ(original->erase(), Acad::eOk);
    }
}

// A style kept as read (here one of a newer version) is still the style of
// the symbols that name it: their audit leaves them bound to it, and a
// symbol bound to nothing is bound to a default style kept so, once; a
// second audit and the copies of both formats find nothing.
TEST_F(PositionAuditTest, AStyleKeptAsReadIsStillAStyleToTheAudit)
{
  struct Case {
    const char* what;
    const wchar_t* kept;  // the style whose record is of a newer version
    bool toRectangle;     // the symbol's link names a rectangle, not that style
    int errors;
  };
  const Case cases[] = {
      {"a symbol of a style kept as read", L"KRVI25", false, 0},
      {"a symbol of no style, the default style kept as read", L"Standard", true, 1},
  };
  for (const Case& c : cases) {
    const AcDbObjectId kept = styleId(c.kept);
    AcDbObjectId target = kept;
    if (c.toRectangle)
      target = append(new KRV_CRectangle(AcGePoint2d(0, 0), AcGePoint2d(0, 1), AcGePoint2d(1, 1), AcGePoint2d(1, 0), 0));
    auto* s = new KRV_CPosSingle();
    s->put_PosDictId(target);
    const AcDbObjectId symbol = append(s);

    std::string dxf;
    ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk) << c.what;
    ASSERT_TRUE(gmtest::makeRecordNewer(dxf, kept, "KRVCPositioningStyle", "4")) << c.what;
    Copy opened;
    opened.db = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(opened.db);
    ASSERT_EQ(plat::readDxf(opened.db, dxf, L"positions.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());

    const auto expectAudits = [&](AcDbDatabase* read, int errors, const std::string& what) {
      const AcDbObjectId keptThere = in(read, kept);
      AcDbObject* style = nullptr;
      ASSERT_EQ(acdbOpenObject(style, keptThere, AcDb::kForRead), Acad::eOk) << what;
      EXPECT_NE(AcDbProxyObject::cast(style), nullptr) << what;
      style->close();
      AcDbAuditInfo fix(true);
      ASSERT_EQ(read->audit(&fix), Acad::eOk) << what;
      EXPECT_EQ(fix.numErrors(), errors) << what;
      EXPECT_EQ(fix.numFixes(), errors) << what;
      EXPECT_EQ(styleOf(in(read, symbol)), keptThere) << what;
      AcDbAuditInfo again(true);
      ASSERT_EQ(read->audit(&again), Acad::eOk) << what;
      EXPECT_EQ(again.numErrors(), 0) << what;
    };
    expectAudits(opened.db, c.errors, std::string(c.what) + ", read from DXF");
    for (const plat::DrawingFormat saved : {plat::DrawingFormat::Dxf, plat::DrawingFormat::Binary}) {
      Copy reread;
      reopen(opened.db, saved, reread);
      expectAudits(reread.db, 0, std::string(c.what) + ", saved as " + formatName(saved));
      acdbHostApplicationServices()->setWorkingDatabase(opened.db);
    }
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
}

// The style a symbol names, whose record its reader refused (kept as read),
// is still the symbol's style: no audit can change it, so the symbol's audit
// finds no error in either format.
TEST_F(PositionAuditTest, AStyleKeptAsReadIsNoErrorOfItsSymbols)
{
  KRV_CPosSymbol* s = new KRV_CPosSingle();
  s->put_PosDictId(styleId());
  s->put_strLabel(L"P1");
  append(s);
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  // The style's first height holds a text: the record is kept as read.
  char handle[24];
  std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(styleId().handle().value()));
  const std::size_t record = dxf.find("\n  5\n" + std::string(handle) + "\n");
  ASSERT_NE(record, std::string::npos);
  const std::size_t height = dxf.find("\n 40\n", record);
  ASSERT_NE(height, std::string::npos);
  dxf.replace(height + 5, dxf.find('\n', height + 5) - height - 5, "high");

  Copy opened;
  opened.db = new AcDbDatabase(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(opened.db);
  ASSERT_EQ(plat::readDxf(opened.db, dxf, L"positions.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  for (const plat::DrawingFormat saved : {plat::DrawingFormat::Dxf, plat::DrawingFormat::Binary}) {
    Copy reread;
    reopen(opened.db, saved, reread);
    for (AcDbDatabase* copy : {opened.db, reread.db}) {
      acdbHostApplicationServices()->setWorkingDatabase(copy);
      plat::messageSink().clear();
      AcDbAuditInfo fix(true);
      ASSERT_EQ(copy->audit(&fix), Acad::eOk);
      EXPECT_EQ(fix.numErrors(), 0) << formatName(saved) << plat::toUtf8(plat::messageSink().commandLineText());
    }
    acdbHostApplicationServices()->setWorkingDatabase(opened.db);
  }
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

// A symbol of no style in a drawing whose style dictionary is kept as read:
// the default style has no place to go, so every repairing audit reports
// the link as not repairable and leaves it, in the drawing read and in its
// copies of both formats.
TEST_F(PositionAuditTest, ASymbolOfNoStyleIsNotRepairableWhereTheStyleDictionaryIsKeptAsRead)
{
  AcDbObjectId styles;
  const AcDbObjectId symbol = symbolNamingARectangle(styles);
  ASSERT_FALSE(styles.isNull());
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  // The style dictionary holds a group that is no number: kept as read.
  char handle[24];
  std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(styles.handle().value()));
  const std::size_t record = dxf.find("DICTIONARY\n  5\n" + std::string(handle) + "\n");
  ASSERT_NE(record, std::string::npos);
  const std::size_t marker = dxf.find("100\nAcDbDictionary\n", record);
  ASSERT_NE(marker, std::string::npos);
  dxf.insert(marker + 19, " 70\nnone\n");
  // The reading clears the symbol's link to the rectangle.
  expectLeftInEveryCopy(dxf, 1, plat::db::Unrepairable::PositionStyleDictionary, symbol, db);
}

// A symbol of no style in a drawing whose style dictionary names by the
// default style's name an object of another class: the default style has no
// name to go under, so every repairing audit reports the link as not
// repairable and leaves it as it is, in the drawing read and in its copies.
TEST_F(PositionAuditTest, ASymbolOfNoStyleIsNotRepairableWhereTheDefaultStyleNameNamesNoStyle)
{
  AcDbObjectId styles;
  const AcDbObjectId symbol = symbolNamingARectangle(styles);
  ASSERT_FALSE(styles.isNull());
  {
    // The default style's entry names a dictionary.
    Open<AcDbDictionary> dict(styles, AcDb::kForWrite);
    AcDbObjectId standard;
    ASSERT_EQ(dict->remove(L"Standard", standard), Acad::eOk);
    Open<KRVCPositioningStyle> style(standard, AcDb::kForWrite);
    ASSERT_EQ(style->erase(), Acad::eOk);
    auto* other = new AcDbDictionary();
    AcDbObjectId otherId;
    ASSERT_EQ(dict->setAt(L"Standard", other, otherId), Acad::eOk);
    other->close();
  }
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  // Not bound to the dictionary.
  expectLeftInEveryCopy(dxf, 0, plat::db::Unrepairable::PositionDefaultStyleName, symbol, db);
}
