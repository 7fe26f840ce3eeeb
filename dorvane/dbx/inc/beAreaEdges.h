#pragma once
// The structural area's edge plugins: krv::be::BEPlugin_AreaEdgeData keeps
// one record per edge (chiefly its thickness) and the edges shown with a
// coordinate system; krv::be::BEPlugin_AreaEdgeProperties keeps the
// structural curves that carry the properties of the edges.
#include "krvidorvane_export.h"

#include "base.h"
#include "plugin_connected_elements.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <deque>
#include <set>
#include <string>

namespace krv {
namespace geom {
class KRV_GeomCurve;
}
namespace be {

class KRV_BEArea;

class KRVIDORVANE_EXPORT BEPlugin_AreaEdgeData : public krv::elem::ElementBase::IPlugin {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0x1273fba2u;

  // Only the thickness is interpreted here; the rest belongs to the modules
  // that edit it and is kept as it is.
  struct EdgeData {
    unsigned int word = 0;
    double thickness = 0.0;
    double values[4] = {0.0, 0.0, 0.0, 0.0};
  };
  using Edges = std::deque<EdgeData>;

  BEPlugin_AreaEdgeData();
  ~BEPlugin_AreaEdgeData() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  std::uint64_t size() const;
  bool empty() const;
  // An index of size() or more throws std::out_of_range.
  const EdgeData& at(std::uint64_t i) const;
  Edges::const_iterator begin() const;
  Edges::const_iterator end() const;
  void set_at(std::uint64_t i, const EdgeData& data);
  void insert_at(std::uint64_t i, const EdgeData& data);
  // An index of size() or more is reported and removes nothing.
  void remove_at(std::uint64_t i);
  void push_back(const EdgeData& data);
  void resize(std::uint64_t n);
  void clear();

  // The thickness of edge i when set, else that of its neighbour (the next
  // one, or with `previous` the preceding one, both wrapping round).
  boost::optional<double> getEffectiveThickness(std::uint64_t i, bool previous) const;

  // The edges drawn with a coordinate system; their indices are checked
  // when drawing.
  void highlightEdge(std::uint64_t i);
  void unhighlightEdge(std::uint64_t i);
  void unhighlightAllEdges();
  const std::set<std::uint64_t>& highlightedEdges() const { return m_highlighted; }

protected:
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using krv::elem::ElementBase::IPlugin::onLoad;
  using krv::elem::ElementBase::IPlugin::onSave;

private:
  KRV_BEArea* ownerArea();

  Edges m_edges;
  std::set<std::uint64_t> m_highlighted;
};

// The coordinate system drawn for a highlighted edge: at 0.49 of the
// segment's length, the tangent, the in-plane normal pointing away from the
// area's origin and their cross product, of the given size. Nothing for a
// segment without length. False when the host asked to stop.
KRVIDORVANE_EXPORT bool drawEdgeCoordinateSystem(krv::AcadWorldDraw& draw, const krv::geom::KRV_GeomCurve& segment,
                                                 const AcGePoint3d& origin, const AcGeVector3d& normal, double size);

class KRVIDORVANE_EXPORT BEPlugin_AreaEdgeProperties : public krv::elem::Plugin_ConnectedElements {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0xbd5ca77au;

  BEPlugin_AreaEdgeProperties();
  ~BEPlugin_AreaEdgeProperties() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

protected:
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using krv::elem::Plugin_ConnectedElements::onLoad;
  using krv::elem::Plugin_ConnectedElements::onSave;
  // Change kinds 1 and 2 bring the connected structural curves up to date.
  void onOwnerChanged(krv::elem::ElementBase& owner, unsigned int flags) override;
  // Each connected element is a structural curve.
  const AcRxClass* connectedClass() const override;
};

}  // namespace be
}  // namespace krv
