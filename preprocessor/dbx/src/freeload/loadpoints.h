#pragma once
// What the free single, line and area loads share: their load points in
// DWG and DXF with the counts read checked, the heads of the line and area
// loads' records, the flags of their records, grips and transformation of
// their points.
#include "KRV_CFreeLoad.h"
#include "krvdxfitems.h"
#include "marvexon_name.h"

#include "acadstrc.h"
#include "db/dbarrays.h"
#include "ge/gemat3d.h"
#include "ge/gearrays.h"

class AcDbDwgFiler;
class AcDbDxfFiler;

namespace krv {
namespace preproc {

// The status check of a filer call, against the caller's source and line.
void filed(Acad::ErrorStatus status, const char* file, int line);

// A flag filed as a Boolean (DWG) or an integer of the DXF group given.
void readFlag(AcDbDwgFiler* filer, Adesk::Int32& flag, const char* file, int line);
void readFlag(krv::base::DxfItemReader& in, Adesk::Int32& flag, krv::base::DxfGroup group, int line);
// A reserved chunk, filed as one group 310: a record whose next group is
// another is refused.
template <class T>
void readChunk(krv::base::DxfItemReader& in, KRV_CBinaryChunk<T>& chunk, int line)
{
  in.skip(AcDb::kDxfBinaryChunk, line);
  if (!in.failed()) chunk.dxfInFields(&in.item());
}

// The stored count, the list's length and value and point of each entry.
void writePoints(AcDbDwgFiler* filer, Adesk::Int32 storedCount, const KRV_CLoadPntVec& points, const char* file);
void writePoints(AcDbDxfFiler* filer, Adesk::Int32 storedCount, const KRV_CLoadPntVec& points, const char* file);
// Reads what writePoints wrote. A length below zero, or more entries than
// the record holds, fails the read (false, and `points` and `storedCount`
// are left as they were); the DWG reader sets the filer's status
// eDwgObjectImproperlyRead, the DXF reader its DXF error.
bool readPoints(AcDbDwgFiler* filer, Adesk::Int32& storedCount, KRV_CLoadPntVec& points, const char* file);
bool readPoints(krv::base::DxfItemReader& in, Adesk::Int32& storedCount, KRV_CLoadPntVec& points);

// The head of the line and area loads' records after their free-load
// part: the version and the points (in DXF after the subclass marker).
void writeHead(AcDbDwgFiler* filer, Adesk::Int32 version, Adesk::Int32 storedCount, const KRV_CLoadPntVec& points,
               const char* file);
void writeHead(AcDbDxfFiler* filer, const wchar_t* subclass, Adesk::Int32 version, Adesk::Int32 storedCount,
               const KRV_CLoadPntVec& points, const char* file);

// What reading a head leaves: read on with the version read, or return
// `status` at once.
struct RecordHead {
  bool readOn = false;
  Acad::ErrorStatus status = Acad::eOk;
  Adesk::Int32 version = 0;
};
// Reads what writeHead wrote after the free-load part, read with the status
// `base`. A base part or a version newer than `current` refused answers
// eMakeMeProxy (in DXF a negative version too; an older one is warned
// about), a DXF record without the subclass marker
// eBadDxfSequence, points that do not fit the record the filer's status.
RecordHead readHead(AcDbDwgFiler* filer, Acad::ErrorStatus base, Adesk::Int32 current, Adesk::Int32& storedCount,
                    KRV_CLoadPntVec& points, const char* file);
RecordHead readHead(krv::base::DxfItemReader& in, const wchar_t* subclass, Acad::ErrorStatus base,
                    Adesk::Int32 current, Adesk::Int32& storedCount, KRV_CLoadPntVec& points);

// Every value from the second on becomes the first one's.
void spreadFirstValue(KRV_CLoadPntVec& points);
// Moves each indexed point once by the offset; indices outside the list
// move nothing.
void movePoints(KRV_CLoadPntVec& points, const AcDbIntArray& indices, const AcGeVector3d& offset);
void transformPoints(KRV_CLoadPntVec& points, const AcGeMatrix3d& xform);
void appendPoints(const KRV_CLoadPntVec& points, AcGePoint3dArray& to);

}  // namespace preproc
}  // namespace krv
