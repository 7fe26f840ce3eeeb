#include "db/dbidmap.h"

Acad::ErrorStatus AcDbIdMapping::assign(const AcDbIdPair& pair)
{
  if (pair.key().isNull())
    return Acad::eNullObjectId;
  mPairs[pair.key()] = pair;
  return Acad::eOk;
}

bool AcDbIdMapping::compute(AcDbIdPair& pair) const
{
  const auto it = mPairs.find(pair.key());
  if (it == mPairs.end())
    return false;
  pair = it->second;
  return true;
}

bool AcDbIdMapping::change(const AcDbIdPair& pair)
{
  const auto it = mPairs.find(pair.key());
  if (it == mPairs.end())
    return false;
  it->second = pair;
  return true;
}

bool AcDbIdMapping::del(AcDbObjectId key)
{
  return mPairs.erase(key) != 0;
}

Acad::ErrorStatus AcDbIdMapping::destDb(AcDbDatabase*& db) const
{
  db = mDestDb;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbIdMapping::setDestDb(AcDbDatabase* db)
{
  mDestDb = db;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbIdMapping::origDb(AcDbDatabase*& db) const
{
  db = mOrigDb;
  return Acad::eOk;
}

AcDbIdMappingIter* AcDbIdMapping::newIterator() const
{
  return new AcDbIdMappingIter(*this);
}

AcDbIdMappingIter::AcDbIdMappingIter(const AcDbIdMapping& map) : mMap(&map), mPos(map.mPairs.begin()) {}

Acad::ErrorStatus AcDbIdMappingIter::iterateOn(const AcDbIdMapping& map)
{
  mMap = &map;
  mPos = map.mPairs.begin();
  return Acad::eOk;
}

void AcDbIdMappingIter::start()
{
  mPos = mMap->mPairs.begin();
}

bool AcDbIdMappingIter::getMap(AcDbIdPair& pair)
{
  if (done())
    return false;
  pair = mPos->second;
  return true;
}

bool AcDbIdMappingIter::next()
{
  if (done())
    return false;
  ++mPos;
  return !done();
}

bool AcDbIdMappingIter::done()
{
  return mPos == mMap->mPairs.end();
}
