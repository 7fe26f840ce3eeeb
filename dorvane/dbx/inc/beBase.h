#pragma once
// krv::be::BEBase: the element state of the structural elements (lines,
// points, areas), carried next to their host class. To the element framework
// it adds the enable flag with its own filed block, the "draw base geometry"
// switch, the clone check through the host's id mapping, the guarded
// assignment of all element setters and the companion application's
// protection extension.
#include "base.h"
#include "krvidorvane_export.h"

#include "adesk.h"

#include <type_traits>

class AcDbIdMapping;
class AcDbObject;

namespace krv {
namespace be {

// Registered by the companion application; nothing is called through it.
class KRVIDORVANE_EXPORT BEBasePE {
public:
  virtual ~BEBasePE();
};

class KRVIDORVANE_EXPORT BEBase : public krv::elem::ElementBase {
public:
  // The block BEBase files inside the element's own data.
  static constexpr Adesk::UInt32 kVersion = 3;
  static constexpr Adesk::UInt32 kMagic = 0x736456afu;
  // Element property (bool): whether the element draws its base geometry;
  // absent means it does.
  static constexpr unsigned int kDrawBaseGeometryProperty = 1012;
  // Element-base records up to this version carry no BEBase block.
  static constexpr unsigned int kLastRecordWithoutBlock = 4;

  ~BEBase() override;

  bool isEnabled() const;
  void setEnabled(bool enabled);

  void drawBaseGeometry(bool draw);
  bool drawBaseGeometry() const;

  // Set by the companion application, never deleted here.
  static BEBasePE* getProtExt() { return s_protExt; }
  static void setProtExt(BEBasePE* pe) { s_protExt = pe; }

protected:
  explicit BEBase(AcDbObject& object);

  // The setter rule of the structural elements: nothing changes while the
  // host runs undo or redo (reported); otherwise write access is asserted
  // and the value taken.
  template <class T>
  void guardedAssign(T& member, const typename std::common_type<T>::type& value)
  {
    if (mayAssign())
      member = value;
  }

  // Asks the element and its plugins whether it may be cloned with that mapping.
  virtual bool canBeClonedImpl(AcDbIdMapping* idMap) const;

private:
  // False, after the report, while undo or redo runs.
  bool mayAssign();

  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;

  bool m_enabled = true;

  static BEBasePE* s_protExt;
};

}  // namespace be
}  // namespace krv
