#pragma once
// Application data of the default grips of entities: a key per entity and
// grip, so that grips of different entities never share one.
class AcDbEntity;

namespace plat::db::gripkeys {

// The key of grip `index` of `entity`, one of `count` grips; the same key
// for the same grip as long as the entity keeps at most as many grips.
void* key(const AcDbEntity* entity, int index, int count);
// The grip index that `key` stands for on `entity`; -1 when it is not a key
// of that entity. The key is compared, never read.
int indexOf(const AcDbEntity* entity, const void* key);
// The entity goes: its keys go with it.
void drop(const AcDbEntity* entity);

}  // namespace plat::db::gripkeys
