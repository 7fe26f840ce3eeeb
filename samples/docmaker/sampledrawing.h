#pragma once
// What the sample makers share around their own objects: the layer naming
// the sample's project database, appending an entity to model space on it,
// and the program frame that makes the drawing on the structural system
// and writes it in the binary format.
#include "db/dbid.h"

#include <functional>

class AcDbDatabase;
class AcDbEntity;

namespace docsample {

// The layer whose name after its ninth character names the database "VAVAZ".
extern const wchar_t* const kSystemLayer;

bool addSystemLayer(AcDbDatabase* db);
// Appends the entity to model space on the database's layer (deleted when
// that fails); its id in `appended`.
bool addToModelSpace(AcDbDatabase* db, AcDbEntity* entity, AcDbObjectId* appended = nullptr);

// The dashed line type "STRICHLINIE" (dashes of 0.5, gaps of 0.25) that
// the finite elements' reference geometry and the cross sections' main axes
// are drawn with; nothing when the drawing has a line type of that name.
bool addDashedLinetype(AcDbDatabase* db);

// The main program of a maker, `maker FOLDER`: loads the module (named in
// messages as `what`), makes a working database with the structural
// system "VAVAZ" (one database unit is 1 / unit drawing units), lets
// `fill` add the sample's objects and writes FOLDER/fileName in the binary
// format. The program's exit status.
int makeSampleDrawing(int argc, char** argv, const wchar_t* module, const char* what, const char* fileName,
                      float unit, const std::function<bool(AcDbDatabase*)>& fill);

}  // namespace docsample
