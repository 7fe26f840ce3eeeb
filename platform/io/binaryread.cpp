#include "binaryblocks.h"
#include "filefiler.h"
#include "ioheader.h"
#include "ioimpl.h"
#include "tablenames.h"

#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dblinks.h"
#include "db/dbobject.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbsymtb.h"
#include "filer/dxfitem.h"
#include "filer/memorydxffiler.h"
#include "filer/readroom.h"
#include "filer/resbuf.h"
#include "rx/acutmem.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "win/codepage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <optional>
#include <set>

// Reading the binary drawing format (docs/binary-drawing-format.md), of
// version 1 (records one after the other), 2 (records in compressed
// blocks) and 3 (as 2, the symbol tables and their records first).

namespace plat::io {

namespace {

constexpr std::size_t kPrefix = sizeof(kBinaryDrawingMagic) + 4;

// The records of version 1 stand in the file; those of version 2 in record
// blocks, whose bytes are counted from the start of the block's records.
constexpr std::size_t kInFile = static_cast<std::size_t>(-1);

std::wstring atPlace(std::size_t block, std::size_t offset)
{
  if (block == kInFile)
    return atByte(offset);
  return L"byte " + std::to_wstring(offset) + L" of the record block at byte " + std::to_wstring(block);
}

struct Record {
  std::size_t block = kInFile;  // the file offset of its record block
  std::size_t offset = 0;  // of its length field
  const std::uint8_t* data = nullptr;  // its bytes while it is being read
  std::size_t size = 0;
  std::uint64_t handle = 0;
  std::uint64_t owner = 0;
  std::uint32_t classIndex = 0;
  bool erased = false;
  std::vector<DxfItem> groups;  // a proxy's DXF groups
  std::vector<DxfItem> commonTexts;  // and the texts it keeps for its common part
  std::vector<DxfItem> xdata;  // and the extended data after them (a record filing its groups alone)
  std::size_t fieldsItem = 0;   // the first item of the object's own fields
  std::size_t fieldsByte = 0;   // and where it starts
  // Why its DXF groups do not read, and where, for a record whose groups
  // do not read (null for any other): it is kept as read from its group
  // count on, and told.
  struct GroupsFault {
    std::wstring why;
    std::wstring at;
  };
  std::unique_ptr<GroupsFault> groupsFault;
  std::size_t groupsItem = 0;  // the group count's item, of a framing read item by item
  std::size_t groupsByte = 0;
};

// Cuts the file into its length-prefixed records.
class Reader {
public:
  explicit Reader(ByteSource& bytes) : m_bytes(bytes) {}

  std::size_t at() const { return m_at; }
  // Goes on from offset (one of a record's start) on.
  void skipTo(std::size_t offset) { m_at = offset; }
  std::size_t left() const { return m_bytes.size() - m_at; }
  // Object records from here on come in record blocks (version 2),
  // `records` of them at most, unpacked within the room of a read whose
  // memory in use at its start is `inUseAtStart`, where one is given.
  void startBlocks(std::uint64_t records = UINT64_MAX, std::optional<std::uint64_t> inUseAtStart = std::nullopt)
  {
    m_blocks = true;
    m_records = records;
    m_inUseAtStart = inUseAtStart;
  }
  // The blocks unpacked are kept once their records are cut, for another
  // reader to cut them again (replay) without unpacking them again.
  void keepBlocks() { m_keep = true; }
  // The records cut again from the blocks another reader kept, in turn,
  // from the first on: none is unpacked again. That reader cuts no more
  // records; it still tells where it stopped (atEnd, here).
  void replay(Reader& kept)
  {
    kept.letGo();
    if (kept.m_block.sound && kept.m_block.room != 0)
      kept.m_kept.push_back(std::move(kept.m_block));
    m_kept = std::move(kept.m_kept);
    kept.m_block = UnpackedBlock();
    m_blocks = m_replay = true;
  }
  // No more blocks are unpacked ahead: the file is free for another reader.
  void letGo() { m_unpacker.reset(); }
  // Whether every byte was taken, and the place of the first one not.
  bool atEnd() const { return left() == 0 && (!m_blocks || m_blockAt == m_blockSize); }
  std::wstring here() const
  {
    return m_blocks && m_blockAt != m_blockSize ? atPlace(m_blockStart, m_blockAt) : atByte(m_at);
  }

  bool uint32(std::uint32_t& v, const wchar_t* what)
  {
    if (left() < 4) {
      fail(Acad::eDwgObjectImproperlyRead, atByte(m_at),
           std::wstring(L"the file ends where ") + what + L" should be");
      return false;
    }
    const std::uint8_t* p = m_bytes.at(m_at, 4);
    if (p == nullptr) {
      fail(Acad::eDwgObjectImproperlyRead, atByte(m_at), m_bytes.why());
      return false;
    }
    v = static_cast<std::uint32_t>(littleEndian(p, 4));
    m_at += 4;
    return true;
  }

  // The next record: its place in the file and its bytes.
  bool record(Record& r, const wchar_t* what)
  {
    if (m_blocks)
      return blockRecord(r, what);
    const std::size_t start = m_at;
    std::uint32_t length = 0;
    if (!uint32(length, what))
      return false;
    if (length > left()) {
      fail(Acad::eDwgObjectImproperlyRead, atByte(start),
           std::wstring(what) + L" of " + std::to_wstring(length) + L" bytes runs past the end of the file (" +
               std::to_wstring(left()) + L" bytes left)");
      return false;
    }
    r.offset = start;
    r.size = length;
    r.data = m_bytes.at(m_at, length);
    if (r.data == nullptr) {
      fail(Acad::eDwgObjectImproperlyRead, atByte(start), m_bytes.why());
      return false;
    }
    m_at += length;
    return true;
  }

private:
  bool blockRecord(Record& r, const wchar_t* what)
  {
    if (m_blockAt == m_blockSize && !nextBlock())
      return false;
    const std::size_t start = m_blockAt;
    const std::size_t left = m_blockSize - start;
    if (left < 4) {
      fail(Acad::eDwgObjectImproperlyRead, atPlace(m_blockStart, start),
           std::wstring(L"the record block ends where ") + what + L" should be");
      return false;
    }
    const auto length = static_cast<std::size_t>(littleEndian(m_block.bytes.get() + start, 4));
    if (length > left - 4) {
      fail(Acad::eDwgObjectImproperlyRead, atPlace(m_blockStart, start),
           std::wstring(what) + L" of " + std::to_wstring(length) + L" bytes runs past the end of its record block (" +
               std::to_wstring(left - 4) + L" bytes left)");
      return false;
    }
    r.block = m_blockStart;
    r.offset = start;
    r.size = length;
    r.data = m_block.bytes.get() + start + 4;
    m_blockAt = start + 4 + length;
    // The next record's first bytes, which the hardware cannot foresee
    // past the bytes of this one left unread, are asked for while this
    // one is read.
    if (m_blockAt < m_blockSize)
      __builtin_prefetch(m_block.bytes.get() + m_blockAt);
    return true;
  }

  // The next record block, unpacked (by the unpacker, ahead of the reads),
  // or the next one kept.
  bool nextBlock()
  {
    if (m_replay) {
      if (m_kept.empty())
        return false;
      m_block = std::move(m_kept.front());
      m_kept.pop_front();
    } else {
      if (!m_unpacker)
        m_unpacker = std::make_unique<BlockUnpacker>(m_bytes, m_at, m_records, m_inUseAtStart);
      if (m_keep && m_block.sound && m_block.room != 0) {
        m_kept.push_back(std::move(m_block));
        m_block = UnpackedBlock();
      }
      m_unpacker->next(m_block);
      if (!m_block.sound) {
        fail(Acad::eDwgObjectImproperlyRead, m_block.place, m_block.fault);
        return false;
      }
      countUnpacked(m_block.size);
    }
    m_at = m_block.next;
    m_blockSize = m_block.size;
    m_blockStart = m_block.start;
    m_blockAt = 0;
    return true;
  }

  ByteSource& m_bytes;
  std::size_t m_at = kPrefix;
  bool m_blocks = false;
  std::uint64_t m_records = 0;  // the most records the blocks hold
  std::optional<std::uint64_t> m_inUseAtStart;  // of the read whose room holds the blocks
  std::unique_ptr<BlockUnpacker> m_unpacker;  // the blocks from the first on
  bool m_keep = false;                // the blocks are kept
  bool m_replay = false;              // they come from those kept
  std::deque<UnpackedBlock> m_kept;   // kept, from the first on
  UnpackedBlock m_block;              // the block at hand
  std::size_t m_blockSize = 0;        // the size of its records
  std::size_t m_blockStart = 0;       // its place in the file
  std::size_t m_blockAt = 0;          // the next record's place in it
};

// The place of the first item a read failed at or of the point refused
// for a coordinate that is not finite, whichever came first (else of the
// item a filer stopped at), counted from the file's start.
std::wstring itemPlace(const Record& record, const FileDwgFiler& f)
{
  const plat::ItemStream& s = f.stream();
  const std::size_t item = f.valueFaultFirst()     ? f.valueFaultItem()
                           : !s.firstError().empty() ? s.firstErrorItem()
                                                     : s.position();
  return atPlace(record.block, record.offset + 4 + s.byteOffset(item));
}

std::wstring itemFault(const FileDwgFiler& f)
{
  if (f.outOfRoom())
    return f.readRoom()->refusal();
  if (f.valueFaultFirst())
    return widen(f.valueFault());
  if (!f.stream().firstError().empty())
    return widen(f.stream().firstError());
  if (!f.itemsLeftFault().empty())
    return widen(f.itemsLeftFault());
  // Its reader, or the reader of a part of it, refused the record without
  // a read failing.
  if (f.statusSetByReader())
    return std::wstring(L"its reader refused it (") + acadErrorStatusText(f.filerStatus()) + L")";
  return std::wstring(L"damaged data");
}

// The kind of item a named value of the header is filed as; none for a name
// this reader does not know.
std::optional<ItemTag> headerValueTag(const std::wstring& n)
{
  static const std::pair<const wchar_t*, ItemTag> kTags[] = {
      {L"TILEMODE", ItemTag::Bool},          {L"INSUNITS", ItemTag::Int16},
      {L"LUPREC", ItemTag::Int16},           {L"LUNITS", ItemTag::Int16},
      {L"AUNITS", ItemTag::Int16},           {L"AUPREC", ItemTag::Int16},
      {L"MEASUREMENT", ItemTag::Int16},      {L"CELWEIGHT", ItemTag::Int16},
      {L"PROXYGRAPHICS", ItemTag::Int16},    {L"CANNOSCALE", ItemTag::String},
      {L"CLAYER", ItemTag::HardPointerId},   {L"CELTYPE", ItemTag::HardPointerId},
      {L"CMATERIAL", ItemTag::HardPointerId}, {L"TEXTSTYLE", ItemTag::HardPointerId},
      {L"DIMSTYLE", ItemTag::HardPointerId}, {L"CECOLOR", ItemTag::UInt32},
      {L"CELTSCALE", ItemTag::Double},       {L"LTSCALE", ItemTag::Double},
      {L"UCSORG", ItemTag::Point3d},         {L"UCSXDIR", ItemTag::Vector3d},
      {L"UCSYDIR", ItemTag::Vector3d},
  };
  for (const auto& [name, tag] : kTags)
    if (n == name)
      return tag;
  return std::nullopt;
}

bool readHeader(AcDbDatabase* db, const Record& record, HeaderValues& h,
                AcDbHandle& handseed, AcDb::AcDbDwgVersion& version, AcDb::MaintenanceReleaseVersion& maintenance)
{
  const std::size_t offset = record.offset;
  FileDwgFiler f(db);
  f.takeFarHandlesAsNone();
  f.stream().reset(record.data, record.size);
  Adesk::UInt16 ver = 0, maint = 0;
  Adesk::Int32 count = 0;
  f.readUInt16(&ver);
  f.readUInt16(&maint);
  // The seed as filed: the seed after the highest handle a record may
  // have is the limit itself, which no record's handle is. One above it is
  // let go, as a DXF reader does: the seed stays above every handle read.
  f.plat::MemoryDwgFiler::readAcDbHandle(&handseed);
  if (handseed.value() > FileDwgFiler::kHandleLimit)
    handseed.setNull();
  f.readInt32(&count);
  if (f.filerStatus() != Acad::eOk) {
    fail(Acad::eDwgObjectImproperlyRead, itemPlace(record, f), L"header: " + itemFault(f));
    return false;
  }
  if (ver > AcDb::kDHL_Max || maint > AcDb::kMReleaseMax) {
    fail(Acad::eDwgObjectImproperlyRead, atByte(offset + 4),
         L"header: drawing version " + std::to_wstring(ver) + L"." + std::to_wstring(maint) + L" is out of range");
    return false;
  }
  version = static_cast<AcDb::AcDbDwgVersion>(ver);
  maintenance = static_cast<AcDb::MaintenanceReleaseVersion>(maint);
  for (Adesk::Int32 i = 0; i < count && f.filerStatus() == Acad::eOk; ++i) {
    AcString name;
    if (f.readString(name) != Acad::eOk)
      break;
    const std::wstring n = name.kwszPtr();
    // A value of another kind than its name's is passed over, as a DXF
    // header value under another group is: the variable keeps its default.
    const std::optional<ItemTag> expected = headerValueTag(n);
    ItemTag tag{};
    if (expected && f.stream().peekTag(tag) && tag != *expected) {
      if (f.seek(1, AcDb::kSeekFromCurrent) != Acad::eOk)
        f.setFilerStatus(Acad::eDwgObjectImproperlyRead);
      continue;
    }
    auto int16 = [&f](std::optional<Adesk::Int16>& target) {
      Adesk::Int16 v = 0;
      if (f.readInt16(&v) == Acad::eOk)
        target = v;
    };
    auto id = [&f](std::optional<AcDbObjectId>& target) {
      AcDbHardPointerId v;
      if (f.readHardPointerId(&v) == Acad::eOk)
        target = v;
    };
    if (n == L"TILEMODE") {
      bool v = false;
      if (f.readBool(&v) == Acad::eOk)
        h.tilemode = v;
    } else if (n == L"INSUNITS") int16(h.insunits);
    else if (n == L"LUPREC") int16(h.luprec);
    else if (n == L"LUNITS") int16(h.lunits);
    else if (n == L"AUNITS") int16(h.aunits);
    else if (n == L"AUPREC") int16(h.auprec);
    else if (n == L"MEASUREMENT") int16(h.measurement);
    else if (n == L"CELWEIGHT") int16(h.celweight);
    else if (n == L"PROXYGRAPHICS") int16(h.proxygraphics);
    else if (n == L"CANNOSCALE") {
      AcString v;
      if (f.readString(v) == Acad::eOk)
        h.cannoscale = std::wstring(v.kwszPtr());
    } else if (n == L"CLAYER") id(h.clayer);
    else if (n == L"CELTYPE") id(h.celtype);
    else if (n == L"CMATERIAL") id(h.cmaterial);
    else if (n == L"TEXTSTYLE") id(h.textstyle);
    else if (n == L"DIMSTYLE") id(h.dimstyle);
    else if (n == L"CECOLOR") {
      Adesk::UInt32 v = 0;
      if (f.readUInt32(&v) == Acad::eOk && plat::isPackedColor(v)) {
        AcCmColor color;
        color.setColor(v);
        h.cecolor = color;
      }
    } else if (n == L"CELTSCALE" || n == L"LTSCALE") {
      double v = 0.0;
      if (f.readDouble(&v) == Acad::eOk)
        (n == L"LTSCALE" ? h.ltscale : h.celtscale) = v;
    } else if (n == L"UCSORG") {
      // The header holds no object: its values are taken as the DXF header
      // takes them, whatever they hold.
      AcGePoint3d v;
      if (f.MemoryDwgFiler::readPoint3d(&v) == Acad::eOk)
        h.ucsorg = v;
    } else if (n == L"UCSXDIR" || n == L"UCSYDIR") {
      AcGeVector3d v;
      if (f.MemoryDwgFiler::readVector3d(&v) == Acad::eOk)
        (n == L"UCSXDIR" ? h.ucsxdir : h.ucsydir) = v;
    } else if (f.seek(1, AcDb::kSeekFromCurrent) != Acad::eOk) {  // a value of a later version
      f.setFilerStatus(Acad::eDwgObjectImproperlyRead);
    }
  }
  if (f.filerStatus() != Acad::eOk) {
    fail(Acad::eDwgObjectImproperlyRead, itemPlace(record, f), L"header: " + itemFault(f));
    return false;
  }
  return true;
}

bool readClasses(AcDbDatabase* db, const Record& record, std::vector<ClassEntry>& classes)
{
  const std::size_t offset = record.offset;
  FileDwgFiler f(db);
  f.stream().reset(record.data, record.size);
  Adesk::Int32 count = 0;
  f.readInt32(&count);
  // Seven items per class: a count beyond the items is damage.
  if (f.filerStatus() == Acad::eOk && (count < 0 || static_cast<std::size_t>(count) > f.stream().itemCount() / 7)) {
    fail(Acad::eDwgObjectImproperlyRead, atByte(offset + 4),
         L"class table: count " + std::to_wstring(count) + L" does not match its items");
    return false;
  }
  for (Adesk::Int32 i = 0; i < count && f.filerStatus() == Acad::eOk; ++i) {
    ClassEntry c;
    AcString className, dxfName, appName;
    Adesk::Int32 flags = 0, instances = 0;
    bool entity = false, wasProxy = false;
    f.readString(className);
    f.readString(dxfName);
    f.readString(appName);
    f.readInt32(&flags);
    f.readInt32(&instances);
    f.readBool(&entity);
    f.readBool(&wasProxy);
    c.className = className.kwszPtr();
    c.dxfName = dxfName.kwszPtr();
    c.appName = appName.kwszPtr();
    c.proxyFlags = flags;
    c.instances = instances;
    c.entity = entity;
    c.wasProxy = wasProxy;
    if (f.filerStatus() == Acad::eOk && db != nullptr) {
      const std::wstring wrong = unloadedStandardClass(c);
      if (!wrong.empty())
        fail(Acad::eDwgObjectImproperlyRead, atByte(offset + 4 + f.stream().byteOffset(f.stream().position() - 7)),
             L"class table: " + wrong);
      // An entry without a class name is of the class of its DXF name, as a
      // DXF reading takes a record that no CLASS names: its records are read
      // by it, and a proxy of one refused names it.
      else if (c.className.empty())
        if (const AcRxClass* named = loadedClassOfDxfName(c.dxfName, c.entity))
          c.className = named->name();
    }
    classes.push_back(std::move(c));
  }
  if (f.filerStatus() != Acad::eOk) {
    fail(Acad::eDwgObjectImproperlyRead, itemPlace(record, f), L"class table: " + itemFault(f));
    return false;
  }
  return true;
}

// Handle, owner, class, erase flag and kept DXF groups of a record, read
// through f (one filer serves every record).
// The framing as objects mostly have it: handle, owner, class, erase flag
// and no DXF groups, in items of those kinds, read straight from the bytes.
// False for any other framing, which the filer reads (and reports).
bool quickFraming(Record& r)
{
  constexpr std::size_t kBytes = 9 + 9 + 5 + 2 + 5;
  if (r.size < kBytes)
    return false;
  const std::uint8_t* p = r.data;
  const auto tag = [p](std::size_t at, ItemTag t) { return p[at] == static_cast<std::uint8_t>(t); };
  if (!tag(0, ItemTag::Handle) || !tag(9, ItemTag::Handle) || !tag(18, ItemTag::UInt32) || !tag(23, ItemTag::Bool) ||
      !tag(25, ItemTag::Int32))
    return false;
  const auto load = [p](std::size_t at, int width) { return littleEndian(p + at, width); };
  if (load(26, 4) != 0)
    return false;  // groups follow
  r.handle = load(1, 8);
  r.owner = load(10, 8);
  r.classIndex = static_cast<std::uint32_t>(load(19, 4));
  r.erased = p[24] != 0;
  r.fieldsItem = 5;
  r.fieldsByte = kBytes;
  return true;
}

// Notes why a record's DXF groups are refused, at the item read last.
bool groupsRefused(Record& r, const FileDwgFiler& f, const std::wstring& why)
{
  r.groupsFault = std::make_unique<Record::GroupsFault>(
      Record::GroupsFault{L"its DXF groups do not read: " + why, itemPlace(r, f)});
  return false;
}

// The DXF groups of a framing whose handle, owner, class and erase flag
// were read; false (the fault noted in r) where they do not read.
bool readFramingGroups(FileDwgFiler& f, Record& r);

// Any framing, read through the filer. One whose DXF groups do not read
// is kept as read: its items from the group count on are the object's,
// which no module's reader takes (the fault is noted in r).
[[gnu::noinline]] bool readFramingItems(FileDwgFiler& f, Record& r)
{
  f.resetFilerStatus();
  f.stream().reset(r.data, r.size);
  AcDbHandle handle, owner;
  Adesk::UInt32 cls = 0;
  f.readAcDbHandle(&handle);
  f.readAcDbHandle(&owner);
  f.readUInt32(&cls);
  f.readBool(&r.erased);
  if (f.filerStatus() != Acad::eOk) {
    fail(Acad::eDwgObjectImproperlyRead, itemPlace(r, f), L"object record: " + itemFault(f));
    return false;
  }
  r.handle = handle.value();
  r.owner = owner.value();
  r.classIndex = cls;
  r.groupsItem = f.stream().position();
  r.groupsByte = f.stream().byteOffset(r.groupsItem);
  if (readFramingGroups(f, r)) {
    r.fieldsItem = f.stream().position();
    r.fieldsByte = f.stream().byteOffset(r.fieldsItem);
    return true;
  }
  if (!r.groupsFault)
    groupsRefused(r, f, itemFault(f));
  r.groups.clear();
  r.commonTexts.clear();
  r.xdata.clear();
  r.fieldsItem = r.groupsItem;
  r.fieldsByte = r.groupsByte;
  return true;
}

bool readFramingGroups(FileDwgFiler& f, Record& r)
{
  Adesk::Int32 groups = 0;
  f.readInt32(&groups);
  for (Adesk::Int32 i = 0; i < groups && f.filerStatus() == Acad::eOk; ++i) {
    Adesk::Int16 code = 0;
    // A text kept for a group of the common part.
    ItemTag textTag;
    if (f.readInt16(&code) == Acad::eOk && (code & kCommonTextCode) != 0 && knownCode(code & ~kCommonTextCode) &&
        dxfValueType(code & ~kCommonTextCode) != DxfValueType::String && f.stream().peekTag(textTag) &&
        textTag == ItemTag::String) {
      std::wstring text;
      if (f.stream().getString(text) != plat::ItemError::None) f.setFilerStatus(Acad::eDwgObjectImproperlyRead);
      // One that is a value of its code's kind was kept beside the texts
      // as read: it is that value again.
      const int textCode = code & ~kCommonTextCode;
      if (keptTextReadsAsItsKind(textCode, toUtf8(text)))
        r.commonTexts.push_back(makeDxfItem(textCode, DxfValue::ofString(std::move(text))));
      else
        r.commonTexts.push_back(DxfItem{static_cast<std::int16_t>(textCode), DxfValue::ofString(std::move(text))});
      continue;
    }
    if (f.filerStatus() == Acad::eOk && !knownCode(code)) {
      return groupsRefused(r, f, L"group code " + std::to_wstring(code) + L" is not one of DXF");
    }
    // Kept as a DXF record holds them: no group that starts a record or a
    // comment. The extended data comes last, from its first application
    // name on, as a DXF record holds it after its groups.
    if (f.filerStatus() == Acad::eOk && (code == 0 || code == 999)) {
      return groupsRefused(r, f,
                           L"group code " + std::to_wstring(code) + L" cannot stand among a record's DXF groups");
    }
    const bool extended = !r.xdata.empty() || code == AcDb::kDxfRegAppName;
    DxfValue value;
    // A text item under a code of numbers, points, bytes or ids: the value
    // a DXF reading kept as its text, kept so again (never in extended
    // data, which holds values alone).
    ItemTag next;
    const bool keptText =
        dxfValueType(code) != DxfValueType::String && f.stream().peekTag(next) && next == ItemTag::String;
    switch (keptText ? DxfValueType::String : dxfValueType(code)) {
    case DxfValueType::String: {
      // The whole text, a NUL in it included, as it was written.
      std::wstring text;
      if (f.stream().getString(text) != plat::ItemError::None) f.setFilerStatus(Acad::eDwgObjectImproperlyRead);
      value = DxfValue::ofString(std::move(text));
      break;
    }
    case DxfValueType::Point: {
      // A point read with x and y only is kept as a 2D item.
      ItemTag tag;
      if (f.stream().peekTag(tag) && tag == ItemTag::Point2d) {
        AcGePoint2d p;
        f.MemoryDwgFiler::readPoint2d(&p);
        value = DxfValue::ofPoint(p.x, p.y, 0.0, 2);
      } else {
        AcGePoint3d p;
        f.MemoryDwgFiler::readPoint3d(&p);
        value = DxfValue::ofPoint(p.x, p.y, p.z, 3);
      }
      // A coordinate that is not finite is kept as the DXF reader keeps it:
      // the point's coordinates as their texts, each under its code, which
      // no module reads.
      const int dimension = value.dimension;
      const bool finite =
          std::all_of(value.coords, value.coords + dimension, [](double c) { return std::isfinite(c); });
      if (!finite && !extended) {
        for (int k = 0; k < dimension; ++k)
          r.groups.push_back(DxfItem{static_cast<std::int16_t>(code + 10 * k),
                                     DxfValue::ofString(fromUtf8(dxfRealText(value.coords[k])))});
        continue;
      }
      break;
    }
    case DxfValueType::Real: {
      double d = 0.0;
      f.readDouble(&d);
      value = DxfValue::ofReal(d);
      break;
    }
    case DxfValueType::Int8:
    case DxfValueType::Int16: {
      Adesk::Int16 n = 0;
      f.readInt16(&n);
      // An 8-bit group takes what DXF text of it reads back as.
      if (dxfValueType(code) == DxfValueType::Int8) {
        if (n < -128 || n > 255) {
          return groupsRefused(r, f,
                               L"group " + std::to_wstring(code) + L" holds " + std::to_wstring(n) +
                                   L", out of its 8-bit range");
        }
        n = static_cast<std::int8_t>(static_cast<std::uint8_t>(n));
      }
      value = DxfValue::ofInteger(dxfValueType(code), n);
      break;
    }
    case DxfValueType::Int32:
    case DxfValueType::Bool: {
      Adesk::Int32 n = 0;
      f.readInt32(&n);
      value = DxfValue::ofInteger(dxfValueType(code), n);
      break;
    }
    case DxfValueType::Int64: {
      Adesk::Int64 n = 0;
      f.readInt64(&n);
      value = DxfValue::ofInteger(DxfValueType::Int64, n);
      break;
    }
    case DxfValueType::Binary: {
      // The item's own count: at most what a DXF chunk holds.
      ItemTag tag;
      std::size_t size = 0;
      const plat::ItemStream& s = f.stream();
      if (!s.peekTag(tag) || tag != ItemTag::Bytes || !s.peekCount(size))
        size = 0;
      std::vector<std::uint8_t> bytes(std::min<std::size_t>(size, 32767));
      f.readBytes(bytes.data(), bytes.size());
      value = DxfValue::ofBinary(std::move(bytes));
      break;
    }
    case DxfValueType::ObjectId: {
      AcDbSoftPointerId id;
      f.readSoftPointerId(&id);
      value = DxfValue::ofId(id);
      break;
    }
    }
    (extended ? r.xdata : r.groups).push_back(DxfItem{code, std::move(value)});
  }
  return f.filerStatus() == Acad::eOk;
}

bool readFraming(FileDwgFiler& f, Record& r)
{
  return quickFraming(r) || readFramingItems(f, r);
}

// Extended data among a record's groups is that of a record that files
// its groups alone (kept whole as them, or of none), which files nothing
// else; a record that files what every object files holds its extended
// data there. Gives it to the object, or, where no object could hold it (a
// brace that is none, a code extended data does not have, a value kept as
// its text), keeps it among the groups as read (amongGroups), as a DXF
// reading keeps such a record; the fault, or null.
const wchar_t* extendedDataFault(AcDbObject* object, const Record& r, AcDbDatabase* db, bool& amongGroups)
{
  if (!object->isAProxy() || !filesGroupsAlone(object))
    return L"group code 1001 cannot stand among the DXF groups of a record that files what every object files";
  amongGroups = !takeExtendedData(object, r.xdata, db);
  return nullptr;
}

// The DXF groups, the texts and the extended data of a record a DXF
// reading kept, given to the proxy that keeps it; read: whether its items
// read. The fault that refuses the record, or null.
// Items beside the groups (a group count below the groups there, a common
// part that does not read) are what no DXF copy could keep: the proxy takes
// no groups, and asItems says that the record is to be kept as read from
// its group count on.
[[gnu::noinline]] const wchar_t* keptGroupsFault(AcDbObject* object, const Record& r, AcDbDatabase* db,
                                                 AcRxClass* loaded, bool read, bool& asItems)
{
  bool xdataAmongGroups = false;
  const wchar_t* xdataFault = read && !r.xdata.empty() ? extendedDataFault(object, r, db, xdataAmongGroups) : nullptr;
  if (r.groups.empty() && r.commonTexts.empty() && !xdataAmongGroups)
    return xdataFault;
  if (std::vector<DxfItem>* kept = proxyGroups(object)) {
    *kept = r.groups;
    if (xdataAmongGroups)
      kept->insert(kept->end(), r.xdata.begin(), r.xdata.end());
    *proxyCommonTexts(object) = r.commonTexts;
    if (read && proxyHoldsOwnItems(object)) {
      kept->clear();
      proxyCommonTexts(object)->clear();
      asItems = true;
      return L"its DXF groups are not all its record holds after what every object files";
    }
    plat::takeProxyLinks(object);
    // Its ownership groups are its claims, as a DXF record's are: those
    // of the class it was read as.
    plat::noteGroupClaims(object->objectId(), loaded != nullptr ? loaded : object->isA(), kept->data(),
                          kept->data() + kept->size());
  }
  return xdataFault;
}

// loaded: the loaded class of entry, or null.
// f: the filer of the objects' fields, kept from one object to the next.
// names: the table records' names taken so far, for a record of a table's
// part (null for any other). held: whether a table record was read with the
// table part, not after it; ownerSeen: whether its owner's record came
// before it.
void readObject(FileDwgFiler& f, AcDbDatabase* db, const Record& r, const ClassEntry& entry, AcRxClass* loaded,
                AcDb::AcDbDwgVersion version, AcDb::MaintenanceReleaseVersion maintenance, TableRecordNames* names,
                bool held, bool ownerSeen, bool erased)
{
  // The name of the object in messages, made only for one.
  const auto what = [&r, &entry] { return L"object " + hexOf(r.handle) + L" (" + entry.className + L")"; };
  AcDbObject* object = nullptr;
  Acad::ErrorStatus es = createForReading(db, loaded, entry, AcDbHandle(r.handle), object);
  if (es != Acad::eOk) {
    fail(Acad::eDwgObjectImproperlyRead, atPlace(r.block, r.offset), what() + L" cannot be made: " + acadErrorStatusText(es));
    return;
  }
  plat::setOwnerWhileReading(object, f.idOf(r.owner));
  plat::setErasedWhileReading(object, erased);

  auto readFields = [&]() {
    f.resetFilerStatus();
    f.stream().reset(r.data, r.size);
    f.stream().resume(r.fieldsItem, r.fieldsByte);
    return f.readFieldsOf(object);
  };
  // Why a record's DXF groups were refused after they were read, where the
  // module's reader took them.
  std::wstring groupsFault;
  // A proxy read from DXF kept its own fields as DXF groups only, after what
  // every object (and entity) files. With its class loaded the object reads
  // that base part from the items, then its fields from the groups as a DXF
  // file hands them over.
  auto readFieldsFromGroups = [&]() {
    // Groups ending in a binary record section without the bytes it counts
    // are kept as they stand, as the DXF reader keeps them, whatever a
    // module's reader would make of them.
    const auto marker = std::find_if(r.groups.rbegin(), r.groups.rend(), [](const DxfItem& item) {
      return item.code == AcDb::kDxfSubclass && item.value.type == DxfValueType::String &&
             item.value.string == kBinaryRecordMarker;
    });
    const DxfItem* const end = r.groups.data() + r.groups.size();
    const DxfItem* const section = marker != r.groups.rend() ? &*marker + 1 : end;
    // The marker and the class alone name the class of a record its groups
    // hold.
    const bool classOnly = section != end && section->code == 1 &&
                           (section + 1 == end || section[1].code == AcDb::kDxfRegAppName);
    if (marker != r.groups.rend() && !classOnly) {
      std::optional<std::wstring> className;
      std::vector<std::uint8_t> bytes;
      if (!binarySectionBytes(section, end, className, bytes)) {
        groupsFault = L"its binary record does not have the bytes it counts";
        return Acad::eDwgObjectImproperlyRead;
      }
    }
    f.resetFilerStatus();
    f.stream().reset(r.data, r.size);
    f.stream().resume(r.fieldsItem, r.fieldsByte);
    AcDbEntity* entity = AcDbEntity::cast(object);
    Acad::ErrorStatus result = entity != nullptr ? entity->AcDbEntity::dwgInFields(&f) : object->AcDbObject::dwgInFields(&f);
    if (result == Acad::eOk)
      result = f.filerStatus();
    if (result != Acad::eOk)
      return result;
    plat::MemoryDxfFiler base(AcDb::kFileFiler, db);
    result = entity != nullptr ? entity->AcDbEntity::dxfOutFields(&base) : object->AcDbObject::dxfOutFields(&base);
    if (result != Acad::eOk)
      return result;
    std::vector<DxfItem> items = base.items();
    items.insert(items.end(), r.groups.begin(), r.groups.end());
    plat::MemoryDxfFiler in(AcDb::kFileFiler, db);
    in.setDwgVersion(version, maintenance);
    in.setItems(std::move(items));
    // As a DXF file hands them over, under the same rules (no group left
    // after a module's last field).
    result = object->dxfIn(&in);
    if (result == Acad::eOk)
      result = in.filerStatus();
    // An owner group naming another owner than the first refuses the
    // record, as the DXF reader refuses it.
    if (result == Acad::eOk && !(groupsFault = secondOwnerFault(object, r.owner)).empty())
      result = Acad::eDwgObjectImproperlyRead;
    return result;
  };
  std::wstring thrown;
  // Groups holding a value kept as its text are read by no module: the
  // record is kept as it is, as the DXF reader keeps it.
  // The fault told is the first value that is no real, as the DXF reader
  // finds it among a point's coordinates, else the first coordinate that is
  // not finite, else the first kept.
  const std::vector<DxfItem>& keptIn = !r.commonTexts.empty() ? r.commonTexts : r.groups;
  const auto keptReal = [](const DxfItem& item, bool& finite) {
    double v = 0.0;
    const DxfValueType type = dxfValueType(item.code);
    const bool real = (type == DxfValueType::Point || type == DxfValueType::Real) &&
                      dxfParseReal(toUtf8(item.value.string), v);
    finite = std::isfinite(v);
    return real;
  };
  auto kept = std::find_if(keptIn.begin(), keptIn.end(), [&](const DxfItem& item) {
    bool finite = true;
    return MemoryDxfFiler::keptAsText(item) && !keptReal(item, finite);
  });
  if (kept == keptIn.end())
    kept = std::find_if(keptIn.begin(), keptIn.end(), [&](const DxfItem& item) {
      bool finite = true;
      return MemoryDxfFiler::keptAsText(item) && keptReal(item, finite) && !finite;
    });
  if (kept == keptIn.end())
    kept = std::find_if(keptIn.begin(), keptIn.end(), MemoryDxfFiler::keptAsText);
  if (r.groupsFault && !object->isAProxy()) {
    // A record whose DXF groups do not read is refused, whatever its
    // module's reader makes of the items from its group count on. The
    // reader is asked all the same: they are what every copy of the record
    // holds, and its module answers its refusal (a damaged level mark goes
    // to its layer) as at the copies' reading.
    callFiling(readFields, thrown);
    es = Acad::eDwgObjectImproperlyRead;
    thrown = r.groupsFault->why;
  } else if (kept != keptIn.end() && !object->isAProxy()) {
    f.resetFilerStatus();
    f.stream().reset(r.data, r.size);
    f.stream().resume(r.fieldsItem, r.fieldsByte);
    es = Acad::eDwgObjectImproperlyRead;
    thrown = keptTextFault(kept->code, toUtf8(kept->value.string));
  } else {
    es = callFiling([&] { return !r.groups.empty() && !object->isAProxy() ? readFieldsFromGroups() : readFields(); },
                    thrown);
    if (thrown.empty() && !groupsFault.empty())
      thrown = groupsFault;
  }
  // A table record whose name its table has taken, or that has none, or
  // one that no table of its kind holds (read after the tables, or with
  // them where the table of its kind or its owner came before it), is kept
  // as read in no table.
  if (es == Acad::eOk && names != nullptr && !object->isAProxy() && names->refuses(object, thrown, held, ownerSeen))
    es = Acad::eDwgObjectImproperlyRead;
  // Why the module's reader refused the record, and where: empty for a
  // record refused as newer whose items read (a proxy as for a class not
  // loaded).
  std::wstring refusal, refusedAt;
  if (es != Acad::eOk && !object->isAProxy()) {
    // Refused (eMakeMeProxy), failed, thrown or beyond the room: a proxy
    // keeps the record as it is, erased as the record says, and the
    // drawing is read on. A record refused as newer whose items would not
    // read is refused all the same.
    if (es != Acad::eMakeMeProxy || !FileDwgFiler::refusedAsNewer(f.filerStatus())) {
      refusedAt = r.groupsFault ? r.groupsFault->at : itemPlace(r, f);
      refusal = !thrown.empty()                ? thrown
                : f.filerStatus() != Acad::eOk ? itemFault(f)
                                               : std::wstring(acadErrorStatusText(es));
    }
    if (replaceByProxy(object, entry) == Acad::eOk) {
      // What the refused object made beyond the room is gone: the proxy
      // reads its record within the same room, not beside it.
      if (f.outOfRoom())
        plat::ReadRoom::giveBack();
      // The record's owner, whatever the refused reader made of it.
      plat::setOwnerWhileReading(object, f.idOf(r.owner));
      plat::setErasedWhileReading(object, erased);
      es = readFields();
    }
    // A record that no proxy can hold either is damaged.
    if (!refusal.empty() && (es != Acad::eOk || !object->isAProxy())) {
      fail(Acad::eDwgObjectImproperlyRead, refusedAt, what() + L": " + refusal);
      plat::endRecordWork(db, false);
      plat::endReading(object);
      return;
    }
  }
  // A proxy from the first (of a class not loaded) is told as one refused.
  else if (es == Acad::eOk && r.groupsFault) {
    refusal = r.groupsFault->why;
    refusedAt = r.groupsFault->at;
  }
  // Rare: only a record a DXF reading kept has groups.
  if (!r.groups.empty() || !r.commonTexts.empty() || !r.xdata.empty()) {
    bool asItems = false;
    const wchar_t* fault = keptGroupsFault(object, r, db, loaded, es == Acad::eOk, asItems);
    if (asItems) {
      f.resetFilerStatus();
      f.stream().reset(r.data, r.size);
      f.stream().resume(r.groupsItem, r.groupsByte);
      es = f.readFieldsOf(object);
      refusal = fault;
      refusedAt = atPlace(r.block, r.offset);
    } else if (fault != nullptr) {
      fail(Acad::eDwgObjectImproperlyRead, atPlace(r.block, r.offset), what() + L": " + fault);
      plat::endRecordWork(db, false);
      plat::endReading(object);
      return;
    }
  }
  if (es != Acad::eOk)
    fail(Acad::eDwgObjectImproperlyRead, itemPlace(r, f), what() + L": " + itemFault(f));
  else if (!refusal.empty())
    keepRefused(object, refusedAt, what(), refusal);
  else if (loaded == nullptr && object->isAProxy())
    keepOtherKind(object, entry, entry.entity, atPlace(r.block, r.offset), what());
  // What its reader left for other objects is done only for a record taken
  // as its object.
  plat::endRecordWork(db, es == Acad::eOk && refusal.empty() && !object->isAProxy());
  plat::endReading(object);
}

// Takes the owner of an object read (one of an ownership cycle).
void loseOwner(AcDbDatabase* db, std::uint64_t handle)
{
  AcDbObjectId id;
  AcDbObject* object = nullptr;
  if (db->getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk ||
      acdbOpenObject(object, id, AcDb::kForWrite, true) != Acad::eOk)
    return;
  if (plat::beginReading(object) == Acad::eOk)
    plat::setOwnerWhileReading(object, AcDbObjectId());
  plat::endReading(object);
}

// The place of the record of handle among the first `records` records
// from recordsStart on (empty where none has it), for a message: the
// records are cut again rather than each one's place kept while reading.
std::wstring recordPlace(ByteSource& bytes, std::size_t recordsStart, bool blocks, std::uint32_t records,
                         std::uint64_t handle)
{
  Reader reader(bytes);
  reader.skipTo(recordsStart);
  if (blocks)
    reader.startBlocks();
  for (std::uint32_t i = 0; i < records; ++i) {
    Record r;
    if (!reader.record(r, L"an object record"))
      break;
    // Every framing starts with the record's handle.
    if (r.size >= 9 && r.data[0] == static_cast<std::uint8_t>(ItemTag::Handle) && littleEndian(r.data + 1, 8) == handle)
      return atPlace(r.block, r.offset);
  }
  return std::wstring();
}

// The format version of a sound prefix, else 0 (and the fault).
std::uint32_t checkPrefix(ByteSource& bytes)
{
  const std::uint8_t* prefix = bytes.size() >= kPrefix ? bytes.at(0, kPrefix) : nullptr;
  if (prefix == nullptr || std::memcmp(prefix, kBinaryDrawingMagic, sizeof kBinaryDrawingMagic) != 0) {
    fail(Acad::eDwgObjectImproperlyRead, atByte(0), L"not a binary drawing file");
    return 0;
  }
  const auto format = static_cast<std::uint32_t>(littleEndian(prefix + sizeof kBinaryDrawingMagic, 4));
  if (format == 0 || format > kBinaryDrawingFormatVersion) {
    fail(Acad::eDwgObjectImproperlyRead, atByte(sizeof kBinaryDrawingMagic),
         L"format version " + std::to_wstring(format) + L" is not one this program reads (up to " +
             std::to_wstring(kBinaryDrawingFormatVersion) + L")");
    return 0;
  }
  return format;
}

// The object records of a file, checked and read one by one: the handles
// taken, the owner and the place of each object read.
class ObjectReader {
public:
  ObjectReader(AcDbDatabase* db, const std::vector<ClassEntry>& classes, std::size_t expected,
               AcDb::AcDbDwgVersion version, AcDb::MaintenanceReleaseVersion maintenance)
      : m_db(db), m_classes(classes), m_loaded(classes.size()), m_tablePart(classes.size()), m_filer(db),
        m_version(version), m_maintenance(maintenance), m_expected(expected)
  {
    // The loaded class of each entry of the class table, found once.
    for (std::size_t c = 0; c < classes.size(); ++c) {
      m_loaded[c] = loadedClass(classes[c].className);
      // A record of an entity's class among the objects, or the reverse,
      // stays a proxy of its kind, as the DXF reader keeps it.
      if (m_loaded[c] != nullptr && m_loaded[c]->isDerivedFrom(AcDbEntity::desc()) != classes[c].entity)
        m_loaded[c] = nullptr;
      m_tablePart[c] = m_loaded[c] != nullptr && (m_loaded[c]->isDerivedFrom(AcDbSymbolTable::desc()) ||
                                                  m_loaded[c]->isDerivedFrom(AcDbSymbolTableRecord::desc()));
    }
    m_filer.setDwgVersion(version, maintenance);
    m_owners.reserve(expected);
  }

  // What the objects' readers make stays within `room`, which grows with
  // the records unpacked from a file of `fileBytes`.
  void keepWithin(plat::ReadRoom& room, std::uint64_t fileBytes)
  {
    m_room = &room;
    m_fileBytes = fileBytes;
    m_filer.setReadRoom(&room);
  }

  // Reads the framing of a record; false (reported) where it is damaged.
  bool frame(Record& r) { return readFraming(m_filer, r); }

  // Whether a framed record can be read: its handle in range and not taken
  // before, its class in the class table. False (reported) otherwise; the
  // handle is taken.
  bool admit(const Record& r)
  {
    const auto what = [&r] { return L"object " + hexOf(r.handle); };
    if (r.handle == 0 || r.handle >= FileDwgFiler::kHandleLimit || r.owner >= FileDwgFiler::kHandleLimit) {
      fail(Acad::eDwgObjectImproperlyRead, atPlace(r.block, r.offset), what() + L": handle out of range");
      return false;
    }
    if (!firstUse(r.handle)) {
      fail(Acad::eDwgObjectImproperlyRead, atPlace(r.block, r.offset), what() + L": the handle is used twice");
      return false;
    }
    if (r.classIndex >= m_classes.size()) {
      fail(Acad::eDwgObjectImproperlyRead, atPlace(r.block, r.offset),
           what() + L": class " + std::to_wstring(r.classIndex) + L" is not in the class table");
      return false;
    }
    return true;
  }

  // Whether an admitted record is a symbol table or a record of one.
  bool inTablePart(const Record& r) const { return m_tablePart[r.classIndex]; }
  // Whether an admitted record is a table record kept as read in no table,
  // as its class entry, a proxy's, tells: read after the records the tables
  // list, it takes no name of theirs.
  bool keptTableRecord(const Record& r) const
  {
    return m_tablePart[r.classIndex] && m_classes[r.classIndex].wasProxy &&
           m_loaded[r.classIndex]->isDerivedFrom(AcDbSymbolTableRecord::desc());
  }
  // The handles of the tables and records read so far.
  const std::vector<std::uint64_t>& tableRecords() const { return m_tableRecords; }
  // The records read from here on come after the tables and their records.
  void tablesRead() { m_tablesRead = true; }
  bool afterTables() const { return m_tablesRead; }

  // Makes and reads the object of an admitted record.
  void read(const Record& r)
  {
    m_owners.emplace_back(r.handle, r.owner);
    if (m_tablePart[r.classIndex])
      m_tableRecords.push_back(r.handle);
    // The room is made anew once more records were unpacked (a block
    // more), not for every record.
    const std::uint64_t unpacked = lastUnpackedBytes();
    if (m_room != nullptr && unpacked != m_roomFor) {
      m_room->setBytes(readRoomBytes(DrawingFormat::Binary, m_fileBytes, unpacked));
      m_roomFor = unpacked;
    }
    const bool tablePart = m_tablePart[r.classIndex];
    readObject(m_filer, m_db, r, m_classes[r.classIndex], m_loaded[r.classIndex], m_version, m_maintenance,
               tablePart ? &m_tableNames : nullptr, !m_tablesRead,
               tablePart && !m_tablesRead && r.owner != 0 && r.owner != r.handle && seen(r.owner),
               r.erased && !takesRootsPlace(r));
  }

  // A drawing's symbol tables are never erased: one whose record says so
  // is read as live, as the drawing's own table rather than one made anew
  // without its records. The ones read so, for their line.
  const std::vector<std::uint64_t>& rootsRevived() const { return m_rootsRevived; }
  // Where no live dictionary names no owner, the named-object dictionary
  // is the erased one that holds the layouts' entry: a drawing's is never
  // erased, and one made anew would lose every entry the file's holds. It
  // is read as live; its handle, else 0.
  std::uint64_t reviveNamedObjects()
  {
    if (m_liveUnowned)
      return 0;
    for (const std::uint64_t handle : m_erasedUnowned) {
      AcDbDictionary* dict = nullptr;
      if (acdbOpenObject(dict, m_filer.idOf(handle), AcDb::kForWrite, true) != Acad::eOk)
        continue;
      const bool holdsLayouts = dict->has(ACDB_LAYOUT_DICTIONARY);
      if (holdsLayouts && plat::beginReading(dict) == Acad::eOk) {
        plat::setErasedWhileReading(dict, false);
        plat::endReading(dict);
        return handle;
      }
      dict->close();
    }
    return 0;
  }

  // Pairs (handle, owner handle) of the objects read, in handle order
  // whatever order the file has them in (two runs in order, as files hold
  // them, are merged).
  std::vector<std::pair<std::uint64_t, std::uint64_t>>& owners()
  {
    const auto second = std::is_sorted_until(m_owners.begin(), m_owners.end());
    if (second == m_owners.end())
      return m_owners;
    if (std::is_sorted(second, m_owners.end()))
      std::inplace_merge(m_owners.begin(), second, m_owners.end());
    else
      std::sort(m_owners.begin(), m_owners.end());
    return m_owners;
  }

private:
  // Whether the record is a symbol table's, a root never read erased. The
  // dictionaries that name no owner are noted: the erased ones, and
  // whether a live one was read.
  bool takesRootsPlace(const Record& r)
  {
    const AcRxClass* cls = m_loaded[r.classIndex];
    if (r.owner != 0 || cls == nullptr)
      return false;
    if (cls->isDerivedFrom(AcDbDictionary::desc())) {
      if (r.erased)
        m_erasedUnowned.push_back(r.handle);
      else
        m_liveUnowned = true;
      return false;
    }
    const bool root = cls->isDerivedFrom(AcDbSymbolTable::desc());
    if (root && r.erased)
      m_rootsRevived.push_back(r.handle);
    return root;
  }

  // The handles seen, in the runs of rising handles the file gave them in
  // (files hold the symbol tables with their records first, then the other
  // objects, each in handle order), each run a sorted list; past the last
  // run kept, in a set. Whether the handle was seen:
  bool seen(std::uint64_t handle) const
  {
    const auto holds = [handle](const std::vector<std::uint64_t>& run) {
      return handle >= run.front() && handle <= run.back() && std::binary_search(run.begin(), run.end(), handle);
    };
    return std::any_of(m_runs.begin(), m_runs.end(), holds) || m_others.count(handle) != 0;
  }
  // and takes one not seen before.
  bool firstUse(std::uint64_t handle)
  {
    if (seen(handle))
      return false;
    ++m_admitted;
    if (!m_runs.empty() && handle > m_runs.back().back()) {
      // A run that grows takes room for the records left at once.
      std::vector<std::uint64_t>& run = m_runs.back();
      if (run.size() == run.capacity() && m_admitted < m_expected)
        run.reserve(run.size() + (m_expected - m_admitted) + 1);
      run.push_back(handle);
    } else if (m_runs.size() < kRunsKept)
      m_runs.emplace_back(1, handle);
    else
      m_others.insert(handle);
    return true;
  }

  static constexpr std::size_t kRunsKept = 8;

  AcDbDatabase* m_db;
  const std::vector<ClassEntry>& m_classes;
  std::vector<AcRxClass*> m_loaded;
  std::vector<bool> m_tablePart;
  std::vector<std::uint64_t> m_tableRecords;
  bool m_tablesRead = false;
  // The filer of the objects' fields, kept from one object to the next.
  FileDwgFiler m_filer;
  TableRecordNames m_tableNames{false, true};
  std::vector<std::uint64_t> m_rootsRevived;
  std::vector<std::uint64_t> m_erasedUnowned;
  bool m_liveUnowned = false;
  AcDb::AcDbDwgVersion m_version;
  AcDb::MaintenanceReleaseVersion m_maintenance;
  std::vector<std::vector<std::uint64_t>> m_runs;
  std::size_t m_expected;  // the records the file can hold
  std::size_t m_admitted = 0;
  std::set<std::uint64_t> m_others;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> m_owners;
  plat::ReadRoom* m_room = nullptr;
  std::uint64_t m_fileBytes = 0;
  std::uint64_t m_roomFor = UINT64_MAX;  // the records' bytes the room was made for
};

}  // namespace

bool readBinaryClasses(ByteSpan span, std::vector<ClassEntry>& classes)
{
  ByteSource bytes(span);
  if (!checkPrefix(bytes))
    return false;
  Reader reader(bytes);
  Record record;
  return reader.record(record, L"the header") && reader.record(record, L"the class table") &&
         readClasses(nullptr, record, classes);
}

Acad::ErrorStatus readBinary(AcDbDatabase* db, ByteSpan span)
{
  ByteSource bytes(span);
  return readBinary(db, bytes);
}

Acad::ErrorStatus readBinary(AcDbDatabase* db, ByteSource& bytes)
{
  const std::uint32_t format = checkPrefix(bytes);
  if (format == 0)
    return callStatus();
  // Counted from before any record block is unpacked.
  const std::uint64_t inUseAtStart = plat::ReadRoom::inUse();
  plat::ReadRoom room(readRoomBytes(DrawingFormat::Binary, bytes.size(), 0));

  Reader reader(bytes);
  Record record;
  HeaderValues header;
  AcDbHandle handseed;
  AcDb::AcDbDwgVersion version = AcDb::kDHL_CURRENT;
  AcDb::MaintenanceReleaseVersion maintenance = AcDb::kMReleaseCurrent;
  if (!reader.record(record, L"the header") || !readHeader(db, record, header, handseed, version, maintenance))
    return callStatus();
  // What the reading makes while the records are read (the standard records
  // a file lacks, once its tables are read) takes handles above the file's
  // seed, not those of records still to come.
  if (handseed > db->handseed())
    db->setHandseed(handseed);
  std::vector<ClassEntry> classes;
  if (!reader.record(record, L"the class table") || !readClasses(db, record, classes))
    return callStatus();

  std::uint32_t count = 0, tableCount = 0;
  const std::size_t countOffset = reader.at();
  if (!reader.uint32(count, L"the object count"))
    return callStatus();
  if (format >= 3) {
    if (!reader.uint32(tableCount, L"the count of table records"))
      return callStatus();
    if (tableCount > count) {
      fail(Acad::eDwgObjectImproperlyRead, atByte(countOffset + 4),
           L"count of table records " + std::to_wstring(tableCount) + L" exceeds the object count " +
               std::to_wstring(count));
      return callStatus();
    }
  }
  const std::size_t recordsStart = reader.at();
  if (format >= 2) {
    reader.startBlocks(count, inUseAtStart);
  } else if (count > reader.left() / 4) {
    fail(Acad::eDwgObjectImproperlyRead, atByte(countOffset),
         L"object count " + std::to_wstring(count) + L" exceeds what the file can hold");
    count = static_cast<std::uint32_t>(reader.left() / 4);
  }

  // Each sound record is read as it comes; a record cut short ends the
  // list. Room for as many records as the bytes left can hold whole: a
  // length field and the items of handle, owner, class, erase flag and
  // group count.
  constexpr std::size_t kSmallestRecord = 4 + 9 + 9 + 5 + 2 + 5;
  // (Records in blocks take less room than their bytes: up to as many as
  // the file has bytes.)
  const std::size_t expected =
      std::min<std::size_t>(count, format >= 2 ? reader.left() : reader.left() / kSmallestRecord);
  std::optional<ObjectReader> reading(std::in_place, db, classes, expected, version, maintenance);
  ObjectReader& objects = *reading;
  objects.keepWithin(room, bytes.size());
  applyUnitsHeader(db, header);
  // The objects' readers find the symbol tables with their records, and
  // the header values, in the drawing: these are read first and set.
  // Records their tables did not list, which joined them.
  std::vector<AcDbObjectId> joined;
  const auto tablesRead = [db, &header, &joined, &objects] {
    if (objects.afterTables())
      return;
    objects.tablesRead();
    plat::bindRootsWhileReading(db);
    joined = joinUnlistedRecords(db, objects.tableRecords());
    applyTableHeader(db, header);
    // The standard linetypes and text style a file lacks are made before
    // the objects, which may look them up, as the DXF reader makes them.
    plat::completeNameTablesWhileReading(db, true);
  };

  std::uint32_t taken = 0;  // records the file gave
  if (format >= 3) {
    // The tables and their records come first.
    for (; taken < count; ++taken) {
      if (taken == tableCount)
        tablesRead();
      Record r;
      if (!reader.record(r, L"an object record"))
        break;
      if (objects.frame(r) && objects.admit(r))
        objects.read(r);
      else if (failed())
        break;  // the file is refused: the records after it are not looked at
    }
    tablesRead();
  } else {
    // Older files hold the records in handle order: the tables and their
    // records are read in a first pass over them, the others in a second.
    // The first checks every record's framing and notes the place in turn
    // and the handle of each sound record it leaves. The second cuts the
    // records again: those of version 1 from the file, those in blocks
    // from the blocks the first unpacked, kept for it (a block is
    // unpacked once).
    struct Left {
      std::uint32_t record;
      std::uint64_t handle;
    };
    std::vector<Left> left;
    left.reserve(expected);
    if (format >= 2)
      reader.keepBlocks();
    for (; taken < count; ++taken) {
      Record r;
      if (!reader.record(r, L"an object record"))
        break;
      const bool sound = objects.frame(r) && objects.admit(r);
      // A record that is not sound refuses the file: the records after it
      // are not looked at.
      if (!sound && failed())
        break;
      const bool table = sound && objects.inTablePart(r) && !objects.keptTableRecord(r);
      if (table)
        objects.read(r);
      else if (sound)
        left.push_back(Left{taken, r.handle});
    }
    tablesRead();
    reader.letGo();
    Reader again(bytes);
    again.skipTo(recordsStart);
    if (format >= 2)
      again.replay(reader);
    std::uint32_t recut = 0;  // records cut again
    for (const Left& next : left) {
      Record r;
      bool found = true;
      for (; recut <= next.record && found; ++recut)
        found = again.record(r, L"an object record");
      if (!found || !objects.frame(r))
        break;
      if (r.handle != next.handle) {
        fail(Acad::eDwgObjectImproperlyRead, atPlace(r.block, r.offset), L"the file changed while it was read");
        break;
      }
      objects.read(r);
    }
  }
  if (taken == count && !reader.atEnd())
    fail(Acad::eDwgObjectImproperlyRead, reader.here(), L"data after the last object");

  // An object that owns itself through its owners loses its owner, told
  // once the drawing is read.
  std::vector<std::pair<std::uint64_t, std::uint64_t>>& owners = objects.owners();
  std::vector<std::pair<std::uint64_t, std::uint64_t>> ownersCut;
  for (std::uint64_t handle : cutOwnershipCycles(owners)) {
    AcDbObjectId id;
    db->getAcDbObjectId(id, false, AcDbHandle(handle));
    ownersCut.emplace_back(handle, plat::ownerOf(id).handle().value());
    loseOwner(db, handle);
  }
  std::vector<std::uint64_t> rootsRevived = objects.rootsRevived();
  if (const std::uint64_t namedObjects = objects.reviveNamedObjects())
    rootsRevived.push_back(namedObjects);
  // The reader's lists (the handles seen, the owners) are let go before
  // the drawing is finished and checked, whose lists then take their room
  // instead of pages of their own.
  reading.reset();

  // What the reading makes from here on (the objects a drawing must have)
  // takes handles above the file's seed: those below it may be the
  // framing records' a block record keeps, which no object is.
  if (handseed > db->handseed())
    db->setHandseed(handseed);
  settleRootEntries(db);
  plat::finishReading(db);
  applyHeader(db, header);
  tellOwnersCut(db, ownersCut);
  tellRecordsJoined(joined);
  tellRootsRevived(db, rootsRevived);
  // Objects that do not fit together: the first is reported at its record.
  const std::vector<StructureFault> faults = structureFaults(db);
  if (!faults.empty() && callStatus() == Acad::eOk) {
    reader.letGo();
    fail(Acad::eDwgObjectImproperlyRead, recordPlace(bytes, recordsStart, format >= 2, taken, faults.front().handle),
         faults.front().message);
  }
  return callStatus();
}

}  // namespace plat::io
