// The three prestressing action kinds: a name each, nothing else.
#include "krv_pt_actions.h"

namespace krv {
namespace pt {

// Gives each action kind a factory, a name and a virtual isA that returns this name, so code
// holding only a base action can tell the kind by comparing isA with desc.
Action_DuctRelativeToAxis::Action_DuctRelativeToAxis() = default;
Action_DuctRelativeToAxis::~Action_DuctRelativeToAxis() = default;

// Returns a bare pointer from new; nothing here keeps or deletes the object.
Action_DuctRelativeToAxis* Action_DuctRelativeToAxis::create()
{
  return new Action_DuctRelativeToAxis();
}

const std::string& Action_DuctRelativeToAxis::desc()
{
  // Built on the first call, so it is ready even during static initialisation, and the returned
  // reference stays valid afterwards.
  static const std::string s_id("Action_DuctRelativeToAxis");
  return s_id;
}

const std::string& Action_DuctRelativeToAxis::isA() const
{
  return desc();
}

Action_TendonRelativeToDuct::Action_TendonRelativeToDuct() = default;
Action_TendonRelativeToDuct::~Action_TendonRelativeToDuct() = default;

Action_TendonRelativeToDuct* Action_TendonRelativeToDuct::create()
{
  return new Action_TendonRelativeToDuct();
}

const std::string& Action_TendonRelativeToDuct::desc()
{
  static const std::string s_id("Action_TendonRelativeToDuct");
  return s_id;
}

const std::string& Action_TendonRelativeToDuct::isA() const
{
  // Shares the string with desc, so the two cannot drift apart.
  return desc();
}

AssocAction_CloneDuct::AssocAction_CloneDuct() = default;
AssocAction_CloneDuct::~AssocAction_CloneDuct() = default;

AssocAction_CloneDuct* AssocAction_CloneDuct::create()
{
  return new AssocAction_CloneDuct();
}

const std::string& AssocAction_CloneDuct::desc()
{
  static const std::string s_id("AssocAction_CloneDuct");
  return s_id;
}

const std::string& AssocAction_CloneDuct::isA() const
{
  return desc();
}

}  // namespace pt
}  // namespace krv
