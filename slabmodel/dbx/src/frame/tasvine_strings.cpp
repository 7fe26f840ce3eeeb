// The module's string table in English and German, registered under the
// module's instance while its file is mapped.
#include "tasvine_resources.h"

#include "krv_modulestrings.h"

#include "win/resources.h"

namespace {

using namespace krv::tasvine;

const plat::StringResource kEnglish[] = {
    {IDS_DESCRIPTION, L"Description"},
    {IDS_NUMBER, L"Number"},
    {IDS_SUPPORT_CONDITIONS, L"Support conditions"},
    {IDS_GROUP_NUMBER, L"group number"},
    {IDS_ELEMENT_TYPE, L"Element type"},
    {IDS_SLAB_MATERIAL, L"Slab material"},
    {IDS_REINF_MATERIAL, L"Reinforcement material"},
    {IDS_SLAB_WIDTH, L"Slab width"},
    {IDS_AS_MATERIAL, L"as Material"},
    {IDS_VERTICAL_BEDDING, L"vertical bedding"},
    {IDS_TANGENTIAL_BEDDING, L"tangential bedding"},
    {IDS_DEAD_LOAD, L"dead load"},
    {IDS_LIVE_LOAD, L"live load"},
    {IDS_OUTER_BOUNDS, L"outer bounds"},
    {IDS_EDGES, L"Edges"},
    {IDS_LOAD_CASE, L"LC"},
    {IDS_OPENING_NAME, L"Opening"},
    {IDS_OPENING_TITLE, L"Opening"},
    {IDS_STARTPOINT, L"Startpoint"},
    {IDS_ENDPOINT, L"Endpoint"},
    {IDS_GROUP_BEAMS, L"Groupnumber beams"},
    {IDS_CROSS_SECTION_BEAMS, L"Cross Section Beams"},
    {IDS_BORE_PROFILES, L"Bore profiles"},
    {IDS_ELASTIC_SUPPORT, L"Elastic support"},
    {IDS_SPRING, L"Spring"},
    {IDS_TORSIONAL_SPRING, L"torsional spring"},
    {IDS_AXIAL_SUPPORT, L"CN Support in axial direction (Normal Force)"},
    {IDS_ABOVE, L"above"},
    {IDS_BELOW, L"below"},
    {IDS_WIDTH, L"Width"},
    {IDS_LENGTH, L"Length"},
    {IDS_FIXITY, L"Fixity"},
    {IDS_MATERIAL_NUMBER, L"Material number"},
    {IDS_COLUMN, L"Column"},
    {IDS_STRUCTURAL_POINT, L"Structural point"},
    {IDS_UNSUPPORTED, L"unsupported"},
    {IDS_DEPTH_INCLUDES_SLAB, L"Depth of columnhead is now including slabthickness. Please check structural point "},
    {IDS_EDGE_PROPS_CORRUPTED,
     L"Properties of edges in area %d are corrupted and will be deleted totally.\nPlease redefine them."},
    {IDS_WRONG_Z, L"z-coordinate not equal zero with plane system"},
};

const plat::StringResource kGerman[] = {
    {IDS_DESCRIPTION, L"Bezeichnung"},
    {IDS_NUMBER, L"Nummer"},
    {IDS_SUPPORT_CONDITIONS, L"Lagerbedingungen"},
    {IDS_GROUP_NUMBER, L"Gruppennummer"},
    {IDS_ELEMENT_TYPE, L"Elementtyp"},
    {IDS_SLAB_MATERIAL, L"Plattenmaterial"},
    {IDS_REINF_MATERIAL, L"Bewehrungsmaterial"},
    {IDS_SLAB_WIDTH, L"Plattendicke"},
    {IDS_AS_MATERIAL, L"wie Material"},
    {IDS_VERTICAL_BEDDING, L"vertikale Bettung"},
    {IDS_TANGENTIAL_BEDDING, L"tangentiale Bettung"},
    {IDS_DEAD_LOAD, L"st\u00e4ndige Last"},
    {IDS_LIVE_LOAD, L"Verkehrslast"},
    {IDS_OUTER_BOUNDS, L"\u00e4u\u00dfere Berandung"},
    {IDS_EDGES, L"Kanten"},
    {IDS_LOAD_CASE, L"LF"},
    {IDS_OPENING_NAME, L"\u00d6ffnung"},
    {IDS_OPENING_TITLE, L"\u00d6ffnung"},
    {IDS_STARTPOINT, L"Startpunkt"},
    {IDS_ENDPOINT, L"Endpunkt"},
    {IDS_GROUP_BEAMS, L"Gruppennummer Balken"},
    {IDS_CROSS_SECTION_BEAMS, L"Querschnitt Balken"},
    {IDS_BORE_PROFILES, L"Bohrprofile"},
    {IDS_ELASTIC_SUPPORT, L"Elastische Lagerung"},
    {IDS_SPRING, L"Feder"},
    {IDS_TORSIONAL_SPRING, L"Drehfeder"},
    {IDS_AXIAL_SUPPORT, L"CN Lagerung in L\u00e4ngsrichtung (Normalkraft)"},
    {IDS_ABOVE, L"oben"},
    {IDS_BELOW, L"unten"},
    {IDS_WIDTH, L"Breite"},
    {IDS_LENGTH, L"L\u00e4nge"},
    {IDS_FIXITY, L"Einspannung"},
    {IDS_MATERIAL_NUMBER, L"Materialnummer"},
    {IDS_COLUMN, L"St\u00fctze"},
    {IDS_STRUCTURAL_POINT, L"Strukturpunkt"},
    {IDS_UNSUPPORTED, L"ungelagert"},
    {IDS_DEPTH_INCLUDES_SLAB,
     L"Die Tiefe des St\u00fctzenkopfes schlie\u00dft jetzt die Plattendicke ein. Bitte pr\u00fcfen Sie den Strukturpunkt "},
    {IDS_EDGE_PROPS_CORRUPTED,
     L"Die Kanteneigenschaften der Fl\u00e4che %d sind besch\u00e4digt und werden vollst\u00e4ndig gel\u00f6scht.\nBitte definieren Sie sie neu."},
    {IDS_WRONG_Z, L"z-Koordinate ungleich null im ebenen System"},
};

const krv::base::ModuleStrings g_strings(kModuleFileName, kEnglish, kGerman);

}  // namespace

HINSTANCE krv::tasvine::moduleInstance()
{
  return g_strings.instance();
}

CString krv::tasvine::loadString(unsigned int id)
{
  const HINSTANCE instance = g_strings.instance();
  plat::ScopedResourceHandle scope(instance);
  CString text;
  if (instance) text.LoadString(instance, id);
  return text;
}
