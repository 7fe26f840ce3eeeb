#pragma once
// krv::elem::FreeAreaLoad: the area load on a segmented-curve entity of the
// structural-element module: a value per outline vertex, uniform or on the
// plane through three defining vertices, free or bound to a structural area,
// drawn as a value surface or, inside the area's drawing, as one text line.
#include "krvidorvane_export.h"

#include "genericload.h"

#include "ge/geplane.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace krv {
namespace geom {
class KRV_SegmentedCurve;
}
namespace elem {

// 0 uniform (the value of vertex 0), 1 planar; anything else draws uniform.
enum AreaLoadDistribution : int { ALD_UNIFORM = 0, ALD_PLANAR = 1 };

class KRVIDORVANE_EXPORT FreeAreaLoad : public FreeLoadBase {
public:
  static constexpr unsigned int kVersion = 2;
  static constexpr unsigned int kMagic = 0x81a7a7c1u;

  // Where and how the load is written when it is drawn as text.
  struct DrawAsTextData {
    AcGePoint3d position;
    AcGeVector3d direction;
    AcGeVector3d normal;
    double textSize = 0.0;
    int attachment = 0;
  };

  FreeAreaLoad();
  ~FreeAreaLoad() override;

  static boost::shared_ptr<ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  AreaLoadDistribution getAreaLoadDistribution() const;
  void setAreaLoadDistribution(AreaLoadDistribution distribution);
  // Kept only when the owner is an entity, whose graphics are then renewed.
  void setDrawAsTextData(const DrawAsTextData& data);
  const boost::optional<DrawAsTextData>& drawAsTextData() const { return m_drawAsText; }

  // The plane of the vertices 0, u and v and the plane of their values;
  // false for fewer than three vertices or no two independent directions.
  static bool setupValuePlane(const krv::System& system, int loadType, const Vertices& vertices,
                              AcGePlane& geometryPlane, AcGePlane& valuePlane, bool scaleForDisplay);
  // The values from firstIndex on, taken from the plane of the defining
  // vertices; their texts follow. Always 0.
  static int calcLoadValues(const krv::System& system, int loadType, Vertices& vertices, size_t firstIndex);

  bool onUpdateVisualisationGeometry() override;
  void onGeometryModified() override;
  void postprocessInterpolationData(detail::LoadVisualizationData& data) const override;

protected:
  void onPreWorldDraw(const AcDbEntity& entity, AcGiWorldDraw& draw) override;
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system) override;
  void onAppendElementInfo(krv::ElementInfoContext& ctx) const override;
  void onMoved() override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  bool configureLoadInterpolation(const krv::System& system, detail::LoadVisualizationData& data) const override;
  void onElementChanged() override;
  void onLoadTypeChanged() override;

private:
  void updateAreaLoadVertexGeometry(krv::geom::KRV_SegmentedCurve& curve);
  void updateDrawBaseCurve();
  bool drawnAsText(const krv::System& system) const;

  AreaLoadDistribution m_distribution = ALD_UNIFORM;
  boost::optional<DrawAsTextData> m_drawAsText;
};

}  // namespace elem
}  // namespace krv
