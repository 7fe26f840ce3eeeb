// One evaluation step of a network: modified nodes dirty the actions that
// read them, dirty actions are evaluated in dependency order, what they
// write dirties the actions downstream, dead actions are dropped, and the
// step's statistics go to the "assoc" log.
#include "krv_assoc_eval.h"

#include "SmartAssert.h"
#include "krv_assoc_graph.h"
#include "logger.h"
#include "win/processorclock.h"

#include <algorithm>
#include <sstream>

namespace krv {
namespace assoc {

namespace {

double secondsSince(std::int64_t startMs)
{
  return static_cast<double>(plat::processorClockMs() - startMs) / 1000.0;
}

template <class T>
std::string text(const T& value)
{
  std::ostringstream out;
  out << value;
  return out.str();
}

// A share in percent; a zero base gives 0.
std::string percent(std::uint64_t count, std::uint64_t base)
{
  return text(base == 0 ? 0.0 : static_cast<double>(count) * 100.0 / static_cast<double>(base));
}

// Tests one read dependency; its owner becomes dirty when it answers true.
void testReadDependency(const DependencyPtr& dep, EvalContext& ctx, StepStatistics& stats)
{
  ++stats.depsTested;
  if (dep->update(ctx)) {
    ++stats.dirtied;
    if (auto owner = dep->owner()) owner->dirty(true);
  }
}

// Marks the action erased and takes it out of the list when it is there.
void dropAction(ActionList& actions, const ActionPtr& action, StepStatistics& stats)
{
  action->erase(true);
  ++stats.erased;
  actions.remove(action);
}

bool isNullId(const Node& node)
{
  const AcDbObjectId* id = boost::any_cast<AcDbObjectId>(&node);
  return id && id->isNull();
}

// The writers of an erased object lose their dependency on it; a writer
// left with nothing to write dies.
void erasedNodeVertex(Manager& mgr, const Graph& g, const Node& node, const AcDbObjectId* id, StepStatistics& stats)
{
  for (const auto& edge : g.node_in_edges(node)) {
    const auto& ed = *edge.data;
    KRV_ASSERT(ed.dependency);
    if (!ed.dependency) continue;
    const Dependency& dep = *ed.dependency;
    KRV_ASSERT(dep.m_dependentOn == *id);
    auto action = dep.owner();
    KRV_ASSERT(action);
    if (!action) continue;
    action->remove_write_dependency_to(Node(*id));
    if (action->write_dependencies().empty()) dropAction(mgr.topLevelNetwork.actions(), action, stats);
  }
}

}  // namespace

void Manager::step(AcDbDatabase* db, const NodeSet& modified)
{
  if (topLevelNetwork.actions().empty()) return;
  const auto start = plat::processorClockMs();
  KRV_VUVTransactionManager scope(db, false);
  Graph g;
  build_dependency_graph(g, *this, true);

  arx::ArxEvalContext ctx(scope);
  for (const auto& node : modified) ctx.modifiedObjects.insert(boost::any_cast<AcDbObjectId>(node));

  StepStatistics stats;
  LogMessage log("assoc");

  auto pass = plat::processorClockMs();
  for (const auto& node : modified)
    for (const auto& edge : g.node_out_edges(node)) {
      const auto& ed = *edge.data;
      KRV_ASSERT(ed.dependency);
    }
  log << "for each read dependency... dry-run: " << text(secondsSince(pass)) << "\n";

  pass = plat::processorClockMs();
  for (const auto& node : modified)
    for (const auto& edge : g.node_out_edges(node)) {
      const auto& ed = *edge.data;
      KRV_ASSERT(ed.dependency);
      if (ed.dependency) testReadDependency(ed.dependency, ctx, stats);
    }
  stats.dependencyPassSeconds = secondsSince(pass);

  pass = plat::processorClockMs();
  for (const auto v : g.order) {
    const auto& vertex = g.graph[v];
    if (const ActionPtr& action = vertex.action) {
      ++stats.totalActions;
      if (!action->dirty())
        for (const auto& dep : action->read_dependencies()) testReadDependency(dep, ctx, stats);
      if (!action->dirty()) {
        ++stats.skipped;
        continue;
      }
      ++stats.evaluated;
      action->evaluate(ctx);
      action->dirty(false);
      if (action->erased()) {
        ++stats.erased;
        auto& actions = topLevelNetwork.actions();
        auto find_a = std::find(actions.begin(), actions.end(), action);
        KRV_ASSERT(find_a != this->topLevelNetwork.actions().end());
        if (find_a != actions.end()) actions.erase(find_a);
        continue;
      }
      for (const auto& dep : action->write_dependencies())
        ctx.modifiedObjects.insert(boost::any_cast<AcDbObjectId>(dep->m_dependentOn));
      continue;
    }
    const AcDbObjectId* id = boost::any_cast<AcDbObjectId>(&vertex.node);
    if (id && id->isErased()) erasedNodeVertex(*this, g, vertex.node, id, stats);
  }
  stats.actionPassSeconds = secondsSince(pass);

  auto& actions = topLevelNetwork.actions();
  for (auto it = actions.begin(); it != actions.end();) {
    const ActionPtr action = *it++;
    action->read_dependencies().remove_if([](const DependencyPtr& d) { return isNullId(d->m_dependentOn); });
    action->write_dependencies().remove_if([](const DependencyPtr& d) { return isNullId(d->m_dependentOn); });
    if (action->write_dependencies().empty()) dropAction(actions, action, stats);
  }

  log << "step done in " << text(secondsSince(start)) << " seconds.\n";
  log << "  deps tested " << text(stats.depsTested) << " in " << text(stats.dependencyPassSeconds) << " seconds\n";
  log << "  * dirtied   " << text(stats.dirtied) << " ( " << percent(stats.dirtied, stats.depsTested) << "% )\n";
  log << "  total actions " << text(stats.totalActions) << " in " << text(stats.actionPassSeconds) << " seconds\n";
  log << "  * evaluated " << text(stats.evaluated) << " ( " << percent(stats.evaluated, stats.totalActions)
      << "% )\n";
  log << "  * skipped   " << text(stats.skipped) << " ( " << percent(stats.skipped, stats.totalActions) << "% )\n";
  log << "  * erased    " << text(stats.erased) << " ( " << percent(stats.erased, stats.totalActions) << "% )\n";
}

void Manager::step_single_action(AcDbDatabase* db, Action& action)
{
  KRV_VUVTransactionManager scope(db, false);
  arx::ArxEvalContext ctx(scope);
  for (const auto& dep : action.read_dependencies())
    if (dep->update(ctx)) {
      if (auto owner = dep->owner()) owner->dirty(true);
    }
  action.evaluate(ctx);
  action.dirty(false);
}

}  // namespace assoc
}  // namespace krv
