// The element's triggers and queries: each host event reaches every plugin
// in attach order; an exception stops the walk and is reported, never let out.
#include "base.h"

#include "Exceptions.h"

#include "db/dbentity.h"
#include "krv_draw.h"

namespace krv {
namespace elem {

// Forwards the host's events to the attached plugins, calling the matching hook on each. Every
// method first asserts the access it needs on the host: write for erase, move, clone and
// transform, read for grips, drawing and the queries. Two queries combine the plugins' answers,
// and a single false decides. The loops read m_plugins.size() again on each pass, so a plugin
// appended by a hook is still reached in the same walk.
void ElementBase::triggerOnErase(bool erasing)
{
  try {
    acdb_assertWriteEnabled();
    for (std::size_t i = 0; i < m_plugins.size(); ++i)
      m_plugins[i]->onErase(erasing);
  }
  KRV_CATCH_ALL
}

void ElementBase::triggerOnGetGrips(krv::GripManager::ScopedCreator& creator) const
{
  try {
    acdb_assertReadEnabled();
    for (std::size_t i = 0; i < m_plugins.size(); ++i)
      m_plugins[i]->onGetGrips(creator);
  }
  KRV_CATCH_ALL
}

// The element's own onMoved runs before the plugins'. If it throws, no plugin hears of the move.
void ElementBase::triggerOnMoved()
{
  try {
    acdb_assertWriteEnabled();
    onMoved();
    for (std::size_t i = 0; i < m_plugins.size(); ++i)
      m_plugins[i]->onMoved();
  }
  KRV_CATCH_ALL
}

void ElementBase::triggerOnPostClone()
{
  try {
    acdb_assertWriteEnabled();
    onPostClone();
    for (std::size_t i = 0; i < m_plugins.size(); ++i)
      m_plugins[i]->onPostClone();
  }
  KRV_CATCH_ALL
}

// All plugins share one offset and may change it. If the first turns (5,3,0) into (5,0,0), the
// second sees (5,0,0), and the caller gets what the last one leaves.
void ElementBase::triggerOnPreMoveGrips(AcGeVector3d& offset)
{
  try {
    acdb_assertWriteEnabled();
    for (std::size_t i = 0; i < m_plugins.size(); ++i)
      m_plugins[i]->onPreMoveGrips(offset);
  }
  KRV_CATCH_ALL
}

// The matrix is handed on like the offset in triggerOnPreMoveGrips, so attach order affects the
// result. Changes made before a throw stay in the caller's matrix.
void ElementBase::triggerOnPreTransform(AcGeMatrix3d& xform)
{
  try {
    acdb_assertWriteEnabled();
    for (std::size_t i = 0; i < m_plugins.size(); ++i)
      m_plugins[i]->onPreTransform(xform);
  }
  KRV_CATCH_ALL
}

void ElementBase::triggerOnPostTransform(const AcGeMatrix3d& xform)
{
  try {
    acdb_assertWriteEnabled();
    for (std::size_t i = 0; i < m_plugins.size(); ++i)
      m_plugins[i]->onPostTransform(xform);
  }
  KRV_CATCH_ALL
}

void ElementBase::triggerOnPreWorldDraw(AcGiWorldDraw& draw)
{
  try {
    acdb_assertReadEnabled();
    // The cast gives null when the host object is not an entity, and then no plugin is called.
    const AcDbEntity* entity = AcDbEntity::cast(&m_object);
    if (!entity)
      return;
    for (std::size_t i = 0; i < m_plugins.size(); ++i)
      m_plugins[i]->onPreWorldDraw(*entity, draw);
  }
  KRV_CATCH_ALL
}

void ElementBase::triggerOnPreViewportDraw(AcGiViewportDraw& draw)
{
  try {
    acdb_assertReadEnabled();
    const AcDbEntity* entity = AcDbEntity::cast(&m_object);
    if (!entity)
      return;
    for (std::size_t i = 0; i < m_plugins.size(); ++i)
      m_plugins[i]->onPreViewportDraw(*entity, draw);
  }
  KRV_CATCH_ALL
}

void ElementBase::triggerOnWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  try {
    acdb_assertReadEnabled();
    for (std::size_t i = 0; i < m_plugins.size(); ++i) {
      // Each plugin starts from the host's traits, also after a throw.
      krv::SaveEntityTraits saved(draw.subEntityTraits());
      m_plugins[i]->onWorldDraw(draw, system);
    }
  }
  KRV_CATCH_ALL
}

void ElementBase::triggerOnViewportDraw(krv::AcadViewportDraw& draw, krv::System& system)
{
  try {
    acdb_assertReadEnabled();
    for (std::size_t i = 0; i < m_plugins.size(); ++i)
      m_plugins[i]->onViewportDraw(draw, system);
  }
  KRV_CATCH_ALL
}

// The first refusal ends the walk. Without plugins, or after an exception, the answer is true.
bool ElementBase::canBeTransformed() const
{
  try {
    acdb_assertReadEnabled();
    for (std::size_t i = 0; i < m_plugins.size(); ++i)
      if (!m_plugins[i]->canElementBeTransformed())
        return false;
  }
  KRV_CATCH_ALL
  return true;
}

// Works like canBeTransformed, with ctx passed to each plugin. GenericLoad, for one, refuses here
// when its element is not in the id map.
bool ElementBase::canElementBeCloned(const ElementCloneContext& ctx) const
{
  try {
    acdb_assertReadEnabled();
    for (std::size_t i = 0; i < m_plugins.size(); ++i)
      if (!m_plugins[i]->canElementBeCloned(ctx))
        return false;
  }
  KRV_CATCH_ALL
  return true;
}

// The plugins add to the same ctx, so what was gathered before a throw remains in it.
void ElementBase::appendElementInfo(krv::ElementInfoContext& ctx) const
{
  try {
    acdb_assertReadEnabled();
    for (std::size_t i = 0; i < m_plugins.size(); ++i)
      m_plugins[i]->onAppendElementInfo(ctx);
  }
  KRV_CATCH_ALL
}

}  // namespace elem
}  // namespace krv
