#pragma once
// krv::Plugin_AssocGraphMember: the older associativity graphs an element
// has been linked into, kept with the element and filed with it. Other
// modules attach it and add graphs; it offers no grips.
#include "base.h"
#include "krv_vurn_export.h"

#include "db/dbid.h"

#include <boost/shared_ptr.hpp>

#include <set>
#include <string>

namespace krv {

class KRV_VURN_EXPORT Plugin_AssocGraphMember : public elem::ElementBase::IPlugin {
public:
  Plugin_AssocGraphMember();
  ~Plugin_AssocGraphMember() override;

  static const std::string& static_pluginId();
  const std::string& pluginId() const override;
  static boost::shared_ptr<elem::ElementBase::IPlugin> createPlugin();

  // The owner must be open for write; a graph is kept once.
  void linkAssocGraph(const AcDbObjectId& graph);

  // Only asserts that the owner is open for read.
  virtual void onGetGrips(GripManager& manager) const;

protected:
  using IPlugin::onGetGrips;
  void onErase(bool erasing) override;
  bool onSave(serialization::IOutArchive& ar) const override;
  bool onLoad(serialization::IInArchive& ar, unsigned int version) override;

private:
  static const unsigned int kVersion;
  static const unsigned int kMagic;

  std::set<AcDbObjectId> m_assocGraphs;
};

}  // namespace krv
