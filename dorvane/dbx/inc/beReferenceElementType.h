#pragma once
// The kind of a structural element another element refers to.
namespace krv {
namespace SE {

enum ReferenceElementType : int {
  CRET_NONE = 0,
  CRET_SPT = 1,  // structural point
  CRET_SLN = 2   // structural line
};

}  // namespace SE
}  // namespace krv
