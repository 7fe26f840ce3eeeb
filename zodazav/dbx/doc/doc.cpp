// The structural system: records 10/0, 10/102, 10/101 and the older display
// record 0/98 read into the conversion between WCS and database
// coordinates, and the display settings in record 10/100.
#include "doc.h"

#include "logger.h"
#include "serarchives.h"
#include "vissettings.h"
#include "ztbcopy.h"

#include "SmartAssert.h"
#include "ge/getol.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <sstream>

// Points and vectors in assertion reports.
static std::wostream& operator<<(std::wostream& out, const AcGePoint3d& p)
{
  return out << p.x << L"," << p.y << L"," << p.z;
}
static std::wostream& operator<<(std::wostream& out, const AcGeVector3d& v)
{
  return out << v.x << L"," << v.y << L"," << v.z;
}

namespace krv {

namespace {

// Absolute threshold below which prepare treats a matrix entry as zero.
const double kEps = 2.220446049250313e-10;
const double kPi = 3.14159265358979323846;

void sysLog(const std::string& text) { krv::log("sys", DEBUG, text); }

// Copies with memcpy because the offset need not be aligned. A value that does not fit whole gives
// the fallback: in a 352-byte record offset 348 is the last that can be read.
std::int32_t readI32(const krv::Blob& b, std::size_t offset, std::int32_t fallback)
{
  if (offset + 4 > b.len)
    return fallback;
  std::int32_t v;
  std::memcpy(&v, b.data + offset, 4);
  return v;
}

double readF64(const krv::Blob& b, std::size_t offset)
{
  if (offset + 8 > b.len)
    return 0.0;
  double v;
  std::memcpy(&v, b.data + offset, 8);
  return v;
}

// The size of the code picks the axis and its sign the direction, so -2 gives (0, -1, 0). Zero and
// unknown codes fall to -Z.
AcGeVector3d gravityOf(int iachs)
{
  switch (iachs) {
  case -3: return AcGeVector3d(0, 0, -1);
  case -2: return AcGeVector3d(0, -1, 0);
  case -1: return AcGeVector3d(-1, 0, 0);
  case 1: return AcGeVector3d(1, 0, 0);
  case 2: return AcGeVector3d(0, 1, 0);
  case 3: return AcGeVector3d(0, 0, 1);
  default: return AcGeVector3d(0, 0, -1);
  }
}

}  // namespace

// The scale is kept beside the matrices, not inside them, so that normals can be turned without
// it. It must not be zero, since its reciprocal is taken, and the matrix must be invertible.
void Converter::prepare(const AcGeMatrix3d& matrix, double scale)
{
  wcs2ztb = matrix;
  ztb2wcs = matrix.inverse();
  // Inverting leaves tiny remainders where a rotation should have zeros; clearing them keeps
  // axis-parallel directions exact on the way back to WCS.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(ztb2wcs(r, c)) < kEps)
        ztb2wcs(r, c) = 0.0;
  scaleToZtb = scale;
  scaleFromZtb = 1.0 / scale;
}

// Turns first, then scales. With an identity matrix and a scale of 0.001, x = 5000 becomes 5.
AcGePoint3d Converter::toZtb(const AcGePoint3d& p) const
{
  const AcGePoint3d q = wcs2ztb * p;
  return AcGePoint3d(q.x * scaleToZtb, q.y * scaleToZtb, q.z * scaleToZtb);
}

AcGeVector3d Converter::toZtb(const AcGeVector3d& v) const { return (wcs2ztb * v) * scaleToZtb; }

// Also turns before it scales. This still undoes toZtb for a matrix without translation, because a
// uniform scale and a rotation can be swapped.
AcGePoint3d Converter::fromZtb(const AcGePoint3d& p) const
{
  const AcGePoint3d q = ztb2wcs * p;
  return AcGePoint3d(q.x * scaleFromZtb, q.y * scaleFromZtb, q.z * scaleFromZtb);
}

AcGeVector3d Converter::fromZtb(const AcGeVector3d& v) const { return (ztb2wcs * v) * scaleFromZtb; }

// Directions leave out the length scale and come back with unit length.
AcGeVector3d Converter::normalToZtb(const AcGeVector3d& v) const { return (wcs2ztb * v).normal(); }

AcGeVector3d Converter::normalFromZtb(const AcGeVector3d& v) const { return (ztb2wcs * v).normal(); }

System::System()
    : m_visSettings(&doc::initVisSettings), m_sysInfo(new PersistentSystemInfo)
{
  // Identity and factor 1 let the conversions work before updateFrom has read a record.
  m_converter.prepare(AcGeMatrix3d::kIdentity, 1.0);
}

System::~System() = default;

std::int32_t System::field(std::size_t offset, std::int32_t fallback) const
{
  return readI32(m_data_10_0, offset, fallback);
}

float System::fieldF(std::size_t offset) const
{
  if (offset + 4 > m_data_10_0.len)
    return 0.0f;
  float v;
  std::memcpy(&v, m_data_10_0.data + offset, 4);
  return v;
}

// Changes bytes inside the held record and never lengthens it; a field beyond the end is refused
// with false.
bool System::setField(std::size_t offset, std::int32_t value)
{
  if (offset + 4 > m_data_10_0.len)
    return false;
  std::memcpy(m_data_10_0.data + offset, &value, 4);
  return true;
}

// Maps the number ranges of iprob to the three types: 14 gives SYSTEM_1, 31 gives SYSTEM_3. A
// number outside them, such as 32, is reported and treated as RAUM.
SYSTEM System::get_type(const tagZTB_SYST& syst)
{
  const int iprob = syst.iprob;
  KRV_ASSERT(iprob != 9)(iprob).debug("invalid/unsupported system type");
  if (iprob == 0 || iprob == 20)
    return RAUM;
  if (iprob >= 10 && iprob <= 19)
    return SYSTEM_1;
  if (iprob == 30 || iprob == 31 || iprob == 34 || iprob == 35)
    return SYSTEM_3;
  KRV_ASSERT(false)(iprob).debug("System::get_type() encountered an invalid system type. Using 'RAUM'.");
  return RAUM;
}

SYSTEM System::get_type() const
{
  KRV_ASSERT(!m_data_10_0.is_empty());
  if (m_data_10_0.len == 0)
    return RAUM;
  // The static overload looks at iprob alone, so a zeroed structure with that one field filled is
  // enough, even for a short record.
  tagZTB_SYST syst{};
  syst.iprob = field(offsetof(tagZTB_SYST, iprob), 0);
  return get_type(syst);
}

GravityOrientation System::gravityDirection() const
{
  if (m_data_10_0.len == 0)
    return GO_NONE;
  const int iachs = field(offsetof(tagZTB_SYST, iachs), 0);
  // The enum values equal the axis codes, so a code from -3 to 3 other than 0 can be cast
  // directly.
  if (iachs != 0 && iachs >= -3 && iachs <= 3)
    return static_cast<GravityOrientation>(iachs);
  KRV_ASSERT(iachs != 0 && iachs >= -3 && iachs <= 3)(iachs).debug("unknown/unhandled IACHS");
  return GO_NONE;
}

AcGeVector3d System::gravityDirectionVectorWcs() const
{
  // Depends on the system type alone, not on the stored axis code; updateFrom builds the rotation
  // that reconciles the two.
  return get_type() == SYSTEM_1 ? AcGeVector3d(0, -1, 0) : AcGeVector3d(0, 0, -1);
}

AcGeVector3d System::gravityDirectionVector() const
{
  return (m_xformWcs2Ztb * gravityDirectionVectorWcs()).normal();
}

// Runs opposite to gravityDirectionVector: it starts from the stored axis code and turns it back
// to WCS.
AcGeVector3d System::gravityDirectionVectorWcs2() const
{
  return m_converter.normalFromZtb(gravityOf(gravityDirection()));
}

void System::getCoordinateSystem(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const
{
  const AcGeMatrix3d& m = m_converter.getZtb2Wcs();
  // Vectors ignore a matrix's translation and are normalised, so the axes carry no scale. The
  // origin is a point and needs the length factor applied separately.
  x = (m * AcGeVector3d::kXAxis).normal();
  y = (m * AcGeVector3d::kYAxis).normal();
  z = (m * AcGeVector3d::kZAxis).normal();
  const AcGePoint3d o = m * AcGePoint3d::kOrigin;
  const double s = m_converter.scaleFromZtb;
  origin = AcGePoint3d(o.x * s, o.y * s, o.z * s);
}

void System::getCoordinateSystem(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const
{
  AcGePoint3d origin;
  getCoordinateSystem(origin, x, y, z);
}

void System::getCoordinateSystem(AcGeMatrix3d& matrix) const
{
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  getCoordinateSystem(origin, x, y, z);
  matrix = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                       AcGeVector3d::kZAxis, origin, x, y, z);
}

// The box is in database coordinates. Without a record it is a flat 20 by 20 area; in a record
// that ends early the missing coordinates read as 0.
void System::getExtents(AcGePoint3d& min, AcGePoint3d& max) const
{
  if (m_data_10_0.len == 0) {
    KRV_ASSERT(!m_data_10_0.is_empty());
    min = AcGePoint3d(0, 0, 0);
    max = AcGePoint3d(20, 20, 0);
    return;
  }
  const std::size_t lo = offsetof(tagZTB_SYST, boxMin), hi = offsetof(tagZTB_SYST, boxMax);
  min = AcGePoint3d(fieldF(lo), fieldF(lo + 4), fieldF(lo + 8));
  max = AcGePoint3d(fieldF(hi), fieldF(hi + 4), fieldF(hi + 8));
}

// Converts corner by corner, as set_sys_box does the other way, so a box set in WCS comes back
// with the same corners up to float rounding.
void System::getExtentsWCS(AcGePoint3d& min, AcGePoint3d& max) const
{
  getExtents(min, max);
  min = m_converter.fromZtb(min);
  max = m_converter.fromZtb(max);
}

void System::set_sys_box(const AcGePoint3d& min, const AcGePoint3d& max)
{
  // Twelve 4-byte values make 48 bytes: six integers, then the two corners. A shorter record could
  // not take the whole box.
  if (m_data_10_0.len < sizeof(tagZTB_SYST::iprob) * 12) {
    KRV_ASSERT(!m_data_10_0.is_empty());
    return;
  }
  KRV_ASSERT(min.x <= max.x)(min)(max).debug("invalid system box");
  KRV_ASSERT(min.y <= max.y)(min)(max).debug("invalid system box");
  KRV_ASSERT(min.z <= max.z)(min)(max).debug("invalid system box");
  const AcGePoint3d a = m_converter.toZtb(min), b = m_converter.toZtb(max);
  const float box[6] = {float(a.x), float(a.y), float(a.z), float(b.x), float(b.y), float(b.z)};
  // boxMin and boxMax lie next to each other, so one copy of six floats from boxMin fills both.
  std::memcpy(m_data_10_0.data + offsetof(tagZTB_SYST, boxMin), box, sizeof box);
}

void System::setDefaultExtents()
{
  if (m_data_10_0.len < offsetof(tagZTB_SYST, m_tg)) {
    KRV_ASSERT(!m_data_10_0.is_empty());
    return;
  }
  AcGePoint3d min, max;
  getExtents(min, max);
  // Acts when both corners lie at the origin, which stands for a box not yet set. The upper corner
  // becomes (20, 20, 0), the same area getExtents reports without a record; other boxes stay as
  // they are.
  if (min.asVector().isZeroLength() && max.asVector().isZeroLength()) {
    float f = float(max.x + 20);
    std::memcpy(m_data_10_0.data + offsetof(tagZTB_SYST, boxMax), &f, 4);
    f = float(max.y + 20);
    std::memcpy(m_data_10_0.data + offsetof(tagZTB_SYST, boxMax) + 4, &f, 4);
  }
}

int System::get_sys_anzkn() const
{
  KRV_ASSERT(!m_data_10_0.is_empty());
  return field(offsetof(tagZTB_SYST, sys_anzkn), 0);
}

int System::get_sys_maxkn() const
{
  KRV_ASSERT(!m_data_10_0.is_empty());
  return field(offsetof(tagZTB_SYST, sys_maxkn), 0);
}

int System::get_igdiv() const
{
  KRV_ASSERT(!m_data_10_0.is_empty());
  // The fallback equals the default of igdiv in ccsys.
  return field(offsetof(tagZTB_SYST, igdiv), 10000);
}

void System::set_sys_anzkn(int n)
{
  KRV_ASSERT(!m_data_10_0.is_empty());
  // With a record too short for the field, the number is dropped.
  setField(offsetof(tagZTB_SYST, sys_anzkn), n);
}

void System::set_sys_numkn(int n) { set_sys_anzkn(n); }

void System::set_sys_maxkn(int n)
{
  KRV_ASSERT(!m_data_10_0.is_empty());
  setField(offsetof(tagZTB_SYST, sys_maxkn), n);
}

double System::scaleWcs2Ztb() const
{
  KRV_ASSERT(m_sysInfo);
  return m_sysInfo ? m_sysInfo->drawing_unit_wcs2ztb : 1.0;
}

double System::scaleZtb2Wcs() const
{
  KRV_ASSERT(m_sysInfo);
  if (!m_sysInfo)
    return 1.0;
  KRV_ASSERT(m_sysInfo->drawing_unit_wcs2ztb > 0.);
  // A factor of 0.001 gives 1000; a zero factor gives 1 instead of a division by zero.
  return m_sysInfo->drawing_unit_wcs2ztb == 0.0 ? 1.0 : 1.0 / m_sysInfo->drawing_unit_wcs2ztb;
}

// Record 10/0 comes first because type, gravity and the fallback unit are read from its held
// bytes. Without it the function stops here, and unit, rotation and converter keep their earlier
// values. The records 10/100 and 10/101 are read by updateVisFrom and updateSettingsFrom.
bool System::updateFrom(const ztb::IZtb& ztb)
{
  m_data_10_0 = RecordBytes(ztb::readBlob(ztb, 10, 0, ztb::kFirstRecord));
  if (m_data_10_0.len == 0) {
    sysLog("no system settings 10/0 available!");
    return false;
  }
  [[maybe_unused]] const tagZTB_SYST syst{};
  // The frame starts at byte 48 and takes 48 bytes, so the record has to be longer than 96.
  KRV_ASSERT(m_data_10_0.size() > (offsetof(typeZTB_SYST,m_tg) + sizeof((syst).m_tg)))(48)(48)
      .error("10/0 system entry is corrupt.");

  // Starting from fresh defaults means that a 10/102 record shorter than 16 bytes leaves the
  // fields it lacks at their default values.
  m_sysInfo.reset(new PersistentSystemInfo);
  const krv::Blob info = ztb::readBlob(ztb, 10, 102, ztb::kFirstRecord);
  if (info.len != 0) {
    sysLog("10/102 exists.");
    std::memcpy(m_sysInfo.get(), info.data, std::min<std::size_t>(info.len, sizeof(PersistentSystemInfo)));
    // Before version 2 the factor is derived from the unit code, replacing whatever was copied:
    // code 16 gives 0.001. The version is then raised, so updateTo files the record in the current
    // form.
    if (m_sysInfo->version < 2) {
      sysLog("10/102: upgrading from previous version.");
      switch (m_sysInfo->drawingUnit) {
      case 13: m_sysInfo->drawing_unit_wcs2ztb = 1.0; break;
      case 15: m_sysInfo->drawing_unit_wcs2ztb = 0.01; break;
      case 16: m_sysInfo->drawing_unit_wcs2ztb = 0.001; break;
      default: KRV_ASSERT(0);
      }
    }
    m_sysInfo->version = 2;
  } else {
    sysLog("10/102: does not exist. updating from 10/0.");
    const std::size_t tg = offsetof(tagZTB_SYST, m_tg);
    // Triple k of the frame starts 12 * k bytes in: the y axis, k = 2, lies at 48 + 24 = 72.
    auto vec = [&](int k) { return AcGeVector3d(fieldF(tg + 12 * k), fieldF(tg + 12 * k + 4), fieldF(tg + 12 * k + 8)); };
    const AcGePoint3d origin = AcGePoint3d::kOrigin + vec(0);
    const AcGeVector3d x = vec(1), y = vec(2), z = vec(3);
    KRV_ASSERT(!x.isZeroLength())(origin)(x)(y)(z).debug("invalid xform");
    KRV_ASSERT(!y.isZeroLength())(origin)(x)(y)(z).debug("invalid xform");
    KRV_ASSERT(!z.isZeroLength())(origin)(x)(y)(z).debug("invalid xform");
    AcGeMatrix3d frame;
    frame.setCoordSystem(origin, x, y, z);
    // The length of the frame's x axis is the unit factor. An axis of (0.001, 0, 0) gives 0.001
    // and unit code 16. A length near none of the three known factors, such as 0.5, is kept as the
    // factor while the unit code becomes 13.
    const double l = (frame * AcGeVector3d::kXAxis).length();
    m_sysInfo->drawing_unit_wcs2ztb = l;
    if (std::fabs(l - 1.0) < 0.0005)
      m_sysInfo->drawingUnit = 13;
    else if (std::fabs(l - 0.01) < 0.0005)
      m_sysInfo->drawingUnit = 15;
    else if (std::fabs(l - 0.001) < 0.0005)
      m_sysInfo->drawingUnit = 16;
    else
      m_sysInfo->drawingUnit = 13;
  }

  // Finds the rotation that takes the WCS gravity p to the database gravity g. For RAUM with code
  // 2, p = (0, 0, -1) and g = (0, 1, 0), which is a quarter turn about +X. Equal directions are
  // tested first because isParallelTo accepts them too. Opposite directions have a zero cross
  // product and hence no axis, so they take a half turn about X, which is perpendicular to both
  // possible values of p.
  const AcGeVector3d g = gravityOf(gravityDirection());
  const AcGeVector3d p = gravityDirectionVectorWcs();
  AcGeMatrix3d R;
  if (p.isCodirectionalTo(g))
    R = AcGeMatrix3d::kIdentity;
  else if (p.isParallelTo(g))
    R = AcGeMatrix3d::rotation(kPi, AcGeVector3d::kXAxis);
  else
    R = AcGeMatrix3d::rotation(p.angleTo(g), p.crossProduct(g));

  // Ten degrees in radians.
  const double tolerance = 0.17453292519943295;
  const AcGeMatrix3d Rinv = R.inverse();
  bool alongX = false;
  // Looks for a database axis that points along WCS +X. RAUM with code -1 has none, as its z axis
  // lands on -X. The half turn about p then brings that axis to +X and leaves gravity untouched,
  // because p is the axis of the turn.
  for (const AcGeVector3d& axis : {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis})
    if ((Rinv * axis).angleTo(AcGeVector3d::kXAxis) < tolerance)
      alongX = true;
  if (!alongX)
    R = R * AcGeMatrix3d::rotation(kPi, p);

  // Holds the rotation without the unit factor, which goes to the converter separately.
  m_xformWcs2Ztb = R;
  const SYSTEM type = get_type();
  // igres follows from the type and is put into the held bytes, so updateTo files it with the
  // record.
  const std::int32_t igres = type == RAUM ? 127 : type == SYSTEM_1 ? 35 : type == SYSTEM_3 ? 28 : -1;
  if (igres >= 0)
    setField(offsetof(tagZTB_SYST, igres), igres);
  m_converter.prepare(R, m_sysInfo->drawing_unit_wcs2ztb);
  sysLog("iprob = " + std::to_string(field(offsetof(tagZTB_SYST, iprob), 0)));

  importLegacyDisplay(ztb);
  // Needs the converter prepared above: with a unit factor of 0.001, a database length of 1 counts
  // as 1000 in the drawing, and that is multiplied by size 1.
  m_visSettings.scaleBy(m_converter.fromZtb(1.0) * m_visSettings.getSize(1));
  return true;
}

void System::importLegacyDisplay(const ztb::IZtb& ztb)
{
  const RecordBytes newVisData = ztb::readBlob(ztb, 0, 98, ztb::kFirstRecord);
  if (newVisData.len == 0)
    return;
  // The last field the layout must contain starts at 3216 and has 8 bytes, hence the limit of
  // 3224.
  if (newVisData.size() <= 3224)
    KRV_REPORT_AT("newVisData.size() > (offsetof(legacy::typeSymbolSetup,globalScalingValue) + "
                  "sizeof((*newVisData.cast<legacy::typeSymbolSetup*>()).globalScalingValue))",
                  __FILE__, __LINE__)(3216)(8)
        .error("0/98 entry is corrupt.");
  sysLog("visual: db version=" + std::to_string(readI32(newVisData, 8, 0)));
  // The record's bytes up to 3536 are the ones the older layout held.
  krv::Blob held;
  // Reads beyond the held bytes give 0, so a field missing from a short record becomes a switch
  // turned off or a size of 0.
  held.assign(newVisData.data, std::min<std::size_t>(newVisData.len, 3536));
  auto i32 = [&](std::size_t offset) { return readI32(held, offset, 0); };
  settings::Settings& t = m_visSettings;
  t.setSwitch(61, i32(3268) > 0);
  t.setSwitch(62, i32(3248) > 0);
  t.setSwitch(63, i32(3252) > 0);
  t.setSize(151, i32(664));
  t.setSize(152, i32(668));
  t.setSize(153, i32(752));
  // Stored as a double, unlike the neighbouring sizes, which are 32-bit integers.
  t.setSize(154, readF64(held, 888));
  t.setSize(155, i32(828));
}

bool System::updateTo(ztb::IZtb& db) const
{
  if (!db.isOpen()) {
    KRV_ASSERT(db.isOpen());
    return false;
  }
  // The unit record is written even when no 10/0 record is held; in that case the function ends
  // with true.
  db.write(10, 102, m_sysInfo.get(), sizeof(PersistentSystemInfo), ztb::kFirstRecord);
  if (m_data_10_0.len == 0) {
    KRV_ASSERT(!m_data_10_0.is_empty());
    return true;
  }
  const zt_error_t err = db.write(10, 0, m_data_10_0.data, m_data_10_0.len, ztb::kFirstRecord);
  KRV_ASSERT(err == ZT_ERR_NONE);
  return err == ZT_ERR_NONE;
}

bool System::updateSettingsFrom(const ztb::IZtb& ztb)
{
  // Resetting first gives the defaults 10, 1 and 0.01 when the record is absent, and for the
  // fields a short one lacks.
  m_settingsBlock = SettingsBlock();
  const krv::Blob block = ztb::readBlob(ztb, 10, 101, ztb::kFirstRecord);
  if (block.len != 0)
    std::memcpy(&m_settingsBlock, block.data, std::min<std::size_t>(block.len, sizeof m_settingsBlock));
  return true;
}

bool System::updateSettingsTo(ztb::IZtb& ztb) const
{
  ztb.write(10, 101, &m_settingsBlock, sizeof m_settingsBlock, ztb::kFirstRecord);
  return true;
}

// Call after updateFrom, since the scaling at the end uses the converter's factor.
bool System::updateVisFrom(const ztb::IZtb& ztb)
{
  const krv::Blob record = ztb::readBlob(ztb, 10, 100, ztb::kFirstRecord);
  if (record.len != 0) {
    sysLog("visual: loading");
    serialization::BinaryInArchive in(record.data, record.len);
    int version = 0;
    try {
      version = doc::loadVisSettings(m_visSettings, in);
    } catch (const std::exception&) {
      // A record that cannot be loaded counts as version 0 and goes through initVisSettings like
      // an old one, so loading continues.
      version = 0;
    }
    KRV_ASSERT(version > 0).debug("failed to load vis settings");
    doc::initVisSettings(m_visSettings, static_cast<Adesk::UInt32>(version > 0 ? version : 0), false);
  } else {
    sysLog("visual: defaulting");
    doc::initVisSettings(m_visSettings, settings::Settings::kVersion, true);
  }
  // The same product as at the end of updateFrom, applied here to the settings just loaded or
  // defaulted.
  m_visSettings.scaleBy(m_visSettings.getSize(1) * m_converter.scaleFromZtb);
  return true;
}

bool System::updateVisTo(ztb::IZtb& db) const
{
  if (!db.isOpen()) {
    KRV_ASSERT(db.isOpen());
    return false;
  }
  serialization::BinaryOutArchive out;
  doc::saveVisSettings(m_visSettings, out);
  // The archive's marker after saving is the number of bytes to write.
  const zt_error_t err = db.write(10, 100, out.data(), static_cast<std::size_t>(out.marker()), ztb::kFirstRecord);
  if (err != ZT_ERR_NONE) {
    KRV_ASSERT(err == ZT_ERR_NONE);
    return false;
  }
  return true;
}

}  // namespace krv
