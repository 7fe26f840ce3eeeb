/*
 * Reads DXF values into typed variables through one shared step, which fetches a group and
 * compares the kind of value it holds with the kind wanted. A group that does not fit is used up
 * and not put back, so callers have to ask in the order of writing. Their variable then keeps its
 * earlier value, which lets them set a default beforehand.
 */
#include "linear/dxf_items.h"

#include "krv_basecheck.h"

#include "db/dbentname.h"
#include "db/dbid.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"

namespace krv {
namespace fe {

namespace {

bool readKind(AcDbDxfFiler& filer, const char* src, plat::ResbufValueKind kind, resbuf& rb)
{
  rb = resbuf{};
  const Acad::ErrorStatus es = filer.readResBuf(&rb);
  krv::base::statusCheck(es, src, __LINE__);
  // The value lies in a union, and only the group code tells which member is valid. Without this
  // test a caller could take part of a string pointer or a real for an integer.
  return es == Acad::eOk && plat::resbufValueKind(rb.restype) == kind;
}

}  // namespace

bool DxfItems::readInt32(Adesk::Int32& value)
{
  resbuf rb;
  if (!readKind(m_filer, m_src, plat::ResbufValueKind::Long, rb)) return false;
  value = rb.resval.rlong;
  return true;
}

bool DxfItems::readInt16(Adesk::Int16& value)
{
  resbuf rb;
  if (!readKind(m_filer, m_src, plat::ResbufValueKind::Short, rb)) return false;
  value = rb.resval.rint;
  return true;
}

bool DxfItems::readReal(double& value)
{
  resbuf rb;
  if (!readKind(m_filer, m_src, plat::ResbufValueKind::Real, rb)) return false;
  value = rb.resval.rreal;
  return true;
}

bool DxfItems::readId(AcDbObjectId& id)
{
  resbuf rb;
  if (!readKind(m_filer, m_src, plat::ResbufValueKind::Name, rb)) return false;
  // The group holds an entity name, which is translated to an object id; a name that cannot be
  // translated also gives false.
  return acdbGetObjectId(id, rb.resval.rlname) == Acad::eOk;
}

}  // namespace fe
}  // namespace krv
