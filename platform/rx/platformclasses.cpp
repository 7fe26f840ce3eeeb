/*
 * Turns a fixed table of names into registered classes by passing each row, top to bottom, to the
 * ClassRegistry it is given. The rows hold only text: a name, a parent's name and a DXF name. No
 * row carries a constructor, because ClassRegistry::bindPlatformClass accepts one later and finds
 * the class by its name. The RxCore constructor runs this once, as its last step, so the classes
 * are in place by the time core() first returns. The order of the rows is therefore the order of
 * registration.
 */
#include "rxcore.h"

// The platform's own runtime classes, registered when the system registry is
// made so that modules can name them as parents whatever the platform's
// areas have bound yet. Parents come before their children. The C++ class
// of each is bound by ACRX_DEFINE_PLATFORM_MEMBERS in its own area (see
// rx/rxboiler.h); a class the platform adds later gets its row here first.

namespace plat::rxdetail {
namespace {

// One row of the table. The pointers refer to string literals, which live as long as the program,
// so a row owns nothing and nothing has to be freed.
struct PlatformClass {
  // The name the class is registered under, and the text that rows further down repeat as their
  // parent. No name occurs twice in the table, and renaming a class means changing its children's
  // rows too.
  const ACHAR* name;
  // Null only for AcRxObject, the root. Each other row names a class from a row above it, so a new
  // row has to go below its parent's row.
  const ACHAR* parent;
  // Null for a class that has no DXF name. It is not a key, since several classes may share one:
  // the 2d and 3d polylines, the polygon mesh and the polyface mesh all carry POLYLINE, and the
  // nine concrete symbol tables all carry TABLE.
  const ACHAR* dxfName;
};

// The groups depend on each other as well as the rows within them: AcDbObject derives from
// AcGiDrawable, so the drawing interfaces have to stay ahead of the database classes. For example,
// AcDbMInsertBlock leads to AcDbBlockReference, AcDbEntity, AcDbObject, AcGiDrawable and finally
// AcRxObject, and each of these is found in an earlier row than the one before.
const PlatformClass kPlatformClasses[] = {
    {L"AcRxObject", nullptr, nullptr},
    {L"AcRxClass", L"AcRxObject", nullptr},
    {L"AcRxIterator", L"AcRxObject", nullptr},
    {L"AcRxDictionaryIterator", L"AcRxIterator", nullptr},
    {L"AcRxDictionary", L"AcRxObject", nullptr},
    {L"AcRxService", L"AcRxObject", nullptr},
    {L"AcRxDynamicLinker", L"AcRxObject", nullptr},
    {L"AcRxEvent", L"AcRxObject", nullptr},
    {L"AcRxEventReactor", L"AcRxObject", nullptr},

    // Drawing interfaces.
    {L"AcGiDrawable", L"AcRxObject", nullptr},
    {L"AcGiCommonDraw", L"AcRxObject", nullptr},
    {L"AcGiWorldDraw", L"AcGiCommonDraw", nullptr},
    {L"AcGiViewportDraw", L"AcGiCommonDraw", nullptr},
    {L"AcGiGeometry", L"AcRxObject", nullptr},
    {L"AcGiWorldGeometry", L"AcGiGeometry", nullptr},
    {L"AcGiViewportGeometry", L"AcGiGeometry", nullptr},
    {L"AcGiSubEntityTraits", L"AcRxObject", nullptr},
    {L"AcGiDrawableTraits", L"AcGiSubEntityTraits", nullptr},
    {L"AcGiContext", L"AcRxObject", nullptr},
    {L"AcGiViewport", L"AcRxObject", nullptr},
    // The platform's own draw contexts (the recorder of gi/).
    {L"AcGiWorldDrawImp", L"AcGiWorldDraw", nullptr},
    {L"AcGiViewportDrawImp", L"AcGiViewportDraw", nullptr},

    // Drawing database.
    {L"AcDbObject", L"AcGiDrawable", nullptr},
    {L"AcDbEntity", L"AcDbObject", nullptr},
    {L"AcDbCurve", L"AcDbEntity", nullptr},
    {L"AcDbLine", L"AcDbCurve", L"LINE"},
    {L"AcDbPolyline", L"AcDbCurve", L"LWPOLYLINE"},
    {L"AcDbArc", L"AcDbCurve", L"ARC"},
    {L"AcDbCircle", L"AcDbCurve", L"CIRCLE"},
    {L"AcDbSpline", L"AcDbCurve", L"SPLINE"},
    {L"AcDbRay", L"AcDbCurve", L"RAY"},
    {L"AcDbEllipse", L"AcDbCurve", L"ELLIPSE"},
    {L"AcDb2dPolyline", L"AcDbCurve", L"POLYLINE"},
    {L"AcDb3dPolyline", L"AcDbCurve", L"POLYLINE"},
    {L"AcDbVertex", L"AcDbEntity", nullptr},
    {L"AcDb2dVertex", L"AcDbVertex", L"VERTEX"},
    {L"AcDb3dPolylineVertex", L"AcDbVertex", L"VERTEX"},
    {L"AcDbText", L"AcDbEntity", L"TEXT"},
    {L"AcDbAttribute", L"AcDbText", L"ATTRIB"},
    {L"AcDbAttributeDefinition", L"AcDbText", L"ATTDEF"},
    {L"AcDbMText", L"AcDbEntity", L"MTEXT"},
    {L"AcDbPoint", L"AcDbEntity", L"POINT"},
    {L"AcDbFace", L"AcDbEntity", L"3DFACE"},
    {L"AcDbSolid", L"AcDbEntity", L"SOLID"},
    {L"AcDbHatch", L"AcDbEntity", L"HATCH"},
    {L"AcDbRegion", L"AcDbEntity", L"REGION"},
    {L"AcDbBlockReference", L"AcDbEntity", L"INSERT"},
    {L"AcDbMInsertBlock", L"AcDbBlockReference", L"INSERT"},
    {L"AcDbViewport", L"AcDbEntity", L"VIEWPORT"},
    {L"AcDbPolygonMesh", L"AcDbEntity", L"POLYLINE"},
    {L"AcDbSubDMesh", L"AcDbEntity", L"MESH"},
    {L"AcDbPolygonMeshVertex", L"AcDbEntity", L"VERTEX"},
    {L"AcDbPolyFaceMesh", L"AcDbEntity", L"POLYLINE"},
    {L"AcDbPolyFaceMeshVertex", L"AcDbVertex", L"VERTEX"},
    {L"AcDbFaceRecord", L"AcDbVertex", L"VERTEX"},
    // Host associativity.
    {L"AcDbAssocAction", L"AcDbObject", L"ACDBASSOCACTION"},
    {L"AcDbAssocNetwork", L"AcDbAssocAction", L"ACDBASSOCNETWORK"},
    {L"AcDbAssocVariable", L"AcDbAssocAction", L"ACDBASSOCVARIABLE"},
    {L"AcDbAssocDependency", L"AcDbObject", L"ACDBASSOCDEPENDENCY"},
    {L"AcDbAssocGeomDependency", L"AcDbAssocDependency", L"ACDBASSOCGEOMDEPENDENCY"},
    {L"AcDbAssocPersSubentId", L"AcRxObject", nullptr},
    {L"AcDbAssocSimplePersSubentId", L"AcDbAssocPersSubentId", nullptr},
    {L"AcDbProxyEntity", L"AcDbEntity", nullptr},
    {L"AcDbDictionary", L"AcDbObject", L"DICTIONARY"},
    {L"AcDbProxyObject", L"AcDbObject", nullptr},
    {L"AcDbSymbolTable", L"AcDbObject", nullptr},
    {L"AcDbBlockTable", L"AcDbSymbolTable", L"TABLE"},
    {L"AcDbLayerTable", L"AcDbSymbolTable", L"TABLE"},
    {L"AcDbLinetypeTable", L"AcDbSymbolTable", L"TABLE"},
    {L"AcDbTextStyleTable", L"AcDbSymbolTable", L"TABLE"},
    {L"AcDbUCSTable", L"AcDbSymbolTable", L"TABLE"},
    {L"AcDbDimStyleTable", L"AcDbSymbolTable", L"TABLE"},
    {L"AcDbViewportTable", L"AcDbSymbolTable", L"TABLE"},
    {L"AcDbRegAppTable", L"AcDbSymbolTable", L"TABLE"},
    {L"AcDbViewTable", L"AcDbSymbolTable", L"TABLE"},
    {L"AcDbSymbolTableRecord", L"AcDbObject", nullptr},
    {L"AcDbBlockTableRecord", L"AcDbSymbolTableRecord", L"BLOCK_RECORD"},
    {L"AcDbLayerTableRecord", L"AcDbSymbolTableRecord", L"LAYER"},
    {L"AcDbLinetypeTableRecord", L"AcDbSymbolTableRecord", L"LTYPE"},
    {L"AcDbTextStyleTableRecord", L"AcDbSymbolTableRecord", L"STYLE"},
    {L"AcDbUCSTableRecord", L"AcDbSymbolTableRecord", L"UCS"},
    {L"AcDbDimStyleTableRecord", L"AcDbSymbolTableRecord", L"DIMSTYLE"},
    {L"AcDbViewportTableRecord", L"AcDbSymbolTableRecord", L"VPORT"},
    {L"AcDbRegAppTableRecord", L"AcDbSymbolTableRecord", L"APPID"},
    {L"AcDbViewTableRecord", L"AcDbSymbolTableRecord", L"VIEW"},
    {L"AcDbLayout", L"AcDbObject", L"LAYOUT"},
    {L"AcDbMaterial", L"AcDbObject", L"MATERIAL"},
    {L"AcDbScale", L"AcDbObject", L"SCALE"},
    {L"AcDbDatabase", L"AcRxObject", nullptr},
    {L"AcDbObjectReactor", L"AcRxObject", nullptr},
    {L"AcDbEntityReactor", L"AcDbObjectReactor", nullptr},
    {L"AcDbDatabaseReactor", L"AcRxObject", nullptr},
    {L"AcTransaction", L"AcRxObject", nullptr},
    {L"AcDbTransactionManager", L"AcRxObject", nullptr},
    {L"AcDbLayoutManager", L"AcRxObject", nullptr},
    {L"AcDbObjectContext", L"AcRxObject", nullptr},
    {L"AcDbAnnotationScale", L"AcDbObjectContext", nullptr},
    {L"AcDbObjectContextCollection", L"AcRxObject", nullptr},
    {L"AcDbObjectContextCollectionIterator", L"AcRxObject", nullptr},
    {L"AcDbObjectContextManager", L"AcRxObject", nullptr},
    {L"AcDbDwgFiler", L"AcRxObject", nullptr},
    {L"AcDbDxfFiler", L"AcRxObject", nullptr},

    // Protocol extensions the modules attach or query.
    {L"AcDbAssocPersSubentIdPE", L"AcRxObject", nullptr},
    {L"AcDbObjectContextInterface", L"AcRxObject", nullptr},
    {L"AcDbAnnotativeObjectPE", L"AcRxObject", nullptr},
};

}  // namespace

// The registry comes in as a parameter because this runs while the RxCore object is still under
// construction. Fetching it through core() here would enter the initialization of that function's
// static a second time.
void registerPlatformClasses(ClassRegistry& registry)
{
  // A plain forward walk is what makes the table's order count. Null parents and null DXF names
  // are handed on as they are, and the call returns nothing, so no row's outcome is looked at
  // here.
  for (const PlatformClass& c : kPlatformClasses)
    registry.registerPlatformClass(c.name, c.parent, c.dxfName);
}

}  // namespace plat::rxdetail
