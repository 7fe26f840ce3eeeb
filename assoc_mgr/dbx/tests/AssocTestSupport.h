#pragma once
// A drawing with points to depend on and a plain action kind for the
// associativity tests.
#include "BaseTestSupport.h"
#include "krv_assoc_model.h"

#include "rx/rxclass.h"
#include "rx/rxregsvc.h"

#include <string>
#include <utility>
#include <vector>

struct PlainAction : krv::assoc::Action {
  const std::string& isA() const override
  {
    static const std::string name = "PlainAction";
    return name;
  }
};

inline std::shared_ptr<PlainAction> plainAction()
{
  return std::make_shared<PlainAction>();
}

// Adds a read or write dependency of the kind on the id to the action.
inline krv::assoc::DependencyPtr readsFrom(const std::shared_ptr<krv::assoc::Action>& a, const krv::assoc::Node& n,
                                           const std::string& kind = "DependsOnModifedObject")
{
  return a->add_read_dependency(std::make_shared<krv::assoc::Dependency>(kind, a, n));
}

inline krv::assoc::DependencyPtr writesTo(const std::shared_ptr<krv::assoc::Action>& a, const krv::assoc::Node& n)
{
  return a->add_write_dependency(std::make_shared<krv::assoc::Dependency>("WriteDependency", a, n));
}

// The text of an assertion's first message, without its level prefix.
inline std::wstring messageOf(const RecordedAssertion& a)
{
  if (a.messages.empty()) return {};
  const std::wstring& m = a.messages.front();
  const auto colon = m.find(L": ");
  return colon == std::wstring::npos ? m : m.substr(colon + 2);
}

class AssocDbTest : public BaseDbTest {
protected:
  // The drawing goes first, then the classes the test registered by hand:
  // the next test (or the module's own start-up, with the name drawings are
  // saved with) finds the class registry as this one found it.
  void TearDown() override
  {
    BaseDbTest::TearDown();
    for (const auto& [name, kept] : m_byHand) {
      if (AcRxClass* cls = plat::rxFindClass(name)) deleteAcRxClass(cls);
      *kept = nullptr;
    }
    m_byHand.clear();
  }

  // Registers the class by hand unless it is registered already.
  template <class T>
  void registerByHand(const wchar_t* name)
  {
    if (plat::rxFindClass(name)) return;
    T::rxInit();
    m_byHand.emplace_back(name, &T::gpDesc);
  }

  // The base fixture's recorder, under a shorter name.
  struct {
    std::vector<RecordedAssertion>& raised() { return AssertionRecorder::raised(); }
  } asserts;

private:
  std::vector<std::pair<const wchar_t*, AcRxClass**>> m_byHand;
};
