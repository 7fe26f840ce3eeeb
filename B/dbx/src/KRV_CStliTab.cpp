/*
 * Provides a lazily created table of mesh and bar data, reports format errors in its source files,
 * and recognises stirrup meshes by their name. The table is created here, but its content comes
 * from the companion extension, which is asked again on each access until the table reports itself
 * as filled. Messages are built from resource texts with German fallbacks.
 */
#include "KRV_CStliTab.h"

#include "krvb_companion.h"
#include "krvb_resources.h"
#include "krvostream.h"

#include "ap/wcmatch.h"

KRV_CDocDataP<KRV_CStliTab*> KRV_CStliTab::ms_pInstance;

namespace {

struct ErrorText {
  unsigned id;
  const wchar_t* fallback;
};

// Indexed by the ErrorMessage value in errorOut, so the order must match that enumeration from
// kMeshFormat to kSectionMissing.
const ErrorText kErrorTexts[] = {
    {krv::reinf::kIdsMeshFormat, L"Die Matten in %s haben ein falsches Format"},
    {krv::reinf::kIdsDiameterFormat, L"Die Stabstahldurchmesser in %s haben ein falsches Format"},
    {krv::reinf::kIdsSpacerFormat, L"Die Abstandshalter in %s haben ein falsches Format"},
    {krv::reinf::kIdsSectionMissing, L"In \"%s\" fehlt der Abschnitt \"%s\""},
};

// The text with its first "%s" replaced by first and its second by second,
// by concatenation: neither value is ever read as a format.
CString fill(const CString& text, const CString& first, const CString& second)
{
  CString result;
  int start = 0;
  int used = 0;
  // Searching goes on behind the last placeholder in the original text, so a "%s" inside an
  // inserted value stays as it is.
  for (int at = text.Find(L"%s"); at >= 0 && used < 2; at = text.Find(L"%s", start)) {
    result += text.Mid(start, at - start);
    result += used == 0 ? first : second;
    ++used;
    start = at + 2;
  }
  result += text.Mid(start);
  return result;
}

}  // namespace

KRV_CStliTab::~KRV_CStliTab() = default;

KRV_CStliTab* KRV_CStliTab::instance()
{
  // A reference to the stored pointer, so the assignment below fills the slot itself.
  KRV_CStliTab*& table = ms_pInstance.get();
  if (!table) table = new KRV_CStliTab();
  if (KRV_CMeshField2ARX* filler = krv::reinf::CompanionExtensions::meshField)
    if (!(table->fillState() > 0)) filler->fillStliTab(table);
  return table;
}

void KRV_CStliTab::destroy()
{
  KRV_CStliTab*& table = ms_pInstance.get();
  delete table;
  // Resetting the slot lets the next instance() build a new table instead of returning the deleted
  // one.
  table = nullptr;
}

// Cuts at the last hyphen: "R-257-BT" becomes "R-257". The pattern test before it guarantees that
// there is one.
CString KRV_CStliTab::modifyTypIfStirrupMesh(const CString& name) const
{
  if (!krv_bmbuma(name)) return name;
  return name.Left(name.ReverseFind(L'-'));
}

void KRV_CStliTab::errorOut(ErrorMessage kind, CString file, CString section, int level) const
{
  CString message;
  if (kind >= kMeshFormat && kind <= kSectionMissing) {
    const ErrorText& text = kErrorTexts[kind];
    message = fill(krv_loadResString(text.id, text.fallback), file, section);
  } else if (kind == kPlainText) {
    // A plain message arrives in the file argument, and section is ignored.
    message = file;
  } else {
    message = L"Failed";
  }
  krvBeep << message << static_cast<ErrorLevel>(level);
}

// The comma separates two alternative patterns, so either ending matches.
bool krv_bmbuma(const CString& meshType) { return acutWcMatch(meshType.GetString(), L"*-B,*-BT") == RTNORM; }
