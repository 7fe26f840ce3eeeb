// Proxy graphics of entities (db/dbproxygraphics.h): where they come from
// when an entity is filed, and where those read are kept.
#include "db/dbproxygraphics.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "filer/dxffiler.h"
#include "filer/filerpeek.h"
#include "filer/memorydwgfiler.h"
#include "rx/rxclass.h"

#include <algorithm>

namespace plat::db {

namespace {

ProxyGraphicsMaker gMaker = nullptr;
ProxyGraphicsSave* gInnermost = nullptr;
std::uint64_t gSaves = 0;

std::uint32_t u32At(const std::uint8_t* p)
{
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

bool asksForGraphics(const AcDbEntity* entity)
{
  if (entity == nullptr || entity->isAProxy() || plat::isPlatformClass(entity->isA()))
    return false;
  const AcDbDatabase* db = entity->database();
  return db != nullptr && db->saveproxygraphics() != 0;
}

}  // namespace

void setProxyGraphicsMaker(ProxyGraphicsMaker maker) { gMaker = maker; }

namespace {

// The size of the buffers streams go into: a stream starts a new one where
// the one before has less room left than an eighth of this.
constexpr std::size_t kBufferBytes = std::size_t(1) << 20;

}  // namespace

ProxyGraphicsSave::ProxyGraphicsSave(AcDbDatabase* db, const AcRxObject* filer, AcDb::SaveType type)
    : mSerial(++gSaves), mFiler(filer), mOuter(gInnermost)
{
  gInnermost = this;
  if (gMaker == nullptr || db == nullptr || db->saveproxygraphics() == 0)
    return;
  bool ascending = true;
  for (const AcDbObjectId& id : plat::objectIds(db)) {
    const AcRxClass* cls = id.objectClass();
    if (cls == nullptr || plat::isPlatformClass(cls) || !cls->isDerivedFrom(AcDbEntity::desc()))
      continue;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (asksForGraphics(entity)) {
      ProxyGraphicsBuffer& into = buffer();
      const std::size_t at = into.size();
      gMaker(*entity, type, into);
      if (into.size() > at) {
        const std::uint64_t handle = id.handle().value();
        ascending = ascending && (mMade.empty() || mMade.back().handle < handle);
        mMade.push_back(Made{handle, mBuffers.size() - 1, at, into.size() - at});
      }
    }
    entity->close();
  }
  if (!ascending)
    std::stable_sort(mMade.begin(), mMade.end(), [](const Made& a, const Made& b) { return a.handle < b.handle; });
}

ProxyGraphicsSave::~ProxyGraphicsSave() { gInnermost = mOuter; }

std::uint64_t ProxyGraphicsSave::current() { return gInnermost != nullptr ? gInnermost->mSerial : 0; }

ProxyGraphicsBuffer& ProxyGraphicsSave::buffer()
{
  if (mBuffers.empty() || mBuffers.back().capacity() - mBuffers.back().size() < kBufferBytes / 8) {
    mBuffers.emplace_back();
    mBuffers.back().reserve(kBufferBytes);
  }
  return mBuffers.back();
}

ProxyGraphicsBytes ProxyGraphicsSave::find(std::uint64_t handle) const
{
  const auto found = std::lower_bound(mMade.begin(), mMade.end(), handle,
                                      [](const Made& made, std::uint64_t h) { return made.handle < h; });
  if (found == mMade.end() || found->handle != handle)
    return {};
  return {mBuffers[found->buffer].data() + found->at, found->size};
}

ProxyGraphicsBytes proxyGraphicsToFile(const AcDbEntity* entity, const AcRxObject* filer)
{
  if (entity == nullptr || filer == nullptr)
    return {};
  if (const std::vector<std::uint8_t>* kept = keptProxyGraphics(entity))
    return {kept->data(), kept->size()};
  for (const ProxyGraphicsSave* save = gInnermost; save != nullptr; save = save->mOuter)
    if (save->mFiler == filer)
      return save->find(entity->objectId().handle().value());
  return {};
}

const std::vector<std::uint8_t>* keptProxyGraphics(const AcDbEntity* entity)
{
  const auto* proxy = AcDbProxyEntity::cast(entity);
  if (proxy == nullptr || proxy->proxyData().graphics.empty())
    return nullptr;
  return &proxy->proxyData().graphics;
}

void keepProxyGraphics(AcDbEntity* entity, std::vector<std::uint8_t> graphics)
{
  // Bytes of another shape are no graphics: the binary format cannot tell
  // them from the entity's own first field, so neither reader keeps them.
  if (!isProxyGraphicsStream(graphics.data(), graphics.size()))
    graphics.clear();
  if (auto* proxy = AcDbProxyEntity::cast(entity))
    proxy->proxyData().graphics = std::move(graphics);
}

bool isProxyGraphicsStream(const std::uint8_t* data, std::size_t size)
{
  if (data == nullptr || size < 8 || u32At(data) != size)
    return false;
  const std::uint32_t records = u32At(data + 4);
  // Each record's length is a load the next record waits for, of bytes not
  // looked at before: the lines a little ahead of the walk are asked for
  // meanwhile, so that their loads overlap.
  constexpr std::size_t kLine = 64, kAhead = 8 * kLine;
  std::size_t asked = kLine;
  std::size_t at = 8;
  for (std::uint32_t i = 0; i < records; ++i) {
    for (; asked < size && asked < at + kAhead; asked += kLine)
      __builtin_prefetch(data + asked);
    if (size - at < 8)
      return false;
    const std::uint32_t length = u32At(data + at);
    if (length < 8 || length > size - at)
      return false;
    at += length;
  }
  return at == size;
}

void writeProxyGraphicsGroups(AcDbDxfFiler* filer, const ProxyGraphicsBytes& graphics)
{
  filer->writeInt32(static_cast<AcDb::DxfCode>(92), static_cast<Adesk::Int32>(graphics.size));
  for (std::size_t at = 0; at < graphics.size; at += 127) {
    const std::size_t n = std::min<std::size_t>(127, graphics.size - at);
    ads_binary chunk{static_cast<short>(n), const_cast<char*>(reinterpret_cast<const char*>(graphics.data + at))};
    filer->writeBinaryChunk(static_cast<AcDb::DxfCode>(310), chunk);
  }
}

std::vector<std::uint8_t> readProxyGraphicsItem(AcDbDwgFiler* filer, bool keep)
{
  auto* memory = plat::memoryFilerOf(filer);
  if (memory == nullptr || filer->filerStatus() != Acad::eOk)
    return {};
  const plat::ItemStream& stream = memory->stream();
  plat::ItemTag tag;
  std::size_t count = 0;
  if (!stream.peekTag(tag) || tag != plat::ItemTag::Bytes || !stream.peekCount(count))
    return {};
  const std::size_t payload = stream.byteOffset(stream.position()) + 1 + 4;  // the tag, the count
  if (payload > stream.size() || stream.size() - payload < count)
    return {};
  // The fields after the graphics are read next, past bytes the check
  // below does not look at: they are asked for while it walks.
  if (stream.size() - payload > count)
    __builtin_prefetch(stream.data() + payload + count);
  if (!isProxyGraphicsStream(stream.data() + payload, count))
    return {};
  if (!keep) {
    // The item was found sound: passed over without a copy.
    filer->seek(1, AcDb::kSeekFromCurrent);
    return {};
  }
  std::vector<std::uint8_t> graphics(count);
  if (filer->readBytes(graphics.data(), count) != Acad::eOk)
    return {};
  return graphics;
}

}  // namespace plat::db
