#pragma once
// Drawing units per metre of a drawing, conversion of lengths between metres
// and drawing units, and the user-level defaults of a new drawing kept in the
// registry. A null database means the working database.
#include "krvibase_export.h"

#include "acadstrc.h"
#include "db/dbid.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

class AcDbDatabase;

// Drawing units per metre: from the insertion units; for a drawing without
// units from the companion application (which then sets the units) or the
// registry default.
KRVIBASE_EXPORT double krv_getScaleFacFromSetup(AcDbDatabase* db = nullptr);
// Metres to drawing units.
KRVIBASE_EXPORT double krv_scaleFacFromMeter(double value, AcDbDatabase* db = nullptr);
// Drawing units to metres.
KRVIBASE_EXPORT double krv_scaleFacToMeter(double value, AcDbDatabase* db = nullptr);

// "ModelMstb" (50.0 when missing) and "ScaleFacToMeter" (1.0 when missing).
KRVIBASE_EXPORT double krv_getDefaultModelScale();
KRVIBASE_EXPORT double krv_getDefaultScaleFacToMeter();
KRVIBASE_EXPORT void krv_setDefaultModelScale(double value);
KRVIBASE_EXPORT void krv_setDefaultScaleFacToMeter(double value);

// ---- the setup object ("SETUP" in the dictionary "TEKORAL") ---------------
// The getters answer their defaults when the setup object cannot be opened;
// the setters then change nothing and answer 2. A drawing whose "SETUP" was
// written by a newer version keeps that record as it is: it is reported once
// and the functions work on default values kept in memory for the drawing.

// The setup object's id, created when missing (outside undo and redo); null
// when no "TEKORAL" dictionary could be made, while an undo or redo runs and
// the entry is missing, and when the entry is a newer version's record.
KRVIBASE_EXPORT AcDbObjectId krv_setupDictId(AcDbDatabase* db = nullptr);

KRVIBASE_EXPORT bool krv_getByLayerOnlyFromSetup(AcDbDatabase* db = nullptr);
KRVIBASE_EXPORT bool krv_getDispCoorZvalFromSetup(AcDbDatabase* db = nullptr);
KRVIBASE_EXPORT bool krv_getSmallMmFromSetup(AcDbDatabase* db = nullptr);
// Cached per drawing; read again after the matching setter.
KRVIBASE_EXPORT double krv_getDwgScaleFromSetup(AcDbDatabase* db = nullptr);
KRVIBASE_EXPORT double krv_getSetupAngFromSetup(AcDbDatabase* db = nullptr);
KRVIBASE_EXPORT AcGeVector3d krv_getSetupZDirFromSetup(AcDbDatabase* db = nullptr);
KRVIBASE_EXPORT CString krv_getLastPosition(AcDbDatabase* db = nullptr);
KRVIBASE_EXPORT void krv_getLayDefFile(CString& out, AcDbDatabase* db = nullptr);

KRVIBASE_EXPORT Acad::ErrorStatus krv_setDwgScaleToSetup(const double& value, AcDbDatabase* db = nullptr);
KRVIBASE_EXPORT Acad::ErrorStatus krv_setSetupAngToSetup(const double& value, AcDbDatabase* db = nullptr);
KRVIBASE_EXPORT Acad::ErrorStatus krv_setSetupZDirToSetup(const AcGeVector3d& value, AcDbDatabase* db = nullptr);
KRVIBASE_EXPORT Acad::ErrorStatus krv_setByLayerOnlyToSetup(const bool& value, AcDbDatabase* db = nullptr);
KRVIBASE_EXPORT Acad::ErrorStatus krv_setDispCoorZvalToSetup(const bool& value, AcDbDatabase* db = nullptr);
KRVIBASE_EXPORT Acad::ErrorStatus krv_setSmallMmToSetup(const bool& value, AcDbDatabase* db = nullptr);
KRVIBASE_EXPORT Acad::ErrorStatus krv_setLastPosition(const CString& value, AcDbDatabase* db = nullptr);

// Raises the re-read flags of the cached values of the working database
// (after the setup object was changed by other means than the setters).
KRVIBASE_EXPORT void krv_setupValuesChanged();
