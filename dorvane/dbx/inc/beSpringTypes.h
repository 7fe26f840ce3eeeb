#pragma once
// krv::SPT: the spring records of support points and elastic links. A
// SpringConnection is the current record (number, group, direction,
// stiffness or a material / work-law reference, nonlinear parameters); a
// Spring is the older record with a combined direction-and-group code, still
// read from old element records and kept by the editing application in the
// registry. The records only carry data for the analysis.
#include "beBedding.h"
#include "krvidorvane_export.h"

#include "adesk.h"
#include "db/dbid.h"
#include "ge/gevec3d.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <string>

namespace krv {
class AcadCommonDraw;
class KeyValueTreeReaderWriter;
class System;
struct Converter;
struct KeyValueStorage;
namespace serialization {
struct IInArchive;
struct IOutArchive;
}  // namespace serialization

// The project database's point-spring record (21 words).
struct tagZTB_GPT_SPR {
  std::int32_t reserved0;
  std::int32_t direction;
  std::int32_t number;
  std::int32_t group;
  std::int32_t reserved4;
  std::int32_t worklaw;
  float vector[3];  // database axes
  float aref;
  float cp;
  float cq;
  float cm;
  float pre;
  float gap;
  float riss;  // database encoding: 0 not active, 1e-12 a limit of 0
  float flie;
  float mue;
  float coh;
  float dil;
  std::int32_t reserved20;
};
static_assert(sizeof(tagZTB_GPT_SPR) == 84, "the point-spring record has 21 words");

// The project database's line-support record (23 words).
struct tagZTB_SLN_SUPP {
  std::int32_t reserved0[3];
  std::int32_t group;
  std::int32_t worklaw;
  std::int32_t reserved5[2];
  float aref;
  float cp;
  float cq;
  float cm;
  std::int32_t reserved11[12];
};
static_assert(sizeof(tagZTB_SLN_SUPP) == 92, "the line-support record has 92 bytes");

namespace SPT {

// 0 explicit values cp, cq, cm; 1 a material with reference area; 2 a work law.
using StiffnessType = int;

class KRVIDORVANE_EXPORT Spring {
public:
  static constexpr std::uint32_t kMagic = 0x4b57aa23u;
  static constexpr std::uint32_t kVersion = 10;
  // Tolerance of the not-active marker 1e-12.
  static constexpr double s_eps = 1e-14;

  Spring();
  Spring(const Spring&) = default;
  Spring& operator=(const Spring&) = default;
  // The fourteen words bit for bit and the object ids.
  bool operator==(const Spring& other) const;
  bool operator!=(const Spring& other) const { return !(*this == other); }

  // iri = sign(direction) * (group * 100 + |direction|).
  int group() const;
  be::SEBedding::Direction direction() const;
  // Records up to version 9 stored group * 100 + direction, so that a
  // negative direction borrowed from the group (group 1, direction -3 as
  // 97); turns such a code into the current form.
  void fixIRI();

  int getWorklaw() const { return nwl; }
  void setWorklaw(int worklaw) { nwl = worklaw; }

  // A limit is active unless it holds the marker 1e-12.
  bool hasRISS() const;
  bool hasFLIE() const;
  void setRISS(double value);
  void setFLIE(double value);

  // Constant, never filed.
  std::int32_t leadingWord = 12;
  std::int32_t iri = 0;
  // Carried only.
  std::int32_t ipc = 0;
  std::int32_t nwl = 0;
  float cp = 0.0f;
  float cq = 0.0f;
  float cm = 0.0f;
  float pre = 0.0f;
  float gap = 0.0f;
  float riss;
  float flie;
  float mue = 0.0f;
  float coh = 0.0f;
  float dil = 0.0f;
  // Carried only.
  AcDbObjectId objectId;
};

class KRVIDORVANE_EXPORT SpringConnection {
public:
  static constexpr std::uint32_t kMagic = 0x4b57aa23u;
  static constexpr std::uint32_t kVersion = 3;
  static const boost::optional<AcGeVector3d> NoVector;
  static const boost::optional<float> NoValue;

  SpringConnection();
  SpringConnection(const SpringConnection& other);
  const SpringConnection& operator=(const SpringConnection& other);
  ~SpringConnection();
  bool operator==(const SpringConnection& other) const;
  bool operator!=(const SpringConnection& other) const { return !(*this == other); }

  float get_cp() const { return m_data.cp; }
  void set_cp(float v) { m_data.cp = v; }
  float get_cq() const { return m_data.cq; }
  void set_cq(float v) { m_data.cq = v; }
  float get_cm() const { return m_data.cm; }
  void set_cm(float v) { m_data.cm = v; }
  float get_pre() const { return m_data.pre; }
  void set_pre(float v) { m_data.pre = v; }
  float get_gap() const { return m_data.gap; }
  void set_gap(float v) { m_data.gap = v; }
  float get_mue() const { return m_data.mue; }
  void set_mue(float v) { m_data.mue = v; }
  float get_coh() const { return m_data.coh; }
  void set_coh(float v) { m_data.coh = v; }
  float get_dil() const { return m_data.dil; }
  void set_dil(float v) { m_data.dil = v; }
  // Non-zero: the work law is a material number.
  float get_aref() const { return m_data.aref; }
  void set_aref(float v) { m_data.aref = v; }
  // 0 or less: explicit stiffness values.
  int getWorklaw() const { return m_data.worklaw; }
  void setWorklaw(int v) { m_data.worklaw = v; }
  int getGroup() const { return m_data.group; }
  void setGroup(int v) { m_data.group = v; }
  int getElementNumber() const { return m_data.number; }
  void setElementNumber(int v) { m_data.number = v; }
  // 7: the custom direction vector.
  be::SEBedding::Direction getDirection() const { return m_direction; }
  void setDirection(be::SEBedding::Direction d) { m_direction = d; }
  bool isNonlinear() const { return m_nonlinear; }
  void setNonlinear(bool v) { m_nonlinear = v; }

  // In drawing coordinates; empty: none.
  boost::optional<AcGeVector3d> getDirectionVector() const { return m_customDirection; }
  void setDirectionVector(boost::optional<AcGeVector3d> v) { m_customDirection = v; }
  // Absent: not active. The marker 1e-12 makes a limit absent.
  boost::optional<float> get_riss() const { return m_riss; }
  boost::optional<float> get_flie() const { return m_flie; }
  void set_riss(boost::optional<float> v);
  void set_flie(boost::optional<float> v);

  // Nonlinear unless gap, both limits and friction, cohesion and dilatancy
  // are all zero.
  void setNonlinearFromValues();

  // From the project database's point spring; the vector turned into
  // drawing coordinates.
  void setFromZtbData(const tagZTB_GPT_SPR& record, const krv::Converter& converter);
  // Group and either work law with reference area or the three values.
  tagZTB_SLN_SUPP getAsSLNSuppData() const;
  // Number, reference area and custom direction stay.
  void setFromSPTSpring(const Spring& spring);

  void save(krv::serialization::IOutArchive& ar) const;
  // Reads a newer record all the same; a wrong end marker is reported only.
  void load(krv::serialization::IInArchive& ar);
  // Keys below `prefix`, which ends with "/".
  bool save(krv::KeyValueStorage& kv, const std::string& prefix) const;
  bool load(const krv::KeyValueStorage& kv, const std::string& prefix);

private:
  friend StiffnessType getStiffnessTypeFromSpring(const SpringConnection&);

  tagZTB_GPT_SPR m_data;
  boost::optional<AcGeVector3d> m_customDirection;
  be::SEBedding::Direction m_direction = 8;
  boost::optional<float> m_riss;
  boost::optional<float> m_flie;
  bool m_nonlinear = false;
};

// The older record from an archive; records up to version 9 get fixIRI.
KRVIDORVANE_EXPORT void load(krv::serialization::IInArchive& ar, Spring& spring);
// One text value per field at the tree's current node.
KRVIDORVANE_EXPORT void read(KeyValueTreeReaderWriter& tree, Spring& spring);
KRVIDORVANE_EXPORT void write(KeyValueTreeReaderWriter& tree, const Spring& spring);

// The database encoding (0 not active, 1e-12 a limit of 0) and the marker
// encoding (1e-12 not active) of the crack and yield limits.
KRVIDORVANE_EXPORT boost::optional<float> rissflie_fromZTBtoUI(float value);
KRVIDORVANE_EXPORT double rissflie_fromUItoZTB(double value);

KRVIDORVANE_EXPORT StiffnessType getStiffnessTypeFromSpring(const SpringConnection& spring);

}  // namespace SPT

namespace be {

// Puts what the draw draws next on the spring layer of the group (named
// with the suffix, created or updated through the layer callback); without
// a layer the draw's layer stays.
KRVIDORVANE_EXPORT void setSpringDrawLayer(int group, const std::wstring& suffix, const krv::System& system,
                                           krv::AcadCommonDraw& draw);

}  // namespace be
}  // namespace krv
