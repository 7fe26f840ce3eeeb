// The module's string tables, English and German, registered while the
// module is mapped, and the lookup of one text in the interface language.
#include "marvexon_strings.h"

#include "krv_modulestrings.h"

#include "ap/language.h"
#include "win/resources.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Texts of both tables. The German table leaves out the ids below.
const plat::StringResource kTexts[] = {
    {krv::preproc::kIdsVaries, L"Varies"},
    {201, L"WIND - multiplier wind"},
    {202, L"SNOW - Schneefaktor"},
    {203, L"WIND - Windfakcor"},
    {204, L"SNOW - Snowfactor"},
    {205, L"WIND - Windfactor"},
    {206, L"SNOW - Snowfactor"},
    {210, L"PG - Load in Gravity Direction"},
    {211, L"PX - Load local X (Normal Force)"},
    {212, L"PY - Load local Y (Shear Bending)"},
    {213, L"PZ - Load local Z (Main Bending)"},
    {214, L"PXX - Load global X"},
    {215, L"PYY - Load global Y"},
    {216, L"PZZ - Load global Z"},
    {217, L"PXP - Load projected in global X"},
    {218, L"PYP - Load projected in global Y"},
    {219, L"PZP - Load projected in global Z"},
    {220, L"MROT - Zentrifugal rotation about 'gravity' direction (BUGBUG)"},
    {221, L"MX - Moment lokal X"},
    {222, L"MY - Moment lokal Y"},
    {223, L"MZ - Moment lokal Z"},
    {224, L"MXX - Moment global X"},
    {225, L"MYY - Moment global Y"},
    {226, L"MZZ - Moment global Z"},
    {227, L"MXP - Moment projected in global X"},
    {228, L"MYP - Moment projected in global Y"},
    {229, L"MZP - Moment projected in global Z"},
    {230, L"MB - W\u00f6lbbimoment"},
    {231, L"WX - Displacement local X"},
    {232, L"WY - Displacement local Y"},
    {233, L"WZ - Displacement local Z"},
    {234, L"WXX - Displacement global X"},
    {235, L"WYY - Displacement global Y"},
    {236, L"WZZ - Displacement global Z"},
    {237, L"EPSX - Strain lokal X"},
    {238, L"EPSY - Strain lokal Y"},
    {239, L"EPSZ - Strain lokal Z"},
    {240, L"SWELL - Swelling coefficient (BUGBUG)"},
    {241, L"DX - Rotation local X"},
    {242, L"DY - Rotation local Y"},
    {243, L"DZ - Rotation local Z"},
    {244, L"DXX - Rotation global X"},
    {245, L"DYY - Rotation global Y"},
    {246, L"DZZ - Rotation global Z"},
    {247, L"KX - Curvature local X"},
    {248, L"KY - Curvature local Y"},
    {249, L"KZ - Curvature local Z"},
    {250, L"PG - Load in gravity direction"},
    {251, L"UX - Prestress local X (Torsion)"},
    {252, L"UY - Prestress local Y "},
    {253, L"UZ - Prestress local Z (Main Bending)"},
    {254, L"UXS - Prestress Factor local X"},
    {255, L"UYS - Prestress Factor local Y"},
    {256, L"UZS - Prestress Factor local Z"},
    {257, L"PX -  local load X"},
    {258, L"PY - local load Y"},
    {259, L"PZ - local load Z"},
    {260, L"TEMP - constant increase of temperature "},
    {261, L"DT - Temperature Difference "},
    {262, L"DTY - Temperature Difference local Y"},
    {263, L"DTZ - Temperature Difference local Z"},
    {264, L"PXX - global load X"},
    {265, L"PYY - global load Y"},
    {266, L"PZZ - global load Z"},
    {267, L"PXP - local load related to X"},
    {268, L"PYP - global load related to  Y"},
    {269, L"PZP - global load related to Z"},
    {270, L"PRE - Internal Prestress from Database (Zelq) (BUGBUG)"},
    {271, L"P-NXi - Internal Prestress (concrete) (BUGBUG)"},
    {272, L"P-VYi - Internal Prestress (concrete) (BUGBUG)"},
    {273, L"P-VZi - Internal Prestress (concrete) (BUGBUG)"},
    {274, L"P-MXi - Internal Prestress (concrete) (BUGBUG)"},
    {275, L"P-MYi - Internal Prestress (concrete) (BUGBUG)"},
    {276, L"P-MZi - Internal Prestress (concrete) (BUGBUG)"},
    {277, L"P-MBi - Internal Prestress (concrete) (BUGBUG)"},
    {278, L"creep - (obsolete loadtype for creep deformations) (BUGBUG)"},
    {279, L"prim - (obsolete loadtype for primary stress) (BUGBUG)"},
    {280, L"MROT - Zentrifugal rotation about 'gravity' direction "},
    {281, L"P-NXe - External Prestress (cable type) (BUGBUG)"},
    {282, L"P-VYe - External Prestress (cable type) (BUGBUG)"},
    {283, L"P-VZe - External Prestress (cable type) (BUGBUG)"},
    {284, L"P-MXe - External Prestress (cable type) (BUGBUG)"},
    {285, L"P-MYe - External Prestress (cable type) (BUGBUG)"},
    {286, L"P-MZe - External Prestress (cable type) (BUGBUG)"},
    {287, L"P-MBe - External Prestress (cable type) (BUGBUG)"},
    {288, L"MX -  local moment X"},
    {289, L"MY - local momentY"},
    {290, L"MZ - local moment Z"},
    {291, L"P-mxx - Prestress Moment m-xx"},
    {292, L"P-myy - Prestress Moment m-yy"},
    {293, L"P-mxy - Prestress Moment m-xy"},
    {294, L"P-vxx - Prestress Load q-x"},
    {295, L"P-vyy -  Prestress Load q-y"},
    {296, L"P-nxx -  Prestress Load n-xx"},
    {297, L"P-nyy -  Prestress Load n-yy"},
    {298, L"P-nxy -  Prestress Load n-xy"},
    {299, L"MXX - global momentX"},
    {10753, L"Node Number"},
    {10754, L"internal Node Number:"},
    {10755, L"Constraint : "},
    {10756, L"Node Coordinates (WKS):"},
    {10757, L"Node Coordinates (UCS): "},
};

bool onlyEnglish(unsigned id)
{
  const auto within = [id](unsigned first, unsigned last) { return id >= first && id <= last; };
  return within(203, 206) || id == 250 || within(257, 259) || within(264, 269) || id == 280 || within(288, 290) ||
         id == 299;
}

// The German table: the texts but those only English has.
std::vector<plat::StringResource> germanTexts()
{
  std::vector<plat::StringResource> german;
  std::copy_if(std::begin(kTexts), std::end(kTexts), std::back_inserter(german),
               [](const plat::StringResource& s) { return !onlyEnglish(s.id); });
  return german;
}

const std::vector<plat::StringResource> kGerman = germanTexts();
const krv::base::ModuleStrings g_strings(L"marvexon201_x64.dbx", kTexts, std::size(kTexts), kGerman.data(),
                                         kGerman.size());

}  // namespace

std::optional<std::wstring> krv::preproc::moduleString(unsigned id)
{
  if (!g_strings.instance()) return std::nullopt;
  plat::ScopedResourceHandle ownResources(g_strings.instance());
  return plat::findString(AfxGetResourceHandle(), id, plat::interfaceLanguage());
}
