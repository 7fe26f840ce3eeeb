// The tendon plugin: its data node and reference settings, its duct, its
// direction arrows, the post-clone hook and its record.
#include "krv_pt_tendon.h"
#include "pt_network.h"
#include "pt_record.h"
#include "pt_tree.h"

#include "KRV_VUVTransactionManager.h"
#include "beCurve.h"
#include "geomUtils.h"
#include "krv_draw.h"

#include "db/dbobject.h"
#include "gi/gidraw.h"
#include "gi/giviewport.h"
#include "ge/gepnt2d.h"

#include <cmath>
#include <boost/make_shared.hpp>

namespace krv {
namespace pt {

namespace {

const RecordChecks kTendonRecord = {Plugin_Tendon_kVersion,
                                    Plugin_Tendon_kMagic,
                                    "version <= Plugin_Tendon_kVersion",
                                    "Plugin_Tendon_kVersion",
                                    157,
                                    "magic == Plugin_Tendon_kMagic",
                                    "Plugin_Tendon_kMagic",
                                    165};

// Callers follow it with a return of their own, a null id or nothing, and do not count on the
// report to leave the method.
void raise(const char* expression, int line)
{
  KRV_REPORT_AT(expression, kAssertFile, line);
}

// Whether the parent opens for read (erased objects not), is no proxy and
// is an element carrying a duct.
bool carriesDuct(const AcDbObjectId& parent)
{
  // The opened element is used only while this manager lives, so the answer leaves as a bool and
  // not as a pointer into the object.
  KRV_VUVTransactionManager tm(parent.database());
  AcDbObject* object = nullptr;
  if (tm->getObject(object, parent, AcDb::kForRead, false, false) != Acad::eOk || !object || object->isAProxy())
    return false;
  const auto* element = dynamic_cast<const krv::elem::ElementBase*>(object);
  return element && element->getPlugin<Plugin_Duct>();
}

}  // namespace

Plugin_Tendon::Plugin_Tendon()
{
  // value() and setValue() fetch "data" with get_child, which throws when the child is absent, so
  // the node must exist from construction on. The kind is wrapped as std::string because strict
  // readers accept no other string type.
  properties(AcDb::kForWrite).add_child("data", Tree()).put("_type", std::string("Tendon"),
                                                             xlate_any_to_T<std::string>());
}

Plugin_Tendon::~Plugin_Tendon() = default;

const std::string& Plugin_Tendon::pluginId() const
{
  return static_pluginId();
}

// The module registers this creator under static_pluginId(), the same id the created plugin
// answers from pluginId().
boost::shared_ptr<krv::elem::ElementBase::IPlugin> Plugin_Tendon::createPlugin()
{
  return boost::make_shared<Plugin_Tendon>();
}

const std::string& Plugin_Tendon::static_pluginId()
{
  // Being local to the function, the string is built on the first call, so the registration object
  // in the module can use it while the module's globals are still being constructed.
  static const std::string id("pt.tendon.1");
  return id;
}

const Plugin_Tendon::Tree& Plugin_Tendon::value() const
{
  return properties().get_child("data");
}

Plugin_Tendon::Tree& Plugin_Tendon::setValue()
{
  return properties(AcDb::kForWrite).get_child("data");
}

PrestressingElementType Plugin_Tendon::prestressingElementType() const
{
  assertReadEnabled();
  // A tendon keeps its type inside "data" and answers 1 when none is stored. A value stored as
  // anything but int throws instead of falling back to 1.
  return PrestressingElementType(value().get<int>("pt_type", 1, xlate_any_to_T<int>()));
}

void Plugin_Tendon::setPrestressingElementType(PrestressingElementType type)
{
  assertWriteEnabled();
  // put replaces an existing value, so setting the type twice leaves one entry.
  setValue().put("pt_type", static_cast<int>(type), xlate_any_to_T<int>());
}

Plugin_Tendon::GeometryReferenceType Plugin_Tendon::geometryReferenceType() const
{
  assertReadEnabled();
  // This setting lies beside "data", not in it, and reads as 0 until it is set.
  return GeometryReferenceType(properties().get<int>("geom_ref_type", 0, xlate_any_to_T<int>()));
}

void Plugin_Tendon::setGeometryReferenceType(GeometryReferenceType type)
{
  assertWriteEnabled();
  properties(AcDb::kForWrite).put("geom_ref_type", static_cast<int>(type), xlate_any_to_T<int>());
}

Plugin_Tendon::StructureReferenceType Plugin_Tendon::structureReferenceType() const
{
  assertReadEnabled();
  return StructureReferenceType(properties().get<int>("structure_ref_type", 0, xlate_any_to_T<int>()));
}

void Plugin_Tendon::setStructureReferenceType(StructureReferenceType type)
{
  assertWriteEnabled();
  properties(AcDb::kForWrite).put("structure_ref_type", static_cast<int>(type), xlate_any_to_T<int>());
}

AcDbObjectId Plugin_Tendon::_findParentObject(krv::assoc::arx::AccessNetwork& network) const
{
  assertReadEnabled();
  if (!network.valid())
    return AcDbObjectId();
  // The result is whatever object that action reads. Whether it carries a duct is checked in
  // ductId, not here.
  return firstReadOfTaggedAction(network, owner()->acdb_id(), "pt/erase_pt");
}

// The parent is looked up before the reference type is considered, so a missing parent is reported
// for any type. With a parent found, type 0 gives null silently, and type 1 gives the parent, or a
// report and null if it carries no duct.
AcDbObjectId Plugin_Tendon::ductId(krv::assoc::arx::AccessNetwork& network) const
{
  assertReadEnabled();
  const AcDbObjectId ref_id = _findParentObject(network);
  if (ref_id.isNull()) {
    raise("!ref_id.isNull()", 203);
    return AcDbObjectId();
  }
  if (geometryReferenceType() != 1)
    return AcDbObjectId();
  if (!carriesDuct(ref_id)) {
    raise("duct", 213);
    return AcDbObjectId();
  }
  return ref_id;
}

void drawTendonArrow(krv::AcadViewportDraw& draw, const AcGePoint3d& P, const AcGeVector3d& D)
{
  AcGePoint2d pixels;
  draw.vd().viewport().getNumPixelsInUnitSquare(P, pixels, true);
  // The check below is written as a negated comparison so that NaN fails it too; infinity is
  // caught by isfinite.
  const double px = pixels.x;
  // A viewport without a pixel size gives no screen length to draw with.
  if (!(px > 0.0) || !std::isfinite(px))
    return;
  // Dividing by pixels per unit keeps the arrow the same size on screen at any zoom. With px = 2,
  // s is 3 units, and a unit vector D puts Q 4.5 units, or 9 pixels, from P.
  const double s = 6.0 / px;
  const AcGePoint3d Q = P + 1.5 * s * D;
  krv::drawArrowHead2D(draw, Q, -D, s, false, true);
}

void Plugin_Tendon::onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw&) {}

void Plugin_Tendon::onWorldDraw(krv::AcadWorldDraw&, krv::System&) {}

void Plugin_Tendon::onViewportDraw(krv::AcadViewportDraw& draw, krv::System&)
{
  // The cast also gives null for a plugin without an owner, so both cases end in the report.
  const auto* curve = dynamic_cast<const krv::be::KRV_BECurve*>(owner());
  if (!curve) {
    raise("elem", 252);
    return;
  }
  // This arrow is drawn for a tendon of any kind, before the kind is read.
  drawTendonArrow(draw, krv::geom::getPointAtS(*curve, 0.49), krv::geom::getTangentAtS(*curve, 0.49));
  // The dots are path steps: "kind" lies under "_sig" under "tendon" in the data node. A missing
  // path gives the empty default and no end arrows.
  const std::string kind = value().get<std::string>("tendon._sig.kind", std::string(), xlate_any_to_T<std::string>());
  if (kind.empty())
    return;
  if (kind == "le" || kind == "leri" || kind == "rile")
    drawTendonArrow(draw, curve->startPoint(), krv::geom::getStartTangent(*curve));
  // "leri" and "rile" pass both tests and get an arrow at each end. The end tangent is negated, so
  // on a straight curve the two end arrows face each other.
  if (kind == "ri" || kind == "leri" || kind == "rile")
    drawTendonArrow(draw, curve->endPoint(), -krv::geom::getEndTangent(*curve));
}

void Plugin_Tendon::onPostClone()
{
  if (owner())
    owner()->acdb_assertWriteEnabled();
  // Calling an empty boost::function throws, so a hook nobody has set is reported and skipped.
  if (!s_post_clone_impl) {
    raise("s_post_clone_impl", 283);
    return;
  }
  s_post_clone_impl(*this);
}

bool Plugin_Tendon::onSave(krv::serialization::IOutArchive& ar) const
{
  // The base part comes first and the record is written only if it succeeds; onLoad reads in the
  // same order.
  return IPlugin::onSave(ar) && saveRecord(ar, kTendonRecord);
}

bool Plugin_Tendon::onSave(krv::KeyValueStorage&) const
{
  // Key-value storage is left untouched and the answer is false; the loading counterpart does the
  // same.
  return false;
}

bool Plugin_Tendon::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  // The version argument goes to the base only. The record carries its own version and checks that
  // one.
  return IPlugin::onLoad(ar, version) && loadRecord(ar, kTendonRecord);
}

bool Plugin_Tendon::onLoad(const krv::KeyValueStorage&)
{
  return false;
}

}  // namespace pt
}  // namespace krv
