#pragma once
// krv::pt::Plugin_Tendon: the element plugin "pt.tendon.1" that marks a
// structural line as a prestressing tendon. It keeps the tendon's data node
// (kind "Tendon") and two reference settings in its property tree, finds
// its duct through the associativity network, draws the running direction
// and the marked ends as arrows, and hands the post-clone work to a hook
// that applications install.
#include "krv_prestressing_export.h"
#include "krv_pt_duct.h"

#include "base.h"

#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace krv {
class AcadViewportDraw;

namespace pt {

constexpr unsigned int Plugin_Tendon_kVersion = 7;
constexpr unsigned int Plugin_Tendon_kMagic = 0xd7d6a5a4u;

class KRV_PRESTRESSING_EXPORT Plugin_Tendon : public krv::elem::ElementBase::IPlugin {
public:
  using Tree = krv::elem::PropertyTree;
  // Stored as int; 1 of the geometry reference means "referenced to a duct".
  enum GeometryReferenceType : int {};
  enum StructureReferenceType : int {};

  Plugin_Tendon();
  ~Plugin_Tendon() override;

  const std::string& pluginId() const override;
  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();

  // The data node "data"; ptree_bad_path when the tree has none.
  const Tree& value() const;
  Tree& setValue();

  // "pt_type" of the data node, 1 when absent.
  PrestressingElementType prestressingElementType() const;
  void setPrestressingElementType(PrestressingElementType type);
  GeometryReferenceType geometryReferenceType() const;
  void setGeometryReferenceType(GeometryReferenceType type);
  StructureReferenceType structureReferenceType() const;
  void setStructureReferenceType(StructureReferenceType type);

  // The parent object when the geometry is referenced to a duct and the
  // parent is an element carrying a duct; null otherwise.
  AcDbObjectId ductId(krv::assoc::arx::AccessNetwork& network) const;

  // Called with the tendon after its element was cloned; applications set it.
  static boost::function<void(Plugin_Tendon&)> s_post_clone_impl;

protected:
  void onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw&) override;
  void onWorldDraw(krv::AcadWorldDraw&, krv::System&) override;
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system) override;
  void onPostClone() override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  bool onLoad(const krv::KeyValueStorage& kv) override;

private:
  // The reading side of the tendon's "pt/erase_pt" action.
  AcDbObjectId _findParentObject(krv::assoc::arx::AccessNetwork& network) const;
};

// One filled arrow head of 6 pixels at P, pointing along D, just ahead of P.
KRV_PRESTRESSING_EXPORT void drawTendonArrow(krv::AcadViewportDraw& draw, const AcGePoint3d& P, const AcGeVector3d& D);

}  // namespace pt
}  // namespace krv
