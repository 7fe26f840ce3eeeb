#pragma once
// The module's own resources: its file name, the ids of its string table
// (English and German) and the loading of a text with the module's
// resources current.
#include "win/cstring.h"
#include "win/windef.h"

namespace krv {
namespace tasvine {

constexpr const wchar_t* kModuleFileName = L"krvitasvine201_x64.dbx";
// The companion application named in version notices.
constexpr const wchar_t* kCompanionName = L"KRViTASVINE.ARX";

enum StringId : unsigned int {
  IDS_DESCRIPTION = 1,
  IDS_NUMBER = 2,
  IDS_SUPPORT_CONDITIONS = 3,
  IDS_GROUP_NUMBER = 4,
  IDS_ELEMENT_TYPE = 5,
  IDS_SLAB_MATERIAL = 6,
  IDS_REINF_MATERIAL = 7,
  IDS_SLAB_WIDTH = 8,
  IDS_AS_MATERIAL = 9,
  IDS_VERTICAL_BEDDING = 10,
  IDS_TANGENTIAL_BEDDING = 11,
  IDS_DEAD_LOAD = 12,
  IDS_LIVE_LOAD = 13,
  IDS_OUTER_BOUNDS = 14,
  IDS_EDGES = 15,
  IDS_LOAD_CASE = 16,
  IDS_OPENING_NAME = 17,
  IDS_OPENING_TITLE = 18,
  IDS_STARTPOINT = 19,
  IDS_ENDPOINT = 20,
  IDS_GROUP_BEAMS = 21,
  IDS_CROSS_SECTION_BEAMS = 22,
  IDS_BORE_PROFILES = 23,
  IDS_ELASTIC_SUPPORT = 24,
  IDS_SPRING = 25,
  IDS_TORSIONAL_SPRING = 26,
  IDS_AXIAL_SUPPORT = 27,
  IDS_ABOVE = 28,
  IDS_BELOW = 29,
  IDS_WIDTH = 30,
  IDS_LENGTH = 31,
  IDS_FIXITY = 32,
  IDS_MATERIAL_NUMBER = 33,
  IDS_COLUMN = 34,
  IDS_STRUCTURAL_POINT = 35,
  IDS_UNSUPPORTED = 46,
  IDS_DEPTH_INCLUDES_SLAB = 47,
  IDS_EDGE_PROPS_CORRUPTED = 48,
  IDS_WRONG_Z = 63
};

// Null while the module file is not mapped under its name.
HINSTANCE moduleInstance();
// The text of the module's table in the interface language; empty when the
// module carries no such text.
CString loadString(unsigned int id);

}  // namespace tasvine
}  // namespace krv
