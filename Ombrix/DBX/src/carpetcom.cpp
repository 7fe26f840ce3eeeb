// The carpet's automation object: its interface table, the refused creation
// through the binding, the carpet property and the reinforcement queries.
#include "carpetcom.h"

#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_FEA_ExportInterface.h"
#include "SmartAssert.h"
#include "krv_basecheck.h"

#include "ax/axdb.h"
#include "db/dbopen.h"

#include <vector>

namespace {

// Answers automation calls for the carpet whose object id is bound to this object. Methods that
// read the carpet lock its document and open it for reading only within the call. The
// reinforcement queries take two steps: PrepareReinforcement or PrepareReinforcementEx has the
// carpet export a receiver into m_reinforcement, and GetReinforcementAtPoint then asks that
// receiver without opening the carpet. This object owns the receiver and deletes it on the next
// preparation or on its own destruction. Method bodies run inside guardCom.
constexpr const char* kSrc = "Ombrix/DBX/src/CarpetCOM";
// Diameters below this count as none; the display takes 28 mm for them.
constexpr double kNoDiameter = 2.220446049250313e-10;
constexpr double kDiameterForNone = 28.0;

// Separate flags, so a report from one method does not use up the report of another.
bool g_reportedAutomaticLaying = false;
bool g_reportedPrepare = false;
bool g_reportedQuery = false;

// Runs a method body; an exception is reported once per flag and answered
// with E_FAIL.
template <class Body>
HRESULT guardCom(bool& reported, Body&& body)
{
  try {
    return body();
  } catch (...) {
    // Callers of a COM method expect a status and cannot take a C++ exception, so everything
    // thrown ends here.
    krv::base::reportCriticalError(reported);
    return E_FAIL;
  }
}

// The line is handed in by the caller, so the report points at the failed call and not at this
// helper.
void raise(const char* expression, int line)
{
  KRV_REPORT_AT(expression, kSrc, line);
}

void clearOutput(VARIANT* out, const char* expression, int line)
{
  // Frees what the variant held and leaves it empty, so the caller must pass initialised variants.
  // A failure is reported here but not returned.
  if (VariantClear(out) != S_OK) raise(expression, line);
}

void clearOutputs(VARIANT* as, VARIANT* directions, VARIANT* maxDiameters)
{
  clearOutput(as, "VariantClear(as) == S_OK", __LINE__);
  clearOutput(directions, "VariantClear(directions) == S_OK", __LINE__);
  clearOutput(maxDiameters, "VariantClear(maxDiameters) == S_OK", __LINE__);
}

// A variant owning a one-dimensional array of the values.
void putVector(VARIANT& var, const std::vector<double>& values)
{
  // The variant comes in uninitialised, so it is initialised and not cleared: clearing would try
  // to free random contents.
  VariantInit(&var);
  SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(values.size()));
  for (LONG i = 0; i < static_cast<LONG>(values.size()); ++i) {
    double value = values[static_cast<std::size_t>(i)];
    SafeArrayPutElement(array, &i, &value);
  }
  // From here on the variant owns the array, and VariantClear destroys both.
  var.vt = VT_ARRAY | VT_R8;
  var.parray = array;
}

// A variant owning the n × 3 array of the directions' components.
void putDirections(VARIANT& var, const std::vector<AcGeVector3d>& directions)
{
  VariantInit(&var);
  // One row for each direction and three columns, both counted from 0: for two directions, index
  // {1, 2} is the z component of the second.
  SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(directions.size()), 0}, {3, 0}};
  SAFEARRAY* array = SafeArrayCreate(VT_R8, 2, bounds);
  for (LONG i = 0; i < static_cast<LONG>(directions.size()); ++i) {
    const AcGeVector3d& d = directions[static_cast<std::size_t>(i)];
    const double components[3] = {d.x, d.y, d.z};
    for (LONG j = 0; j < 3; ++j) {
      LONG index[2] = {i, j};
      double value = components[j];
      SafeArrayPutElement(array, index, &value);
    }
  }
  var.vt = VT_ARRAY | VT_R8;
  var.parray = array;
}

void copyOutput(VARIANT* out, VARIANT& value, const char* expression, int line)
{
  if (VariantCopy(out, &value) != S_OK) raise(expression, line);
  // VariantCopy made a copy of the array, so the temporary must be freed here, also when the copy
  // failed.
  VariantClear(&value);
}

}  // namespace

const plat::atl::ComMapEntry* KRV_CCarpetCOM::_GetEntries()
{
  using plat::atl::interfaceOf;
  using Self = KRV_CCarpetCOM;
  using Binding = IKRV_AcadBaseObjectImpl<Self, &krv::ombrix::CLSID_KRV_OMBRIX_Carpet>;
  // Several bases derive from IDispatch, so each entry names the base that supplies the pointer;
  // IDispatch, IAcadEntity and IAcadObject all go through IKRV_OMBRIX_Carpet. Both reinforcement
  // ids share the newer interface. The table is static because its address is returned, and the
  // null entry marks its end.
  static const plat::atl::ComMapEntry entries[] = {
      {&krv::ombrix::IID_IKRV_OMBRIX_Carpet, &interfaceOf<Self, IKRV_OMBRIX_Carpet>},
      {&IID_IDispatch, &interfaceOf<Self, IKRV_OMBRIX_Carpet>},
      {&IID_ISupportErrorInfo, &interfaceOf<Self, ISupportErrorInfoImpl<&krv::ombrix::IID_IKRV_OMBRIX_Carpet>>},
      {&krv::ombrix::IID_IKRV_Vistrel_Reinforcement, &interfaceOf<Self, IKRV_Vistrel_Reinforcement2>},
      {&krv::ombrix::IID_IKRV_Vistrel_Reinforcement2, &interfaceOf<Self, IKRV_Vistrel_Reinforcement2>},
      {&IID_IAcadBaseObject, &interfaceOf<Self, Binding>},
      {&IID_IAcadEntity, &interfaceOf<Self, IKRV_OMBRIX_Carpet>},
      {&IID_IAcadObject, &interfaceOf<Self, IKRV_OMBRIX_Carpet>},
      {&IID_IRetrieveApplication, &interfaceOf<Self, IRetrieveApplicationImpl>},
      {nullptr, nullptr},
  };
  return entries;
}

KRV_CCarpetCOM::~KRV_CCarpetCOM() { dropReinforcement(); }

void KRV_CCarpetCOM::dropReinforcement()
{
  delete m_reinforcement;
  // Reset so that a second call deletes nothing and holdsReinforcement answers false.
  m_reinforcement = nullptr;
}

HRESULT KRV_CCarpetCOM::CreateNewObject(AcDbObjectId& /*objId*/, AcDbObjectId& /*ownerId*/, wchar_t* /*keyName*/)
{
  // SetObjectId ends up here when it is given a null id. The caller gets E_FAIL with error
  // information, and the bound id stays as it was.
  return Error(L"Test", krv::ombrix::IID_IKRV_OMBRIX_Carpet, E_FAIL);
}

LONG KRV_CCarpetCOM::objectId32() const { return AcAxGetObjectId32(m_objId); }

LONG KRV_CCarpetCOM::ownerId32()
{
  LONG_PTR owner = 0;
  if (FAILED(AcAxGetOwnerId(m_objId, &owner))) return 0;
  return AcAxGetObjectId32(owner);
}

HRESULT KRV_CCarpetCOM::get_AutomaticLaying(VARIANT_BOOL* automaticLaying)
{
  if (!automaticLaying) return E_POINTER;
  return guardCom(g_reportedAutomaticLaying, [&]() -> HRESULT {
    // An automation call can arrive while the document is not locked. The lock lasts until the
    // body returns, so the carpet is closed before it is released.
    AcAxDocLock lock(m_objId);
    if (lock.lockStatus() != Acad::eOk) {
      KRV_ASSERT(0);
      return E_FAIL;
    }
    KRV_COMBRIX_Carpet* carpet = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(carpet, m_objId, AcDb::kForRead);
    krv::base::statusCheck(es, kSrc, __LINE__);
    // The output is written only after a successful open; on failure the caller's value stays
    // untouched.
    if (es != Acad::eOk) return E_FAIL;
    *automaticLaying = carpet->isAutomaticLaying() ? VARIANT_TRUE : VARIANT_FALSE;
    carpet->close();
    return S_OK;
  });
}

HRESULT KRV_CCarpetCOM::PrepareReinforcement(VARIANT_BOOL upperLayer)
{
  // With VARIANT_FALSE the carpet's ignoreExistingReinf setting has no say in whether it is
  // exported.
  return PrepareReinforcementEx(upperLayer, VARIANT_FALSE);
}

HRESULT KRV_CCarpetCOM::PrepareReinforcementEx(VARIANT_BOOL upperLayer, VARIANT_BOOL onlyIfIgnoringExisting)
{
  return guardCom(g_reportedPrepare, [&]() -> HRESULT {
    AcAxDocLock lock(m_objId);
    if (lock.lockStatus() != Acad::eOk) {
      KRV_ASSERT(0);
      return E_FAIL;
    }
    KRV_COMBRIX_Carpet* carpet = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(carpet, m_objId, AcDb::kForRead);
    krv::base::statusCheck(es, kSrc, __LINE__);
    // Dropped before the status is looked at, so neither a failed open nor a carpet left out below
    // keeps an earlier receiver alive.
    dropReinforcement();
    if (es != Acad::eOk) return E_FAIL;
    const bool upper = upperLayer != VARIANT_FALSE;
    // True when the carpet lies on the layer asked for: upper true with onLowerLayer false, or
    // upper false with onLowerLayer true.
    const bool onAskedLayer = upper != carpet->onLowerLayer();
    // A carpet left out here is no error: the method still returns S_OK, no receiver is held, and
    // later queries give empty results.
    if (onAskedLayer && (!onlyIfIgnoringExisting || carpet->ignoreExistingReinf())) {
      try {
        m_reinforcement = carpet->exportZTB();
      } catch (...) {
        // The carpet must not stay open when the export throws, so it is closed before the
        // exception goes on to guardCom.
        carpet->close();
        throw;
      }
    }
    carpet->close();
    return S_OK;
  });
}

HRESULT KRV_CCarpetCOM::GetReinforcementAtPoint(VARIANT point, double /*tolerance*/, long /*options*/, VARIANT* as,
                                                VARIANT* directions, VARIANT* maxDiameters)
{
  return guardCom(g_reportedQuery, [&]() -> HRESULT {
    // Nothing prepared means no reinforcement at this point: the outputs are emptied and the call
    // succeeds.
    if (!m_reinforcement) {
      clearOutputs(as, directions, maxDiameters);
      return S_OK;
    }
    const AcAxPoint3d at(point);
    std::vector<double> steelAreas, diameters;
    std::vector<AcGeVector3d> barDirections;
    m_reinforcement->getAsAtPt(at, steelAreas, diameters, barDirections);
    // The steel areas alone decide whether anything was found.
    if (steelAreas.empty()) {
      clearOutputs(as, directions, maxDiameters);
      return S_OK;
    }
    // Changes diameters in place before they are packed: 0 becomes 28, while 12 stays 12.
    for (double& d : diameters)
      if (d < kNoDiameter) d = kDiameterForNone;
    VARIANT asArr, dirArr, maxDiamArr;
    putVector(asArr, steelAreas);
    putDirections(dirArr, barDirections);
    putVector(maxDiamArr, diameters);
    copyOutput(as, asArr, "VariantCopy(as, asArr) == S_OK", __LINE__);
    copyOutput(directions, dirArr, "VariantCopy(directions, dirArr) == S_OK", __LINE__);
    copyOutput(maxDiameters, maxDiamArr, "VariantCopy(maxDiameters, maxDiamArr) == S_OK", __LINE__);
    return S_OK;
  });
}
