#pragma once
// The older carrier of kinematic constraints: a list of constraint records
// kept on the constrained structural line or point itself, each naming the
// element it is coupled to or a reference position. Still read (with the
// conversions of older records), written and drawn.
#include "beConstraintLink.h"
#include "beDataPlugin.h"
#include "krvidorvane_export.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <deque>
#include <string>

namespace krv {
class AcadWorldDraw;
class System;
struct KeyValueStorage;

namespace be {
namespace deprecated {

class KRVIDORVANE_EXPORT BEPlugin_ConstraintData : public BEDataPlugin_Base {
public:
  static constexpr unsigned int kVersion = 6;
  static constexpr unsigned int kMagic = 0x5fe7ab81u;

  BEPlugin_ConstraintData();
  ~BEPlugin_ConstraintData() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  // A bad index throws std::out_of_range.
  std::size_t size() const;
  const ConstraintInfo& at(std::size_t idx) const;
  void add(const ConstraintInfo& info);
  void clear();
  void setAt(std::size_t idx, const ConstraintInfo& info);
  // The last record takes the removed one's place.
  void removeAt(std::size_t idx);

  // The referenced point's position minus the owner point's.
  boost::optional<AcGeVector3d> calculateDistance(std::size_t idx) const;

protected:
  void onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw&) override {}
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using BEDataPlugin_Base::onLoad;

private:
  std::deque<ConstraintInfo> m_constraints;
};

}  // namespace deprecated
}  // namespace be
}  // namespace krv
