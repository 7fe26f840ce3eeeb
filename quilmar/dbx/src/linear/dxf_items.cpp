#include "linear/dxf_items.h"

#include "krv_basecheck.h"

#include "db/dbentname.h"
#include "db/dbid.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

namespace krv {
namespace fe {

namespace {

bool readKind(AcDbDxfFiler& filer, const char* src, plat::ResbufValueKind kind, resbuf& rb)
{
  rb = resbuf{};
  const Acad::ErrorStatus es = filer.readResBuf(&rb);
  krv::base::statusCheck(es, src, __LINE__);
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

bool DxfItems::readUInt32(Adesk::UInt32& value)
{
  Adesk::Int32 read = 0;
  if (!readInt32(read)) return false;
  value = static_cast<Adesk::UInt32>(read);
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
  return acdbGetObjectId(id, rb.resval.rlname) == Acad::eOk;
}

bool DxfItems::readBool(bool& value)
{
  Adesk::Int16 flag = 0;
  if (!readInt16(flag)) return false;
  value = flag != 0;
  return true;
}

bool DxfItems::readPoint(AcGePoint3d& point)
{
  resbuf rb;
  if (!readKind(m_filer, m_src, plat::ResbufValueKind::Point, rb)) return false;
  point.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  return true;
}

bool DxfItems::readVector(AcGeVector3d& vector)
{
  AcGePoint3d point;
  if (!readPoint(point)) return false;
  vector = point.asVector();
  return true;
}

bool DxfItems::readText(std::wstring& text)
{
  resbuf rb;
  if (!readKind(m_filer, m_src, plat::ResbufValueKind::String, rb) || !rb.resval.rstring) return false;
  text = rb.resval.rstring;
  return true;
}

}  // namespace fe
}  // namespace krv
