#pragma once
// DXF of releases before 2004 get only the host part of the module's
// objects.
class AcDbObject;
class AcDbDxfFiler;

// Older DXF: writes obj's AcDbObject part and answers 1, after which the
// caller writes nothing of its own and answers OK. Otherwise writes nothing
// and answers 0.
int avoidR12DXFOUT(const AcDbObject* obj, AcDbDxfFiler* filer);
