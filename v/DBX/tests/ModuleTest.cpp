// The module in the host: its classes with their names, parents and
// application, the demand-load entry, unloading, and its string table.
#include "AlignmentTestSupport.h"

#include "ap/demandload.h"
#include "ap/settings.h"
#include "rx/rxclass.h"
#include "rx/rxregsvc.h"
#include "win/resources.h"

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Expected {
  const wchar_t* name;
  const wchar_t* parent;
  const wchar_t* dxfName;
};

// Row i is compared with entry i of moduleClasses(), so the order here has to match the order in
// which the module lists its classes.
const Expected kClasses[] = {
    {L"KRV_CVGrad", L"AcDbEntity", L"KRV_V_GRADIENT"},
    {L"KRV_CVQnb", L"AcDbEntity", L"KRV_V_QNB"},
    {L"KRV_CVRegion", L"AcDbEntity", L"KRV_V_REGION"},
    {L"KRV_CV164StCrSect", L"AcDbObject", L"KRV_V_STANDARDCROSSSECTION"},
    {L"KRV_CV164CrSect", L"AcDbEntity", L"KRV_V_164CROSSSECTION"},
};

class ModuleTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The process id keeps test programs that run at the same time out of each other's folder.
    m_root = fs::temp_directory_path() / ("krv-alv-" + std::to_string(::getpid()));
    fs::create_directories(m_root / "Razirave Shared");
    plat::setCommonFilesFolder(plat::fromUtf8(m_root.string()));
    // Messages left by an earlier test in this process would otherwise count in the string table
    // test, which compares the complete text.
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    plat::setCommonFilesFolder(L"");
    // With an error code remove_all reports failure without throwing, so cleaning up cannot break
    // the teardown.
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }
  fs::path m_root;
};

}  // namespace

TEST_F(ModuleTest, RegistersItsClassesWritesTheEntryOnlyWithTheLoaderAndUnloads)
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  ASSERT_TRUE(linker->loadModule(alvtest::moduleFile().c_str(), false));
  const std::vector<AcRxClass*> classes = krv::alv::moduleClasses();
  ASSERT_EQ(classes.size(), std::size(kClasses));
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const Expected& e = kClasses[i];
    AcRxClass* cls = classes[i];
    ASSERT_TRUE(cls) << i;
    // The name has to lead to the very same class object, not just to one with an equal name.
    EXPECT_EQ(plat::rxFindClass(e.name), cls);
    ASSERT_TRUE(cls->myParent());
    EXPECT_EQ(std::wstring(cls->myParent()->name()), e.parent);
    EXPECT_EQ(std::wstring(cls->dxfName()), e.dxfName);
    EXPECT_EQ(std::wstring(cls->appName()), L"TEKORALV_DBX");
    EXPECT_EQ(cls->proxyFlags(), 0);
    int version = 0, release = 0;
    cls->getClassVersion(version, release);
    EXPECT_EQ(version, 31);
    EXPECT_EQ(release, 81);
  }
  // The common folder holds no loader file yet, so loading the module has left no entry.
  EXPECT_FALSE(plat::findDemandLoadEntry(L"TekoralV_DBX"));
  ASSERT_TRUE(linker->unloadModule(alvtest::moduleFile().c_str()));
  // After unloading, the names are gone from the class registry. The pointers in `classes` are not
  // used from here on.
  for (const Expected& e : kClasses) EXPECT_FALSE(plat::rxFindClass(e.name)) << e.name;

  // One byte is enough, as the file merely has to exist. The temporary stream closes at the end of
  // this statement, so the file is complete before the second load looks for it.
  std::ofstream(m_root / "Razirave Shared" / "krv_oe_loader201_x64.dbx") << "x";
  ASSERT_TRUE(linker->loadModule(alvtest::moduleFile().c_str(), false));
  const auto entry = plat::findDemandLoadEntry(L"TekoralV_DBX");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->appName, L"TekoralV_DBX");
  EXPECT_EQ(entry->loadReasons, 9u);
  // The entry names the loader in the common folder, not the module file that wrote it.
  EXPECT_EQ(entry->modulePath, plat::fromUtf8((m_root / "Razirave Shared" / "krv_oe_loader201_x64.dbx").string()));
  for (const Expected& e : kClasses) EXPECT_TRUE(plat::rxFindClass(e.name)) << e.name;
  ASSERT_TRUE(linker->unloadModule(alvtest::moduleFile().c_str()));
}

TEST_F(ModuleTest, TheStringTableIsGermanAndAMissingTextIsFramedWithItsFallback)
{
  const std::pair<unsigned, const wchar_t*> table[] = {{4, L"AUSGEZOGEN"}, {5, L"STRICHLINIE"}, {6, L"STRICHPUNKT"},
                                                        {7, L"links"},      {8, L"rechts"},      {9, L"Achse"},
                                                        {10, L"Gradiente"}};
  // The fallback "x" differs from the texts in the table, so an id that is not found cannot pass.
  // The empty command line afterwards shows that a text that is found prints no notice.
  for (const auto& [id, text] : table) EXPECT_EQ(krv::alv::loadModuleString(id, L"x"), CString(text)) << id;
  EXPECT_TRUE(plat::messageSink().commandLineText().empty());

  // The table ends at 10, so 11 takes the fallback. The lookup must leave the resource handle as
  // it was even then, because other code in the process loads its resources through it.
  HINSTANCE before = AfxGetResourceHandle();
  EXPECT_EQ(krv::alv::loadModuleString(11, L"Ersatz"), CString(L"Ersatz"));
  EXPECT_EQ(AfxGetResourceHandle(), before);
  const std::wstring stars(52, L'*');
  EXPECT_EQ(plat::messageSink().commandLineText(),
            stars + L"\n" + L"Achtung String \"Ersatz\" nicht gefunden\n" + stars + L"\n");
}
