#pragma once
// Element-to-element links: a link element (a structural line) carries
// krv::be::BEPlugin_ElementToElementLink naming a source and a target
// element; each referenced element carries krv::be::BEPlugin_ElementLinkSource
// listing the link elements that refer to it, so that it redraws them when
// it changes and erases them with itself.
#include "beReferenceElementType.h"
#include "krvidorvane_export.h"
#include "plugin_connected_elements.h"

#include "db/dbid.h"
#include "ge/gemat3d.h"

#include <boost/shared_ptr.hpp>

#include <string>


namespace krv {
class AcadViewportDraw;
class AcadWorldDraw;
class System;

namespace be {

class KRVIDORVANE_EXPORT BEPlugin_ElementToElementLink : public krv::elem::Plugin_ConnectedElements {
public:
  // 0: both references are structural points, the link works on its own
  // ends; 1: the source is a structural line, the target a line or a point.
  enum LinkType : int { kPointLink = 0, kLineLink = 1 };

  static constexpr unsigned int kVersion = 11;
  static constexpr unsigned int kMagic = 0x5fe7ab81u;
  // Element property (bool); nothing here reads it.
  static constexpr unsigned int PropId_NonlinearEnabled = 1;

  BEPlugin_ElementToElementLink();
  ~BEPlugin_ElementToElementLink() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  // A reference is registered at the referenced element's link source; one
  // that cannot be registered leaves the reference null.
  void setSourceReference(const AcDbObjectId& id);
  void setTargetReference(const AcDbObjectId& id);
  // Null unless the reference is also among the connected elements.
  AcDbObjectId getSourceReference() const;
  AcDbObjectId getTargetReference() const;
  LinkType getType() const;
  void setType(LinkType type);
  void setCoordinateSystem(const AcGeMatrix3d& cs);

  // After a reference was set.
  virtual void onReferenceIdChanged(const AcDbObjectId&) {}

protected:
  void onWorldDraw(krv::AcadWorldDraw&, krv::System&) override {}
  void onPostClone() override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using krv::elem::Plugin_ConnectedElements::onLoad;
  using krv::elem::Plugin_ConnectedElements::onSave;

  // The axes of the stored system at the link line's start, while the line
  // is highlighted.
  void drawCoordinateSystem(krv::AcadWorldDraw& draw, krv::System& system);
  // Filled circles at the link line's ends, and the end numbers.
  void drawEndMarker(krv::AcadViewportDraw& draw, krv::System& system);
  // "1" before the first point and "2" beyond the second, along the link.
  void drawEndNumbers(const AcGePoint3d& first, const AcGePoint3d& second, krv::AcadViewportDraw& draw,
                      krv::System& system);

  // The references read from the archive, links of its holder to the
  // structural elements (points and lines, both entities) they name.
  void takeReferences(krv::serialization::IInArchive& ar);

  // The members as read from a record; older elastic links file them apart.
  AcDbObjectId m_sourceReference;
  AcDbObjectId m_targetReference;
  LinkType m_type = kPointLink;

private:
  void setReference(AcDbObjectId& member, const AcDbObjectId& id);
  bool connectReference(const AcDbObjectId& id);
  void disconnectReference(const AcDbObjectId& id);

  AcGeMatrix3d m_coordinateSystem;
};

class KRVIDORVANE_EXPORT BEPlugin_ElementLinkSource : public krv::elem::Plugin_ConnectedElements {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0x38249713u;

  BEPlugin_ElementLinkSource();
  ~BEPlugin_ElementLinkSource() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  // The element moved or turned: every link source attached to it redraws
  // its link elements.
  static void notifyOwnerChanged(krv::elem::ElementBase& element);

protected:
  // A copy keeps only the link elements whose links name it.
  void onPostClone() override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using krv::elem::Plugin_ConnectedElements::onLoad;
  using krv::elem::Plugin_ConnectedElements::onSave;
  // The listed link elements redraw.
  void onOwnerChanged(krv::elem::ElementBase& owner, unsigned int flags) override;
};

// Keeps the link elements whose target is a structural point (kind
// CRET_SPT) or a structural line (any other kind); the order stays.
KRVIDORVANE_EXPORT void filterElementLinkByReferenceElementType(AcDbObjectIdArray& ids,
                                                                krv::SE::ReferenceElementType kind);
// Keeps the link elements whose link is of the given type.
KRVIDORVANE_EXPORT void filterElementLinkByType(AcDbObjectIdArray& ids, BEPlugin_ElementToElementLink::LinkType type);

}  // namespace be
}  // namespace krv
