#pragma once
// Enumerations of the reinforcement layings.
struct KRV_CRcEnums {
  // Laying types, codes 0 to 12.
  enum LayingType : int {
    kArrow = 0,
    kSlash = 1,
    kPointer = 2,
    kHarp = 3,
    kSection = 5,
    kSectionSchema = 7,
    kLinearSection = 12,
  };
};
