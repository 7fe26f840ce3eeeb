#pragma once
// The element-load plugins of the structural elements: BEPlugin_ElementLoads1,
// the older plain set of load ids that survives only to read old areas, and
// BEPlugin_ElementLoads2, the connected set of the load entities acting on
// an element. With them the conversions between a load plugin and the flat
// load record.
#include "krvidorvane_export.h"

#include "genericload.h"
#include "plugin_connected_elements.h"

#include "acadstrc.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <set>
#include <string>
#include <vector>

class AcDbDwgFiler;

namespace krv {
namespace be {

class BEBase;

class KRVIDORVANE_EXPORT BEPlugin_ElementLoads1 : public krv::elem::ElementBase::IPlugin {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0xbd5ca77au;
  using Ids = std::set<AcDbObjectId>;

  BEPlugin_ElementLoads1();
  ~BEPlugin_ElementLoads1() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  void add(const AcDbObjectId& id);
  void remove(const AcDbObjectId& id);
  void removeAll();
  const Ids& ids() const;

  // The list an old structural area record holds: a count and hard ids.
  // Null ids are dropped; a filer error ends the read with its status.
  Acad::ErrorStatus _read(AcDbDwgFiler* filer);
  Acad::ErrorStatus _write(AcDbDwgFiler* filer) const;

  void assertWriteEnabledForAll();
  void recordGraphicsModifiedForAll();

protected:
  // Version and marker only: the ids never reach the current format.
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using krv::elem::ElementBase::IPlugin::onLoad;
  using krv::elem::ElementBase::IPlugin::onSave;

private:
  Ids m_ids;
};

// Erases its loads with the element and redraws them when the element is
// transformed or its coordinate system changes.
class KRVIDORVANE_EXPORT BEPlugin_ElementLoads2 : public krv::elem::Plugin_ConnectedElements {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0xbd5ca77au;

  BEPlugin_ElementLoads2();
  ~BEPlugin_ElementLoads2() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  // Takes over the other plugin's ids as they are, without the add hooks.
  void takeFrom(const BEPlugin_ElementLoads1& other);

  // The element's coordinate system or normal is about to change: every
  // load plugin of it redraws its loads.
  static void notifyOwnerChanged(BEBase& element);

  // Where the loads of a structural area write their one-line texts: from
  // the first anchor down the column, one step per load of the area.
  struct TextColumn {
    AcGePoint3d firstAnchor;
    AcGeVector3d direction;
    AcGeVector3d normal;
    AcGeVector3d down;
    double textSize = 0.0;
  };
  // origin: the area's coordinate-system origin, when it has one; x its
  // local x axis; textSize4 size 4 of the display settings.
  static TextColumn textColumn(const boost::optional<AcGePoint3d>& origin, const AcGeVector3d& x,
                               const AcGeVector3d& areaNormal, const AcGeVector3d& viewDir, double textSize4);
  struct TextPlacement {
    AcDbObjectId load;
    AcGePoint3d position;
  };
  // The connected loads that are free area loads of the area, with their
  // anchors in set order.
  std::vector<TextPlacement> placeAreaLoadTexts(const TextColumn& column, const AcDbObjectId& areaId) const;

protected:
  // On a structural area with switch 115 on: gives the area's own area
  // loads their places in the text column; draws nothing itself.
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  bool onLoad(const krv::KeyValueStorage& kv) override;
  void onOwnerChanged(krv::elem::ElementBase& owner, unsigned int changeFlags) override;
};

// The key path prefix of the loads' records by the kind of the first free
// point, line or area load; empty for any other load.
KRVIDORVANE_EXPORT std::string elementLoadsPrefix(const krv::elem::GenericLoad& load);

}  // namespace be

namespace elem {

// Both go by vertex index: a vertex they must write or read that the load
// lacks throws std::out_of_range.
KRVIDORVANE_EXPORT void loadData2LoadPlugin(const LoadData& data, GenericLoad& load);
KRVIDORVANE_EXPORT void loadPluginToLoadData(const GenericLoad& load, LoadData& data);

}  // namespace elem
}  // namespace krv
