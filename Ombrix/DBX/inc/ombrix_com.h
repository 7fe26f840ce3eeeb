#pragma once
// The carpet module as an in-process COM server: the ids it serves, the
// interfaces of the carpet's automation object, and the class table, which
// becomes active at each drawing load and is ended when the module unloads.
#include "ombrix_export.h"

#include "ax/acadauto.h"
#include "win/atlmodule.h"
#include "win/guid.h"
#include "win/hresult.h"
#include "win/oleauto.h"
#include "win/unknwn.h"

#include <vector>

namespace krv {
namespace ombrix {

// The class of the carpet's automation object; the carpet entity reports it.
inline constexpr CLSID CLSID_KRV_OMBRIX_Carpet = {0x8258CC73, 0x933B, 0x4A76,
                                                  {0x88, 0xB1, 0x43, 0xA5, 0x46, 0x8A, 0x09, 0xF7}};
inline constexpr IID IID_IKRV_OMBRIX_Carpet = {0x8258CC72, 0x933B, 0x4A76,
                                               {0x88, 0xB1, 0x43, 0xA5, 0x46, 0x8A, 0x09, 0xF7}};
// The type library of the interfaces, version 1.0.
inline constexpr GUID LIBID_FE_Interface_COMLib = {0x8258CC71, 0x933B, 0x4A76,
                                                   {0x88, 0xB1, 0x43, 0xA5, 0x46, 0x8A, 0x09, 0xF7}};
inline constexpr IID IID_IKRV_Vistrel_Reinforcement = {0x946A4B02, 0x2010, 0x497F,
                                                       {0xAD, 0x59, 0x7C, 0x0F, 0xB3, 0x95, 0x33, 0xB5}};
inline constexpr IID IID_IKRV_Vistrel_Reinforcement2 = {0x946A4B03, 0x2010, 0x497F,
                                                        {0xAD, 0x59, 0x7C, 0x0F, 0xB3, 0x95, 0x33, 0xB5}};

// One class of the table (see plat::atl::ObjectMapEntry).
using ComClassEntry = plat::atl::ObjectMapEntry;

// The server's state, the module's own static.
class OMBRIX_EXPORT ComModule : public plat::atl::ComModule {
public:
  static ComModule& instance();
  using plat::atl::ComModule::registerServer;
  // Registers the table's classes for this module file, then its type
  // library.
  HRESULT registerServer();
};

// The module's class table (the carpet's automation class) and the empty
// automatic table.
OMBRIX_EXPORT const std::vector<ComClassEntry>& comClassTable();
OMBRIX_EXPORT const std::vector<ComClassEntry>& comAutomaticTable();

}  // namespace ombrix
}  // namespace krv

// The carpet's entity interface: the host's entity members, then the
// carpet's own property.
struct IKRV_OMBRIX_Carpet : IAcadEntity {
  virtual HRESULT get_AutomaticLaying(VARIANT_BOOL* automaticLaying) = 0;
};

// What the finite-element result display asks of a reinforcement object:
// prepare one layer, then the steel areas, directions and largest
// diameters at points.
struct IKRV_Vistrel_Reinforcement : IDispatch {
  virtual HRESULT PrepareReinforcement(VARIANT_BOOL upperLayer) = 0;
  // tolerance and options are not read by the carpet.
  virtual HRESULT GetReinforcementAtPoint(VARIANT point, double tolerance, long options, VARIANT* as,
                                          VARIANT* directions, VARIANT* maxDiameters) = 0;
};

struct IKRV_Vistrel_Reinforcement2 : IKRV_Vistrel_Reinforcement {
  virtual HRESULT PrepareReinforcementEx(VARIANT_BOOL upperLayer, VARIANT_BOOL onlyIfIgnoringExisting) = 0;
};
