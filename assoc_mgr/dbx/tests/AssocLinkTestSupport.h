#pragma once
// A link action for the tests of the associativity graph and its reactor:
// it logs its evaluations and unlinks, and its creator is registered while a
// test lives.
#include "AssocTestSupport.h"
#include "krv_assoc_link_graph.h"

#include <string>
#include <vector>

struct TestLink : krv::AssocAction {
  explicit TestLink(int priority = 5, const std::string& name = "")
  {
    setPriority(priority);
    setName(name);
  }
  static std::string s_id() { return "TestLink"; }
  std::string isA() const override { return s_id(); }
  void evaluate(const AcDbObjectId&, const AcDbObjectId&) override { log().push_back("evaluate " + getName()); }
  void unlink(const AcDbObjectId&, const AcDbObjectId&) override { log().push_back("unlink " + getName()); }
  static std::vector<std::string>& log()
  {
    static std::vector<std::string> events;
    return events;
  }
};

inline std::shared_ptr<TestLink> linkAction(int priority, const std::string& name = "")
{
  return std::make_shared<TestLink>(priority, name);
}

// The priorities of a link's actions in storage order.
inline std::vector<int> priorities(const krv::AssocGraph::AssocActionsByPriority& actions)
{
  std::vector<int> result;
  for (const auto& a : actions) result.push_back(a->getPriority());
  return result;
}

class AssocLinkTest : public AssocDbTest {
protected:
  void SetUp() override
  {
    AssocDbTest::SetUp();
    TestLink::log().clear();
    krv::AssocActionRegistry::instance().add(TestLink::s_id(), [] { return new TestLink(); });
  }
  void TearDown() override
  {
    krv::AssocActionRegistry::instance().remove(TestLink::s_id());
    AssocDbTest::TearDown();
  }
  static void addLink(krv::AssocGraph& g, AcDbObjectId from, AcDbObjectId to, krv::AssocActionPtr action)
  {
    krv::AssocGraphEditing::add_link_action(g, from, to, std::move(action));
  }
};
