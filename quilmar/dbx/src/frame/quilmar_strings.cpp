// The module's string table in English and German, registered under the
// module's instance while its file is mapped. The load-type vocabulary of
// the finite-element loads joins it with them.
#include "quilmar_resources.h"

#include "ap/language.h"
#include "win/modules.h"
#include "win/resources.h"

#include <iterator>

namespace {

const plat::StringResource kEnglish[] = {
    {100, L"quilmarDbx"},
    {101, L"Load KRViQuilmar.arx module to modify Quad elements."},
    {102, L"Boundary %d"},
    {103, L"number"},
    {104, L"free"},
    {105, L"automatic"},
    {106, L"global X"},
    {107, L"global Y"},
    {108, L"global Z"},
    {109, L"manual"},
    {110, L"gravity direction"},
    // The load-type vocabulary of the finite-element loads.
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
    {251, L"UX - Prestress local X (Torsion)"},
    {252, L"UY - Prestress local Y "},
    {253, L"UZ - Prestress local Z (Main Bending)"},
    {254, L"UXS - Prestress Factor local X"},
    {255, L"UYS - Prestress Factor local Y"},
    {256, L"UZS - Prestress Factor local Z"},
    {260, L"TEMP - constant increase of temperature "},
    {261, L"DT - Temperature Difference "},
    {262, L"DTY - Temperature Difference local Y"},
    {263, L"DTZ - Temperature Difference local Z"},
    {270, L"PRE - Internal Prestress from Database (Zelq) (BUGBUG)"},
    // Distribution and quantity names of the loads.
    {57457, L"Single Load"},
    {57458, L"Constant Load"},
    {57459, L"Line Load"},
    {57487, L"Load"},
    {57488, L"Moment"},
    {57489, L"Displacement"},
    {57490, L"Rotation"},
    {57491, L"Special"},
    {57492, L"Strain"},
    {57493, L"Curvature"},
    {57494, L"Imperfection"},
    {57495, L"internal Prestress"},
    {57496, L"external Prestress"},
    {57497, L"Temperature"},
    {58001, L"LC"},
};

const plat::StringResource kGerman[] = {
    {100, L"quilmarDbx"},
    {101, L"KRViQUILMAR.ARX muss geladen sein, um Quadelemente bearbeiten zu k\u00f6nnen."},
    {102, L"Boundary %d"},
    {103, L"number"},
    {104, L"free"},
    {105, L"Automatisch"},
    {106, L"Global X"},
    {107, L"Global Y"},
    {108, L"Global Z"},
    {109, L"Manueller Richtungsvektor"},
    {110, L"Eigengewichtsrichtung"},
    // The load-type vocabulary of the finite-element loads.
    {210, L"PG - Last in Schwerkraftrichtung"},
    {211, L"PX - Last lokal X (Normalkraft)"},
    {212, L"PY - Last lokal Y (Querbiegung)"},
    {213, L"PZ - Last lokal Z (Hauptbiegung)"},
    {214, L"PXX - Last global X"},
    {215, L"PYY - Last global Y"},
    {216, L"PZZ - Last global Z"},
    {217, L"PXP - Last projiziert in global X"},
    {218, L"PYP - Last projiziert in global Y"},
    {219, L"PZP - Last projiziert in global Z"},
    {220, L"MROT - Zentrifugal rotation about 'gravity' direction (BUGBUG)"},
    {221, L"MX - Moment lokal X"},
    {222, L"MY - Moment lokal Y"},
    {223, L"MZ - Moment lokal Z"},
    {224, L"MXX - Moment global X"},
    {225, L"MYY - Moment global Y"},
    {226, L"MZZ - Moment global Z"},
    {227, L"MXP - Moment projiziert in global X"},
    {228, L"MYP - Moment projiziert in global Y"},
    {229, L"MZP - Moment projiziert in global Z"},
    {230, L"MB - W\u00f6lbbimoment"},
    {231, L"WX - Verschiebung lokal X"},
    {232, L"WY - Verschiebung lokal Y"},
    {233, L"WZ - Verschiebung lokal Z"},
    {234, L"WXX - Verschiebung global X"},
    {235, L"WYY - Verschiebung global Y"},
    {236, L"WZZ - Verschiebung global Z"},
    {237, L"EPSX - Dehnung lokal X"},
    {238, L"EPSY - Dehnung lokal Y"},
    {239, L"EPSZ - Dehnung lokal Z"},
    {240, L"SWELL - Swelling coefficient (BUGBUG)"},
    {241, L"DX - Verdrehung lokal X"},
    {242, L"DY - Verdrehung lokal Y"},
    {243, L"DZ - Verdrehung lokal Z"},
    {244, L"DXX - Verdrehung global X"},
    {245, L"DYY - Verdrehung global Y"},
    {246, L"DZZ - Verdrehung global Z"},
    {247, L"KX - Kr\u00fcmmung lokal X"},
    {248, L"KY - Kr\u00fcmmung lokal Y"},
    {249, L"KZ - Kr\u00fcmmung lokal Z"},
    {251, L"UX - Vorverformung lokal X (Torsion)"},
    {252, L"UY - Vorverformung lokal Y"},
    {253, L"UZ - Vorverformung lokal Z (Hauptbiegung)"},
    {254, L"UXS - Vorverformung lokal X als Faktor"},
    {255, L"UYS - Vorverformung lokal Y als Faktor"},
    {256, L"UZS - Vorverformung lokal Z als Faktor"},
    {260, L"TEMP - konstante Temperaturerh\u00f6hung"},
    {261, L"DT - Temperaturunterschied oben - unten"},
    {262, L"DTY - Temperaturunterschied lokal Y"},
    {263, L"DTZ - Temperaturunterschied lokal Z"},
    {270, L"PRE - Internal Prestress from Database (Zelq) (BUGBUG)"},
    // Distribution and quantity names of the loads.
    {57457, L"Einzellast"},
    {57458, L"Streckenlast"},
    {57459, L"Trapezlast"},
    {57487, L"Last"},
    {57488, L"Moment"},
    {57489, L"Verschiebung"},
    {57490, L"Verdrehung"},
    {57491, L"Spezial"},
    {57492, L"Dehnung"},
    {57493, L"Kr\u00fcmmung"},
    {57494, L"Imperfektion"},
    {57495, L"interne Vorspannung"},
    {57496, L"externe Vorspannung"},
    {57497, L"Temperatur"},
    {57498, L"LC"},
    {58001, L"QS"},
};

HINSTANCE g_instance = nullptr;

__attribute__((constructor)) void registerStrings()
{
  g_instance = GetModuleHandleW(krv::quilmar::kModuleFileName);
  if (!g_instance) return;
  plat::registerStringTable(g_instance, plat::kLanguageEnglish, kEnglish, std::size(kEnglish));
  plat::registerStringTable(g_instance, plat::kLanguageGerman, kGerman, std::size(kGerman));
}

__attribute__((destructor)) void unregisterStrings()
{
  if (g_instance) plat::unregisterStringTables(g_instance);
}

}  // namespace

HINSTANCE krv::quilmar::moduleInstance()
{
  return g_instance;
}
