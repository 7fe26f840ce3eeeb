// The two plugin bases: runtime classes, neutral defaults and records.
#include "KRV_CEdgeModifierPlugin.h"
#include "KRV_CSlabObjectPlugin.h"
#include "rr_pluginrecord.h"

// Sets up the runtime classes of the two plugin bases and gives both the same neutral behaviour:
// no property page, and a record that consists of the head alone. One macro generates the four
// filer methods of a class, each of which runs the matching head function inside guardCritical
// with the class's PluginRecord.
ACRX_DXF_DEFINE_MEMBERS(KRV_CEdgeModifierPlugin, AcDbObject, 31, 81, 4095, KRV_EDGE_MODIFIER_PLUGIN, KRV_RoreraRiduDBX)
ACRX_DXF_DEFINE_MEMBERS(KRV_CSlabObjectPlugin, AcDbObject, 31, 81, 4095, KRV_SLAB_OBJECT_PLUGIN, KRV_RoreraRiduDBX)

const Adesk::Int32 KRV_CEdgeModifierPlugin::ms_dUzurOvede = 0x5419DEDA;
// The same number stands in kSlabRecord, as the edge constant does in kEdgeRecord. The head
// functions use the one in the record, so the two have to be changed together.
const Adesk::Int32 KRV_CSlabObjectPlugin::ms_dUzurOvede = 0x719AC2A4;

namespace {
// The wide text is the DXF subclass name, written by dxfOutPluginHead and expected by
// dxfInPluginHead. If it changes, DXF data written under the former name is answered with
// eBadDxfSequence.
const krv::rr::PluginRecord kEdgeRecord{L"KRV_CEdgeModifierPlugin", 0x5419DEDA, "EdgeModifierPlugin"};
const krv::rr::PluginRecord kSlabRecord{L"KRV_CSlabObjectPlugin", 0x719AC2A4, "SlabObjectPlugin"};
}  // namespace

// A null page is a valid answer, so whoever asks a plugin for its page has to test the pointer. A
// page that a derived plugin does return belongs to the caller.
std::unique_ptr<CPropertyPage> KRV_CEdgeModifierPlugin::infoEdit() { return nullptr; }
std::unique_ptr<CPropertyPage> KRV_CSlabObjectPlugin::infoEdit() { return nullptr; }

// Each generated method has its own static flag, which makes eight for the two classes. A flag is
// shared by all objects of the class and lasts as long as the module, so it is not a state of one
// object.
#define KRV_RR_PLUGIN_FILERS(CLASS, RECORD)                                                              \
  Acad::ErrorStatus CLASS::dwgInFields(AcDbDwgFiler* filer)                                              \
  {                                                                                                      \
    static bool reported = false;                                                                        \
    return krv::base::guardCritical(reported, [&]() { return krv::rr::dwgInPluginHead(*this, filer, RECORD); });  \
  }                                                                                                      \
  Acad::ErrorStatus CLASS::dwgOutFields(AcDbDwgFiler* filer) const                                       \
  {                                                                                                      \
    static bool reported = false;                                                                        \
    return krv::base::guardCritical(reported, [&]() { return krv::rr::dwgOutPluginHead(*this, filer, RECORD); }); \
  }                                                                                                      \
  Acad::ErrorStatus CLASS::dxfInFields(AcDbDxfFiler* filer)                                              \
  {                                                                                                      \
    static bool reported = false;                                                                        \
    return krv::base::guardCritical(reported, [&]() { return krv::rr::dxfInPluginHead(*this, filer, RECORD); });  \
  }                                                                                                      \
  Acad::ErrorStatus CLASS::dxfOutFields(AcDbDxfFiler* filer) const                                       \
  {                                                                                                      \
    static bool reported = false;                                                                        \
    return krv::base::guardCritical(reported, [&]() { return krv::rr::dxfOutPluginHead(*this, filer, RECORD); }); \
  }

// The expansions name the records directly and therefore must come after their definitions.
KRV_RR_PLUGIN_FILERS(KRV_CEdgeModifierPlugin, kEdgeRecord)
KRV_RR_PLUGIN_FILERS(KRV_CSlabObjectPlugin, kSlabRecord)
