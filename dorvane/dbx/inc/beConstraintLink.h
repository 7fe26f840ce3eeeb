#pragma once
// Kinematic constraints: the constraint record, the conversions between the
// module's constraint codes and the project database's, and the constraint
// link, an element-to-element link drawn as a chain of constraint symbols
// between the joined elements.
#include "bePluginLinkElement.h"
#include "beReferenceElementType.h"
#include "krvidorvane_export.h"

#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

class AcDbEntity;
class AcGiWorldDraw;

namespace krv {
class AcadCommonDraw;
class AcadViewportDraw;
class AcadWorldDraw;
class ElementInfoContext;
class System;
struct KeyValueStorage;

namespace SE {

// 0 none; 1-6 and 500-505 single directions, 8-28 combinations (see
// sptSpecialConstraintToStandardConstraint).
using SpecialConstraint = std::int32_t;

// Database line code (one bit) to constraint code and back.
KRVIDORVANE_EXPORT SpecialConstraint fromZTB_SLN(int c);
KRVIDORVANE_EXPORT int toZTB_SLN(SpecialConstraint c);
// Database point code 1-6 to 500-505 and back; others unchanged.
KRVIDORVANE_EXPORT SpecialConstraint fromZTB_SPT(int c);
KRVIDORVANE_EXPORT int toZTB_SPT(SpecialConstraint c);
// The bit mask of the point constraint texts (0x1 "PXX" ... 0x1000 "MZ").
KRVIDORVANE_EXPORT std::uint32_t sptSpecialConstraintToStandardConstraint(SpecialConstraint type);
KRVIDORVANE_EXPORT bool isCustomDirectionAllowed(SpecialConstraint type);

}  // namespace SE

namespace be {

struct KRVIDORVANE_EXPORT ConstraintInfo {
  krv::SE::SpecialConstraint type = 0;
  // A line's constraint in the database line encoding.
  std::int32_t type2 = 0;
  std::int32_t group = 0;
  krv::SE::ReferenceElementType elemType = krv::SE::CRET_NONE;
  AcDbObjectId elemId;
  boost::optional<AcGeVector3d> direction;
  boost::optional<AcGePoint3d> refPoint;

  // The optionals compare by presence and within the default tolerance.
  bool operator==(const ConstraintInfo& other) const;
  bool operator!=(const ConstraintInfo& other) const { return !(*this == other); }
};

// The record's key/value form under `prefix` (ending with a slash).
KRVIDORVANE_EXPORT void saveConstraintInfo(krv::KeyValueStorage& kv, const std::string& prefix,
                                           const ConstraintInfo& info);

// Puts what the draw draws next on the constraint layer of the group.
KRVIDORVANE_EXPORT void setConstraintDrawLayer(int group, const std::wstring& suffix, const krv::System& system,
                                               krv::AcadCommonDraw& draw);

class KRVIDORVANE_EXPORT BEPlugin_ConstraintLink : public BEPlugin_ElementToElementLink {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0x7fa7ff01u;

  BEPlugin_ConstraintLink();
  ~BEPlugin_ConstraintLink() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  ConstraintInfo& getConstraintInfo();
  const ConstraintInfo& getConstraintInfo() const;

  // The target's kind follows the target each time it is set.
  void onReferenceIdChanged(const AcDbObjectId& id) override;

protected:
  void onPreWorldDraw(const AcDbEntity& entity, AcGiWorldDraw& draw) override;
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system) override;
  void onAppendElementInfo(krv::ElementInfoContext&) const override {}
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using BEPlugin_ElementToElementLink::onLoad;

private:
  ConstraintInfo m_info;
};

}  // namespace be
}  // namespace krv
