// The three action kinds of the newer network, entered in the action
// factory while the module is loaded.
#include "refToExternalSurface.h"

#include "krv_assoc_factory.h"

namespace krv {

namespace assoc {
namespace arx {

Action_ReferenceToSurface* Action_ReferenceToSurface::create()
{
  return new Action_ReferenceToSurface();
}

const std::string& Action_ReferenceToSurface::desc()
{
  static const std::string kind("Action_ReferenceToSurface");
  return kind;
}

const std::string& Action_ReferenceToSurface::isA() const
{
  return desc();
}

Action_RemoveReferenceToSurface* Action_RemoveReferenceToSurface::create()
{
  return new Action_RemoveReferenceToSurface();
}

const std::string& Action_RemoveReferenceToSurface::desc()
{
  static const std::string kind("Action_RemoveReferenceToSurface");
  return kind;
}

const std::string& Action_RemoveReferenceToSurface::isA() const
{
  return desc();
}

}  // namespace arx
}  // namespace assoc

namespace be {

CoordinateSystemAlignmentAssocAction* CoordinateSystemAlignmentAssocAction::create()
{
  return new CoordinateSystemAlignmentAssocAction();
}

const std::string& CoordinateSystemAlignmentAssocAction::desc()
{
  static const std::string kind("CoordinateSystemAlignmentAssocAction");
  return kind;
}

const std::string& CoordinateSystemAlignmentAssocAction::isA() const
{
  return desc();
}

}  // namespace be

namespace {

// A kind entered in the factory from the module's load to its unload.
class KindRegistration {
public:
  KindRegistration(const char* kind, krv::assoc::Action* (*create)()) : m_kind(kind)
  {
    krv::assoc::Action::factory().register_creator(m_kind, create);
  }
  ~KindRegistration() { krv::assoc::Action::factory().unregister_creator(m_kind); }
  KindRegistration(const KindRegistration&) = delete;
  KindRegistration& operator=(const KindRegistration&) = delete;

private:
  std::string m_kind;
};

template <class Kind>
krv::assoc::Action* createKind()
{
  return Kind::create();
}

const KindRegistration kinds[] = {
    {"Action_ReferenceToSurface", &createKind<krv::assoc::arx::Action_ReferenceToSurface>},
    {"Action_RemoveReferenceToSurface", &createKind<krv::assoc::arx::Action_RemoveReferenceToSurface>},
    {"CoordinateSystemAlignmentAssocAction", &createKind<krv::be::CoordinateSystemAlignmentAssocAction>},
};

}  // namespace

}  // namespace krv
