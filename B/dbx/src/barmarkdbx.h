#pragma once
// Shared by the barmark's sources: the source name its checks report.
namespace krv {
namespace reinf {

constexpr const char* kSrcBarMark = "B/dbx/src/barmarkdbx";

}  // namespace reinf
}  // namespace krv
