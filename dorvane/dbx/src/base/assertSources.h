#pragma once
// The source names the module's reports carry: the names users and the
// per-file and per-line ignore lists know them by, whatever path a file was
// built from.
namespace krv {
namespace be {
namespace source {

constexpr const char* kCurve = "dorvane/dbx/beCurve";
constexpr const char* kPoint = "dorvane/dbx/bePoint";
constexpr const char* kAreaLoad = "dorvane/dbx/plugins/AreaLoad";
constexpr const char* kLineLoad = "dorvane/dbx/plugins/LineLoad";
constexpr const char* kPointLoad = "dorvane/dbx/plugins/PointLoad";
constexpr const char* kVolumeLoad = "dorvane/dbx/plugins/VolumeLoad";
constexpr const char* kElementLoads = "dorvane/dbx/plugins/ElementLoads";
constexpr const char* kSELineLoad = "dorvane/dbx/plugins/SELineLoad";
constexpr const char* kMovingLoad = "dorvane/dbx/plugins/MovingLoad";
constexpr const char* kBeam = "dorvane/dbx/plugins/Beam";
constexpr const char* kGeneral = "dorvane/dbx/plugins/General";
constexpr const char* kSupportLine = "dorvane/dbx/plugins/SupportLine";
constexpr const char* kSupportPoint = "dorvane/dbx/plugins/SupportPoint";
constexpr const char* kSpringTypes = "dorvane/dbx/plugins/SpringTypes";
constexpr const char* kInterfaceElement = "dorvane/dbx/plugins/InterfaceElement";
constexpr const char* kConstraintElement = "dorvane/dbx/plugins/ConstraintElement";
constexpr const char* kGeometryLink = "GeometryLink";
constexpr const char* kLinkElement = "LinkElement";

}  // namespace source
}  // namespace be
}  // namespace krv
