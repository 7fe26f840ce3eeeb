#pragma once
// Geometry links: a structural line's start or end, or a whole structural
// point, attached to a structural point (the source point). The source point
// carries krv::be::Plugin_GeometryLinks listing the attached elements; when
// it changes, they follow it: a line end moves onto the point (or takes its
// axis station), an attached point keeps its stored offset.
#include "krvidorvane_export.h"
#include "plugin_connected_elements.h"

#include "db/dbid.h"
#include "ge/gevec3d.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace krv {
class AcadWorldDraw;
class ElementInfoContext;
class System;

namespace be {

class BEBase;

// Property keys of the attached kinds' own property map.
constexpr unsigned int PropId_GeometryLinkSource = 14010;  // AcDbObjectId
constexpr unsigned int PropId_GeometryLinkOffset = 14030;  // AcGeVector3d

// The attached kinds: a plugin of the element that follows a source point.
class KRVIDORVANE_EXPORT GeometryLinkTargetBase : public krv::elem::ElementBase::IPlugin {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0xbd5ca77au;

  ~GeometryLinkTargetBase() override;

  // The source point has changed.
  virtual void onLinkedObjectHasChanged(krv::elem::ElementBase& linkedElement) = 0;

  // Property 14010, null when absent.
  AcDbObjectId sourcePoint() const;

protected:
  GeometryLinkTargetBase() = default;
  // Erasing the element takes it out of its source point's lists.
  void onErase(bool erasing) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using IPlugin::onLoad;
  using IPlugin::onSave;
  // The attached kind's own record after the base block: version, link
  // type, marker; false when the marker is wrong.
  static void saveLinkType(krv::serialization::IOutArchive& ar, unsigned int type);
  static bool loadLinkType(krv::serialization::IInArchive& ar, unsigned int& type);
};

class KRVIDORVANE_EXPORT GeometryLink_SLN_on_SPT : public GeometryLinkTargetBase {
public:
  // Which end of the line is attached; other values attach nothing.
  enum LinkType : unsigned int { kStart = 0, kEnd = 1 };

  GeometryLink_SLN_on_SPT();
  ~GeometryLink_SLN_on_SPT() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  // Attaches an end of `line` to `sourcePoint`, once per type and point.
  static void addTo(BEBase& line, LinkType type, const AcDbObjectId& sourcePoint);

  LinkType linkType() const;
  void setLinkType(LinkType type);

  void onLinkedObjectHasChanged(krv::elem::ElementBase& linkedElement) override;

protected:
  void onAttached() override;
  void onAppendElementInfo(krv::ElementInfoContext& ctx) const override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using GeometryLinkTargetBase::onLoad;
  using GeometryLinkTargetBase::onSave;

private:
  // Drops the grip at the attached end.
  bool filterGrip(const AcGePoint3d& p) const;

  LinkType m_type = kStart;
};

class KRVIDORVANE_EXPORT GeometryLink_SPT_on_SPT : public GeometryLinkTargetBase {
public:
  // 0: the point keeps a stored offset from its source; others are inert.
  enum LinkType : unsigned int { kFixed = 0 };

  GeometryLink_SPT_on_SPT();
  ~GeometryLink_SPT_on_SPT() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  // Attaches `point` to `sourcePoint` at `delta`, once per source point.
  static void addFixedLinkTo(BEBase& point, const AcDbObjectId& sourcePoint, const AcGeVector3d& delta);

  LinkType linkType() const;
  void setLinkType(LinkType type);

  void onLinkedObjectHasChanged(krv::elem::ElementBase& linkedElement) override;

protected:
  void onAttached() override;
  // The tie from the source point to the owner.
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  void onAppendElementInfo(krv::ElementInfoContext& ctx) const override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using GeometryLinkTargetBase::onLoad;
  using GeometryLinkTargetBase::onSave;

private:
  bool filterGrip(const AcGePoint3d& p) const;

  LinkType m_type = kFixed;
};

// On the source point: the attached elements, told of its changes.
class KRVIDORVANE_EXPORT Plugin_GeometryLinks : public krv::elem::Plugin_ConnectedElements {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0xbd5ca77au;

  Plugin_GeometryLinks();
  ~Plugin_GeometryLinks() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

protected:
  // With flag bit 2, every attached element's link plugins follow `owner`.
  void onOwnerChanged(krv::elem::ElementBase& owner, unsigned int flags) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using krv::elem::Plugin_ConnectedElements::onLoad;
  using krv::elem::Plugin_ConnectedElements::onSave;
};

}  // namespace be
}  // namespace krv
