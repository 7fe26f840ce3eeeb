#pragma once
// Enumerations of the reinforcement parameters.
struct KRV_CParamEnums {
  // How position counters count: digits or letters.
  enum CountMode : int {
    kNumeric = 0,
    kLetters = 1,
  };

  // Design code of the bending shapes: letter codes (B1, E3 ...) or the
  // numeric shape catalogue.
  enum Norm4Shape : int {
    kLetterCodes = 0,
    kIsoCodes = 1,
  };
};
