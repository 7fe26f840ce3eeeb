// The sub-curve and relative-transformation actions.
#include "krv_assoc_geometry.h"

#include "KRV_CObjOpenPtr.h"
#include "SmartAssert.h"
#include "geomConvert.h"
#include "geomCurve.h"
#include "geomSegmentedCurve.h"
#include "ge/gemat3d.h"
#include "krv_assoc_eval.h"
#include "krv_checkstatus.h"

namespace krv {
namespace assoc {
namespace arx {

namespace {

// The action's own value under the key, or `fallback` when absent.
template <class T>
T propertyOr(const PropertyTree& tree, const char* key, const T& fallback)
{
  auto child = tree.get_child_optional(key);
  return child ? boost::any_cast<T>(child->data()) : fallback;
}

void putProperty(PropertyTree& tree, const char* key, const boost::any& value)
{
  if (auto child = tree.get_child_optional(key))
    child->data() = value;
  else
    tree.push_back(PropertyTree::value_type(key, PropertyTree(value)));
}

}  // namespace

Action_ExtractSubCurve* Action_ExtractSubCurve::create()
{
  return new Action_ExtractSubCurve();
}

const std::string& Action_ExtractSubCurve::desc()
{
  static const std::string name = "Action_ExtractSubCurve";
  return name;
}

void Action_ExtractSubCurve::setStartParameter(double p)
{
  putProperty(properties(), "p_start", p);
}

void Action_ExtractSubCurve::setEndParameter(double p)
{
  putProperty(properties(), "p_end", p);
}

void Action_ExtractSubCurve::evaluateBody(EvalContext& ctx)
{
  if (read_dependencies().empty() || write_dependencies().empty()) return;
  const double p_start = propertyOr(properties(), "p_start", 0.0);
  if (p_start == 0.0) return;
  const double p_end = propertyOr(properties(), "p_end", 0.0);
  if (p_end == 0.0) return;
  auto* arxCtx = dynamic_cast<ArxEvalContext*>(&ctx);
  KRV_ASSERT(dynamic_cast<ArxEvalContext*>(&ctx) != 0);
  if (!arxCtx) return;
  KRV_VUVTransactionManager& tm = arxCtx->transactionManager;
  const AcDbObjectId baseId = boost::any_cast<AcDbObjectId>(read_dependencies().front()->m_dependentOn);
  AcDbCurve* baseCurve = krvGetObject<AcDbCurve>(tm, baseId, AcDb::kForRead);
  KRV_ASSERT(baseCurve);
  if (!baseCurve) return;
  for (const auto& ent_dep : write_dependencies()) {
    KRV_ASSERT(ent_dep);
    if (!ent_dep) continue;
    AcDbEntity* target =
        krvGetObject<AcDbEntity>(tm, boost::any_cast<AcDbObjectId>(ent_dep->m_dependentOn), AcDb::kForWrite);
    if (auto* curve = dynamic_cast<krv::geom::KRV_GeomCurve*>(target)) {
      auto subCurve = krv::geom::splitCurve(*baseCurve, p_start, p_end);
      KRV_ASSERT(subCurve);
      if (subCurve) curve->replaceCurve(subCurve);
    } else if (auto* segmented = dynamic_cast<krv::geom::KRV_SegmentedCurve*>(target)) {
      auto subCurve = krv::geom::splitCurve(*baseCurve, p_start, p_end);
      KRV_ASSERT(subCurve);
      if (!subCurve) continue;
      segmented->clear();
      segmented->appendAtStartOrEnd(krv::geom::KRV_SegmentedCurve::createSegment(subCurve), 3);
    }
  }
}

Action_RelativeXform* Action_RelativeXform::create()
{
  return new Action_RelativeXform();
}

const std::string& Action_RelativeXform::desc()
{
  static const std::string name = "Action_RelativeXform";
  return name;
}

void Action_RelativeXform::evaluateBody(EvalContext& ctx)
{
  if (read_dependencies().empty() || write_dependencies().empty()) return;
  const DependencyPtr& xform_dep = read_dependencies().front();
  KRV_ASSERT(xform_dep);
  if (!xform_dep) return;
  auto cached = xform_dep->properties().get_child_optional("cached");
  const AcGeMatrix3d* xform_new = cached ? &boost::any_cast<const AcGeMatrix3d&>(cached->data()) : nullptr;
  KRV_ASSERT(xform_new);
  if (!xform_new) return;
  const AcGeMatrix3d last = propertyOr(properties(), "last_xform", AcGeMatrix3d());
  const AcGeMatrix3d xform_back = last.inverse();
  if (xform_new->isEqualTo(last, AcGeContext::gTol)) return;
  const AcGeMatrix3d applied = *xform_new;
  putProperty(properties(), "last_xform", applied);
  xform_new = &applied;
  auto* arxCtx = dynamic_cast<ArxEvalContext*>(&ctx);
  KRV_ASSERT(dynamic_cast<ArxEvalContext*>(&ctx) != 0);
  if (!arxCtx) return;
  for (const auto& ent_dep : write_dependencies()) {
    KRV_ASSERT(ent_dep);
    if (!ent_dep) continue;
    AcDbEntity* ent = krvGetObject<AcDbEntity>(arxCtx->transactionManager,
                                               boost::any_cast<AcDbObjectId>(ent_dep->m_dependentOn), AcDb::kForWrite);
    KRV_ASSERT(ent);
    if (!ent) continue;
    ::krv::arx::checkErrorStatusEqual(ent->transformBy(xform_back), Acad::eOk, "ent->transformBy(xform_back)",
                                      __FILE__, __LINE__);
    ::krv::arx::checkErrorStatusEqual(ent->transformBy(*xform_new), Acad::eOk, "ent->transformBy(*xform_new)",
                                      __FILE__, __LINE__);
  }
}

}  // namespace arx
}  // namespace assoc
}  // namespace krv
