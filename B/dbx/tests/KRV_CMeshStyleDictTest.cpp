// The drawing's mesh-style dictionary, styles by name, the actual style,
// and the draw properties a style gives.
#include "RcParamTestSupport.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CGiWorldDraw.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CProtExt.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_setupaccess.h"
#include "krvb_companion.h"
#include "krvvpdraw.h"

#include "db/dbdict.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "gi/girecorder.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"
#include "db/dbviewport.h"
#include "io/drawingfile.h"
#include "rx/acutmem.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct ViewportBridge : KRV_CGiViewportDraw2ARX {
  AcDbObjectId current;
  AcDbObjectId currentViewportId() override { return current; }
};

// Any id of the drawing stands for the current viewport here.
AcDbObjectId someObjectId()
{
  AcDbDictionary* nod = nullptr;
  acdbHostApplicationServices()->workingDatabase()->getNamedObjectsDictionary(nod, AcDb::kForRead);
  const AcDbObjectId id = nod->objectId();
  nod->close();
  return id;
}

class MeshStyleDictTest : public RcParamDbTest {
protected:
  void SetUp() override
  {
    RcParamDbTest::SetUp();
    KRV_CMeshStyle::rxInit();
  }
  void TearDown() override
  {
    KRV_CGiViewportDraw::setProtExt(nullptr);
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
    RcParamDbTest::TearDown();
  }

  // The keys of the dictionary in its order; empty without a dictionary.
  std::vector<std::wstring> keys()
  {
    std::vector<std::wstring> names;
    AcDbDictionary* nod = nullptr;
    EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    AcDbObject* obj = nullptr;
    nod->getAt(kKrvMeshStyleDict, obj, AcDb::kForRead);
    nod->close();
    if (AcDbDictionary* styles = AcDbDictionary::cast(obj)) {
      AcDbDictionaryIterator* it = styles->newIterator();
      for (; !it->done(); it->next()) names.push_back(it->name());
      delete it;
    }
    if (obj) obj->close();
    return names;
  }

  KRV_CMeshStyle* openStyle(const wchar_t* name, AcDb::OpenMode mode)
  {
    const AcDbObjectId id = get_MeshStyleObj(name, db, nullptr);
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, mode), Acad::eOk) << name;
    return KRV_CMeshStyle::cast(obj);
  }

  void flag(const wchar_t* name, int actual)
  {
    KRV_CMeshStyle* style = openStyle(name, AcDb::kForWrite);
    ASSERT_NE(style, nullptr);
    style->setIsActual(actual);
    style->close();
  }
};

}  // namespace

TEST_F(MeshStyleDictTest, ANewDrawingGetsFiveDefaultStylesOnce)
{
  EXPECT_TRUE(keys().empty());
  CString name;
  EXPECT_EQ(get_actualMeshStyle(name), Acad::eOk);
  EXPECT_EQ(name, CString(L"STANDARD"));
  std::vector<std::wstring> names = keys();
  std::sort(names.begin(), names.end());
  const std::vector<std::wstring> expected = {L"KRVI18", L"KRVI25", L"KRVI35", L"KRVI50", L"STANDARD"};
  EXPECT_EQ(names, expected);
  init_MeshStyle(db);
  EXPECT_EQ(keys().size(), 5u);

  KRV_CMeshStyle* found = nullptr;
  const AcDbObjectId id = get_MeshStyleObj(&found);
  ASSERT_FALSE(id.isNull());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->objectId(), id);
  EXPECT_EQ(found->getMSObjName(), CString(L"STANDARD"));
  KRV_CMeshStyle* kept = found;
  EXPECT_TRUE(get_MeshStyleObj(L"NONE", db, &kept).isNull());
  EXPECT_EQ(kept, found);
  EXPECT_TRUE(get_MeshStyleObj(L"STANDARD", nullptr, &kept).isNull());
  EXPECT_EQ(KRV_CMeshStyle().getMSObjName(), CString(L"STANDARD"));
  KRV_CMeshStyle* other = openStyle(L"KRVI35", AcDb::kForRead);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->getMSObjName(), CString(L"KRVI35"));
  EXPECT_EQ(other->getIsActual(), 0);
  other->close();
}

TEST_F(MeshStyleDictTest, TheActualStyleIsTheFirstFlaggedOne)
{
  init_MeshStyle(db);
  flag(L"STANDARD", 0);
  CString name;
  ASSERT_EQ(get_actualMeshStyle(name), Acad::eOk);
  EXPECT_EQ(name, CString(L"STANDARD"));  // none flagged

  const std::vector<std::wstring> order = keys();
  ASSERT_EQ(order.size(), 5u);
  flag(order[3].c_str(), 1);
  flag(order[1].c_str(), 1);
  ASSERT_EQ(get_actualMeshStyle(name), Acad::eOk);
  EXPECT_EQ(std::wstring(name.GetString()), order[1]);
}

TEST_F(MeshStyleDictTest, NoDictionaryIsMadeDuringUndo)
{
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  ASSERT_TRUE(KRV_VUVTransactionManager::getUndoRedoActive());
  EXPECT_TRUE(get_MeshStyleObj(L"STANDARD", db, nullptr).isNull());
  CString name;
  EXPECT_NE(get_actualMeshStyle(name), Acad::eOk);
  EXPECT_EQ(name, CString(L"STANDARD"));
  EXPECT_TRUE(keys().empty());
}

TEST_F(MeshStyleDictTest, LinetypesAndTextStylesAStyleNames)
{
  init_MeshStyle(db);
  KRV_CMeshStyle* style = openStyle(L"STANDARD", AcDb::kForWrite);
  ASSERT_NE(style, nullptr);
  AcDbObjectIdArray ids;
  ids.append(AcDbObjectId::kNull);
  style->getAllLinetypes(ids);
  ASSERT_EQ(ids.length(), 2);  // one linetype for all 25 entries
  EXPECT_FALSE(ids[1].isNull());

  ids.setLogicalLength(0);
  style->getAllTextstyles(ids);
  EXPECT_EQ(ids.length(), 0);  // the empty name is no text style
  KRV_CStyleText text;
  text.m_TextStyle = L"Standard";
  style->setMSText(KRV_CMSEnums::kTxPos0, text);
  text.m_TextStyle = L"MISSING";
  style->setMSText(KRV_CMSEnums::kTxPos1, text);
  style->getAllTextstyles(ids);
  EXPECT_EQ(ids.length(), 1);
  style->close();
}

TEST_F(MeshStyleDictTest, SetDataTakesAnotherStylesValuesButNotItsSwitches)
{
  KRV_CMeshStyle source;
  source.setLayer(L"SRC");
  KRV_CStyleLine line;
  line.m_Color = 7;
  source.setMSLine(KRV_CMSEnums::kLnArrow, line);
  source.setCALocationDist(3, 2.0);
  source.setLapPresicion(0);
  source.setMultiAtNum(1);
  source.setWipeOut4Text(1);
  source.setText4Dim(L"X=");

  KRV_CMeshStyle target;
  target.setIsActual(1);
  target.setData(&source);
  EXPECT_EQ(target.getLayer(), CString(L"SRC"));
  EXPECT_EQ(target.getMSLine(KRV_CMSEnums::kLnArrow).m_Color, 7);
  EXPECT_EQ(target.getCALocationDist(3), 2.0);
  EXPECT_EQ(target.getLapPrecision(), 0);
  EXPECT_EQ(target.getText4Dim(), CString(L"X="));
  EXPECT_EQ(target.getMultiAtNum(), 0);
  EXPECT_FALSE(target.getWipeOut4Text());
  EXPECT_EQ(target.getIsActual(), 1);

  target.setData(nullptr);
  EXPECT_EQ(target.getLayer(), CString(L"T__MATT"));
  EXPECT_EQ(target.getMSLine(KRV_CMSEnums::kLnArrow).m_Color, 2);
  EXPECT_EQ(target.getLapPrecision(), 1);
  EXPECT_EQ(target.getIsActual(), 1);
}

TEST_F(MeshStyleDictTest, LineScalesFollowTheViewportAndTheDrawingScale)
{
  KRV_CMeshStyle style;
  KRV_CStyleLine line;
  line.m_Length = 2.0;
  style.setMSLine(KRV_CMSEnums::kLnMesh0, line);
  const double drawingScale = krv_getDwgScaleFromSetup(db);

  // Without a viewport nothing scales; an unset scale stays unset.
  EXPECT_EQ(style.set_MeshLine(nullptr, nullptr, KRV_CMSEnums::kLnMesh0, 1), 2.0);
  EXPECT_TRUE(krv::reinf::isUnset(style.set_MeshLine(nullptr, nullptr, KRV_CMSEnums::kLnMesh1, 1)));

  ViewportBridge bridge;
  KRV_CGiViewportDraw::setProtExt(&bridge);
  bridge.current = someObjectId();
  EXPECT_EQ(style.set_MeshLine(nullptr, nullptr, KRV_CMSEnums::kLnMesh0, 0), 2.0);
  EXPECT_DOUBLE_EQ(style.set_MeshLine(nullptr, nullptr, KRV_CMSEnums::kLnMesh0, 1), 2.0 * drawingScale / 50.0);
  EXPECT_TRUE(krv::reinf::isUnset(style.set_MeshLine(nullptr, nullptr, KRV_CMSEnums::kLnMesh1, 1)));
}

namespace {
// The entity's layer name.
std::wstring layerOf(const AcDbEntity& entity)
{
  ACHAR* name = entity.layer();
  const std::wstring result = name ? name : L"";
  acutDelBuffer(name);
  return result;
}

AcDbObjectId addLayer(AcDbDatabase* db, const wchar_t* name, bool hidden)
{
  AcDbLayerTable* table = nullptr;
  EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(name);
  layer->setIsHidden(hidden);
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, layer), Acad::eOk);
  layer->close();
  table->close();
  return id;
}
}  // namespace

TEST_F(MeshStyleDictTest, AFieldWithoutALayerIsPutOnTheStyleLayer)
{
  KRV_CAcMeshField::rxInit();
  addLayer(db, L"T__MATT", false);
  // Entities that join the drawing while its current layer is hidden get
  // no layer.
  const AcDbObjectId hidden = addLayer(db, L"HIDDEN", true);
  const AcDbObjectId zero = db->clayer();
  ASSERT_EQ(db->setClayer(hidden), Acad::eOk);
  const AcDbObjectId bare = appendEntity(db, new KRV_CAcMeshField());
  const AcDbObjectId line = appendEntity(db, new AcDbLine());
  auto* placed = new KRV_CAcMeshField();
  ASSERT_EQ(placed->setLayer(zero), Acad::eOk);
  const AcDbObjectId onZero = appendEntity(db, placed);
  KRV_CMeshStyle* style = openStyle(L"STANDARD", AcDb::kForRead);
  ASSERT_NE(style, nullptr);
  ASSERT_EQ(style->getLayer(), CString(L"T__MATT"));

  // Each open for read, as the drawing opens it.
  const struct {
    const char* what;
    AcDbObjectId id;
    const wchar_t* before;
    const wchar_t* after;
  } cases[] = {
      {"a field without a layer", bare, L"", L"T__MATT"},
      {"another entity without a layer", line, L"", L""},
      {"a field on a layer", onZero, L"0", L"0"},
  };
  for (const auto& c : cases) {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, c.id, AcDb::kForRead), Acad::eOk) << c.what;
    ASSERT_EQ(layerOf(*entity), c.before) << c.what;
    style->set_MeshLine(nullptr, entity, KRV_CMSEnums::kLnFieldOutline, 1);
    EXPECT_EQ(layerOf(*entity), c.after) << c.what;
    EXPECT_FALSE(entity->isWriteEnabled()) << c.what;
    entity->close();
  }

  // A field open for write, and one outside a drawing, which keeps none.
  const AcDbObjectId open = appendEntity(db, new KRV_CAcMeshField());
  KRV_CAcMeshField* writable = nullptr;
  ASSERT_EQ(acdbOpenObject(writable, open, AcDb::kForWrite), Acad::eOk);
  style->set_MeshLine(nullptr, writable, KRV_CMSEnums::kLnMesh0, 0);
  EXPECT_EQ(layerOf(*writable), L"T__MATT");
  writable->close();
  KRV_CAcMeshField loose;
  style->set_MeshLine(nullptr, &loose, KRV_CMSEnums::kLnMesh0, 0);
  EXPECT_EQ(layerOf(loose), L"");
  style->close();
}

TEST_F(MeshStyleDictTest, TextSizesFollowTheAdjustSwitch)
{
  KRV_CMeshStyle style;
  KRV_CStyleText text;
  text.m_Height = 2.5;
  style.setMSText(KRV_CMSEnums::kTxPos0, text);
  const double plain = style.set_Textstyle(nullptr, KRV_CMSEnums::kTxPos0, 3.0).textSize();
  EXPECT_DOUBLE_EQ(plain, krvGetTextSize(nullptr, 1.0, 2.5));
  style.setAdjSize(1);
  EXPECT_DOUBLE_EQ(style.set_Textstyle(nullptr, KRV_CMSEnums::kTxPos0, 3.0).textSize(),
                   krvGetTextSize(nullptr, 3.0, 2.5));
}

namespace {
class MeshCompanion : public KRV_CMeshField2ARX {
public:
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return -1; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  void fillStliTab(KRV_CStliTab*) override {}
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}
};
}  // namespace

TEST_F(MeshStyleDictTest, StylesReadAsProxiesAreMadeAnewWithTheCompanion)
{
  init_MeshStyle(db);
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  const std::string marker = "KRV_CMeshStyle\n 90\n1200\n";
  int patched = 0;
  for (std::size_t at = dxf.find(marker); at != std::string::npos; at = dxf.find(marker, at), ++patched)
    dxf.replace(at, marker.size(), "KRV_CMeshStyle\n 90\n1201\n");
  ASSERT_EQ(patched, 5);

  AcDbDatabase* read = new AcDbDatabase(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(read);
  ASSERT_EQ(plat::readDxf(read, dxf, L"proxies.dxf"), Acad::eOk);
  auto standardIsProxy = [read] {
    AcDbObjectId id = get_MeshStyleObj(L"STANDARD", read, nullptr);
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    const bool proxy = obj && obj->isAProxy();
    if (obj) obj->close();
    return proxy;
  };
  EXPECT_TRUE(standardIsProxy());  // without the companion they stay
  MeshCompanion companion;
  krv::reinf::CompanionExtensions::meshField = &companion;
  EXPECT_FALSE(standardIsProxy());
  krv::reinf::CompanionExtensions::meshField = nullptr;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(read);
}

TEST_F(MeshStyleDictTest, InAPaperSpaceViewportLineScalesAreDividedByBothScales)
{
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
  AcDbObjectId paperSpace;
  table->getAt(ACDB_PAPER_SPACE, paperSpace);
  table->close();
  AcDbObject* owner = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(owner, paperSpace, AcDb::kForWrite), Acad::eOk);
  auto* viewport = new AcDbViewport();
  AcDbObjectId viewportId;
  ASSERT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(viewportId, viewport), Acad::eOk);
  viewport->close();
  owner->close();
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);

  plat::gi::ViewportSpec spec;
  spec.objectId = viewportId;
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, {spec});
  AcGiViewportDraw& draw = recorder.viewportDraw(0);

  KRV_CMeshStyle style;
  KRV_CStyleLine line;
  line.m_Length = 2.0;
  line.m_Color = 6;
  style.setMSLine(KRV_CMSEnums::kLnFrame0, line);
  const double drawingScale = krv_getDwgScaleFromSetup(db);
  const double viewportScale = krvGetViewportScale(&draw);
  EXPECT_DOUBLE_EQ(style.set_MeshLine(&draw, nullptr, KRV_CMSEnums::kLnFrame0, 1),
                   2.0 / (drawingScale * viewportScale / 1000.0) * drawingScale / 50.0);
  EXPECT_EQ(draw.subEntityTraits().color(), 6);
  EXPECT_EQ(style.set_MeshLine(&draw, nullptr, KRV_CMSEnums::kLnFrame0, 0), 2.0);
}
