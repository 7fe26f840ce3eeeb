#pragma once
// A small map of named, typed values that an object embeds in its DWG
// record: numbers, narrow texts, object ids, matrices and points, kept in
// the order they were added and found by name.
#include "krvibase_export.h"

#include "acadstrc.h"
#include "db/dbid.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>
#include <boost/variant.hpp>

#include <string>

class AcDbDwgFiler;

namespace krv {
namespace acad {

// The alternative's index is the type tag that is filed (0 to 4).
using DataValue = boost::variant<double, std::string, AcDbSoftPointerId, AcGeMatrix3d, AcGePoint3d>;

struct NamedDataValue {
  std::string name;
  DataValue value;
};

class KRVIBASE_EXPORT DataValuesWrapper {
public:
  struct ByName {};
  using Container = boost::multi_index_container<
      NamedDataValue,
      boost::multi_index::indexed_by<
          boost::multi_index::sequenced<>,
          boost::multi_index::ordered_unique<boost::multi_index::tag<ByName>,
                                             boost::multi_index::member<NamedDataValue, std::string,
                                                                        &NamedDataValue::name>>>>;
  using NameIndex = Container::nth_index<1>::type;

  DataValuesWrapper();
  ~DataValuesWrapper();

  Container& raw() { return m_values; }
  const Container& raw() const { return m_values; }
  NameIndex& by_name() { return m_values.get<1>(); }
  const NameIndex& by_name() const { return m_values.get<1>(); }

  bool has(const std::string& name) const;
  // Erases the entry of that name; false when there is none.
  bool remove(const std::string& name);

private:
  Container m_values;
};

// Writes the whole map as one block of the object's DWG record; answers
// the first failed filer status.
KRVIBASE_EXPORT Acad::ErrorStatus dwgout(AcDbDwgFiler& filer, const DataValuesWrapper& values);

// Replaces the map with the block read from the filer. Another record
// version answers eMakeMeProxy; an unknown value type throws eMakeMeProxy as
// an Acad::ErrorStatus, keeping the entries read before it.
KRVIBASE_EXPORT Acad::ErrorStatus dwgin(AcDbDwgFiler& filer, DataValuesWrapper& values);

}  // namespace acad
}  // namespace krv
