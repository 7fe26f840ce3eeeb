#pragma once
// Text labels of structural points: krv::Plugin_Label_Base keeps numbered
// labels (text, offset from the point, attachment) with an id and whether
// they were made automatically, and draws nothing;
// krv::Plugin_Label_RefToAxis adds a target point, draws the texts beside
// the point with a leader and arrow head to the target, and publishes the
// target as the element's named point "label.target_point".
#include "base.h"
#include "krv_vurn_export.h"

#include "db/dbmtext.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace krv {

class KRV_VURN_EXPORT Plugin_Label_Base : public elem::ElementBase::IPlugin {
public:
  static const unsigned int kVersion;
  static const unsigned int kMagic;

  struct KRV_VURN_EXPORT Label {
    std::wstring text;
    AcGeVector3d offset = AcGeVector3d(0.0, 0.0, 0.0);
    // Copied with the label; neither filed nor drawn.
    boost::optional<double> value1;
    boost::optional<double> value2;
    AcDbMText::AttachmentPoint attachment = AcDbMText::kTopLeft;
  };
  using Labels = std::map<int, Label>;

  ~Plugin_Label_Base() override;

  static const std::string& static_pluginId();
  const std::string& pluginId() const override;
  static boost::shared_ptr<elem::ElementBase::IPlugin> createPlugin();

  boost::optional<Label> label(int key) const;
  const Labels& labels() const;
  void setLabel(int key, const Label& label);
  // A new key gets a default label first; an existing one keeps its
  // attachment and values.
  void setLabel(int key, const std::wstring& text, const AcGeVector3d& offset);
  bool autoCreated() const;
  void setAutoCreated(bool autoCreated);
  bool userDefined() const { return !autoCreated(); }
  const std::string& getId() const;
  void setId(const std::string& id);

protected:
  Plugin_Label_Base();
  bool onSave(serialization::IOutArchive& ar) const override;
  bool onLoad(serialization::IInArchive& ar, unsigned int version) override;

private:
  Labels m_labels;
  bool m_autoCreated = true;
  std::string m_id;
};

class KRV_VURN_EXPORT Plugin_Label_RefToAxis : public Plugin_Label_Base {
public:
  static const unsigned int kVersion;
  static const unsigned int kMagic;

  static const std::string& static_pluginId();
  const std::string& pluginId() const override;
  static boost::shared_ptr<elem::ElementBase::IPlugin> createPlugin();

  const AcGePoint3d& getTargetPoint() const;
  void setTargetPoint(const AcGePoint3d& point);

  void onQueryEndpointInterface(geom::EndpointInterface& endpoints) const override;

protected:
  Plugin_Label_RefToAxis();
  void onWorldDraw(AcadWorldDraw&, System&) override {}
  void onViewportDraw(AcadViewportDraw& draw, System& system) override;
  bool onSave(serialization::IOutArchive& ar) const override;
  bool onLoad(serialization::IInArchive& ar, unsigned int version) override;

private:
  AcGePoint3d m_target = AcGePoint3d(0.0, 0.0, 0.0);
};

}  // namespace krv
