#pragma once
// Layers of springs and constraints: their names, the lookup of a layer by
// name, and the callback through which the companion application creates
// or updates layers. The module itself never creates a layer.
#include "krvidorvane_export.h"
#include "visualization_settings.h"

#include "db/dbid.h"

#include <boost/function.hpp>

#include <string>

class AcDbDatabase;
class AcDbEntity;

namespace krv {

struct KRVIDORVANE_EXPORT CreateOrUpdateLayer {
  // Passed through to the callback unchanged; the module's drawing code
  // passes UM_DRAWING.
  enum UpdateMode : int { UM_DRAWING = 1 };

  using Fn = boost::function<AcDbObjectId(const std::wstring& name, const krv::ColourRGBA& colour, UpdateMode mode)>;

  // The callback's answer; the null id, and nothing done, without one.
  static AcDbObjectId layer(const std::wstring& name, const krv::ColourRGBA& colour, UpdateMode mode);
  // Takes the function over; `fn` is left empty. The last call wins.
  static void setCallback(Fn& fn);

  static Fn s_fn;
};

namespace be {

class BEBase;

// "X", the number zero-filled to three digits (wider numbers keep all
// their digits), "ICON_" or "ISPR_", then the suffix.
KRVIDORVANE_EXPORT void createLayerNameForConstraint(int number, const std::wstring& suffix, std::wstring& result);
KRVIDORVANE_EXPORT void createLayerNameForSpring(int number, const std::wstring& suffix, std::wstring& result);

// The layer of that name (erased ones not taken), else the null id.
KRVIDORVANE_EXPORT AcDbObjectId getLayerIdFromName(AcDbDatabase* db, const std::wstring& name);

// Puts a structural element on the layer named from its group, its kind
// and its project database, created or updated through the callback. A
// layer of the user's own naming is kept unless `force` is set.
KRVIDORVANE_EXPORT void setElementLayer(BEBase& elem, CreateOrUpdateLayer::UpdateMode mode, bool force);

// Puts an entity carrying a load on the load layer "X___", the kind letter
// ('E' point, 'L' line, 'B' area, 'V' volume), the load case zero-filled
// to six digits and "_" (or "____" for none or several), then the name of
// its project database. Without a kind the first load plugin gives it.
KRVIDORVANE_EXPORT void setLoadLayer(AcDbEntity& entity, CreateOrUpdateLayer::UpdateMode mode);
KRVIDORVANE_EXPORT void setLoadLayer(AcDbEntity& entity, wchar_t kind, CreateOrUpdateLayer::UpdateMode mode);

}  // namespace be
}  // namespace krv
