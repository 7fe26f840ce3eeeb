#pragma once
// krv::be::BEPlugin_SupportPoint: makes a structural point a point support
// of the analysis model: the fixities of the point and its spring
// connections. It converts the spring records of older element records and
// draws the support symbol and one spring per connection.
#include "beDataPlugin.h"
#include "beSpringTypes.h"
#include "krvidorvane_export.h"

#include <boost/shared_ptr.hpp>

#include <deque>
#include <string>

namespace krv {
namespace be {

class KRVIDORVANE_EXPORT BEPlugin_SupportPoint : public BEDataPlugin_Base {
public:
  static constexpr unsigned int kVersion = 10;
  static constexpr unsigned int kMagic = 0x4b57aa23u;

  BEPlugin_SupportPoint();
  ~BEPlugin_SupportPoint() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  // The fixity mask of the support line: bits 0 to 5 global, 7 to 12 local,
  // bit 6 a seventh local degree of freedom.
  unsigned int getSupports() const;
  void setSupports(unsigned int supports);

  std::size_t size() const;
  // An index out of range is reported, then refused by the list.
  const SPT::SpringConnection& at(std::size_t idx) const;
  void setAt(std::size_t idx, const SPT::SpringConnection& connection);
  void add(const SPT::SpringConnection& connection);
  // The last connection takes the place of the removed one.
  void removeAt(std::size_t idx);
  void clear();

protected:
  void onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw&) override {}
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  // Written only: the form is not read back.
  bool onSave(krv::KeyValueStorage& kv) const override;
  // Older spring records become connections; a newer record is refused
  // with the connections kept.
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using BEDataPlugin_Base::onLoad;

private:
  void checkIndex(std::size_t idx) const;
  // The legacy springs of versions 4 to 9; false when their count cannot
  // fit the record.
  bool loadLegacySprings(krv::serialization::IInArchive& ar, unsigned int version);

  unsigned int m_supports = 0;
  std::deque<SPT::SpringConnection> m_springs;
};

}  // namespace be
}  // namespace krv
