/*
 * Checks string lookup over tables registered in memory: by interface language with fallback, by
 * explicit language, and along the chain of the current resource module and the linked extension
 * modules. The fixture registers the tables before each test. Afterwards it removes them and
 * resets the interface language and resource handle, since tests change both and would otherwise
 * affect the next one.
 */
#include "CStringPrinter.h"
#include "ap/language.h"
#include "win/cstring.h"
#include "win/resources.h"
#include "win/winnls.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Only the distinct addresses of these bytes matter: they serve as module handles, and no module
// is loaded.
char g_a, g_b, g_c;
const HINSTANCE kA = reinterpret_cast<HINSTANCE>(&g_a);
const HINSTANCE kB = reinterpret_cast<HINSTANCE>(&g_b);
const HINSTANCE kC = reinterpret_cast<HINSTANCE>(&g_c);

class Resources : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The ids overlap so that the text returned shows which table answered: 1 is in both languages
    // of A, 10 in B and C, 11 in A and B.
    plat::registerStringTable(kA, plat::kLanguageEnglish, {{1, L"Multiplier"}, {2, L"Only English"}, {11, L"A eleven"}});
    plat::registerStringTable(kA, plat::kLanguageGerman, {{1, L"Multiplikator"}, {3, L"Nur Deutsch"}});
    plat::registerStringTable(kB, plat::kLanguageEnglish, {{10, L"B ten"}, {11, L"B eleven"}});
    plat::registerStringTable(kC, plat::kLanguageEnglish, {{10, L"C ten"}, {12, L"C twelve"}});
  }
  void TearDown() override
  {
    for (HINSTANCE m : {kA, kB, kC}) plat::unregisterStringTables(m);
    plat::setInterfaceLanguage(plat::kLanguageEnglish);
    AfxSetResourceHandle(plat::hostInstance());
  }
};

CString chainText(UINT id)
{
  // A failed load leaves the string alone, so a miss reads as this preset text and not as an empty
  // string.
  CString s(L"unchanged");
  s.LoadString(id);
  return s;
}

}  // namespace

TEST_F(Resources, InterfaceLanguageWithFallbacks)
{
  EXPECT_EQ(plat::interfaceLanguage(), plat::kLanguageEnglish);
  EXPECT_EQ(plat::loadString(kA, 1).value_or(L"-"), L"Multiplier");
  EXPECT_EQ(plat::loadString(kA, 3).value_or(L"-"), L"Nur Deutsch");  // found only in German

  plat::setInterfaceLanguage(plat::kLanguageGerman);
  EXPECT_EQ(PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale())), LANG_GERMAN);
  EXPECT_EQ(plat::loadString(kA, 1).value_or(L"-"), L"Multiplikator");
  EXPECT_EQ(plat::loadString(kA, 2).value_or(L"-"), L"Only English");  // German missing
  EXPECT_FALSE(plat::loadString(kA, 99));

  // A has no French table, and id 1 exists in both others: English is preferred to German.
  plat::setInterfaceLanguage(plat::kLanguageFrench);
  EXPECT_EQ(PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale())), LANG_FRENCH);
  EXPECT_EQ(plat::loadString(kA, 1).value_or(L"-"), L"Multiplier");
}

TEST_F(Resources, ExplicitLanguageLookupHasNoFallback)
{
  CString s;
  EXPECT_TRUE(s.LoadString(kA, 1, plat::kLanguageGerman));
  EXPECT_EQ(s, L"Multiplikator");
  EXPECT_FALSE(s.LoadString(kA, 2, plat::kLanguageGerman));
  EXPECT_EQ(s, L"Multiplikator");
  EXPECT_TRUE(s.LoadString(kA, 1, 2055));  // Swiss German finds the German table
  CStringA narrow;
  EXPECT_TRUE(narrow.LoadString(kA, 1));
  EXPECT_EQ(narrow, "Multiplier");
}

TEST_F(Resources, ChainIsCurrentModuleThenExtensionModulesInLoadOrder)
{
  AFX_EXTENSION_MODULE extB{FALSE, nullptr, nullptr}, extC{FALSE, nullptr, nullptr};
  ASSERT_TRUE(AfxInitExtensionModule(extB, kB));
  ASSERT_TRUE(AfxInitExtensionModule(extC, kC));
  // The constructor links the object into the chain, so the pointer is not kept;
  // AfxTermExtensionModule below takes it out again.
  new CDynLinkLibrary(extB);
  new CDynLinkLibrary(extC);

  AfxSetResourceHandle(kA);
  EXPECT_EQ(chainText(11), L"A eleven");  // the current module first
  EXPECT_EQ(chainText(10), L"B ten");     // then B, loaded before C
  EXPECT_EQ(chainText(12), L"C twelve");
  EXPECT_EQ(chainText(99), L"unchanged");

  // With C current, its own id 10 hides B's, while 11, which C lacks, still comes from B.
  AfxSetResourceHandle(kC);
  EXPECT_EQ(chainText(10), L"C ten");
  EXPECT_EQ(chainText(11), L"B eleven");

  AfxTermExtensionModule(extB);
  EXPECT_FALSE(extB.bInitialized);
  AfxSetResourceHandle(kA);
  EXPECT_EQ(chainText(10), L"C ten");
  EXPECT_EQ(plat::resourceChain(), (std::vector<HINSTANCE>{kA, kC}));

  AfxTermExtensionModule(extC);
  EXPECT_EQ(plat::resourceChain(), std::vector<HINSTANCE>{kA});
}

TEST_F(Resources, ExtensionRecordInitialisesOnce)
{
  AFX_EXTENSION_MODULE ext{FALSE, nullptr, nullptr};
  EXPECT_FALSE(AfxInitExtensionModule(ext, nullptr));
  EXPECT_FALSE(ext.bInitialized);
  EXPECT_TRUE(AfxInitExtensionModule(ext, kB));
  // A second call reports success but leaves the record on kB.
  EXPECT_TRUE(AfxInitExtensionModule(ext, kC));
  EXPECT_EQ(ext.hModule, kB);
  EXPECT_EQ(ext.hResource, kB);
  {
    CDynLinkLibrary onStack(ext);
    // The two entries are the current module and this library.
    EXPECT_EQ(plat::resourceChain().size(), 2u);
  }
  EXPECT_EQ(plat::resourceChain().size(), 1u);  // left the chain on destruction
}

TEST_F(Resources, ScopedSwitchRestoresAlsoOnException)
{
  AfxSetResourceHandle(kA);
  try {
    plat::ScopedResourceHandle use(kB);
    EXPECT_EQ(AfxGetResourceHandle(), kB);
    EXPECT_EQ(chainText(10), L"B ten");
    throw std::runtime_error("fails while switched");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(AfxGetResourceHandle(), kA);
  // The switch concerns the resource handle alone; the instance handle stays with the host.
  EXPECT_EQ(AfxGetInstanceHandle(), plat::hostInstance());
}

TEST_F(Resources, LoadStringWCutsToTheBuffer)
{
  wchar_t buf[5] = L"????";
  // The size counts the terminator, the result does not: of "Multiplier" four characters fit into
  // five.
  EXPECT_EQ(LoadStringW(kA, 1, buf, 5), 4);
  EXPECT_STREQ(buf, L"Mult");
  EXPECT_EQ(LoadStringW(kA, 99, buf, 5), 0);
  EXPECT_STREQ(buf, L"");
  EXPECT_EQ(LoadStringW(kA, 1, buf, 0), 0);
}
