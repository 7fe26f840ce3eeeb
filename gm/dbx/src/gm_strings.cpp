// The module's string table (German only) and the text helpers over it.
#include "gm_common.h"

#include "win/messagebox.h"
#include "win/modules.h"
#include "win/resources.h"

namespace {

// Each id of the enum in gm_common.h has one entry here; an id added there without a text reads as
// empty. The '%s' in the missing-block text is returned unexpanded, so the caller has to format
// it. Trailing spaces in some captions are part of the text.
const plat::StringResource kGerman[] = {
    {krv::gm::kIdsUndefined, L"Undefiniert"},
    {krv::gm::kIdsFinished, L"Fertig"},
    {krv::gm::kIdsRaw, L"Roh"},
    {krv::gm::kIdsHalf, L"Halbhalb"},
    {krv::gm::kIdsTopView, L"Draufsicht"},
    {krv::gm::kIdsUserBlock, L"Benutzerdefinierter Block"},
    {krv::gm::kIdsKindCaption, L"Art der Kote:"},
    {krv::gm::kIdsTop, L"Oben"},
    {krv::gm::kIdsBottom, L"Unten"},
    {krv::gm::kIdsDirection, L"Ausrichtung"},
    {krv::gm::kIdsRefPoint, L"Referenzpunkt"},
    {krv::gm::kIdsSymbolPoint, L"Einf\u00fcgepunkt des Symbols"},
    {krv::gm::kIdsDefaultTextPos, L"Vorgabe Textposition"},
    {krv::gm::kIdsUserTextPos, L"Benutzerspezifizierte Textposition"},
    {krv::gm::kIdsPrefix, L"Prefix"},
    {krv::gm::kIdsSuffix, L"Suffix"},
    {krv::gm::kIdsAssociative, L"Assoziativ"},
    {krv::gm::kIdsNotAssociative, L"Nicht assoziativ"},
    {krv::gm::kIdsDimStyle, L"Bema\u00dfungsstil"},
    {krv::gm::kIdsBlockMissing, L"Block '%s' existiert nicht"},
    {krv::gm::kIdsProxySymbol,
     L"Symbolblock einer H\u00f6henkote kann nicht komplett in die Proxy-Darstellung \u00fcbernommen werden"},
    {krv::gm::kIdsDamaged, L"Besch\u00e4digte H\u00f6henkote entdeckt und auf Layer 'KRV_DAMAGED_LM' verschoben."},
    {krv::gm::kIdsPosStyle, L"Positionstil"},
    {krv::gm::kIdsPosLabel, L"Position    "},
    {krv::gm::kIdsTextLine1, L"Text Zeile 1"},
    {krv::gm::kIdsTextLine2, L"Text Zeile 2"},
    {krv::gm::kIdsInsertPoint, L"Einf\u00fcgepunkt"},
    {krv::gm::kIdsStartPoint, L"Startpunkt  "},
    {krv::gm::kIdsEndPoint, L"Endpunkt    "},
};

HINSTANCE g_instance = nullptr;

__attribute__((constructor)) void registerStrings()
{
  // The name must match kModuleFileName in tekoral_module.h. If no such module is found the handle
  // stays null, and no table is registered.
  g_instance = GetModuleHandleW(L"tekoral201_x64.dbx");
  if (g_instance) plat::registerStringTable(g_instance, 1031, kGerman, std::size(kGerman));
}

__attribute__((destructor)) void unregisterStrings()
{
  // Takes the registration back while kGerman still exists, since the table goes away with the
  // library.
  if (g_instance) plat::unregisterStringTables(g_instance);
}

}  // namespace

namespace krv {
namespace gm {

void* moduleInstance() { return g_instance; }

CString resString(unsigned id)
{
  if (!g_instance) return CString();
  // An unknown id gives the same empty text as an unattached library, so callers cannot tell the
  // two apart.
  const std::optional<std::wstring> text = plat::loadString(g_instance, id);
  return text ? CString(text->c_str()) : CString();
}

void showResMessage(unsigned id)
{
  // Must stay a named object: it lasts until the function returns, and so covers the message box.
  // The text lookup does not depend on it, as resString passes the handle itself.
  plat::ScopedResourceHandle resources(g_instance);
  AfxMessageBox(resString(id).GetString(), MB_OK);
}

}  // namespace gm
}  // namespace krv
