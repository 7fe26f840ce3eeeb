#pragma once
// krv::elem::LoadBase: the load data of the older load entity (type, class,
// category, distribution, element, load cases, vertices, unit text and two
// flags), filed as the element's own block; and the key path under which
// loads are saved in key/value form.
#include "base.h"
#include "genericload.h"
#include "loadtypes.h"
#include "zodazav_export.h"

#include <deque>
#include <set>
#include <string>

namespace krv {
namespace elem {

class ZODAZAV_EXPORT LoadBase : public ElementBase {
public:
  static constexpr unsigned int kVersion = 8;
  static constexpr unsigned int kMagic = 0xfd7e6a4du;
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

  int getType() const;
  void setType(int type);
  LOAD_KIND getClass() const;
  void setClass(LOAD_KIND kind);
  LoadTypeCategory getCategory() const;
  void setCategory(LoadTypeCategory category);
  LoadDistribution getDistribution() const;
  void setDistribution(LoadDistribution distribution);
  const AcDbObjectId& getElement() const;
  void setElement(const AcDbObjectId& id);
  const std::set<unsigned int>& getLoadCases() const;
  void setLoadCase(unsigned int loadCase);
  void setLoadCases(const std::set<unsigned int>& loadCases);
  Vertices& getVertices();
  const Vertices& getVertices() const;
  // With the UDL flag set, every later vertex takes the first one's value.
  void setVertices(const Vertices& vertices);
  void appendVertex(const Vertex& vertex);
  unsigned long long numVertices() const;
  const std::wstring& getTextAt(int index) const;
  void setTextAt(int index, const std::wstring& text);
  const std::wstring& getTextAtStart() const;
  void setTextAtStart(const std::wstring& text);
  const std::wstring& getTextAtEnd() const;
  void setTextAtEnd(const std::wstring& text);
  const std::wstring& getUnitText() const;
  void setUnitText(const std::wstring& text);
  bool isUDL() const;
  void setUDL(bool udl);
  bool isPolygonal() const { return m_polygonal; }
  void setPolygonal(bool polygonal) { m_polygonal = polygonal; }

  // "load/", the distribution's folder, then "free/" or "element_based/".
  static void createSaveString(LoadDistribution distribution, bool isFree, std::string& path);

protected:
  explicit LoadBase(AcDbObject& object);

  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  bool onLoad(const krv::KeyValueStorage& kv) override;
  // The element read into a record of holder: an entity of the drawing read.
  void takeElement(AcDbObject* holder);

private:
  AcDbObjectId m_element;
  bool m_udl = false;
  int m_type = 10;
  LOAD_KIND m_class = LOAD_KIND_DEFAULT;
  LoadTypeCategory m_category = LTC_DEFAULT;
  LoadDistribution m_distribution = LD_POINT;
  std::set<unsigned int> m_loadCases{1};
  Vertices m_vertices;
  std::wstring m_unitText;
  bool m_polygonal = false;
};

}  // namespace elem
}  // namespace krv
