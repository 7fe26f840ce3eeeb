#pragma once
// The bases of every load plugin: krv::elem::GenericLoad with its load data
// and reactions to the owner's events, ElementLoad bound to an element and
// FreeLoadBase with the data of free loads; the vertex-list utilities and
// the two plain records LoadData and EditTwoVerticesData.
#include "base.h"
#include "loadtypes.h"
#include "zodazav_export.h"

#include "acadstrc.h"
#include "db/dbmtext.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <deque>
#include <memory>
#include <set>
#include <string>

class AcDbDwgFiler;

namespace krv {
class KeyValueTreeReaderWriter;
namespace geom {
class KRV_SegmentedCurve;
}

namespace elem {

namespace detail {
struct LoadVisualizationData;
struct LoadDrawing;
}  // namespace detail

// Marks the plugins that are loads.
class ZODAZAV_EXPORT ILoad : public ElementBase::IPlugin {
public:
  ~ILoad() override = 0;

protected:
  void onErase(bool) override {}
};

// A position along the element curve: with kind 1 s is a distance, with any
// other kind a fraction of the curve length.
struct LoadParam {
  int kind = 0;
  double s = 0.0;
  unsigned int number = 0;
};

// Thrown by the visualisation-curve block with the filer's status, or 301
// for a class that is not registered or is no segmented curve.
class ZODAZAV_EXPORT LoadFilingError : public krv::Exception {
public:
  explicit LoadFilingError(Acad::ErrorStatus status);
  Acad::ErrorStatus status() const { return m_status; }

private:
  Acad::ErrorStatus m_status;
};

class ZODAZAV_EXPORT GenericLoad : public ILoad {
public:
  static constexpr unsigned int kVersion = 3;
  static constexpr unsigned int kMagic = 0x57c5d8c1u;
  enum PosSource : int { PS_PARAM = 0, PS_POINT = 1 };

  struct Vertex {
    int posSource = PS_POINT;
    unsigned int number = 0;
    LoadParam param;
    AcGePoint3d pt;
    double value = 10.0;
    std::wstring text;
  };
  using Vertices = std::deque<Vertex>;
  using AttachmentCallback = boost::function<AcDbMText::AttachmentPoint(const AcGeVector3d&)>;

  ~GenericLoad() override;

  const AcDbObjectId& getElement() const;
  // Also sets the owner's boolean properties 30004 and 1012 to false.
  void setElement(const AcDbObjectId& id);
  int getType() const;
  void setType(int type);
  LOAD_KIND getClass() const;
  void setClass(LOAD_KIND kind);
  LoadTypeCategory getCategory() const;
  void setCategory(LoadTypeCategory category);
  LoadDistribution getDistribution() const;
  void setDistribution(LoadDistribution distribution);
  const std::set<unsigned int>& getLoadCases() const;
  void setLoadCase(unsigned int loadCase);
  void setLoadCases(const std::set<unsigned int>& loadCases);
  const Vertices& getVertices() const;
  Vertices& getVerticesForWrite();
  void setVertices(const Vertices& vertices);
  size_t numVertices() const;
  // No access check; empty outside the vertices.
  boost::optional<double> getValueAt(int i) const;
  void setValueAt(int i, double v);
  void getPointAt(int i, AcGePoint3d& pt) const;
  const std::wstring& getTextAt(int i) const;
  void setTextAt(int i, const std::wstring& text);
  void requestRefreshGraphics() { m_refresh = true; }
  bool refreshGraphics() const { return m_refresh; }
  static void setAttachmentCallback(const AttachmentCallback& callback);

  // The element's own axes for a local type bound to an element with a
  // general plugin; empty otherwise.
  boost::optional<AcGeMatrix3d> getElementXform() const;
  // The points along the load with its own values; empty when nothing can
  // be exported.
  Vertices getVerticesForExport() const;
  const boost::shared_ptr<krv::geom::KRV_SegmentedCurve>& visCurve() const { return m_visCurve; }
  void setVisCurve(const boost::shared_ptr<krv::geom::KRV_SegmentedCurve>& curve);

  virtual bool onUpdateVisualisationGeometry() = 0;
  virtual void onGeometryModified() {}
  virtual void postprocessInterpolationData(detail::LoadVisualizationData&) const {}

protected:
  GenericLoad();

  virtual bool configureLoadInterpolation(const krv::System& system, detail::LoadVisualizationData& data) const = 0;
  virtual void onValuesChanged() {}
  virtual void onElementChanged() {}
  virtual void onLoadTypeChanged() {}

  void onPostTransform(const AcGeMatrix3d& xform) override;
  void onPreWorldDraw(const AcDbEntity& entity, AcGiWorldDraw& draw) override;
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  void onPreViewportDraw(const AcDbEntity& entity, AcGiViewportDraw& draw) override;
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system) override;
  void onErase(bool erasing) override;
  bool canElementBeCloned(const ElementCloneContext& context) const override;
  void onMoved() override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;

  // The value texts the concrete line and area loads draw.
  void _draw_lineload_text_at(krv::AcadViewportDraw& draw, krv::System& system, double dist, size_t vertexIndex);
  void _draw_areaload_text_at(krv::AcadViewportDraw& draw, krv::System& system, const AcGePoint3d& pt,
                              size_t vertexIndex, const std::wstring& prefix);

  boost::shared_ptr<krv::geom::KRV_SegmentedCurve> m_visCurve;
  boost::shared_ptr<detail::LoadVisualizationData> m_vis;

private:
  friend struct detail::LoadDrawing;
  friend ZODAZAV_EXPORT void writeLoadVisCurve(AcDbDwgFiler& filer, const GenericLoad& load);
  friend ZODAZAV_EXPORT void readLoadVisCurve(AcDbDwgFiler& filer, GenericLoad& load);

  // The name part of a label: property 30001 and a colon, or nothing.
  std::wstring labelName() const;
  std::unique_ptr<krv::geom::KRV_SegmentedCurve> getExportCurveForProjectedLoad() const;

  AcDbObjectId m_element;
  int m_type = 10;
  LOAD_KIND m_class = LOAD_KIND_DEFAULT;
  LoadTypeCategory m_category = LTC_DEFAULT;
  LoadDistribution m_distribution = LD_POINT;
  std::set<unsigned int> m_loadCases;
  Vertices m_vertices;
  bool m_refresh = false;

  static AttachmentCallback s_fnAttachmentCallback;
};

// The visualisation-curve block of a load inside a DWG record: a flag, then
// the curve's class name and its own fields. Both throw LoadFilingError.
ZODAZAV_EXPORT void writeLoadVisCurve(AcDbDwgFiler& filer, const GenericLoad& load);
ZODAZAV_EXPORT void readLoadVisCurve(AcDbDwgFiler& filer, GenericLoad& load);

class ZODAZAV_EXPORT ElementLoad : public GenericLoad {
public:
  static constexpr unsigned int kVersion = 2;
  static constexpr unsigned int kMagic = 0x81a7a7c1u;

  ~ElementLoad() override;
  // The element load's own element, apart from the generic one.
  const AcDbObjectId& getElement() const;
  void setElement(const AcDbObjectId& id);

protected:
  ElementLoad();
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;

private:
  AcDbObjectId m_elementLoadElement;
};

class ZODAZAV_EXPORT FreeLoadBase : public GenericLoad {
public:
  static constexpr unsigned int REFERENCE_ANY = 0xFFFFFFFFu;
  static constexpr unsigned int kVersion = 4;
  static constexpr unsigned int kMagic = 0x81a7a7c1u;

  ~FreeLoadBase() override;

  FreeLoadReference::Type getReferenceType() const;
  void setReferenceType(FreeLoadReference::Type type);
  FreeLoadProjection::Type getProjectionType() const;
  void setProjectionType(FreeLoadProjection::Type type);
  double getDepth() const;
  void setDepth(double depth);
  const std::set<unsigned int>& getAffectedNos() const;
  void setAffectedNos(const std::set<unsigned int>& numbers);
  LoadNature getFreeLoadType() const;
  bool save(krv::KeyValueStorage& kv) const { return onSave(kv); }
  using ElementBase::IPlugin::save;

protected:
  FreeLoadBase();
  void setFreeLoadType(LoadNature type);
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;

private:
  FreeLoadReference::Type m_referenceType = FreeLoadReference::ANY;
  double m_depth = 0.0;
  FreeLoadProjection::Type m_projectionType = FreeLoadProjection::NONE;
  std::set<unsigned int> m_affectedNos;
  // A new free load is a point load until its record says otherwise.
  LoadNature m_freeLoadType = LN_POINT;
};

// Work on vertex lists.
class ZODAZAV_EXPORT VertextListUtil {
public:
  static bool isUniform(const GenericLoad::Vertices& vertices);
  static void negateValues(GenericLoad::Vertices& vertices);
  static void setValue(double v, GenericLoad::Vertices& vertices);
  // Pairs of neighbours, and the closing pair for a closed list of three or more.
  static void splitIntoSegments(const GenericLoad::Vertices& vertices, bool closed,
                                std::deque<GenericLoad::Vertices>& segments);
};

// Equal within 2.220446049250313e-10, else relatively to a's magnitude.
ZODAZAV_EXPORT bool loadValuesEqual(double a, double b);

// The positions of the first and last vertex of a two-vertex line load.
struct ZODAZAV_EXPORT EditTwoVerticesData {
  LoadParam first;
  LoadParam second;
  AcDbObjectId id;
  double value = 0.0;
};
ZODAZAV_EXPORT bool operator==(const EditTwoVerticesData& a, const EditTwoVerticesData& b);

// The settings of one load as a plain record, kept in the registry tree.
struct ZODAZAV_EXPORT LoadData {
  std::wstring name;
  std::set<unsigned int> loadCases;
  int kind = 1;
  int type = 10;
  boost::optional<int> distribution;
  boost::optional<int> distributionCurve;
  double value1 = 0.0;
  boost::optional<double> value2;
  boost::optional<double> value3;
  boost::optional<EditTwoVerticesData> geometryParameters;

  static void save(KeyValueTreeReaderWriter& rw, const LoadData& data);
  static void load(KeyValueTreeReaderWriter& rw, LoadData& data);
};
ZODAZAV_EXPORT bool operator==(const LoadData& a, const LoadData& b);

}  // namespace elem
}  // namespace krv
