#pragma once
// References of structural objects to a face of an entity outside the
// model: the link action of the older associativity graph, which follows
// the face through a host associative variable, the function that builds
// that variable, and the three action kinds of the newer network.
#include "krvidorvane_export.h"

#include "krv_assoc_link_action.h"
#include "krv_assoc_model.h"

#include "db/dbid.h"
#include "db/dbsubeid.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>

#include <cstdint>
#include <memory>
#include <string>

class AcDbAssocPersSubentId;
class AcDbDwgFiler;

namespace krv {

struct KRVIDORVANE_EXPORT AssocAction_RefToExternalSurface : public krv::AssocAction {
  static constexpr std::uint32_t kVersion = 3;
  static constexpr std::uint32_t kMagic = 0x12340010;
  static constexpr std::int32_t kDefaultPriority = 5;

  // Hands the face's current sub-entity to the dependent object.
  using TransferGeometryFn = boost::function<Acad::ErrorStatus(
      const AcDbObjectId& source, const AcDbObjectId& dependent, const boost::optional<AcDbSubentId>& subentId)>;
  static TransferGeometryFn s_transferGeometryFn;

  // Installs a transfer function for its lifetime; its end empties the
  // function, whichever one is installed then.
  class KRVIDORVANE_EXPORT SetTransferGeometryFn {
  public:
    explicit SetTransferGeometryFn(TransferGeometryFn fn);
    ~SetTransferGeometryFn();
    SetTransferGeometryFn(const SetTransferGeometryFn&) = delete;
    SetTransferGeometryFn& operator=(const SetTransferGeometryFn&) = delete;
  };

  ~AssocAction_RefToExternalSurface() override;

  static krv::AssocAction* create();
  static std::string s_id();
  std::string isA() const override;

  void evaluate(const AcDbObjectId& from, const AcDbObjectId& to) override;
  void unlink(const AcDbObjectId& from, const AcDbObjectId& to) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

  AcDbObjectId assocVarId() const { return m_assocVarId; }
  void setAssocVarId(const AcDbObjectId& id) { m_assocVarId = id; }
  // What the last record read named: the source entity and its sub-entity.
  AcDbObjectId sourceId() const { return m_sourceId; }
  const AcDbAssocPersSubentId* persSubentId() const { return m_subentId.get(); }
  // Retired: reports and changes nothing.
  void setSourcePersSubentId(const AcDbObjectId& source, const boost::optional<AcDbSubentId>& subentId);

  static bool readAndCheckVersion(AcDbDwgFiler* filer, std::uint32_t* version);
  static bool readAndCheckMagicNo(AcDbDwgFiler* filer);

private:
  AssocAction_RefToExternalSurface();
  void listSubentities(const AcDbHandle& handle) const;

  std::unique_ptr<AcDbAssocPersSubentId> m_subentId;
  AcDbObjectId m_sourceId;
  AcDbObjectId m_assocVarId;
};

namespace assoc {
namespace arx {

// A host variable "KRV_RefToExternalSurface" in the drawing's default
// network with one dependency on the face of that index of the surface;
// the variable's id, null when no network could be had.
KRVIDORVANE_EXPORT AcDbObjectId makeReferenceViaAcDbVariable(const AcDbObjectId& surfaceId,
                                                             const AcDbSubentId& subentId);

// Kinds of the newer network without data of their own: creatable by name
// so that stored networks read back; their evaluation is looked up by name.
class KRVIDORVANE_EXPORT Action_ReferenceToSurface : public krv::assoc::Action {
public:
  static Action_ReferenceToSurface* create();
  static const std::string& desc();
  const std::string& isA() const override;
};

class KRVIDORVANE_EXPORT Action_RemoveReferenceToSurface : public krv::assoc::Action {
public:
  static Action_RemoveReferenceToSurface* create();
  static const std::string& desc();
  const std::string& isA() const override;
};

}  // namespace arx
}  // namespace assoc

namespace be {

class KRVIDORVANE_EXPORT CoordinateSystemAlignmentAssocAction : public krv::assoc::Action {
public:
  static CoordinateSystemAlignmentAssocAction* create();
  static const std::string& desc();
  const std::string& isA() const override;
};

}  // namespace be
}  // namespace krv
