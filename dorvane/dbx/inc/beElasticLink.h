#pragma once
// Elastic links: an element-to-element link whose coupling is a list of
// spring connections, drawn as spring symbols between the joined ends (point
// link) or along the joined lines (line link).
#include "beSpringTypes.h"
#include "bePluginLinkElement.h"
#include "krvidorvane_export.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <deque>
#include <string>

class AcDbEntity;
class AcGiWorldDraw;

namespace krv {
class AcadViewportDraw;
class AcadWorldDraw;
class ElementInfoContext;
class System;
struct KeyValueStorage;

namespace be {

class KRVIDORVANE_EXPORT BEPlugin_ElasticLink : public BEPlugin_ElementToElementLink {
public:
  using Connections = std::deque<krv::SPT::SpringConnection>;

  static constexpr unsigned int kVersion = 5;
  static constexpr unsigned int kMagic = 0x2de4ff54u;

  BEPlugin_ElasticLink();
  ~BEPlugin_ElasticLink() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  std::size_t size() const;
  Connections::const_iterator begin() const;
  Connections::const_iterator end() const;
  // Out of range: reported, then std::out_of_range.
  const krv::SPT::SpringConnection& at(std::size_t idx) const;
  // Out of range: reported, the list unchanged.
  void setAt(std::size_t idx, const krv::SPT::SpringConnection& connection);
  void removeAt(std::size_t idx);
  void push_back(const krv::SPT::SpringConnection& connection);
  void clear();

protected:
  void onPreWorldDraw(const AcDbEntity& entity, AcGiWorldDraw& draw) override;
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system) override;
  void onAppendElementInfo(krv::ElementInfoContext& ctx) const override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using BEPlugin_ElementToElementLink::onLoad;

private:
  bool checkIndex(std::size_t idx, int line) const;
  void worldDrawSLnLink(krv::AcadWorldDraw& draw, krv::System& system);

  Connections m_connections;
};

}  // namespace be
}  // namespace krv
